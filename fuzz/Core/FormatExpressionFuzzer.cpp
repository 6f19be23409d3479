// Format expressions on arbitrary text, as widgets and effects write them ("Slot [index] of [count]"): the
// text read as a format and data, resolved, and matched against a user's text, which is the input's second
// line.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Variables/VornExpression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        std::string text = InputText(data, size);
        size_t lineEnd = text.find('\n');
        std::string formatText = text.substr(0, lineEnd);
        std::string userText = lineEnd == std::string::npos ? std::string() : text.substr(lineEnd + 1);

        VornExpression context;
        context.ParseFormatString("[index] of [count]");
        context.SetVariableValue("count", "9", false, VornExpression());
        VornExpression expression(formatText, context);
        expression.GetResolvedString();
        expression.GetText();
        std::vector<std::string> assignments;
        expression.GetVariableAssignmentStrings(assignments);
        VornExpression copy = expression;
        copy.SetVariableValuesFromUserString(context, userText);
        copy.MergeFrom(context);
        copy.Append(expression);
        copy.GetResolvedString();
    });
}

// Widget definitions on arbitrary bytes: a document that parses is read as a definition, and everything a
// widget's creation asks of it is asked: its description, its expression, each line set evaluated in that
// expression, its periodic lines, and the same of every child definition. Refusals (a missing type, a line
// without a usable type, a malformed expression or condition) are clear results.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Properties/NamedProperties.h"
#include "UI/VornUIBasic/Properties/PropertyLine.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"

#include <vector>

namespace {

void UseDefinition(const VornUIBasicWidgetDefinition& definition, const VornExpression& context)
{
    definition.GetDescription();
    VornExpression expression;
    definition.GetExpression(expression, context);
    expression.MergeFrom(context);
    definition.GetResolvedName(expression);
    definition.GetResolvedParentName(expression);
    NamedProperties properties;
    definition.GetDefaultProperties().UpdateAndSet(properties, expression);
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        NamedProperties stateProperties;
        definition.GetStateProperties(static_cast<UIState>(state)).UpdateAndSet(stateProperties, expression);
    }
    std::vector<PeriodicPropertyLine> periodic;
    definition.CollectPeriodicPropertyLines(expression, periodic);
    for (const PeriodicPropertyLine& line : periodic) {
        NamedProperties refreshed;
        line.line->UpdateAndSet(refreshed, expression);
        line.line->SetValueFromFloat(0.5f, refreshed);
    }
    for (const auto& child : definition.GetChildren()) {
        if (child->Applies(expression)) {
            UseDefinition(*child, expression);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        ParsedXMLInput document(data, size);
        if (document.root.IsEmpty()) {
            return;
        }
        VornUIBasicWidgetDefinition definition("Fuzz", document.root);
        VornExpression context;
        context.SetVariableValue("mode", "1", true, EMPTY_EXPRESSION);
        UseDefinition(definition, context);
    });
}

// Algebraic expressions on arbitrary text, as console lines and data files write them: parsed (or refused
// with a message) and evaluated in every data type, over global variables of each type and arrays, and the
// default functions.
#include "FuzzSupport.h"

#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Variables/VornVariables.h"

#include <memory>

namespace {

// Variables the dictionary names, made once.
constexpr const char* VARIABLES[][2] = {
    {"int $count", "3"},     {"float $speed", "2.5"},       {"bool $ready", "true"},
    {"string $name", "Ann"}, {"int[4] $scores", "1,2,3,4"}, {"string[,] $tags", "red,green"},
};

void MakeVariablesOnce()
{
    static const bool made = [] {
        VornVariable::InitializeVariableSystem();
        VornAlgebraicExpression::RegisterDefaultFunctions();
        for (const auto& variable : VARIABLES) {
            VariableParts parts;
            VornVariable::GetVariablePartsFromDescriptor(variable[0], parts);
            VornVariable::CreateVariable(parts, variable[1], true, VARIABLE_SCOPE_GLOBAL);
        }
        return true;
    }();
    (void)made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MakeVariablesOnce();
    return RunReader([&] {
        std::unique_ptr<VornAlgebraicExpression> expression =
            VornAlgebraicExpression::CreateFromString(InputText(data, size));
        if (!expression) {
            return;
        }
        expression->GetNaturalDataType();
        expression->EvaluateAsString();
        expression->EvaluateAsInt();
        expression->EvaluateAsFloat();
        expression->EvaluateAsBool();
    });
}

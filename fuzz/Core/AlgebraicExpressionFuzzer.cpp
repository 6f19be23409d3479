// Algebraic expressions (console assignments, conditions and values in data files) on arbitrary text: a
// parse, its natural type and its evaluation in each of the four types either give a value or fail with a
// clear refusal, over variables of each type and arrays of fixed and open size. A kept tree evaluated again
// must give what it gave the first time and what a freshly parsed tree gives, since the second evaluation
// reuses the types and variables the first one found. Before all that, the tree must be the one the plain
// reference parse makes of the text, or the refusal the same.
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/ReferenceExpressionParser.h"

#include "Core/Math/VornRandom.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornVariables.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr unsigned RANDOM_SEED = 1234;

struct VariableDeclaration
{
    const char* descriptor;
    const char* value;
};

constexpr VariableDeclaration VARIABLES[] = {
    {"int $i", "3"},         {"float $f", "0.1234567"},     {"string $s", "abc"},
    {"bool $b", "true"},     {"int[] $arr", "3|5|8"},       {"string[,] $names", "a,b,c"},
    {"int $count", "3"},     {"float $speed", "2.5"},       {"bool $ready", "true"},
    {"string $name", "Ann"}, {"int[4] $scores", "1,2,3,4"}, {"string[,] $tags", "red,green"},
};

// The variables every input sees, made anew so that what one input changed does not reach the next.
void StartVariableSystem()
{
    VornVariable::ShutdownVariableSystem();
    VornVariable::InitializeVariableSystem();
    static const bool functionsRegistered = [] {
        VornAlgebraicExpression::RegisterDefaultFunctions();
        return true;
    }();
    (void)functionsRegistered;
    for (const VariableDeclaration& declaration : VARIABLES) {
        VariableParts parts;
        VornVariable::GetVariablePartsFromDescriptor(declaration.descriptor, parts);
        VornVariable::CreateVariable(parts, declaration.value, true, VARIABLE_SCOPE_GLOBAL);
    }
}

// Each evaluation as text (a NaN as its printed form), or the refusal's message; the random generator is
// seeded the same before each, so random functions draw alike.
template <typename Evaluate> std::string Outcome(Evaluate&& evaluate)
{
    VornSrand(RANDOM_SEED);
    try {
        return evaluate();
    } catch (const VornException& exception) {
        return "refused: " + exception.m_message;
    }
}

std::string EvaluateInEveryType(const VornAlgebraicExpression& expression)
{
    return Outcome([&] { return Stringf("natural %d ", expression.GetNaturalDataType()); }) +
           Outcome([&] { return "string " + expression.EvaluateAsString(); }) +
           Outcome([&] { return Stringf(" int %d", expression.EvaluateAsInt()); }) +
           Outcome([&] { return Stringf(" float %.9g", static_cast<double>(expression.EvaluateAsFloat())); }) +
           Outcome([&] { return std::string(expression.EvaluateAsBool() ? " true" : " false"); });
}

// Functions that change variables make a second evaluation differ by right.
bool ChangesVariables(const std::string& text)
{
    std::string lower = ToLowerCase(text);
    return lower.find("pushback") != std::string::npos || lower.find("randomuniqueelement") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = InputText(data, size);
    return RunReader([&text] {
        StartVariableSystem();
        const std::string engineTree = reference_expression::DescribeEngineParse(text);
        const std::string referenceTree = reference_expression::DescribeReferenceParse(text);
        if (engineTree != referenceTree) {
            ReportFinding("The parse of [" + text + "] differs from the reference's:\n" + engineTree + "reference:\n" +
                          referenceTree);
        }
        std::unique_ptr<VornAlgebraicExpression> kept = VornAlgebraicExpression::CreateFromString(text);
        const std::string first = EvaluateInEveryType(*kept);
        const std::string again = EvaluateInEveryType(*kept);
        const std::string fresh = EvaluateInEveryType(*VornAlgebraicExpression::CreateFromString(text));
        if (!ChangesVariables(text) && (again != first || fresh != first)) {
            std::abort();
        }
    });
}

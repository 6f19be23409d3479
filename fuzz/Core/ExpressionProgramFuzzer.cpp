// Kept expressions against the tree walk: the input is read as a small program that sets the variables' values
// and builds an expression of literals, variables of every type, signs, arithmetic, logic and comparisons. A
// tree evaluated for the first time in a lookup generation walks its nodes; evaluated again it runs the steps
// it was flattened into. Each evaluation of the kept tree, in bool, int and float, after the variables' values
// change and after a variable is created, must give what a fresh tree's first evaluation gives, value or
// refusal alike.
#include "fuzz/support/FuzzSupport.h"

#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornVariables.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct VariableDeclaration
{
    const char* descriptor;
    const char* name;
};

constexpr VariableDeclaration VARIABLES[] = {
    {"int $i", "$i"},  {"int $j", "$j"},  {"float $f", "$f"},  {"float $g", "$g"},
    {"bool $b", "$b"}, {"bool $c", "$c"}, {"string $s", "$s"}, {"int[] $arr", "$arr"},
};

constexpr const char* VALUES[] = {"0",    "1",     "-1",  "3",    "2147483647", "-2147483648", "0.5", "-2.5", "1e30",
                                  "true", "false", "abc", "7.25", "-0.0000001", "65536",       "",    "2.5",  "nan"};

constexpr const char* LITERALS[] = {"0", "1", "2", "-1", "0.5", "3.75", "true", "false", "abc", "", "100000", "-7"};

constexpr const char* OPERATORS[] = {" + ",  " - ",  " * ",   " / ",  " == ", " != ", " > ",  " < ",
                                     " >= ", " <= ", " and ", " or ", " <> ", " gt ", " lte "};

class InputReader
{
public:
    InputReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    unsigned Next() { return m_at < m_size ? m_data[m_at++] : 0; }
    bool AtEnd() const { return m_at >= m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

template <typename T, size_t N> const T& Pick(const T (&table)[N], InputReader& input)
{
    return table[input.Next() % N];
}

std::string BuildOperand(InputReader& input, int depth)
{
    unsigned choice = input.Next() % 8;
    if (depth > 6 || choice < 3) {
        return Pick(VARIABLES, input).name;
    }
    if (choice < 5) {
        return Pick(LITERALS, input);
    }
    std::string left = BuildOperand(input, depth + 1);
    std::string right = BuildOperand(input, depth + 1);
    std::string text = left + Pick(OPERATORS, input) + right;
    switch (choice) {
    case 5:
        return "(" + text + ")";
    case 6:
        return "-" + text;
    default:
        return text;
    }
}

void SetValues(InputReader& input)
{
    for (const VariableDeclaration& declaration : VARIABLES) {
        int arrayIndex = INDEX_INVALID;
        VornVariable* variable = VornVariable::GetVariableByName(declaration.name, arrayIndex, false);
        variable->SetValueFromString(Pick(VALUES, input), variable->IsArray() ? 0 : INDEX_INVALID);
    }
}

std::string Outcomes(const std::unique_ptr<VornAlgebraicExpression>& expression, bool fresh, const std::string& text)
{
    std::string outcomes;
    for (int type = 0; type < 3; ++type) {
        std::unique_ptr<VornAlgebraicExpression> freshTree;
        const VornAlgebraicExpression* evaluated = expression.get();
        if (fresh) {
            freshTree = VornAlgebraicExpression::CreateFromString(text);
            evaluated = freshTree.get();
        }
        try {
            if (type == 0) {
                outcomes += evaluated->EvaluateAsBool() ? "true " : "false ";
            } else if (type == 1) {
                outcomes += Stringf("%d ", evaluated->EvaluateAsInt());
            } else {
                outcomes += Stringf("%a ", static_cast<double>(evaluated->EvaluateAsFloat()));
            }
        } catch (const VornException& exception) {
            outcomes += "refused: " + exception.m_message + " ";
        }
    }
    return outcomes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InputReader input(data, size);
    return RunReader([&input] {
        VornVariable::ShutdownVariableSystem();
        VornVariable::InitializeVariableSystem();
        for (const VariableDeclaration& declaration : VARIABLES) {
            VariableParts parts;
            VornVariable::GetVariablePartsFromDescriptor(declaration.descriptor, parts);
            VornVariable::CreateVariable(parts, "1", true, VARIABLE_SCOPE_GLOBAL);
        }
        SetValues(input);
        const std::string text = BuildOperand(input, 0);
        std::unique_ptr<VornAlgebraicExpression> kept;
        try {
            kept = VornAlgebraicExpression::CreateFromString(text);
        } catch (const VornException&) {
            return;
        }
        // Rounds: the first walks the tree, the next ones run its steps; values change between them, and
        // a new variable (a new lookup generation) makes the kept tree look everything up again.
        for (int round = 0; round < 4 && !input.AtEnd(); ++round) {
            for (int again = 0; again < 2; ++again) {
                const std::string keptOutcomes = Outcomes(kept, false, text);
                const std::string freshOutcomes = Outcomes(kept, true, text);
                if (keptOutcomes != freshOutcomes) {
                    std::fprintf(stderr, "%s\nkept:  %s\nfresh: %s\n", text.c_str(), keptOutcomes.c_str(),
                                 freshOutcomes.c_str());
                    for (const VariableDeclaration& declaration : VARIABLES) {
                        std::fprintf(stderr, "%s = %s\n", declaration.name,
                                     VornVariable::GetVariableValueAsString(declaration.name).c_str());
                    }
                    std::abort();
                }
            }
            SetValues(input);
            if (round == 2) {
                VariableParts parts;
                VornVariable::GetVariablePartsFromDescriptor("int $new", parts);
                VornVariable::CreateVariable(parts, "5", true, VARIABLE_SCOPE_GLOBAL);
            }
        }
    });
}

// A kept tree evaluated again runs the steps it was flattened into; each of its values, and each refusal,
// must be what a fresh tree's first evaluation (the tree walk) gives, whatever the variables hold.
#include "Core/Variables/VornAlgebraicExpression.h"

#include "VariableSystemFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ExpressionProgram : public VariableSystemTest
{
protected:
    void SetUp() override
    {
        VariableSystemTest::SetUp();
        Create("int $i", "3");
        Create("int $j", "-7");
        Create("float $f", "2.5");
        Create("float $g", "-0.75");
        Create("bool $b", "true");
        Create("string $s", "12abc");
    }

    // Each type from a tree of its own, so that every figure is a first evaluation.
    static std::string FreshOutcomes(const std::string& text)
    {
        return Outcome([&] { return VornAlgebraicExpression::CreateFromString(text)->EvaluateAsBool() ? "1" : "0"; }) +
               Outcome(
                   [&] { return Stringf("%d", VornAlgebraicExpression::CreateFromString(text)->EvaluateAsInt()); }) +
               Outcome([&] {
                   return Stringf(
                       "%a", static_cast<double>(VornAlgebraicExpression::CreateFromString(text)->EvaluateAsFloat()));
               });
    }

    static std::string KeptOutcomes(const VornAlgebraicExpression& kept)
    {
        return Outcome([&] { return kept.EvaluateAsBool() ? "1" : "0"; }) +
               Outcome([&] { return Stringf("%d", kept.EvaluateAsInt()); }) +
               Outcome([&] { return Stringf("%a", static_cast<double>(kept.EvaluateAsFloat())); });
    }

    template <typename Evaluate> static std::string Outcome(Evaluate&& evaluate)
    {
        try {
            return std::string(evaluate()) + " | ";
        } catch (const VornException& exception) {
            return "refused: " + exception.m_message + " | ";
        }
    }
};

// Values the variables take in turn between evaluations of one kept tree: the steps read the variables'
// current values, wrap and round as the tree walk does, and fail with its messages.
struct ValueSet
{
    const char* i;
    const char* j;
    const char* f;
    const char* g;
    const char* b;
};

constexpr ValueSet VALUE_SETS[] = {
    {"3", "-7", "2.5", "-0.75", "true"},
    {"2147483647", "-2147483648", "1e30", "-2.5", "false"},
    {"0", "-1", "0.0000004", "0", "true"},
    {"-2147483648", "0", "-1.5", "nan", "false"},
    {"65536", "65536", "16777217", "3.4e38", "true"},
};

TEST_F(ExpressionProgram, KeptTreesGiveWhatTheTreeWalkGivesForEveryValue)
{
    const char* const texts[] = {
        "$i*2+1",                 // one affine step
        "$i * 65536 * 65536 + 1", // wraps to 1 whatever $i is
        "($i - 5) * -3 - $j",     // an affine step after a two-operand one
        "$i / 2 + $j / $i",       // integer division, refused for a zero divisor and for the smallest int by -1
        "-$i",
        "$f * 3 + $g - $f / 2",
        "$f * $i", // a float operation over an int read as a float
        "$i + $f", // an int operation over a float rounded half up
        "$i / $f",
        "$f > 1 and $g <= 2 or $i == 0",
        "$i > 2.5", // the literal read as the left operand's int
        "$b == 1",  // compared as bools
        "$b != $i",
        "!$b",
        "not $f",
        "$i >= $j == $b",
        "$b + 1",  // arithmetic on a bool: refused by the tree walk
        "$b > $b", // an ordered comparison of bools: refused too
        "$s + 1",  // strings are left to the tree walk
        "$s == 12",
        "((($i+1)*($i+2))*(($i+3)*($i+4)))*((($i+5)*($i+6))*(($i+7)*($i+8)))",
        "1 + 2 * 3",
        "-(100000 + 0) + $i", // folded into one constant through an affine step that adds zero
    };
    for (const char* text : texts) {
        std::unique_ptr<VornAlgebraicExpression> kept = VornAlgebraicExpression::CreateFromString(text);
        for (const ValueSet& values : VALUE_SETS) {
            Find("$i")->SetValueFromString(values.i, INDEX_INVALID);
            Find("$j")->SetValueFromString(values.j, INDEX_INVALID);
            Find("$f")->SetValueFromString(values.f, INDEX_INVALID);
            Find("$g")->SetValueFromString(values.g, INDEX_INVALID);
            Find("$b")->SetValueFromString(values.b, INDEX_INVALID);
            const std::string fresh = FreshOutcomes(text);
            for (int evaluation = 1; evaluation <= 3; ++evaluation) {
                EXPECT_EQ(KeptOutcomes(*kept), fresh)
                    << text << " evaluation " << evaluation << " with $i = " << values.i << ", $j = " << values.j
                    << ", $f = " << values.f << ", $g = " << values.g << ", $b = " << values.b;
            }
        }
    }
}

// A variable made, removed or hidden after the steps were made: the kept tree looks its variables up again.
TEST_F(ExpressionProgram, KeptTreeLooksItsVariablesUpAgainAfterTheLookupsChange)
{
    std::unique_ptr<VornAlgebraicExpression> kept = VornAlgebraicExpression::CreateFromString("$i * 2 + 1");
    EXPECT_EQ(kept->EvaluateAsInt(), 7);
    EXPECT_EQ(kept->EvaluateAsInt(), 7);
    VornVariableScope& context = *VornVariableScope::s_currentScopeContext;
    context.PushLocalScope(SCOPE_LEVEL_BODY, "body");
    Create("float $i", "0.5", VARIABLE_SCOPE_LOCAL);
    EXPECT_EQ(kept->EvaluateAsFloat(), 2.0f);
    EXPECT_EQ(kept->EvaluateAsFloat(), 2.0f);
    context.PopLocalScope();
    EXPECT_EQ(kept->EvaluateAsInt(), 7);
    EXPECT_EQ(kept->EvaluateAsInt(), 7);
    context.RemoveGlobalVariable(Find("$i"));
    VornException removed = CatchVornFailure([&kept] { kept->EvaluateAsInt(); });
    EXPECT_EQ(removed.m_message,
              "Unknown variable \"$i\" referenced; no such variable exists!" + ConditionLine("variable != NULL"));
}

} // namespace

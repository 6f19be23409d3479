/*
 * Checks how VornAlgebraicExpression evaluates text in each asked type, using the variable-system
 * fixture so each test starts with a fresh context and default functions. The cases show the
 * rules: an operator works in the type of its left operand, operators of one precedence group to
 * the right, a float becomes an int by adding 0.5 and truncating, and values that are not numbers
 * become text. Later tests read variables through fresh, reused and early-parsed trees, and expect
 * each failure as a VornException with a fixed caption and message.
 */
#include "Core/Variables/VornAlgebraicExpression.h"

#include "VariableSystemFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Each helper parses a new tree and evaluates it once in the asked type; the tree is freed when
// the statement ends.
class AlgebraicExpressionEvaluation : public VariableSystemTest
{
protected:
    static bool AsBool(const std::string& text)
    {
        return VornAlgebraicExpression::CreateFromString(text)->EvaluateAsBool();
    }
    static int AsInt(const std::string& text)
    {
        return VornAlgebraicExpression::CreateFromString(text)->EvaluateAsInt();
    }
    static float AsFloat(const std::string& text)
    {
        return VornAlgebraicExpression::CreateFromString(text)->EvaluateAsFloat();
    }
};

// Text to evaluate and its expected result, one struct per result type.
struct StringCase
{
    const char* text;
    const char* value;
};

struct IntCase
{
    const char* text;
    int value;
};

struct FloatCase
{
    const char* text;
    float value;
};

struct BoolCase
{
    const char* text;
    bool value;
};

} // namespace

TEST_F(AlgebraicExpressionEvaluation, ComparesInTheLeftOperandsTypeAndNeverShortCircuits)
{
    // Both sides are compared in the type of the left side: with an int on the left, 5.0 becomes 5
    // and the sides are equal, while with a float on the left 5.4 differs from 5. Text compares
    // without regard to case, so "b > A" holds.
    const BoolCase cases[] = {
        {"3 > 2 and 2 > 3", false},
        {"1 or 0", true},
        {"abc == ABC", true}, // strings compare without regard to case
        {"b > A", true},
        {"5 == 5.0", true},  // int comparison: 5.0 becomes 5
        {"5.4 == 5", false}, // float comparison
        {"2 >= 2", true},
        {"2 <= 1", false},
        {"abc != abd", true},
        {"true == false", false},
        {"!true", false},
        {"!false", true},
        {"!0", true},
        {"!5", false},
        {"!abc", false},
        {"!", true},      // the empty string equals the empty string
        {"false", false}, // a bool literal
        {"abc", true},    // a non-empty string
        {"0.0", false},
        {"(0.0/0) == (0.0/0)", false}, // NaN compares unequal...
        {"(0.0/0) != (0.0/0)", true},  // ...except under "!="
    };
    for (const BoolCase& c : cases) {
        EXPECT_EQ(AsBool(c.text), c.value) << "text: " << c.text;
    }
}

TEST_F(AlgebraicExpressionEvaluation, ComputesArithmeticInTheLeftOperandsType)
{
    // Operators of one precedence group to the right, so 10*2/5 is 10*(2/5), and 2/5 in ints is 0.
    // A float becomes an int by adding 0.5 and truncating toward zero: 2.5 gives 3, and -2.7 gives
    // -2.2 and so -2. In "3*-2" the product has an empty right side that counts as 0, so the
    // result is 0 - 2.
    const IntCase ints[] = {
        {"2 + 1.5", 4}, // 1.5 as an int is 2
        {"7 / 2", 3},
        {"8-4-2", 6},  // 8-(4-2)
        {"8/4/2", 4},  // 8/(4/2)
        {"10*2/5", 0}, // 10*(2/5)
        {"-5", -5},
        {"-2.5", -2}, // -2.5 + 0.5 truncated toward zero
        {"-2.7", -2},
        {"2.5", 3},
        {"3*-2", -2},   // (3*) - 2, and 3* is 3 times 0
        {"1 + abc", 1}, // atoi of abc is 0
        {"3 > 2", 1},
        {"12abc", 12},
        {"2147483647 + 1", -2147483647 - 1}, // wraps like a machine integer
        {"1.0 / 0", 2147483647},             // an infinity saturates
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(AsInt(c.text), c.value) << "text: " << c.text;
    }
    const FloatCase floats[] = {{"1.5 + 2", 3.5f}, {"7.0 / 2", 3.5f}, {"-2.5", -2.5f}, {"true", 1.0f}, {"2", 2.0f}};
    for (const FloatCase& c : floats) {
        EXPECT_FLOAT_EQ(AsFloat(c.text), c.value) << "text: " << c.text;
    }
    // Float division by zero gives an infinity, and 0 over 0 a NaN, with no failure reported.
    EXPECT_TRUE(std::isinf(AsFloat("1.0 / 0")));
    EXPECT_TRUE(std::isnan(AsFloat("0.0 / 0")));
}

TEST_F(AlgebraicExpressionEvaluation, GivesTextByTheConversionTable)
{
    // Floats print with six decimals and comparisons as "true". Text that is not a number is
    // joined with its operator and the blanks are dropped; in "a-b+c" the right-hand b+c joins
    // first to "bc", giving "a-bc".
    const StringCase cases[] = {
        {"1.5", "1.500000"},
        {"7", "7"},
        {"3 > 2", "true"},
        {"1.5 + 2", "3.500000"},
        {"abc - 1", "abc-1"},
        {"a - b", "a-b"}, // the blanks around an operator are lost
        {"a * b / c", "a*b/c"},
        {"a-b+c", "a-bc"},
        {"Global/Fonts/MainFont.FontDef", "Global/Fonts/MainFont.FontDef"},
        {"\"quoted\"", "\"quoted\""},
        {"TRUE", "true"},
        {"", ""},
    };
    for (const StringCase& c : cases) {
        EXPECT_EQ(EvaluateAsString(c.text), c.value) << "text: " << c.text;
    }
}

TEST_F(AlgebraicExpressionEvaluation, ReadsVariablesInTheirOwnType)
{
    Create("string $s", "5");
    Create("string $word", "false");
    Create("string $empty", "");
    Create("bool $flag", "false");
    Create("int $n", "0");
    Create("int $i", "0");
    Create("int[] $arr", "3|5|8");
    Create("float $f", "2.5");

    // The string variable on the left makes + join texts, so 5 and 1 give "51", not 6.
    EXPECT_EQ(EvaluateAsString("$s + 1"), "51");
    EXPECT_TRUE(AsBool("$word")); // a non-empty string is true, whatever it says
    EXPECT_TRUE(AsBool("!$flag"));
    EXPECT_TRUE(AsBool("!$n"));
    EXPECT_TRUE(AsBool("!$empty"));
    EXPECT_EQ(AsInt("$arr[2]"), 8);
    // The index is itself an expression: $i+1 is 1, the second element, 5.
    EXPECT_EQ(AsInt("$arr[$i+1]"), 5);
    // The name is found without regard to case.
    EXPECT_EQ(EvaluateAsString("$ARR"), "3"); // an int array read whole is atoi of its text
    // 2.5 * 2 is 5.0 in float, which becomes the int 5.
    EXPECT_EQ(AsInt("$f * 2"), 5);            // float arithmetic, then + 0.5 truncated
    EXPECT_EQ(EvaluateAsString("$f"), "2.500000");
}

TEST_F(AlgebraicExpressionEvaluation, VariableReadersConvertByTheVariablesTypeAndTheTypeAsked)
{
    Create("float $up", "2.5");
    Create("float $down", "-2.7");
    Create("string $t", "TRUE");
    Create("string $num", "7");
    Create("bool $yes", "true");
    Create("int $count", "3");

    EXPECT_EQ(VornAlgebraicExpression::GetVornVariableAsInt("$up", INDEX_INVALID), 3);
    // This reader rounds down after adding 0.5, so -2.7 gives -3, where an expression reading the
    // same value gives -2.
    EXPECT_EQ(VornAlgebraicExpression::GetVornVariableAsInt("$down", INDEX_INVALID), -3); // floor(-2.2)
    EXPECT_EQ(VornAlgebraicExpression::GetVornVariableAsString("$up", INDEX_INVALID), "2.500000");
    // A string reads as true only when its text spells true, here in capitals; the text "7" reads
    // false as a bool but 7 as an int.
    EXPECT_TRUE(VornAlgebraicExpression::GetVornVariableAsBool("$t", INDEX_INVALID)); // the text "true"
    EXPECT_FALSE(VornAlgebraicExpression::GetVornVariableAsBool("$num", INDEX_INVALID));
    EXPECT_EQ(VornAlgebraicExpression::GetVornVariableAsInt("$num", INDEX_INVALID), 7);
    EXPECT_EQ(VornAlgebraicExpression::GetVornVariableAsFloat("$yes", INDEX_INVALID), 1.0f);
    EXPECT_EQ(VornAlgebraicExpression::GetVornVariableAsString("$count", INDEX_INVALID), "3");
    EXPECT_TRUE(VornAlgebraicExpression::GetVornVariableAsBool("$count", INDEX_INVALID));
}

TEST_F(AlgebraicExpressionEvaluation, ReportsUnknownVariablesAndOperatorsThatDoNotFitTheType)
{
    VornException unknown = CatchVornFailure([] { AsBool("$undefined > 0"); });
    // An unknown variable is reported as a data error, its message followed by the failed
    // condition line.
    EXPECT_EQ(unknown.m_caption, "XML Data Error");
    EXPECT_EQ(unknown.m_message, "Unknown variable \"$undefined\" referenced; no such variable exists!" +
                                     ConditionLine("variable != NULL"));

    VornException reader =
        CatchVornFailure([] { VornAlgebraicExpression::GetVornVariableAsInt("$missing", INDEX_INVALID); });
    EXPECT_EQ(reader.m_message,
              "Error: Variable name $missing didn't evaluate to a variable.\n" + ConditionLine("asVariable != NULL"));

    // Arithmetic with a bool on the left has no result and is reported as a code error that names
    // the operator type.
    VornException boolArithmetic = CatchVornFailure([] { AsInt("true + 1"); });
    EXPECT_EQ(boolArithmetic.m_caption, "Internal code error");
    EXPECT_EQ(boolArithmetic.m_message, "VornAlgebraicExpression::EvaluateBoolDirectly() failed for expression \"true "
                                        "+ 1\" as the operator type #10 is not appropriate in this context.");

    // A lone sign has no operand to take its type from.
    VornException loneSign = CatchVornFailure([] { AsInt("+"); });
    EXPECT_EQ(loneSign.m_caption, "");
}

// Integer division has no result for a zero divisor or for the smallest int divided by -1; both fail
// with a message instead of ending the process with a signal.
TEST_F(AlgebraicExpressionEvaluation, IntegerDivisionWithoutAnIntResultFailsCleanly)
{
    // The wrapped sum gives the smallest int, and the assert below stops the test if it did not,
    // since the last division case needs exactly that value.
    Create("int $min", "2147483647 + 1");
    Create("int $minusOne", "0 - 1");
    ASSERT_EQ(Value("$min"), "-2147483648");

    struct DivisionCase
    {
        const char* text;
        const char* message;
    };
    // In "2/x.png" the right side x.png reads as the int 0, as "abc" did above, so it is a
    // division by zero too.
    const DivisionCase cases[] = {
        {"7 / 0", "Integer division by zero in the algebraic expression \"7 / 0\"."},
        {"2/x.png", "Integer division by zero in the algebraic expression \"2/x.png\"."},
        {"$min / $minusOne", "Integer division of -2147483648 by -1 in the algebraic expression \"$min / $minusOne\" "
                             "does not fit in an int."},
    };
    for (const DivisionCase& c : cases) {
        VornException e = CatchVornFailure([&] { AsInt(c.text); });
        EXPECT_EQ(e.m_caption, "Algebraic expression error") << c.text;
        EXPECT_EQ(e.m_message, c.message);
    }
    // Dividing the smallest int by 1 still gives a result.
    EXPECT_EQ(AsInt("$min / 1"), -2147483647 - 1);
}

// A variable is read as its value's text gives it back: a float keeps six significant digits ("%g"), so
// 0.1234567 is read as 0.123457 and 1234567 as 1234570. Each expression is evaluated twice through one tree,
// which must give the same both times.
TEST_F(AlgebraicExpressionEvaluation, ReadsVariablesAsTheirValueTextGivesThemBackInFreshAndKeptTrees)
{
    struct ReadCase
    {
        const char* descriptor;
        const char* value;
        const char* text;
        const char* asString;
        int asInt;
        bool asBool;
    };
    // The expected texts follow from the %g reading: 123456.75 is read as 123457, so subtracting
    // 123456 leaves 1, and 4e-07 prints as zero yet reads as true.
    const ReadCase cases[] = {
        {"float $v", "0.1234567", "$v", "0.123457", 0, true},
        {"float $v", "0.1234567", "$v * 2 + 10", "10.246914", 10, true}, // not 10.246913
        {"float $v", "0.1234567", "$v * 10", "1.234570", 1, true},
        {"float $v", "1234567", "$v", "1234570.000000", 1234570, true},
        {"float $v", "1234567", "$v + 1", "1234571.000000", 1234571, true},
        {"float $v", "123456.75", "$v - 123456", "1.000000", 1, true},
        {"float $v", "0.0000004", "$v", "0.000000", 0, true}, // 4e-07: not zero, though it prints so
        {"float $v", "-2.7", "$v", "-2.700000", -2, true},    // -2.7 + 0.5 truncated toward zero
        {"float $v", "2.5", "$v", "2.500000", 3, true},
        {"int $v", "7", "$v / 2", "3", 3, true},
        {"int $v", "0", "$v", "0", 0, false},
        {"bool $v", "true", "$v == 1", "true", 1, true}, // compared as bools
        {"string $v", "12abc", "$v + 1", "12abc1", 12, true},
        {"string $v", "0.5", "$v * 2", "0.500000*2", 0, true}, // the value text is evaluated: 0.5 is a float
        {"string $v", "", "$v", "", 0, false},
    };
    for (const ReadCase& c : cases) {
        VornVariable* variable = Create(c.descriptor, c.value);
        // One tree per case, evaluated in all three types on each of the two passes.
        std::unique_ptr<VornAlgebraicExpression> kept = VornAlgebraicExpression::CreateFromString(c.text);
        for (int evaluation = 1; evaluation <= 2; ++evaluation) {
            EXPECT_EQ(kept->EvaluateAsString(), c.asString) << c.descriptor << " = " << c.value << ": " << c.text;
            EXPECT_EQ(kept->EvaluateAsInt(), c.asInt) << c.descriptor << " = " << c.value << ": " << c.text;
            EXPECT_EQ(kept->EvaluateAsBool(), c.asBool) << c.descriptor << " = " << c.value << ": " << c.text;
        }
        // Removing $v lets the next case create its own $v with a different type.
        VornVariableScope::s_currentScopeContext->RemoveGlobalVariable(variable);
    }
}

// One kept tree evaluated after each change: it reads what a fresh tree would, never a variable it found
// before the change. Fresh trees, which find their variables among those the thread found before, do too, and so
// does a tree parsed before the change and first evaluated after it, which found its variables as it was parsed.
TEST_F(AlgebraicExpressionEvaluation, KeptTreeFollowsVariablesChangedRemovedReplacedAndHidden)
{
    Create("float $a", "1.5");
    Create("int $b", "10");
    Create("int $c", "100");
    VornVariableScope& context = *VornVariableScope::s_currentScopeContext;
    // Parsed once before any step and evaluated after every one.
    std::unique_ptr<VornAlgebraicExpression> kept = VornAlgebraicExpression::CreateFromString("$a * 2 + $b");

    struct Step
    {
        const char* change;
        std::function<void()> makeChange;
        const char* asString;
        int asInt;
    };
    // Multiplication binds before addition here: 1.5*2+10 is 13, and 2.25*2+10 is 14.5, which as
    // an int becomes 15. Once $b refers to $c it reads 100, and setting $b writes 50 into $c; with
    // an int $a the sum is 7*2+50 = 64, and with the string "ab" it is "ab*2" joined with "50".
    const Step steps[] = {
        {"none", [] {}, "13.000000", 13},
        {"$a set to 2.25", [] { Find("$a")->SetValueFromString("2.25", INDEX_INVALID); }, "14.500000", 15},
        {"$a set to 0.1234567", [] { Find("$a")->SetValueFromString("0.1234567", INDEX_INVALID); }, "10.246914", 10},
        {"$b made a reference to $c", [] { Find("$b")->SetValueFromString("$c", INDEX_INVALID); }, "100.246918", 100},
        {"$c set to 50 through $b", [] { Find("$b")->SetValueFromString("50", INDEX_INVALID); }, "50.246914", 50},
        {"$a removed and made again as an int",
         [&context] {
             context.RemoveGlobalVariable(Find("$a"));
             Create("int $a", "7");
         },
         "64", 64},
        {"$a replaced by a string variable",
         [] {
             VariableParts parts;
             VornVariable::GetVariablePartsFromDescriptor("string $a", parts);
             // Created with the third argument false while a global $a exists, this string
             // variable takes the place of the int $a, and every tree must read the new one.
             VornVariable::CreateVariable(parts, "ab", false, VARIABLE_SCOPE_GLOBAL);
         },
         "ab*250", 0},
        {"a local $a hides the global one",
         [&context] {
             context.PushLocalScope(SCOPE_LEVEL_BODY, "body");
             // The local $a of 0.5 gives 0.5*2+50 = 51 until the level is popped and the string $a
             // shows again.
             Create("float $a", "0.5", VARIABLE_SCOPE_LOCAL);
         },
         "51.000000", 51},
        {"the local level popped", [&context] { context.PopLocalScope(); }, "ab*250", 0},
    };
    for (const Step& step : steps) {
        // Parsed before the change and first evaluated after it, so it must follow a change made
        // between parsing and evaluation.
        std::unique_ptr<VornAlgebraicExpression> parsedBefore =
            VornAlgebraicExpression::CreateFromString("$a * 2 + $b");
        step.makeChange();
        EXPECT_EQ(parsedBefore->EvaluateAsString(), step.asString) << "parsed before the change: " << step.change;
        EXPECT_EQ(kept->EvaluateAsString(), step.asString) << "after the change: " << step.change;
        EXPECT_EQ(kept->EvaluateAsInt(), step.asInt) << "after the change: " << step.change;
        EXPECT_EQ(VornAlgebraicExpression::CreateFromString("$a * 2 + $b")->EvaluateAsString(), step.asString)
            << "a fresh tree after the change: " << step.change;
    }

    context.RemoveGlobalVariable(Find("$a"));
    // With $a gone, the kept tree reports it as unknown.
    VornException removed = CatchVornFailure([&kept] { kept->EvaluateAsInt(); });
    EXPECT_EQ(removed.m_message,
              "Unknown variable \"$a\" referenced; no such variable exists!" + ConditionLine("variable != NULL"));
    std::unique_ptr<VornAlgebraicExpression> parsedWithoutVariable =
        VornAlgebraicExpression::CreateFromString("$a * 2 + $b");
    Create("int $a", "3");
    // A tree parsed while no $a existed still finds the one made afterwards: 3*2+50 = 56.
    EXPECT_EQ(parsedWithoutVariable->EvaluateAsString(), "56");
    context.RemoveGlobalVariable(Find("$a"));
    Create("bool $a", "true"); // arithmetic on a bool has no result
    // The kept tree fails the same way "true + 1" does, with its own text in the message.
    VornException boolArithmetic = CatchVornFailure([&kept] { kept->EvaluateAsInt(); });
    EXPECT_EQ(boolArithmetic.m_message,
              "VornAlgebraicExpression::EvaluateBoolDirectly() failed for expression \"$a * 2 "
              "+ $b\" as the operator type #10 is not appropriate in this context.");
}

/*
 * Checks how algebraic expressions register their default functions and how those functions
 * compute their results or fail. Each default function is found by the case-insensitive hash of
 * its name together with its argument count. Random results are pinned down by reseeding the
 * shared generator with VornSrand and then calling in a known order, so any extra draw earlier in
 * a test shifts every expected value after it. Hard failures come back through CatchVornFailure as
 * exceptions with a caption and a message. Softer errors give a fallback result and leave one red
 * line on the fixture's console.
 */
#include "Core/Math/VornRandom.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Variables/VornAlgebraicExpression.h"

#include "VariableSystemFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each helper parses its text into a new expression and evaluates it once, so every call in a loop
// draws from the generator again.
class ExpressionFunctions : public VariableSystemTest
{
protected:
    static int AsInt(const std::string& text)
    {
        return VornAlgebraicExpression::CreateFromString(text)->EvaluateAsInt();
    }
    static float AsFloat(const std::string& text)
    {
        return VornAlgebraicExpression::CreateFromString(text)->EvaluateAsFloat();
    }
};

// With the seed 1 the generator's first draws are 41, 18467, 6334, 26500, 19169, 15724.
constexpr unsigned SEED_ONE = 1;
// Seeds whose first draw is 0 and 32767: the generator's state after one step is 0 and 0x7FFF0000.
constexpr unsigned SEED_FIRST_DRAW_ZERO = 0xA170F641u;
constexpr unsigned SEED_FIRST_DRAW_MAX = 0xF01BF641u;

} // namespace

TEST_F(ExpressionFunctions, GetFunctionResultTypeFindsEachDefaultFunctionUnderItsCountAndType)
{
    struct Registration
    {
        const char* name;
        int argumentCount;
        int resultType;
    };
    const Registration registrations[] = {
        {"ToString", 1, DATA_TYPE_STRING},
        {"Size", 1, DATA_TYPE_INT},
        {"RandomInt", 2, DATA_TYPE_INT},
        {"RandomFloat", 2, DATA_TYPE_FLOAT},
        {"PushBack", 2, DATA_TYPE_STRING},
        {"RandomElement", 1, DATA_TYPE_STRING},
        {"RandomUniqueElement", 2, DATA_TYPE_STRING},
        {"DataFileExists", 1, DATA_TYPE_BOOL},
        {"UserFileExists", 1, DATA_TYPE_BOOL},
        {"AbsoluteFileExists", 1, DATA_TYPE_BOOL},
    };
    for (const Registration& r : registrations) {
        // The hash is taken from the name as written; the lookup needs both this hash and the
        // matching argument count.
        unsigned hash = HashedCaseInsensitiveString::CalculateHash(r.name);
        EXPECT_EQ(VornAlgebraicExpression::GetFunctionResultType(r.argumentCount, hash), r.resultType) << r.name;
        // The wrong count tried is 2 for one-argument functions and 1 for two-argument ones; a
        // count of 3 matches none of the listed functions and also gives -1.
        EXPECT_EQ(VornAlgebraicExpression::GetFunctionResultType(r.argumentCount == 1 ? 2 : 1, hash), -1) << r.name;
        EXPECT_EQ(VornAlgebraicExpression::GetFunctionResultType(3, hash), -1) << r.name;
    }
}

TEST_F(ExpressionFunctions, RandomIntDrawsEveryIntegerOfTheRangeBothEndsIncluded)
{
    // After reseeding, the next six draws are the known sequence, so these values hold only if
    // nothing else draws first.
    VornSrand(SEED_ONE);
    // 1 + draw % 6 for the draws 41, 18467, 6334, 26500, 19169, 15724.
    const int expected[] = {6, 6, 5, 5, 6, 5};
    // For example, 41 % 6 = 5 gives 6, and 6334 % 6 = 4 gives 5.
    for (int value : expected) {
        EXPECT_EQ(AsInt("RandomInt(1, 6)"), value);
    }
    std::set<int> seen;
    // 600 draws are enough here to reach every value from 1 to 6, which shows that both ends of
    // the range can come up.
    for (int i = 0; i < 600; ++i) {
        seen.insert(AsInt("RandomInt(1, 6)"));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
    for (int i = 0; i < 5; ++i) {
        // A range of a single value gives that value on every draw.
        EXPECT_EQ(AsInt("RandomInt(3, 3)"), 3);
    }
}

// An empty range reached a division by zero in the draw; it now fails with a message naming the values.
TEST_F(ExpressionFunctions, RandomIntWithAnEmptyOrOversizedRangeFails)
{
    // A second bound below the first is refused with an exception; the message repeats the call
    // with both values.
    VornException empty = CatchVornFailure([] { AsInt("RandomInt(6, 1)"); });
    EXPECT_EQ(empty.m_caption, "VornAlgebraicExpression::DefaultFunction_RandomInt");
    EXPECT_EQ(empty.m_message, "RandomInt(6, 1) has an empty range: the second value must not be below the first.\n");

    // "2147483647 + 1" wraps to -2147483648, as the message shows; the span from there up to
    // 2147483647 holds more values than an int can count, so the call is refused.
    Create("int $lowest", "2147483647 + 1");
    Create("int $highest", "2147483647");
    VornException huge = CatchVornFailure([] { AsInt("RandomInt($lowest, $highest)"); });
    EXPECT_EQ(huge.m_message, "RandomInt(-2147483648, 2147483647) spans more than 2147483647 values.\n");
}

TEST_F(ExpressionFunctions, RandomFloatSpansBothEndsAndAcceptsAReversedRange)
{
    VornSrand(SEED_ONE);
    // The result is the first bound plus (second − first) × draw / 32767; with the bounds 2 and 1
    // and the first draw 41 that is 2 − 41/32767, so a reversed range is accepted.
    EXPECT_FLOAT_EQ(AsFloat("RandomFloat(2, 1)"), 2.0f - 41.0f / 32767.0f);
    VornSrand(SEED_FIRST_DRAW_ZERO);
    // Draws of 0 and 32767 give exactly the two bounds, so both ends can be reached.
    EXPECT_EQ(AsFloat("RandomFloat(0, 1)"), 0.0f);
    VornSrand(SEED_FIRST_DRAW_MAX);
    EXPECT_EQ(AsFloat("RandomFloat(0, 1)"), 1.0f);
}

TEST_F(ExpressionFunctions, SizeAndToStringReadTheVariableTheOperandNames)
{
    Create("int[] $list", "1|2|3");
    Create("int $scalar", "4");
    EXPECT_EQ(AsInt("Size($list)"), 3);
    EXPECT_EQ(EvaluateAsString("ToString($list)"), "1|2|3");
    // Function names and variable names both match whatever their case.
    EXPECT_EQ(EvaluateAsString("tostring($LIST)"), "1|2|3");
    EXPECT_EQ(EvaluateAsString("ToString ($list)"), "ToString ($list)"); // no call: a literal
    EXPECT_EQ(EvaluateAsString("ToString($scalar)"), "4");
    // None of the valid calls above writes anything to the console.
    EXPECT_TRUE(console.lines.empty());

    struct RedLineCase
    {
        const char* text;
        const char* line;
    };
    const RedLineCase cases[] = {
        {"Size(5)", "Size() requires a single operand of an array variable.\n"},
        {"Size($nothing)", "In Size() call, $nothing is not a valid variable.\n"},
        {"Size($scalar)", "Illegal request for Size() on a non-array variable: $scalar\n"},
        {"ToString(5)", "ToString() requires a single operand of an array variable.\n"},
        {"ToString($nothing)", "In ToString() call, $nothing is not a valid variable.\n"},
    };
    for (const RedLineCase& c : cases) {
        console.Clear();
        // A failed Size call gives "0" and a failed ToString call gives an empty string; the
        // expected value is chosen by whether the text starts with "Size".
        EXPECT_EQ(EvaluateAsString(c.text), std::string(c.text).rfind("Size", 0) == 0 ? "0" : "") << c.text;
        ASSERT_EQ(console.lines.size(), 1u) << c.text;
        EXPECT_EQ(console.lines[0].text, c.line);
        // A red line has the red component 255 and the green component 0.
        EXPECT_EQ(console.lines[0].color.r, 255);
        EXPECT_EQ(console.lines[0].color.g, 0);
    }
}

TEST_F(ExpressionFunctions, PushBackGivesTheArrayTextWithTheValueAppendedAndLeavesTheArrayAlone)
{
    Create("int[] $list", "1|2|3");
    Create("int[] $empty", "");
    Create("string[,] $names", "a,b");
    Create("int $scalar", "1");
    // The value is joined with the array's own separator: "|" here, "," for $names below.
    EXPECT_EQ(EvaluateAsString("PushBack($list, 4)"), "1|2|3|4");
    // Only text is returned; the variable's stored value stays as it was.
    EXPECT_EQ(Value("$list"), "1|2|3");
    // An empty array gives just the new value, with no separator in front of it.
    EXPECT_EQ(EvaluateAsString("PushBack($empty, 4)"), "4");
    EXPECT_EQ(EvaluateAsString("PushBack($names, c)"), "a,b,c");
    // A first operand that is not a variable gives an empty string without failing, while a
    // missing variable, tested below, throws.
    EXPECT_EQ(EvaluateAsString("PushBack(5, 4)"), "");

    VornException missing = CatchVornFailure([] { EvaluateAsString("PushBack($nothing, 4)"); });
    EXPECT_EQ(missing.m_caption, "VornAlgebraicExpression::DefaultFunction_PushBack");
    EXPECT_EQ(missing.m_message, "$nothing is not the name of a variable.\n" + ConditionLine("variable"));
    VornException scalar = CatchVornFailure([] { EvaluateAsString("PushBack($scalar, 4)"); });
    EXPECT_EQ(scalar.m_message,
              "$scalar is not the name of an array variable.\n" + ConditionLine("variable->IsArray()"));
}

TEST_F(ExpressionFunctions, RandomElementDrawsATrimmedPieceOfTheListOrOfTheVariable)
{
    VornSrand(SEED_ONE);
    // draw % 3 for 41, 18467, 6334: 2, 2, 1.
    EXPECT_EQ(EvaluateAsString("RandomElement(a | b | c)"), "c");
    EXPECT_EQ(EvaluateAsString("RandomElement(a | b | c)"), "c");
    EXPECT_EQ(EvaluateAsString("RandomElement(a | b | c)"), "b");

    Create("string[] $names", "x|y");
    Create("string[,] $commas", "x,y");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        // Fifty draws must reach both pieces of the variable's list.
        seen.insert(EvaluateAsString("RandomElement($names)"));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"x", "y"}));
    // The list is always split at "|", whatever the variable's separator.
    EXPECT_EQ(EvaluateAsString("RandomElement($commas)"), "x,y");

    // A blank argument list yields no pieces, and the call throws with the condition that failed.
    VornException empty = CatchVornFailure([] { EvaluateAsString("RandomElement( )"); });
    EXPECT_EQ(empty.m_caption, "VornAlgebraicExpression::DefaultFunction_RandomElement");
    EXPECT_EQ(empty.m_message, "Error: Element list in RandomElement() did not have any elements." +
                                   ConditionLine("(int)elements.size() > 0"));
}

TEST_F(ExpressionFunctions, RandomUniqueElementStepsPastThePreviousPieceWhenItCan)
{
    VornSrand(SEED_ONE);
    // With two pieces and "a" as the previous one, the result is always the other piece; with one
    // piece, that piece comes back even though it equals the previous one.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(EvaluateAsString("RandomUniqueElement(a|b, a)"), "b");
        EXPECT_EQ(EvaluateAsString("RandomUniqueElement(a, a)"), "a");
    }
    // An int array is read as an int: the list is the one piece "1".
    Create("int[] $numbers", "1|2|3");
    EXPECT_EQ(EvaluateAsString("RandomUniqueElement($numbers, 1)"), "1");
    Create("string[] $words", "1|2|3");
    for (int i = 0; i < 20; ++i) {
        // A string array keeps the whole list "1|2|3", so the previous piece "1" is never returned
        // in twenty tries.
        EXPECT_NE(EvaluateAsString("RandomUniqueElement($words, 1)"), "1");
    }
}

/*
 * Tests IntVector2 arithmetic, division by a float with rounding and saturation, parsing
 * IntVector2 and IntVector3 from text, and their text forms.
 */
#include "Core/Math/IntVector2.h"
#include "Core/Math/IntVector3.h"

#include <gtest/gtest.h>

#include <climits>

TEST(IntVector2, DivisionRoundsHalfUpAndByZeroGivesZero)
{
    struct Case
    {
        IntVector2 vector;
        float divisor;
        IntVector2 expected;
    };
    // Each quotient is rounded as floor(q + 0.5), so 100/3 = 33.33 gives 33 and 200/3 = 66.67
    // gives 67. A divisor of 0 gives (0,0) rather than an infinity, and a divisor of 0.5 doubles
    // the values.
    const Case cases[] = {
        {{10, 15}, 2.0f, {5, 8}}, // 7.5 rounds up
        {{-3, 3}, 2.0f, {-1, 2}}, // floor(-1.5 + 0.5) = -1
        {{100, 200}, 3.0f, {33, 67}}, {{1024, 768}, 0.0f, {0, 0}}, {{1024, 768}, 0.5f, {2048, 1536}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.vector / c.divisor, c.expected) << c.vector.x << "," << c.vector.y << " / " << c.divisor;
    }
}

TEST(IntVector2, DivisionBeyondTheIntRangeSaturates)
{
    // INT_MAX / 0.0001 is far above the int range and clamps to INT_MAX, while the negative
    // component clamps to INT_MIN.
    EXPECT_EQ(IntVector2(INT_MAX, -INT_MAX) / 0.0001f, IntVector2(INT_MAX, INT_MIN));
}

TEST(IntVector2, AddsAndSubtractsComponentWise)
{
    EXPECT_EQ(IntVector2(1, 2) + IntVector2(10, -20), IntVector2(11, -18));
    EXPECT_EQ(IntVector2(1, 2) - IntVector2(10, -20), IntVector2(-9, 22));
}

TEST(ParseIntVector2, ReadsComponentsWithAtoi)
{
    struct Case
    {
        const char* text;
        IntVector2 expected;
    };
    // Each field is read by atoi rules. Leading brackets, spaces and repeated commas are skipped,
    // a fraction is cut toward zero, a non-number reads as 0, a missing field is 0 and trailing
    // text is ignored.
    const Case cases[] = {
        {"1,2", {1, 2}},
        {"(7)", {7, 0}},
        {"( 3 ,, 4 ) rest", {3, 4}},
        {"1.9,-2.9", {1, -2}},
        {"x,y", {0, 0}},
        {"", {0, 0}},
        {"99999999999,-99999999999", {INT_MAX, INT_MIN}}, // saturates rather than overflowing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseIntVector2(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ParseIntVector3, ReadsThreeComponentsAndZeroForMissingOnes)
{
    EXPECT_EQ(ParseIntVector3("1,2,3"), IntVector3(1, 2, 3));
    EXPECT_EQ(ParseIntVector3("(4 5)"), IntVector3(4, 5, 0));
    // Tabs and spaces separate fields as well as commas do.
    EXPECT_EQ(ParseIntVector3("\t-1\t-2 , -3"), IntVector3(-1, -2, -3));
}

TEST(IntVectors, TextFormsAreDecimalComponents)
{
    std::string typeName;
    std::string text;
    GetTypeNameAndValueString(IntVector2(-3, 40), &typeName, text);
    EXPECT_EQ(typeName, "IntVector2");
    // The text form is the bare components joined by commas, with no brackets, unlike the form of
    // AABB2.
    EXPECT_EQ(text, "-3,40");
    GetTypeNameAndValueString(IntVector3(1, -2, 3), &typeName, text);
    EXPECT_EQ(typeName, "IntVector3");
    EXPECT_EQ(text, "1,-2,3");
}

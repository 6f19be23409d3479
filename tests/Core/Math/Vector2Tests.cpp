/*
 * Checks the two-float vector: component arithmetic, the zero-safe division helpers, length
 * changes, the scale that fits one size into bounds, and reading and writing its text form.
 * ParseVector2 takes the first two numbers it finds, so several cases feed it extra words, missing
 * parts or values beyond float range.
 */
#include "Core/Math/Vector2.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Vector2, DivisionByZeroGivesTheZeroVector)
{
    // Dividing by zero yields the zero vector rather than infinities.
    EXPECT_EQ(Vector2(3.0f, -4.0f) / 0.0f, Vector2::ZERO);
    EXPECT_EQ(Vector2(3.0f, -4.0f) / 2.0f, Vector2(1.5f, -2.0f));
}

TEST(Vector2, ArithmeticIsComponentWise)
{
    Vector2 a(1.0f, 2.0f);
    Vector2 b(3.0f, -5.0f);
    EXPECT_EQ(a + b, Vector2(4.0f, -3.0f));
    EXPECT_EQ(a - b, Vector2(-2.0f, 7.0f));
    EXPECT_EQ(a * 3.0f, Vector2(3.0f, 6.0f));
    EXPECT_EQ(b.Negate(), Vector2(-3.0f, 5.0f));
    EXPECT_TRUE(a != Vector2(1.0f, 2.5f));
    EXPECT_FALSE(a != Vector2(1.0f, 2.0f));
    EXPECT_EQ(Vector2Lerp(Vector2(0.0f, 0.0f), Vector2(10.0f, 20.0f), 0.25f), Vector2(2.5f, 5.0f));
}

TEST(Vector2, IsNearlyZeroIncludesTheBounds)
{
    struct Case
    {
        Vector2 vector;
        bool nearlyZero;
    };
    // The limit is 0.0001 on each component, inclusive, so 0.00011 on either axis is too far.
    const Case cases[] = {
        {{0.0001f, -0.0001f}, true}, {{0.0f, 0.0f}, true}, {{0.00011f, 0.0f}, false}, {{0.0f, -0.00011f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.vector.IsNearlyZero(), c.nearlyZero) << c.vector.x << "," << c.vector.y;
    }
}

TEST(Vector2, SetLengthScalesAndReturnsThePreviousLength)
{
    Vector2 v(3.0f, 4.0f);
    // SetLength returns the old length, 5 for (3,4), and scales both components by 10 / 5 to
    // (6,8).
    EXPECT_FLOAT_EQ(v.SetLength(10.0f), 5.0f);
    EXPECT_FLOAT_EQ(v.x, 6.0f);
    EXPECT_FLOAT_EQ(v.y, 8.0f);

    Vector2 zero;
    // A zero vector has no direction: it stays zero and the returned length is 0.
    EXPECT_EQ(zero.SetLength(10.0f), 0.0f);
    EXPECT_EQ(zero, Vector2::ZERO);
}

TEST(Vector2, DivideComponentsGivesZeroWhereTheDivisorIsZero)
{
    // Each component of the second vector is divided by the first's (8 / 2 = 4), and where the
    // first has 0 the result is 0.
    EXPECT_EQ(Vector2::DivideComponents(Vector2(2.0f, 0.0f), Vector2(8.0f, 5.0f)), Vector2(4.0f, 0.0f));
    EXPECT_EQ(Vector2::DivideComponents(Vector2(0.0f, -4.0f), Vector2(8.0f, 2.0f)), Vector2(0.0f, -0.5f));
}

TEST(GetScaleToFit, TakesTheSmallerAxisAndLeavesOutAxesOfSizeZero)
{
    struct Case
    {
        Vector2 size;
        Vector2 bounds;
        float scale;
    };
    // The scale is the smallest bounds / size over the axes with a non-zero size, using
    // magnitudes. (10,20) in (40,40) gives min(4,2) = 2, and (0,4) in (1,2) uses y alone for 2 / 4
    // = 0.5. With both sizes zero the result is 0.
    const Case cases[] = {
        {{10.0f, 0.0f}, {-20.0f, 5.0f}, 2.0f}, // y left out, magnitude of x
        {{0.0f, 0.0f}, {-20.0f, 5.0f}, 0.0f},   {{10.0f, 20.0f}, {40.0f, 40.0f}, 2.0f},
        {{-10.0f, 5.0f}, {20.0f, 30.0f}, 2.0f}, {{0.0f, 4.0f}, {1.0f, 2.0f}, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GetScaleToFit(c.size, c.bounds), c.scale) << c.size.x << "," << c.size.y;
    }
}

TEST(ParseVector2, ReadsEveryComponentForm)
{
    struct Case
    {
        const char* text;
        Vector2 expected;
    };
    // Parentheses, commas, spaces and tabs separate the numbers, doubled separators and trailing
    // words are skipped, and units after a number are dropped. A missing number reads as 0.
    const Case cases[] = {
        {"3,4", {3.0f, 4.0f}},     {"(3, 4)", {3.0f, 4.0f}},
        {"3 4", {3.0f, 4.0f}},     {"( 3 ,, 4 ) and words", {3.0f, 4.0f}},
        {"\t 7\t8", {7.0f, 8.0f}}, {"(1.5,-2)", {1.5f, -2.0f}},
        {"5", {5.0f, 0.0f}},       {"", {0.0f, 0.0f}},
        {"(", {0.0f, 0.0f}},       {")", {0.0f, 0.0f}},
        {"abc,def", {0.0f, 0.0f}}, {"2.5px, 3em", {2.5f, 3.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseVector2(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ParseVector2, NumbersBeyondFloatRangeBecomeInfinite)
{
    // 1e40 is beyond float range, so it reads as an infinity with its sign.
    Vector2 v = ParseVector2("1e40,-1e40");
    EXPECT_TRUE(std::isinf(v.x) && v.x > 0);
    EXPECT_TRUE(std::isinf(v.y) && v.y < 0);
}

TEST(Vector2, TextFormIsTwoShortestFloats)
{
    std::string typeName;
    std::string text;
    GetTypeNameAndValueString(Vector2(1.5f, -2.0f), &typeName, text);
    EXPECT_EQ(typeName, "Vector2");
    // Each float is written in its shortest form, and reading the text back gives the same vector.
    EXPECT_EQ(text, "1.5,-2");
    EXPECT_EQ(ParseVector2(text), Vector2(1.5f, -2.0f));
}

/*
 * Checks StringToValue, the template that turns text into a value of a given type, for plain
 * types, engine value types and enumerations. Convert starts from a chosen value so a test can
 * tell whether the conversion wrote anything: the bool cases start from the opposite of the
 * expected result, and some number cases start from a non-zero value.
 */
#include "Core/Math/StringToValue.h"

#include "support/ValueText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
// Returns the value after conversion; the start value only shows through when StringToValue leaves
// the value alone.
template <typename T> T Convert(const std::string& text, T start = T())
{
    T value = start;
    StringToValue<T>(text, value);
    return value;
}
} // namespace

TEST(StringToValue, BoolIsTrueOnlyForOneOrTrueInAnyCase)
{
    struct Case
    {
        const char* text;
        bool expected;
    };
    // Only "1" and "true" in any letter case count as true. Surrounding spaces, other numbers and
    // "yes" all give false.
    const Case cases[] = {{"1", true},  {"TRUE", true}, {"True", true},   {"true", true}, {"yes", false},
                          {"2", false}, {"", false},    {" true", false}, {"1 ", false},  {"false", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Convert<bool>(c.text, !c.expected), c.expected) << '"' << c.text << '"';
    }
}

TEST(StringToValue, NumbersReadTheLeadingNumberAndZeroOtherwise)
{
    // A number is read after leading spaces and stops at the first other character. No number
    // gives 0, and a value past the int range gives INT_MAX.
    EXPECT_EQ(Convert<int>("42"), 42);
    EXPECT_EQ(Convert<int>("  -7px"), -7);
    EXPECT_EQ(Convert<int>("abc", 5), 0);
    EXPECT_EQ(Convert<int>("99999999999"), INT_MAX);
    EXPECT_EQ(Convert<float>("2.5abc"), 2.5f);
    EXPECT_EQ(Convert<float>("x", 1.0f), 0.0f);
    EXPECT_EQ(Convert<double>("1e-3"), 0.001);
    EXPECT_EQ(Convert<std::string>(" as is "), " as is ");
}

TEST(StringToValue, ValueTypesUseTheirOwnParsers)
{
    EXPECT_EQ(Convert<Vector2>("(3, 4)"), Vector2(3.0f, 4.0f));
    EXPECT_EQ(Convert<IntVector2>("(7)"), IntVector2(7, 0));
    EXPECT_EQ(Convert<IntVector3>("1,2,3"), IntVector3(1, 2, 3));
    EXPECT_EQ(TextOf(Convert<Rgba>("hsv:0,255,255")), "HSV:0,255,255");
    EXPECT_EQ(TextOf(Convert<Rgba>("1,2,3", Rgba("hsv:0,255,255"))), "1,2,3");
    EXPECT_EQ(TextOf(Convert<FloatInterval>("[1 ~ 3]")), "1~3");
    EXPECT_EQ(TextOf(Convert<Vector2Interval>("(0,0)~(10,5)")), "(0,0)~(10,5)");
    EXPECT_EQ(TextOf(Convert<RgbaInterval>("255,0,0~0,0,255")), "(255,0,0)~(0,0,255)");
    // Enumeration names match in any case; "middle" gives VALIGN_INVALID and "squash" gives
    // TEXT_DRAW_SHRINK.
    EXPECT_EQ(Convert<HorizontalAlignment>("RIGHT"), HALIGN_RIGHT);
    EXPECT_EQ(Convert<VerticalAlignment>("middle"), VALIGN_INVALID);
    EXPECT_EQ(Convert<Alignment2D>("bottomcenter"), ALIGN2D_BOTTOM_CENTER);
    EXPECT_EQ(Convert<TextDrawMode>("squash", TEXT_DRAW_CLIP), TEXT_DRAW_SHRINK);
    EXPECT_EQ(TextOf(Convert<LibMatrix::tmat4<float>>("1|0|0|0|0|1|0|0|0|0|1|0|4|5|6|1")),
              "1|0|0|0|0|1|0|0|0|0|1|0|4|5|6|1");
}

TEST(StringToValue, IntervalTextsOfTheWrongShapeLeaveTheValue)
{
    // As with their own parsers, interval texts that fail to parse keep the start value.
    Vector2Interval vectors = Convert<Vector2Interval>("1~2~3", Vector2Interval(Vector2(1, 1), Vector2(2, 2)));
    EXPECT_EQ(TextOf(vectors), "(1,1)~(2,2)");
    RgbaInterval colours = Convert<RgbaInterval>("", RgbaInterval(Rgba::GREY));
    EXPECT_EQ(TextOf(colours), "128,128,128");
}

/*
 * Checks the three interval types (float, two-vector and colour) as values that are read from
 * text, written back to text and drawn from at random. The parse tests feed literal texts and
 * compare the resulting ends. Round trips compare parser output with the writer output given by
 * TextOf and GetTypeNameAndValueString. VornSrand sets the generator's shared global state, so
 * each random test seeds it right before drawing and does not depend on any earlier test.
 */
#include "Core/Diagnostics/VornException.h"
#include "Core/Math/FloatInterval.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Math/Vector2Interval.h"
#include "Core/Math/VornRandom.h"

#include "support/ValueText.h"

#include <gtest/gtest.h>

namespace {

// VornRand gives 16384 right after VornSrand with this seed: a fraction just above one half.
constexpr unsigned SEED_DRAWING_16384 = 3782276673u;

} // namespace

TEST(FloatInterval, WritesOneNumberWhenTheEndsAreEqual)
{
    std::string typeName;
    std::string text;
    GetTypeNameAndValueString(FloatInterval(1.0f, 1.0f), &typeName, text);
    EXPECT_EQ(typeName, "FloatInterval");
    EXPECT_EQ(text, "1");
    // With equal ends the writer gives one number; otherwise it joins min and max with '~' in the
    // order given, even when min exceeds max, as in 3~-1.
    EXPECT_EQ(TextOf(FloatInterval(0.5f, 2.0f)), "0.5~2");
    EXPECT_EQ(TextOf(FloatInterval(3.0f, -1.0f)), "3~-1");
}

TEST(ParseFloatInterval, ReadsEveryForm)
{
    struct Case
    {
        const char* text;
        float min, max;
    };
    // One number sets both ends. Brackets or parentheses are optional and need not be closed, and
    // spaces around '~' are allowed. A space also separates two numbers and a third piece is
    // ignored. An end that is not a number reads as 0, so "1~x" gives 1 and 0.
    const Case cases[] = {
        {"2.5", 2.5f, 2.5f},     {"(1~3)", 1.0f, 3.0f},       {"[1 ~ 3]", 1.0f, 3.0f}, {"1~3", 1.0f, 3.0f},
        {"1~2~3", 1.0f, 2.0f},   {"  -1.5 ~ 4", -1.5f, 4.0f}, {"(1~3", 1.0f, 3.0f},    {"[5]", 5.0f, 5.0f},
        {"( 2.5 )", 2.5f, 2.5f}, {"2 3", 2.0f, 3.0f},         {"", 0.0f, 0.0f},        {"(", 0.0f, 0.0f},
        {"~", 0.0f, 0.0f},       {"abc", 0.0f, 0.0f},         {"1~x", 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        FloatInterval interval = ParseFloatInterval(c.text);
        EXPECT_FLOAT_EQ(interval.min, c.min) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(interval.max, c.max) << '"' << c.text << '"';
    }
}

TEST(ParseFloatInterval, RefusesTextsOf31CharactersOrMore)
{
    // The limit is on the whole text: "1~", 27 zeros and "2" make 30 characters, and the zeros are
    // only leading zeros of 2.
    std::string thirty = "1~" + std::string(27, '0') + "2";
    ASSERT_EQ(thirty.size(), 30u);
    FloatInterval interval = ParseFloatInterval(thirty);
    EXPECT_EQ(interval.min, 1.0f);
    EXPECT_EQ(interval.max, 2.0f);

    // One more zero makes 31 characters, so the parser throws a VornException whose message holds
    // the text, the words "too long" and the failed condition.
    std::string thirtyOne = "1~" + std::string(28, '0') + "2";
    try {
        ParseFloatInterval(thirtyOne);
        ADD_FAILURE() << "no VornException";
    } catch (const VornException& e) {
        EXPECT_EQ(e.m_caption, "Illegal FloatInterval");
        EXPECT_NE(e.m_message.find(thirtyOne), std::string::npos) << e.m_message;
        EXPECT_NE(e.m_message.find("too long"), std::string::npos) << e.m_message;
        EXPECT_NE(e.m_message.find("condition \"intervalString.length() < 31\""), std::string::npos);
    }
}

TEST(Vector2Interval, ReadsOneOrTwoEndsAndWritesThemBack)
{
    Vector2Interval interval;
    // Two ends are split at '~', each in the Vector2 text form; with two distinct ends the writer
    // wraps each one in parentheses.
    ASSERT_TRUE(ParseVector2Interval("(0,0)~(10,5)", interval));
    EXPECT_EQ(interval.min, Vector2(0.0f, 0.0f));
    EXPECT_EQ(interval.max, Vector2(10.0f, 5.0f));
    EXPECT_EQ(TextOf(interval), "(0,0)~(10,5)");

    // A single end sets both min and max and is written back bare, without parentheses.
    ASSERT_TRUE(ParseVector2Interval("3,4", interval));
    EXPECT_EQ(interval.min, Vector2(3.0f, 4.0f));
    EXPECT_EQ(interval.max, Vector2(3.0f, 4.0f));
    EXPECT_EQ(TextOf(interval), "3,4");

    std::string typeName;
    std::string text;
    GetTypeNameAndValueString(interval, &typeName, text);
    EXPECT_EQ(typeName, "Vector2Interval");
}

TEST(Vector2Interval, TextsWithoutOneOrTwoEndsLeaveItUnchanged)
{
    const Vector2Interval original(Vector2(1.0f, 2.0f), Vector2(3.0f, 4.0f));
    // Each of these texts makes the parser return false, and the interval passed in must keep the
    // ends it had before.
    for (const char* text : {"1,1~2,2~3,3", "", "~~"}) {
        Vector2Interval interval = original;
        EXPECT_FALSE(ParseVector2Interval(text, interval)) << '"' << text << '"';
        EXPECT_EQ(interval.min, original.min);
        EXPECT_EQ(interval.max, original.max);
    }
}

TEST(Vector2Interval, RandomPickDrawsXThenY)
{
    Vector2Interval interval(Vector2(0.0f, 0.0f), Vector2(1.0f, 2.0f));
    // Seeding with 1 twice lets the test read two draws and then replay them. x uses the first
    // draw and y the second, each as the fraction draw / 32767 of its axis span, so y is 2 *
    // second / 32767.
    VornSrand(1);
    int first = VornRand();
    int second = VornRand();
    VornSrand(1);
    Vector2 pick = interval.GetRandomValue();
    EXPECT_FLOAT_EQ(pick.x, first / 32767.0f);
    EXPECT_FLOAT_EQ(pick.y, 2.0f * second / 32767.0f);
}

TEST(Vector2Interval, RandomPickBetweenAnInvertedPairStaysBetweenThem)
{
    // min lies above max on both axes. Over 200 draws from seed 5, x must stay within 0 to 10 and
    // y within -3 to -1.
    Vector2Interval inverted(Vector2(10.0f, -1.0f), Vector2(0.0f, -3.0f));
    VornSrand(5);
    for (int draw = 0; draw < 200; ++draw) {
        Vector2 pick = inverted.GetRandomValue();
        EXPECT_TRUE(pick.x >= 0.0f && pick.x <= 10.0f) << pick.x;
        EXPECT_TRUE(pick.y >= -3.0f && pick.y <= -1.0f) << pick.y;
    }
}

TEST(RgbaInterval, WritesOneColourWhenTheChannelsAreEqualIgnoringHsvBytes)
{
    std::string typeName;
    std::string text;
    // The min end is read from HSV text and the max is RED. Only the RGB channels are compared, so
    // the ends count as equal and one colour is written, in the min end's HSV form.
    GetTypeNameAndValueString(RgbaInterval(Rgba("hsv:0,255,255"), Rgba::RED), &typeName, text);
    EXPECT_EQ(typeName, "RgbaInterval");
    EXPECT_EQ(text, "HSV:0,255,255");
    // Unequal ends are each wrapped in parentheses, and an alpha of 255 is left out of the text.
    EXPECT_EQ(TextOf(RgbaInterval(Rgba::RED, Rgba(0, 0, 255, 128))), "(255,0,0)~(0,0,255,128)");
    EXPECT_EQ(TextOf(RgbaInterval(Rgba::GREY)), "128,128,128");
}

TEST(RgbaInterval, ReadsAnyColourFormAtEitherEnd)
{
    RgbaInterval interval;
    // Either end may use any form the Rgba text reader accepts, here HSV at min and RGBA at max.
    ASSERT_TRUE(ParseRgbaInterval("(hsv:0,255,255)~(0,0,255,128)", interval));
    EXPECT_TRUE(interval.min.IsHSV());
    EXPECT_EQ(interval.min.r, 255);
    EXPECT_EQ(interval.max.b, 255);
    EXPECT_EQ(interval.max.a, 128);
    EXPECT_EQ(TextOf(interval), "(HSV:0,255,255)~(0,0,255,128)");

    RgbaInterval single;
    ASSERT_TRUE(ParseRgbaInterval("10,20,30", single));
    EXPECT_EQ(TextOf(single), "10,20,30");

    RgbaInterval untouched(Rgba::CYAN);
    // As with vectors, three pieces give false and the colour stays CYAN.
    EXPECT_FALSE(ParseRgbaInterval("1,1,1~2,2,2~3,3,3", untouched));
    EXPECT_EQ(TextOf(untouched), "0,255,255");
}

TEST(RgbaInterval, RandomPickUsesOneFractionForAllChannels)
{
    RgbaInterval interval;
    // One fraction moves every channel from min to max: red goes from 255 to 0 and blue from 0 to
    // 255, while green and alpha are equal at both ends.
    ParseRgbaInterval("255,0,0~0,0,255", interval);
    VornSrand(SEED_DRAWING_16384);
    Rgba pick = interval.GetRandomValue();
    // fraction 16384 / 32767 = 0.500015: red (1 - f) * 255.99 = 127.99, blue f * 255.99 = 127.999
    EXPECT_EQ(pick.r, 127);
    EXPECT_EQ(pick.g, 0);
    EXPECT_EQ(pick.b, 127);
    EXPECT_EQ(pick.a, 255);
}

/*
 * Checks the eight-byte colour type, which holds RGB channels and alpha plus separate HSV bytes
 * and a colour-space flag recording whether the colour came from HSV. Text is read in RGB, RGBA,
 * HSV and "Random" range forms and written back in the form it was read. SetFromFloats, scaling,
 * an RGB blend and reading RGB text clear the HSV flag, while SetFromHSV and a blend of two HSV
 * colours keep it. FloatToClampedByte and SetFromFloats turn fractions into bytes by truncating
 * fraction times 255.99 within 0 to 255. Two random tests use seeds whose first draw is 0 or
 * 32767.
 */
#include "Core/Diagnostics/VornException.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/VornRandom.h"

#include "support/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Channels
{
    int r, g, b, a;
};

// Compares all four channels and prints the context, usually the source text, beside any mismatch.
void ExpectChannels(const Rgba& color, Channels expected, const std::string& context = "")
{
    EXPECT_EQ(color.r, expected.r) << context;
    EXPECT_EQ(color.g, expected.g) << context;
    EXPECT_EQ(color.b, expected.b) << context;
    EXPECT_EQ(color.a, expected.a) << context;
}

// Builds a colour from text expecting a VornException and returns it. If nothing is thrown, it
// records a failure and returns an empty exception, so the caller's checks on its fields fail as
// well.
VornException ReadAndCatch(const std::string& text)
{
    try {
        Rgba color(text);
    } catch (const VornException& exception) {
        return exception;
    }
    ADD_FAILURE() << "no VornException for " << text;
    return VornException("", "", "", 0);
}

// Draws of VornRand right after VornSrand with these seeds (state = state * 214013 + 2531011, result =
// bits 16 to 30 of the state).
constexpr unsigned SEED_DRAWING_0 = 2708534849u;
constexpr unsigned SEED_DRAWING_32767 = 4028364353u;

} // namespace

TEST(Rgba, ReadsEveryTextFormAndWritesItBack)
{
    struct Case
    {
        const char* text;
        Channels channels;
        bool hsv;
        const char* written;
    };
    // An optional "rgb:" or "rgba:" prefix in any case, parentheses, commas and spaces are all
    // accepted. A missing alpha is 255, and an alpha of 255 is left out of the written text. HSV
    // text is converted to RGB at once, but its bytes are kept and written back, so
    // "hsv:0,128,255" reads as (255,127,127) yet writes back unchanged.
    const Case cases[] = {
        {"255,0,0", {255, 0, 0, 255}, false, "255,0,0"},
        {"255,0,0,128", {255, 0, 0, 128}, false, "255,0,0,128"},
        {"rgba:(10, 20, 30, 40)", {10, 20, 30, 40}, false, "10,20,30,40"},
        {"(10 20 30 40)", {10, 20, 30, 40}, false, "10,20,30,40"},
        {"RGB:1,2,3", {1, 2, 3, 255}, false, "1,2,3"},
        {"  ( 1 , 2 , 3 ) ", {1, 2, 3, 255}, false, "1,2,3"},
        {"300,0,0", {44, 0, 0, 255}, false, "44,0,0"},    // low eight bits of 300
        {"-1,256,0", {255, 0, 0, 255}, false, "255,0,0"}, // -1 is 255, 256 is 0
        {"1:2:3", {1, 0, 0, 255}, false, "1,0,0"},        // three pieces: the whole text in RGB form
        {"", {0, 0, 0, 255}, false, "0,0,0"},
        {"red", {0, 0, 0, 255}, false, "0,0,0"},
        {"hsv:0,255,255", {255, 0, 0, 255}, true, "HSV:0,255,255"},
        {"hsv:255,255,255", {255, 0, 0, 255}, true, "HSV:255,255,255"}, // a hue of 360 degrees is red
        {"HSV:85,255,255", {0, 255, 0, 255}, true, "HSV:85,255,255"},
        {"hsv:170,255,255", {0, 0, 255, 255}, true, "HSV:170,255,255"},
        {"hsv:0,128,255", {255, 127, 127, 255}, true, "HSV:0,128,255"},
        {"(hsv:0,0,128,7)", {128, 128, 128, 7}, true, "HSV:0,0,128,7"},
    };
    for (const Case& c : cases) {
        Rgba color(c.text);
        ExpectChannels(color, c.channels, c.text);
        EXPECT_EQ(color.IsHSV(), c.hsv) << c.text;
        EXPECT_EQ(TextOf(color), c.written) << c.text;
    }
}

TEST(Rgba, UnknownColorSpaceIsAnErrorNamingTheLowerCasedWordAndTheText)
{
    // The word before ':' appears lower-cased, followed by the whole original text. The space in
    // "hsv :" stays part of the word, so that word is unknown.
    VornException e = ReadAndCatch("CMYK:1,2,3,4");
    EXPECT_EQ(e.m_caption, "Rgba::SetFromStringDescription");
    EXPECT_EQ(e.m_message, "Unknown colorspace: cmyk in CMYK:1,2,3,4\n");
    EXPECT_EQ(ReadAndCatch("hsv :1,2,3").m_message, "Unknown colorspace: hsv  in hsv :1,2,3\n");
}

TEST(Rgba, ReadingAnRgbTextMakesAnHsvColourAnRgbColour)
{
    Rgba color("hsv:0,255,255");
    // Reading RGB text into a colour built from HSV clears the flag, so the old HSV bytes are no
    // longer written.
    color.SetFromStringDescription("0,0,255");
    EXPECT_FALSE(color.IsHSV());
    EXPECT_EQ(TextOf(color), "0,0,255");
}

TEST(Rgba, SetFromFloatsTruncatesTimes25599)
{
    Rgba color("hsv:10,20,30");
    // Each float is multiplied by 255.99 and truncated: 0.5 gives 127.995, which becomes 127, and
    // 0.25 gives 63.9975, which becomes 63.
    color.SetFromFloats(1.0f, 0.5f, 0.0f, 0.25f);
    ExpectChannels(color, {255, 127, 0, 63});
    EXPECT_FALSE(color.IsHSV());
    EXPECT_EQ(color.h, 10); // the HSV bytes stay, but no longer count
}

TEST(Rgba, GetHsvBreaksTiesTowardsRedThenGreen)
{
    struct Case
    {
        Rgba color;
        float hue, saturation, value;
    };
    // Hue is a fraction of a full turn. When two channels share the maximum, red is preferred over
    // green and blue, and green over blue, which decides which hue formula applies. Grey and black
    // get hue 0 and saturation 0.
    const Case cases[] = {
        {{255, 0, 0}, 0.0f, 1.0f, 1.0f},
        {{0, 255, 0}, 1.0f / 3.0f, 1.0f, 1.0f},
        {{0, 0, 255}, 2.0f / 3.0f, 1.0f, 1.0f},
        {{255, 0, 255}, 300.0f / 360.0f, 1.0f, 1.0f}, // red ties blue: 60 * (0 - 1) + 360
        {{255, 255, 0}, 60.0f / 360.0f, 1.0f, 1.0f},  // red ties green
        {{0, 255, 255}, 180.0f / 360.0f, 1.0f, 1.0f}, // green ties blue
        {{0, 0, 0}, 0.0f, 0.0f, 0.0f},
        {{128, 128, 128}, 0.0f, 0.0f, 128.0f / 255.0f},
        {{255, 128, 0}, 30.1f / 360.0f, 1.0f, 1.0f}, // 60 * 128/255
    };
    for (const Case& c : cases) {
        float hue = -1.0f;
        float saturation = -1.0f;
        float value = -1.0f;
        c.color.GetHSV(hue, saturation, value);
        EXPECT_NEAR(hue, c.hue, 0.001f) << TextOf(c.color);
        EXPECT_NEAR(saturation, c.saturation, 0.001f) << TextOf(c.color);
        EXPECT_NEAR(value, c.value, 0.001f) << TextOf(c.color);
    }
}

TEST(Rgba, SetFromHsvKeepsAlphaAndWrapsOddHues)
{
    // SetFromHSV rewrites the RGB channels and the HSV bytes but leaves alpha at 77; hue 0.5 is
    // cyan and is stored truncated as h = 127.
    Rgba color(1, 2, 3, 77);
    color.SetFromHSV(0.5f, 1.0f, 1.0f);
    ExpectChannels(color, {0, 255, 255, 77});
    EXPECT_TRUE(color.IsHSV());
    EXPECT_EQ(color.h, 127);

    // No hue in the data is outside 0-1, but none may break the sector table either.
    for (float hue : {-0.25f, 7.5f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        // These hues only need to leave a colour flagged as HSV; the channels are not checked.
        color.SetFromHSV(hue, 1.0f, 1.0f);
        EXPECT_TRUE(color.IsHSV());
    }
}

TEST(Interpolate, BlendsRgbChannelsUnlessBothColoursAreHsv)
{
    Rgba halfway = Interpolate(Rgba::RED, Rgba::BLUE, 0.5f);
    // Each channel is blended on its own: red and blue each go halfway between 255 and 0 and
    // truncate to 127.
    ExpectChannels(halfway, {127, 0, 127, 255});
    EXPECT_FALSE(halfway.IsHSV());

    // When only one end is HSV, the blend is done in RGB and the result is an RGB colour.
    Rgba mixed = Interpolate(Rgba("hsv:0,255,255"), Rgba::BLUE, 0.5f);
    ExpectChannels(mixed, {127, 0, 127, 255});
    EXPECT_FALSE(mixed.IsHSV());

    // Red to blue through the hues: halfway is green.
    Rgba throughHues = Interpolate(Rgba("hsv:0,255,255"), Rgba("hsv:170,255,255,0"), 0.5f);
    // Hues 0 and 170 meet at 85, and alphas 255 and 0 meet at 127; the written form includes the
    // alpha because it is not 255.
    ExpectChannels(throughHues, {0, 255, 0, 127});
    EXPECT_TRUE(throughHues.IsHSV());
    EXPECT_EQ(TextOf(throughHues), "HSV:85,255,255,127");
}

TEST(InterpolateHSVs, RefusesRgbColours)
{
    try {
        InterpolateHSVs(Rgba("hsv:0,255,255"), Rgba::BLUE, 0.5f);
        ADD_FAILURE() << "no VornException";
    } catch (const VornException& e) {
        EXPECT_EQ(e.m_caption, "InterpolateHSVs");
        // rfind starting at position 0 returns 0 only when the message begins with this text.
        EXPECT_EQ(e.m_message.rfind("Non-HSV argument--cannot interpolate.\n", 0), 0u) << e.m_message;
    }
}

TEST(Rgba, InterpolateTowardsBlendsInPlace)
{
    Rgba color(200, 100, 0, 255);
    // InterpolateTowards changes the colour itself: each channel moves halfway to the target, so
    // 200 becomes 100, 100 becomes 50 and alpha 255 becomes 155.
    color.InterpolateTowards(Rgba(0, 0, 0, 55), 0.5f);
    ExpectChannels(color, {100, 50, 0, 155});

    Rgba hsv("hsv:0,255,255");
    hsv.InterpolateTowards(Rgba("hsv:170,255,255"), 0.5f);
    ExpectChannels(hsv, {0, 255, 0, 255});
    EXPECT_TRUE(hsv.IsHSV());

    // Blended in RGB, the HSV bytes no longer describe the colour.
    Rgba mixed("hsv:0,255,255");
    mixed.InterpolateTowards(Rgba::BLUE, 0.5f);
    ExpectChannels(mixed, {127, 0, 127, 255});
    EXPECT_EQ(TextOf(mixed), "127,0,127");
}

TEST(Rgba, ScalingClampsToTheByteRange)
{
    Rgba color(200, 100, 50, 255);
    // Doubling caps at 255 (200 * 2 = 400 becomes 255), and alpha is left alone.
    color.ScaleRGB(2.0f);
    ExpectChannels(color, {255, 200, 100, 255});

    // A negative factor gives alpha 0 rather than wrapping around.
    color.ScaleAlpha(-1.0f);
    EXPECT_EQ(color.a, 0);

    Rgba opaque = Rgba::WHITE;
    // Halving an alpha of 255 truncates to 127.
    opaque.ScaleAlpha(0.5f);
    EXPECT_EQ(opaque.a, 127);

    Rgba huge(1, 1, 1, 255);
    // A factor of 1e30 pins each RGB channel at 255; NaN then sets them to 0 while alpha keeps
    // 255.
    huge.ScaleRGB(1e30f);
    ExpectChannels(huge, {255, 255, 255, 255});
    huge.ScaleRGB(std::numeric_limits<float>::quiet_NaN());
    ExpectChannels(huge, {0, 0, 0, 255});
}

// A fraction times 255.99, truncated toward zero and kept within 0 to 255; not a number gives 0.
TEST(Rgba, ClampedBytesTruncateWithinTheByteRange)
{
    constexpr float INF = std::numeric_limits<float>::infinity();
    struct Case
    {
        float fraction;
        int expected;
    };
    // 0.0039 * 255.99 = 0.998 truncates to 0 and 0.9961 * 255.99 = 254.99 truncates to 254, while
    // 1.5 and above stop at 255.
    const Case cases[] = {{-INF, 0},    {-1.0f, 0},   {-0.001f, 0},   {0.0f, 0},
                          {0.0039f, 0}, {0.5f, 127},  {0.9961f, 254}, {1.0f, 255},
                          {1.5f, 255},  {1e30f, 255}, {INF, 255},     {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(RgbaBytes::FloatToClampedByte(c.fraction), c.expected) << c.fraction;
    }
}

TEST(Rgba, ScaledCopiesAreRgbWithAlphaKept)
{
    Rgba hsv("hsv:0,255,255,200");
    // GetScaledRGB returns a new RGB colour and leaves the source as it was: 255 * 0.5 gives 127,
    // and alpha 200 is copied.
    Rgba scaled = hsv.GetScaledRGB(0.5f);
    ExpectChannels(scaled, {127, 0, 0, 200});
    EXPECT_FALSE(scaled.IsHSV());
    ExpectChannels(hsv, {255, 0, 0, 200});

    // Scaling in place also drops the HSV form, so the text becomes plain RGB with its alpha.
    hsv.ScaleRGB(0.5f);
    EXPECT_EQ(TextOf(hsv), "127,0,0,200");
}

TEST(Rgba, SharedColours)
{
    ExpectChannels(Rgba::AMBER, {255, 180, 0, 255});
    ExpectChannels(Rgba::TRANSPARENT_WHITE, {255, 255, 255, 0});
    const Rgba& zero = Rgba::ZERO;
    // ZERO has every byte clear, the HSV bytes and the flag included, and the whole type fits in
    // eight bytes.
    EXPECT_EQ(zero.r | zero.g | zero.b | zero.a | zero.h | zero.s | zero.v | zero.colorSpace, 0);
    EXPECT_EQ(sizeof(Rgba), 8u);
}

TEST(Rgba, RandomPicksOnTheLineBetweenTheEnds)
{
    VornSrand(SEED_DRAWING_0);
    // A first draw of 0 picks the min end exactly. The "Random" prefix matches in any case and may
    // be followed by the range with or without spaces and parentheses.
    ExpectChannels(Rgba("Random(255,0,0)~(0,0,255)"), {255, 0, 0, 255});
    VornSrand(SEED_DRAWING_32767);
    // A first draw of 32767 picks the max end exactly.
    ExpectChannels(Rgba("RANDOM 255,0,0 ~ 0,0,255"), {0, 0, 255, 255});

    VornSrand(11);
    for (int draw = 0; draw < 50; ++draw) {
        Rgba pick("random255,0,0~0,0,255");
        EXPECT_EQ(pick.g, 0);
        EXPECT_EQ(pick.a, 255);
        // Red falls as blue rises, so the two always sum to 254 or 255.
        EXPECT_GE(pick.r + pick.b, 254);
        EXPECT_LE(pick.r + pick.b, 255);
    }
}

TEST(Rgba, RandomWithoutARangeLeavesTheColourAsItWas)
{
    Rgba color = Rgba::GREEN;
    // "Random" with no range, or with a range of three pieces, leaves the colour unchanged.
    color.SetFromStringDescription("Random");
    ExpectChannels(color, {0, 255, 0, 255});
    color.SetFromStringDescription("random 1,1,1~2,2,2~3,3,3");
    ExpectChannels(color, {0, 255, 0, 255});
}

TEST(Rgba, DeeplyNestedRandomRangesDoNotExhaustTheStack)
{
    std::string text;
    // The text holds 100000 copies of "Random" with no range between them, and the expected result
    // has all four channels 0, alpha included.
    for (int level = 0; level < 100000; ++level) {
        text += "Random";
    }
    Rgba color(text);
    ExpectChannels(color, {0, 0, 0, 0});
}

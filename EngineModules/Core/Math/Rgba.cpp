/*
 * Reads Rgba colours from text, converts between RGB and HSV, blends and scales colours, and
 * writes them back as text. A description is either "Random" followed by an RgbaInterval range, a
 * "space:components" pair where the space is hsv, rgb or rgba, or bare components read as RGB.
 * SetFromHSV stores h, s and v bytes next to the derived r, g and b and sets colorSpace to 1.
 * Every direct RGB write sets colorSpace to 0. Blending and printing work from the HSV bytes when
 * IsHSV holds.
 */
#include "Core/Math/Rgba.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Math/FloatMath.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Text/ComponentText.h"
#include "Core/Text/StringUtilities.h"

#include <cmath>

namespace {

using RgbaBytes::BlendBytes;
using RgbaBytes::BlendFractions;
using RgbaBytes::ByteToFloat;
using RgbaBytes::FloatToByte;
using RgbaBytes::FloatToClampedByte;

// RANDOM_PREFIX_LENGTH must stay equal to the length of RANDOM_PREFIX, because both the prefix
// test and the substring taken after the prefix use it.
constexpr const char* RANDOM_PREFIX = "Random";
constexpr size_t RANDOM_PREFIX_LENGTH = 6;
// Each end of a random range may itself be a random range; a text that nests deeper than any real data
// would is left unread rather than recursing without bound.
constexpr int MAX_RANDOM_NESTING = 8;
// This is thread_local so that descriptions read on different threads each count their own depth.
// RandomNestingScope raises it for each Random range being read.
thread_local int g_randomNesting = 0;

enum ColorForm
{
    COLOR_FORM_RGB,
    COLOR_FORM_HSV
};

struct ColorSpaceWord
{
    const char* word;
    ColorForm form;
};

// Words are compared exactly and case-sensitively. SetFromStringDescription lower-cases the
// description first, so "HSV:" and "Rgb:" are still found. "rgba" reads the same as "rgb".
constexpr ColorSpaceWord COLOR_SPACE_WORDS[] = {
    {"hsv", COLOR_FORM_HSV}, {"rgb", COLOR_FORM_RGB}, {"rgba", COLOR_FORM_RGB}};

// Colour numbers keep the low eight bits of the integer: 256 reads as 0, -1 as 255.
unsigned char ComponentByte(const std::string& component)
{
    return static_cast<unsigned char>(TextToInt(component));
}

unsigned char AlphaByte(const std::string& component)
{
    // An empty alpha component gives 255, so a colour written with three numbers is opaque.
    return component.empty() ? 255 : ComponentByte(component);
}

bool StartsWithRandom(const std::string& description)
{
    // The test ignores case, so "random" and "RANDOM" also take the random path. Text shorter than
    // six characters never matches.
    return description.size() >= RANDOM_PREFIX_LENGTH &&
           CompareStringsCaseInsensitive(description.substr(0, RANDOM_PREFIX_LENGTH), RANDOM_PREFIX) == 0;
}

// From the first non-blank character on; an opening parenthesis and the last closing one are removed.
std::string StripOuterParentheses(const std::string& text)
{
    size_t start = SkipWhitespace(text, 0);
    // Without an opening parenthesis the text is returned from its first non-blank character on,
    // so trailing blanks and any ')' stay.
    if (start >= text.size() || text[start] != '(') {
        return text.substr(start);
    }
    start = SkipWhitespace(text, start + 1);
    size_t close = text.rfind(')');
    // Without a closing parenthesis, everything after the '(' and its blanks is kept.
    if (close == std::string::npos || close < start) {
        return text.substr(start);
    }
    // "(1,2,3) " gives "1,2,3", and anything after the last ')' is dropped.
    return text.substr(start, close - start);
}

const ColorSpaceWord* FindColorSpaceWord(const std::string& word)
{
    for (const ColorSpaceWord& entry : COLOR_SPACE_WORDS) {
        if (word == entry.word) {
            return &entry;
        }
    }
    return nullptr;
}

// The HSV sector's red, green and blue, each one of the four values of the hexcone.
enum HexconeValue
{
    HEX_V,
    HEX_Q,
    HEX_T,
    HEX_P
};

// Row i lists which hexcone value becomes red, green and blue in sector i. In sector 0 red stays
// at V, green rises through T as the fraction grows, and blue sits at P.
constexpr HexconeValue SECTOR_CHANNELS[6][3] = {{HEX_V, HEX_T, HEX_P}, {HEX_Q, HEX_V, HEX_P}, {HEX_P, HEX_V, HEX_T},
                                                {HEX_P, HEX_Q, HEX_V}, {HEX_T, HEX_P, HEX_V}, {HEX_V, HEX_P, HEX_Q}};

// A hue of 1 (360 degrees) is sector 0 with fraction 0.
int GetHueSector(float hue, float& fraction)
{
    // Hue is a fraction of a full turn, so 0.25 gives 1.5 sixths: sector 1 with fraction 0.5. An
    // infinite or NaN result falls back to sector 0.
    float sixths = hue * 360.0f / 60.0f;
    if (!std::isfinite(sixths)) {
        sixths = 0.0f;
    }
    float whole = std::floor(sixths);
    fraction = sixths - whole;
    // fmod keeps the sign of a negative hue, and the return wraps it. For example, -0.1 gives -0.6
    // sixths, whole -1, fraction 0.4, and sector 5.
    int sector = static_cast<int>(std::fmod(whole, 6.0f));
    return sector < 0 ? sector + 6 : sector;
}

// Reading a "Random" range tracks how deep ranges nest inside ranges.
class RandomNestingScope
{
public:
    // The constructor and destructor pair up on the count, so it falls back even if an exception
    // leaves the scope. Copying is deleted so that no copy could decrement the count a second
    // time.
    RandomNestingScope() { ++g_randomNesting; }
    ~RandomNestingScope() { --g_randomNesting; }
    RandomNestingScope(const RandomNestingScope&) = delete;
    RandomNestingScope& operator=(const RandomNestingScope&) = delete;
};

void ReadRgbForm(Rgba& color, const std::string& text)
{
    std::vector<std::string> components = SplitComponentText(text, 4);
    color.r = ComponentByte(components[0]);
    color.g = ComponentByte(components[1]);
    color.b = ComponentByte(components[2]);
    color.a = AlphaByte(components[3]);
    // Reading RGB drops any earlier HSV mark.
    color.colorSpace = 0;
}

void ReadHsvForm(Rgba& color, const std::string& text)
{
    std::vector<std::string> components = SplitComponentText(text, 4);
    // Alpha is set before SetFromHSV, which leaves alpha alone. Each HSV number is a byte divided
    // by 255, so "hsv:128,255,255" gives a hue of about 0.5, which is close to cyan.
    color.a = AlphaByte(components[3]);
    color.SetFromHSV(ComponentByte(components[0]) / 255.0f, ComponentByte(components[1]) / 255.0f,
                     ComponentByte(components[2]) / 255.0f);
}

// "Random" with no readable range behind it leaves the colour as it was.
void ReadRandomForm(Rgba& color, const std::string& intervalText)
{
    // At the nesting limit the range is not read and the colour keeps its current value.
    if (g_randomNesting >= MAX_RANDOM_NESTING) {
        return;
    }
    RandomNestingScope nesting;
    // The interval is built from the colour being set, and that colour is replaced only when
    // ParseRgbaInterval reports success.
    RgbaInterval interval(color);
    if (ParseRgbaInterval(intervalText, interval)) {
        color = interval.GetRandomValue();
    }
}

} // namespace

Rgba::Rgba(const std::string& description)
{
    SetFromStringDescription(description);
}

void Rgba::SetFromStringDescription(const std::string& description)
{
    // The prefix is tested on the raw text before lower-casing, and the text after the six letters
    // is passed on as it stands.
    if (StartsWithRandom(description)) {
        ReadRandomForm(*this, description.substr(RANDOM_PREFIX_LENGTH));
        return;
    }
    // Lower-casing lets the space word match COLOR_SPACE_WORDS. "HSV:(0,255,255)" becomes
    // "hsv:(0,255,255)", which keeps its inner parentheses because the first character is not '('.
    std::string body = StripOuterParentheses(ToLowerCase(description));
    std::vector<std::string> pieces = SplitString(body, ':', false);
    // Anything other than exactly one ':' is read as bare RGB, so "255,0,0" and "a:b:c" both take
    // this path.
    if (pieces.size() != 2) {
        ReadRgbForm(*this, body);
        return;
    }
    const ColorSpaceWord* space = FindColorSpaceWord(pieces[0]);
    if (!space) {
        VORN_ERROR("Rgba::SetFromStringDescription",
                   Stringf("Unknown colorspace: %s in %s\n", pieces[0].c_str(), description.c_str()));
    }
    // "rgb" and "rgba" both read as RGB, and alpha comes from the fourth component in every form.
    if (space->form == COLOR_FORM_HSV) {
        ReadHsvForm(*this, pieces[1]);
    } else {
        ReadRgbForm(*this, pieces[1]);
    }
}

void Rgba::SetFromFloats(float red, float green, float blue, float alpha)
{
    r = FloatToByte(red);
    g = FloatToByte(green);
    b = FloatToByte(blue);
    a = FloatToByte(alpha);
    // Setting RGB directly drops the HSV source.
    colorSpace = 0;
}

void Rgba::SetFromHSV(float hue, float saturation, float value)
{
    // h, s and v keep the inputs as bytes for later blends and printing, while r, g and b are
    // derived from the float arguments below.
    h = FloatToByte(hue);
    s = FloatToByte(saturation);
    v = FloatToByte(value);
    colorSpace = 1;
    // Zero saturation is grey: every channel equals value, and the hue is skipped because it has
    // no effect.
    if (saturation == 0.0f) {
        r = g = b = FloatToByte(value);
        return;
    }
    float fraction = 0.0f;
    int sector = GetHueSector(hue, fraction);
    // The values are V, Q, T and P in HexconeValue order. With hue 0.25 (sector 1, fraction 0.5),
    // saturation 1 and value 1, Q = 0.5, T = 0.5 and P = 0, and row 1 gives red 0.5, green 1 and
    // blue 0.
    const float hexcone[4] = {value, value * (1.0f - saturation * fraction),
                              value * (1.0f - saturation * (1.0f - fraction)), value * (1.0f - saturation)};
    r = FloatToByte(hexcone[SECTOR_CHANNELS[sector][0]]);
    g = FloatToByte(hexcone[SECTOR_CHANNELS[sector][1]]);
    b = FloatToByte(hexcone[SECTOR_CHANNELS[sector][2]]);
}

void Rgba::GetHSV(float& hue, float& saturation, float& value) const
{
    float red = ByteToFloat(r);
    float green = ByteToFloat(g);
    float blue = ByteToFloat(b);
    float max = Max(red, Max(green, blue));
    float min = Min(red, Min(green, blue));
    value = max;
    hue = 0.0f;
    // Black has a max of 0 and would divide by zero, so its saturation is set to 0. Any grey then
    // returns with hue 0.
    saturation = max == 0.0f ? 0.0f : (max - min) / max;
    if (saturation == 0.0f) {
        return;
    }
    float range = max - min;
    float redPart = (red - min) / range;
    float greenPart = (green - min) / range;
    float bluePart = (blue - min) / range;
    float degrees = 0.0f;
    // Ties go to red first and then to green. For example, red 1, green 0.5 and blue 0 give parts
    // 1, 0.5 and 0, so 60 * 0.5 = 30 degrees, a hue of about 0.083.
    if (red >= green && red >= blue) {
        degrees = 60.0f * (greenPart - bluePart);
        if (degrees < 0.0f) {
            // A red-dominant colour with more blue than green gives negative degrees, which are
            // wrapped into the 0 to 360 range.
            degrees += 360.0f;
        }
    } else if (green >= blue) {
        degrees = 60.0f * (bluePart - redPart) + 120.0f;
    } else {
        degrees = 60.0f * (redPart - greenPart) + 240.0f;
    }
    hue = degrees / 360.0f;
}

void Rgba::InterpolateTowards(const Rgba& other, float t)
{
    // Alpha blends by bytes in both branches.
    a = BlendBytes(a, other.a, t);
    // When both colours hold HSV bytes, the blend runs on h, s and v, and SetFromHSV rebuilds r, g
    // and b and keeps the HSV mark.
    if (IsHSV() && other.IsHSV()) {
        SetFromHSV(BlendFractions(h, other.h, t), BlendFractions(s, other.s, t), BlendFractions(v, other.v, t));
        return;
    }
    // Otherwise r, g and b blend as bytes and the result is plain RGB, even if one side was HSV.
    r = BlendBytes(r, other.r, t);
    g = BlendBytes(g, other.g, t);
    b = BlendBytes(b, other.b, t);
    colorSpace = 0;
}

void Rgba::ScaleRGB(float factor)
{
    // Each channel is converted to a float, scaled, and converted back with FloatToClampedByte.
    // Alpha is untouched, and the result is plain RGB.
    r = FloatToClampedByte(ByteToFloat(r) * factor);
    g = FloatToClampedByte(ByteToFloat(g) * factor);
    b = FloatToClampedByte(ByteToFloat(b) * factor);
    colorSpace = 0;
}

Rgba Rgba::GetScaledRGB(float factor) const
{
    // The copy is built from r, g, b and a alone and then scaled, so this colour stays unchanged.
    Rgba scaled(r, g, b, a);
    scaled.ScaleRGB(factor);
    return scaled;
}

Rgba InterpolateHSVs(const Rgba& lerpFrom, const Rgba& lerpTo, float fraction)
{
    // Unlike InterpolateTowards, this function has no RGB fallback and asserts that both ends are
    // HSV.
    VORN_ASSERT(lerpFrom.IsHSV() && lerpTo.IsHSV(), "InterpolateHSVs", "Non-HSV argument--cannot interpolate.\n");
    Rgba blended;
    // Alpha is blended separately because SetFromHSV leaves it alone.
    blended.a = BlendBytes(lerpFrom.a, lerpTo.a, fraction);
    blended.SetFromHSV(BlendFractions(lerpFrom.h, lerpTo.h, fraction), BlendFractions(lerpFrom.s, lerpTo.s, fraction),
                       BlendFractions(lerpFrom.v, lerpTo.v, fraction));
    return blended;
}

template <> void GetTypeNameAndValueString<Rgba>(const Rgba& value, std::string* typeName, std::string& valueText)
{
    if (typeName) {
        *typeName = "Rgba";
    }
    // HSV colours print their h, s and v bytes after "HSV:", which SetFromStringDescription reads
    // back after lower-casing. RGB colours print bare numbers.
    const char* prefix = value.IsHSV() ? "HSV:" : "";
    int first = value.IsHSV() ? value.h : value.r;
    int second = value.IsHSV() ? value.s : value.g;
    int third = value.IsHSV() ? value.v : value.b;
    // Opaque colours omit alpha, which the reader restores to 255 from the empty fourth component.
    if (value.a == 255) {
        valueText = Stringf("%s%d,%d,%d", prefix, first, second, third);
    } else {
        valueText = Stringf("%s%d,%d,%d,%d", prefix, first, second, third, value.a);
    }
}

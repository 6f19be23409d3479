#pragma once
// The engine's one colour type: red, green, blue and alpha bytes and, for a colour given in HSV, the
// hue, saturation and value bytes it came from, so that a colour written in HSV is written back and
// blended in HSV.
//
// Floats become bytes by truncating x * 255.99 (1.0 gives 255, 0.5 gives 127). The scaling operations
// clamp to 0-255; the setters and blends keep the low eight bits, for inputs in 0-1.
//
// Whatever sets red, green and blue other than through HSV makes the colour an RGB colour (colour-space
// byte 0; the HSV bytes stay but no longer count): left marked as HSV, it would be written back, and
// blended, as the colour it was before.
#include "Core/Math/FloatMath.h"
#include "Core/Math/Interpolate.h"
#include "Core/Properties/TypedProperty.h"

#include <string>

struct Rgba
{
    constexpr Rgba() = default;
    constexpr Rgba(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha = 255)
        : r(red), g(green), b(blue), a(alpha)
    {}
    // Any text form that SetFromStringDescription reads.
    explicit Rgba(const std::string& description);

    constexpr bool IsHSV() const { return colorSpace == 1; }

    // Reads "r,g,b[,a]", "rgb:..."/"rgba:...", "hsv:h,s,v[,a]" (all optionally in parentheses) or
    // "Random" followed by a colour interval. An unknown colour-space word is a failed check.
    void SetFromStringDescription(const std::string& description);
    // The four channels from fractions 0-1; the HSV bytes are left alone.
    void SetFromFloats(float red, float green, float blue, float alpha);
    // Stores the HSV bytes, recomputes red, green and blue and marks the colour as HSV; alpha stays.
    void SetFromHSV(float hue, float saturation, float value);
    // Hue, saturation and value of the red, green and blue bytes, each 0-1.
    void GetHSV(float& hue, float& saturation, float& value) const;

    // this * (1 - t) + other * t; in HSV when both colours are, else channel by channel.
    void InterpolateTowards(const Rgba& other, float t);
    // Red, green and blue times the factor, clamped; alpha and the HSV bytes stay.
    void ScaleRGB(float factor);
    // A scaled copy with alpha kept, as an RGB colour.
    Rgba GetScaledRGB(float factor) const;
    inline void ScaleAlpha(float factor);

    // Nothing may rely on the channels of a default-built colour; they start at 0 so that runs repeat.
    unsigned char r = 0, g = 0, b = 0, a = 0;
    unsigned char h = 0, s = 0, v = 0;
    // 1 when h, s and v are valid (the colour was set from HSV), else 0.
    unsigned char colorSpace = 0;

    static const Rgba WHITE;
    static const Rgba BLACK;
    static const Rgba RED;
    static const Rgba GREEN;
    static const Rgba BLUE;
    static const Rgba YELLOW;
    static const Rgba MAGENTA;
    static const Rgba CYAN;
    static const Rgba ORANGE;
    static const Rgba AMBER;
    static const Rgba GREY;
    static const Rgba DARK_RED;
    // White with alpha 0: the colour of widgets that draw nothing of their own.
    static const Rgba TRANSPARENT_WHITE;
    // All eight bytes 0.
    static const Rgba ZERO;
};

// Red, green, blue and alpha alike; the HSV bytes and the colour space are not looked at.
constexpr bool HaveEqualRgbaChannels(const Rgba& first, const Rgba& second)
{
    return first.r == second.r && first.g == second.g && first.b == second.b && first.a == second.a;
}

inline constexpr Rgba Rgba::WHITE{255, 255, 255};
inline constexpr Rgba Rgba::BLACK{0, 0, 0};
inline constexpr Rgba Rgba::RED{255, 0, 0};
inline constexpr Rgba Rgba::GREEN{0, 255, 0};
inline constexpr Rgba Rgba::BLUE{0, 0, 255};
inline constexpr Rgba Rgba::YELLOW{255, 255, 0};
inline constexpr Rgba Rgba::MAGENTA{255, 0, 255};
inline constexpr Rgba Rgba::CYAN{0, 255, 255};
inline constexpr Rgba Rgba::ORANGE{255, 128, 0};
inline constexpr Rgba Rgba::AMBER{255, 180, 0};
inline constexpr Rgba Rgba::GREY{128, 128, 128};
inline constexpr Rgba Rgba::DARK_RED{128, 0, 0};
inline constexpr Rgba Rgba::TRANSPARENT_WHITE{255, 255, 255, 0};
inline constexpr Rgba Rgba::ZERO{0, 0, 0, 0};

// Bytes and fractions of a channel. Inline: particles and blends convert every channel of every colour.
namespace RgbaBytes {
inline constexpr float BYTE_TO_FLOAT = 0.003921569f;
inline constexpr float FLOAT_TO_BYTE = 255.99f;

inline float ByteToFloat(unsigned char byte)
{
    return static_cast<float>(byte) * BYTE_TO_FLOAT;
}

// The setters and blends keep the low eight bits.
inline unsigned char FloatToByte(float fraction)
{
    return static_cast<unsigned char>(TruncateToInt(fraction * FLOAT_TO_BYTE));
}

// The scaling operations clamp: truncated toward zero into 0 to 255, NaN giving 0. Clamped in float
// first, which truncates to the same byte and spares the int range checks.
inline unsigned char FloatToClampedByte(float fraction)
{
    const float value = fraction * FLOAT_TO_BYTE;
    const float clamped = value > 0.0f ? (value < 255.0f ? value : 255.0f) : 0.0f;
    return static_cast<unsigned char>(static_cast<int>(clamped));
}

inline float BlendFractions(unsigned char from, unsigned char to, float t)
{
    return (1.0f - t) * ByteToFloat(from) + t * ByteToFloat(to);
}

inline unsigned char BlendBytes(unsigned char from, unsigned char to, float t)
{
    return FloatToByte(BlendFractions(from, to, t));
}
} // namespace RgbaBytes

inline void Rgba::ScaleAlpha(float factor)
{
    a = RgbaBytes::FloatToClampedByte(RgbaBytes::ByteToFloat(a) * factor);
}

// Both colours must be in HSV form. Hue blends linearly, without wrapping between 0 and 1.
Rgba InterpolateHSVs(const Rgba& lerpFrom, const Rgba& lerpTo, float fraction);

// Both colours in HSV form blend in HSV (InterpolateHSVs); otherwise channel by channel into an RGB colour.
template <> inline Rgba Interpolate<Rgba>(const Rgba& from, const Rgba& to, float fraction)
{
    if (from.IsHSV() && to.IsHSV()) {
        return InterpolateHSVs(from, to, fraction);
    }
    using RgbaBytes::BlendBytes;
    return Rgba(BlendBytes(from.r, to.r, fraction), BlendBytes(from.g, to.g, fraction),
                BlendBytes(from.b, to.b, fraction), BlendBytes(from.a, to.a, fraction));
}

// "%d,%d,%d" with alpha added when it is not 255; "HSV:" and the HSV bytes for a colour in HSV form.
template <> void GetTypeNameAndValueString<Rgba>(const Rgba& value, std::string* typeName, std::string& valueText);

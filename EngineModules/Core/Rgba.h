#pragma once
// The engine's one colour type: red, green, blue and alpha bytes and, for a colour given in HSV, the
// hue, saturation and value bytes it came from.

struct Rgba
{
    constexpr Rgba() = default;
    constexpr Rgba(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha = 255)
        : r(red), g(green), b(blue), a(alpha)
    {}

    constexpr bool IsHSV() const { return colorSpace == 1; }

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
};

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

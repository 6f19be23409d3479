#pragma once
// A range of colours, written "(colour)~(colour)", from which effects pick colours on the line between the
// two ends.
#include "Core/Math/Rgba.h"
#include "Core/Properties/TypedProperty.h"

#include <string>

struct RgbaInterval
{
    constexpr RgbaInterval() = default;
    constexpr explicit RgbaInterval(const Rgba& both) : min(both), max(both) {}
    constexpr RgbaInterval(const Rgba& minValue, const Rgba& maxValue) : min(minValue), max(maxValue) {}

    // Interpolate<Rgba> of the ends at one VornRand fraction for all channels.
    Rgba GetRandomValue() const;

    Rgba min;
    Rgba max;
};

// "a~b" or a single colour for both ends; each end may be any colour text. Any other number of pieces (an
// empty text, two '~') leaves the interval as it was and gives false.
bool ParseRgbaInterval(const std::string& text, RgbaInterval& interval);

// The colour text of min when the red, green, blue and alpha bytes of the ends are equal, else "(%s)~(%s)".
template <>
void GetTypeNameAndValueString<RgbaInterval>(const RgbaInterval& value, std::string* typeName, std::string& valueText);

/*
 * Picks colours between an interval's two ends and reads and writes the interval as text.
 */
#include "Core/Math/RgbaInterval.h"

#include "Core/Math/VornRandom.h"
#include "Core/Text/StringUtilities.h"

#include <vector>

Rgba RgbaInterval::GetRandomValue() const
{
    // VornRand can return VORN_RAND_MAX itself, so the fraction runs from 0 to exactly 1 and max
    // can be picked.
    float fraction = static_cast<float>(VornRand()) / static_cast<float>(VORN_RAND_MAX);
    return Interpolate<Rgba>(min, max, fraction);
}

bool ParseRgbaInterval(const std::string& text, RgbaInterval& interval)
{
    std::vector<std::string> pieces = SplitString(text, '~', false);
    if (pieces.empty() || pieces.size() > 2) {
        return false;
    }
    interval.min = Rgba(pieces.front());
    interval.max = pieces.size() == 2 ? Rgba(pieces.back()) : interval.min;
    return true;
}

template <>
void GetTypeNameAndValueString<RgbaInterval>(const RgbaInterval& value, std::string* typeName, std::string& valueText)
{
    if (typeName) {
        *typeName = "RgbaInterval";
    }
    std::string minText;
    GetTypeNameAndValueString(value.min, nullptr, minText);
    // Only the four channels are compared, so ends that differ just in their HSV bytes or colour
    // space are written as min alone.
    if (HaveEqualRgbaChannels(value.min, value.max)) {
        valueText = minText;
        return;
    }
    std::string maxText;
    GetTypeNameAndValueString(value.max, nullptr, maxText);
    valueText = Stringf("(%s)~(%s)", minText.c_str(), maxText.c_str());
}

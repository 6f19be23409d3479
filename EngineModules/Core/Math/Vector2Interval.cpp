/*
 * Picks random points between two Vector2 ends, and reads and writes the interval in the same
 * "a~b" text form as colour intervals.
 */
#include "Core/Math/Vector2Interval.h"

#include "Core/Math/FloatInterval.h"
#include "Core/Text/StringUtilities.h"

#include <vector>

Vector2 Vector2Interval::GetRandomValue() const
{
    // x draws before y; swapping these lines would give each axis the other's value from a seeded
    // sequence.
    float x = FloatInterval(min.x, max.x).GetRandomValue();
    float y = FloatInterval(min.y, max.y).GetRandomValue();
    return Vector2(x, y);
}

bool ParseVector2Interval(const std::string& text, Vector2Interval& interval)
{
    std::vector<std::string> pieces = SplitString(text, '~', false);
    if (pieces.empty() || pieces.size() > 2) {
        return false;
    }
    interval.min = ParseVector2(pieces.front());
    interval.max = pieces.size() == 2 ? ParseVector2(pieces.back()) : interval.min;
    return true;
}

template <>
void GetTypeNameAndValueString<Vector2Interval>(const Vector2Interval& value, std::string* typeName,
                                                std::string& valueText)
{
    if (typeName) {
        *typeName = "Vector2Interval";
    }
    std::string minText;
    GetTypeNameAndValueString(value.min, nullptr, minText);
    // This is exact float equality, so ends that differ by any amount are written as two pieces.
    if (value.min == value.max) {
        valueText = minText;
        return;
    }
    std::string maxText;
    GetTypeNameAndValueString(value.max, nullptr, maxText);
    valueText = Stringf("(%s)~(%s)", minText.c_str(), maxText.c_str());
}

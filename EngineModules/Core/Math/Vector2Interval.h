#pragma once
// A rectangle of points, written "(x,y)~(x,y)", from which effects pick positions and velocities.
// Nothing keeps min below max; a pick between an inverted pair still lies between the two.
#include "Core/Math/Vector2.h"
#include "Core/Properties/TypedProperty.h"

#include <string>

struct Vector2Interval
{
    constexpr Vector2Interval() = default;
    constexpr Vector2Interval(const Vector2& minValue, const Vector2& maxValue) : min(minValue), max(maxValue) {}

    // One draw of VornRand for x, then one for y.
    Vector2 GetRandomValue() const;

    Vector2 min;
    Vector2 max;
};

// "a~b" or a single vector for both ends. Any other number of pieces (an empty text, two '~') leaves the
// interval as it was and gives false.
bool ParseVector2Interval(const std::string& text, Vector2Interval& interval);

// The single vector when min equals max, else "(%s)~(%s)".
template <>
void GetTypeNameAndValueString<Vector2Interval>(const Vector2Interval& value, std::string* typeName,
                                                std::string& valueText);

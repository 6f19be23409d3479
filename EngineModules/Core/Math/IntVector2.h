#pragma once
// A pair of integers: tile coordinates, pixel sizes, window sizes.
#include "Core/Properties/TypedProperty.h"

#include <string>

struct IntVector2
{
    constexpr IntVector2() = default;
    constexpr IntVector2(int xValue, int yValue) : x(xValue), y(yValue) {}

    IntVector2 operator+(const IntVector2& other) const { return IntVector2(x + other.x, y + other.y); }
    IntVector2 operator-(const IntVector2& other) const { return IntVector2(x - other.x, y - other.y); }
    // Each component times the single-precision reciprocal, rounded half up; division by 0 gives (0, 0).
    IntVector2 operator/(float divisor) const;
    bool operator==(const IntVector2& other) const { return x == other.x && y == other.y; }
    bool operator!=(const IntVector2& other) const { return !(*this == other); }

    int x = 0;
    int y = 0;
};

// "1,2", "(1, 2)" or "1 2"; a missing component reads as 0.
IntVector2 ParseIntVector2(const std::string& text);

template <>
void GetTypeNameAndValueString<IntVector2>(const IntVector2& value, std::string* typeName, std::string& valueText);

#pragma once
// A position, size or direction in two dimensions; copied by value everywhere.
#include "Core/Properties/TypedProperty.h"

#include <string>

struct Vector2
{
    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    Vector2 operator+(const Vector2& other) const { return Vector2(x + other.x, y + other.y); }
    Vector2 operator-(const Vector2& other) const { return Vector2(x - other.x, y - other.y); }
    Vector2 operator*(float factor) const { return Vector2(x * factor, y * factor); }
    // Division by 0 gives the zero vector rather than infinities.
    Vector2 operator/(float divisor) const;
    bool operator==(const Vector2& other) const { return x == other.x && y == other.y; }
    bool operator!=(const Vector2& other) const { return !(*this == other); }

    Vector2 Negate() const { return Vector2(-x, -y); }
    // Both components within 0.0001 of zero, the bounds included.
    bool IsNearlyZero() const;
    // Scales to the given length and returns the previous one; a zero vector stays zero and returns 0.
    float SetLength(float length);

    // (dividend.x / divisor.x, dividend.y / divisor.y), 0 for each component whose divisor is 0.
    static Vector2 DivideComponents(const Vector2& divisor, const Vector2& dividend);

    static const Vector2 ZERO;

    float x = 0.0f;
    float y = 0.0f;
};

inline constexpr Vector2 Vector2::ZERO{0.0f, 0.0f};

// a * (1 - t) + b * t per component.
Vector2 Vector2Lerp(const Vector2& a, const Vector2& b, float t);

// The largest uniform scale at which size fits in bounds; an axis of size 0 is left out, and 0 results
// when both are.
float GetScaleToFit(const Vector2& size, const Vector2& bounds);

// "3,4", "(3, 4)" or "3 4"; a missing component reads as 0.
Vector2 ParseVector2(const std::string& text);

template <>
void GetTypeNameAndValueString<Vector2>(const Vector2& value, std::string* typeName, std::string& valueText);

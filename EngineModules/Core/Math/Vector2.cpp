/*
 * Vector2 arithmetic that avoids dividing by zero, plus a linear blend, a fit-to-bounds scale and
 * the text reader and writer.
 */
#include "Core/Math/Vector2.h"

#include "Core/Math/FloatMath.h"
#include "Core/Text/ComponentText.h"
#include "Core/Text/StringUtilities.h"

#include <cmath>

namespace {
constexpr float NEARLY_ZERO = 0.0001f;
}

Vector2 Vector2::operator/(float divisor) const
{
    if (divisor == 0.0f) {
        return ZERO;
    }
    // This takes one division for the reciprocal and then two multiplications, so results may
    // differ from x / divisor in the last bit.
    return *this * (1.0f / divisor);
}

bool Vector2::IsNearlyZero() const
{
    return std::fabs(x) <= NEARLY_ZERO && std::fabs(y) <= NEARLY_ZERO;
}

float Vector2::SetLength(float length)
{
    float current = std::sqrt(x * x + y * y);
    // A zero vector has no direction to keep, and dividing by its length would fill it with
    // infinities or NaN.
    if (current != 0.0f) {
        float factor = length / current;
        x *= factor;
        y *= factor;
    }
    return current;
}

Vector2 Vector2::DivideComponents(const Vector2& divisor, const Vector2& dividend)
{
    return Vector2(divisor.x == 0.0f ? 0.0f : dividend.x / divisor.x,
                   divisor.y == 0.0f ? 0.0f : dividend.y / divisor.y);
}

Vector2 Vector2Lerp(const Vector2& a, const Vector2& b, float t)
{
    return a * (1.0f - t) + b * t;
}

float GetScaleToFit(const Vector2& size, const Vector2& bounds)
{
    bool fitsX = size.x != 0.0f;
    bool fitsY = size.y != 0.0f;
    // Example: size (200,100) in bounds (400,400) gives scales 2 and 4, and the smaller, 2, is
    // returned. fabs turns negative sizes or bounds into positive scales.
    float scaleX = fitsX ? std::fabs(bounds.x / size.x) : 0.0f;
    float scaleY = fitsY ? std::fabs(bounds.y / size.y) : 0.0f;
    if (fitsX && fitsY) {
        return Min(scaleX, scaleY);
    }
    return fitsX ? scaleX : scaleY;
}

Vector2 ParseVector2(const std::string& text)
{
    std::vector<std::string> components = SplitComponentText(text, 2);
    return Vector2(TextToFloat(components[0]), TextToFloat(components[1]));
}

template <> void GetTypeNameAndValueString<Vector2>(const Vector2& value, std::string* typeName, std::string& valueText)
{
    if (typeName) {
        *typeName = "Vector2";
    }
    // %g keeps six significant digits, so 1234567 is written "1.23457e+06" and does not read back
    // exactly.
    valueText = Stringf("%g,%g", static_cast<double>(value.x), static_cast<double>(value.y));
}

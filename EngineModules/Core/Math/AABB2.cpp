/*
 * Geometry of axis-aligned boxes stored as minX, minY, maxX, maxY: point containment, translation,
 * interpolated and aligned points, aspect-fitted inner boxes, intersection and a text form.
 */
#include "Core/Math/AABB2.h"

#include "Core/Math/FloatMath.h"
#include "Core/Text/StringUtilities.h"

#include <cmath>

bool AABB2::IsPointInside(const Vector2& point) const
{
    // Edges count as inside; a box with min above max contains nothing.
    return minX <= point.x && point.x <= maxX && minY <= point.y && point.y <= maxY;
}

AABB2 AABB2::operator+(const Vector2& offset) const
{
    return AABB2(GetMin() + offset, GetMax() + offset);
}

Vector2 AABB2::GetPointAtFractions(const Vector2& fractions) const
{
    return Vector2(minX + (maxX - minX) * fractions.x, minY + (maxY - minY) * fractions.y);
}

Vector2 AABB2::GetPointForAlignment(Alignment2D alignment) const
{
    Vector2 center = GetCenter();
    // Top means minY, so y grows downwards; any other value, centre included, gives the centre.
    switch (alignment) {
    case ALIGN2D_TOP_LEFT:
        return Vector2(minX, minY);
    case ALIGN2D_TOP_CENTER:
        return Vector2(center.x, minY);
    case ALIGN2D_TOP_RIGHT:
        return Vector2(maxX, minY);
    case ALIGN2D_CENTER_RIGHT:
        return Vector2(maxX, center.y);
    case ALIGN2D_BOTTOM_RIGHT:
        return Vector2(maxX, maxY);
    case ALIGN2D_BOTTOM_CENTER:
        return Vector2(center.x, maxY);
    case ALIGN2D_BOTTOM_LEFT:
        return Vector2(minX, maxY);
    case ALIGN2D_CENTER_LEFT:
        return Vector2(minX, center.y);
    default:
        return center;
    }
}

AABB2 AABB2::GetCenteredBoxWithAspect(float ratio) const
{
    Vector2 size = GetSize();
    Vector2 center = GetCenter();
    // Width over height, 0 for a flat box. A 200 by 100 box has aspect 2; ratio 1 is below it, so
    // halfWidth is 50 and the result spans x 50..150 at full height.
    float aspect = size.y == 0.0f ? 0.0f : size.x / size.y;
    ratio = std::fabs(ratio);
    if (ratio == 0.0f) {
        return AABB2(center.x, minY, center.x, maxY);
    }
    // A ratio at least the box's aspect keeps the full width and trims the height.
    if (ratio >= aspect) {
        float halfHeight = size.x / ratio * 0.5f;
        return AABB2(minX, center.y - halfHeight, maxX, center.y + halfHeight);
    }
    float halfWidth = ratio * size.y * 0.5f;
    return AABB2(center.x - halfWidth, minY, center.x + halfWidth, maxY);
}

AABB2 AABB2::GetIntersection(const AABB2& a, const AABB2& b)
{
    // Disjoint boxes give an inverted box, min above max.
    return AABB2(Max(a.minX, b.minX), Max(a.minY, b.minY), Min(a.maxX, b.maxX), Min(a.maxY, b.maxY));
}

template <> void GetTypeNameAndValueString<AABB2>(const AABB2& value, std::string* typeName, std::string& valueText)
{
    if (typeName) {
        *typeName = "AABB2";
    }
    valueText = Stringf("(%g,%g),(%g,%g)", static_cast<double>(value.minX), static_cast<double>(value.minY),
                        static_cast<double>(value.maxX), static_cast<double>(value.maxY));
}

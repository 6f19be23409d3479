#pragma once
// An axis-aligned box from the min corner (top-left, since the smaller y is the top) to the max corner.
// Nothing keeps min below max: the intersection of disjoint boxes is an inverted box, which callers treat
// as empty where it matters.
#include "Core/Math/Alignment.h"
#include "Core/Math/Vector2.h"
#include "Core/Properties/TypedProperty.h"

#include <string>

struct AABB2
{
    constexpr AABB2() = default;
    constexpr AABB2(const Vector2& min, const Vector2& max) : minX(min.x), minY(min.y), maxX(max.x), maxY(max.y) {}
    constexpr AABB2(float minXValue, float minYValue, float maxXValue, float maxYValue)
        : minX(minXValue), minY(minYValue), maxX(maxXValue), maxY(maxYValue)
    {}

    bool operator==(const AABB2& other) const
    {
        return minX == other.minX && minY == other.minY && maxX == other.maxX && maxY == other.maxY;
    }

    Vector2 GetMin() const { return Vector2(minX, minY); }
    Vector2 GetMax() const { return Vector2(maxX, maxY); }
    Vector2 GetSize() const { return Vector2(maxX - minX, maxY - minY); }
    Vector2 GetCenter() const { return Vector2((minX + maxX) * 0.5f, (minY + maxY) * 0.5f); }

    // Points on the edges are inside.
    bool IsPointInside(const Vector2& point) const;
    // Both corners moved by the offset.
    AABB2 operator+(const Vector2& offset) const;
    // (0, 0) is the min corner, (1, 1) the max corner.
    Vector2 GetPointAtFractions(const Vector2& fractions) const;
    // Center, Unaligned and values outside the table give the centre.
    Vector2 GetPointForAlignment(Alignment2D alignment) const;
    // The largest box of the given width-to-height ratio centred in this box; used to letterbox the
    // virtual screen.
    AABB2 GetCenteredBoxWithAspect(float ratio) const;

    // Inverted when the boxes do not overlap.
    static AABB2 GetIntersection(const AABB2& a, const AABB2& b);

    static const AABB2 ZERO_TO_ZERO;
    static const AABB2 ONE_TO_ONE;
    static const AABB2 ZERO_TO_ONE;

    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
};

inline constexpr AABB2 AABB2::ZERO_TO_ZERO{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr AABB2 AABB2::ONE_TO_ONE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr AABB2 AABB2::ZERO_TO_ONE{0.0f, 0.0f, 1.0f, 1.0f};

template <> void GetTypeNameAndValueString<AABB2>(const AABB2& value, std::string* typeName, std::string& valueText);

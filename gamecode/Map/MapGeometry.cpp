/*
 * Maps boxes to inclusive cell ranges, with clamping so that far-out or NaN coordinates still give
 * cells. Also tests box overlap and picks the shortest push of one box out of another.
 */
#include "gamecode/Map/MapGeometry.h"

#include <algorithm>
#include <cmath>

int ToCellCoordinate(float wholeValue)
{
    constexpr float LIMIT = static_cast<float>(CELL_COORDINATE_LIMIT);
    // Written as "not greater" so that NaN also lands here and gives the low limit.
    if (!(wholeValue > -LIMIT)) {
        return -CELL_COORDINATE_LIMIT;
    }
    if (wholeValue > LIMIT) {
        return CELL_COORDINATE_LIMIT;
    }
    return static_cast<int>(wholeValue);
}

CellRange GetCellRange(const AABB2& box)
{
    CellRange range;
    // A box from x 0.5 to 1.5 gives floor(1.0) = 1 and ceil(1.0) = 1, which is cell 1 alone.
    range.minX = ToCellCoordinate(std::floor(box.minX + 0.5f));
    range.minY = ToCellCoordinate(std::floor(box.minY + 0.5f));
    range.maxX = ToCellCoordinate(std::ceil(box.maxX - 0.5f));
    range.maxY = ToCellCoordinate(std::ceil(box.maxY - 0.5f));
    return range;
}

CellRange ClipCellRange(const CellRange& range, int minimumX, int minimumY, int maximumX, int maximumY)
{
    CellRange clipped;
    clipped.minX = std::max(range.minX, minimumX);
    clipped.minY = std::max(range.minY, minimumY);
    clipped.maxX = std::min(range.maxX, maximumX);
    clipped.maxY = std::min(range.maxY, maximumY);
    return clipped;
}

bool DoBoxesOverlap(const AABB2& a, const AABB2& b)
{
    // A NaN coordinate makes each comparison false, so such a box counts as overlapping.
    return !(a.maxX < b.minX || a.minX > b.maxX || a.maxY < b.minY || a.minY > b.maxY);
}

Vector2 GetMinimumPushOut(const AABB2& a, const AABB2& b)
{
    const Vector2 pushes[] = {
        Vector2(-(a.maxX - b.minX), 0.0f),
        Vector2(b.maxX - a.minX, 0.0f),
        Vector2(0.0f, -(a.maxY - b.minY)),
        Vector2(0.0f, b.maxY - a.minY),
    };
    const float distances[] = {a.maxX - b.minX, b.maxX - a.minX, a.maxY - b.minY, b.maxY - a.minY};
    int shortest = 0;
    for (int i = 1; i < 4; ++i) {
        // Strictly less, so ties keep the earlier direction. For a spanning x 0 to 1 and b
        // spanning 0.8 to 2, left (0.2) beats right (2).
        if (distances[i] < distances[shortest]) {
            shortest = i;
        }
    }
    return pushes[shortest];
}

#pragma once
// The geometry a map's update works with. World units are tiles: the tile of cell (x, y) covers x - 0.5 to
// x + 0.5 and y - 0.5 to y + 0.5, and y grows downward.
#include "Core/Math/AABB2.h"
#include "Core/Math/Vector2.h"

// The cells a box overlaps with positive area, both ends inclusive: x from floor(minX + 0.5) to
// ceil(maxX - 0.5), y likewise. A box whose edge lies exactly on a cell boundary does not reach into the
// cell beyond it; a box thinner than a cell's width may give an empty range.
struct CellRange
{
    int minX = 0;
    int minY = 0;
    int maxX = -1;
    int maxY = -1;

    bool Contains(int x, int y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
    bool IsEmpty() const { return minX > maxX || minY > maxY; }
};

// Cell coordinates stay within this far from the origin, so that a box far out (or not a number at all)
// still names cells, and one past them, without overflowing.
constexpr int CELL_COORDINATE_LIMIT = 1 << 30;

// A floored or ceiled coordinate as a cell coordinate: clamped to the limit, and the far low end for a
// coordinate that is not a number.
int ToCellCoordinate(float wholeValue);
CellRange GetCellRange(const AABB2& box);
// The range less the cells outside minimum to maximum (inclusive).
CellRange ClipCellRange(const CellRange& range, int minimumX, int minimumY, int maximumX, int maximumY);

// Edges included: boxes that only touch overlap. They do not overlap only when one's largest x is below the
// other's smallest x, or its smallest x above the other's largest x, or likewise in y.
bool DoBoxesOverlap(const AABB2& a, const AABB2& b);

// The shortest axis-aligned move of A out of B: of the distances left (A.maxX - B.minX), right
// (B.maxX - A.minX), up (A.maxY - B.minY) and down (B.maxY - A.minY) the smallest wins, ties going to the
// earlier in that order; the result is (-left, 0), (right, 0), (0, -up) or (0, down).
Vector2 GetMinimumPushOut(const AABB2& a, const AABB2& b);

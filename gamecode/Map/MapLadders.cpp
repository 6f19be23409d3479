// Ladders in side view. A climbable cell whose cell above does not let the same entity climb is a ladder's
// top, and it behaves as a floor: whoever comes down onto it from above, or stands on it, stays there unless it
// wishes to go down, which lets it climb down into the ladder. A climber that rises out of the top of a ladder
// stops standing on it rather than being carried on into the air by its climbing speed, and one that climbs
// up or down without steering sideways is drawn to the middle of the ladder, so that a ladder beside a floor
// or a platform can be climbed from a little off its middle without catching on the tiles beside it.
#include "gamecode/Map/QuillonMap.h"

#include "gamecode/Map/MapGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The distance below the box at which the status looks for a floor, as it does for blocking cells.
constexpr float STANDING_PROBE = 0.01f;

bool WishesOnlyDown(const QuillonEntity& entity)
{
    return entity.m_down && !entity.m_up;
}

} // namespace

bool QuillonMap::IsClimbableCell(int x, int y, const QuillonEntity& entity) const
{
    if (!IsInBounds(x, y)) {
        return false;
    }
    const QuillonTile* tile = GetCell(IntVector2(x, y)).tile;
    return tile && tile->AllowsClimbingFor(entity);
}

bool QuillonMap::IsLadderTop(int x, int y, const QuillonEntity& entity) const
{
    return IsClimbableCell(x, y, entity) && !IsClimbableCell(x, y - 1, entity);
}

bool QuillonMap::IsAnyLadderTopInRow(int minX, int maxX, int y, const QuillonEntity& entity) const
{
    const int first = std::max(minX, m_minimum.x);
    const int last = std::min(maxX, m_maximum.x);
    for (int x = first; x <= last; ++x) {
        if (IsLadderTop(x, y, entity)) {
            return true;
        }
    }
    return false;
}

// Its bottom edge on (or within the probe above) the top of a ladder's top cell that it does not overlap.
bool QuillonMap::IsStandingOnLadderTop(const QuillonEntity& entity) const
{
    if (!m_isSideView || entity.m_flyingInSideView) {
        return false;
    }
    const AABB2 box = entity.GetBounds();
    const CellRange range = GetCellRange(box);
    const CellRange probed = GetCellRange(box + Vector2(0.0f, STANDING_PROBE));
    return probed.maxY > range.maxY && IsAnyLadderTopInRow(range.minX, range.maxX, probed.maxY, entity);
}

void QuillonMap::UpdateLadderStatus(QuillonEntity& entity) const
{
    if (IsStandingOnLadderTop(entity)) {
        const bool goesDown = WishesOnlyDown(entity);
        entity.m_onGround = entity.m_onGround || !goesDown;
        entity.m_canClimb = entity.m_canClimb || goesDown;
    }
}

// Coming down onto the row newRow, which the box entered in this step: a ladder's top under its old width
// stops an entity that falls (one that climbs goes through) unless it wishes to go down.
bool QuillonMap::LandsOnLadderTop(const QuillonEntity& entity, int minX, int maxX, int newRow) const
{
    return IsHeldByGravity(entity) && !WishesOnlyDown(entity) && IsAnyLadderTopInRow(minX, maxX, newRow, entity);
}

// A climber that rose this frame out of every climbable cell stands on the top of the ladder it left: the
// highest row of the climbable cells it overlapped before the move.
void QuillonMap::StopAtLadderTop(QuillonEntity& entity) const
{
    if (!m_isSideView || entity.m_flyingInSideView || !entity.m_canClimb) {
        return;
    }
    EntityMotion& motion = entity.m_motion;
    if (!(motion.center.y < entity.m_previousMotion.center.y) || CanClimb(entity)) {
        return;
    }
    const AABB2 before(entity.m_previousMotion.center - entity.m_halfSize,
                       entity.m_previousMotion.center + entity.m_halfSize);
    const CellRange range = ClipCellRange(GetCellRange(before), m_minimum.x, m_minimum.y, m_maximum.x, m_maximum.y);
    for (int y = range.minY; y <= range.maxY; ++y) {
        for (int x = range.minX; x <= range.maxX; ++x) {
            if (IsClimbableCell(x, y, entity)) {
                motion.center.y = static_cast<float>(y) - 0.5f - entity.m_halfSize.y;
                motion.velocity.y = 0.0f;
                return;
            }
        }
    }
}

// Climbing up or down with no sideways wish: the horizontal velocity takes the climber to the middle of the
// nearest climbable column it overlaps (or stands on), no faster than its speed limit.
bool QuillonMap::CentreOnLadder(QuillonEntity& entity, float dt) const
{
    const bool climbsVertically = entity.m_up != entity.m_down && entity.m_left == entity.m_right;
    if (!m_isSideView || entity.m_flyingInSideView || !entity.m_canClimb || !climbsVertically || !(dt > 0.0f)) {
        return false;
    }
    const Vector2 center = entity.m_motion.center;
    const CellRange range =
        ClipCellRange(GetCellRange(entity.GetBounds()), m_minimum.x, m_minimum.y, m_maximum.x, m_maximum.y);
    bool hasColumn = false;
    float nearest = 0.0f;
    for (int x = range.minX; x <= range.maxX; ++x) {
        for (int y = range.minY; y <= range.maxY + 1; ++y) {
            const float column = static_cast<float>(x);
            if (IsClimbableCell(x, y, entity) &&
                (!hasColumn || std::fabs(column - center.x) < std::fabs(nearest - center.x))) {
                nearest = column;
                hasColumn = true;
            }
        }
    }
    if (!hasColumn) {
        return false;
    }
    const float limit = std::fabs(entity.m_speedLimit.x);
    entity.m_motion.velocity.x = std::clamp((nearest - center.x) / dt, -limit, limit);
    return true;
}

// Movement, physics and collision: intentions become velocity, gravity and jumps move the entities, and the
// tiles and the map's edge stop them. World units are tiles and y grows downward.
#include "gamecode/Map/QuillonMap.h"

#include "gamecode/Game/QuillonGame.h"

#include "Core/Time/Clock.h"
#include "Motion/Effects/Emitter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float IN_AIR_ACCELERATION_FACTOR = 0.02f;
// Braking takes this many times the speed limit off the speed per second, ten times less in the air.
constexpr float BRAKING_PER_LIMIT = 8.0f;
constexpr float AIRBORNE_BRAKING_FACTOR = 0.1f;
constexpr float GRAVITY_ACCELERATION = 30.0f;
constexpr float JUMP_SPEED = 8.7f;
// A jump lifts the entity off the ground at once by at least this much.
constexpr float MINIMUM_JUMP_LIFT = 0.011f;
// The push-out's starting candidate, longer than any push it will meet.
constexpr float NO_PUSH = 9999.0f;
// A move is taken in at most this many steps, so that no velocity, however large or not a number, can
// stall a frame. Up to this many tiles in one frame every step is shorter than a tile.
constexpr int MAX_SUB_STEPS = 4096;

float GetFrameDelta(const QuillonGame& game)
{
    return static_cast<float>(game.GetClock().m_lastDelta);
}

// Toward 0 by the amount, never across it.
float Brake(float velocity, float amount)
{
    if (velocity > 0.0f) {
        return std::max(velocity - amount, 0.0f);
    }
    if (velocity < 0.0f) {
        return std::min(velocity + amount, 0.0f);
    }
    return velocity;
}

// One axis of steering: toward the limit in the direction wished alone, braking otherwise. A velocity
// already beyond the limit in the wished direction stays as it is.
float Steer(float velocity, bool wishesPositive, bool wishesNegative, float gain, float limit, float braking)
{
    if (wishesPositive && !wishesNegative) {
        return velocity < limit ? std::min(velocity + gain, limit) : velocity;
    }
    if (wishesNegative && !wishesPositive) {
        return velocity > -limit ? std::max(velocity - gain, -limit) : velocity;
    }
    return Brake(velocity, braking);
}

int CountSubSteps(const Vector2& move)
{
    const float longest = std::max(std::fabs(move.x), std::fabs(move.y));
    if (!(longest >= 1.0f) || std::isnan(move.x) || std::isnan(move.y)) {
        return 1;
    }
    if (longest >= static_cast<float>(MAX_SUB_STEPS - 1)) {
        return MAX_SUB_STEPS;
    }
    return static_cast<int>(longest) + 1;
}

AABB2 GetCellBox(int x, int y)
{
    const float centerX = static_cast<float>(x);
    const float centerY = static_cast<float>(y);
    return AABB2(centerX - 0.5f, centerY - 0.5f, centerX + 0.5f, centerY + 0.5f);
}

AABB2 GetBoxAt(const Vector2& center, const Vector2& halfSize)
{
    return AABB2(center - halfSize, center + halfSize);
}

// The coordinates of low..high that can decide the push-out: all of those within the map's mapLow..mapHigh,
// and of each run outside it only its first and last. Every cell outside blocks, and the pushes a cell offers
// grow steadily along such a run, so the cells inside a run never offer the shortest push first.
template <typename Visit> void ForEachDecidingCoordinate(int low, int high, int mapLow, int mapHigh, Visit visit)
{
    const int64_t belowEnd = std::min<int64_t>(high, int64_t(mapLow) - 1);
    if (low <= belowEnd) {
        visit(low);
        if (belowEnd != low) {
            visit(static_cast<int>(belowEnd));
        }
    }
    for (int c = std::max(low, mapLow); c <= std::min(high, mapHigh); ++c) {
        visit(c);
    }
    const int64_t aboveStart = std::max<int64_t>(low, int64_t(mapHigh) + 1);
    if (aboveStart <= high) {
        visit(static_cast<int>(aboveStart));
        if (aboveStart != high) {
            visit(high);
        }
    }
}

// The push-out over several blocking cells: of every cell's four pushes (right, left, down, up) the one
// shortest first.
struct ShortestPush
{
    Vector2 push{NO_PUSH, NO_PUSH};
    float lengthSquared = NO_PUSH * NO_PUSH * 2.0f;

    void Consider(const AABB2& entity, const AABB2& cell)
    {
        const Vector2 candidates[] = {
            Vector2(cell.maxX - entity.minX, 0.0f),
            Vector2(cell.minX - entity.maxX, 0.0f),
            Vector2(0.0f, cell.maxY - entity.minY),
            Vector2(0.0f, cell.minY - entity.maxY),
        };
        for (const Vector2& candidate : candidates) {
            const float candidateLengthSquared = candidate.x * candidate.x + candidate.y * candidate.y;
            if (candidateLengthSquared < lengthSquared) {
                push = candidate;
                lengthSquared = candidateLengthSquared;
            }
        }
    }
};

} // namespace

bool QuillonMap::IsInBounds(int x, int y) const
{
    return x >= m_minimum.x && x <= m_maximum.x && y >= m_minimum.y && y <= m_maximum.y;
}

// The map's edge behaves as a wall; a dead tile blocks nothing.
bool QuillonMap::IsBlockingCell(int x, int y, const QuillonEntity& entity) const
{
    if (!IsInBounds(x, y)) {
        return true;
    }
    const QuillonTile* tile = GetCell(IntVector2(x, y)).tile;
    return tile && !tile->m_dead && !tile->LetsEntityPass(entity);
}

// Cells x outer, y inner, up to the first that blocks. A cell outside the map blocks, so a scan along a row
// or a column of any length ends within the map's width or height.
bool QuillonMap::IsAnyCellBlocking(const CellRange& cells, const QuillonEntity& entity) const
{
    for (int x = cells.minX; x <= cells.maxX; ++x) {
        for (int y = cells.minY; y <= cells.maxY; ++y) {
            if (IsBlockingCell(x, y, entity)) {
                return true;
            }
        }
    }
    return false;
}

bool QuillonMap::IsHeldByGravity(const QuillonEntity& entity) const
{
    return m_isSideView && !entity.m_canClimb && !entity.m_flyingInSideView;
}

// ---- Intentions to velocity ----

void QuillonMap::ApplyMoveWishes(QuillonGame& game, QuillonEntity& entity)
{
    const float dt = GetFrameDelta(game);
    const bool isHeld = IsHeldByGravity(entity);
    const bool isAirborne = isHeld && !entity.m_onGround;
    const float inAirFactor = isAirborne && !entity.m_fastInAirAcceleration ? IN_AIR_ACCELERATION_FACTOR : 1.0f;
    entity.UpdateFacingFromIntentions();
    Vector2& velocity = entity.m_motion.velocity;
    const Vector2& limit = entity.m_speedLimit;
    const float brakingX = dt * BRAKING_PER_LIMIT * limit.x * (isAirborne ? AIRBORNE_BRAKING_FACTOR : 1.0f);
    if (!CentreOnLadder(entity, dt)) {
        velocity.x = Steer(velocity.x, entity.m_right, entity.m_left, entity.m_acceleration.x * dt * inAirFactor,
                           limit.x, brakingX);
    }
    if (!isHeld) {
        velocity.y = Steer(velocity.y, entity.m_down, entity.m_up, entity.m_acceleration.y * dt, limit.y,
                           dt * BRAKING_PER_LIMIT * limit.y);
    }
}

// ---- Physics ----

void QuillonMap::ApplyPhysics(QuillonGame& game, QuillonEntity& entity)
{
    const float dt = GetFrameDelta(game);
    EntityMotion& motion = entity.m_motion;
    Vector2 velocityChange;
    ApplyGravity(entity, dt, velocityChange);
    motion.center = motion.center + motion.velocity * (dt * 0.5f);
    motion.velocity = motion.velocity + velocityChange;
    motion.center = motion.center + motion.velocity * (dt * 0.5f);
    Jump(entity, dt);
    ResolveTileCollisions(entity);
    StopAtLadderTop(entity);
    if (Emitter* emitter = entity.GetEmitter()) {
        emitter->m_position = motion.center;
        emitter->m_orientation = motion.rotation;
    }
}

// Falling speed has no limit: the speed limit is for steering only. Resting on the ground (or, with gravity
// upward, against a ceiling) only stops the speed toward it.
void QuillonMap::ApplyGravity(QuillonEntity& entity, float dt, Vector2& velocityChange) const
{
    if (!IsHeldByGravity(entity)) {
        return;
    }
    const float gravity = entity.m_gravityInfluence * m_gravityStrength;
    float& velocityY = entity.m_motion.velocity.y;
    const bool isResting = gravity > 0.0f ? entity.m_onGround : entity.m_onCeiling;
    if (gravity == 0.0f) {
        return;
    }
    if (!isResting) {
        velocityChange.y = gravity * GRAVITY_ACCELERATION * dt;
    } else if (gravity > 0.0f ? velocityY > 0.0f : velocityY < 0.0f) {
        velocityY = 0.0f;
    }
}

// The wish to jump is used up whether or not a jump follows: pressed in the air, it does nothing.
void QuillonMap::Jump(QuillonEntity& entity, float dt) const
{
    if (!entity.m_jump) {
        return;
    }
    entity.m_jump = false;
    if (!m_isSideView || !entity.m_onGround || entity.m_canClimb || entity.m_flyingInSideView) {
        return;
    }
    entity.m_motion.velocity.y = -JUMP_SPEED * entity.m_jumpFactor;
    entity.m_motion.center.y += std::min(entity.m_motion.velocity.y * dt * 0.5f, -MINIMUM_JUMP_LIFT);
    entity.m_onGround = false;
}

// ---- Collision with tiles ----

// The sweeps only look at the row or column the box's leading edge enters, so a move of a tile or more
// would pass through a tile one cell thick: such a move is taken in equal steps shorter than a tile, each
// swept from where the last one ended, and an axis stopped in one step stays stopped. A move of less than a
// tile is one step from the previous centre, as it always was.
void QuillonMap::ResolveTileCollisions(QuillonEntity& entity)
{
    const Vector2 start = entity.m_previousMotion.center;
    const Vector2 end = entity.m_motion.center;
    const Vector2 move = end - start;
    const int stepCount = CountSubSteps(move);
    Vector2 stepStart = start;
    bool stoppedX = false;
    bool stoppedY = false;
    for (int step = 1; step <= stepCount; ++step) {
        Vector2 stepEnd = step == stepCount ? end : start + move * (static_cast<float>(step) / stepCount);
        stepEnd.x = stoppedX ? stepStart.x : stepEnd.x;
        stepEnd.y = stoppedY ? stepStart.y : stepEnd.y;
        entity.m_motion.center = stepEnd;
        SweepAcrossCells(entity, stepStart, stoppedX, stoppedY);
        stepStart = entity.m_motion.center;
        if ((stoppedX || move.x == 0.0f) && (stoppedY || move.y == 0.0f)) {
            break;
        }
    }
    PushOutOfBlockingCells(entity);
}

// Down, up, right, left: where the box's leading edge entered a new row (column), the first blocking cell
// of that row (column) across the box's width (height) at the step's start stops it against that cell.
// All four use the ranges as they were before any of them moved the entity.
void QuillonMap::SweepAcrossCells(QuillonEntity& entity, const Vector2& stepStart, bool& stoppedX, bool& stoppedY) const
{
    const Vector2 half = entity.m_halfSize;
    const CellRange old = GetCellRange(GetBoxAt(stepStart, half));
    const CellRange now = GetCellRange(entity.GetBounds());
    Vector2& center = entity.m_motion.center;
    Vector2& velocity = entity.m_motion.velocity;
    if (now.maxY > old.maxY && (IsAnyCellBlocking({old.minX, now.maxY, old.maxX, now.maxY}, entity) ||
                                LandsOnLadderTop(entity, old.minX, old.maxX, now.maxY))) {
        center.y = static_cast<float>(now.maxY) - (half.y + 0.5f);
        velocity.y = 0.0f;
        stoppedY = true;
    }
    if (now.minY < old.minY && IsAnyCellBlocking({old.minX, now.minY, old.maxX, now.minY}, entity)) {
        center.y = static_cast<float>(now.minY) + half.y + 0.5f;
        velocity.y = 0.0f;
        stoppedY = true;
    }
    if (now.maxX > old.maxX && IsAnyCellBlocking({now.maxX, old.minY, now.maxX, old.maxY}, entity)) {
        center.x = static_cast<float>(now.maxX) - (half.x + 0.5f);
        velocity.x = 0.0f;
        stoppedX = true;
    }
    if (now.minX < old.minX && IsAnyCellBlocking({now.minX, old.minY, now.minX, old.maxY}, entity)) {
        center.x = static_cast<float>(now.minX) + half.x + 0.5f;
        velocity.x = 0.0f;
        stoppedX = true;
    }
}

// Once per frame and without touching the velocity: an entity wedged among several cells may stay partly
// inside them until later frames. Cells are taken x outer, y inner; a later push replaces the best only
// when strictly shorter.
void QuillonMap::PushOutOfBlockingCells(QuillonEntity& entity) const
{
    const AABB2 box = entity.GetBounds();
    const CellRange range = GetCellRange(box);
    int blockingCount = 0;
    Vector2 onlyPush;
    ShortestPush shortest;
    ForEachDecidingCoordinate(range.minX, range.maxX, m_minimum.x, m_maximum.x, [&](int x) {
        ForEachDecidingCoordinate(range.minY, range.maxY, m_minimum.y, m_maximum.y, [&](int y) {
            if (!IsBlockingCell(x, y, entity)) {
                return;
            }
            const AABB2 cell = GetCellBox(x, y);
            if (++blockingCount == 1) {
                onlyPush = GetMinimumPushOut(box, cell);
            }
            shortest.Consider(box, cell);
        });
    });
    if (blockingCount == 1) {
        entity.m_motion.center = entity.m_motion.center + onlyPush;
    } else if (blockingCount > 1) {
        entity.m_motion.center = entity.m_motion.center + shortest.push;
    }
}

// Only cells the moved box reaches and the box does not overlap already count: an entity overlapping a
// wall is not on the ground because of it. Columns the box already covers top to bottom hold no such cell
// and are passed over at once; every other scan ends at its first cell outside the map.
bool QuillonMap::IsBlockedAtOffset(const QuillonEntity& entity, const Vector2& offset) const
{
    const AABB2 box = entity.GetBounds();
    const CellRange old = GetCellRange(box);
    const CellRange moved = GetCellRange(box + offset);
    if (moved.IsEmpty()) {
        return false;
    }
    const bool oldCoversMovedRows = old.minY <= moved.minY && moved.maxY <= old.maxY;
    for (int x = moved.minX; x <= moved.maxX; ++x) {
        const bool isOldColumn = x >= old.minX && x <= old.maxX && old.minY <= old.maxY;
        if (!isOldColumn) {
            if (IsAnyCellBlocking({x, moved.minY, x, moved.maxY}, entity)) {
                return true;
            }
            continue;
        }
        if (oldCoversMovedRows) {
            x = std::min(old.maxX, moved.maxX);
            continue;
        }
        if (IsAnyCellBlocking({x, moved.minY, x, std::min(moved.maxY, old.minY - 1)}, entity) ||
            IsAnyCellBlocking({x, std::max(moved.minY, old.maxY + 1), x, moved.maxY}, entity)) {
            return true;
        }
    }
    return false;
}

// A dead tile still lets climb.
bool QuillonMap::CanClimb(const QuillonEntity& entity) const
{
    const CellRange range =
        ClipCellRange(GetCellRange(entity.GetBounds()), m_minimum.x, m_minimum.y, m_maximum.x, m_maximum.y);
    for (int x = range.minX; x <= range.maxX; ++x) {
        for (int y = range.minY; y <= range.maxY; ++y) {
            const QuillonTile* tile = GetCell(IntVector2(x, y)).tile;
            if (tile && tile->AllowsClimbingFor(entity)) {
                return true;
            }
        }
    }
    return false;
}

// Movement, physics and collision on maps drawn as pictures (MapTestSupport.h). Values are chosen to be exact
// in binary where the rules compare them (quarters and eighths of a tile, steps of 1/16 s).
#include "MapTestSupport.h"

#include "gamecode/Map/MapGeometry.h"

#include <cmath>
#include <limits>

namespace {

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

struct Range
{
    int minX, minY, maxX, maxY;
};

void ExpectRange(const CellRange& range, const Range& expected, const std::string& what)
{
    EXPECT_EQ(range.minX, expected.minX) << what;
    EXPECT_EQ(range.minY, expected.minY) << what;
    EXPECT_EQ(range.maxX, expected.maxX) << what;
    EXPECT_EQ(range.maxY, expected.maxY) << what;
}

std::string Describe(const AABB2& box)
{
    return Stringf("(%g,%g)-(%g,%g)", box.minX, box.minY, box.maxX, box.maxY);
}

} // namespace

// An edge that lies exactly on a cell boundary does not reach into the cell beyond it.
TEST(CellRange, CoversTheCellsABoxOverlapsWithPositiveArea)
{
    constexpr int FAR = CELL_COORDINATE_LIMIT;
    struct Case
    {
        AABB2 box;
        Range range;
    };
    const Case cases[] = {
        {AABB2(0.5f, 0.5f, 1.5f, 1.5f), {1, 1, 1, 1}},
        {AABB2(0.4f, 0.5f, 1.5f, 1.6f), {0, 1, 1, 2}},
        {AABB2(-0.5f, -0.5f, 0.5f, 0.5f), {0, 0, 0, 0}},
        {AABB2(-0.625f, -0.5f, 0.625f, 0.5f), {-1, 0, 1, 0}},
        {AABB2(2.0f, 2.0f, 2.0f, 2.0f), {2, 2, 2, 2}},
        {AABB2(2.5f, 2.0f, 2.5f, 2.0f), {3, 2, 2, 2}}, // no width on a boundary: empty
        {AABB2(0.75f, 3.0f, 1.25f, 3.5f), {1, 3, 1, 3}},
        {AABB2(0.75f, 3.0f, 1.25f, 3.5078125f), {1, 3, 1, 4}},
        {AABB2(-1e30f, 0.0f, 1e30f, 0.0f), {-FAR, 0, FAR, 0}},
        {AABB2(-INFINITE, 0.0f, INFINITE, 0.0f), {-FAR, 0, FAR, 0}},
        {AABB2(NOT_A_NUMBER, 0.0f, NOT_A_NUMBER, 0.0f), {-FAR, 0, -FAR, 0}},
    };
    for (const Case& c : cases) {
        ExpectRange(GetCellRange(c.box), c.range, Describe(c.box));
    }
    EXPECT_TRUE(GetCellRange(AABB2(2.5f, 2.0f, 2.5f, 2.0f)).IsEmpty());
}

// The smallest of the distances left, right, up and down wins; ties go to the earlier of them.
TEST(MinimumPushOut, TakesTheShortestWayOutWithTiesInTheOrderLeftRightUpDown)
{
    struct Case
    {
        AABB2 a;
        AABB2 b;
        Vector2 push;
    };
    const Case cases[] = {
        {AABB2(0.0f, 0.0f, 1.0f, 1.0f), AABB2(0.75f, 0.0f, 1.75f, 1.0f), Vector2(-0.25f, 0.0f)},
        {AABB2(1.0f, 0.0f, 2.0f, 1.0f), AABB2(0.0f, 0.0f, 1.25f, 1.0f), Vector2(0.25f, 0.0f)},
        {AABB2(0.0f, 0.0f, 1.0f, 1.0f), AABB2(0.0f, 0.875f, 1.0f, 2.0f), Vector2(0.0f, -0.125f)},
        {AABB2(0.0f, 1.0f, 1.0f, 2.0f), AABB2(0.0f, 0.0f, 1.0f, 1.25f), Vector2(0.0f, 0.25f)},
        // left and right alike: left
        {AABB2(0.0f, 0.0f, 2.0f, 2.0f), AABB2(0.5f, -5.0f, 1.5f, 5.0f), Vector2(-1.5f, 0.0f)},
        // up and down alike: up
        {AABB2(0.0f, 0.0f, 1.0f, 2.0f), AABB2(-5.0f, 0.5f, 5.0f, 1.5f), Vector2(0.0f, -1.5f)},
        // left and up alike: left
        {AABB2(0.0f, 0.0f, 1.0f, 1.0f), AABB2(0.75f, 0.75f, 2.0f, 2.0f), Vector2(-0.25f, 0.0f)},
        // right and down alike: right
        {AABB2(1.0f, 1.0f, 2.0f, 2.0f), AABB2(0.0f, 0.0f, 1.25f, 1.25f), Vector2(0.25f, 0.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMinimumPushOut(c.a, c.b), c.push) << Describe(c.a) << " out of " << Describe(c.b);
    }
}

// One blocking cell pushes the minimum way out of it; several offer four pushes each (right, left, down,
// up, cells x outer and y inner) and the first strictly shortest wins. The push happens once: a wedged
// entity may stay partly inside.
TEST_F(MapTest, PushesOutOfTheBlockingCellsItOverlaps)
{
    struct Case
    {
        std::vector<std::string> picture;
        std::string entity;
        Vector2 center;
    };
    const Case cases[] = {
        // One cell, entered as deep from the left as from the right: pushed left.
        {{"...", "...", ".#.", "...", "..."}, BodyAt(1.0f, 2.0f, "size=\"0.5,2\""), Vector2(0.25f, 2.0f)},
        // Two floor cells, both sunk into by 1/8: up, from the first.
        {{"....", "....", "####"}, BodyAt(1.5f, 1.375f), Vector2(1.5f, 1.25f)},
        // Wedged into the corner of floor and wall: up out of the floor ties with left out of the wall,
        // and the floor comes first; the entity stays in the wall.
        {{"...#", "...#", "####"}, BodyAt(2.375f, 1.375f), Vector2(2.375f, 1.25f)},
        // Nothing to push out of.
        {{"....", "....", "####"}, BodyAt(1.5f, 1.25f), Vector2(1.5f, 1.25f)},
    };
    for (const Case& c : cases) {
        ReadMap(PictureMap(c.picture, "top", c.entity));
        QuillonEntity& entity = EntityInSlot(0);

        m_map->ResolveTileCollisions(entity);

        EXPECT_EQ(entity.m_motion.center, c.center) << c.entity;
    }
}

TEST_F(MapTest, TurnsIntentionsIntoVelocity)
{
    SetFrameDelta(0.0625); // acceleration 40 gives 2.5 a step; braking 8 x limit 4 gives 2 (8 x 8 gives 4)
    struct Case
    {
        const char* view;
        const char* attributes;
        const char* intentions; // L R U D
        bool onGround;
        bool canClimb;
        Vector2 before;
        Vector2 after;
    };
    const Case cases[] = {
        {"top", "", "R", false, false, Vector2(0.0f, 0.0f), Vector2(2.5f, 0.0f)},
        {"top", "", "R", false, false, Vector2(3.0f, 0.0f), Vector2(4.0f, 0.0f)},
        {"top", "", "R", false, false, Vector2(5.0f, 0.0f), Vector2(5.0f, 0.0f)},
        {"top", "", "L", false, false, Vector2(-3.0f, 0.0f), Vector2(-4.0f, 0.0f)},
        {"top", "", "LR", false, false, Vector2(3.0f, 0.0f), Vector2(1.0f, 0.0f)},
        {"top", "", "", false, false, Vector2(1.0f, 0.0f), Vector2(0.0f, 0.0f)},
        {"top", "", "", false, false, Vector2(-1.5f, 0.0f), Vector2(0.0f, 0.0f)},
        {"top", "", "D", false, false, Vector2(0.0f, 0.0f), Vector2(0.0f, 2.5f)},
        {"top", "", "U", false, false, Vector2(0.0f, -7.0f), Vector2(0.0f, -8.0f)},
        {"top", "", "", false, false, Vector2(0.0f, 5.0f), Vector2(0.0f, 1.0f)},
        // On a side-view map gravity holds the entity: no vertical steering or braking.
        {"side", "", "RD", true, false, Vector2(0.0f, 5.0f), Vector2(2.5f, 5.0f)},
        {"side", "", "", true, false, Vector2(3.0f, 0.0f), Vector2(1.0f, 0.0f)},
        {"side", "", "R", false, false, Vector2(0.0f, 0.0f), Vector2(0.05f, 0.0f)},
        {"side", "fastInAirAcceleration=\"true\"", "R", false, false, Vector2(0.0f, 0.0f), Vector2(2.5f, 0.0f)},
        {"side", "", "U", false, false, Vector2(3.0f, 3.0f), Vector2(2.8f, 3.0f)},
        // Climbing, or flying, it steers and brakes on both axes.
        {"side", "", "U", false, true, Vector2(0.0f, 0.0f), Vector2(0.0f, -2.5f)},
        {"side", "", "", false, true, Vector2(3.0f, 5.0f), Vector2(1.0f, 1.0f)},
        {"side", "flyingInSideView=\"true\"", "D", false, false, Vector2(0.0f, 0.0f), Vector2(0.0f, 2.5f)},
        {"side", "flyingInSideView=\"true\"", "", false, false, Vector2(-3.0f, -5.0f), Vector2(-1.0f, -1.0f)},
    };
    for (const Case& c : cases) {
        ReadMap(PictureMap({"....."}, c.view, BodyAt(2.0f, 0.0f, c.attributes)));
        QuillonEntity& entity = EntityInSlot(0);
        const std::string intentions = c.intentions;
        entity.m_left = intentions.find('L') != std::string::npos;
        entity.m_right = intentions.find('R') != std::string::npos;
        entity.m_up = intentions.find('U') != std::string::npos;
        entity.m_down = intentions.find('D') != std::string::npos;
        entity.m_onGround = c.onGround;
        entity.m_canClimb = c.canClimb;
        entity.m_motion.velocity = c.before;

        m_map->ApplyMoveWishes(*m_physics, entity);

        const std::string what = std::string(c.view) + " " + c.attributes + " " + c.intentions;
        EXPECT_NEAR(entity.m_motion.velocity.x, c.after.x, 1e-6) << what;
        EXPECT_NEAR(entity.m_motion.velocity.y, c.after.y, 1e-6) << what;
    }
}

TEST_F(MapTest, SetsTheFacingFromTheIntentionsAsItSteers)
{
    ReadMap(PictureMap({"....."}, "top", BodyAt(2.0f, 0.0f)));
    QuillonEntity& entity = EntityInSlot(0);
    entity.m_right = true;
    entity.m_up = true;
    SetFrameDelta(STEP_AT_62_HZ);

    m_map->ApplyMoveWishes(*m_physics, entity);

    EXPECT_EQ(entity.m_facing, 7);
}

// The speed limit is for steering only: falling speed grows by 30/62 tiles a second every frame at 1/62 s.
// Each frame moves by half a step at the old speed and half a step at the new.
TEST_F(MapTest, GravityAcceleratesAFallWithoutLimit)
{
    ReadMap(PictureMap(std::vector<std::string>(200, "..."), "side", BodyAt(1.0f, 1.0f)));
    QuillonEntity& entity = EntityInSlot(0);
    SetFrameDelta(STEP_AT_62_HZ);
    double speed = 0.0;
    double y = 1.0;
    for (int frame = 1; frame <= 20; ++frame) {
        entity.m_previousMotion = entity.m_motion;
        m_map->ApplyPhysics(*m_physics, entity);
        y += speed * STEP_AT_62_HZ * 0.5;
        speed += 30.0 * STEP_AT_62_HZ;
        y += speed * STEP_AT_62_HZ * 0.5;
        ASSERT_NEAR(entity.m_motion.velocity.y, 30.0 / 62.0 * frame, 1e-4) << frame;
        ASSERT_NEAR(entity.m_motion.center.y, y, 1e-4) << frame;
    }
    EXPECT_GT(entity.m_motion.velocity.y, 8.0f); // beyond the speed limit
}

// With gravity upward the entity rises, rests against the ceiling and stays there.
TEST_F(MapTest, NegativeGravityHoldsAnEntityAgainstTheCeiling)
{
    ReadMap(
        PictureMap({"###", "...", "...", "...", "...", "###"}, "side", BodyAt(1.0f, 3.5f, "gravityInfluence=\"-1\"")));
    QuillonEntity& entity = EntityInSlot(0);

    RunFrames(60, STEP_AT_62_HZ);

    EXPECT_EQ(entity.m_motion.center.y, 0.75f); // the box's top on the ceiling's bottom, 0.5
    EXPECT_EQ(entity.m_motion.velocity.y, 0.0f);
    EXPECT_TRUE(entity.m_onCeiling);
    EXPECT_FALSE(entity.m_onGround);
}

// A jump needs a side view, the ground, no ladder and no flying; the wish is used up in any case. It
// lifts the entity at once by half a step of the jump's speed, but by at least 0.011.
TEST_F(MapTest, JumpsFromTheGroundOnlyAndUsesTheWishUpEitherWay)
{
    struct Case
    {
        const char* view;
        const char* attributes;
        bool onGround;
        bool canClimb;
        double dt;
        float velocityY;
        float rise;
    };
    const float jump = -8.7f * 2.0f; // jumpHeightMultiplier 4
    const Case cases[] = {
        {"side", "", true, false, STEP_AT_62_HZ, jump, jump * static_cast<float>(STEP_AT_62_HZ) * 0.5f},
        {"side", "", true, false, 0.0001, jump, -0.011f},
        {"side", "", false, false, STEP_AT_62_HZ, static_cast<float>(30.0 * STEP_AT_62_HZ),
         static_cast<float>(30.0 * STEP_AT_62_HZ * STEP_AT_62_HZ * 0.5)},
        {"side", "", true, true, STEP_AT_62_HZ, 0.0f, 0.0f},
        {"side", "flyingInSideView=\"true\"", true, false, STEP_AT_62_HZ, 0.0f, 0.0f},
        {"top", "", true, false, STEP_AT_62_HZ, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ReadMap(PictureMap(std::vector<std::string>(20, "..."), c.view,
                           BodyAt(1.0f, 10.0f, std::string("jumpHeightMultiplier=\"4\" ") + c.attributes)));
        QuillonEntity& entity = EntityInSlot(0);
        entity.m_jump = true;
        entity.m_onGround = c.onGround;
        entity.m_canClimb = c.canClimb;
        entity.m_previousMotion = entity.m_motion;
        SetFrameDelta(c.dt);

        m_map->ApplyPhysics(*m_physics, entity);

        const std::string what =
            std::string(c.view) + " " + c.attributes + Stringf(" %d %d %g", c.onGround, c.canClimb, c.dt);
        EXPECT_FALSE(entity.m_jump) << what;
        EXPECT_NEAR(entity.m_motion.velocity.y, c.velocityY, 1e-5) << what;
        EXPECT_NEAR(entity.m_motion.center.y - 10.0f, c.rise, 1e-5) << what;
        if (c.velocityY < 0.0f) {
            EXPECT_FALSE(entity.m_onGround) << what;
        }
    }
}

TEST_F(MapTest, FallsOntoTheFloorAndRestsOnIt)
{
    ReadMap(PictureMap({"...", "...", "...", "...", "###"}, "side", BodyAt(1.0f, 0.5f)));
    QuillonEntity& entity = EntityInSlot(0);

    RunFrames(40, STEP_AT_62_HZ);

    EXPECT_EQ(entity.m_motion.center.y, 3.25f); // the box's bottom on the floor's top, 3.5
    EXPECT_EQ(entity.m_motion.velocity.y, 0.0f);
    EXPECT_TRUE(entity.m_onGround);
    RunFrames(10, STEP_AT_62_HZ);
    EXPECT_EQ(entity.m_motion.center.y, 3.25f);
}

// Cells outside the map block like walls.
TEST_F(MapTest, StopsAtTheMapsEdgeAsAtAWall)
{
    ReadMap(PictureMap({"..........", "..........", ".........."}, "top", BodyAt(5.0f, 1.0f)));
    QuillonEntity& entity = EntityInSlot(0);
    entity.m_right = true;
    entity.m_up = true;

    RunFrames(120, STEP_AT_62_HZ);

    EXPECT_EQ(entity.m_motion.center, Vector2(9.25f, -0.25f)); // the map's edges are at 9.5 and -0.5
    EXPECT_EQ(entity.m_motion.velocity, Vector2(0.0f, 0.0f));
}

TEST_F(MapTest, NeitherPushesNorStopsAnEntityWhoseEdgeLiesOnAWallsEdge)
{
    ReadMap(PictureMap({"..#"}, "top", BodyAt(1.25f, 0.0f)));
    QuillonEntity& entity = EntityInSlot(0);
    entity.m_motion.velocity = Vector2(0.0f, 0.0f);

    RunFrames(3, STEP_AT_62_HZ);

    EXPECT_EQ(entity.m_motion.center, Vector2(1.25f, 0.0f));
    EXPECT_FALSE(m_map->IsBlockedAtOffset(entity, Vector2(0.0f, 0.0f)));
    EXPECT_TRUE(m_map->IsBlockedAtOffset(entity, Vector2(0.01f, 0.0f)));
}

// A move of a tile or more in one frame goes in steps shorter than a tile: a fall at 200 tiles a second
// (6.25 tiles a frame at the longest step, 1/32 s) lands on a floor one tile thick instead of passing
// through to the map's bottom, and a run at 500 tiles a second stops at a wall one tile thick.
TEST_F(MapTest, FastEntitiesDoNotPassThroughTilesOneCellThick)
{
    std::vector<std::string> shaft(30, ".....");
    shaft[20] = "#####";
    ReadMap(PictureMap(shaft, "side", BodyAt(2.0f, 2.0f)));
    QuillonEntity& faller = EntityInSlot(0);
    faller.m_motion.velocity = Vector2(0.0f, 200.0f);

    RunFrames(5, 0.03125);

    EXPECT_EQ(faller.m_motion.center.y, 19.25f);
    EXPECT_EQ(faller.m_motion.velocity.y, 0.0f);
    EXPECT_TRUE(faller.m_onGround);

    std::vector<std::string> corridor(3, std::string(80, '.'));
    corridor[1][40] = '#';
    ReadMap(PictureMap(corridor, "top", BodyAt(2.0f, 1.0f, "maxVelocity2D=\"0,0\"")));
    QuillonEntity& runner = EntityInSlot(0);
    runner.m_motion.velocity = Vector2(500.0f, 0.0f);

    RunFrames(4, 0.03125);

    EXPECT_EQ(runner.m_motion.center, Vector2(39.25f, 1.0f));
    EXPECT_EQ(runner.m_motion.velocity.x, 0.0f);
}

// However large the speed, or not a number at all, the frame ends with the entity stopped by the map's edge.
TEST_F(MapTest, StopsEntitiesWhoseSpeedIsHugeOrNotANumber)
{
    const float speeds[] = {1e30f, INFINITE, -INFINITE, NOT_A_NUMBER};
    for (float speed : speeds) {
        ReadMap(
            PictureMap({"..........", "..........", ".........."}, "top", BodyAt(5.0f, 1.0f, "maxVelocity2D=\"0,0\"")));
        QuillonEntity& entity = EntityInSlot(0);
        entity.m_motion.velocity = Vector2(speed, 0.0f);

        RunFrames(2, STEP_AT_62_HZ);

        EXPECT_EQ(entity.m_motion.velocity.x, 0.0f) << speed;
        EXPECT_EQ(entity.m_motion.center.y, 1.0f) << speed;
        EXPECT_FALSE(m_map->IsInBounds(m_map->GetCellAt(entity.m_motion.center).x, 1)) << speed;
    }
}

// Only cells the moved box reaches that the box does not overlap already count.
TEST_F(MapTest, FindsBlockingCellsOnlyWhereTheMovedBoxNewlyReaches)
{
    const std::vector<std::string> room = {
        "#....", ".....", "..G..", "....#", "#####",
    };
    struct Case
    {
        Vector2 center;
        Vector2 offset;
        const char* flags;
        bool isBlocked;
    };
    const Case cases[] = {
        {Vector2(1.0f, 3.25f), Vector2(0.0f, 0.01f), "", true},     // on the floor
        {Vector2(1.0f, 3.125f), Vector2(0.0f, 0.01f), "", false},   // an eighth above it
        {Vector2(3.375f, 2.875f), Vector2(0.0f, 0.01f), "", false}, // in the wall's side, in the air
        {Vector2(3.375f, 2.875f), Vector2(0.0f, 0.5f), "", true},   // ... down into the floor
        {Vector2(2.0f, -0.25f), Vector2(0.0f, -0.01f), "", true},   // against the map's top
        {Vector2(2.0f, 1.25f), Vector2(0.0f, 0.01f), "", false},    // on glass
        {Vector2(2.0f, 1.25f), Vector2(0.0f, 0.01f), "Heavy", true},
        {Vector2(0.0f, 0.75f), Vector2(0.0f, -0.01f), "", true}, // under the stone
        {Vector2(1.0f, 3.25f), Vector2(-1.0f, 0.0f), "", false},
        {Vector2(1.0f, 3.25f), Vector2(-1.5f, 0.0f), "", true}, // out of the map
        {Vector2(1.0f, 3.25f), Vector2(0.0f, 0.0f), "", false},
    };
    for (const Case& c : cases) {
        ReadMap(PictureMap(room, "side", BodyAt(c.center.x, c.center.y)));
        QuillonEntity& entity = EntityInSlot(0);
        entity.m_flags.ApplyFlagList(c.flags);

        EXPECT_EQ(m_map->IsBlockedAtOffset(entity, c.offset), c.isBlocked)
            << Stringf("(%g,%g) by (%g,%g) %s", c.center.x, c.center.y, c.offset.x, c.offset.y, c.flags);
    }
}

// A dead tile blocks nothing, but still lets climb.
TEST_F(MapTest, DeadTilesBlockNothingButStillLetClimb)
{
    ReadMap(PictureMap({"#H", ".H", ".."}, "side", BodyAt(0.0f, 0.75f) + BodyAt(1.0f, 1.0f)));
    QuillonEntity& underStone = EntityInSlot(0);
    QuillonEntity& onLadder = EntityInSlot(1);
    ASSERT_TRUE(m_map->IsBlockedAtOffset(underStone, Vector2(0.0f, -0.01f)));

    for (QuillonTile& tile : m_map->GetTiles()) {
        tile.TakeDamage(1000.0f);
    }

    EXPECT_FALSE(m_map->IsBlockedAtOffset(underStone, Vector2(0.0f, -0.01f)));
    EXPECT_FALSE(m_map->IsBlockingCell(0, 0, underStone));
    EXPECT_TRUE(m_map->IsBlockingCell(-1, 0, underStone));
    EXPECT_TRUE(m_map->CanClimb(onLadder));
}

TEST_F(MapTest, ClimbsWhereALadderOrAVineForItsFlagsIsOverlapped)
{
    const std::vector<std::string> wall = {
        "H....",
        "H..V.",
        ".....",
        "#####",
    };
    struct Case
    {
        Vector2 center;
        const char* flags;
        bool canClimb;
    };
    const Case cases[] = {
        {Vector2(0.0f, 0.5f), "", true},   {Vector2(0.75f, 0.5f), "", false}, // its edge on the ladder's edge
        {Vector2(0.625f, 0.5f), "", true}, {Vector2(3.0f, 1.0f), "", false},  {Vector2(3.0f, 1.0f), "Climber", true},
        {Vector2(0.0f, 2.0f), "", false},  {Vector2(-3.0f, 0.5f), "", false}, // outside the map
    };
    for (const Case& c : cases) {
        ReadMap(PictureMap(wall, "side", BodyAt(c.center.x, c.center.y)));
        QuillonEntity& entity = EntityInSlot(0);
        entity.m_flags.ApplyFlagList(c.flags);

        EXPECT_EQ(m_map->CanClimb(entity), c.canClimb) << Stringf("(%g,%g) %s", c.center.x, c.center.y, c.flags);
    }
}

// The status of step 5 is what the next frame's movement reads: a climbing entity is not held by gravity.
TEST_F(MapTest, ClimbsALadderWithoutFallingAndFallsOnceOffIt)
{
    std::vector<std::string> shaft(10, ".H..");
    shaft.front() = "....";
    shaft.back() = "####";
    ReadMap(PictureMap(shaft, "side", BodyAt(1.0f, 8.25f)));
    QuillonEntity& climber = EntityInSlot(0);
    climber.m_up = true;

    RunFrames(30, STEP_AT_62_HZ);

    EXPECT_LT(climber.m_motion.center.y, 6.5f);
    EXPECT_TRUE(climber.m_canClimb);
    EXPECT_EQ(climber.m_motion.velocity.y, -8.0f);

    climber.m_up = false;
    RunFrames(1, STEP_AT_62_HZ);
    EXPECT_NEAR(climber.m_motion.velocity.y, -8.0 + 8.0 * 8.0 * STEP_AT_62_HZ, 1e-5); // braking at 8 x the limit
    RunFrames(30, STEP_AT_62_HZ);
    EXPECT_EQ(climber.m_motion.velocity.y, 0.0f);
    const float stopped = climber.m_motion.center.y;
    RunFrames(10, STEP_AT_62_HZ);
    EXPECT_EQ(climber.m_motion.center.y, stopped);
    EXPECT_TRUE(climber.m_canClimb);

    climber.m_right = true;
    RunFrames(60, STEP_AT_62_HZ);
    EXPECT_EQ(climber.m_motion.center, Vector2(3.25f, 8.25f));
    EXPECT_FALSE(climber.m_canClimb);
    EXPECT_TRUE(climber.m_onGround);
}

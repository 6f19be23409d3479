// Ladders in side view: a ladder's top is a floor, a climber stops at it, and a climber off the ladder's
// middle is drawn to it. The Body is 0.5 x 0.5 with speed limit (4, 8); steps of 1/62 s.
#include "MapTestSupport.h"

#include <algorithm>

namespace {

// A ladder from the floor up to the top of row 2, beside a ledge of stone: its top's upper edge, y = 1.5, is
// the ledge's floor. A body standing there has its centre at y = 1.25; on the floor, at 4.25.
const std::vector<std::string> LADDER_BESIDE_LEDGE = {
    ".....", ".....", "##H..", "..H..", "..H..", "#####",
};

} // namespace

// Held Up carries the climber to the top and no higher; there it stands, and steps off onto the ledge.
TEST_F(MapTest, StopsAtTheTopOfALadderWhileUpIsHeldAndStepsOffOntoTheLedge)
{
    ReadMap(PictureMap(LADDER_BESIDE_LEDGE, "side", BodyAt(2.0f, 4.25f)));
    QuillonEntity& climber = EntityInSlot(0);
    climber.m_up = true;

    float highest = climber.m_motion.center.y;
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1, STEP_AT_62_HZ);
        highest = std::min(highest, climber.m_motion.center.y);
    }

    EXPECT_EQ(highest, 1.25f);
    EXPECT_EQ(climber.m_motion.center, Vector2(2.0f, 1.25f));
    EXPECT_EQ(climber.m_motion.velocity.y, 0.0f);
    EXPECT_TRUE(climber.m_onGround);
    EXPECT_FALSE(climber.m_canClimb);

    climber.m_up = false;
    climber.m_left = true;
    RunFrames(60, STEP_AT_62_HZ);
    EXPECT_EQ(climber.m_motion.center, Vector2(-0.25f, 1.25f));
    EXPECT_TRUE(climber.m_onGround);
}

// Up pressed with the box reaching a quarter tile into the ladder's column, from either side: the climber
// moves to the column's middle as it climbs, so it passes the ledge instead of catching under it.
TEST_F(MapTest, IsDrawnToTheMiddleOfTheLadderItClimbsFromALittleOffIt)
{
    for (float startX : {1.625f, 2.375f}) {
        ReadMap(PictureMap(LADDER_BESIDE_LEDGE, "side", BodyAt(startX, 4.25f)));
        QuillonEntity& climber = EntityInSlot(0);
        climber.m_up = true;

        RunFrames(120, STEP_AT_62_HZ);

        EXPECT_NEAR(climber.m_motion.center.x, 2.0f, 1e-4f) << startX;
        EXPECT_EQ(climber.m_motion.center.y, 1.25f) << startX;
    }
}

// A body falling onto the ladder's top rests there, as on any floor; Down then climbs down into the ladder,
// and a body that walks along the floor past the ladder's foot is not drawn into it.
TEST_F(MapTest, RestsOnALadderTopUntilDownClimbsIntoTheLadder)
{
    ReadMap(PictureMap(LADDER_BESIDE_LEDGE, "side", BodyAt(2.0f, 0.25f) + BodyAt(3.5f, 4.25f)));
    QuillonEntity& faller = EntityInSlot(0);
    QuillonEntity& walker = EntityInSlot(1);
    walker.m_left = true;

    RunFrames(90, STEP_AT_62_HZ);

    // Resting within the ground probe's 0.01 above the top, as on any floor.
    EXPECT_EQ(faller.m_motion.center.x, 2.0f);
    EXPECT_NEAR(faller.m_motion.center.y, 1.25f, 0.011f);
    EXPECT_EQ(faller.m_motion.velocity.y, 0.0f);
    EXPECT_TRUE(faller.m_onGround);
    EXPECT_EQ(walker.m_motion.center, Vector2(-0.25f, 4.25f));

    faller.m_down = true;
    RunFrames(10, STEP_AT_62_HZ);
    EXPECT_GT(faller.m_motion.center.y, 1.5f);
    EXPECT_TRUE(faller.m_canClimb);
    faller.m_down = false;
    RunFrames(30, STEP_AT_62_HZ);
    const float held = faller.m_motion.center.y;
    RunFrames(10, STEP_AT_62_HZ);
    EXPECT_EQ(faller.m_motion.center.y, held);
}

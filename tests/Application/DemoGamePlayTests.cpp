// The shipped demo game played in this process: the game module (not started) loads data/Demo, key events
// go through the real input module to the player's bindings, and frames run at a fixed step of 1/62 s.
//
// Level1 is a side view: the player (0.8 x 0.9, acceleration 40, speed limit 6 across and 4 up and down,
// jump factor the square root of 2) stands at x = 2 on the upper floor, whose top is at y = 10.5; a wall
// one tile high stands at x = 6, a ladder at x = 12 from y = 7 to 10 up to a platform from x = 8 to 11 whose
// top is at y = 6.5, and the upper floor ends at x = 15.5 above the lower floor, whose top is at y = 14.5,
// with spikes at x = 17 and the door to Level2 at x = 21.
#include "Application/VornGameModule.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Time/Clock.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Input/VornInputBasic_SDL.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/EffectInstance.h"
#include "Motion/Effects/Emitter.h"
#include "gamecode/Game/QuillonGame.h"
#include "support/RecordingSound.h"
#include "support/ScriptRunningConsole.h"
#include "support/StubApplication.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr double STEP = 1.0 / 62.0;
constexpr float ACCELERATION = 40.0f;
constexpr float SPEED_LIMIT = 6.0f;
constexpr float HALF_WIDTH = 0.4f;
constexpr float STANDING_Y = 10.5f - 0.45f;
constexpr float CLIMB_SPEED = 4.0f;
constexpr float ON_PLATFORM_Y = 6.5f - 0.45f;

// The repository's root: the test data folder is tests/data in it.
std::string GetRepositoryRoot()
{
    const char* testData = std::getenv("VORN_TEST_DATA_DIR");
    return std::filesystem::path(testData ? testData : "data").parent_path().parent_path().string();
}

class DemoGamePlay : public testing::Test
{
protected:
    void SetUp() override
    {
        m_module.RegisterEvents();
        m_module.LoadGame("Demo");
        ASSERT_NE(GetGame(), nullptr);
        ASSERT_NE(GetGame()->GetCurrentMap(), nullptr);
        m_application.virtualUnitsPerPixel = Vector2(1.0f, 1.0f);
        m_input.Startup();
    }
    void TearDown() override
    {
        m_input.Shutdown();
        m_module.UnloadGame();
        EffectDefinition::UnloadEffectDefinitions();
    }

    QuillonGame* GetGame() const { return m_module.GetLoadedGame(); }
    QuillonEntity& GetPlayer() const { return *GetGame()->GetCurrentMap()->GetEntities()[0]; }

    void RunFrames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            GetGame()->GetClock().Update(STEP);
            m_module.Update();
        }
    }
    void Press(int key) { m_input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, key, 0); }
    void Release(int key) { m_input.ProcessInputEvent(INPUT_EVENT_KEYUP, key, 0); }

    // Lets the player drop the few hundredths between where the map places it and the floor.
    void SettleOnTheFloor()
    {
        RunFrames(10);
        ASSERT_TRUE(GetPlayer().m_onGround);
        ASSERT_EQ(GetPlayer().m_motion.center, Vector2(2.0f, STANDING_Y));
    }

    WorkingFolderChange m_workingFolder{GetRepositoryRoot()};
    ScriptRunningConsole m_console;
    RecordingSound m_sound;
    StubApplication m_application;
    VornInputBasic_SDL m_input{VornGameModule::GetInputEventConsumers()};
    VornGameModule m_module;
};

// On the ground the speed grows by 40/62 a frame up to 6, and each frame moves by the frame's speed / 62.
double DistanceWalkedInFrames(int frames)
{
    double distance = 0.0;
    for (int frame = 1; frame <= frames; ++frame) {
        distance += std::min(ACCELERATION * STEP * frame, double(SPEED_LIMIT)) * STEP;
    }
    return distance;
}

} // namespace

TEST_F(DemoGamePlay, ReadsPlayer1sControlsAndOpensLevel1)
{
    ASSERT_EQ(GetGame()->GetPlayers().size(), 1u);
    EXPECT_EQ(GetGame()->GetPlayers()[0].bindings.size(), 15u);
    EXPECT_EQ(GetGame()->GetCurrentMap()->GetShortName(), "Level1");
    EXPECT_EQ(GetPlayer().m_name, "Player");
    EXPECT_EQ(GetPlayer().m_controller, 1);
}

// 9 frames reach 9 x 40/62 = 5.81 over 45 x 40/62/62 = 0.47 tiles; from the 10th the speed is 6. The wall's
// left edge is at 5.5, so the player's centre stops at 5.1.
TEST_F(DemoGamePlay, WalksRightUntilItsEdgeRestsOnTheWall)
{
    SettleOnTheFloor();
    QuillonEntity& player = GetPlayer();

    Press(KEY_RIGHT);
    RunFrames(9);
    EXPECT_NEAR(player.m_motion.velocity.x, 9 * ACCELERATION * STEP, 1e-4);
    EXPECT_NEAR(player.m_motion.center.x, 2.0 + DistanceWalkedInFrames(9), 1e-4);
    RunFrames(11);
    EXPECT_EQ(player.m_motion.velocity.x, SPEED_LIMIT);
    EXPECT_NEAR(player.m_motion.center.x, 2.0 + DistanceWalkedInFrames(20), 1e-4);
    EXPECT_EQ(player.m_facing, 0);

    RunFrames(20);
    EXPECT_NEAR(player.m_motion.center.x + HALF_WIDTH, 5.5f, 1e-5);
    EXPECT_EQ(player.m_motion.velocity.x, 0.0f);
    EXPECT_EQ(player.m_motion.center.y, STANDING_Y);
    RunFrames(10);
    EXPECT_NEAR(player.m_motion.center.x + HALF_WIDTH, 5.5f, 1e-5);
}

// Released, the key's binding stops the wish: the speed falls by 8 x 6 = 48 tiles/s a second, to 0 in
// 8 frames, and the player stands.
TEST_F(DemoGamePlay, BrakesToAStopWhenTheKeyIsReleased)
{
    SettleOnTheFloor();
    QuillonEntity& player = GetPlayer();
    Press(KEY_RIGHT);
    RunFrames(15);
    ASSERT_EQ(player.m_motion.velocity.x, SPEED_LIMIT);

    Release(KEY_RIGHT);
    RunFrames(1);
    EXPECT_NEAR(player.m_motion.velocity.x, SPEED_LIMIT - 8.0 * SPEED_LIMIT * STEP, 1e-4);
    RunFrames(7);
    EXPECT_EQ(player.m_motion.velocity.x, 0.0f);
    const float stoppedAt = player.m_motion.center.x;
    RunFrames(10);
    EXPECT_EQ(player.m_motion.center.x, stoppedAt);
    EXPECT_FALSE(player.m_right);
}

// The space bar's binding is held: the jump leaves at -8.7 x the square root of 2 tiles/s, and the player
// comes back down onto the floor.
TEST_F(DemoGamePlay, JumpsWithTheSpaceBarAndLandsBackOnTheFloor)
{
    SettleOnTheFloor();
    QuillonEntity& player = GetPlayer();

    Press(' ');
    RunFrames(1);
    Release(' ');
    EXPECT_FLOAT_EQ(player.m_motion.velocity.y, -8.7f * std::sqrt(2.0f));
    EXPECT_FALSE(player.m_onGround);
    float highest = player.m_motion.center.y;
    for (int frame = 0; frame < 70; ++frame) {
        RunFrames(1);
        highest = std::min(highest, player.m_motion.center.y);
    }

    EXPECT_LT(highest, STANDING_Y - 2.0f); // about 151/60 = 2.5 tiles up
    EXPECT_EQ(player.m_motion.center, Vector2(2.0f, STANDING_Y));
    EXPECT_TRUE(player.m_onGround);
    EXPECT_EQ(player.m_motion.velocity.y, 0.0f);
}

// At a run, a jump carries the player over the wall (the speed stays in the air while the key is held),
// and it lands on the other side.
TEST_F(DemoGamePlay, JumpsOverTheWallAtARun)
{
    SettleOnTheFloor();
    QuillonEntity& player = GetPlayer();
    Press(KEY_RIGHT);
    RunFrames(15);

    Press(' ');
    RunFrames(1);
    Release(' ');
    RunFrames(59);

    EXPECT_GT(player.m_motion.center.x - HALF_WIDTH, 6.5f);
    EXPECT_EQ(player.m_motion.velocity.x, SPEED_LIMIT);
    EXPECT_EQ(player.m_motion.center.y, STANDING_Y);
    EXPECT_TRUE(player.m_onGround);
}

// Up on the ladder climbs at up to 4 tiles/s without falling; released, the player brakes at 8 x 4 tiles/s
// a second and stays where it stopped.
TEST_F(DemoGamePlay, ClimbsTheLadderWithUpAndStaysWhenReleased)
{
    m_console.ExecuteCommandString("Map Level1 12,10.05");
    RunFrames(2);
    QuillonEntity& player = GetPlayer();
    ASSERT_EQ(player.m_motion.center, Vector2(12.0f, STANDING_Y));
    ASSERT_TRUE(player.m_canClimb);

    Press(KEY_UP);
    RunFrames(1);
    EXPECT_NEAR(player.m_motion.velocity.y, -ACCELERATION * STEP, 1e-4);
    RunFrames(29);
    EXPECT_EQ(player.m_motion.velocity.y, -CLIMB_SPEED);
    EXPECT_LT(player.m_motion.center.y, STANDING_Y - 1.0f);
    EXPECT_TRUE(player.m_canClimb);

    Release(KEY_UP);
    RunFrames(1);
    EXPECT_NEAR(player.m_motion.velocity.y, -CLIMB_SPEED + 8.0 * CLIMB_SPEED * STEP, 1e-4);
    RunFrames(7);
    EXPECT_EQ(player.m_motion.velocity.y, 0.0f);
    const float stoppedAt = player.m_motion.center.y;
    RunFrames(20);
    EXPECT_EQ(player.m_motion.center.y, stoppedAt);
    EXPECT_TRUE(player.m_canClimb);
}

// Up pressed a little left of the ladder's middle: the player climbs to the top, beside the platform, and no
// higher while Up stays down; Left then walks it onto the platform, level with the ladder's top.
TEST_F(DemoGamePlay, ClimbsFromALittleOffTheLadderToItsTopAndStepsOntoThePlatform)
{
    m_console.ExecuteCommandString("Map Level1 11.7,10.05");
    RunFrames(2);
    QuillonEntity& player = GetPlayer();

    Press(KEY_UP);
    float highest = player.m_motion.center.y;
    for (int frame = 0; frame < 180; ++frame) {
        RunFrames(1);
        highest = std::min(highest, player.m_motion.center.y);
    }
    EXPECT_NEAR(player.m_motion.center.x, 12.0f, 1e-4f);
    EXPECT_EQ(player.m_motion.center.y, ON_PLATFORM_Y);
    EXPECT_EQ(highest, ON_PLATFORM_Y);
    EXPECT_TRUE(player.m_onGround);

    Release(KEY_UP);
    Press(KEY_LEFT);
    RunFrames(15);
    Release(KEY_LEFT);
    RunFrames(10);
    EXPECT_LT(player.m_motion.center.x + HALF_WIDTH, 11.5f);
    EXPECT_EQ(player.m_motion.center.y, ON_PLATFORM_Y);
    EXPECT_TRUE(player.m_onGround);
}

// The platform's creature turns at the invisible fences at both ends of the platform (7 and 12): over ten
// seconds it walks back and forth along the whole platform and never falls off or goes down the ladder.
TEST_F(DemoGamePlay, KeepsThePlatformsCreatureOnThePlatform)
{
    QuillonEntity& creature = *GetGame()->GetCurrentMap()->GetEntities()[1];
    ASSERT_EQ(creature.m_name, "Creature");
    RunFrames(30); // placed at y = 6, it drops onto the platform
    float left = creature.m_motion.center.x;
    float right = left;
    for (int frame = 0; frame < 620; ++frame) {
        RunFrames(1);
        left = std::min(left, creature.m_motion.center.x);
        right = std::max(right, creature.m_motion.center.x);
        // On the platform: at most the ground probe's 0.01 above it.
        ASSERT_NEAR(creature.m_motion.center.y, 6.5f - 0.35f, 0.011) << frame;
    }
    // Roam turns round when blocked within its probe's 0.01.
    EXPECT_NEAR(left, 7.5f + HALF_WIDTH, 0.011);
    EXPECT_NEAR(right, 11.5f - HALF_WIDTH, 0.011);
}

// The player's sprite follows what it does: facing right or left, standing or walking, in the air (until
// the jump has lasted 0.8 s) and on the ladder. The sheet is addressed as 32 x 32 cells.
TEST_F(DemoGamePlay, ShowsTheStandingWalkingJumpingAndClimbingPoses)
{
    SettleOnTheFloor();
    QuillonEntity& player = GetPlayer();
    auto pose = [&] { return player.m_baseImage.textureMin * 32.0f; };

    Press(KEY_RIGHT);
    RunFrames(1);
    EXPECT_EQ(pose(), Vector2(2.0f, 0.0f));
    Release(KEY_RIGHT);
    RunFrames(1);
    EXPECT_EQ(pose(), Vector2(0.0f, 0.0f));
    Press(KEY_LEFT);
    RunFrames(1);
    EXPECT_EQ(pose(), Vector2(3.0f, 0.0f));
    Release(KEY_LEFT);
    RunFrames(1);
    EXPECT_EQ(pose(), Vector2(1.0f, 0.0f));
    Press(' ');
    RunFrames(1);
    Release(' ');
    EXPECT_EQ(pose(), Vector2(5.0f, 0.0f));
    RunFrames(60);
    EXPECT_EQ(pose(), Vector2(1.0f, 0.0f));

    m_console.ExecuteCommandString("Map Level1 12,10.05");
    RunFrames(2);
    EXPECT_EQ(pose(), Vector2(6.0f, 0.0f));
    m_console.ExecuteCommandString("Map Level1 14,10.05");
    RunFrames(2);
    EXPECT_EQ(pose(), Vector2(1.0f, 0.0f));
}

// Walking right off the end of the upper floor, the player drops four tiles onto the lower floor and walks
// onto the exit, whose trigger opens Level2 with the player at (2, 9); there it falls onto the floor, whose
// top is at y = 10.5.
TEST_F(DemoGamePlay, DropsFromTheLedgeOntoTheLowerFloorAndTakesTheExitToLevel2)
{
    m_console.ExecuteCommandString("Map Level1 14,10.05");
    QuillonMap& level1 = *GetGame()->GetCurrentMap();
    QuillonEntity& player = GetPlayer();

    Press(KEY_RIGHT);
    int frame = 0;
    for (; frame < 240 && GetGame()->GetCurrentMap() == &level1; ++frame) {
        RunFrames(1);
    }
    Release(KEY_RIGHT);

    ASSERT_EQ(GetGame()->GetCurrentMap()->GetShortName(), "Level2");
    // On the lower floor, the box overlapping the exit's cell (20.5 to 21.5).
    EXPECT_LE(player.m_motion.center.y, 14.5f - 0.45f);
    EXPECT_GT(player.m_motion.center.y, 14.5f - 0.45f - 0.01f);
    EXPECT_GT(player.m_motion.center.x + HALF_WIDTH, 20.5f);
    EXPECT_LT(player.m_motion.center.x - HALF_WIDTH, 21.5f);
    QuillonEntity& arrived = GetPlayer();
    EXPECT_EQ(arrived.m_motion.center, Vector2(2.0f, 9.0f));
    RunFrames(60);
    EXPECT_NEAR(arrived.m_motion.center.y, 10.5f - 0.45f, 0.01f);
    EXPECT_TRUE(arrived.m_onGround);
}

// The gem on the platform goes when the player reaches it and leaves a world text and the count of gems on
// the screen; the spikes on the lower floor take 20 of the player's 100 (its bar is on the screen); at 10
// they kill it, which ends the game with the two centre texts.
TEST_F(DemoGamePlay, PicksUpTheGemIsHurtBySpikesAndDiesIntoGameOver)
{
    QuillonMap& level1 = *GetGame()->GetCurrentMap();
    QuillonEntity& player = GetPlayer();
    QuillonEntity* gem = level1.FindEntityByName("Gem");
    ASSERT_NE(gem, nullptr);

    m_console.ExecuteCommandString("Map Level1 10,6.05");
    RunFrames(1); // the next frame removes the dead gem
    EXPECT_TRUE(gem->m_dead);
    EXPECT_EQ(level1.m_worldTexts[1].text, "Gem!");
    EXPECT_EQ(GetGame()->m_screenTexts[1].text, "Gems: 1");
    RunFrames(1);
    EXPECT_EQ(level1.FindEntityByName("Gem"), nullptr);

    m_console.ExecuteCommandString("Map Level1 17,14.05");
    RunFrames(2);
    EXPECT_EQ(player.m_health, 80.0f);
    EXPECT_EQ(player.m_healthBarStyle, HEALTH_BAR_ON_HUD);
    EXPECT_FALSE(GetGame()->m_isGameOver);

    player.m_health = 10.0f;
    m_console.ExecuteCommandString("Map Level1 15,14.05");
    RunFrames(1);
    m_console.ExecuteCommandString("Map Level1 17,14.05");
    RunFrames(1); // the next frame removes the dead player
    EXPECT_TRUE(player.m_dead);
    EXPECT_TRUE(GetGame()->m_isGameOver);
    EXPECT_TRUE(GetGame()->GetClock().m_paused);
    EXPECT_EQ(GetGame()->m_largeCenterText, "GAME OVER");
    EXPECT_EQ(GetGame()->m_secondLargeCenterText, "F12 plays again");
}

// The gem (at 10, 6) taken: the sound that Level1 loaded (the game's first, id 1) plays once, the PickUp
// effect of the shipped effects plays on the player, at its centre, and the gem goes.
TEST_F(DemoGamePlay, PlaysTheChimeAndTheSparklesWhenThePlayerTakesTheGem)
{
    XMLNode effectRoot;
    const VornPath effectFile(PATH_KIND_DATA, "Global/Effects/PickUp.Effect.xml");
    LoadXMLDataFile(effectRoot, effectFile, "EffectDefinition", XML_INCLUDE_TAG);
    ASSERT_TRUE(EffectDefinition::LoadEffectDefinition(effectRoot, effectFile));
    ASSERT_EQ(m_sound.registrations.size(), 1u);
    EXPECT_EQ(m_sound.registrations[0].soundId, 1);
    EXPECT_EQ(m_sound.registrations[0].name, "Demo/Sounds/PickUp");
    EXPECT_TRUE(std::filesystem::exists("data/Demo/Sounds/PickUp.wav"));
    QuillonEntity& player = GetPlayer();

    player.m_motion.center = Vector2(10.0f, 6.0f);
    RunFrames(1);

    ASSERT_EQ(m_sound.plays.size(), 1u);
    EXPECT_EQ(m_sound.plays[0].soundId, 1);
    ASSERT_NE(player.GetEmitter(), nullptr);
    ASSERT_EQ(player.GetEmitter()->m_effects.size(), 1u);
    EXPECT_EQ(player.GetEmitter()->m_effects[0]->m_definition->m_name, "PickUp");
    EXPECT_EQ(player.GetEmitter()->m_position, player.m_motion.center);
    RunFrames(1);
    for (const auto& entity : GetGame()->GetCurrentMap()->GetEntities()) {
        EXPECT_TRUE(!entity || entity->m_name != "Gem");
    }
    XMLNode::DeleteNodeContent(effectRoot);
}

// In Level2 the crown on its pedestal (14, 9) ends the game when the player reaches it: the won screen is the
// game-over dimming with the two centre texts.
TEST_F(DemoGamePlay, TakesTheCrownInLevel2AndWins)
{
    m_console.ExecuteCommandString("Map Level2");
    ASSERT_EQ(GetGame()->GetCurrentMap()->GetShortName(), "Level2");
    EXPECT_EQ(GetGame()->m_screenTexts[0].text, "Take the crown!");
    EXPECT_FALSE(GetGame()->m_isGameOver);

    m_console.ExecuteCommandString("Map Level2 14,9");
    RunFrames(1);

    EXPECT_TRUE(GetGame()->m_isGameOver);
    EXPECT_TRUE(GetGame()->GetClock().m_paused);
    EXPECT_EQ(GetGame()->m_largeCenterText, "YOU WIN!");
    EXPECT_EQ(GetGame()->m_secondLargeCenterText, "F12 plays again");
    EXPECT_EQ(GetGame()->GetCurrentMap()->FindEntityByName("Crown")->m_dead, true);
}

/*
 * Checks the game module's developer keys on a module that was never started: F1 pauses and
 * resumes the application clock, Enter and the console key open and close the command line, and F4
 * flips the tile grid. A handled key-down returns true, while other event kinds, other keys, or
 * switched-off developer features return false and change nothing. The fixture builds a core on a
 * stepped time system, a console and the module, with developer features switched on.
 */
#include "Application/ApplicationTestSupport.h"
#include "Application/VornGameModule.h"
#include "Console/VornCommandConsoleBasic.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Time/Clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// F4 lies three codes after F1.
constexpr int KEY_F1 = 112;
constexpr int KEY_F4 = 115;

// A game module that was never started: the developer keys reach the current core and console.
class GameModuleDeveloperKeys : public testing::Test
{
protected:
    // Sends only key-down events; the result says whether the module took the key.
    bool Press(int code) { return m_game.HandleInputEvent(INPUT_EVENT_KEYDOWN, code); }
    Clock& GetApplicationClock() { return m_core.GetTimeSystem().GetApplicationClock(); }

    // Members are built in declaration order, so developer features are on before the core,
    // console and module exist.
    DeveloperFeaturesScope m_developerFeatures{true};
    // The stepped time system starting at 0.0 supplies the application clock whose time scale F1
    // changes.
    VornCore m_core{std::make_unique<SteppedTimeSystem>(0.0)};
    VornCommandConsoleBasic m_console;
    VornGameModule m_game;
};

} // namespace

TEST_F(GameModuleDeveloperKeys, F1PausesTheApplicationClockAndResumesItAtFullSpeed)
{
    // Starting at half speed shows that resuming sets 1.0 instead of restoring the scale from
    // before the pause.
    GetApplicationClock().m_timeScale = 0.5f;

    EXPECT_TRUE(Press(KEY_F1));
    EXPECT_EQ(GetApplicationClock().m_timeScale, 0.0f);
    EXPECT_TRUE(Press(KEY_F1));
    EXPECT_EQ(GetApplicationClock().m_timeScale, 1.0f);
    EXPECT_TRUE(Press(KEY_F1));
    EXPECT_EQ(GetApplicationClock().m_timeScale, 0.0f);
}

// Enter opens the command line on one line, the console key opens it expanded; either closes an open one.
TEST_F(GameModuleDeveloperKeys, EnterAndTheConsoleKeyOpenAndCloseTheCommandLine)
{
    EXPECT_TRUE(Press(KEY_RETURN));
    EXPECT_TRUE(m_console.IsCommandLineOpen());
    EXPECT_FALSE(m_console.IsConsoleExpanded());
    EXPECT_TRUE(Press(KEY_OEM_3));
    EXPECT_FALSE(m_console.IsCommandLineOpen());
    EXPECT_TRUE(Press(KEY_OEM_3));
    EXPECT_TRUE(m_console.IsCommandLineOpen());
    EXPECT_TRUE(m_console.IsConsoleExpanded());
    EXPECT_TRUE(Press(KEY_RETURN));
    EXPECT_FALSE(m_console.IsCommandLineOpen());
    EXPECT_FALSE(m_console.IsConsoleExpanded());
}

TEST_F(GameModuleDeveloperKeys, F4FlipsTheTileGrid)
{
    const bool wasShown = VornGameModule::IsTileGridShown();

    EXPECT_TRUE(Press(KEY_F4));
    EXPECT_NE(VornGameModule::IsTileGridShown(), wasShown);
    EXPECT_TRUE(Press(KEY_F4));
    EXPECT_EQ(VornGameModule::IsTileGridShown(), wasShown);
}

TEST_F(GameModuleDeveloperKeys, TakeOnlyKeyPressesOfTheirOwnKeys)
{
    // Only key-down counts: repeat, key-up and character events of the module's own keys are
    // refused.
    EXPECT_FALSE(m_game.HandleInputEvent(INPUT_EVENT_KEYREPEAT, KEY_F1));
    EXPECT_FALSE(m_game.HandleInputEvent(INPUT_EVENT_KEYUP, KEY_F1));
    EXPECT_FALSE(m_game.HandleInputEvent(INPUT_EVENT_CHAR, KEY_RETURN));
    EXPECT_FALSE(Press('A'));
    EXPECT_EQ(GetApplicationClock().m_timeScale, 1.0f);
    EXPECT_FALSE(m_console.IsCommandLineOpen());
}

// The first developer overlay makes the test emitter; before it, Home has nothing to play on.
TEST_F(GameModuleDeveloperKeys, HomeBeforeTheTestEmitterExistsDoesNothing)
{
    EXPECT_TRUE(Press(KEY_HOME));
    EXPECT_EQ(m_game.GetTestEmitter(), nullptr);
}

TEST_F(GameModuleDeveloperKeys, DoNothingWhileTheDeveloperFeaturesAreOff)
{
    // Overrides the fixture's switched-on scope for this test.
    VornCore::SetDeveloperFeaturesOn(false);

    EXPECT_FALSE(Press(KEY_F1));
    EXPECT_FALSE(Press(KEY_RETURN));
    EXPECT_EQ(GetApplicationClock().m_timeScale, 1.0f);
    EXPECT_FALSE(m_console.IsCommandLineOpen());
}

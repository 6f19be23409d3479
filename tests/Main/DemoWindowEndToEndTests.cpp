// The real program plays the shipped demo in its window under the test display, driven as a player would:
// the test gives the window the input focus (the display has no window manager), presses keys through the X
// server's XTEST extension and reads the window's pixels back. Every wait polls with a generous limit; none
// asserts on time.
//
// The window is 640 x 480, the virtual screen 1024 x 768 on it (0.625 pixels a unit). Level1 shows 16 tiles
// down: 48 units, 30 pixels a tile; the camera follows the player but the map is only 24 x 16 tiles, so at
// the start the view sits at its top-left corner (-0.5, -0.5): the world point (x, y) is the pixel
// ((x + 0.5) * 30, (y + 0.5) * 30) until the player has walked past x = 10.
#include "Main/ProgramRunner.h"
#include "Main/WindowScenario.h"
#include "support/TemporaryFolder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would rename gtest's own types.
#include "Main/ProgramWindow.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

constexpr std::chrono::seconds TIME_LIMIT{300};

constexpr Color LEVEL1_TINT{20, 24, 40};
constexpr Color LEVEL2_TINT{70, 20, 40};
constexpr Color GROUND{139, 90, 43};
constexpr Color WALL{110, 110, 120};
constexpr Color PLAYER{50, 110, 230};
constexpr Color CREATURE{220, 50, 50};

// The player's centre while it stands on the upper floor.
constexpr float PLAYER_STANDING_Y = 10.5f - 0.45f;

int ToPixel(float world)
{
    return static_cast<int>((world + 0.5f) * 30.0f);
}

// The middle column of the player's pixels anywhere in the window; -1 while none shows.
int FindPlayerX(const ProgramWindow& window)
{
    long sum = 0;
    long count = 0;
    for (int y = 0; y < window.GetHeight(); ++y) {
        for (int x = 0; x < window.GetWidth(); ++x) {
            if (IsNear(window.At(x, y), PLAYER)) {
                sum += x;
                ++count;
            }
        }
    }
    return count == 0 ? -1 : static_cast<int>(sum / count);
}

// The topmost row of the player's pixels within half a tile of the column; -1 while none shows there.
int FindPlayerTop(const ProgramWindow& window, int column)
{
    for (int y = 0; y < window.GetHeight(); ++y) {
        for (int x = column - 15; x <= column + 15; ++x) {
            if (IsNear(window.At(x, y), PLAYER)) {
                return y;
            }
        }
    }
    return -1;
}

// The console's command line is yellow text (its prompt and what is typed) in a box along the window's
// bottom edge.
int CountCommandLineTextPixels(const ProgramWindow& window)
{
    int count = 0;
    for (int y = window.GetHeight() - 30; y < window.GetHeight(); ++y) {
        for (int x = 0; x < window.GetWidth(); ++x) {
            const Color color = window.At(x, y);
            count += color.r > 180 && color.g > 180 && color.b < 100 ? 1 : 0;
        }
    }
    return count;
}

// Runs the demo in a window of 640 x 480 and plays the scenario on it; SIGTERM then ends the program.
void RunTheDemo(const std::function<void(ProgramWindow&)>& scenario)
{
    TemporaryFolder folder;
    std::filesystem::copy(QUILLON_DATA_FOLDER, folder.GetPath("data"), std::filesystem::copy_options::recursive);
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result =
        PlayWindowScenario(runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, TIME_LIMIT,
                           window, [&](bool&) { scenario(window); });

    ASSERT_TRUE(result.hasPlayed);
    ASSERT_TRUE(result.run.hasExited) << result.run.standardError;
    EXPECT_EQ(result.run.exitStatus, 0) << result.run.standardError;
}

} // namespace

TEST(DemoInItsWindow, PlaysWithTheKeyboardFromTheFirstRoomToTheSecond)
{
    RunTheDemo([&](ProgramWindow& window) {
        // Level1's background, a ground tile, a wall, and the player standing at x = 2.
        ASSERT_TRUE(window.WaitFor(
            [&](const ProgramWindow& w) { return IsNear(w.At(ToPixel(2.0f), ToPixel(PLAYER_STANDING_Y)), PLAYER); }));
        EXPECT_TRUE(IsNear(window.At(ToPixel(3.0f), ToPixel(3.0f)), LEVEL1_TINT));
        EXPECT_TRUE(IsNear(window.At(ToPixel(3.0f), ToPixel(11.0f)), GROUND));
        EXPECT_TRUE(IsNear(window.At(ToPixel(0.0f), ToPixel(5.0f)), WALL));

        // A creature roams the lower floor by itself.
        const int creatureRow = ToPixel(14.5f - 0.35f);
        const int creatureAt = window.FindColumnOf(CREATURE, creatureRow);
        EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
            const int now = w.FindColumnOf(CREATURE, creatureRow);
            return creatureAt >= 0 && now >= 0 && std::abs(now - creatureAt) > 15;
        }));

        // Right held: the player walks until the wall at x = 6 stops it, its edge at 5.5.
        window.SetKey(XK_Right, true);
        EXPECT_TRUE(window.WaitFor(
            [&](const ProgramWindow& w) { return IsNear(w.At(ToPixel(5.0f), ToPixel(PLAYER_STANDING_Y)), PLAYER); }));
        window.SetKey(XK_Right, false);
        EXPECT_FALSE(IsNear(window.At(ToPixel(2.0f), ToPixel(PLAYER_STANDING_Y)), PLAYER));

        // Space lifts it a tile or more, and it lands where it was.
        window.SetKey(XK_space, true);
        EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
            return IsNear(w.At(ToPixel(5.0f), ToPixel(PLAYER_STANDING_Y - 1.5f)), PLAYER);
        }));
        window.SetKey(XK_space, false);
        EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
            return IsNear(w.At(ToPixel(5.0f), ToPixel(PLAYER_STANDING_Y)), PLAYER) &&
                   !IsNear(w.At(ToPixel(5.0f), ToPixel(PLAYER_STANDING_Y - 1.5f)), PLAYER);
        }));

        // Over the wall, jumping while it stands in the way: a held space bar jumps again at each landing,
        // and a jump barely steers, so the player climbs onto the wall and drops beyond it. Then it only
        // walks: off the ledge and along the lower floor into the exit, which leads to Level2 (its tint is
        // the pixel (100, 10), the empty cell (2, 0) at 40 pixels a tile). Jumping all the way would be a
        // gamble: each jump carries it seven tiles, and it could sail over the exit's one cell into the
        // wall behind it and go on hopping there.
        window.SetKey(XK_Right, true);
        window.SetKey(XK_space, true);
        EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) { return FindPlayerX(w) > ToPixel(8.0f); }));
        window.SetKey(XK_space, false);
        EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) { return IsNear(w.At(100, 10), LEVEL2_TINT); }));
        window.SetKey(XK_Right, false);
    });
}

// With the console's command line open (Enter opens it), a held space bar and the letters typed with it are
// text of the line: the player, whose jump is a hold binding on the space bar, stays on the ground through the
// frames that show the letters. Once Escape has cleared and closed the line, the space bar makes it jump.
TEST(DemoInItsWindow, KeysTypedIntoTheCommandLineDoNotReachThePlayer)
{
    RunTheDemo([&](ProgramWindow& window) {
        const int column = ToPixel(2.0f);
        ASSERT_TRUE(window.WaitFor(
            [&](const ProgramWindow& w) { return IsNear(w.At(column, ToPixel(PLAYER_STANDING_Y)), PLAYER); }));
        const int groundTop = FindPlayerTop(window, column);

        window.PressKey(XK_Return);
        ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) { return CountCommandLineTextPixels(w) > 0; }));
        window.SetKey(XK_space, true);
        int highestTop = groundTop;
        for (int letter = 0; letter < 6; ++letter) {
            const int shown = CountCommandLineTextPixels(window);
            window.PressKey(XK_x);
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                const int top = FindPlayerTop(w, column);
                highestTop = top >= 0 ? std::min(highestTop, top) : highestTop;
                return CountCommandLineTextPixels(w) > shown;
            }));
        }
        window.SetKey(XK_space, false);
        EXPECT_GE(highestTop, groundTop - 5) << "the player left the ground while the command line was open";

        // Two presses in a row would read as one held key: each waits for what the one before did.
        const int typed = CountCommandLineTextPixels(window);
        window.PressKey(XK_Escape);
        ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) { return CountCommandLineTextPixels(w) < typed; }));
        window.PressKey(XK_Escape);
        ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) { return CountCommandLineTextPixels(w) == 0; }));
        window.SetKey(XK_space, true);
        EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
            const int top = FindPlayerTop(w, column);
            return top >= 0 && top < groundTop - 15;
        }));
        window.SetKey(XK_space, false);
    });
}

// The real program plays the shipped demo in its window under the test display, driven as a player would:
// the test gives the window the input focus (the display has no window manager), presses keys through the
// X server's XTEST extension and reads the window's pixels back, steering by what it sees. Every wait polls
// with a generous limit; none asserts on time.
//
// The window is 640 x 480 (or VORN_DEMO_WINDOW_WIDTH wide, 4:3), the virtual screen 1024 x 768 on it. Level1
// shows 16 tiles down, Level2 12. In Level1 the map is 16 tiles high, so the camera's top stays at the world's
// y = -0.5 and a world y shows at the pixel row (y + 0.5) * tile; across, the camera follows the player once it
// is past x = 10.2, so the test finds the ladder by its wood rather than by its x. The player is found by its
// blue shirt. With VORN_DEMO_SCREENSHOTS naming a folder, the window is saved there at five moments as PPM
// files (start, ladder-top, gem, room2, won): tools/make-demo-screenshots.py makes the README's picture so.
#include "Main/ProgramRunner.h"
#include "Main/WindowScenario.h"
#include "support/TemporaryFolder.h"

#include "Main/ProgramWindow.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

constexpr std::chrono::seconds DEMO_RUN_TIME_LIMIT{400};

constexpr Color LEVEL1_TINT{34, 44, 74};
constexpr Color LEVEL2_TINT{60, 34, 70};
constexpr Color GOLD{255, 214, 64};

// Blue well above green: the edges of the cyan texts and the gem, blended into the sky, are blue too, but
// not so far above their green.
bool IsShirt(const Color& c)
{
    return c.b > 170 && c.b - c.r > 100 && c.b - c.g > 60 && c.g > 80;
}

// The ladder's rails, of lit and shaded wood.
bool IsLadderWood(const Color& c)
{
    return c.r >= 105 && c.r <= 195 && c.g >= 68 && c.g <= 130 && c.b >= 30 && c.b <= 68 && c.r > c.g + 30;
}

// The word left where the gem was taken, in (0, 220, 220): no other cyan has so little red.
bool IsGemWord(const Color& c)
{
    return c.r < 10 && c.g > 200 && c.b > 200;
}

struct Spot
{
    int x = -1;
    int y = -1;
    bool IsFound() const { return x >= 0; }
};

// The middle of the pixels that match, in the part of the window from left to right and top to bottom.
Spot FindMiddleOf(const ProgramWindow& window, bool (*matches)(const Color&), int left, int top, int right, int bottom)
{
    long sumX = 0, sumY = 0, count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (matches(window.At(x, y))) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    return count < 3 ? Spot{} : Spot{static_cast<int>(sumX / count), static_cast<int>(sumY / count)};
}

class DemoPlayer
{
public:
    explicit DemoPlayer(ProgramWindow& window) : m_window(window) {}

    int Tile() const { return m_window.GetHeight() / 16; }
    int RowOf(float worldY) const { return static_cast<int>((worldY + 0.5f) * static_cast<float>(Tile())); }
    Spot Player() const { return FindAll(IsShirt); }
    Spot FindAll(bool (*matches)(const Color&)) const
    {
        return FindMiddleOf(m_window, matches, 0, 0, m_window.GetWidth(), m_window.GetHeight());
    }
    // A point of sky in both rooms, clear of texts and tiles.
    Color Sky() const { return m_window.At(m_window.GetWidth() * 300 / 1024, m_window.GetHeight() * 128 / 768); }

    bool WaitFor(const std::function<bool()>& condition)
    {
        return m_window.WaitFor([&](const ProgramWindow&) { return condition(); });
    }
    // Holds the key until the condition holds (or the wait gives up), then lets it go.
    bool HoldUntil(ProgramWindow::Key key, const std::function<bool()>& condition)
    {
        m_window.SetKey(key, true);
        const bool met = WaitFor(condition);
        m_window.SetKey(key, false);
        return met;
    }
    void Tap(ProgramWindow::Key key, int milliseconds)
    {
        m_window.SetKey(key, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        m_window.SetKey(key, false);
    }
    // The player's spot once it has stopped moving: the same in two reads half a second apart.
    Spot StillPlayer()
    {
        Spot before;
        Spot now;
        WaitFor([&] {
            before = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(450));
            m_window.Read();
            now = Player();
            return now.IsFound() && before.IsFound() && std::abs(now.x - before.x) <= 1 &&
                   std::abs(now.y - before.y) <= 1;
        });
        return now;
    }
    void Shoot(const char* name) const
    {
        const char* folder = std::getenv("VORN_DEMO_SCREENSHOTS");
        if (folder && *folder) {
            m_window.WriteImage(std::string(folder) + "/" + name + ".ppm");
        }
    }

private:
    ProgramWindow& m_window;
};

// The won screen's first centre text, in gold, in the middle half of the window.
Spot FindWonText(const ProgramWindow& window)
{
    return FindMiddleOf(
        window, [](const Color& c) { return IsNear(c, GOLD, 3); }, 0, window.GetHeight() / 4, window.GetWidth(),
        window.GetHeight() * 3 / 4);
}

std::string WindowWidth()
{
    const char* width = std::getenv("VORN_DEMO_WINDOW_WIDTH");
    return width && *width ? width : "640";
}

// The topmost row of the player's shirt within half a tile of the column; -1 while none shows there.
int FindPlayerTop(const ProgramWindow& window, int column, int tile)
{
    for (int y = 0; y < window.GetHeight(); ++y) {
        for (int x = column - tile / 2; x <= column + tile / 2; ++x) {
            if (IsShirt(window.At(x, y))) {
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

// Runs the demo in its window and plays the scenario on it; SIGTERM then ends the program.
void RunTheDemo(const std::function<void(ProgramWindow&)>& scenario)
{
    TemporaryFolder folder;
    std::filesystem::copy(QUILLON_DATA_FOLDER, folder.GetPath("data"), std::filesystem::copy_options::recursive);
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());
    const WindowScenarioResult result =
        PlayWindowScenario(runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", WindowWidth()},
                           DEMO_RUN_TIME_LIMIT, window, [&](bool&) { scenario(window); });

    ASSERT_TRUE(result.hasPlayed);
    ASSERT_TRUE(result.run.hasExited) << result.run.standardError;
    EXPECT_EQ(result.run.exitStatus, 0) << result.run.standardError;
}

} // namespace

TEST(DemoInItsWindow, PlaysFromTheStartToTheWonScreenAndAgain)
{
    RunTheDemo([&](ProgramWindow& window) {
        DemoPlayer play(window);
        // Level1: the player stands on the upper floor left of the wall one tile high at x = 6.
        ASSERT_TRUE(play.WaitFor([&] { return IsNear(play.Sky(), LEVEL1_TINT) && play.Player().IsFound(); }));
        const int tile = play.Tile();
        const Spot start = play.StillPlayer();
        EXPECT_NEAR(start.x, 2.5 * tile, tile * 0.5);
        EXPECT_NEAR(start.y, play.RowOf(10.05f), tile * 0.5);
        play.Shoot("start");

        // Right alone walks it to the wall and stops it there; Space lifts it a tile or more.
        EXPECT_TRUE(play.HoldUntil(XK_Right, [&] { return play.Player().x > 4 * tile; }));
        window.SetKey(XK_Right, true);
        const Spot atWall = play.StillPlayer();
        window.SetKey(XK_Right, false);
        EXPECT_NEAR(atWall.x, 5.6 * tile, tile * 0.5);
        EXPECT_TRUE(play.HoldUntil(XK_space, [&] { return play.Player().y < atWall.y - tile; }));
        EXPECT_NEAR(play.StillPlayer().y, atWall.y, tile * 0.2);

        // Over the wall with Right and Space held, then on to the ladder, found by its wood on the row
        // y = 8 between the floor and the platform, left of where the map's right wall comes into view.
        window.SetKey(XK_space, true);
        EXPECT_TRUE(play.HoldUntil(XK_Right, [&] { return play.Player().x > static_cast<int>(7.5 * tile); }));
        window.SetKey(XK_space, false);
        play.StillPlayer();
        const int ladderRow = play.RowOf(8.0f);
        auto ladderX = [&] {
            return FindMiddleOf(window, IsLadderWood, 2 * tile, ladderRow, window.GetWidth() * 19 / 20,
                                ladderRow + 1)
                .x;
        };
        ASSERT_TRUE(play.WaitFor([&] { return ladderX() > 0; }));
        EXPECT_TRUE(play.HoldUntil(XK_Right, [&] { return play.Player().x > ladderX() - tile; }));
        Spot below = play.StillPlayer();
        for (int nudge = 0; nudge < 20 && below.x < ladderX() - tile * 7 / 10; ++nudge) {
            play.Tap(XK_Right, 40);
            below = play.StillPlayer();
        }
        for (int nudge = 0; nudge < 20 && below.x > ladderX() + tile * 7 / 10; ++nudge) {
            play.Tap(XK_Left, 40);
            below = play.StillPlayer();
        }

        // Up climbs, a little off the ladder's middle, to the top: level with the platform, where it stays
        // while Up is held.
        window.SetKey(XK_Up, true);
        EXPECT_TRUE(play.WaitFor([&] { return play.Player().y < play.RowOf(7.0f); }));
        const Spot top = play.StillPlayer();
        EXPECT_NEAR(top.y, play.RowOf(6.05f), tile * 0.4);
        EXPECT_NEAR(top.x, ladderX(), tile * 0.2);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        window.Read();
        EXPECT_NEAR(play.Player().y, top.y, 1);
        play.Shoot("ladder-top");
        window.SetKey(XK_Up, false);

        // Left steps off onto the platform and to the gem, which leaves its word.
        // The gem's sparkle can hide the player's shirt in the frame where the word shows: its height is read
        // in the first frame that shows it.
        EXPECT_TRUE(play.HoldUntil(XK_Left, [&] { return play.FindAll(IsGemWord).IsFound(); }));
        play.Shoot("gem");
        ASSERT_TRUE(play.WaitFor([&] { return play.Player().IsFound(); }));
        EXPECT_NEAR(play.Player().y, top.y, tile * 0.3);

        // Right: back over the ladder's top, down to the upper floor, off the ledge to the lower floor
        // and through the door to Level2.
        EXPECT_TRUE(play.HoldUntil(XK_Right, [&] { return IsNear(play.Sky(), LEVEL2_TINT); }));
        ASSERT_TRUE(play.WaitFor([&] { return play.Player().IsFound(); }));
        play.StillPlayer();
        play.Shoot("room2");

        // Level2 shows the whole room, 12 tiles down: the world x is the pixel / tile - 0.5. Over the wall
        // hopping, back against it for a run-up, a jump at full speed over the spikes at x = 9 and on,
        // hopping, onto the pedestal at x = 14 and the crown on it: the won screen.
        auto roomX = [&] { return static_cast<float>(play.Player().x) * 12.0f / window.GetHeight() - 0.5f; };
        window.SetKey(XK_space, true);
        EXPECT_TRUE(play.HoldUntil(XK_Right, [&] { return roomX() > 5.9f; }));
        window.SetKey(XK_space, false);
        play.StillPlayer();
        EXPECT_TRUE(play.HoldUntil(XK_Left, [&] { return roomX() < 6.1f; }));
        play.StillPlayer();
        window.SetKey(XK_Right, true);
        EXPECT_TRUE(play.WaitFor([&] { return roomX() > 7.0f; }));
        window.SetKey(XK_space, true);
        EXPECT_TRUE(play.WaitFor([&] { return FindWonText(window).IsFound(); }));
        window.SetKey(XK_space, false);
        window.SetKey(XK_Right, false);
        EXPECT_FALSE(IsNear(play.Sky(), LEVEL2_TINT)); // dimmed
        play.Shoot("won");

        // F12 plays again, from the start of Level1.
        play.Tap(XK_F12, 60);
        EXPECT_TRUE(play.WaitFor([&] { return IsNear(play.Sky(), LEVEL1_TINT) && play.Player().IsFound(); }));
        EXPECT_NEAR(play.StillPlayer().x, start.x, tile * 0.5);
    });
}

// With the console's command line open (Enter opens it), a held space bar and the letters typed with it are
// text of the line: the player, whose jump is a hold binding on the space bar, stays on the ground through the
// frames that show the letters. Once Escape has cleared and closed the line, the space bar makes it jump.
TEST(DemoInItsWindow, KeysTypedIntoTheCommandLineDoNotReachThePlayer)
{
    RunTheDemo([&](ProgramWindow& window) {
        DemoPlayer play(window);
        ASSERT_TRUE(play.WaitFor([&] { return IsNear(play.Sky(), LEVEL1_TINT) && play.Player().IsFound(); }));
        const int tile = play.Tile();
        const int column = play.StillPlayer().x;
        const int groundTop = FindPlayerTop(window, column, tile);

        window.PressKey(XK_Return);
        ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) { return CountCommandLineTextPixels(w) > 0; }));
        window.SetKey(XK_space, true);
        int highestTop = groundTop;
        for (int letter = 0; letter < 6; ++letter) {
            const int shown = CountCommandLineTextPixels(window);
            window.PressKey(XK_x);
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                const int top = FindPlayerTop(w, column, tile);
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
            const int top = FindPlayerTop(w, column, tile);
            return top >= 0 && top < groundTop - tile / 2;
        }));
        window.SetKey(XK_space, false);
    });
}

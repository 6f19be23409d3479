// The pointer in the real program is where the user points. The program starts with its default window,
// which the test then drags to another place away from the screen's origin; the pointer is moved over it
// through XTEST, as a pointing device moves it, and also warped there, as a remote desktop or a
// pointer-sharing tool puts it, without any device moving. Wherever it is put: Home plays the test effect
// under it, the sprite-sheet inspector (F2) shows the sprite under it, and the demo window's buttons take the
// focus under it and answer Enter and clicks. Every wait polls with a generous limit; none asserts on time.
//
// The shipped demo's first sprite sheet, Tiles, has 8 x 4 cells of 48 texels; the inspector draws it into the
// square from (50, 50) to (718, 718) of the 1024 x 768 virtual screen keeping its aspect, so from (50, 50) to
// (718, 384), 83.5 units a cell; its first sample, the hovered sprite drawn plainly, is the 60-unit square at
// (744, 80).
#include "Main/DemoWindowOnScreen.h"
#include "Main/ProgramFolder.h"
#include "Main/ProgramRunner.h"
#include "Main/ProgramWindow.h"
#include "Main/WindowScenario.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>

namespace {

constexpr std::chrono::seconds POINTER_RUN_TIME_LIMIT{300};
// Where the test puts the window: well away from the screen's origin and from where the program put it.
constexpr int WINDOW_SCREEN_X = 41;
constexpr int WINDOW_SCREEN_Y = 173;

// Two empty places of Level1's sky, far apart and clear of the demo window.
constexpr VirtualPoint FIRST_EFFECT_PLACE{150.0f, 160.0f};
constexpr VirtualPoint SECOND_EFFECT_PLACE{420.0f, 180.0f};
// The test effect's particles within this many pixels of its place, brighter than anything of the sky.
constexpr int EFFECT_RADIUS = 40;
constexpr int EFFECT_MIN_BRIGHT_PIXELS = 10;
constexpr std::chrono::seconds EFFECT_WAIT{3};

constexpr float SHEET_MARGIN = 50.0f;
constexpr float SHEET_CELL_WIDTH = 668.0f / 8.0f;
constexpr float SHEET_CELL_HEIGHT = 668.0f / 8.0f;
constexpr VirtualPoint PLAIN_SAMPLE_CENTRE{744.0f + 30.0f, 80.0f + 30.0f};
// The colours at the centres of two of the sheet's cells (tools/make-demo-sprites.py): the platform's wood
// and the exit door's window.
constexpr Color PLATFORM{136, 94, 50}; // cell (2, 0)
constexpr Color DOOR{235, 245, 197};   // cell (5, 0)

constexpr const char* CONSOLE_ACTIVATED = "TRACKED WIDGET: UI Widget \"Console\" (#";
constexpr const char* ACTIVATED_END = ") was Activated!";

VirtualPoint SheetCellCentre(int column, int row)
{
    return {SHEET_MARGIN + (static_cast<float>(column) + 0.5f) * SHEET_CELL_WIDTH,
            SHEET_MARGIN + (static_cast<float>(row) + 0.5f) * SHEET_CELL_HEIGHT};
}

int CountBrightPixelsNear(const ProgramWindow& window, const VirtualPoint& point)
{
    const int centreX = PixelX(window, point);
    const int centreY = PixelY(window, point);
    int count = 0;
    for (int y = centreY - EFFECT_RADIUS; y <= centreY + EFFECT_RADIUS; ++y) {
        for (int x = centreX - EFFECT_RADIUS; x <= centreX + EFFECT_RADIUS; ++x) {
            const Color color = window.At(x, y);
            count += color.r + color.g + color.b > 250 ? 1 : 0;
        }
    }
    return count;
}

// Home plays the test effect where the program last read the pointer. A press that comes before it has read
// the pointer's new place plays the effect where the pointer was, so Home is pressed again until the effect
// shows at the point or the limit passes.
bool PlayTestEffectUntilItShowsAt(ProgramWindow& window, const VirtualPoint& point)
{
    const auto end = std::chrono::steady_clock::now() + WAIT_LIMIT;
    while (std::chrono::steady_clock::now() < end) {
        window.PressKey(XK_Home);
        if (window.WaitFor(
                [&](const ProgramWindow& w) { return CountBrightPixelsNear(w, point) >= EFFECT_MIN_BRIGHT_PIXELS; },
                EFFECT_WAIT)) {
            return true;
        }
    }
    return false;
}

bool IsSkyDarkAt(const ProgramWindow& window, const VirtualPoint& point)
{
    return CountBrightPixelsNear(window, point) == 0;
}

} // namespace

TEST(PointerInTheProgram, IsWhereTheUserPointsWithTheWindowAwayFromTheScreensOrigin)
{
    TemporaryFolder folder;
    PrepareProgramFolder(folder, {"UIB.CreateWidgetFromDefinition DemoWindow",
                                  "UIB.SetDefaultProperty Console Tracked true", "UIB.PushWindow DemoWindow"});
    const std::filesystem::path logPath = folder.GetPath("user-data/application.log.txt");
    auto countConsoleActivations = [&] { return CountLinesWith(ReadFile(logPath), CONSOLE_ACTIVATED, ACTIVATED_END); };
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result = PlayWindowScenario(
        runner, {"-userBaseDir", folder.GetPath("user-data")}, POINTER_RUN_TIME_LIMIT, window, [&](bool& endsProgram) {
            window.MoveTo(WINDOW_SCREEN_X, WINDOW_SCREEN_Y);
            window.Focus();
            window.MovePointerTo(2, 2);
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return ButtonsShow(w, BUTTON_IDLE, BUTTON_IDLE) && IsSkyDarkAt(w, FIRST_EFFECT_PLACE) &&
                       IsSkyDarkAt(w, SECOND_EFFECT_PLACE);
            })) << DescribeButtons(window);

            // Home: the test effect where the pointer is, moved there or warped there.
            window.MovePointerTo(PixelX(window, FIRST_EFFECT_PLACE), PixelY(window, FIRST_EFFECT_PLACE));
            EXPECT_TRUE(PlayTestEffectUntilItShowsAt(window, FIRST_EFFECT_PLACE));
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return IsSkyDarkAt(w, FIRST_EFFECT_PLACE) && IsSkyDarkAt(w, SECOND_EFFECT_PLACE);
            }));
            window.WarpPointerTo(PixelX(window, SECOND_EFFECT_PLACE), PixelY(window, SECOND_EFFECT_PLACE));
            EXPECT_TRUE(PlayTestEffectUntilItShowsAt(window, SECOND_EFFECT_PLACE));

            // F2: the inspector's plain sample is the sprite under the pointer.
            window.PressKey(XK_F2);
            const VirtualPoint platform = SheetCellCentre(2, 0);
            window.MovePointerTo(PixelX(window, platform), PixelY(window, platform));
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return IsNear(ColorAt(w, PLAIN_SAMPLE_CENTRE), PLATFORM);
            })) << Describe(window, PLAIN_SAMPLE_CENTRE);
            const VirtualPoint door = SheetCellCentre(5, 0);
            window.WarpPointerTo(PixelX(window, door), PixelY(window, door));
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return IsNear(ColorAt(w, PLAIN_SAMPLE_CENTRE), DOOR);
            })) << Describe(window, PLAIN_SAMPLE_CENTRE);
            window.PressKey(XK_F2);

            // The button under the pointer takes the focus; Enter activates it, and so does a click.
            window.MovePointerTo(PixelX(window, CONSOLE_BUTTON_CENTRE), PixelY(window, CONSOLE_BUTTON_CENTRE));
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return ButtonsShow(w, BUTTON_FOCUSED, BUTTON_IDLE);
            })) << DescribeButtons(window);
            window.PressKey(XK_Return);
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow&) { return countConsoleActivations() == 1; }));
            window.Click();
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow&) { return countConsoleActivations() == 2; }));

            window.WarpPointerTo(PixelX(window, QUIT_BUTTON_CENTRE), PixelY(window, QUIT_BUTTON_CENTRE));
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return ButtonsShow(w, BUTTON_IDLE, BUTTON_FOCUSED);
            })) << DescribeButtons(window);
            window.Click();
            endsProgram = true;
        });

    ASSERT_TRUE(result.hasPlayed);
    ExpectEndedByItself(result, "the click on Quit");
}

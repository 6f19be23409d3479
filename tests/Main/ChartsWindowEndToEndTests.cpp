// The real program shows the shipped charts demo window, made and pushed by a user autoexec script: within
// moments its line graph's plot holds band pixels (its periodic lines feed it), and its progress bar's fill
// takes more than one length as its periodic lines change the value. Every wait polls with a generous limit;
// none asserts on time.
#include "Main/ProgramFolder.h"
#include "Main/ProgramRunner.h"
#include "Main/WindowScenario.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would rename gtest's own types.
#include "Main/DemoWindowOnScreen.h"
#include "Main/ProgramWindow.h"

#include <chrono>
#include <set>
#include <string>

namespace {

constexpr std::chrono::seconds CHARTS_TIME_LIMIT{300};
constexpr int CHARTS_WINDOW_SCREEN_X = 41;
constexpr int CHARTS_WINDOW_SCREEN_Y = 137;

// ChartsDemoWindow (Global/UI/Charts.Layout.xml) at (252, 160) with the theme's interior padding of 8. Its line
// graph at (0, 36), 480 x 200: the legend takes the top 20 and the range key the left 30 of it, the rest is
// the plot. Its progress bar at (0, 248), 480 x 28: the bar from 40 % to 90 % of its width.
constexpr float CHARTS_INTERIOR_X = 252.0f + 8.0f;
constexpr float CHARTS_INTERIOR_Y = 160.0f + 8.0f;
constexpr float PLOT_LEFT = CHARTS_INTERIOR_X + 30.0f;
constexpr float PLOT_RIGHT = CHARTS_INTERIOR_X + 480.0f;
constexpr float PLOT_TOP = CHARTS_INTERIOR_Y + 36.0f + 20.0f;
constexpr float PLOT_BOTTOM = CHARTS_INTERIOR_Y + 36.0f + 200.0f;
constexpr float BAR_LEFT = CHARTS_INTERIOR_X + 0.4f * 480.0f;
constexpr float BAR_RIGHT = CHARTS_INTERIOR_X + 0.9f * 480.0f;
// A row near the bar's top edge, above the percentage text.
constexpr float BAR_PROBE_Y = CHARTS_INTERIOR_Y + 248.0f + 3.0f;

// The first series runs from yellow at the bottom of the range to red at the top: red, little blue.
bool IsBandPixel(const Color& color)
{
    return color.r > 150 && color.b < 90;
}

// The fill runs from yellow at its top to orange at its bottom.
bool IsFillPixel(const Color& color)
{
    return color.r > 200 && color.g > 100 && color.b < 90;
}

int CountBandPixels(const ProgramWindow& window)
{
    int count = 0;
    const int left = PixelX(window, {PLOT_LEFT + 2.0f, 0.0f});
    const int right = PixelX(window, {PLOT_RIGHT - 2.0f, 0.0f});
    for (int y = PixelY(window, {0.0f, PLOT_TOP + 2.0f}); y < PixelY(window, {0.0f, PLOT_BOTTOM - 2.0f}); y += 2) {
        for (int x = left; x < right; x += 2) {
            count += IsBandPixel(window.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

int MeasureFill(const ProgramWindow& window)
{
    int width = 0;
    const int y = PixelY(window, {0.0f, BAR_PROBE_Y});
    for (int x = PixelX(window, {BAR_LEFT, 0.0f}); x < PixelX(window, {BAR_RIGHT, 0.0f}); ++x) {
        width += IsFillPixel(window.At(x, y)) ? 1 : 0;
    }
    return width;
}

} // namespace

TEST(ChartsWindowInTheProgram, ThePlotFillsWithBandsAndTheProgressFillMoves)
{
    TemporaryFolder folder;
    PrepareProgramFolder(folder,
                         {"UIB.CreateWidgetFromDefinition ChartsDemoWindow", "UIB.PushWindow ChartsDemoWindow"});
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result = PlayWindowScenario(
        runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, CHARTS_TIME_LIMIT, window,
        [&](bool&) {
            window.MoveTo(CHARTS_WINDOW_SCREEN_X, CHARTS_WINDOW_SCREEN_Y);
            window.Focus();
            window.MovePointerTo(2, 2);
            EXPECT_TRUE(window.WaitFor([](const ProgramWindow& w) { return CountBandPixels(w) > 200; }))
                << "the plot holds bands";
            std::set<int> widths;
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                const int width = MeasureFill(w);
                if (width > 0) {
                    widths.insert(width);
                }
                return widths.size() >= 2;
            })) << "the fill moves";
        });

    ASSERT_TRUE(result.hasPlayed) << result.run.standardError;
    EXPECT_EQ(result.run.standardError.find("ERROR"), std::string::npos) << result.run.standardError;
    const std::string htmlLog = ReadFile(folder.GetPath("user-data/application.log.html"));
    EXPECT_EQ(htmlLog.find("color:rgb(255,0,0)"), std::string::npos) << "no red line: " << htmlLog;
}

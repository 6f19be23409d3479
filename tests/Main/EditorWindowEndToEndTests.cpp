// The real program shows the editor's strip along the top of its window at start-up, its menu bar framed in
// red by the editor, and a click on the menu "Editor" opens its popup below the strip. Every wait polls with a
// generous limit; none asserts on time.
#include "Main/DemoWindowOnScreen.h"
#include "Main/ProgramFolder.h"
#include "Main/ProgramRunner.h"
#include "Main/ProgramWindow.h"
#include "Main/WindowScenario.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::chrono::seconds EDITOR_TIME_LIMIT{300};

// Global/UI/Editor.Layout.xml: the strip's menu bar, framed in red, runs across the whole window; the menu
// "Editor" stands at its left end, (4, 2) in virtual units, and its popup opens below it with the items
// "Console", "View" and "Quit", one below the other, each as high as the others.
constexpr VirtualPoint EDITOR_MENU_TITLE{14.0f, 10.0f};
// A column through the popup, clear of the menu's title.
constexpr VirtualPoint EDITOR_POPUP_COLUMN{64.0f, 0.0f};

bool IsRed(const Color& color)
{
    return color.r > 200 && color.g < 60 && color.b < 60;
}

// The first row below the top one that is red across nine tenths of the window: the frame's bottom edge.
int FindFramesBottomRow(const ProgramWindow& window)
{
    for (int y = 2; y < window.GetHeight() / 4; ++y) {
        int red = 0;
        for (int x = 0; x < window.GetWidth(); ++x) {
            red += IsRed(window.At(x, y)) ? 1 : 0;
        }
        if (red > window.GetWidth() * 9 / 10) {
            return y;
        }
    }
    return -1;
}

std::vector<Color> ColumnOf(const ProgramWindow& window, int x)
{
    std::vector<Color> column;
    for (int y = 0; y < window.GetHeight(); ++y) {
        column.push_back(window.At(x, y));
    }
    return column;
}

// The last row, below the given one, of the first run of rows whose colour differs from the earlier column's;
// -1 when none does.
int FindChangedRunBottom(const ProgramWindow& window, int x, int below, const std::vector<Color>& before)
{
    int y = below;
    while (y < window.GetHeight() && IsNear(window.At(x, y), before[y])) {
        ++y;
    }
    if (y == window.GetHeight()) {
        return -1;
    }
    while (y + 1 < window.GetHeight() && !IsNear(window.At(x, y + 1), before[y + 1])) {
        ++y;
    }
    return y;
}

} // namespace

TEST(EditorWindowInTheProgram, ShowsTheFramedStripAndOpensItsMenuOnAClick)
{
    TemporaryFolder folder;
    PrepareProgramFolder(folder, {});
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result = PlayWindowScenario(
        runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, EDITOR_TIME_LIMIT, window,
        [&](bool&) {
            window.MovePointerTo(PixelX(window, {512.0f, 600.0f}), PixelY(window, {512.0f, 600.0f}));
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) { return FindFramesBottomRow(w) > 0; }))
                << "the red frame along the strip";
            const int frameBottom = FindFramesBottomRow(window);
            EXPECT_LT(frameBottom, PixelY(window, {0.0f, 40.0f})) << "a slim strip";
            const int column = PixelX(window, EDITOR_POPUP_COLUMN);
            const std::vector<Color> before = ColumnOf(window, column);

            window.MovePointerTo(PixelX(window, EDITOR_MENU_TITLE), PixelY(window, EDITOR_MENU_TITLE));
            window.Click();
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return FindChangedRunBottom(w, column, frameBottom + 2, before) > frameBottom + 2;
            })) << "the popup below the menu";
        });

    ASSERT_TRUE(result.hasPlayed);
    ASSERT_TRUE(result.run.hasExited) << result.run.standardError;
    EXPECT_EQ(result.run.exitStatus, 0) << result.run.standardError;
}

// The real program shows the shipped containers demo window, made and pushed by a user autoexec script, and
// the test uses it as a user would, through XTEST: a click on the second tab's button changes the page on the
// screen and a click on the first button brings the first page back; a click on the folded rollup's title
// unfolds its content below the title. Every wait polls with a generous limit; none asserts on time.
#include "Main/ProgramFolder.h"
#include "Main/ProgramRunner.h"
#include "Main/WindowScenario.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would rename gtest's own types.
#include "Main/DemoWindowOnScreen.h"
#include "Main/ProgramWindow.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::chrono::seconds CONTAINERS_TIME_LIMIT{300};
constexpr int CONTAINERS_WINDOW_SCREEN_X = 41;
constexpr int CONTAINERS_WINDOW_SCREEN_Y = 133;

// ContainersDemoWindow (Global/UI/Containers.Layout.xml) at (242, 104) with the theme's interior padding of 8:
// the tab strip at (0, 34) inside it with buttons of 120 x 30 side by side, the tab view's pages at (0, 70),
// 520 x 430; on the first page the plain rollup at (4, 4), its title 240 x 26 and its content below.
constexpr float CONTAINERS_INTERIOR_X = 242.0f + 8.0f;
constexpr float CONTAINERS_INTERIOR_Y = 104.0f + 8.0f;
constexpr VirtualPoint FIRST_TAB_BUTTON{CONTAINERS_INTERIOR_X + 60.0f, CONTAINERS_INTERIOR_Y + 34.0f + 15.0f};
constexpr VirtualPoint SECOND_TAB_BUTTON{CONTAINERS_INTERIOR_X + 180.0f, CONTAINERS_INTERIOR_Y + 34.0f + 15.0f};
constexpr float PAGE_X = CONTAINERS_INTERIOR_X;
constexpr float PAGE_Y = CONTAINERS_INTERIOR_Y + 70.0f;
constexpr VirtualPoint PLAIN_ROLLUP_TITLE{PAGE_X + 4.0f + 120.0f, PAGE_Y + 4.0f + 13.0f};
constexpr float PLAIN_ROLLUP_CONTENT_Y = PAGE_Y + 4.0f + 26.0f;

// Text is light; the game's moving map shows only dimmed through the window.
bool IsLightPixel(const Color& color)
{
    return color.r > 150 && color.g > 150 && color.b > 150;
}

std::vector<int> ReadPage(const ProgramWindow& window)
{
    return ReadPicture(window, PAGE_X, PAGE_Y, 520.0f, 300.0f, IsLightPixel);
}

std::vector<int> ReadPlainRollupContent(const ProgramWindow& window)
{
    return ReadPicture(window, PAGE_X + 4.0f, PLAIN_ROLLUP_CONTENT_Y, 240.0f, 60.0f, IsLightPixel);
}

} // namespace

TEST(ContainersWindowInTheProgram, TabButtonsSwitchThePageAndARollupsTitleUnfoldsIt)
{
    TemporaryFolder folder;
    PrepareProgramFolder(
        folder, {"UIB.CreateWidgetFromDefinition ContainersDemoWindow", "UIB.PushWindow ContainersDemoWindow"});
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result =
        PlayWindowScenario(runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"},
                           CONTAINERS_TIME_LIMIT, window, [&](bool&) {
                               window.MoveTo(CONTAINERS_WINDOW_SCREEN_X, CONTAINERS_WINDOW_SCREEN_Y);
                               window.Focus();
                               window.MovePointerTo(2, 2);
                               // The first page's picture once the window has appeared and stands still.
                               const std::vector<int> firstPage = ReadWhenChanged(window, ReadPage, {}, 200);

                               ClickAt(window, SECOND_TAB_BUTTON);
                               window.MovePointerTo(2, 2);
                               const std::vector<int> secondPage = ReadWhenChanged(window, ReadPage, firstPage, 200);
                               EXPECT_GT(CountChangedPixels(firstPage, secondPage), 200) << "the second page shows";

                               ClickAt(window, FIRST_TAB_BUTTON);
                               window.MovePointerTo(2, 2);
                               const std::vector<int> backAgain = ReadWhenChanged(window, ReadPage, secondPage, 200);
                               EXPECT_LT(CountChangedPixels(firstPage, backAgain), 20) << "the first page is back";

                               const std::vector<int> folded = ReadPlainRollupContent(window);
                               ClickAt(window, PLAIN_ROLLUP_TITLE);
                               window.MovePointerTo(2, 2);
                               const std::vector<int> unfolded =
                                   ReadWhenChanged(window, ReadPlainRollupContent, folded, 50);
                               EXPECT_GT(CountChangedPixels(folded, unfolded), 50) << "the rollup's content shows";
                           });

    ASSERT_TRUE(result.hasPlayed) << result.run.standardError;
    EXPECT_EQ(result.run.standardError.find("ERROR"), std::string::npos) << result.run.standardError;
    const std::string htmlLog = ReadFile(folder.GetPath("user-data/application.log.html"));
    EXPECT_EQ(htmlLog.find("color:rgb(255,0,0)"), std::string::npos) << "no red line: " << htmlLog;
}

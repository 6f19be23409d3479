// The real program shows the shipped demo window of the widget toolkit, made and pushed by a user autoexec
// script, and the test uses it as a user would: the pointer over "Quit" gives the button the focus, and a
// click on it ends the program with status 0. A tracked demo window writes its property dump and the lines
// of its show animation to the log. Every wait polls with a generous limit; none asserts on time.
#include "Main/DemoWindowOnScreen.h"
#include "Main/ProgramFolder.h"
#include "Main/ProgramRunner.h"
#include "Main/ProgramWindow.h"
#include "Main/WindowScenario.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr std::chrono::seconds TOOLKIT_RUN_TIME_LIMIT{300};

// Where the piece stands in the text, from the position on; npos when it does not.
size_t FindFrom(const std::string& text, const std::string& piece, size_t position)
{
    return position == std::string::npos ? std::string::npos : text.find(piece, position);
}

} // namespace

TEST(ToolkitWindowInTheProgram, ShowsTheDemoWindowAndQuitsWhenItsQuitButtonIsClicked)
{
    TemporaryFolder folder;
    PrepareProgramFolder(folder, {"UIB.CreateWidgetFromDefinition DemoWindow", "UIB.PushWindow DemoWindow"});
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result = PlayWindowScenario(
        runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, TOOLKIT_RUN_TIME_LIMIT, window,
        [&](bool& endsProgram) {
            // Both buttons drawn where the layout puts them, neither focused while the pointer is elsewhere.
            window.MovePointerTo(2, 2);
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return ButtonsShow(w, BUTTON_IDLE, BUTTON_IDLE);
            })) << DescribeButtons(window);

            // The pointer over Quit gives it the focus (lighter, less shaded), then the click activates it.
            window.MovePointerTo(PixelX(window, QUIT_BUTTON_CENTRE), PixelY(window, QUIT_BUTTON_CENTRE));
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return ButtonsShow(w, BUTTON_IDLE, BUTTON_FOCUSED);
            })) << DescribeButtons(window);
            window.Click();
            endsProgram = true;
        });

    ASSERT_TRUE(result.hasPlayed);
    ExpectEndedByItself(result, "the click on Quit");
    EXPECT_NE(result.run.standardError.find("> UIB.PushWindow DemoWindow"), std::string::npos)
        << result.run.standardError;
}

// The demo window tracked through a typed property: its dump comes first in the log, then the tracking
// lines of the default theme's show animation (UIWindowShow), chosen as the window appeared, starting at the
// first frame's update and finishing as the window becomes Idle. SIGTERM then ends the program cleanly.
TEST(ToolkitWindowInTheProgram, ATrackedDemoWindowLogsItsDumpAndItsShowAnimation)
{
    TemporaryFolder folder;
    PrepareProgramFolder(folder,
                         {"UIB.CreateWidgetFromDefinition DemoWindow", "UIB.SetDefaultProperty DemoWindow Tracked true",
                          "UIB.PushWindow DemoWindow", "UIB.DumpWidgetProperties DemoWindow"});
    const std::filesystem::path logPath = folder.GetPath("user-data/application.log.txt");
    const std::string finishedLine = "finished Appearing state anim UIWindowShow at frame=";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());
    bool hasAskedToQuit = false;
    const auto start = std::chrono::steady_clock::now();

    const ProgramRunResult result = runner.Run(
        {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, TOOLKIT_RUN_TIME_LIMIT, [&](int processId) {
            const bool finished = ReadFile(logPath).find(finishedLine) != std::string::npos;
            if (!hasAskedToQuit && (finished || std::chrono::steady_clock::now() - start > WAIT_LIMIT)) {
                hasAskedToQuit = true;
                kill(processId, SIGTERM);
            }
        });

    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string log = ReadFile(logPath);
    const std::string titleStart = "======= Window widget  \"DemoWindow\"  (#";
    const size_t title = FindFrom(log, titleStart, 0);
    const size_t handleEnd = FindFrom(log, ")", title);
    ASSERT_NE(handleEnd, std::string::npos) << log;
    const size_t handleStart = title + titleStart.size();
    const std::string name = "DemoWindow (#" + log.substr(handleStart, handleEnd - handleStart) + ")";
    const size_t dumpEnd = FindFrom(log, "...plus a total of ", title);
    const size_t started =
        FindFrom(log, "TRACKED WIDGET: " + name + " starting Appearing state anim UIWindowShow at frame=", dumpEnd);
    const size_t finished = FindFrom(log, "TRACKED WIDGET: " + name + " " + finishedLine, started);
    EXPECT_NE(dumpEnd, std::string::npos) << log;
    EXPECT_NE(started, std::string::npos) << log;
    EXPECT_NE(finished, std::string::npos) << log;
}

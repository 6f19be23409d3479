// The real program shows the shipped demo window of the widget toolkit, made and pushed by a user autoexec
// script, and the test uses it as a user would: the pointer over "Quit" gives the button the focus, and a
// click on it ends the program with status 0. A tracked demo window writes its property dump and the lines
// of its show animation to the log. Every wait polls with a generous limit; none asserts on time.
//
// The UI lays out in a virtual screen of 1024 x 768 units stretched over the window. DemoWindow
// (Global/UI/Demo.Layout.xml) sits at (332, 284) with the default theme's interior padding of 8 units; its
// buttons "Console" at (20, 120) and "Quit" at (184, 120) inside it, both 140 x 40.
#include "Main/ProgramRunner.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would rename gtest's own types.
#include "Main/ProgramWindow.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::chrono::seconds TIME_LIMIT{300};

// A button's fill shades from its top-left corner to its bottom-right: at the fractions (u, v) of its width
// and height the colour is scaled by 1 - TintGradient * (u + v) / 2. The points checked are 10 units in from a
// button's left edge, half way down: clear of the centred text, u = 10/140 and v = 1/2.
constexpr Color ShadedAtTheCheckedPoint(int r, int g, int b, float tintGradient)
{
    const float scale = 1.0f - tintGradient * (10.0f / 140.0f + 0.5f) / 2.0f;
    return {static_cast<int>(r * scale + 0.5f), static_cast<int>(g * scale + 0.5f), static_cast<int>(b * scale + 0.5f)};
}
// The default theme's button colours; the gradient is the widgets' default, 0.5, and an activatable widget's
// focused one, 0.2.
constexpr Color BUTTON_IDLE = ShadedAtTheCheckedPoint(40, 70, 130, 0.5f);
constexpr Color BUTTON_FOCUSED = ShadedAtTheCheckedPoint(60, 100, 170, 0.2f);

constexpr float VIRTUAL_WIDTH = 1024.0f;
constexpr float VIRTUAL_HEIGHT = 768.0f;
constexpr float WINDOW_INTERIOR_X = 332.0f + 8.0f;
constexpr float WINDOW_INTERIOR_Y = 284.0f + 8.0f;

struct VirtualPoint
{
    float x, y;
};

constexpr VirtualPoint CONSOLE_BUTTON_EDGE{WINDOW_INTERIOR_X + 20.0f + 10.0f, WINDOW_INTERIOR_Y + 120.0f + 20.0f};
constexpr VirtualPoint QUIT_BUTTON_EDGE{WINDOW_INTERIOR_X + 184.0f + 10.0f, WINDOW_INTERIOR_Y + 120.0f + 20.0f};
constexpr VirtualPoint QUIT_BUTTON_CENTRE{WINDOW_INTERIOR_X + 184.0f + 70.0f, WINDOW_INTERIOR_Y + 120.0f + 20.0f};

int PixelX(const ProgramWindow& window, const VirtualPoint& point)
{
    return static_cast<int>(point.x * window.GetWidth() / VIRTUAL_WIDTH);
}

int PixelY(const ProgramWindow& window, const VirtualPoint& point)
{
    return static_cast<int>(point.y * window.GetHeight() / VIRTUAL_HEIGHT);
}

Color ColorAt(const ProgramWindow& window, const VirtualPoint& point)
{
    return window.At(PixelX(window, point), PixelY(window, point));
}

std::string Describe(const ProgramWindow& window, const VirtualPoint& point)
{
    const Color color = ColorAt(window, point);
    return "(" + std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) +
           ") at pixel " + std::to_string(PixelX(window, point)) + "," + std::to_string(PixelY(window, point)) +
           " of " + std::to_string(window.GetWidth()) + " x " + std::to_string(window.GetHeight());
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The shipped data folder, and a user autoexec script that runs the console lines.
void PrepareProgramFolder(const TemporaryFolder& folder, const std::vector<std::string>& lines)
{
    std::filesystem::copy(QUILLON_DATA_FOLDER, folder.GetPath("data"), std::filesystem::copy_options::recursive);
    std::string script = "<ExecuteScript>\n";
    for (const std::string& line : lines) {
        script += "\t<Execute>" + line + "</Execute>\n";
    }
    WriteFile(folder.GetPath("user-data/autoexec.ExecuteScript.xml"), script + "</ExecuteScript>\n");
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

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
    bool hasRun = false;
    bool hasClicked = false;
    bool wasEndedByTheTest = false;
    std::chrono::steady_clock::time_point clickTime;

    const ProgramRunResult result =
        runner.Run({"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, TIME_LIMIT, [&](int processId) {
            if (hasClicked) {
                // The click should end the program by itself; if it has not after the wait limit, the test
                // ends it and fails.
                if (!wasEndedByTheTest && std::chrono::steady_clock::now() - clickTime > WAIT_LIMIT) {
                    wasEndedByTheTest = true;
                    kill(processId, SIGTERM);
                }
                return;
            }
            if (hasRun) {
                return;
            }
            hasRun = true;
            // Unless the scenario reaches its click, SIGTERM ends the program.
            std::unique_ptr<int, std::function<void(int*)>> ender(&processId, [](int* id) { kill(*id, SIGTERM); });
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow&) { return window.Find(processId); }));
            window.Focus();
            // Both buttons drawn where the layout puts them, neither focused while the pointer is elsewhere.
            window.MovePointerTo(2, 2);
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return IsNear(ColorAt(w, CONSOLE_BUTTON_EDGE), BUTTON_IDLE) &&
                       IsNear(ColorAt(w, QUIT_BUTTON_EDGE), BUTTON_IDLE);
            })) << "Console: "
                << Describe(window, CONSOLE_BUTTON_EDGE) << ", Quit: " << Describe(window, QUIT_BUTTON_EDGE);

            // The pointer over Quit gives it the focus (lighter, less shaded), then the click activates it.
            window.MovePointerTo(PixelX(window, QUIT_BUTTON_CENTRE), PixelY(window, QUIT_BUTTON_CENTRE));
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return IsNear(ColorAt(w, QUIT_BUTTON_EDGE), BUTTON_FOCUSED) &&
                       IsNear(ColorAt(w, CONSOLE_BUTTON_EDGE), BUTTON_IDLE);
            })) << "Console: "
                << Describe(window, CONSOLE_BUTTON_EDGE) << ", Quit: " << Describe(window, QUIT_BUTTON_EDGE);
            window.SetPointerButton(1, true);
            window.SetPointerButton(1, false);
            ender.release();
            hasClicked = true;
            clickTime = std::chrono::steady_clock::now();
        });

    ASSERT_TRUE(hasClicked);
    EXPECT_FALSE(wasEndedByTheTest) << "the click on Quit did not end the program";
    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_NE(result.standardError.find("> UIB.PushWindow DemoWindow"), std::string::npos) << result.standardError;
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

    const ProgramRunResult result =
        runner.Run({"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, TIME_LIMIT, [&](int processId) {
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

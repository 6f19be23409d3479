// The real program shows the shipped key-frame editors window, made and pushed by a user autoexec script, and
// the test uses it as a user would, through XTEST: a click on the empty graph of the float editor binds it to
// the test effect's sparks and adds a key frame where the pointer was, whose marker the screen then shows, and
// nothing prints a red line. Every wait polls with a generous limit; none asserts on time.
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
#include <vector>

namespace {

constexpr std::chrono::seconds KEY_FRAME_EDITORS_TIME_LIMIT{300};
constexpr int KEY_FRAME_EDITORS_SCREEN_X = 63;
constexpr int KEY_FRAME_EDITORS_SCREEN_Y = 109;

// KeyFrameEditorsWindow (Global/UI/Editors.Layout.xml) at (192, 84) with the theme's interior padding of 8; its
// float editor at (0, 54) inside it, 620 x 140, keeps 32 on the left for its range key, 20 on top for its
// legend, 20 below for its timeline and 10 on the right, so its graph is 578 x 100.
constexpr float SCALE_GRAPH_X = 192.0f + 8.0f + 32.0f;
constexpr float SCALE_GRAPH_Y = 84.0f + 8.0f + 54.0f + 20.0f;
constexpr float SCALE_GRAPH_WIDTH = 578.0f;
constexpr float SCALE_GRAPH_HEIGHT = 100.0f;
// Away from the effect's own key frames at times 0 and 1, at the graph's left and right edges, and between
// two of its division lines.
constexpr VirtualPoint SCALE_GRAPH_CLICK{SCALE_GRAPH_X + SCALE_GRAPH_WIDTH * 0.4f,
                                         SCALE_GRAPH_Y + SCALE_GRAPH_HEIGHT * 0.45f};
// The column either side of the click that the new key frame's marker covers.
constexpr float SCALE_MARKER_HALF_WIDTH = 8.0f;

// The theme's graph background, opaque.
bool IsScaleGraphBackground(const Color& color)
{
    return IsNear(color, {12, 14, 26});
}

// A key frame's marker, plain or hovered.
bool IsScaleMarkerPixel(const Color& color)
{
    return IsNear(color, {100, 14, 39}, 16) || (color.r > 200 && color.g > 200 && color.b < 80);
}

std::vector<int> ReadScaleGraph(const ProgramWindow& window)
{
    return ReadPicture(window, SCALE_GRAPH_X, SCALE_GRAPH_Y, SCALE_GRAPH_WIDTH, SCALE_GRAPH_HEIGHT, IsScaleMarkerPixel);
}

// The graph's column around the click.
std::vector<int> ReadAroundTheClick(const ProgramWindow& window)
{
    return ReadPicture(window, SCALE_GRAPH_CLICK.x - SCALE_MARKER_HALF_WIDTH, SCALE_GRAPH_Y,
                       2.0f * SCALE_MARKER_HALF_WIDTH, SCALE_GRAPH_HEIGHT, IsScaleMarkerPixel);
}

int CountMarked(const std::vector<int>& picture)
{
    int marked = 0;
    for (int pixel : picture) {
        marked += pixel;
    }
    return marked;
}

} // namespace

TEST(KeyFrameEditorsWindowInTheProgram, AClickOnTheFloatEditorsEmptyGraphAddsAKeyFrameTheScreenShows)
{
    TemporaryFolder folder;
    PrepareProgramFolder(
        folder, {"UIB.CreateWidgetFromDefinition KeyFrameEditorsWindow", "UIB.PushWindow KeyFrameEditorsWindow"});
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());

    const WindowScenarioResult result = PlayWindowScenario(
        runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, KEY_FRAME_EDITORS_TIME_LIMIT, window,
        [&](bool&) {
            window.MoveTo(KEY_FRAME_EDITORS_SCREEN_X, KEY_FRAME_EDITORS_SCREEN_Y);
            window.Focus();
            window.MovePointerTo(2, 2);
            // The window has come to its own look once the graph's dark background stands under the click
            // point; the graph is read when two reads agree.
            ASSERT_TRUE(window.WaitFor([](const ProgramWindow& w) {
                return IsScaleGraphBackground(ColorAt(w, SCALE_GRAPH_CLICK));
            })) << "the float editor's graph: "
                << Describe(window, SCALE_GRAPH_CLICK);
            const std::vector<int> before = ReadWhenStill(window, ReadScaleGraph);
            ASSERT_EQ(CountMarked(ReadAroundTheClick(window)), 0) << "nothing is marked where the click goes";

            ClickAt(window, SCALE_GRAPH_CLICK);
            window.MovePointerTo(2, 2);
            const std::vector<int> after = ReadWhenChanged(window, ReadScaleGraph, before, 0);
            EXPECT_GT(CountChangedPixels(before, after), 0) << "the graph shows the effect's key frames";
            EXPECT_GT(CountMarked(ReadAroundTheClick(window)), 0)
                << "a marker where the click was: " << Describe(window, SCALE_GRAPH_CLICK);
        });

    ASSERT_TRUE(result.hasPlayed) << result.run.standardError;
    EXPECT_EQ(result.run.standardError.find("ERROR"), std::string::npos) << result.run.standardError;
    const std::string htmlLog = ReadFile(folder.GetPath("user-data/application.log.html"));
    EXPECT_EQ(htmlLog.find("color:rgb(255,0,0)"), std::string::npos) << "no red line: " << htmlLog;
}

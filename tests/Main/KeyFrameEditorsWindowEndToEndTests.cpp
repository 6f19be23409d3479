// The real program shows the shipped key-frame editors window, made and pushed by a user autoexec script, and
// the test uses it as a user would, through XTEST: a click on the empty graph of the float editor binds it to
// the test effect's sparks and adds a key frame where the pointer was, whose marker the screen then shows, and
// nothing prints a red line; a click on a key frame of the tint editor opens the colour picker, whose texts
// beside its bars and graph keep apart. The window is 1024 x 768, so that the picker's small texts are read
// one virtual unit to a pixel. Every wait polls with a generous limit; none asserts on time.
#include "Main/ProgramFolder.h"
#include "Main/ProgramRunner.h"
#include "Main/WindowScenario.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would rename gtest's own types.
#include "Main/DemoWindowOnScreen.h"
#include "Main/ProgramWindow.h"
#include "Main/ScreenTexts.h"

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

// The theme's graph background, opaque: a light grey-blue, on which the dark red markers stand out.
constexpr Color SCALE_GRAPH_BACKGROUND{160, 164, 180};
constexpr Color KEY_FRAME_MARKER{100, 14, 39};

bool IsScaleGraphBackground(const Color& color)
{
    return IsNear(color, SCALE_GRAPH_BACKGROUND);
}

int Lightness(const Color& color)
{
    return (color.r * 30 + color.g * 59 + color.b * 11) / 100;
}

// The tint editor at (0, 454) inside the window, 620 x 100, its graph 20 in from the left, 578 wide, its
// key frames at times 0 and 1 on the graph's edges; the one at 1 holds two colours.
constexpr float TINT_GRAPH_X = 192.0f + 8.0f + 32.0f;
constexpr float TINT_GRAPH_WIDTH = 578.0f;
constexpr float TINT_GRAPH_MIDDLE_Y = 84.0f + 8.0f + 454.0f + 50.0f;
constexpr VirtualPoint TINT_EMPTY_SPOT{TINT_GRAPH_X + TINT_GRAPH_WIDTH * 0.5f, TINT_GRAPH_MIDDLE_Y - 20.0f};
constexpr VirtualPoint TINT_LAST_KEY_FRAME{TINT_GRAPH_X + TINT_GRAPH_WIDTH, TINT_GRAPH_MIDDLE_Y};
// The colour-picker dialog that a click on a key frame opens, on the right edge: the texts "255" of the two
// points' alpha, left and right of the alpha bar, and of their value, left of the graph, along the top of the
// bar and the graph at 290, centred on it: their upper halves, above the bar's and the graph's outlines.
constexpr VirtualPoint PICKER_TOP_TEXTS_FROM{586.0f, 282.0f};
constexpr VirtualPoint PICKER_TOP_TEXTS_TO{800.0f, 289.0f};
constexpr float PICKER_TEXT_MAX_WIDTH = 26.0f;

std::vector<PixelBox> ReadPickerTopTexts(const ProgramWindow& window)
{
    return FindTextSpans(window, PixelBoxOf(window, PICKER_TOP_TEXTS_FROM, PICKER_TOP_TEXTS_TO), IsLightText,
                         PixelX(window, {6.0f, 0.0f}));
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
        runner, {"-userBaseDir", folder.GetPath("user-data"), "-windowed", "1024"}, KEY_FRAME_EDITORS_TIME_LIMIT,
        window, [&](bool&) {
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
            const Color background = ColorAt(window, SCALE_GRAPH_CLICK);
            ASSERT_EQ(CountMarked(ReadAroundTheClick(window)), 0) << "nothing is marked where the click goes";

            ClickAt(window, SCALE_GRAPH_CLICK);
            window.MovePointerTo(2, 2);
            const std::vector<int> after = ReadWhenChanged(window, ReadScaleGraph, before, 0);
            EXPECT_GT(CountChangedPixels(before, after), 0) << "the graph shows the effect's key frames";
            EXPECT_GT(CountMarked(ReadAroundTheClick(window)), 0)
                << "a marker where the click was: " << Describe(window, SCALE_GRAPH_CLICK);
            EXPECT_GT(Lightness(background) - Lightness(KEY_FRAME_MARKER), 80)
                << "the markers stand out on the graph: " << Describe(window, SCALE_GRAPH_CLICK);

            // A click on the tint's last key frame opens the colour picker on its two colours: the texts
            // beside its alpha bar and its graph keep apart.
            ClickAt(window, TINT_EMPTY_SPOT);
            ClickAt(window, TINT_LAST_KEY_FRAME);
            window.MovePointerTo(2, 2);
            std::vector<PixelBox> texts;
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                texts = ReadPickerTopTexts(w);
                return texts.size() == 3;
            })) << "three texts 255 apart: "
                << Describe(texts);
            for (const PixelBox& text : texts) {
                EXPECT_LE(text.GetWidth(), PixelX(window, {PICKER_TEXT_MAX_WIDTH, 0.0f})) << Describe(text);
            }
        });

    ASSERT_TRUE(result.hasPlayed) << result.run.standardError;
    EXPECT_EQ(result.run.standardError.find("ERROR"), std::string::npos) << result.run.standardError;
    const std::string htmlLog = ReadFile(folder.GetPath("user-data/application.log.html"));
    EXPECT_EQ(htmlLog.find("color:rgb(255,0,0)"), std::string::npos) << "no red line: " << htmlLog;
}

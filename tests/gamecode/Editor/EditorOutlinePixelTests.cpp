// The editor's outline drawn by the OpenGL renderer on the test window and read back: a red frame two
// pixels wide along the firing widget's bounds, nothing inside it.
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/VornUIInterface.h"
#include "Renderer/RendererTestSupport.h"
#include "gamecode/Editor/QuillonEditor.h"

#include <gtest/gtest.h>

namespace {

// Takes the window, pixel reading and BACKGROUND colour from RendererOnWindow, under a name of its
// own.
class EditorOutlineOnWindow : public RendererOnWindow
{
};

// Gives no window: only the editor's handler is wanted here.
class WindowlessUI : public VornUIInterface
{
public:
    // Returning -1 means the editor's start-up gets no main window.
    int CreateWidgetFromDefinition(NamedProperties&) override { return -1; }
    bool DeleteWidget(int) override { return false; }
    void SetWidgetProperties(int, NamedProperties&) override {}
    void SetWidgetStateProperties(int, UIState, NamedProperties&) override {}
    bool HandleInputEvent(int, int) override { return false; }
};

// Counts pixels within 4 of pure red in the half-open box from (minX, minY) up to (maxX, maxY),
// indexing rows by y * width + x. For example, AABB2(98, 120, 103, 180) covers 5 x 60 = 300
// pixels. The call .at throws if the box passes the window.
int CountRed(const std::vector<Rgba>& pixels, int width, const AABB2& area)
{
    int count = 0;
    for (int y = static_cast<int>(area.minY); y < static_cast<int>(area.maxY); ++y) {
        for (int x = static_cast<int>(area.minX); x < static_cast<int>(area.maxX); ++x) {
            count += IsColorNear(pixels.at(static_cast<size_t>(y) * width + x), Rgba(255, 0, 0), 4) ? 1 : 0;
        }
    }
    return count;
}

} // namespace

TEST_F(EditorOutlineOnWindow, FramesTheWidgetsBoundsInRed)
{
    WindowlessUI ui;
    QuillonEditor editor;
    editor.Startup();
    NamedProperties args;
    args.Set<AABB2>("Bounds", AABB2(100.0f, 100.0f, 300.0f, 200.0f));
    // The value is the text "0", the form a layout line gives, which the handler accepts.
    args.Set<std::string>("PostRenderEventToFireProperty", "0");
    VornEventSystem::GetInstance().FireEvent("RenderMaterialCallbackEvent", args);
    ReadPixels();
    const int width = WINDOW_SIZE.x;
    std::vector<Rgba> pixels;
    // Copies the window row by row, so the vector's order matches CountRed's y * width + x
    // indexing.
    for (int y = 0; y < WINDOW_SIZE.y; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(PixelAt(x, y));
        }
    }
    // The band from x = 98 to 103 holds the line at x = 100. A frame two pixels wide over 60 rows
    // gives about 120 red pixels, well over 60.
    EXPECT_GT(CountRed(pixels, width, AABB2(98.0f, 120.0f, 103.0f, 180.0f)), 60) << "the left edge";
    EXPECT_GT(CountRed(pixels, width, AABB2(120.0f, 197.0f, 280.0f, 202.0f)), 160) << "the bottom edge";
    // The interior, inset 4 pixels from the bounds, must hold no red at all.
    EXPECT_EQ(CountRed(pixels, width, AABB2(104.0f, 104.0f, 296.0f, 196.0f)), 0) << "not filled";
    EXPECT_TRUE(IsColorNear(PixelAt(200, 150), BACKGROUND, 0));
    EXPECT_EQ(CountRed(pixels, width, AABB2(0.0f, 0.0f, 95.0f, 480.0f)), 0) << "nothing else";
}

// Frames of the scrolling containers, each the UI's own work: a pointer move (or a thumb's move), the
// scroll it makes, and the UI frame that updates and draws the window holding the container.
//
// Goals (Release, median), measured with a renderer that does no GL work; the same frames on the OpenGL
// renderer under Xvfb (run from the repository's root: xvfb-run -a build/release/bench/UIScrollingBenchmarks)
// are reported beside them, with no goal of their own:
// - BM_RegionDragFrame: a region of 1,000 label rows, 30 in view, dragged by its content: at most 1 ms. Rows
//   out of view are culled, not drawn.
// - BM_VirtualRegionThumbFrame: a region whose VirtualScrollableHeight stands for 10,000 rows of 20 over 40
//   row widgets, its thumb dragged: at most 0.2 ms, and within 10% of that at 100,000 rows (nothing scales
//   with the virtual length).
// - BM_GalleryShiftFrame: a gallery of 50 items in mid-shift: at most 0.1 ms. BM_GalleryRestFrame, the same
//   window with the gallery at rest, is reported beside it: the difference is what the shift costs.
#include "Core/Interfaces/InputEvent.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/GalleryWidget.h"
#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Controls/ScrollbarWidget.h"

#include "bench/UIBenchmarkSupport.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

constexpr float SCROLLING_ROW_HEIGHT = 20.0f;
constexpr int SCROLLING_VISIBLE_ROWS = 30;
constexpr int SCROLLING_LABEL_ROWS = 1000;
constexpr int SCROLLING_VIRTUAL_ROW_WIDGETS = 40;
constexpr int SCROLLING_GALLERY_ITEMS = 50;
constexpr double SCROLLING_FRAME_SECONDS = 1.0 / 60.0;

// A shown window on the root's stack, over most of the screen.
int CreateShownWindow(VornUIBasic& ui)
{
    BaseWidget& window =
        CreateBenchmarkWidget(ui, UI_WIDGET_TYPE_WINDOW, "ScrollingWindow", 0, Vector2(900, 720), Vector2(40, 20));
    window.MakeVisible();
    ui.BeginFrame();
    ui.EndFrame();
    return window.GetHandle();
}

// A region of 300 wide showing SCROLLING_VISIBLE_ROWS rows of labels (its height less the scrollbar strip).
ScrollableRegionWidget& CreateRegionOfRows(VornUIBasic& ui, int window, int rowWidgets, float virtualHeight)
{
    const float height = SCROLLING_VISIBLE_ROWS * SCROLLING_ROW_HEIGHT + 10.0f;
    auto& region = dynamic_cast<ScrollableRegionWidget&>(
        CreateBenchmarkWidget(ui, UI_WIDGET_TYPE_SCROLLABLE_REGION, "Rows", window, Vector2(300, height),
                              Vector2(10, 10), [virtualHeight](NamedProperties& properties) {
                                  properties.Set<float>("VirtualScrollableHeight", virtualHeight);
                              }));
    for (int row = 0; row < rowWidgets; ++row) {
        CreateBenchmarkWidget(
            ui, UI_WIDGET_TYPE_LABEL, Stringf("Row%d", row), region.GetHandle(),
            Vector2(260, SCROLLING_ROW_HEIGHT - 2.0f), Vector2(4, row * SCROLLING_ROW_HEIGHT),
            [row](NamedProperties& properties) { properties.Set<std::string>("Label", Stringf("Row %d", row + 1)); });
    }
    return region;
}

// The region focused, pressed and dragged past its threshold, scrolled to the middle of its rows.
void StartContentDrag(ScrollableRegionWidget& region, const Vector2& at)
{
    region.SetState(UI_STATE_FOCUSED);
    UIContext::Get().GetFrame().pointerPosition = at;
    BaseWidget* handledBy = nullptr;
    region.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
    region.HandlePointerMoveEvent(at + Vector2(0, -20));
}

void DragRegionFrames(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    const int window = CreateShownWindow(ui);
    ScrollableRegionWidget& region = CreateRegionOfRows(ui, window, SCROLLING_LABEL_ROWS, 0.0f);
    drawFrame();
    drawFrame(); // the rows laid out, the canvas sized
    region.ScrollBy(Vector2(0, -SCROLLING_LABEL_ROWS * SCROLLING_ROW_HEIGHT / 2), true);
    const Vector2 at = region.GetBounds().GetCenter();
    StartContentDrag(region, at);
    float step = 3.0f;
    Vector2 pointer = at + Vector2(0, -20);
    for (auto _ : state) {
        pointer.y += step;
        step = -step; // back and forth, never against an end
        region.HandlePointerMoveEvent(pointer);
        drawFrame();
    }
    state.counters["offset"] = region.GetScrollOffset().y;
    state.counters["canvas"] = region.GetCanvas().GetBounds().GetSize().y;
}

void ThumbDragFrames(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    const int window = CreateShownWindow(ui);
    const float virtualHeight = static_cast<float>(state.range(0)) * SCROLLING_ROW_HEIGHT;
    ScrollableRegionWidget& region = CreateRegionOfRows(ui, window, SCROLLING_VIRTUAL_ROW_WIDGETS, virtualHeight);
    drawFrame();
    drawFrame();
    ScrollbarWidget& thumb = region.GetVerticalScrollbar();
    const AABB2 channel = thumb.GetChannelBounds();
    float y = channel.GetCenter().y;
    float step = 7.0f;
    for (auto _ : state) {
        y += step;
        step = -step;
        thumb.DragThumbTo(Vector2(channel.GetCenter().x, y));
        drawFrame();
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
}

// The gallery's frames in the middle of a long shift, or at rest (the same window drawn, nothing moving:
// what the shift adds is the difference).
void GalleryFrames(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame, bool shifting)
{
    const int window = CreateShownWindow(ui);
    auto& gallery = dynamic_cast<GalleryWidget&>(
        CreateBenchmarkWidget(ui, UI_WIDGET_TYPE_GALLERY, "Carousel", window, Vector2(860, 160), Vector2(10, 400)));
    for (int item = 0; item < SCROLLING_GALLERY_ITEMS; ++item) {
        CreateBenchmarkWidget(
            ui, UI_WIDGET_TYPE_BUTTON, Stringf("Item%d", item), gallery.GetHandle(), Vector2(60, 50), Vector2(0, 0),
            [item](NamedProperties& properties) { properties.Set<std::string>("Label", Stringf("%d", item + 1)); });
    }
    drawFrame();
    drawFrame(); // the items sized, the slots laid out
    if (shifting) {
        gallery.RequestShift(GALLERY_SHIFT_LEFT, 1.0e9f);
    }
    for (auto _ : state) {
        drawFrame();
    }
    state.counters["items"] = static_cast<double>(gallery.GetItems().size());
    state.counters["shifting"] = gallery.GetShiftDirection() != GALLERY_SHIFT_NONE ? 1 : 0;
}

void GalleryShiftFrames(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    GalleryFrames(state, ui, drawFrame, true);
}

void GalleryRestFrames(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    GalleryFrames(state, ui, drawFrame, false);
}

// The benchmarks without GL come first: the OpenGL window's renderer, once made, stays the current one.
void BM_RegionDragFrame_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, &DragRegionFrames, SCROLLING_FRAME_SECONDS);
}
BENCHMARK(BM_RegionDragFrame_NoGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_VirtualRegionThumbFrame_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, &ThumbDragFrames, SCROLLING_FRAME_SECONDS);
}
BENCHMARK(BM_VirtualRegionThumbFrame_NoGL)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GalleryShiftFrame_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, &GalleryShiftFrames, SCROLLING_FRAME_SECONDS);
}
BENCHMARK(BM_GalleryShiftFrame_NoGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GalleryRestFrame_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, &GalleryRestFrames, SCROLLING_FRAME_SECONDS);
}
BENCHMARK(BM_GalleryRestFrame_NoGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RegionDragFrame_OpenGL(benchmark::State& state)
{
    RunUISceneWithOpenGL(state, &DragRegionFrames, SCROLLING_FRAME_SECONDS);
}
BENCHMARK(BM_RegionDragFrame_OpenGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_VirtualRegionThumbFrame_OpenGL(benchmark::State& state)
{
    RunUISceneWithOpenGL(state, &ThumbDragFrames, SCROLLING_FRAME_SECONDS);
}
BENCHMARK(BM_VirtualRegionThumbFrame_OpenGL)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GalleryShiftFrame_OpenGL(benchmark::State& state)
{
    RunUISceneWithOpenGL(state, &GalleryShiftFrames, SCROLLING_FRAME_SECONDS);
}
BENCHMARK(BM_GalleryShiftFrame_OpenGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

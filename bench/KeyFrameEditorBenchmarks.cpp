// The key-frame editors' costs, with the renderer that does no GL work (_NoGL) and, beside them, the same on the
// OpenGL renderer in a 1024 x 768 window (_OpenGL; run under Xvfb with Mesa from the repository's root:
// xvfb-run -a build/release/bench/KeyFrameEditorBenchmarks).
//
// Goals (Release, median, the NoGL figures):
// - BM_AnimatableEditorRebuildAndDraw: the animatable editor over an animatable of 1,000 Vector2Interval key
//   frames rebuilds its marks and draws them, in a frame of its own, in at most 1 ms, a sixteenth of a 16.7 ms
//   frame: a drag rebuilds them at every step.
// - BM_AnimatableEditorDragStep: one drag step, from the pointer's move to the rebuilt marks, over the same
//   animatable: at most 0.3 ms.
// - BM_ColorPickerFrame: a frame of the colour picker with two points: under 0.1 ms.
#include "Core/Interfaces/InputEvent.h"
#include "Motion/Animation/Animatable.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"
#include "UI/VornUIBasic/Editors/ColorPickerWidget.h"
#include "UI/VornUIBasic/Editors/Vector2AnimatableEditorWidget.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include "bench/UIBenchmarkSupport.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

constexpr double KEY_FRAME_BENCH_FRAME_SECONDS = 1.0 / 60.0;
constexpr int KEY_FRAME_BENCH_FRAMES = 1000;
const Vector2 KEY_FRAME_EDITOR_SIZE(800.0f, 400.0f);
const Vector2 KEY_FRAME_EDITOR_OFFSET(100.0f, 100.0f);
const Vector2 COLOR_PICKER_SIZE(300.0f, 350.0f);

// Key frames evenly over [0, 1), each an interval of both coordinates that rises and falls.
std::unique_ptr<Animatable<Vector2Interval>> MakeBenchmarkKeyFrames()
{
    auto animatable =
        std::make_unique<Animatable<Vector2Interval>>(Vector2Interval(Vector2(0.1f, 0.2f), Vector2(0.3f, 0.4f)));
    for (int frame = 1; frame < KEY_FRAME_BENCH_FRAMES; ++frame) {
        const float wave = static_cast<float>(frame % 50) / 100.0f;
        animatable->AppendKeyFrame(Vector2Interval(Vector2(wave, 0.5f - wave), Vector2(wave + 0.2f, 0.7f - wave)),
                                   static_cast<double>(frame) / KEY_FRAME_BENCH_FRAMES, false);
    }
    return animatable;
}

// A shown window filling most of the screen, for a widget to be laid out in; its handle.
int CreateShownBenchmarkWindow(VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    BaseWidget& window =
        CreateBenchmarkWidget(ui, UI_WIDGET_TYPE_WINDOW, "KeyFrameBenchWindow", 0, Vector2(1000, 740), Vector2(10, 10));
    window.MakeVisible();
    drawFrame();
    return window.GetHandle();
}

// The animatable editor in a shown window, bound to the key frames, laid out by two frames; unbound again
// when the benchmark ends, before the key frames go.
class BoundAnimatableEditor
{
public:
    BoundAnimatableEditor(VornUIBasic& ui, const std::function<void()>& drawFrame)
        : m_keyFrames(MakeBenchmarkKeyFrames()),
          m_editor(dynamic_cast<Vector2AnimatableEditorWidget&>(CreateBenchmarkWidget(
              ui, UI_WIDGET_TYPE_ANIMATABLE_EDITOR, "BenchKeys", CreateShownBenchmarkWindow(ui, drawFrame),
              KEY_FRAME_EDITOR_SIZE, KEY_FRAME_EDITOR_OFFSET)))
    {
        NamedProperties binding;
        binding.Set<DataSource*>("DataSource", new AnimatableDataSource(m_keyFrames.get()));
        m_editor.SetProperties(binding, false);
        m_editor.MakeVisible();
        drawFrame();
        drawFrame();
    }
    ~BoundAnimatableEditor()
    {
        NamedProperties unbinding;
        unbinding.Set<DataSource*>("DataSource", nullptr);
        m_editor.SetProperties(unbinding, false);
    }
    BoundAnimatableEditor(const BoundAnimatableEditor&) = delete;
    BoundAnimatableEditor& operator=(const BoundAnimatableEditor&) = delete;

    Vector2AnimatableEditorWidget& GetEditor() const { return m_editor; }
    Animatable<Vector2Interval>& GetKeyFrames() const { return *m_keyFrames; }

private:
    std::unique_ptr<Animatable<Vector2Interval>> m_keyFrames;
    Vector2AnimatableEditorWidget& m_editor;
};

// The pointer where the root window's children see it: in the virtual screen.
bool MovePointerTo(Vector2AnimatableEditorWidget& editor, const Vector2& point)
{
    *VornUIBasic::GetUIPointerPosition() = point;
    return editor.HandlePointerMoveEvent(point);
}

// ---- Marks rebuilt and drawn ----

// Each iteration rebuilds the marks, as every drag step does, and draws the frame that shows them.
void RebuildAndDraw(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    BoundAnimatableEditor bound(ui, drawFrame);
    Vector2AnimatableEditorWidget& editor = bound.GetEditor();
    for (auto _ : state) {
        editor.RebuildKeyFrameMarks();
        drawFrame();
    }
    if (editor.GetKeyFrameMarks().empty() || editor.GetKeyFrameMarks()[0].size() != KEY_FRAME_BENCH_FRAMES ||
        editor.GetKeyFrameMarks()[0].back().centre.x <= editor.GetKeyFrameMarks()[0].front().centre.x) {
        state.SkipWithError("the editor did not mark every key frame across its graph");
    }
    state.counters["keyFrames"] = editor.GetNumberOfKeyFrames();
}

void BM_AnimatableEditorRebuildAndDraw_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, RebuildAndDraw, KEY_FRAME_BENCH_FRAME_SECONDS);
}
BENCHMARK(BM_AnimatableEditorRebuildAndDraw_NoGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AnimatableEditorRebuildAndDraw_OpenGL(benchmark::State& state)
{
    RunUISceneWithOpenGL(state, RebuildAndDraw, KEY_FRAME_BENCH_FRAME_SECONDS);
}
BENCHMARK(BM_AnimatableEditorRebuildAndDraw_OpenGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- A drag step ----

// The key frame in the middle pressed; each iteration moves the pointer ten units up or back down, which drags
// its value by more than the editor's snap (a hundredth of the value range) and rebuilds the marks. No frame is
// drawn: only the move's own work is timed.
void DragStep(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    BoundAnimatableEditor bound(ui, drawFrame);
    Vector2AnimatableEditorWidget& editor = bound.GetEditor();
    editor.RebuildKeyFrameMarks();
    // Near the middle, where no key frame's value lies at the range's edge: the first step already moves it.
    const int pressed = KEY_FRAME_BENCH_FRAMES / 2 + 10;
    // Marks lie where the editor is drawn, in the virtual screen.
    const Vector2 anchor = editor.GetKeyFrameMarks()[0][pressed].centre;
    MovePointerTo(editor, anchor);
    BaseWidget* handledBy = nullptr;
    const int hovered = editor.GetHoveredKeyFrame();
    if (hovered < 0 || !editor.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false)) {
        state.SkipWithError("the pointer did not press a key frame");
        return;
    }
    // The first move after the press only sets where the drag is measured from.
    constexpr float RISE = 10.0f;
    MovePointerTo(editor, anchor - Vector2(0.0f, RISE));
    float rise = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MovePointerTo(editor, anchor - Vector2(0.0f, rise)));
        rise = rise == RISE ? 0.0f : RISE;
    }
    if (editor.GetInteractionMode() != EDITOR_MODE_KEY_FRAME_DRAGGED) {
        state.SkipWithError("the moves did not drag the key frame");
    }
    editor.HandleInputEvent(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
    state.counters["keyFrames"] = editor.GetNumberOfKeyFrames();
}

void BM_AnimatableEditorDragStep_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, DragStep, KEY_FRAME_BENCH_FRAME_SECONDS);
}
BENCHMARK(BM_AnimatableEditorDragStep_NoGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- The colour picker ----

// The picker with two points on the root window; each iteration is one frame.
void PickerFrame(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    BaseWidget& picker = CreateBenchmarkWidget(
        ui, UI_WIDGET_TYPE_COLOR_PICKER, "BenchPicker", CreateShownBenchmarkWindow(ui, drawFrame), COLOR_PICKER_SIZE,
        Vector2(300.0f, 200.0f), [](NamedProperties& properties) {
            properties.Set<int>("ColorPickerMaxNumberOfColors", 2);
            properties.Set<RgbaInterval>("ColorPickerRgbaInterval",
                                         RgbaInterval(Rgba(255, 0, 0, 255), Rgba(0, 0, 255, 255)));
        });
    picker.MakeVisible();
    drawFrame();
    drawFrame();
    for (auto _ : state) {
        drawFrame();
    }
    const auto& colorPicker = dynamic_cast<const ColorPickerWidget&>(picker);
    if (colorPicker.GetColorPoints().size() != 2 || picker.GetBounds().GetSize().x <= 0.0f) {
        state.SkipWithError("the picker does not hold two points, or has no area");
    }
}

void BM_ColorPickerFrame_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, PickerFrame, KEY_FRAME_BENCH_FRAME_SECONDS);
}
BENCHMARK(BM_ColorPickerFrame_NoGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ColorPickerFrame_OpenGL(benchmark::State& state)
{
    RunUISceneWithOpenGL(state, PickerFrame, KEY_FRAME_BENCH_FRAME_SECONDS);
}
BENCHMARK(BM_ColorPickerFrame_OpenGL)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

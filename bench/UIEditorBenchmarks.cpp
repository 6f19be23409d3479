// The run-time property editor's costs, with the renderer that does no GL work (_NoGL) and, beside them, the
// same on the OpenGL renderer in a 1024 x 768 window (_OpenGL; run under Xvfb with Mesa from the repository's
// root: xvfb-run -a build/release/bench/UIEditorBenchmarks).
//
// Goals (Release, median, the NoGL figures):
// - BM_EditorBuild: the first Ctrl+F5 of a program, building the dialog with a line for every registered
//   property that has an editor (several hundred) and showing it, with the three frames that lay it out, in a
//   fresh module each time: at most 50 ms.
// - BM_EditorPickButton: a left click that picks a button made from a definition and shows its properties, over
//   the still frame's 1,000 widgets: at most 2 ms, an eighth of a 16.7 ms frame, so a click never drops one.
// - BM_EditorFrame/Open against BM_EditorFrame/Closed: the still frame's 1,000 widgets with the dialog open and a
//   label picked cost at most 1.25 times the same frame without the dialog; its hidden groups and lines must
//   cost next to nothing.
#include "Core/Interfaces/InputEvent.h"
#include "Core/Xml/XMLNode.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Editors/EditableProperty.h"
#include "UI/VornUIBasic/Editors/EditablePropertyRegistry.h"
#include "UI/VornUIBasic/Editors/VornUIBasicEditor.h"
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include "bench/UIBenchmarkSupport.h"
#include "bench/UIFrameScene.h"
#include "bench/UIOpenGLFrame.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr double EDITOR_BENCH_FRAME_SECONDS = 1.0 / 60.0;
constexpr int EDITOR_BUILD_FRAMES = 3;

// What a developer picks: a window made from a definition, clear of the docked dialog, holding a label and a
// button made from definitions of their own.
constexpr const char* EDITOR_BENCH_DEFINITIONS[] = {
    "<Widget WidgetName='EditorBenchWindow' widgetType='Window'/>",
    "<Widget WidgetName='EditorBenchLabel' widgetType='Label'><Label value='Picked label'/></Widget>",
    "<Widget WidgetName='EditorBenchButton' widgetType='Button'><Label value='Picked button'/></Widget>",
};

// The definitions above in a layout of their own while the benchmark runs.
class EditorBenchLayout
{
public:
    EditorBenchLayout()
    {
        auto layout = std::make_unique<VornUIBasicLayout>();
        for (const char* text : EDITOR_BENCH_DEFINITIONS) {
            XMLResults results;
            XMLNode node = XMLNode::ParseString(text, &results);
            layout->RegisterWidgetDefinition(
                std::make_shared<VornUIBasicWidgetDefinition>(node.GetAttribute("WidgetName"), node));
        }
        GetActiveLayouts().push_back(std::move(layout));
    }
    ~EditorBenchLayout() { GetActiveLayouts().clear(); }
    EditorBenchLayout(const EditorBenchLayout&) = delete;
    EditorBenchLayout& operator=(const EditorBenchLayout&) = delete;
};

int CreateFromEditorBenchDefinition(VornUIBasic& ui, const std::string& name, int parent, const Vector2& size,
                                    const Vector2& offset)
{
    NamedProperties properties;
    properties.Set<std::string>("WidgetDefinitionName", name);
    if (parent != 0) {
        properties.Set<int>("Parent", parent);
    }
    properties.Set<Vector2>("Size", size);
    properties.Set<Vector2>("Offset", offset);
    if (parent == 0) {
        // A dialog, as the scene's windows are, so that they stay visible beneath it.
        properties.Set<bool>("Dialog", true);
        properties.Set<bool>("IsModal", false);
        properties.Set<bool>("DialogShowTintOverlay", false);
    }
    return ui.CreateWidgetFromDefinition(properties);
}

// The still frame's scene with the pick window on top of it, its label and button side by side.
class EditorBenchScene
{
public:
    EditorBenchScene(VornUIBasic& ui, const std::function<void()>& drawFrame) : m_scene(ui)
    {
        const int window = CreateFromEditorBenchDefinition(ui, "EditorBenchWindow", 0, Vector2(300.0f, 120.0f),
                                                           Vector2(200.0f, 560.0f));
        VornUIBasic::FindWidgetByHandle(window)->MakeVisible();
        drawFrame();
        m_label = VornUIBasic::FindWidgetByHandle(CreateFromEditorBenchDefinition(
            ui, "EditorBenchLabel", window, Vector2(120.0f, 40.0f), Vector2(20.0f, 40.0f)));
        m_button = VornUIBasic::FindWidgetByHandle(CreateFromEditorBenchDefinition(
            ui, "EditorBenchButton", window, Vector2(120.0f, 40.0f), Vector2(160.0f, 40.0f)));
        drawFrame();
    }

    BaseWidget& GetLabel() const { return *m_label; }
    BaseWidget& GetButton() const { return *m_button; }
    int CountWidgets() const { return m_scene.CountWidgets(); }

private:
    UIFrameScene m_scene;
    BaseWidget* m_label = nullptr;
    BaseWidget* m_button = nullptr;
};

// A second of frames, so that the pushed windows' transitions are over and the timed frames are still ones.
void SettleFrames(const std::function<void()>& drawFrame)
{
    constexpr int SETTLING_FRAMES = 60;
    for (int frame = 0; frame < SETTLING_FRAMES; ++frame) {
        drawFrame();
    }
}

// What Ctrl+F5 does the first time: the dialog built, then pushed.
void OpenEditor(VornUIBasicEditor& editor)
{
    if (!editor.HasDialog()) {
        editor.ConstructorPropertyEditor();
    }
    editor.ShowPropertyEditor();
}

// A left click at the widget's centre, as the module offers it to the open editor; true when it picked.
bool ClickToPick(VornUIBasicEditor& editor, const BaseWidget& widget)
{
    *VornUIBasic::GetUIPointerPosition() = widget.GetBounds().GetCenter();
    return editor.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
}

int CountShownLines()
{
    int shown = 0;
    for (const auto& [nameHash, property] : GetEditablePropertyRegistry().GetEntries()) {
        shown += property->GetLine()->IsVisible() ? 1 : 0;
    }
    return shown;
}

// ---- The dialog's build ----

// Each iteration starts a module of its own (untimed), builds and opens the dialog and draws three frames
// (timed), and shuts the module down (untimed).
void MeasureEditorBuild(benchmark::State& state, const std::function<void(VornUIBasic&)>& drawFrame)
{
    size_t lines = 0;
    int widgets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            VornUIBasic ui;
            ui.Startup();
            const int widgetsBefore = BaseWidget::GetLiveInstanceCount();
            state.ResumeTiming();
            OpenEditor(*ui.GetEditor());
            for (int frame = 0; frame < EDITOR_BUILD_FRAMES; ++frame) {
                GetUIClock().Update(EDITOR_BENCH_FRAME_SECONDS);
                drawFrame(ui);
            }
            state.PauseTiming();
            lines = GetEditablePropertyRegistry().GetEntries().size();
            widgets = BaseWidget::GetLiveInstanceCount() - widgetsBefore;
            ui.Shutdown();
        }
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["widgets"] = widgets;
}

void BM_EditorBuild_NoGL(benchmark::State& state)
{
    NoWindowApplication application;
    application.virtualScreenSize = UI_BENCHMARK_SCREEN_SIZE;
    application.clientSize = UI_BENCHMARK_SCREEN_SIZE;
    NoGLRenderer renderer;
    MeasureEditorBuild(state, [](VornUIBasic& ui) {
        ui.BeginFrame();
        ui.EndFrame();
    });
}
BENCHMARK(BM_EditorBuild_NoGL)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorBuild_OpenGL(benchmark::State& state)
{
    UIOpenGLFrame* frame = UIOpenGLFrame::GetOrSkip(state);
    if (frame) {
        MeasureEditorBuild(state, [frame](VornUIBasic& ui) { frame->Draw(ui); });
    }
}
BENCHMARK(BM_EditorBuild_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- A pick ----

// The dialog open over the scene; each iteration is one click on the button that picks it and shows its lines,
// after an untimed click on the label (a second click on the button would step outward to its window). Only
// the click's own work is timed, not a frame.
void PickButton(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    EditorBenchLayout layout;
    EditorBenchScene scene(ui, drawFrame);
    VornUIBasicEditor& editor = *ui.GetEditor();
    OpenEditor(editor);
    SettleFrames(drawFrame);
    for (auto _ : state) {
        state.PauseTiming();
        ClickToPick(editor, scene.GetLabel());
        state.ResumeTiming();
        benchmark::DoNotOptimize(ClickToPick(editor, scene.GetButton()));
    }
    if (editor.GetWidgetBeingEdited() != &scene.GetButton()) {
        state.SkipWithError("the click did not pick the button");
    }
    state.counters["shownLines"] = CountShownLines();
    state.counters["widgets"] = scene.CountWidgets();
}

void BM_EditorPickButton_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, PickButton, EDITOR_BENCH_FRAME_SECONDS);
}
BENCHMARK(BM_EditorPickButton_NoGL)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorPickButton_OpenGL(benchmark::State& state)
{
    RunUISceneWithOpenGL(state, PickButton, EDITOR_BENCH_FRAME_SECONDS);
}
BENCHMARK(BM_EditorPickButton_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- A frame with the dialog open ----

// The scene's frame; with the editor open (argument 1) its dialog is docked on the right with the label
// picked, all its other groups and lines hidden.
void FrameWithEditor(benchmark::State& state, VornUIBasic& ui, const std::function<void()>& drawFrame)
{
    const bool open = state.range(0) != 0;
    EditorBenchLayout layout;
    EditorBenchScene scene(ui, drawFrame);
    if (open) {
        VornUIBasicEditor& editor = *ui.GetEditor();
        OpenEditor(editor);
        drawFrame();
        drawFrame();
        if (!ClickToPick(editor, scene.GetLabel())) {
            state.SkipWithError("the click did not pick the label");
            return;
        }
        state.counters["shownLines"] = CountShownLines();
    }
    SettleFrames(drawFrame);
    for (auto _ : state) {
        drawFrame();
    }
    state.counters["widgets"] = BaseWidget::GetLiveInstanceCount();
    state.counters["updated"] = static_cast<double>(UIContext::Get().GetFrame().updatedWidgets.size());
}

void BM_EditorFrame_NoGL(benchmark::State& state)
{
    RunUISceneWithoutGL(state, FrameWithEditor, EDITOR_BENCH_FRAME_SECONDS);
}
BENCHMARK(BM_EditorFrame_NoGL)->ArgName("Open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorFrame_OpenGL(benchmark::State& state)
{
    RunUISceneWithOpenGL(state, FrameWithEditor, EDITOR_BENCH_FRAME_SECONDS);
}
BENCHMARK(BM_EditorFrame_OpenGL)->ArgName("Open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

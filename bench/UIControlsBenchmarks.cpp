// The controls' own costs, with a renderer that does no GL work.
//
// Goals (Release, median):
// - One UI frame (BeginFrame, then the root's Update and Render) over 1,000 widgets of controls
//   (BM_UIControlsFrame_NoGL): ten windows, each with five check boxes, five radio boxes of three buttons,
//   ten edit lines, a bar of five menus and a splitter of two panes. At most 1.5 times the still
//   1,000-widget frame of BM_UIFrame_NoGL (UIFrameBenchmarks, run beside it) and at most 4 ms. The same scene
//   on the OpenGL renderer (BM_UIControlsFrame_OpenGL; run under Xvfb from the repository's root:
//   xvfb-run -a build/release/bench/UIControlsBenchmarks) is reported beside it, with no goal of its own.
// - A character typed into an edit line holding 1,000 characters (BM_EditLineTypedCharacter): the insertion,
//   the change event and the label measured again at the next layout; at most 50 us. Each iteration types one
//   character and deletes it again, so the text keeps its length; the figure is per edit (items).
// - A pointer move over a bar of ten menus of twenty items with one menu open (BM_MenuBarPointerMove),
//   alternating between two of the open menu's items: at most 20 us.
#include "Core/Interfaces/InputEvent.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Controls/EditLineWidget.h"
#include "UI/VornUIBasic/Controls/MenuBarWidget.h"
#include "UI/VornUIBasic/Controls/MenuWidget.h"

#include "bench/UIBenchmarkSupport.h"
#include "bench/UIOpenGLFrame.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr IntVector2 SCREEN_SIZE{1024, 768};
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr int CONTROL_WINDOWS = 10;
constexpr int CHECK_BOXES_PER_WINDOW = 5;
constexpr int RADIO_BOXES_PER_WINDOW = 5;
constexpr int EDIT_LINES_PER_WINDOW = 10;
constexpr int MENUS_PER_WINDOW = 5;
constexpr int EDIT_LINE_TEXT_LENGTH = 1000;
constexpr int MENU_BAR_MENUS = 10;
constexpr int ITEMS_PER_MENU = 20;

// Makes the widgets of a scene under a started UI module.
class ControlsBuilder
{
public:
    explicit ControlsBuilder(VornUIBasic& ui) : m_ui(ui) {}

    int Create(UIWidgetType type, const std::string& name, int parent, const Vector2& size, const Vector2& offset,
               NamedProperties properties = NamedProperties())
    {
        properties.Set<UIWidgetType>("Type", type);
        properties.Set<std::string>("Name", name);
        if (parent != 0) {
            properties.Set<int>("Parent", parent);
        }
        properties.Set<Vector2>("Size", size);
        properties.Set<Vector2>("Offset", offset);
        return m_ui.CreateComponent(properties);
    }

    // A dialog window (those beneath stay visible), pushed onto the root's stack.
    int CreateWindow(const std::string& name, const Vector2& offset)
    {
        NamedProperties properties;
        properties.Set<bool>("Dialog", true);
        properties.Set<bool>("IsModal", false);
        properties.Set<bool>("DialogShowTintOverlay", false);
        const int window = Create(UI_WIDGET_TYPE_WINDOW, name, 0, Vector2(700.0f, 500.0f), offset, properties);
        VornUIBasic::FindWidgetByHandle(window)->MakeVisible();
        Frame();
        return window;
    }

    void Frame()
    {
        m_ui.BeginFrame();
        m_ui.EndFrame();
    }

private:
    VornUIBasic& m_ui;
};

// A started UI module on the stub application and the renderer that draws nothing; a base of the bench below,
// so that it is up before the builder is given it.
struct NoGLUIModule
{
    NoGLUIModule()
    {
        application.virtualScreenSize = SCREEN_SIZE;
        application.clientSize = SCREEN_SIZE;
        ui.Startup();
    }
    ~NoGLUIModule() { ui.Shutdown(); }
    NoGLUIModule(const NoGLUIModule&) = delete;
    NoGLUIModule& operator=(const NoGLUIModule&) = delete;

    NoWindowApplication application;
    NoGLRenderer renderer;
    VornUIBasic ui;
};

class ControlsBench : private NoGLUIModule, public ControlsBuilder
{
public:
    ControlsBench() : ControlsBuilder(ui) {}
};

void BuildControlsWindow(ControlsBuilder& bench, int index)
{
    const int window = bench.CreateWindow(Stringf("Controls%d", index), Vector2(20.0f + 30.0f * index, 20.0f));
    const int bar = bench.Create(UI_WIDGET_TYPE_MENU_BAR, "Bar", window, Vector2(680.0f, 24.0f), Vector2());
    for (int menu = 0; menu < MENUS_PER_WINDOW; ++menu) {
        NamedProperties title;
        title.Set<std::string>("Label", Stringf("Menu %d", menu));
        bench.Create(UI_WIDGET_TYPE_MENU, Stringf("Menu%d_%d", index, menu), bar, Vector2(100.0f, 22.0f),
                     Vector2(110.0f * menu, 1.0f), title);
    }
    for (int box = 0; box < CHECK_BOXES_PER_WINDOW; ++box) {
        bench.Create(UI_WIDGET_TYPE_CHECKBOX, Stringf("Check%d_%d", index, box), window, Vector2(120.0f, 20.0f),
                     Vector2(10.0f, 30.0f + 24.0f * box));
    }
    for (int box = 0; box < RADIO_BOXES_PER_WINDOW; ++box) {
        NamedProperties buttons;
        for (const char* name : {"Easy", "Normal", "Hard"}) {
            buttons.Set<bool>(std::string("RadioBoxButton^") + name, false);
        }
        bench.Create(UI_WIDGET_TYPE_RADIO_BOX, Stringf("Radio%d_%d", index, box), window, Vector2(120.0f, 90.0f),
                     Vector2(140.0f + 124.0f * (box % 4), 30.0f + 94.0f * (box / 4)), buttons);
    }
    for (int line = 0; line < EDIT_LINES_PER_WINDOW; ++line) {
        NamedProperties text;
        text.Set<std::string>("Label", Stringf("Edit line %d", line));
        bench.Create(UI_WIDGET_TYPE_EDITLINE, Stringf("Edit%d_%d", index, line), window, Vector2(300.0f, 20.0f),
                     Vector2(10.0f + 320.0f * (line % 2), 230.0f + 24.0f * (line / 2)), text);
    }
    const int splitter =
        bench.Create(UI_WIDGET_TYPE_SPLITTER, "Split", window, Vector2(600.0f, 80.0f), Vector2(10.0f, 360.0f));
    bench.Create(UI_WIDGET_TYPE_GROUP, "Left", splitter, Vector2(10.0f, 10.0f), Vector2());
    bench.Create(UI_WIDGET_TYPE_GROUP, "Right", splitter, Vector2(10.0f, 10.0f), Vector2());
}

void BM_UIControlsFrame_NoGL(benchmark::State& state)
{
    ControlsBench bench;
    for (int window = 0; window < CONTROL_WINDOWS; ++window) {
        BuildControlsWindow(bench, window);
    }
    bench.Frame();
    for (auto _ : state) {
        GetUIClock().Update(FRAME_SECONDS);
        bench.Frame();
    }
    state.counters["widgets"] = BaseWidget::GetLiveInstanceCount();
    state.counters["updated"] = static_cast<double>(UIContext::Get().GetFrame().updatedWidgets.size());
}
BENCHMARK(BM_UIControlsFrame_NoGL)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same scene on the OpenGL renderer, reported beside the figure above with no goal of its own.
void BM_UIControlsFrame_OpenGL(benchmark::State& state)
{
    UIOpenGLFrame* frame = UIOpenGLFrame::GetOrSkip(state);
    if (!frame) {
        return;
    }
    VornUIBasic ui;
    ui.Startup();
    {
        ControlsBuilder builder(ui);
        for (int window = 0; window < CONTROL_WINDOWS; ++window) {
            BuildControlsWindow(builder, window);
        }
        frame->DrawFrames(state, ui);
        state.counters["widgets"] = BaseWidget::GetLiveInstanceCount();
    }
    ui.Shutdown();
}
BENCHMARK(BM_UIControlsFrame_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditLineTypedCharacter(benchmark::State& state)
{
    ControlsBench bench;
    const int window = bench.CreateWindow("Typing", Vector2(10.0f, 10.0f));
    NamedProperties properties;
    properties.Set<std::string>("EditLineChangedEventToFire", "BenchEditLineChanged");
    auto& edit = *dynamic_cast<EditLineWidget*>(VornUIBasic::FindWidgetByHandle(
        bench.Create(UI_WIDGET_TYPE_EDITLINE, "Typing", window, Vector2(680.0f, 24.0f), Vector2(), properties)));
    bench.Frame();
    edit.SetState(UI_STATE_FOCUSED);
    BaseWidget* handledBy = nullptr;
    for (int i = 0; i < EDIT_LINE_TEXT_LENGTH; ++i) {
        edit.HandleInputEvent(INPUT_EVENT_CHAR, 'a' + i % 26, handledBy, false);
    }
    for (auto _ : state) {
        edit.HandleInputEvent(INPUT_EVENT_CHAR, 'x', handledBy, false);
        edit.CheckBounds();
        edit.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_BACK, handledBy, false);
        edit.CheckBounds();
    }
    state.SetItemsProcessed(2 * state.iterations());
    state.counters["length"] = static_cast<double>(edit.GetText().size());
}
BENCHMARK(BM_EditLineTypedCharacter)->Unit(benchmark::kMicrosecond);

void BM_MenuBarPointerMove(benchmark::State& state)
{
    ControlsBench bench;
    const int window = bench.CreateWindow("Menus", Vector2(10.0f, 10.0f));
    const int barHandle = bench.Create(UI_WIDGET_TYPE_MENU_BAR, "Bar", window, Vector2(1000.0f, 24.0f), Vector2());
    MenuWidget* first = nullptr;
    for (int menu = 0; menu < MENU_BAR_MENUS; ++menu) {
        NamedProperties title;
        title.Set<std::string>("Label", Stringf("Menu %d", menu));
        const int handle = bench.Create(UI_WIDGET_TYPE_MENU, Stringf("BenchMenu%d", menu), barHandle,
                                        Vector2(90.0f, 22.0f), Vector2(95.0f * menu, 1.0f), title);
        for (int item = 0; item < ITEMS_PER_MENU; ++item) {
            NamedProperties label;
            label.Set<std::string>("Label", Stringf("Item %d", item));
            bench.Create(UI_WIDGET_TYPE_BUTTON, Stringf("Item%d_%d", menu, item), handle, Vector2(90.0f, 22.0f),
                         Vector2(), label);
        }
        if (!first) {
            first = dynamic_cast<MenuWidget*>(VornUIBasic::FindWidgetByHandle(handle));
        }
    }
    auto& bar = *dynamic_cast<MenuBarWidget*>(VornUIBasic::FindWidgetByHandle(barHandle));
    NamedProperties none;
    first->TogglePopup(none);
    bench.Frame();
    const auto& items = first->GetPopup()->GetExternalChildren();
    const Vector2 points[2] = {items.front()->GetBounds().GetCenter(), items.back()->GetBounds().GetCenter()};
    if (!first->IsOpen() || !first->GetPopup()->IsVisible()) {
        state.SkipWithError("the first menu did not open");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bar.HandlePointerMoveEvent(points[turn]));
        turn ^= 1;
    }
    state.counters["open"] = first->IsOpen() ? 1 : 0;
}
BENCHMARK(BM_MenuBarPointerMove)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// One UI frame (BeginFrame, then the root's Update and Render, as the module's frame end runs them) over
// 1,000 widgets: ten windows (dialogs, so that the windows beneath the top one stay visible), each of nine groups
// holding four labels and three buttons (a button is two widgets, itself and its label), every widget under a style of
// its class.
//
// Goal (Release, median): the UI's own cost, measured with a renderer that does no GL work
// (BM_UIFrame_NoGL), at most 4 ms, a third of the 12 ms frame-end budget. The same scene on the OpenGL
// renderer in a 1024 x 768 window (BM_UIFrame_OpenGL; run under Xvfb with Mesa from the repository's root,
// so that the shaders and the main font are found: xvfb-run -a build/release/bench/UIFrameBenchmarks) is
// reported beside it, with no goal of its own.
//
// Animated widgets (Release, median): the same frame with 100 of its buttons playing a looping state animation
// of BaseColor and Offset (so that each is laid out again every frame; BM_UIFrame_NoGL_100Animated) costs at
// most 1.5 times the still frame. A GetProperty hit in a running animation's layer
// (BM_GetPropertyAnimationLayerHit) costs at most 4 times a hit in the widget's own values
// (BM_GetPropertyInstanceLayerHit).
#include "Core/Media/BitmapFont.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "Core/Xml/XMLNode.h"
#include "Motion/Animation/AnimatableBase.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationSystem.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include "bench/UIBenchmarkSupport.h"
#include "bench/UIOpenGLFrame.h"

#include "tests/support/StubApplication.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr IntVector2 SCREEN_SIZE = UI_BENCHMARK_SCREEN_SIZE;
constexpr int WINDOW_COUNT = 10;
constexpr int GROUPS_PER_WINDOW = 9;
constexpr int LABELS_PER_GROUP = 4;
constexpr int BUTTONS_PER_GROUP = 3;
constexpr int ANIMATED_WIDGET_COUNT = 100;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// A looping pulse of the colour and a small sway of the position, one second a lap.
constexpr const char* PULSE_ANIMATION =
    "<AnimationSet><Animation Name='BenchPulse' Style='loop'>"
    "<Animatable name='BaseColor' type='rgba'><KeyFrame time='0' value='0,90,0,255'/>"
    "<KeyFrame time='0.5' value='0,160,40,255'/><KeyFrame time='1' value='0,90,0,255'/></Animatable>"
    "<Animatable name='Offset' type='vector2'><KeyFrame time='0' value='0,5'/><KeyFrame time='0.5' value='4,7'/>"
    "<KeyFrame time='1' value='0,5'/></Animatable>"
    "</Animation></AnimationSet>";

// The animation system and the pulse while it lives.
class PulseAnimation
{
public:
    PulseAnimation()
    {
        PropertyAnimationSystem::Initialize();
        XMLResults results;
        XMLNode root = XMLNode::ParseString(PULSE_ANIMATION, &results);
        AnimatableBase::LoadGlobalAnimatables(root);
        PropertyAnimationDefinition::LoadAnimations(root);
        XMLNode::DeleteNodeContent(root);
    }
    ~PulseAnimation()
    {
        PropertyAnimationSystem::Shutdown();
        PropertyAnimationDefinition::UnloadAnimations();
    }
    PulseAnimation(const PulseAnimation&) = delete;
    PulseAnimation& operator=(const PulseAnimation&) = delete;
};

void SetIdleAnimation(BaseWidget& widget, const std::string& name)
{
    NamedProperties properties;
    properties.Set<std::string>("IdleAnim", name);
    widget.SetProperties(properties, false);
}

// A style of a few lines per widget class, with a focused look.
constexpr const char* STYLE_LINES[][2] = {
    {"WindowWidget", "<Style><DefaultProperties><BaseColor value='30,30,60,230'/><BorderThickness value='2'/>"
                     "</DefaultProperties></Style>"},
    {"GroupWidget", "<Style><DefaultProperties><InteriorPaddingLeft value='4'/><InteriorPaddingTop value='4'/>"
                    "</DefaultProperties></Style>"},
    {"LabelWidget", "<Style><DefaultProperties><FontColor value='230,230,230'/><Shadowed value='true'/>"
                    "</DefaultProperties></Style>"},
    {"ButtonWidget", "<Style><DefaultProperties><BaseColor value='0,90,0'/><BorderThickness value='1'/>"
                     "</DefaultProperties><StateProperties><Focused><TintGradient value='0.2'/></Focused>"
                     "</StateProperties></Style>"},
};

class UIFrameScene
{
public:
    explicit UIFrameScene(VornUIBasic& ui) : m_ui(ui)
    {
        for (const auto& [className, text] : STYLE_LINES) {
            XMLResults results;
            m_styles.push_back(std::make_shared<VornUIBasicStyle>(className, XMLNode::ParseString(text, &results)));
            std::vector<VornUIBasicStyle*> chain;
            m_styles.back()->Resolve(chain);
        }
        for (int window = 0; window < WINDOW_COUNT; ++window) {
            BuildWindow(window);
        }
    }

    int CountWidgets() const { return BaseWidget::GetLiveInstanceCount(); }

    // The first buttons of the scene play the pulse as their idle animation from the next frame on; the
    // animation property goes on to each button's label, so every button animates two widgets.
    void AnimateButtonsAndTheirLabels(int widgetCount)
    {
        for (int i = 0; i < widgetCount / 2 && i < static_cast<int>(m_buttons.size()); ++i) {
            SetIdleAnimation(*VornUIBasic::FindWidgetByHandle(m_buttons[i]), "BenchPulse");
        }
    }

private:
    int Create(UIWidgetType type, const std::string& name, int parent, const Vector2& size, const Vector2& offset)
    {
        NamedProperties properties = MakeBenchmarkWidgetProperties(type, name, parent, size);
        properties.Set<Vector2>("Offset", offset);
        if (type == UI_WIDGET_TYPE_LABEL || type == UI_WIDGET_TYPE_BUTTON) {
            properties.Set<std::string>("Label", name);
        }
        if (type == UI_WIDGET_TYPE_WINDOW) {
            // Dialogs leave the windows beneath them visible; without the tint each frame draws only widgets.
            properties.Set<bool>("Dialog", true);
            properties.Set<bool>("IsModal", false);
            properties.Set<bool>("DialogShowTintOverlay", false);
        }
        const int handle = m_ui.CreateComponent(properties);
        BaseWidget* widget = VornUIBasic::FindWidgetByHandle(handle);
        widget->SetStyle(StyleFor(type));
        for (BaseWidget* child : widget->GetInternalChildList()) {
            child->SetStyle(StyleFor(child->GetType()));
        }
        return handle;
    }

    VornUIBasicStyle* StyleFor(UIWidgetType type) const
    {
        switch (type) {
        case UI_WIDGET_TYPE_WINDOW:
            return m_styles[0].get();
        case UI_WIDGET_TYPE_GROUP:
            return m_styles[1].get();
        case UI_WIDGET_TYPE_LABEL:
            return m_styles[2].get();
        default:
            return m_styles[3].get();
        }
    }

    // Windows overlap in a cascade; each group is a row of its window, its widgets side by side.
    void BuildWindow(int index)
    {
        const Vector2 windowOffset(20.0f + 30.0f * index, 20.0f + 20.0f * index);
        const int window =
            Create(UI_WIDGET_TYPE_WINDOW, Stringf("Window%d", index), 0, Vector2(700.0f, 500.0f), windowOffset);
        // Onto the root's window stack, which takes one new window a frame; the widgets made under a shown
        // window are shown with it.
        VornUIBasic::FindWidgetByHandle(window)->MakeVisible();
        m_ui.BeginFrame();
        m_ui.EndFrame();
        for (int group = 0; group < GROUPS_PER_WINDOW; ++group) {
            const int row = Create(UI_WIDGET_TYPE_GROUP, Stringf("Row%d_%d", index, group), window,
                                   Vector2(680.0f, 50.0f), Vector2(10.0f, 10.0f + 54.0f * group));
            int column = 0;
            for (int label = 0; label < LABELS_PER_GROUP; ++label, ++column) {
                Create(UI_WIDGET_TYPE_LABEL, Stringf("Label %d.%d", group, label), row, Vector2(90.0f, 40.0f),
                       Vector2(95.0f * column, 5.0f));
            }
            for (int button = 0; button < BUTTONS_PER_GROUP; ++button, ++column) {
                m_buttons.push_back(Create(UI_WIDGET_TYPE_BUTTON, Stringf("Button %d.%d", group, button), row,
                                           Vector2(90.0f, 40.0f), Vector2(95.0f * column, 5.0f)));
            }
        }
    }

    VornUIBasic& m_ui;
    // Shared, as themes hold their styles: a widget keeps the style it is given.
    std::vector<std::shared_ptr<VornUIBasicStyle>> m_styles;
    std::vector<int> m_buttons;
};

void RunFrames(benchmark::State& state, VornUIBasic& ui, const UIFrameScene& scene)
{
    ui.BeginFrame();
    ui.EndFrame(); // the first frame lays everything out
    for (auto _ : state) {
        GetUIClock().Update(FRAME_SECONDS);
        ui.BeginFrame();
        ui.EndFrame();
    }
    state.counters["widgets"] = scene.CountWidgets();
    state.counters["updated"] = static_cast<double>(UIContext::Get().GetFrame().updatedWidgets.size());
}

void BM_UIFrame_NoGL(benchmark::State& state)
{
    StubApplication application;
    application.virtualScreenSize = SCREEN_SIZE;
    application.clientSize = SCREEN_SIZE;
    NoGLRenderer renderer;
    VornUIBasic ui;
    ui.Startup();
    {
        UIFrameScene scene(ui);
        RunFrames(state, ui, scene);
    }
    ui.Shutdown();
}
BENCHMARK(BM_UIFrame_NoGL)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UIFrame_NoGL_100Animated(benchmark::State& state)
{
    StubApplication application;
    application.virtualScreenSize = SCREEN_SIZE;
    application.clientSize = SCREEN_SIZE;
    NoGLRenderer renderer;
    PulseAnimation pulse;
    VornUIBasic ui;
    ui.Startup();
    {
        UIFrameScene scene(ui);
        scene.AnimateButtonsAndTheirLabels(ANIMATED_WIDGET_COUNT);
        RunFrames(state, ui, scene);
        state.counters["animations"] = PropertyAnimationSystem::GetInstanceCount();
    }
    ui.Shutdown();
}
BENCHMARK(BM_UIFrame_NoGL_100Animated)->Unit(benchmark::kMillisecond)->UseRealTime();

// A shown group of the root window, Idle; with an animation name, that animation runs a quarter of a second
// in. Reads of BaseColor then come from the expected layer.
void ReadBaseColor(benchmark::State& state, const std::string& animation, int expectedLayer)
{
    static const PropertyId s_baseColorId = GetPropertyId("BaseColor");
    StubApplication application;
    application.virtualScreenSize = SCREEN_SIZE;
    PulseAnimation pulse;
    VornUIBasic ui;
    ui.Startup();
    {
        NamedProperties properties;
        properties.Set<UIWidgetType>("Type", UI_WIDGET_TYPE_GROUP);
        properties.Set<std::string>("Name", "Reader");
        properties.Set<Rgba>("BaseColor", Rgba(10, 20, 30, 255));
        BaseWidget& widget = *VornUIBasic::FindWidgetByHandle(ui.CreateComponent(properties));
        widget.Show();
        if (!animation.empty()) {
            SetIdleAnimation(widget, animation);
            widget.Update();
            GetUIClock().Update(0.25);
            widget.Update();
        }
        Rgba value;
        if (widget.GetProperty<Rgba>(s_baseColorId, &value) != expectedLayer) {
            state.SkipWithError("the read did not come from the expected layer");
        } else {
            for (auto _ : state) {
                benchmark::DoNotOptimize(widget.GetProperty<Rgba>(s_baseColorId, &value));
            }
        }
    }
    ui.Shutdown();
}

void BM_GetPropertyInstanceLayerHit(benchmark::State& state)
{
    ReadBaseColor(state, "", PROPERTY_LAYER_INSTANCE);
}
BENCHMARK(BM_GetPropertyInstanceLayerHit);

void BM_GetPropertyAnimationLayerHit(benchmark::State& state)
{
    ReadBaseColor(state, "BenchPulse", PROPERTY_LAYER_STATE_ANIM);
}
BENCHMARK(BM_GetPropertyAnimationLayerHit);

void BM_UIFrame_OpenGL(benchmark::State& state)
{
    UIOpenGLFrame* frame = UIOpenGLFrame::GetOrSkip(state);
    if (!frame) {
        return;
    }
    VornUIBasic ui;
    ui.Startup();
    {
        UIFrameScene scene(ui);
        frame->DrawFrames(state, ui);
        state.counters["widgets"] = scene.CountWidgets();
        state.counters["updated"] = static_cast<double>(UIContext::Get().GetFrame().updatedWidgets.size());
    }
    ui.Shutdown();
}
BENCHMARK(BM_UIFrame_OpenGL)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

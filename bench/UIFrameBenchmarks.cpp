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
#include "bench/UIFrameScene.h"
#include "bench/UIOpenGLFrame.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr IntVector2 SCREEN_SIZE = UI_BENCHMARK_SCREEN_SIZE;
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
    NoWindowApplication application;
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
    NoWindowApplication application;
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
    NoWindowApplication application;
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

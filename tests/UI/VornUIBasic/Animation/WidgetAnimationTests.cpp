// Widgets playing property animations on their own clocks: state animations chosen at the state change and
// started at the next Update, the animated follow-on of the transitional states, the overlay animation and
// its completion event, parametric values, time scales and pausing down the tree, the animated property
// layers against the client's view beneath them, and the tracking lines. The time system is moved by hand.
#include "Core/Interfaces/InputEvent.h"
#include "Core/Time/Clock.h"
#include "Core/VornCore.h"
#include "Motion/Animation/AnimatableBase.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationInstance.h"
#include "Motion/Animation/PropertyAnimationSystem.h"
#include "Motion/Effects/Emitter.h"
#include "UI/VornUIBasic/Widgets/RecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/ManualTimeSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fade: BaseColor from the widget's own colour to (200, 0, 0) in 1 s. Show and Hide last 0.5 s; Slide moves
// Offset by (40, 0) in 1 s; Glow loops BaseColor from black to (200, 200, 200) in 2 s;
// Blink is a 0.5 s overlay that pushes Alpha into the widget at its end.
constexpr const char* ANIMATIONS =
    "<AnimationSet>"
    "<Animation Name=\"Show\"><Animatable name=\"TintAlpha\" value=\"0\"><KeyFrame time=\"0.5\" value=\"1\"/>"
    "</Animatable></Animation>"
    "<Animation Name=\"OtherShow\"><Animatable name=\"TintAlpha\" value=\"0\"><KeyFrame time=\"0.5\" value=\"1\"/>"
    "</Animatable></Animation>"
    "<Animation Name=\"Hide\"><Animatable name=\"TintAlpha\" value=\"1\"><KeyFrame time=\"0.5\" value=\"0\"/>"
    "</Animatable></Animation>"
    "<Animation Name=\"BounceOnce\" Style=\"bounceonce\"><Animatable name=\"TintAlpha\" value=\"0\">"
    "<KeyFrame time=\"0.5\" value=\"1\"/></Animatable></Animation>"
    "<Animation Name=\"Bouncing\" Style=\"bouncing\"><Animatable name=\"TintAlpha\" value=\"0\">"
    "<KeyFrame time=\"0.5\" value=\"1\"/></Animatable></Animation>"
    "<Animation Name=\"Fade\"><Animatable name=\"BaseColor\" type=\"rgba\">"
    "<KeyFrame value=\"0,0,0,255\" fromClient=\"true\"/><KeyFrame time=\"1\" value=\"200,0,0,255\"/>"
    "</Animatable></Animation>"
    "<Animation Name=\"Slide\"><Animatable name=\"Offset\" type=\"vector2\" value=\"0,0\">"
    "<KeyFrame time=\"1\" value=\"40,0\"/></Animatable></Animation>"
    "<Animation Name=\"Glow\"><Animatable name=\"BaseColor\" type=\"rgba\" value=\"0,0,0,255\">"
    "<KeyFrame time=\"2\" value=\"200,200,200,255\"/></Animatable></Animation>"
    "<Animation Name=\"Blink\" modifyClientAtEnd=\"true\"><Animatable name=\"TintAlpha\" value=\"1\">"
    "<KeyFrame time=\"0.5\" value=\"0.25\"/></Animatable></Animation>"
    "<Animation Name=\"Drift\" Style=\"once\"><Animatable name=\"AnimOffsetX\" value=\"0\">"
    "<KeyFrame time=\"0.5\" value=\"10\"/></Animatable></Animation>"
    "<Animation Name=\"Pulse\" modifyClient=\"true\" Style=\"loop\"><Animatable name=\"TintAlpha\" value=\"0\">"
    "<KeyFrame time=\"1\" value=\"1\"/></Animatable></Animation>"
    "</AnimationSet>";

// Each frame of RunFrames and RunUIFrames moves the time system by this many milliseconds by
// default, so 8 frames make 0.48 s and 9 make 0.54 s, on either side of the 0.5 s length of Show
// and Hide.
constexpr int FRAME_MS = 60;
// The colour that a tracked widget's lines about starting and finishing an animation are expected
// to be printed in.
constexpr Rgba TRACKING_COLOR{128, 128, 255, 255};
// The colour of a tracked widget's lines when a float is read or set through the animatable
// interface.
constexpr Rgba CLIENT_TRACKING_COLOR{0, 0, 255, 255};

// Compares the four channels one by one and is true only on an exact match, with no tolerance;
// every expected colour in these tests is a whole value, such as (150, 25, 0) halfway through
// Fade.
bool SameColor(const Rgba& a, const Rgba& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

// A core whose time system the test moves, the animation system below its application clock, a started
// UI module and the animations above. The core is not started: its shut-down would end the event system
// for the rest of the process.
class WidgetAnimations : public testing::Test
{
protected:
    // The time system is built and started first, then the animation system, then the UI module,
    // and the animations are loaded last. Each test therefore begins with definitions that can be
    // found by name.
    WidgetAnimations()
    {
        // The raw pointer is taken before the time system is moved into the core, so the fixture
        // can still advance it while the core owns it.
        auto time = std::make_unique<ManualTimeSystem>();
        m_time = time.get();
        m_core = std::make_unique<VornCore>(std::move(time));
        m_core->GetTimeSystem().Startup();
        PropertyAnimationSystem::Initialize();
        // The virtual screen size is set before the UI module starts.
        m_application.virtualScreenSize = IntVector2(1024, 768);
        m_ui.Startup();
        // The parsed tree feeds both loaders and is freed once both have run.
        XMLNode root = ParseXML(ANIMATIONS);
        AnimatableBase::LoadGlobalAnimatables(root);
        PropertyAnimationDefinition::LoadAnimations(root);
        XMLNode::DeleteNodeContent(root);
        // The set-up may print lines, so the capture is emptied and each test sees only its own
        // output.
        m_console.Clear();
    }
    // The widgets go first, while the UI module and the animation system still exist, so deleting
    // them can destroy their animation instances; the rest is torn down in the reverse order of
    // set-up.
    ~WidgetAnimations() override
    {
        m_widgets.clear();
        m_ui.Shutdown();
        PropertyAnimationSystem::Shutdown();
        PropertyAnimationDefinition::UnloadAnimations();
        AnimatableBase::ClearGlobalAnimatables();
    }

    // The fixture owns every widget it makes. The reference points at the widget itself, not at
    // the vector's element, so it stays valid when later calls grow the vector, and it stays valid
    // until m_widgets is cleared.
    ProbeWidget& MakeWidget(const std::string& name = "Probe", BaseWidget* parent = nullptr)
    {
        m_widgets.push_back(ProbePointer(new ProbeWidget(name, parent)));
        return *m_widgets.back();
    }

    // Moves the time system by the milliseconds and updates the widget, frame by frame.
    void RunFrames(BaseWidget& widget, int frames, int milliseconds = FRAME_MS)
    {
        // Within each frame the time is advanced first and BeginFrame comes next, so the Update
        // that follows sees the moved time.
        for (int frame = 0; frame < frames; ++frame) {
            m_time->Advance(milliseconds);
            m_core->GetTimeSystem().BeginFrame();
            widget.Update();
        }
    }

    // Keeps only the text of each captured line and drops its colour, so the output can be
    // compared with a plain list of strings.
    std::vector<std::string> ConsoleTexts() const
    {
        std::vector<std::string> texts;
        for (const CapturedConsoleLine& line : m_console.lines) {
            texts.push_back(line.text);
        }
        return texts;
    }

    // Declared first, so it is built before the core and the UI module and is destroyed after
    // them.
    ConsoleCapture m_console;
    // Non-owning: the core owns the time system.
    ManualTimeSystem* m_time = nullptr;
    std::unique_ptr<VornCore> m_core;
    StubApplication m_application;
    VornUIBasic m_ui;
    // Destroyed before m_ui because it is cleared explicitly in the destructor.
    std::vector<ProbePointer> m_widgets;
};

TEST_F(WidgetAnimations, AShowAnimationIsChosenAtTheStateChangeStartsAtTheNextUpdateAndEndsAppearing)
{
    struct Case
    {
        bool enabled;
        UIState end;
    };
    // An enabled widget should end in Idle and a disabled one in Disabled, and both should pass
    // through Appearing first.
    for (const Case& c : {Case{true, UI_STATE_IDLE}, Case{false, UI_STATE_DISABLED}}) {
        ProbeWidget& widget = MakeWidget();
        SetOne<std::string>(widget, "ShowAnim", "Show");
        widget.SetEnabled(c.enabled);

        // The state changes at once and the animation is chosen, but it only starts running at the
        // next Update.
        widget.Show();
        ASSERT_EQ(widget.GetState(), UI_STATE_APPEARING);
        ASSERT_NE(widget.GetAnimator().GetPlayingStateAnimation(), nullptr);
        EXPECT_TRUE(widget.GetAnimator().IsStateAnimationStartPending());
        EXPECT_FALSE(widget.GetAnimator().GetPlayingStateAnimation()->IsRunning());

        // This Update starts the animation at widget time 0, so the frames that follow count from
        // here.
        widget.Update();
        EXPECT_FALSE(widget.GetAnimator().IsStateAnimationStartPending());
        EXPECT_TRUE(widget.GetAnimator().GetPlayingStateAnimation()->IsRunning());

        RunFrames(widget, 8); // 0.48 s of widget time
        EXPECT_EQ(widget.GetState(), UI_STATE_APPEARING) << c.enabled;
        RunFrames(widget, 1); // 0.54 s
        // At 0.54 s the 0.5 s Show has ended: the state moves on and no state animation is playing
        // any more.
        EXPECT_EQ(widget.GetState(), c.end) << c.enabled;
        EXPECT_EQ(widget.GetAnimator().GetPlayingStateAnimation(), nullptr);
    }
}

TEST_F(WidgetAnimations, AfterItsAnimationADisabledAppearingWidgetPassesThroughDisabling)
{
    ProbeWidget& widget = MakeWidget();
    SetOne<std::string>(widget, "ShowAnim", "Show");
    SetOne<std::string>(widget, "DisableAnim", "Hide");
    // The widget is disabled before it is shown, so Appearing leads on to Disabling, which plays
    // DisableAnim (Hide).
    widget.SetEnabled(false);
    widget.Show();
    // No Update comes before these frames, so the first frame starts Show and 9 more frames (0.54
    // s) outlast it; the widget is then in Disabling for the second animation.
    RunFrames(widget, 10);
    EXPECT_EQ(widget.GetState(), UI_STATE_DISABLING);
    // Ten more frames outlast Hide's 0.5 s as well, and the widget settles in Disabled.
    RunFrames(widget, 10);
    EXPECT_EQ(widget.GetState(), UI_STATE_DISABLED);
}

TEST_F(WidgetAnimations, AHideAnimationKeepsTheWidgetHidingUntilItEnds)
{
    ProbeWidget& widget = MakeWidget();
    widget.Show();
    // HideAnim is set after Show, so Show plays no animation and only the hide is animated.
    SetOne<std::string>(widget, "HideAnim", "Hide");
    widget.Hide();
    EXPECT_EQ(widget.GetState(), UI_STATE_HIDING);
    EXPECT_FALSE(widget.CanFinishHiding());
    // The first of these frames starts the animation, so after 5 frames 0.24 s of it has run.
    RunFrames(widget, 5);
    EXPECT_EQ(widget.GetState(), UI_STATE_HIDING);
    EXPECT_FALSE(widget.CanFinishHiding());
    // After 0.54 s the hide animation has ended, and the widget both reaches Hidden and may finish
    // hiding.
    RunFrames(widget, 5);
    EXPECT_EQ(widget.GetState(), UI_STATE_HIDDEN);
    EXPECT_TRUE(widget.CanFinishHiding());
}

TEST_F(WidgetAnimations, ABounceOnceStateAnimationEndsAtItsLengthAndAnEndlessBounceHoldsTheState)
{
    struct Case
    {
        const char* animation;
        UIState afterASecond;
    };
    // After one Update and 8 frames (0.48 s) both styles still hold Appearing. After 17 frames
    // (1.02 s) the bounce-once animation has ended, so its end lies past the 0.5 s key frame,
    // while the endless bounce still holds the state.
    for (const Case& c : {Case{"BounceOnce", UI_STATE_IDLE}, Case{"Bouncing", UI_STATE_APPEARING}}) {
        ProbeWidget& widget = MakeWidget();
        SetOne<std::string>(widget, "ShowAnim", c.animation);
        widget.Show();
        widget.Update();
        RunFrames(widget, 8);
        EXPECT_EQ(widget.GetState(), UI_STATE_APPEARING) << c.animation;
        RunFrames(widget, 9);
        EXPECT_EQ(widget.GetState(), c.afterASecond) << c.animation;
    }
}

TEST_F(WidgetAnimations, APausedWidgetClockFreezesTheAnimationsOfItsSubtree)
{
    ProbeWidget& parent = MakeWidget("Parent");
    // The child sits below the parent, so its clock runs under the parent's, and only the child
    // has a show animation.
    ProbeWidget* child = AddInternalProbe(parent, "Child");
    SetOne<std::string>(*child, "ShowAnim", "Show");
    parent.Show();
    ASSERT_EQ(child->GetState(), UI_STATE_APPEARING);
    parent.Update();
    // Four frames after the starting Update give the child 0.24 s of its 0.5 s Show; that alpha is
    // sampled here.
    RunFrames(parent, 4);
    const float before = Resolve<float>(*child, "TintAlpha");

    SetOne<bool>(parent, "SetPaused", true);
    // 1.2 s of paused application time moves neither the child's state nor its animated alpha.
    RunFrames(parent, 20);
    EXPECT_EQ(child->GetState(), UI_STATE_APPEARING);
    EXPECT_FLOAT_EQ(Resolve<float>(*child, "TintAlpha"), before);

    SetOne<bool>(parent, "SetPaused", false);
    // Paused time is not counted: 0.24 s plus these 5 frames (0.30 s) makes 0.54 s, and Show has
    // just ended.
    RunFrames(parent, 5);
    EXPECT_EQ(child->GetState(), UI_STATE_IDLE);
}

TEST_F(WidgetAnimations, SetTimeScaleScalesTheWidgetClockSoItsSubtreeFollows)
{
    ProbeWidget& parent = MakeWidget("Parent");
    ProbeWidget* child = AddInternalProbe(parent, "Child");
    SetOne<std::string>(*child, "ShowAnim", "Show");
    // The scale is set on the parent and goes on to the child's clock as well.
    SetOne<float>(parent, "SetTimeScale", 2.0f);
    EXPECT_FLOAT_EQ(parent.GetClock().m_timeScale, 2.0f);
    EXPECT_FLOAT_EQ(child->GetClock().m_timeScale, 2.0f) << "the property goes on to the children";

    // Setting the child's own scale back to 1 does not undo the parent's 2, because the child's
    // time still passes through the parent's clock. Five frames (0.3 s of application time)
    // therefore give 0.6 s, past Show's end.
    SetOne<float>(*child, "SetTimeScale", 1.0f);
    parent.Show();
    parent.Update();
    RunFrames(parent, 4); // 0.24 s of application time, 0.48 s of the child's
    EXPECT_EQ(child->GetState(), UI_STATE_APPEARING);
    RunFrames(parent, 1);
    EXPECT_EQ(child->GetState(), UI_STATE_IDLE);
}

TEST_F(WidgetAnimations, AParametricValueHoldsTheAnimationAtThatFractionUntilItIsSetBackToMinusOne)
{
    ProbeWidget& widget = MakeWidget();
    widget.Show();
    SetOne<std::string>(widget, "IdleAnim", "Glow");
    // Glow is an idle animation. This Update starts it, so setting a parametric value afterwards
    // acts on a running instance.
    widget.Update();
    // 0.5 of Glow's 2 s fade from black to (200, 200, 200) gives (100, 100, 100) at once, before
    // any frame runs.
    SetOne<float>(widget, "IdleAnimParametricValue", 0.5f);
    EXPECT_TRUE(SameColor(Resolve<Rgba>(widget, "BaseColor"), Rgba(100, 100, 100, 255)));
    // With the fraction set, 0.42 s of frames leaves the colour where it is.
    RunFrames(widget, 7);
    EXPECT_TRUE(SameColor(Resolve<Rgba>(widget, "BaseColor"), Rgba(100, 100, 100, 255)));

    // -1 hands the animation back to the clock, and the colour held at that moment is taken as the
    // reference.
    SetOne<float>(widget, "IdleAnimParametricValue", -1.0f);
    const Rgba held = Resolve<Rgba>(widget, "BaseColor");
    RunFrames(widget, 5);
    EXPECT_FALSE(SameColor(Resolve<Rgba>(widget, "BaseColor"), held)) << "the clock drives it again";
    EXPECT_EQ(widget.GetState(), UI_STATE_IDLE) << "an idle animation loops";
}

TEST_F(WidgetAnimations, ParametricValueOneEndsATransitionalAnimationAtOnce)
{
    ProbeWidget& widget = MakeWidget();
    SetOne<std::string>(widget, "ShowAnim", "Show");
    widget.Show();
    widget.Update();
    // A fraction of 1 puts a transitional animation at its end, so Appearing gives way to Idle at
    // once, without a frame.
    SetOne<float>(widget, "ShowAnimParametricValue", 1.0f);
    EXPECT_EQ(widget.GetState(), UI_STATE_IDLE);
}

TEST_F(WidgetAnimations, GetPropertyAnswersTheAnimatedValueAndTheClientTheValueBeneath)
{
    ProbeWidget& widget = MakeWidget();
    // The client's own colour becomes Fade's first key frame, through fromClient.
    SetOne<Rgba>(widget, "BaseColor", Rgba(100, 50, 0, 255));
    widget.Show();
    SetOne<std::string>(widget, "IdleAnim", "Fade");
    widget.Update();
    // Halfway from (100, 50, 0) to (200, 0, 0): each channel is its start plus half the
    // difference, which gives (150, 25, 0).
    RunFrames(widget, 5, 100); // 0.5 s: halfway from the widget's own colour to (200, 0, 0)

    Rgba animated;
    // GetProperty answers with the animated value and reports the animation layer it came from.
    EXPECT_EQ(widget.GetProperty<Rgba>(GetPropertyId("BaseColor"), &animated), PROPERTY_LAYER_STATE_ANIM);
    EXPECT_TRUE(SameColor(animated, Rgba(150, 25, 0, 255))) << ColorText(animated);

    Rgba beneath;
    // The animatable getter answers the value beneath the animation, the colour the client set,
    // and not the animated one.
    EXPECT_TRUE(widget.GetAnimatableRgba(&beneath, nullptr, static_cast<int>(GetPropertyId("BaseColor"))));
    EXPECT_TRUE(SameColor(beneath, Rgba(100, 50, 0, 255))) << ColorText(beneath);
    // A lower-case name still finds BaseColor, and it is used even though the id passed is 0.
    EXPECT_TRUE(widget.GetAnimatableRgba(&beneath, "basecolor", 0)) << "a name wins over the id";

    float missing = 7.0f;
    // An unknown name returns false, leaves the output untouched and prints nothing.
    EXPECT_FALSE(widget.GetAnimatableFloat(&missing, "NoSuchProperty", 0));
    EXPECT_FLOAT_EQ(missing, 7.0f);
    EXPECT_TRUE(m_console.lines.empty());
}

TEST_F(WidgetAnimations, TheClientAssignmentsStoreIntoTheWidgetsOwnSet)
{
    ProbeWidget& widget = MakeWidget();
    const float alpha = 0.25f;
    // One value is addressed by id with a null name and the other by name with id 0; both land in
    // the widget's own property set.
    widget.SetAnimatableFloat(&alpha, nullptr, static_cast<int>(GetPropertyId("TintAlpha")));
    const Vector2 offset(3.0f, 4.0f);
    widget.SetAnimatableVector2(&offset, "Offset", 0);

    float stored = 0.0f;
    EXPECT_EQ(widget.GetOwnProperties().Get("TintAlpha", stored), PROPERTY_FETCH_OK);
    EXPECT_FLOAT_EQ(stored, 0.25f);
    Vector2 storedOffset;
    EXPECT_EQ(widget.GetOwnProperties().Get("Offset", storedOffset), PROPERTY_FETCH_OK);
    EXPECT_EQ(storedOffset, offset);
}

TEST_F(WidgetAnimations, TheOverlayCompletionEventFiresOnceAndItsEndPushesTheFinalValues)
{
    EventRecorder recorder;
    // The recorder counts each firing, so a second firing of the event would show up as a second
    // name.
    recorder.Listen("BlinkDone");
    ProbeWidget& widget = MakeWidget();
    widget.Show();
    SetOne<std::string>(widget, "OverlayAnimCompletionEvent", "BlinkDone");
    // Playing the overlay only marks it to start at the next Update; the instance exists already.
    SetOne<std::string>(widget, "PlayOverlayAnim", "Blink");
    ASSERT_NE(widget.GetAnimator().GetOverlayAnimation(), nullptr);
    EXPECT_TRUE(widget.GetAnimator().IsOverlayAnimationStartPending());

    widget.Update();
    // 1.2 s is far beyond Blink's 0.5 s, so a completion event repeated after the end would be
    // caught.
    RunFrames(widget, 20);

    EXPECT_EQ(recorder.GetNames(), std::vector<std::string>{"BlinkDone"});
    EXPECT_EQ(widget.GetAnimator().GetOverlayAnimation(), nullptr);
    float alpha = 0.0f;
    EXPECT_EQ(widget.GetOwnProperties().Get("TintAlpha", alpha), PROPERTY_FETCH_OK);
    // Blink ends at 0.25, and modifyClientAtEnd writes that value into the widget's own set.
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    // The finished overlay's instance has been destroyed, so none are left.
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0);
}

TEST_F(WidgetAnimations, PlayingTheSameOverlayRestartsItAndAnEmptyNameStopsIt)
{
    ProbeWidget& widget = MakeWidget();
    widget.Show();
    SetOne<std::string>(widget, "PlayOverlayAnim", "Blink");
    widget.Update();
    RunFrames(widget, 4);
    PropertyAnimationInstance* first = widget.GetAnimator().GetOverlayAnimation();

    // The start time is set before the replay, and the replayed overlay starts at that offset.
    SetOne<double>(widget, "AnimOverlayStartTime", 0.1);
    // The name matches Blink regardless of case, so the running instance is reused and not
    // replaced.
    SetOne<std::string>(widget, "PlayOverlayAnim", "blink");
    EXPECT_EQ(widget.GetAnimator().GetOverlayAnimation(), first) << "no new instance";
    widget.Update();
    // After the restarting Update the overlay's time is the 0.1 s offset, not the time it had
    // already run.
    EXPECT_DOUBLE_EQ(first->GetLastTime(), 0.1);

    // An empty name stops the overlay and clears its pending start. Blink still pushes TintAlpha
    // into the widget, even though it was cut short.
    SetOne<std::string>(widget, "PlayOverlayAnim", "");
    EXPECT_EQ(widget.GetAnimator().GetOverlayAnimation(), nullptr);
    EXPECT_FALSE(widget.GetAnimator().IsOverlayAnimationStartPending());
    float alpha = 0.0f;
    EXPECT_EQ(widget.GetOwnProperties().Get("TintAlpha", alpha), PROPERTY_FETCH_OK) << "pushed at its end";
}

TEST_F(WidgetAnimations, ChangingTheShowAnimationWhileAppearingReplacesItAndAnEmptyNameRemovesIt)
{
    ProbeWidget& widget = MakeWidget();
    SetOne<std::string>(widget, "ShowAnim", "Show");
    widget.Show();
    widget.Update();
    // Show is running after 0.12 s, and it is the only instance.
    RunFrames(widget, 2);
    ASSERT_EQ(PropertyAnimationSystem::GetInstanceCount(), 1);

    // The new name replaces the playing animation: the old instance is gone, since the count stays
    // at 1, and the new one waits for the next Update to start.
    SetOne<std::string>(widget, "ShowAnim", "OtherShow");
    ASSERT_NE(widget.GetAnimator().GetPlayingStateAnimation(), nullptr);
    EXPECT_EQ(widget.GetAnimator().GetPlayingStateAnimation()->GetDefinition()->GetName(), "OtherShow");
    EXPECT_TRUE(widget.GetAnimator().IsStateAnimationStartPending());
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 1);

    SetOne<std::string>(widget, "ShowAnim", "OtherShow");
    EXPECT_TRUE(widget.GetAnimator().IsStateAnimationStartPending()) << "the same name changes nothing";

    // An empty name removes both the playing instance and the animation stored for Appearing, and
    // leaves no instances behind.
    SetOne<std::string>(widget, "ShowAnim", "");
    EXPECT_EQ(widget.GetAnimator().GetPlayingStateAnimation(), nullptr);
    EXPECT_EQ(widget.GetStateAnimation(UI_STATE_APPEARING), nullptr);
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0);
}

TEST_F(WidgetAnimations, FocusedAndSelectedFallBackToTheIdleAnimationWhichGoesOnUndisturbed)
{
    ProbeWidget& widget = MakeWidget();
    widget.Show();
    SetOne<std::string>(widget, "IdleAnim", "Glow");
    widget.Update();
    RunFrames(widget, 3);
    // Three frames after the start, Glow is the running idle animation.
    PropertyAnimationInstance* glow = widget.GetAnimator().GetPlayingStateAnimation();
    ASSERT_NE(glow, nullptr);
    // Selected and Focused have no animation of their own and answer the idle one, the same
    // instance, while Activated has none.
    EXPECT_EQ(widget.GetStateAnimation(UI_STATE_SELECTED), glow);
    EXPECT_EQ(widget.GetStateAnimation(UI_STATE_FOCUSED), glow);
    EXPECT_EQ(widget.GetStateAnimation(UI_STATE_ACTIVATED), nullptr);

    const double time = glow->GetLastTime();
    // Moving to a state that shares the instance leaves it running as it was: it is not pending,
    // and its time has not been reset.
    widget.SetState(UI_STATE_FOCUSED);
    EXPECT_EQ(widget.GetAnimator().GetPlayingStateAnimation(), glow);
    EXPECT_FALSE(widget.GetAnimator().IsStateAnimationStartPending());
    EXPECT_DOUBLE_EQ(glow->GetLastTime(), time);

    // GainingFocus has no animation: the idle one stops, and Focused starts it again.
    widget.SetState(UI_STATE_IDLE);
    // GainingFocus, with no animation, stops Glow and passes straight on to Focused. Focused marks
    // the same instance to start again at the next Update.
    widget.SetState(UI_STATE_GAINING_FOCUS);
    EXPECT_EQ(widget.GetState(), UI_STATE_FOCUSED);
    EXPECT_EQ(widget.GetAnimator().GetPlayingStateAnimation(), glow);
    EXPECT_TRUE(widget.GetAnimator().IsStateAnimationStartPending());
}

TEST_F(WidgetAnimations, AStartResetsOnlyTheWidgetsOwnNextAnimDuration)
{
    ProbeWidget& widget = MakeWidget();
    SetOne<std::string>(widget, "ShowAnim", "Show");
    // This duration sits in the widget's own set.
    SetOne<double>(widget, "NextAnimDuration", 2.0);
    NamedProperties forIdle;
    // This one belongs only to the Idle state's set.
    forIdle.Set<UIState>("ForState", UI_STATE_IDLE);
    forIdle.Set<double>("NextAnimDuration", 3.0);
    widget.SetProperties(forIdle, false);

    widget.Show();
    // Starting Show uses up the widget's own NextAnimDuration and sets it back to 0.
    widget.Update();
    double own = -1.0;
    EXPECT_EQ(widget.GetOwnProperties().Get("NextAnimDuration", own), PROPERTY_FETCH_OK);
    EXPECT_EQ(own, 0.0);
    RunFrames(widget, 10);
    ASSERT_EQ(widget.GetState(), UI_STATE_IDLE);
    // Once the widget is Idle, the per-state 3.0 still answers, so the start reset the own value
    // alone.
    EXPECT_EQ(Resolve<double>(widget, "NextAnimDuration"), 3.0);
}

TEST_F(WidgetAnimations, AnimationTimeScalesGoToTheNamedAnimationOrPrintWhyNot)
{
    ProbeWidget& widget = MakeWidget("Scaled");
    // Neither a show animation nor a texture exists yet, so each call prints its error and sets
    // nothing.
    SetOne<float>(widget, "SetShowAnimTimeScale", 2.0f);
    SetOne<float>(widget, "SetBaseTextureTimeScale", 2.0f);
    EXPECT_EQ(ConsoleTexts(),
              (std::vector<std::string>{
                  "ERROR: Widget Scaled set timescale for property animation but doesn't have said animation.\n",
                  "ERROR: Widget Scaled tried to set time scale on a texture, but doesn't have one\n"}));
    for (const CapturedConsoleLine& line : m_console.lines) {
        // Both errors are printed in red.
        EXPECT_TRUE(SameColor(line.color, Rgba(255, 0, 0, 255)));
    }

    SetOne<std::string>(widget, "ShowAnim", "Show");
    // Once ShowAnim exists, the scale goes to that animation's own clock.
    SetOne<float>(widget, "SetShowAnimTimeScale", 4.0f);
    ASSERT_NE(widget.GetStateAnimation(UI_STATE_APPEARING), nullptr);
    EXPECT_FLOAT_EQ(widget.GetStateAnimation(UI_STATE_APPEARING)->GetClock().m_timeScale, 4.0f);
    widget.Show();
    widget.Update();
    // At scale 4, 0.18 s of frames is 0.72 s of the 0.5 s Show, so the widget is already Idle.
    RunFrames(widget, 3); // 0.18 s, 0.72 s of the animation
    EXPECT_EQ(widget.GetState(), UI_STATE_IDLE);
}

TEST_F(WidgetAnimations, TheAnimatedBoundsMoveByTheAnimOffsetsOnlyWhileAnAnimationIsSet)
{
    ProbeWidget& widget = MakeWidget();
    // The widget is laid out at (10, 20)-(110, 70) inside the full virtual screen.
    Place(widget, AABB2(0, 0, 1024, 768), AABB2(10, 20, 110, 70));
    SetOne<float>(widget, "AnimOffsetX", 5.0f);
    SetOne<float>(widget, "AnimOffsetY", 3.0f);
    // Without a playing animation the offsets are ignored, and the animated bounds are the
    // laid-out ones.
    EXPECT_EQ(widget.GetAnimatedBounds(), AABB2(10, 20, 110, 70));

    widget.Show();
    SetOne<std::string>(widget, "IdleAnim", "Glow");
    ASSERT_NE(widget.GetAnimator().GetPlayingStateAnimation(), nullptr);
    // With Glow playing, the bounds shift by (5, 3): (10, 20, 110, 70) becomes (15, 23, 115, 73).
    EXPECT_EQ(widget.GetAnimatedBounds(), AABB2(15, 23, 115, 73));
}

TEST_F(WidgetAnimations, AnAnimatedOffsetLaysTheWidgetOutEveryFrame)
{
    ProbeWidget& widget = MakeWidget();
    SetOne<Vector2>(widget, "Size", Vector2(100, 50));
    Place(widget, AABB2(0, 0, 1024, 768), AABB2(0, 0, 100, 50));
    widget.Show();
    SetOne<std::string>(widget, "IdleAnim", "Slide");
    widget.Update();
    // Slide moves Offset from 0 to 40 in 1 s. After 0.5 s that gives 20, and the bounds show it,
    // so the layout is redone as the value changes.
    RunFrames(widget, 5, 100);
    EXPECT_FLOAT_EQ(widget.GetBounds().minX, 20.0f);
    RunFrames(widget, 1, 100);
    // After 0.6 s, 40 × 0.6 gives 24, one more frame's worth.
    EXPECT_FLOAT_EQ(widget.GetBounds().minX, 24.0f);
}

TEST_F(WidgetAnimations, ModifyClientPushesTheValuesIntoTheWidgetOnEveryUpdate)
{
    ProbeWidget& widget = MakeWidget();
    widget.Show();
    SetOne<std::string>(widget, "IdleAnim", "Pulse");
    widget.Update();
    // Pulse loops alpha from 0 to 1 each second and writes it into the widget on every Update. At
    // 0.5 s the own value is close to 0.5, within a tolerance for the rounding of the time steps.
    RunFrames(widget, 5, 100);
    float pushed = -1.0f;
    EXPECT_EQ(widget.GetOwnProperties().Get("TintAlpha", pushed), PROPERTY_FETCH_OK);
    EXPECT_NEAR(pushed, 0.5f, 1e-4f);
}

TEST_F(WidgetAnimations, ADeletedWidgetDestroysItsAnimations)
{
    ProbeWidget& widget = MakeWidget();
    SetOne<std::string>(widget, "ShowAnim", "Show");
    SetOne<std::string>(widget, "HideAnim", "Hide");
    SetOne<std::string>(widget, "PlayOverlayAnim", "Blink");
    // An instance exists as soon as each animation is assigned: Show and Hide while the widget is
    // still hidden, and the overlay before any Update. That makes 3.
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 3);
    // Deleting the widgets takes every one of their instances with them.
    m_widgets.clear();
    EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0);
}

// The animation system may shut down, or start again, while widgets still hold its instances: the
// widgets are then left without animations, read their values from the layers beneath, go on updating
// and are deleted later like any other.
TEST_F(WidgetAnimations, AnimationSystemGoingFirstLeavesLiveWidgetsWithoutAnimations)
{
    // One round shuts the system down while the widget holds instances; the other initialises it
    // again over them.
    for (const bool restart : {false, true}) {
        ProbeWidget& widget = MakeWidget(restart ? "Restarted" : "ShutDown");
        // The client's alpha lies beneath the animation and is what the widget falls back to
        // later.
        SetOne<float>(widget, "TintAlpha", 0.75f);
        SetOne<std::string>(widget, "IdleAnim", "Show");
        SetOne<std::string>(widget, "HideAnim", "Hide");
        widget.Show();
        widget.Update();
        SetOne<std::string>(widget, "PlayOverlayAnim", "Drift");
        RunFrames(widget, 2);
        ASSERT_NE(widget.GetAnimator().GetPlayingStateAnimation(), nullptr);
        ASSERT_NE(widget.GetAnimator().GetOverlayAnimation(), nullptr);
        // Show is driving the alpha, so the resolved value differs from the client's 0.75.
        ASSERT_NE(Resolve<float>(widget, "TintAlpha"), 0.75f);

        if (restart) {
            PropertyAnimationSystem::Initialize();
        } else {
            PropertyAnimationSystem::Shutdown();
        }

        EXPECT_EQ(PropertyAnimationSystem::GetInstanceCount(), 0);
        // The widget holds no playing, overlay or stored state animations any more, and it reads
        // the client's value again.
        EXPECT_EQ(widget.GetAnimator().GetPlayingStateAnimation(), nullptr);
        EXPECT_EQ(widget.GetAnimator().GetOverlayAnimation(), nullptr);
        EXPECT_EQ(widget.GetStateAnimation(UI_STATE_HIDING), nullptr);
        EXPECT_EQ(Resolve<float>(widget, "TintAlpha"), 0.75f);
        RunFrames(widget, 2);
        // With no hide animation left to wait for, one Update takes the widget from Hiding to
        // Hidden.
        widget.Hide();
        widget.Update();
        EXPECT_EQ(widget.GetState(), UI_STATE_HIDDEN) << "no animation holds Hiding any more";
    }
    // The widgets of both rounds are deleted first. The system is then initialised again, so the
    // fixture's tear-down finds it started.
    m_widgets.clear();
    PropertyAnimationSystem::Initialize();
}

TEST_F(WidgetAnimations, ATrackedWidgetReportsItsAnimationsStartingAndFinishing)
{
    ProbeWidget& widget = MakeWidget("Panel");
    SetOne<std::string>(widget, "ShowAnim", "Show");
    SetOne<bool>(widget, "Tracked", true);
    // The animation is started 0.25 s into its 0.5 s length.
    SetOne<double>(widget, "AnimStartTime", 0.25);
    // Setting Tracked may print lines of its own, so only the show and update lines are compared.
    m_console.Clear();
    widget.Show();
    widget.Update();
    RunFrames(widget, 5);

    std::vector<CapturedConsoleLine> animationLines;
    for (const CapturedConsoleLine& line : m_console.lines) {
        // Only the lines that mention an animation are kept, in the order they were printed.
        if (line.text.find("anim") != std::string::npos) {
            animationLines.push_back(line);
        }
    }
    const int handle = widget.GetHandle();
    // The finishing line is expected to carry the frame number that the time system reached last.
    const int lastFrame = m_core->GetTimeSystem().GetFrameNumber();
    const std::vector<std::string> expected = {
        "TRACKED WIDGET: Panel (#" + std::to_string(handle) +
            ") started animation 'Show' at frame=0/time=0s, offset: 0.25\n",
        "TRACKED WIDGET: Panel (#" + std::to_string(handle) +
            ") starting Appearing state anim Show at frame=0, time=0s\n",
        "TRACKED WIDGET: Panel (#" + std::to_string(handle) +
            ") finished Appearing state anim Show at frame=" + std::to_string(lastFrame) + ", time=0.3s\n"};
    ASSERT_EQ(animationLines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(animationLines[i].text, expected[i]);
        EXPECT_TRUE(SameColor(animationLines[i].color, TRACKING_COLOR));
    }
}

TEST_F(WidgetAnimations, ATrackedWidgetTracesTheFloatsItsAnimationsReadAndSet)
{
    ProbeWidget& widget = MakeWidget("Panel");
    SetOne<bool>(widget, "Tracked", true);
    m_console.Clear();
    const float alpha = 0.5f;
    // The set call is given a name, and its line names the property.
    widget.SetAnimatableFloat(&alpha, "TintAlpha", 0);
    float read = 0.0f;
    // The get call has only an id and no name, so its line says "unknown".
    widget.GetAnimatableFloat(&read, nullptr, static_cast<int>(GetPropertyId("TintAlpha")));

    const std::string prefix = "TRACKED WIDGET: Panel (#" + std::to_string(widget.GetHandle()) + ") animation ";
    ASSERT_EQ(m_console.lines.size(), 2u);
    EXPECT_EQ(m_console.lines[0].text, prefix + "set property TintAlpha: 0.500000 at frame=0/time=0s\n");
    EXPECT_EQ(m_console.lines[1].text, prefix + "got property unknown: 0.500000 at frame=0/time=0s\n");
    EXPECT_TRUE(SameColor(m_console.lines[0].color, CLIENT_TRACKING_COLOR));
    EXPECT_TRUE(SameColor(m_console.lines[1].color, CLIENT_TRACKING_COLOR));
}

TEST_F(WidgetAnimations, AStartFlagLeftWithoutAnAnimationWarnsAtTheNextUpdateAndIsCleared)
{
    ProbeWidget& widget = MakeWidget("Lonely");
    widget.Show();
    SetOne<std::string>(widget, "PlayOverlayAnim", "Blink");
    // The unknown name drops the running overlay and prints the lookup failure, but the start flag
    // set by the first call remains.
    SetOne<std::string>(widget, "PlayOverlayAnim", "NoSuchAnimation");
    EXPECT_EQ(widget.GetAnimator().GetOverlayAnimation(), nullptr);
    EXPECT_TRUE(m_console.Contains("Unable to find PropertyAnimationDefinition NoSuchAnimation"));
    m_console.Clear();

    // The next Update finds the flag without an overlay, warns once in red and clears the flag.
    widget.Update();
    EXPECT_FALSE(widget.GetAnimator().IsOverlayAnimationStartPending());
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text,
              "WARNING: StartAnyPendingAnimations() for widget #" + std::to_string(widget.GetHandle()) +
                  " (\"Lonely\") called with m_startOverlayAnimNextUpdate but no overlayAnim set!\n");
    EXPECT_TRUE(SameColor(m_console.lines[0].color, Rgba(255, 0, 0, 255)));
    // A second Update finds no flag and prints nothing.
    widget.Update();
    EXPECT_EQ(m_console.lines.size(), 1u);
}

TEST_F(WidgetAnimations, TheEmitterFollowsTheAnimatedBoundsAndJumpsInTheFrameTheAnimationEnds)
{
    ProbeWidget& widget = MakeWidget();
    Place(widget, AABB2(0, 0, 1024, 768), AABB2(10, 20, 110, 70));
    widget.Show();
    // The emitter is created after the widget is placed and shown, and then read back through the
    // widget's effects.
    widget.CreateEmitter();
    Emitter& emitter = *widget.GetEffects().GetEmitter();
    SetOne<std::string>(widget, "IdleAnim", "Drift"); // AnimOffsetX from 0 to 10 in 0.5 s
    widget.Update();
    // Laid out, at the animation's start: the offset is 0.
    const Vector2 rest = emitter.m_position;
    // After the first Update the emitter sits at the centre of the bounds, where Drift's offset is
    // still 0.
    ASSERT_EQ(rest, widget.GetBounds().GetCenter());

    // A sentinel where the emitter was: a move keeps it (particles spawn along the way), a jump does not.
    const Vector2 sentinel(-1000.0f, -1000.0f);
    emitter.m_previousPosition = sentinel;
    RunFrames(widget, 4); // 0.24 s
    // At 0.24 s, Drift's offset is 10 × 0.24 / 0.5 = 4.8, and the emitter has followed the
    // animated bounds.
    EXPECT_NEAR(emitter.m_position.x, rest.x + 4.8f, 1e-3f);
    EXPECT_EQ(emitter.m_previousPosition, sentinel);

    RunFrames(widget, 4); // 0.48 s
    ASSERT_NE(widget.GetAnimator().GetPlayingStateAnimation(), nullptr);
    // Still moving at 0.48 s, the emitter has kept its previous position, so particles go on
    // spawning along the way.
    EXPECT_EQ(emitter.m_previousPosition, sentinel);
    RunFrames(widget, 1); // the animation ends: the bounds are the layout's again
    EXPECT_EQ(widget.GetAnimator().GetPlayingStateAnimation(), nullptr);
    EXPECT_EQ(emitter.m_position, rest);
    // Once Drift ends, the bounds snap back to the layout, and the emitter's previous position is
    // reset along with its position, so no particles spawn across the gap.
    EXPECT_EQ(emitter.m_previousPosition, rest);
}

// Windows on the root window's stack, each with the Hide animation, run through the module's whole frame
// (update, then drawing) on a renderer that writes its calls down.
class PoppedWindows : public WidgetAnimations
{
protected:
    // The module's root window, which holds the window stack.
    WindowWidget& GetRoot() { return *VornUIBasic::GetRootWindow(); }

    // Made through the factory and pushed at once.
    WindowWidget& MakeStackedWindow(const std::string& name, const Rgba& color)
    {
        // Every window gets the 0.5 s Hide animation and its own colour, which the drawing checks
        // search for.
        NamedProperties properties;
        properties.Set<UIWidgetType>("Type", UI_WIDGET_TYPE_WINDOW);
        properties.Set<std::string>("Name", name);
        properties.Set<Vector2>("Size", Vector2(200.0f, 100.0f));
        properties.Set<Rgba>("BaseColor", color);
        properties.Set<std::string>("HideAnim", "Hide");
        const int handle = m_ui.CreateComponent(properties);
        NamedProperties push;
        push.Set<int>("Handle", handle);
        push.Set<bool>("PushImmediately", true);
        // PushImmediately puts the window on the stack during the event, without waiting for a
        // frame.
        VornEventSystem::GetInstance().FireEvent("WindowPushEvent", push);
        // The widget is found again through its handle and treated as a window, since the factory
        // returns only a handle.
        return *dynamic_cast<WindowWidget*>(FindLiveWidgetByHandle(handle));
    }

    // The renderer keeps the calls of the last frame only.
    void RunUIFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            // The calls are cleared before each frame, so afterwards they hold only the last
            // frame's drawing.
            m_renderer.calls.clear();
            m_time->Advance(FRAME_MS);
            m_core->GetTimeSystem().BeginFrame();
            // EndFrame runs the module's whole frame, update and then drawing, on the moved time.
            m_ui.EndFrame();
        }
    }

    bool WasDrawnInTheLastFrame(const std::string& colorPrefix) const
    {
        return std::any_of(m_renderer.calls.begin(), m_renderer.calls.end(),
                           [&](const std::string& call) { return call.find(" " + colorPrefix) != std::string::npos; });
    }

    static bool WasUpdatedInTheLastFrame(const BaseWidget& window)
    {
        // The context lists the widgets that its last frame updated.
        const std::vector<BaseWidget*>& updated = UIContext::Get().GetFrame().updatedWidgets;
        return std::find(updated.begin(), updated.end(), &window) != updated.end();
    }

    RecordingRenderer m_renderer;
};

// A window popped while its hide animation plays (Hide: 0.5 s) goes on being updated and drawn until the
// animation ends, and is then neither updated nor drawn, however it left the stack: a pop at once, a pop
// that lets the animation finish, ESC, or a pop that another window's pop replaces.
TEST_F(PoppedWindows, FinishHidingThenAreNeitherUpdatedNorDrawn)
{
    enum PopWay
    {
        POP_AT_ONCE,
        POP_LETTING_ANIMATIONS_FINISH,
        POP_BY_ESCAPE,
        POP_REPLACED_BY_ANOTHER
    };
    const std::pair<PopWay, const char*> ways[] = {{POP_AT_ONCE, "at once"},
                                                   {POP_LETTING_ANIMATIONS_FINISH, "letting animations finish"},
                                                   {POP_BY_ESCAPE, "by ESC"},
                                                   {POP_REPLACED_BY_ANOTHER, "replaced by another"}};
    // Each round makes a fresh pair of windows, so no way of popping sees the remains of another.
    for (const auto& [way, text] : ways) {
        // Other is pushed first, so Leaving sits on top of it.
        WindowWidget& other = MakeStackedWindow("Other", Rgba(6, 5, 4, 255));
        WindowWidget& window = MakeStackedWindow("Leaving", Rgba(9, 8, 7, 255));
        // A dialog: the window beneath stays shown, so its pop can replace this one's.
        SetOne<bool>(window, "Dialog", true);
        SetOne<bool>(window, "DialogShowTintOverlay", false);
        // One frame shows and lays out both windows before the pop.
        RunUIFrames(1);
        if (way == POP_BY_ESCAPE) {
            BaseWidget* handledBy = nullptr;
            // ESC pressed on the root pops the top window, which is Leaving.
            ASSERT_TRUE(GetRoot().HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_ESCAPE, handledBy, false)) << text;
        } else {
            // The second argument is false only for the immediate pop.
            GetRoot().PopWindow(&window, way != POP_AT_ONCE);
            if (way == POP_REPLACED_BY_ANOTHER) {
                // Popping the window beneath right after replaces Leaving's pending pop.
                GetRoot().PopWindow(&other, true);
            }
        }
        // Every way of popping leaves the window Hiding while its animation plays.
        ASSERT_EQ(window.GetState(), UI_STATE_HIDING) << text;

        RunUIFrames(5); // the animation starts at the first update: 0.24 s of its 0.5 s
        EXPECT_EQ(window.GetState(), UI_STATE_HIDING) << text;
        EXPECT_TRUE(WasUpdatedInTheLastFrame(window)) << text;
        EXPECT_TRUE(WasDrawnInTheLastFrame("9,8,7,")) << text;
        RunUIFrames(5); // 0.54 s: it has ended
        EXPECT_EQ(window.GetState(), UI_STATE_HIDDEN) << text;
        // One more frame after Hidden shows that the window has left both the update and the
        // drawing.
        RunUIFrames(1);
        EXPECT_FALSE(WasUpdatedInTheLastFrame(window)) << text;
        EXPECT_FALSE(WasDrawnInTheLastFrame("9,8,7,")) << text;
        EXPECT_EQ(window.GetStackStatus(), WINDOW_NOT_IN_STACK) << text;

        // Both windows are deleted so that the next round starts with neither on the stack.
        m_ui.DeleteWidget(other.GetHandle());
        m_ui.DeleteWidget(window.GetHandle());
    }
}

// A window whose pop waited for its hide animation may be deleted by the pop event that ends the wait; a
// window pushed meanwhile then still goes on top.
TEST_F(PoppedWindows, OneDeletedByItsOwnPopEventAfterHidingLeavesTheStackToTheNextWindow)
{
    EventRecorder recorder;
    recorder.Listen("DialogClosed");
    WindowWidget& window = MakeStackedWindow("Dialog", Rgba(9, 8, 7, 255));
    const int handle = window.GetHandle();
    SetOne<std::string>(window, "WindowPopEventToFire", "DialogClosed");
    // The recorder's action deletes the dialog from inside its own pop event.
    recorder.action = [&](const std::string&, NamedProperties&) { m_ui.DeleteWidget(handle); };
    RunUIFrames(1);
    // The pop waits for the 0.5 s Hide before it finishes and fires the event.
    GetRoot().PopWindow(&window, true);
    NamedProperties nextProperties;
    nextProperties.Set<UIWidgetType>("Type", UI_WIDGET_TYPE_WINDOW);
    nextProperties.Set<std::string>("Name", "Next");
    const int next = m_ui.CreateComponent(nextProperties);
    NamedProperties push;
    push.Set<int>("Handle", next);
    // Without PushImmediately, Next is pushed while the dialog's pop is still waiting.
    VornEventSystem::GetInstance().FireEvent("WindowPushEvent", push);

    // 12 frames (0.72 s) take the hide past its end, so the pop finishes, its event deletes the
    // dialog, and Next takes the stack.
    RunUIFrames(12);

    EXPECT_EQ(recorder.GetNames(), std::vector<std::string>{"DialogClosed"});
    EXPECT_EQ(FindLiveWidgetByHandle(handle), nullptr);
    ASSERT_EQ(GetRoot().GetWindowStack().size(), 1u);
    EXPECT_EQ(GetRoot().GetWindowStack().front()->GetName(), "Next");
    // After the pop nothing is left marked as popping, and Next is the only window on the stack.
    EXPECT_EQ(GetRoot().GetPoppingWindow(), nullptr);
}

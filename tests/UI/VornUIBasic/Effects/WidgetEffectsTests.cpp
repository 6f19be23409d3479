// Widget effects: where the emitter sits, the overlay-effect queue, stopping by name, state effects and
// their restarts, transitional states held by an effect, effects that advance only while drawn, the
// tracking lines, and the sounds of activatable widgets.
#include "Motion/Effects/EffectTestSupport.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/RecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/RecordingSound.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Glow lives 100 s; Spark's one particle dies after 0.1 s, which ends it; Loop is Spark looping; Jet repeats
// every half second until it is destroyed.
const std::string GLOW = ComponentText("name=\"Glow\" particleLifeSeconds=\"100\"", "<SpawnParticles/>");
// With no repeat and no looping, this effect ends on its own about 0.1 s after it starts, so a
// transitional state whose effect it is stays held for that long.
const std::string SPARK = ComponentText("name=\"Spark\" particleLifeSeconds=\"0.1\"", "<SpawnParticles/>");
// The half-second repeat keeps this effect from ever ending by itself, so it is used below to show
// that such an effect holds no state.
const std::string JET =
    ComponentText("name=\"Jet\" particleLifeSeconds=\"0.1\" repeatSeconds=\"0.5\"", "<SpawnParticles/>");

// A box 100 wide and 40 high with its centre at (60, 40); the emitter places expected below are
// worked from these numbers.
const AABB2 BOUNDS(10.0f, 20.0f, 110.0f, 60.0f);

} // namespace

// Each test gets the four effect definitions loaded anew and a clean random seed; parentless
// widgets made by MakeWidget live in m_owned until TearDown.
class WidgetEffectsAndSounds : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed seed makes any random choice in particle spawning the same on every run.
        VornSrand(1);
        // Loop is Spark's component with looping set, so it is an effect that never ends on its
        // own.
        for (const std::string& text : {EffectText("Glow", GLOW), EffectText("Spark", SPARK),
                                        EffectText("Loop", SPARK, "looping=\"true\""), EffectText("Jet", JET)}) {
            ParsedXml xml(text);
            // A fatal failure here ends SetUp, and gtest then skips the test body.
            ASSERT_TRUE(EffectDefinition::LoadEffectDefinition(xml.Root(), TEST_EFFECT_FILE));
        }
    }
    void TearDown() override
    {
        // The widgets, and with them their emitters, go before the definitions their effects were
        // made from are unloaded.
        m_owned.clear();
        EffectDefinition::UnloadEffectDefinitions();
    }

    // A shown widget at BOUNDS (which its layout keeps), drawn flat without border.
    PlainWidget* MakeWidget(const std::string& name = "Widget", BaseWidget* parent = nullptr)
    {
        // A child is handed to its parent and not kept in m_owned; only parentless widgets are
        // held by the fixture.
        auto* widget = new PlainWidget(name, parent);
        if (parent) {
            parent->AddInternalChild(widget);
        } else {
            m_owned.emplace_back(widget);
        }
        SetOne<int>(*widget, "BorderThickness", 0);
        SetOne<Vector2>(*widget, "Size", Vector2(BOUNDS.maxX - BOUNDS.minX, BOUNDS.maxY - BOUNDS.minY));
        widget->Show();
        // Place fixes the layout at BOUNDS, so the emitter places below are computed from (10,
        // 20)-(110, 60).
        Place(*widget, BOUNDS, BOUNDS);
        return widget;
    }

    // One frame of the widget's own: its clock moves, then it updates and renders.
    static void Frame(BaseWidget& widget, double seconds)
    {
        // The clock moves first so that this frame's update and render see the elapsed time;
        // rendering is what advances the emitter.
        widget.GetClock().Update(seconds);
        widget.Update();
        widget.Render();
    }

    static std::vector<std::string> EffectNames(const BaseWidget& widget)
    {
        std::vector<std::string> names;
        // Until a first effect is started the widget has no emitter, and the list is empty.
        if (widget.GetEffects().GetEmitter()) {
            for (const auto& effect : widget.GetEffects().GetEmitter()->m_effects) {
                names.push_back(effect->m_definition->m_name);
            }
        }
        return names;
    }

    static const EffectInstance& OnlyEffect(const BaseWidget& widget)
    {
        // Checks that the emitter exists and plays exactly one effect, then hands back that
        // effect.
        EXPECT_NE(widget.GetEffects().GetEmitter(), nullptr);
        EXPECT_EQ(widget.GetEffects().GetEmitter()->m_effects.size(), 1u);
        return *widget.GetEffects().GetEmitter()->m_effects.front();
    }

    ConsoleCapture m_console;
    // Widgets draw, and so run their emitters, only where there is a renderer.
    RecordingRenderer m_renderer;
    std::vector<WidgetPointer<PlainWidget>> m_owned;
};

// ---- Where the emitter sits ----

TEST_F(WidgetEffectsAndSounds, TheEmitterIsPlacedByTheAlignmentsOffsetAndOrientationAndJumpsThereAtCreation)
{
    struct Case
    {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        Vector2 offset;
        float emitterDegrees;
        float rotationDegrees;
        Vector2 position;
        float orientation;
    };
    // Bounds (10, 20)-(110, 60), centre (60, 40). The offset counts for the Unaligned alignments (and any
    // value outside the alignments) only.
    const Case cases[] = {
        {HALIGN_RIGHT, VALIGN_CENTER, Vector2(5, 5), 0, 0, Vector2(110, 40), 0},
        {HALIGN_LEFT, VALIGN_TOP, Vector2(5, 5), 0, 0, Vector2(10, 20), 0},
        {HALIGN_CENTER, VALIGN_BOTTOM, Vector2(5, 5), 0, 0, Vector2(60, 60), 0},
        {HALIGN_UNALIGNED, VALIGN_UNALIGNED, Vector2(5, 5), 0, 0, Vector2(15, 25), 0},
        {HALIGN_INVALID, VALIGN_INVALID, Vector2(-3, 7), 0, 0, Vector2(7, 27), 0},
        {HALIGN_CENTER, VALIGN_CENTER, Vector2(), 90, 30, Vector2(60, 40), 120},
        {HALIGN_UNALIGNED, VALIGN_TOP, Vector2(2, 2), -45, 0, Vector2(12, 20), -45},
    };
    // Each row gets a new widget, so every emitter is created fresh from that row's settings.
    for (const Case& row : cases) {
        PlainWidget* widget = MakeWidget();
        SetOne<HorizontalAlignment>(*widget, "EmitterHorizontalAlignment", row.horizontal);
        SetOne<VerticalAlignment>(*widget, "EmitterVerticalAlignment", row.vertical);
        SetOne<Vector2>(*widget, "EmitterOffset", row.offset);
        SetOne<float>(*widget, "EmitterOrientationDegrees", row.emitterDegrees);
        SetOne<float>(*widget, "RotationDegrees", row.rotationDegrees);
        // Setting the emitter properties alone makes no emitter; it comes only when an effect is
        // started by Update.
        ASSERT_EQ(widget->GetEffects().GetEmitter(), nullptr);
        widget->QueueOverlayEffect("Glow");
        widget->Update();

        const Emitter* emitter = widget->GetEffects().GetEmitter();
        ASSERT_NE(emitter, nullptr);
        const std::string where = "case " + std::to_string(&row - cases);
        // Worked rows: Right/Center gives (110, 40) and ignores the offset; Unaligned adds the
        // offset to the minimum corner, (10+5, 20+5) = (15, 25), and (10-3, 20+7) = (7, 27) for
        // Invalid; Unaligned/Top gives x 10+2 = 12 but y 20. Orientation adds the emitter's and
        // the widget's turns, 90 + 30 = 120.
        EXPECT_EQ(emitter->m_position, row.position) << where;
        EXPECT_FLOAT_EQ(emitter->m_orientation, row.orientation) << where;
        // At creation the previous place equals the current one, so the emitter starts with no
        // movement from anywhere else.
        EXPECT_EQ(emitter->m_previousPosition, row.position) << where;
        EXPECT_FLOAT_EQ(emitter->m_previousOrientation, row.orientation) << where;
        // The emitter takes the widget's name whatever the alignments.
        EXPECT_EQ(emitter->GetName(), "Widget");
    }
}

TEST_F(WidgetEffectsAndSounds, NewBoundsMoveTheEmitterWithoutForceAndAForcedPlacingJumps)
{
    PlainWidget* widget = MakeWidget();
    widget->QueueOverlayEffect("Glow");
    widget->Update();
    // The new bounds centre is (150, 120); since no force is given, the previous place keeps the
    // old centre (60, 40), so the emitter moves from there.
    widget->SetBounds(AABB2(100.0f, 100.0f, 200.0f, 140.0f));

    const Emitter& emitter = *widget->GetEffects().GetEmitter();
    EXPECT_EQ(emitter.m_position, Vector2(150.0f, 120.0f));
    EXPECT_EQ(emitter.m_previousPosition, Vector2(60.0f, 40.0f));

    // With force the previous place is set to the current one too, so the emitter jumps without a
    // path.
    widget->UpdateEmitterPositionAndOrientation(true);
    EXPECT_EQ(emitter.m_previousPosition, Vector2(150.0f, 120.0f));
}

TEST_F(WidgetEffectsAndSounds, PlacingAMissingEmitterAndASecondEmitterAreFailedChecks)
{
    PlainWidget* widget = MakeWidget();
    // Placing before CreateEmitter is a failed check that throws VornException.
    EXPECT_THROW(widget->UpdateEmitterPositionAndOrientation(false), VornException);
    widget->CreateEmitter();
    // A widget holds at most one emitter; a second creation throws.
    EXPECT_THROW(widget->CreateEmitter(), VornException);
}

// ---- Overlay effects ----

TEST_F(WidgetEffectsAndSounds, OverlayEffectsWaitForTheNextUpdateWhichStartsThemInOrderAndEmptiesTheQueue)
{
    PlainWidget* widget = MakeWidget();
    // The property only queues the name; nothing plays and no emitter exists until the next
    // Update.
    SetOne<std::string>(*widget, "PlayOverlayEffect", "Glow");
    SetOne<std::string>(*widget, "PlayOverlayEffect", "Spark");
    EXPECT_EQ(widget->GetEffects().GetEffectQueue(), (std::vector<std::string>{"Glow", "Spark"}));
    EXPECT_EQ(widget->GetEffects().GetEmitter(), nullptr);

    // Update starts the queued effects in queue order and then empties the queue.
    widget->Update();
    EXPECT_TRUE(widget->GetEffects().GetEffectQueue().empty());
    EXPECT_EQ(EffectNames(*widget), (std::vector<std::string>{"Glow", "Spark"}));

    // A second start of a playing effect restarts it instead of adding one.
    SetOne<std::string>(*widget, "PlayOverlayEffect", "Glow");
    widget->Update();
    // Glow stays where it was in the list, so the restart happened in place.
    EXPECT_EQ(EffectNames(*widget), (std::vector<std::string>{"Glow", "Spark"}));
}

TEST_F(WidgetEffectsAndSounds, StopEffectDropsTheQueuedNamesThatBeginWithItInAnyCase)
{
    struct Case
    {
        std::string stop;
        std::vector<std::string> left;
    };
    const std::vector<std::string> queued = {"Glow", "glowing", "SparkGlow", "GL", "Spark"};
    // Queued names are dropped when they begin with the stop text in any case: "GLOW" drops Glow
    // and glowing but keeps GL, which is shorter; "gl" also drops GL; "Glowing!" matches nothing;
    // an empty name begins every name and drops all.
    const Case cases[] = {
        {"GLOW", {"SparkGlow", "GL", "Spark"}},
        {"gl", {"SparkGlow", "Spark"}},
        {"Glowing!", {"Glow", "glowing", "SparkGlow", "GL", "Spark"}},
        {"", {}},
    };
    for (const Case& row : cases) {
        PlainWidget* widget = MakeWidget();
        for (const std::string& name : queued) {
            widget->QueueOverlayEffect(name);
        }
        // The result is false because only queued names were dropped; nothing playing was
        // destroyed.
        EXPECT_FALSE(widget->StopEffectByName(row.stop));
        EXPECT_EQ(widget->GetEffects().GetEffectQueue(), row.left) << "stop \"" << row.stop << "\"";
    }
}

TEST_F(WidgetEffectsAndSounds, StopEffectDestroysThePlayingEffectsOfExactlyThatName)
{
    PlainWidget* widget = MakeWidget();
    widget->QueueOverlayEffect("Glow");
    widget->QueueOverlayEffect("Spark");
    widget->Update();

    // Playing effects need the whole name, so the prefix "Gl" destroys nothing, while "glow" below
    // matches Glow in another case.
    SetOne<std::string>(*widget, "StopEffect", "Gl");
    EXPECT_EQ(EffectNames(*widget), (std::vector<std::string>{"Glow", "Spark"}));
    // True here because a playing effect was destroyed.
    EXPECT_TRUE(widget->StopEffectByName("glow"));
    EXPECT_EQ(EffectNames(*widget), (std::vector<std::string>{"Spark"}));
}

TEST_F(WidgetEffectsAndSounds, EnteringHiddenEmptiesTheQueueOnlyWhenClearEffectQueueOnHideIsSet)
{
    for (const bool clear : {true, false}) {
        PlainWidget* widget = MakeWidget();
        SetOne<bool>(*widget, "ClearEffectQueueOnHide", clear);
        widget->QueueOverlayEffect("Glow");
        widget->Hide();
        EXPECT_EQ(widget->GetState(), UI_STATE_HIDDEN);
        // Without the flag, the queued Glow survives the hide and would start on a later Update.
        EXPECT_EQ(widget->GetEffects().GetEffectQueue().size(), clear ? 0u : 1u) << "clear " << clear;
    }
}

// ---- State effects ----

TEST_F(WidgetEffectsAndSounds, TheSelectorBitsPickOneStateInTheirOrderAndTheHideBitWins)
{
    struct Case
    {
        unsigned flags;
        UIState state;
    };
    // Each row names the one state that receives the effect: Show alone gives Appearing, but Idle
    // or Enable beside it picks Idle or Enabling; Lose Focus beats Gain Focus, Disable beats
    // Focused, any Hide bit gives Hiding, and a flag with no state bit gives no state.
    const Case cases[] = {
        {CALLBACK_STATE_SHOW | CALLBACK_STATE_IDLE, UI_STATE_IDLE},
        {CALLBACK_STATE_SHOW | CALLBACK_STATE_ENABLE, UI_STATE_ENABLING},
        {CALLBACK_STATE_FOCUSED | CALLBACK_STATE_DISABLE, UI_STATE_DISABLING},
        {CALLBACK_STATE_GAIN_FOCUS | CALLBACK_STATE_LOSE_FOCUS, UI_STATE_LOSING_FOCUS},
        {CALLBACK_STATE_HIDE | CALLBACK_STATE_SHOW | CALLBACK_STATE_DISABLE, UI_STATE_HIDING},
        {CALLBACK_STATE_SHOW, UI_STATE_APPEARING},
        {CALLBACK_STRING, UI_STATE_NONE},
    };
    for (const Case& row : cases) {
        PlainWidget* widget = MakeWidget();
        widget->SetStateEffect(row.flags, "Glow");
        // Every state is checked, so each other state must report an empty name.
        for (int state = 0; state < NUM_UI_STATES; ++state) {
            EXPECT_EQ(widget->GetStateEffectName(static_cast<UIState>(state)), state == row.state ? "Glow" : "")
                << "flags " << std::hex << row.flags << " state " << state;
        }
    }
}

TEST_F(WidgetEffectsAndSounds, AStateEffectStartsAtOnceOnlyForTheCurrentStateAndRestartsOnEveryEntry)
{
    PlainWidget* widget = MakeWidget();
    // The widget is already Idle, so a Show effect is only stored and starts on a later entry into
    // Appearing.
    SetOne<std::string>(*widget, "ShowEffect", "Spark");
    EXPECT_EQ(widget->GetEffects().GetEmitter(), nullptr);

    // The widget is in Idle now, so its effect starts at once without waiting for an Update.
    SetOne<std::string>(*widget, "IdleEffect", "Glow");
    EXPECT_EQ(EffectNames(*widget), (std::vector<std::string>{"Glow"}));
    Frame(*widget, 0.25);
    Frame(*widget, 0.25);
    // More than 0.2 s elapsed shows the later reset to zero is a restart and not a fresh effect
    // that never ran.
    EXPECT_GT(OnlyEffect(*widget).GetElapsedSeconds(), 0.2);

    // Focus and back: Idle is entered again and its effect starts anew, in place.
    widget->GrabFocus();
    EXPECT_EQ(widget->GetState(), UI_STATE_FOCUSED);
    widget->ReleaseFocus();
    EXPECT_EQ(widget->GetState(), UI_STATE_IDLE);
    // Still one effect, back at zero: re-entering Idle restarted it instead of adding a second.
    EXPECT_EQ(OnlyEffect(*widget).GetElapsedSeconds(), 0.0);
}

// A transitional state whose effect ends by itself lasts until the effect has ended; one whose effect
// loops, repeats or is missing moves on at once.
TEST_F(WidgetEffectsAndSounds, ATransitionalStateHeldByItsEffectMovesOnWhenTheEffectHasEnded)
{
    struct Case
    {
        const char* property;
        std::function<void(PlainWidget&)> request;
        UIState held;
        UIState followOn;
    };
    const Case cases[] = {
        {"HideEffect", [](PlainWidget& w) { w.Hide(); }, UI_STATE_HIDING, UI_STATE_HIDDEN},
        {"GainFocusEffect", [](PlainWidget& w) { w.GrabFocus(); }, UI_STATE_GAINING_FOCUS, UI_STATE_FOCUSED},
        {"DisableEffect", [](PlainWidget& w) { w.SetEnabled(false); }, UI_STATE_DISABLING, UI_STATE_DISABLED},
        {"ShowEffect",
         [](PlainWidget& w) {
             // MakeWidget left the widget shown, so it is hidden first to make Show enter
             // Appearing.
             w.Hide();
             w.Show();
         },
         UI_STATE_APPEARING, UI_STATE_IDLE},
    };
    for (const Case& row : cases) {
        PlainWidget* widget = MakeWidget();
        SetOne<std::string>(*widget, row.property, "Spark");
        row.request(*widget);
        EXPECT_EQ(widget->GetState(), row.held) << row.property;
        // After 0.05 s the 0.1 s particle is still alive, so the state is still held.
        Frame(*widget, 0.05);
        EXPECT_EQ(widget->GetState(), row.held) << row.property;
        // Up to ten more frames, 0.5 s in all, give the effect time to end; the loop stops at the
        // first change of state.
        for (int frame = 0; frame < 10 && widget->GetState() == row.held; ++frame) {
            Frame(*widget, 0.05);
        }
        EXPECT_EQ(widget->GetState(), row.followOn) << row.property;
    }
}

TEST_F(WidgetEffectsAndSounds, AnEffectThatNeverEndsByItselfOrIsMissingDoesNotHoldTheState)
{
    for (const char* effect : {"Loop", "Jet", "Missing"}) {
        PlainWidget* widget = MakeWidget();
        SetOne<std::string>(*widget, "HideEffect", effect);
        widget->Hide();
        // No frames ran, yet the state already reached Hidden: none of these effects can end by
        // itself, or the definition was not found.
        EXPECT_EQ(widget->GetState(), UI_STATE_HIDDEN) << effect;
    }
    EXPECT_TRUE(m_console.Contains("Unable to find particle effect definition \"Missing\""));
}

TEST_F(WidgetEffectsAndSounds, AHeldStateLeftByAnotherRequestIsNotMovedOnLater)
{
    PlainWidget* widget = MakeWidget();
    SetOne<std::string>(*widget, "GainFocusEffect", "Spark");
    widget->GrabFocus();
    ASSERT_EQ(widget->GetState(), UI_STATE_GAINING_FOCUS);
    // Another request leaves Gaining Focus before the effect ends; when Spark later ends, the
    // widget must not be moved on to Focused.
    widget->SetState(UI_STATE_SELECTED);
    for (int frame = 0; frame < 6; ++frame) {
        Frame(*widget, 0.05);
    }
    EXPECT_EQ(widget->GetState(), UI_STATE_SELECTED);
}

// ---- Advancing only while drawn ----

TEST_F(WidgetEffectsAndSounds, AHiddenWidgetsEffectsStandStillAndResumeWhenItIsDrawnAgain)
{
    PlainWidget* parent = MakeWidget("Parent");
    // The child is updated and drawn through its parent's frames.
    PlainWidget* widget = MakeWidget("Child", parent);
    widget->QueueOverlayEffect("Glow");
    // The emitter is made during the first frame's update, after the clocks moved: it plays from the second.
    Frame(*parent, 0.1);
    Frame(*parent, 0.1);
    Frame(*parent, 0.1);
    const double drawn = OnlyEffect(*widget).GetElapsedSeconds();
    EXPECT_NEAR(drawn, 0.2, 1e-9);

    widget->Hide();
    // The hidden child is not drawn, so a full second of parent frames leaves its effect's time
    // unchanged.
    Frame(*parent, 1.0);
    EXPECT_EQ(OnlyEffect(*widget).GetElapsedSeconds(), drawn);

    widget->Show();
    Frame(*parent, 0.1);
    // Shown again, it resumes from where it stood and gains only this frame's 0.1 s.
    EXPECT_NEAR(OnlyEffect(*widget).GetElapsedSeconds(), drawn + 0.1, 1e-9);
}

TEST_F(WidgetEffectsAndSounds, TheWidgetsDeathDestroysItsEmitter)
{
    PlainWidget* widget = MakeWidget();
    widget->QueueOverlayEffect("Glow");
    widget->Update();
    const Emitter* emitter = widget->GetEffects().GetEmitter();
    // The registry of live emitters is checked by pointer, so the emitter is never dereferenced
    // after the widget dies.
    ASSERT_EQ(Emitter::s_emitters.count(const_cast<Emitter*>(emitter)), 1u);
    m_owned.clear();
    EXPECT_EQ(Emitter::s_emitters.count(const_cast<Emitter*>(emitter)), 0u);
}

TEST_F(WidgetEffectsAndSounds, TheEmitterTimeScaleNeedsAnEmitter)
{
    PlainWidget* widget = MakeWidget();
    // Without an emitter the time scale is dropped and only an error is logged.
    SetOne<float>(*widget, "SetEmitterTimeScale", 2.0f);
    EXPECT_TRUE(m_console.Contains(
        "ERROR: Widget Widget had property for setting emitter time-scaled set but no emitter yet.\n"));

    widget->QueueOverlayEffect("Glow");
    widget->Update();
    SetOne<float>(*widget, "SetEmitterTimeScale", 2.0f);
    // Set again once an emitter exists, the scale reaches the emitter's clock.
    EXPECT_FLOAT_EQ(widget->GetEffects().GetEmitter()->GetClock().m_timeScale, 2.0f);
    Frame(*widget, 0.1);
    // At scale 2 a 0.1 s frame advances the effect by 0.2 s.
    EXPECT_NEAR(OnlyEffect(*widget).GetElapsedSeconds(), 0.2, 1e-6);
}

// ---- Tracking ----

TEST_F(WidgetEffectsAndSounds, ATrackedWidgetReportsItsQueueItsStopsAndItsEmitterPlaces)
{
    PlainWidget* widget = MakeWidget();
    SetOne<bool>(*widget, "Tracked", true);
    // Earlier lines from making the widget are dropped so that only the lines of the steps below
    // are compared.
    m_console.Clear();
    widget->QueueOverlayEffect("Glow");
    widget->QueueOverlayEffect("Spark");
    widget->QueueOverlayEffect("Sparkle");
    widget->StopEffectByName("SPARK");
    widget->Update();
    widget->SetBounds(AABB2(0.0f, 0.0f, 20.0f, 10.0f));

    const Rgba cyan(80, 255, 255, 255);
    struct Line
    {
        std::string text;
        bool colored;
    };
    // Stopping SPARK logs twice because Spark and Sparkle both begin with it; Update logs the
    // forced placing at the first centre (60, 40); SetBounds logs the unforced placing at the new
    // centre (10, 5).
    const Line expected[] = {
        {"Widget: Queueing up overlay 1 effect Glow\n", true},
        {"Widget: Queueing up overlay 2 effect Spark\n", true},
        {"Widget: Queueing up overlay 3 effect Sparkle\n", true},
        {"Widget: Stopping effect SPARK that was queued up to play.\n", true},
        {"Widget: Stopping effect SPARK that was queued up to play.\n", true},
        {"Forcing emitter Widget to: 60.000000,40.000000 (0.000000 degrees)\n", false},
        {"Setting emitter Widget to: 10.000000,5.000000 (0.000000 degrees)\n", false},
    };
    std::vector<CapturedConsoleLine> effectLines;
    std::copy_if(m_console.lines.begin(), m_console.lines.end(), std::back_inserter(effectLines),
                 [](const CapturedConsoleLine& line) {
                     // "ffect" matches both "Effect" and "effect" in the tracking lines.
                     return line.text.find("ffect") != std::string::npos ||
                            line.text.find("emitter") != std::string::npos;
                 });
    ASSERT_EQ(effectLines.size(), std::size(expected)) << m_console.GetAllText();
    for (size_t index = 0; index < effectLines.size(); ++index) {
        EXPECT_EQ(effectLines[index].text, expected[index].text);
        EXPECT_EQ(effectLines[index].hasColor, expected[index].colored) << expected[index].text;
        if (expected[index].colored) {
            EXPECT_EQ(ColorText(effectLines[index].color), ColorText(cyan));
        }
    }
}

// ---- Sounds ----

TEST_F(WidgetEffectsAndSounds, ActivatableWidgetsPlayTheirSoundsWithPlayHandleOne)
{
    // While this recorder exists, the widget's plays and stops are recorded in it instead of
    // reaching a sound module.
    RecordingSound sound;
    WidgetPointer<TestActivatable> button(new TestActivatable("Button"));
    SetOne<int>(*button, "GrabFocusSoundHandle", 11);
    SetOne<int>(*button, "ActivateSoundHandle", 12);
    SetOne<int>(*button, "LoseFocusSoundHandle", 13);
    button->Show();
    button->GrabFocus();
    button->Activate(false, false);
    // Grabbing focus, activating and releasing focus each play the sound named by their own handle
    // property, in that order.
    button->ReleaseFocus();

    std::vector<int> played;
    for (const RecordingSound::Play& play : sound.plays) {
        played.push_back(play.soundId);
        // Every play uses play handle 1, no looping, full volume, normal speed and centre pan.
        EXPECT_EQ(play.playHandle, 1);
        EXPECT_EQ(play.loopMode, SOUND_LOOP_OFF);
        EXPECT_EQ(play.volume, 1.0f);
        EXPECT_EQ(play.speed, 1.0f);
        EXPECT_EQ(play.pan, 0.0f);
    }
    EXPECT_EQ(played, (std::vector<int>{11, 12, 13}));

    // Stopping by property stops the same sound id with play handle 1.
    EXPECT_TRUE(button->StopSound("ActivateSoundHandle"));
    ASSERT_EQ(sound.stops.size(), 1u);
    EXPECT_EQ(sound.stops[0].soundId, 12);
    EXPECT_EQ(sound.stops[0].playHandle, 1);
}

TEST_F(WidgetEffectsAndSounds, ASoundHandleOfMinusOneOrNoSoundModulePlaysNothing)
{
    WidgetPointer<TestActivatable> button(new TestActivatable("Button"));
    // With no handle set and no sound module, nothing plays.
    EXPECT_FALSE(button->PlaySound("ActivateSoundHandle"));
    SetOne<int>(*button, "ActivateSoundHandle", 12);
    // A handle alone is not enough while no sound module exists.
    EXPECT_FALSE(button->PlaySound("ActivateSoundHandle"));
    EXPECT_FALSE(button->StopSound("ActivateSoundHandle"));

    RecordingSound sound;
    // With a module present, a handle of -1 still plays and stops nothing, and the recorder stays
    // empty.
    SetOne<int>(*button, "ActivateSoundHandle", -1);
    EXPECT_FALSE(button->PlaySound("ActivateSoundHandle"));
    EXPECT_FALSE(button->StopSound("ActivateSoundHandle"));
    EXPECT_TRUE(sound.plays.empty());
    EXPECT_TRUE(sound.stops.empty());
}

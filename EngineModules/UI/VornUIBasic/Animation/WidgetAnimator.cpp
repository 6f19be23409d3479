// A widget's state and overlay animations: setting up, choosing, the deferred starts, advancing and ends.
#include "UI/VornUIBasic/Animation/WidgetAnimator.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "Core/Variables/VornAlias.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationInstance.h"
#include "Motion/Animation/PropertyAnimationSystem.h"
#include "UI/VornUIBasic/Debugging/WidgetDebugColors.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <array>
#include <utility>

namespace {

// Printed by StartStateAnimation for a tracked widget; the final %g takes the widget's
// AnimStartTime property read as a double, which is the start offset the animation will receive at
// the next Update.
constexpr const char* STARTED_ANIMATION_MESSAGE =
    "TRACKED WIDGET: %s (#%d) started animation '%s' at frame=%d/time=%gs, offset: %g\n";
// The %s after the handle takes one of the labels below, or a STARTING/FINISHED state label once
// Stringf has filled it with the state's name; the next %s takes the definition's name, which is
// empty for a null instance.
constexpr const char* TRACKED_ANIMATION_MESSAGE = "TRACKED WIDGET: %s (#%d) %s anim %s at frame=%d, time=%gs\n";
// Printed in error red by StartPending when a start flag was set but the matching animation is
// null; the arguments are the widget's handle, then its name.
constexpr const char* MISSING_OVERLAY_MESSAGE = "WARNING: StartAnyPendingAnimations() for widget #%d (\"%s\") called "
                                                "with m_startOverlayAnimNextUpdate but no overlayAnim set!\n";
constexpr const char* MISSING_STATE_MESSAGE = "WARNING: StartAnyPendingAnimations() for widget #%d (\"%s\") called "
                                              "with m_startStateAnimNextUpdate but no stateAnim set!\n";
constexpr const char* STARTING_STATE_LABEL = "starting %s state";
constexpr const char* FINISHED_STATE_LABEL = "finished %s state";
constexpr const char* STARTING_OVERLAY_LABEL = "starting overlay";
constexpr const char* FINISHED_OVERLAY_LABEL = "finished overlay";

// The state an animation property's selector bit picks, and the style it gets when its definition names
// none. The rows are tried in this order; the first bit present decides.
struct StateAnimationRow
{
    // Tested with a bitwise AND against the caller's stateFlags.
    uint32_t selector;
    UIState state;
    // Only a LOOP here changes anything: SetStateAnimation then forces the loop style, while a
    // ONCE row leaves the caller's defaultStyle as given.
    int defaultStyle;
};
// Example: stateFlags holding both CALLBACK_STATE_IDLE and CALLBACK_STATE_SHOW picks Appearing,
// because the SHOW row comes first.
constexpr StateAnimationRow STATE_ANIMATION_ROWS[] = {
    {CALLBACK_STATE_SHOW, UI_STATE_APPEARING, PROPERTY_ANIMATION_STYLE_ONCE},
    {CALLBACK_STATE_ENABLE, UI_STATE_ENABLING, PROPERTY_ANIMATION_STYLE_ONCE},
    {CALLBACK_STATE_FOCUSED, UI_STATE_FOCUSED, PROPERTY_ANIMATION_STYLE_ONCE},
    {CALLBACK_STATE_LOSE_FOCUS, UI_STATE_LOSING_FOCUS, PROPERTY_ANIMATION_STYLE_ONCE},
    {CALLBACK_STATE_DISABLE, UI_STATE_DISABLING, PROPERTY_ANIMATION_STYLE_ONCE},
    {CALLBACK_STATE_HIDE, UI_STATE_HIDING, PROPERTY_ANIMATION_STYLE_ONCE},
    {CALLBACK_STATE_IDLE, UI_STATE_IDLE, PROPERTY_ANIMATION_STYLE_LOOP},
    {CALLBACK_STATE_GAIN_FOCUS, UI_STATE_GAINING_FOCUS, PROPERTY_ANIMATION_STYLE_LOOP},
};

// The property whose value other than -1 drives a state's animation directly; the overlay's is last.
constexpr int OVERLAY_STATE = -1;
// Maps a state (or OVERLAY_STATE) to the name of the property that, when set, drives that
// animation's position instead of its clock.
struct ParametricRow
{
    int state;
    const char* property;
};
// Selected shares Focused's property, so both states read the same parametric value.
constexpr ParametricRow PARAMETRIC_ROWS[] = {
    {UI_STATE_HIDING, "HideAnimParametricValue"},
    {UI_STATE_APPEARING, "ShowAnimParametricValue"},
    {UI_STATE_ENABLING, "EnableAnimParametricValue"},
    {UI_STATE_IDLE, "IdleAnimParametricValue"},
    {UI_STATE_GAINING_FOCUS, "GainFocusAnimParametricValue"},
    {UI_STATE_FOCUSED, "FocusedAnimParametricValue"},
    {UI_STATE_SELECTED, "FocusedAnimParametricValue"},
    {UI_STATE_LOSING_FOCUS, "LoseFocusAnimParametricValue"},
    {UI_STATE_DISABLING, "DisableAnimParametricValue"},
    {OVERLAY_STATE, "OverlayAnimParametricValue"},
};
// Passed to Update when no parametric property applies, so the animation's clock drives it
// instead.
constexpr float NO_PARAMETRIC_VALUE = -1.0f;

// The parametric property of the state (index 0 the overlay, 1 + state the states); 0 for none.
const std::array<PropertyId, NUM_UI_STATES + 1>& GetParametricIds()
{
    // Built once, on the first call. Slots not named in the table stay 0 because of the
    // value-initialised ids{}. Each state s lands at index s + 1, so OVERLAY_STATE (-1) lands at
    // index 0.
    static const std::array<PropertyId, NUM_UI_STATES + 1> s_ids = [] {
        std::array<PropertyId, NUM_UI_STATES + 1> ids{};
        for (const ParametricRow& row : PARAMETRIC_ROWS) {
            ids[row.state + 1] = GetPropertyId(row.property);
        }
        return ids;
    }();
    return s_ids;
}

std::string ResolveAnimationName(const std::string& name)
{
    // A name without the alias prefix is used exactly as given.
    return VornAlias::HasAliasPrefix(name) ? VornAlias::ResolveAlias(name) : name;
}

bool HasDefinitionNamed(const PropertyAnimationInstance* instance, const std::string& name)
{
    // Case-insensitive: a definition named "Fade" matches "fade". A null instance never matches.
    return instance && ToLowerCase(instance->GetDefinition()->GetName()) == ToLowerCase(name);
}

bool HaveSameDefinitionName(const PropertyAnimationInstance* a, const PropertyAnimationInstance* b)
{
    // False whenever either instance is null, so two missing animations do not count as the same.
    return a && b && HasDefinitionNamed(a, b->GetDefinition()->GetName());
}

// A "bounce once" animation is never ended by its own update: it counts as ended, and stops, once its
// time reaches its definition's length. An endless bounce goes on, like a loop.
void StopBounceOnceAtItsEnd(PropertyAnimationInstance& instance)
{
    // Example: with a definition 2 s long, a last time of 2.01 s stops the instance; other styles
    // are left to end through their own Update.
    if (instance.IsRunning() && instance.GetStyle() == PROPERTY_ANIMATION_STYLE_BOUNCE_ONCE &&
        instance.GetLastTime() >= instance.GetDefinition()->GetDuration()) {
        instance.Stop();
    }
}

// An animation has ended when it stopped, unless it was only chosen and waits for its start; a parametric
// value that reached the end ends it either way.
bool HasEnded(const PropertyAnimationInstance& instance, bool startPending, float parametricValue)
{
    // Example: a stopped instance whose start is still pending, with value -1, has not ended; the
    // same instance with value 1.0 has.
    return !instance.IsRunning() && (!startPending || parametricValue >= 1.0f);
}

} // namespace

// ---- Setting up ----

void WidgetAnimator::SetStateAnimation(const std::string& name, unsigned stateFlags, int defaultStyle)
{
    const StateAnimationRow* row = nullptr;
    // Only the first matching row counts; later bits in stateFlags are ignored.
    for (const StateAnimationRow& candidate : STATE_ANIMATION_ROWS) {
        if (stateFlags & candidate.selector) {
            row = &candidate;
            break;
        }
    }
    // Flags carrying none of the selector bits change nothing.
    if (!row) {
        return;
    }
    if (row->defaultStyle == PROPERTY_ANIMATION_STYLE_LOOP) {
        defaultStyle = PROPERTY_ANIMATION_STYLE_LOOP;
    }
    const std::string resolved = ResolveAnimationName(name);
    // A reference into m_stateAnimations, so assigning to it below fills the state's own slot.
    PropertyAnimationHandle& entry = GetEntry(row->state);
    // The clear goes through the widget, so a widget class's override runs; afterwards entry is
    // empty and a new instance is created below. If the name is the same, the existing instance is
    // kept and only chosen again.
    if (entry && !HasDefinitionNamed(entry.Get(), resolved)) {
        m_widget.ClearStateAnimation(row->state);
    }
    if (entry) {
        m_widget.StartStateAnimation(row->state);
    } else if (!resolved.empty()) {
        entry = PropertyAnimationHandle(
            PropertyAnimationSystem::CreateInstance(resolved, &m_widget.GetClock(), defaultStyle));
        if (entry) {
            m_widget.StartStateAnimation(row->state);
        }
    }
}

void WidgetAnimator::ClearStateAnimation(UIState state)
{
    PropertyAnimationHandle& entry = GetEntry(state);
    // m_playing may point at this entry as a fallback (for example Focused's entry played for
    // Selected), so the address comparison drops it in that case too.
    if (m_playing == &entry) {
        m_playing = nullptr;
    }
    entry.Reset();
}

void WidgetAnimator::ClearOverlayAnimation()
{
    m_overlay.Reset();
}

PropertyAnimationInstance* WidgetAnimator::GetStateAnimation(UIState state) const
{
    const PropertyAnimationHandle* entry = FindStateEntry(state);
    return entry ? entry->Get() : nullptr;
}

// ---- Choosing and starting ----

bool WidgetAnimator::StartStateAnimation(UIState state)
{
    static const PropertyId s_startTimeId = GetPropertyId("AnimStartTime");
    // An animation set up for a state that is not the current one stays in its slot without being
    // chosen.
    if (state != m_widget.GetState()) {
        return false;
    }
    PropertyAnimationHandle* next = FindStateEntry(state);
    // Same definition name, compared case-insensitively: the running instance keeps going, with no
    // restart and no new start time.
    if (HaveSameDefinitionName(GetPlayingStateAnimation(), next ? next->Get() : nullptr)) {
        return true;
    }
    if (PropertyAnimationInstance* playing = GetPlayingStateAnimation()) {
        playing->Stop();
        // Resets the stopped instance's clock time scale, so a scale applied while it played does
        // not carry over to its next start.
        playing->GetClock().m_timeScale = 1.0f;
    }
    m_playing = nullptr;
    if (!next) {
        return false;
    }
    // Points at a handle, possibly a fallback entry; GetPlayingStateAnimation reads through it
    // each time it is called.
    m_playing = next;
    if (m_widget.IsTracked()) {
        ConsolePrintfColored(WIDGET_TRACKING_COLOR, STARTED_ANIMATION_MESSAGE, m_widget.GetName().c_str(),
                             m_widget.GetHandle(), next->Get()->GetDefinition()->GetName().c_str(),
                             GetCurrentFrameNumber(), GetApplicationClockSeconds(),
                             m_widget.ReadProperty<double>(s_startTimeId));
    }
    m_startStateNextUpdate = true;
    return true;
}

bool WidgetAnimator::PlayOverlayAnimation(const std::string& name)
{
    const std::string resolved = ResolveAnimationName(name);
    if (m_overlay && !HasDefinitionNamed(m_overlay.Get(), resolved)) {
        // An overlay being replaced first pushes its end-of-animation values to the widget, so its
        // final effect is not lost with it.
        if (m_overlay->GetDefinition()->ModifiesClientAtEnd()) {
            m_overlay->ModifyClient(&m_widget);
        }
        m_widget.ClearOverlayAnimation();
    }
    // When the name matches, the existing instance is kept; setting the flag below restarts it at
    // the next Update with a freshly read start time and duration.
    if (!resolved.empty() && !m_overlay) {
        m_overlay = PropertyAnimationHandle(
            PropertyAnimationSystem::CreateInstance(resolved, &m_widget.GetClock(), PROPERTY_ANIMATION_STYLE_ONCE));
    }
    if (!m_overlay) {
        return false;
    }
    m_startOverlayNextUpdate = true;
    return true;
}

void WidgetAnimator::StartAnyPendingAnimations()
{
    static const PropertyId s_overlayStartId = GetPropertyId("AnimOverlayStartTime");
    static const PropertyId s_overlayDurationId = GetPropertyId("NextAnimOverlayDuration");
    static const PropertyId s_stateStartId = GetPropertyId("AnimStartTime");
    static const PropertyId s_stateDurationId = GetPropertyId("NextAnimDuration");
    // The overlay is started before the state animation, and each flag is cleared before its
    // start, so a start runs at most once per request.
    if (m_startOverlayNextUpdate) {
        m_startOverlayNextUpdate = false;
        StartPending(m_overlay.Get(), s_overlayStartId, s_overlayDurationId, STARTING_OVERLAY_LABEL,
                     MISSING_OVERLAY_MESSAGE);
    }
    if (m_startStateNextUpdate) {
        m_startStateNextUpdate = false;
        // The label names the state current at the moment of starting, which may differ from the
        // state the animation was chosen for.
        StartPending(GetPlayingStateAnimation(), s_stateStartId, s_stateDurationId,
                     Stringf(STARTING_STATE_LABEL, GetVornUINameForState(m_widget.GetState())), MISSING_STATE_MESSAGE);
    }
}

// Only the widget's own state-independent duration goes back to 0: one given for a state or by the style
// keeps applying to later starts.
void WidgetAnimator::StartPending(PropertyAnimationInstance* animation, unsigned startId, unsigned durationId,
                                  const std::string& label, const char* missingMessage)
{
    if (!animation) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, missingMessage, m_widget.GetHandle(),
                             m_widget.GetName().c_str());
        return;
    }
    // Both values are read through the widget's property lookup at this moment, which is why
    // starts wait until the Update that follows the frame they were set in.
    animation->SetStartTimeAndDuration(m_widget.ReadProperty<double>(startId),
                                       m_widget.ReadProperty<double>(durationId));
    m_widget.GetPlainOwnProperties().SetCloneByHash(durationId, TypedProperty<double>(0.0));
    if (m_widget.IsTracked()) {
        m_widget.PrintTrackedAnimation(animation, label);
    }
}

// ---- Advancing and ending ----

float WidgetAnimator::UpdateAnimations(PropertyAnimationInstance& instance, int state, bool noClientPush)
{
    float value = NO_PARAMETRIC_VALUE;
    // A state outside -1 up to NUM_UI_STATES - 1 never reads a parametric value, and neither does
    // one whose table slot is 0; both are driven by the clock.
    if (state >= OVERLAY_STATE && state < NUM_UI_STATES) {
        // Example: while hiding, a HideAnimParametricValue of 0.5 gives Update(0.5), and 0.5 is
        // returned.
        if (const PropertyId id = GetParametricIds()[state + 1]) {
            value = m_widget.ReadProperty<float>(id);
        }
    }
    instance.Update(value);
    StopBounceOnceAtItsEnd(instance);
    // noClientPush still advances the instance; it only withholds the values from the widget for
    // this frame.
    if (!noClientPush && instance.GetDefinition()->ModifiesClient()) {
        instance.ModifyClient(&m_widget);
    }
    return value;
}

void WidgetAnimator::CheckForFinishedAnimations(bool noOverlayPush)
{
    bool finished = false;
    // Read before anything is advanced, since finishing an animation removes it and would hide
    // that there was one this frame.
    const bool hadAnimation = HasAnimation();
    if (PropertyAnimationInstance* playing = GetPlayingStateAnimation()) {
        const UIState state = m_widget.GetState();
        // Goes through the widget rather than this class directly, so an override of
        // UpdateAnimations takes part.
        const float value = m_widget.UpdateAnimations(playing, state, false);
        // A handler of a pushed value may have chosen another animation.
        PropertyAnimationInstance* stillPlaying = GetPlayingStateAnimation();
        if (stillPlaying && HasEnded(*stillPlaying, m_startStateNextUpdate, value)) {
            FinishStateAnimation(*stillPlaying, state);
            finished = true;
        }
    }
    if (PropertyAnimationInstance* overlay = GetOverlayAnimation()) {
        const float value = m_widget.UpdateAnimations(overlay, OVERLAY_STATE, noOverlayPush);
        PropertyAnimationInstance* stillPlaying = GetOverlayAnimation();
        if (stillPlaying && HasEnded(*stillPlaying, m_startOverlayNextUpdate, value)) {
            FinishOverlayAnimation(*stillPlaying);
            finished = true;
        }
    }
    // The emitter follows the animated widget every frame and jumps to its place in the frame an animation
    // ends.
    if (hadAnimation && m_widget.GetEffects().GetEmitter()) {
        m_widget.UpdateEmitterPositionAndOrientation(finished);
    }
}

// After an animation the widget consults both its enabled flags, and a disabled one passes through
// Disabling, whose own animation then plays. A resting state stays as it is.
void WidgetAnimator::FinishStateAnimation(PropertyAnimationInstance& animation, UIState state)
{
    if (animation.GetDefinition()->ModifiesClientAtEnd()) {
        animation.ModifyClient(&m_widget);
    }
    m_startStateNextUpdate = false;
    if (m_widget.IsTracked()) {
        m_widget.PrintTrackedAnimation(&animation, Stringf(FINISHED_STATE_LABEL, GetVornUINameForState(state)));
    }
    // Cleared before SetState, so an animation chosen while the state changes is not overwritten
    // afterwards.
    m_playing = nullptr;
    // The widget counts as enabled only when both its own flag and its parent's flag are set.
    const bool enabled = m_widget.GetFlags().enabled && m_widget.GetFlags().enabledByParent;
    // Example: Appearing ends while enabledByParent is false, so the next state is Disabling
    // rather than Idle.
    const UIState next = state == UI_STATE_APPEARING ? (enabled ? UI_STATE_IDLE : UI_STATE_DISABLING)
                                                     : m_widget.GetImmediateFollowOn(state);
    if (next != UI_STATE_NONE) {
        m_widget.SetState(next);
    }
}

// The instance goes before the event: a handler may play the next overlay animation.
void WidgetAnimator::FinishOverlayAnimation(PropertyAnimationInstance& animation)
{
    if (animation.GetDefinition()->ModifiesClientAtEnd()) {
        animation.ModifyClient(&m_widget);
    }
    m_startOverlayNextUpdate = false;
    if (m_widget.IsTracked()) {
        m_widget.PrintTrackedAnimation(&animation, FINISHED_OVERLAY_LABEL);
    }
    m_widget.ClearOverlayAnimation();
    // The event is fired with an empty string and an empty property set.
    m_widget.FireWidgetEventWithPointer("OverlayAnimCompletionEvent", "", EmptyNamedProperties);
}

// An animation chosen but not yet started still counts as running.
bool WidgetAnimator::IsRunningOrStarting() const
{
    const PropertyAnimationInstance* playing = GetPlayingStateAnimation();
    const bool stateRuns = playing && (playing->IsRunning() || m_startStateNextUpdate);
    const PropertyAnimationInstance* overlay = GetOverlayAnimation();
    const bool overlayRuns = overlay && (overlay->IsRunning() || m_startOverlayNextUpdate);
    return stateRuns || overlayRuns;
}

// ---- Tracking ----

void WidgetAnimator::PrintTrackedAnimation(const PropertyAnimationInstance* instance, const std::string& label) const
{
    // A null instance prints an empty definition name instead of being dereferenced.
    const std::string definitionName = instance ? instance->GetDefinition()->GetName() : "";
    ConsolePrintfColored(WIDGET_TRACKING_COLOR, TRACKED_ANIMATION_MESSAGE, m_widget.GetName().c_str(),
                         m_widget.GetHandle(), label.c_str(), definitionName.c_str(), GetCurrentFrameNumber(),
                         GetApplicationClockSeconds());
}

// ---- The entries ----

// Selected falls back to Focused's entry, Focused to Idle's.
const PropertyAnimationHandle* WidgetAnimator::FindStateEntry(UIState state) const
{
    // An entry counts only when its handle holds an instance; an index outside the array skips
    // straight to the fallbacks.
    if (state >= 0 && state < NUM_UI_STATES && m_stateAnimations[state]) {
        return &m_stateAnimations[state];
    }
    // Example: Selected with no entry of its own and none for Focused ends up with Idle's entry.
    if (state == UI_STATE_SELECTED) {
        return FindStateEntry(UI_STATE_FOCUSED);
    }
    if (state == UI_STATE_FOCUSED) {
        return FindStateEntry(UI_STATE_IDLE);
    }
    return nullptr;
}

PropertyAnimationHandle* WidgetAnimator::FindStateEntry(UIState state)
{
    // Shares the const lookup; the pointer it returns addresses an element of m_stateAnimations.
    return const_cast<PropertyAnimationHandle*>(std::as_const(*this).FindStateEntry(state));
}

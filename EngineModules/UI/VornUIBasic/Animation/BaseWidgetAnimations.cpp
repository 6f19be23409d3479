// The widget's property animations: the state animations set up per state, the overlay animation, their
// deferred starts and their ends, and the widget as the animations' client.
//
// Every instance the widget makes runs on a clock below the widget's own, so pausing or scaling a widget's
// clock holds or speeds every animation of its subtree.
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/Variables/VornAlias.h"
#include "Core/VornCore.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationInstance.h"
#include "Motion/Animation/PropertyAnimationSystem.h"
#include "UI/VornUIBasic/Debugging/WidgetDebugColors.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <array>

namespace {

// The blue used for the client get and set traces below, distinct from WIDGET_TRACKING_COLOR,
// which marks the start and finish traces.
constexpr Rgba CLIENT_TRACKING_COLOR{0, 0, 255, 255};
// The arguments are the widget's name and handle, the definition name, the frame, the application
// seconds and the widget's AnimStartTime value as the offset.
constexpr const char* STARTED_ANIMATION_MESSAGE =
    "TRACKED WIDGET: %s (#%d) started animation '%s' at frame=%d/time=%gs, offset: %g\n";
// The first %s after the handle is one of the labels below; the second is the definition name, or
// empty for a null instance.
constexpr const char* TRACKED_ANIMATION_MESSAGE = "TRACKED WIDGET: %s (#%d) %s anim %s at frame=%d, time=%gs\n";
constexpr const char* CLIENT_GOT_MESSAGE =
    "TRACKED WIDGET: %s (#%d) animation got property %s: %f at frame=%d/time=%gs\n";
constexpr const char* CLIENT_SET_MESSAGE =
    "TRACKED WIDGET: %s (#%d) animation set property %s: %f at frame=%d/time=%gs\n";
constexpr const char* CLIENT_UNKNOWN_NAME = "unknown";
// These are printed in ConsoleColors::ERROR_RED when a start flag is set but its instance pointer
// is null; the request is then dropped.
constexpr const char* MISSING_OVERLAY_MESSAGE = "WARNING: StartAnyPendingAnimations() for widget #%d (\"%s\") called "
                                                "with m_startOverlayAnimNextUpdate but no overlayAnim set!\n";
constexpr const char* MISSING_STATE_MESSAGE = "WARNING: StartAnyPendingAnimations() for widget #%d (\"%s\") called "
                                              "with m_startStateAnimNextUpdate but no stateAnim set!\n";
// Formatted with Stringf and the state's VornUI name, as in "starting <state> state".
constexpr const char* STARTING_STATE_LABEL = "starting %s state";
constexpr const char* FINISHED_STATE_LABEL = "finished %s state";
constexpr const char* STARTING_OVERLAY_LABEL = "starting overlay";
constexpr const char* FINISHED_OVERLAY_LABEL = "finished overlay";

// The state an animation property's selector bit picks, and the style it gets when its definition names
// none. The rows are tried in this order; the first bit present decides.
struct StateAnimationRow
{
    // The bit tested against the stateFlags passed to SetStateAnimation.
    uint32_t selector;
    UIState state;
    // Only a row's LOOP style matters: it overrides the caller's style, while a ONCE row leaves
    // the caller's style as it is.
    int defaultStyle;
};
// Example: flags holding both the SHOW and IDLE bits pick UI_STATE_APPEARING, because the SHOW row
// comes first; the IDLE bit is then ignored.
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
// One state's parametric property, by name.
struct ParametricRow
{
    // A UI state, or OVERLAY_STATE for the overlay animation.
    int state;
    const char* property;
};
// UI_STATE_SELECTED reads the same property as UI_STATE_FOCUSED; a state with no row here keeps id
// 0 and so gets no parametric value.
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
// Passed to Update when a state has no parametric property; since it is below 1, HasEnded's
// parametric rule never ends such an animation.
constexpr float NO_PARAMETRIC_VALUE = -1.0f;

// The parametric property of the state (index 0 the overlay, 1 + state the states); 0 for none.
const std::array<PropertyId, NUM_UI_STATES + 1>& GetParametricIds()
{
    // Built once, on the first call; ids{} zero-fills the table, so any state not listed maps to
    // id 0.
    static const std::array<PropertyId, NUM_UI_STATES + 1> s_ids = [] {
        std::array<PropertyId, NUM_UI_STATES + 1> ids{};
        for (const ParametricRow& row : PARAMETRIC_ROWS) {
            // Example: OVERLAY_STATE (-1) lands at index 0 and UI_STATE_HIDING at index
            // UI_STATE_HIDING + 1; every state in the rows must be below NUM_UI_STATES.
            ids[row.state + 1] = GetPropertyId(row.property);
        }
        return ids;
    }();
    return s_ids;
}

int GetFrameNumber()
{
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    // Gives frame 0 when no time system is current, so tracing still works.
    return timeSystem ? timeSystem->GetFrameNumber() : 0;
}

double GetApplicationSeconds()
{
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    // Application time from the time system, not the widget's own clock.
    return timeSystem ? timeSystem->GetApplicationClock().m_time : 0.0;
}

std::string ResolveAnimationName(const std::string& name)
{
    // Only names with the alias prefix go through VornAlias; any other name, the empty one
    // included, passes through unchanged.
    return VornAlias::HasAliasPrefix(name) ? VornAlias::ResolveAlias(name) : name;
}

bool HasDefinitionNamed(const PropertyAnimationInstance* instance, const std::string& name)
{
    // The match ignores case, so "FadeIn" matches "fadein"; a null instance never matches.
    return instance && ToLowerCase(instance->GetDefinition()->GetName()) == ToLowerCase(name);
}

bool HaveSameDefinitionName(const PropertyAnimationInstance* a, const PropertyAnimationInstance* b)
{
    // False if either side is null, so an empty current slot never counts as already playing.
    return a && b && HasDefinitionNamed(a, b->GetDefinition()->GetName());
}

// A "bounce once" animation is never ended by its own update: it counts as ended, and stops, once its
// time reaches its definition's length. An endless bounce goes on, like a loop.
void StopBounceOnceAtItsEnd(PropertyAnimationInstance& instance)
{
    // Example: with a definition of length 0.5, the instance is stopped on the first update whose
    // last time is 0.5 or more; any other style is left alone.
    if (instance.IsRunning() && instance.GetStyle() == PROPERTY_ANIMATION_STYLE_BOUNCE_ONCE &&
        instance.GetLastTime() >= instance.GetDefinition()->GetDuration()) {
        instance.Stop();
    }
}

// An animation has ended when it stopped, unless it was only chosen and waits for its start; a parametric
// value that reached the end ends it either way.
bool HasEnded(const PropertyAnimationInstance& instance, bool startPending, float parametricValue)
{
    // Example: a stopped instance with a start still pending and value -1 has not ended; the same
    // one with value 1.0 has.
    return !instance.IsRunning() && (!startPending || parametricValue >= 1.0f);
}

PropertyId GetClientPropertyId(const char* name, int id)
{
    // A non-null name wins; the numeric id is used only when the name is null.
    return name ? GetPropertyId(name) : static_cast<PropertyId>(id);
}

} // namespace

// ---- Setting up ----

void BaseWidget::SetStateAnimation(const std::string& name, unsigned stateFlags, int defaultStyle)
{
    // Picks the first row whose selector bit is set; flags with no known bit change nothing.
    const StateAnimationRow* row = nullptr;
    for (const StateAnimationRow& candidate : STATE_ANIMATION_ROWS) {
        if (stateFlags & candidate.selector) {
            row = &candidate;
            break;
        }
    }
    if (!row) {
        return;
    }
    // The idle and gain-focus rows force looping whatever the caller passed.
    if (row->defaultStyle == PROPERTY_ANIMATION_STYLE_LOOP) {
        defaultStyle = PROPERTY_ANIMATION_STYLE_LOOP;
    }
    const std::string resolved = ResolveAnimationName(name);
    // A reference into the per-state table, so clearing or creating through it updates the stored
    // slot directly.
    PropertyAnimationInstance*& entry = m_stateAnims[row->state];
    // An instance whose definition has another name is destroyed; one with the same name is reused
    // as it is rather than recreated.
    if (entry && !HasDefinitionNamed(entry, resolved)) {
        ClearStateAnimation(entry, row->state);
    }
    // StartStateAnimation acts only if this row's state is the current one; otherwise the instance
    // waits in the table.
    if (entry) {
        StartStateAnimation(row->state);
    } else if (!resolved.empty()) {
        // The new instance runs on the widget's clock; a null result, such as for a name with no
        // definition, leaves the slot empty.
        entry = PropertyAnimationSystem::CreateInstance(resolved, m_clock.get(), defaultStyle);
        if (entry) {
            StartStateAnimation(row->state);
        }
    }
}

void BaseWidget::ClearStateAnimation(PropertyAnimationInstance*& entry, UIState state)
{
    // The current pointer is dropped first, so it never points at the destroyed instance.
    if (entry == m_stateAnim) {
        m_stateAnim = nullptr;
    }
    // Every reference is nulled before DestroyInstance runs, so neither the slot nor the caller's
    // reference holds a freed pointer.
    PropertyAnimationInstance* doomed = entry;
    entry = nullptr;
    m_stateAnims[state] = nullptr;
    PropertyAnimationSystem::DestroyInstance(doomed);
}

void BaseWidget::ClearOverlayAnimation()
{
    // Same order as for states: the member is nulled before the instance is destroyed.
    PropertyAnimationInstance* doomed = m_overlayAnim;
    m_overlayAnim = nullptr;
    PropertyAnimationSystem::DestroyInstance(doomed);
}

PropertyAnimationInstance* BaseWidget::GetStateAnimation(UIState state) const
{
    // Null entries count as absent. A missing SELECTED animation falls back to FOCUSED and then to
    // IDLE; for example, SELECTED with only an idle animation returns the idle instance.
    auto found = m_stateAnims.find(state);
    if (found != m_stateAnims.end() && found->second) {
        return found->second;
    }
    if (state == UI_STATE_SELECTED) {
        return GetStateAnimation(UI_STATE_FOCUSED);
    }
    if (state == UI_STATE_FOCUSED) {
        return GetStateAnimation(UI_STATE_IDLE);
    }
    return nullptr;
}

// ---- Choosing and starting ----

bool BaseWidget::StartStateAnimation(UIState state)
{
    // Looked up once, on the first call.
    static const PropertyId s_startTimeId = GetPropertyId("AnimStartTime");
    // A request for any state but the current one returns false and leaves the instance stored.
    if (state != m_state) {
        return false;
    }
    PropertyAnimationInstance* next = GetStateAnimation(state);
    // The same definition already playing is kept running, not restarted.
    if (HaveSameDefinitionName(m_stateAnim, next)) {
        return true;
    }
    if (m_stateAnim) {
        // The old instance is stopped, and its clock's time scale is reset to 1, but it stays in
        // the table for later use.
        m_stateAnim->Stop();
        m_stateAnim->GetClock().m_timeScale = 1.0f;
        m_stateAnim = nullptr;
    }
    // With no animation for the state, nothing plays and false is returned.
    if (!next) {
        return false;
    }
    m_stateAnim = next;
    if (IsTracked()) {
        ConsolePrintfColored(WIDGET_TRACKING_COLOR, STARTED_ANIMATION_MESSAGE, m_name.c_str(), m_handle,
                             next->GetDefinition()->GetName().c_str(), GetFrameNumber(), GetApplicationSeconds(),
                             ReadProperty<double>(s_startTimeId));
    }
    // The real start waits for StartAnyPendingAnimations, which then reads AnimStartTime and
    // NextAnimDuration.
    m_startStateAnimNextUpdate = true;
    return true;
}

bool BaseWidget::PlayOverlayAnimation(const std::string& name)
{
    const std::string resolved = ResolveAnimationName(name);
    // Before a different overlay replaces it, an old definition that modifies its client at the
    // end pushes its final values, then is destroyed.
    if (m_overlayAnim && !HasDefinitionNamed(m_overlayAnim, resolved)) {
        if (m_overlayAnim->GetDefinition()->ModifiesClientAtEnd()) {
            m_overlayAnim->ModifyClient(this);
        }
        ClearOverlayAnimation();
    }
    // A same-named overlay is kept and only flagged again; an empty name clears the old overlay
    // and creates none.
    if (!resolved.empty() && !m_overlayAnim) {
        m_overlayAnim = PropertyAnimationSystem::CreateInstance(resolved, m_clock.get(), PROPERTY_ANIMATION_STYLE_ONCE);
    }
    if (!m_overlayAnim) {
        return false;
    }
    // Set also for an overlay already playing, so it restarts from the start time read at the next
    // start.
    m_startOverlayAnimNextUpdate = true;
    return true;
}

void BaseWidget::StartAnyPendingAnimations()
{
    static const PropertyId s_overlayStartId = GetPropertyId("AnimOverlayStartTime");
    static const PropertyId s_overlayDurationId = GetPropertyId("NextAnimOverlayDuration");
    static const PropertyId s_stateStartId = GetPropertyId("AnimStartTime");
    static const PropertyId s_stateDurationId = GetPropertyId("NextAnimDuration");
    // The overlay starts before the state animation; each flag is cleared first, so one request
    // gives one start.
    if (m_startOverlayAnimNextUpdate) {
        m_startOverlayAnimNextUpdate = false;
        if (m_overlayAnim) {
            m_overlayAnim->SetStartTimeAndDuration(ReadProperty<double>(s_overlayStartId),
                                                   ReadProperty<double>(s_overlayDurationId));
            // The duration is reset to 0 after use, so it applies to this start only; the start
            // time property is left as it is.
            m_properties.SetCloneByHash(s_overlayDurationId, TypedProperty<double>(0.0));
            if (IsTracked()) {
                PrintTrackedAnimation(m_overlayAnim, STARTING_OVERLAY_LABEL);
            }
        } else {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, MISSING_OVERLAY_MESSAGE, m_handle, m_name.c_str());
        }
    }
    if (m_startStateAnimNextUpdate) {
        m_startStateAnimNextUpdate = false;
        if (m_stateAnim) {
            m_stateAnim->SetStartTimeAndDuration(ReadProperty<double>(s_stateStartId),
                                                 ReadProperty<double>(s_stateDurationId));
            // Same one-shot reset for the state animation's NextAnimDuration.
            m_properties.SetCloneByHash(s_stateDurationId, TypedProperty<double>(0.0));
            if (IsTracked()) {
                PrintTrackedAnimation(m_stateAnim, Stringf(STARTING_STATE_LABEL, GetVornUINameForState(m_state)));
            }
        } else {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, MISSING_STATE_MESSAGE, m_handle, m_name.c_str());
        }
    }
}

// ---- Advancing and ending ----

float BaseWidget::UpdateAnimations(PropertyAnimationInstance* instance, int state, bool noClientPush)
{
    // The range check admits OVERLAY_STATE through NUM_UI_STATES - 1; any other state gets no
    // parametric value.
    float value = NO_PARAMETRIC_VALUE;
    if (state >= OVERLAY_STATE && state < NUM_UI_STATES) {
        // Id 0 means no parametric property, so the value stays -1.
        if (const PropertyId id = GetParametricIds()[state + 1]) {
            value = ReadProperty<float>(id);
        }
    }
    instance->Update(value);
    // Checked after the update, so a bounce-once instance that reached its length is stopped in
    // the same frame.
    StopBounceOnceAtItsEnd(*instance);
    // With noClientPush the instance still advances, but the widget, as the client, is not given
    // its values this time.
    if (!noClientPush && instance->GetDefinition()->ModifiesClient()) {
        instance->ModifyClient(this);
    }
    // Returned so the caller can apply HasEnded's parametric rule.
    return value;
}

void BaseWidget::CheckForFinishedAnimations(bool noOverlayPush)
{
    bool finished = false;
    // Captured before the updates, because an ending nulls the pointers.
    const bool hadAnimation = m_stateAnim || m_overlayAnim;
    if (m_stateAnim) {
        // Saved because SetState below may change m_state, and the label and follow-on must use
        // the state that was animating.
        const UIState state = m_state;
        const float value = UpdateAnimations(m_stateAnim, state, false);
        // A handler of a pushed value may have chosen another animation.
        if (m_stateAnim && HasEnded(*m_stateAnim, m_startStateAnimNextUpdate, value)) {
            // Definitions that modify the client at the end push their final values once here.
            if (m_stateAnim->GetDefinition()->ModifiesClientAtEnd()) {
                m_stateAnim->ModifyClient(this);
            }
            // Clearing the flag keeps a start that was still pending from restarting the finished
            // instance.
            m_startStateAnimNextUpdate = false;
            if (IsTracked()) {
                PrintTrackedAnimation(m_stateAnim, Stringf(FINISHED_STATE_LABEL, GetVornUINameForState(state)));
            }
            // Only the current pointer is cleared; the instance stays in the state table for
            // reuse.
            m_stateAnim = nullptr;
            finished = true;
            // After an animation the widget consults both its enabled flags, and a disabled one passes
            // through Disabling, whose own animation then plays. A resting state stays as it is.
            const UIState next = state == UI_STATE_APPEARING
                                     ? (m_enabled && m_enabledByParent ? UI_STATE_IDLE : UI_STATE_DISABLING)
                                     : GetImmediateFollowOn(state);
            // Example: a finished Appearing animation on a widget whose parent disabled it moves
            // to UI_STATE_DISABLING; UI_STATE_NONE means no change.
            if (next != UI_STATE_NONE) {
                SetState(next);
            }
        }
    }
    if (m_overlayAnim) {
        // The overlay has its own push switch, noOverlayPush.
        const float value = UpdateAnimations(m_overlayAnim, OVERLAY_STATE, noOverlayPush);
        // Checked again because pushing values may have replaced or cleared the overlay.
        if (m_overlayAnim && HasEnded(*m_overlayAnim, m_startOverlayAnimNextUpdate, value)) {
            if (m_overlayAnim->GetDefinition()->ModifiesClientAtEnd()) {
                m_overlayAnim->ModifyClient(this);
            }
            m_startOverlayAnimNextUpdate = false;
            if (IsTracked()) {
                PrintTrackedAnimation(m_overlayAnim, FINISHED_OVERLAY_LABEL);
            }
            // The instance goes before the event: a handler may play the next overlay animation.
            ClearOverlayAnimation();
            FireWidgetEventWithPointer("OverlayAnimCompletionEvent", "", EmptyNamedProperties);
            // Either ending in this call sets finished, which makes the emitter jump below.
            finished = true;
        }
    }
    // The emitter follows the animated widget every frame and jumps to its place in the frame an animation
    // ends.
    if (hadAnimation && m_emitter) {
        // Runs only when an animation was present at the start of this call.
        UpdateEmitterPositionAndOrientation(finished);
    }
}

// ---- Tracking ----

void BaseWidget::PrintTrackedAnimation(PropertyAnimationInstance* instance, const std::string& label)
{
    // A null instance prints an empty definition name.
    const std::string definitionName = instance ? instance->GetDefinition()->GetName() : "";
    ConsolePrintfColored(WIDGET_TRACKING_COLOR, TRACKED_ANIMATION_MESSAGE, m_name.c_str(), m_handle, label.c_str(),
                         definitionName.c_str(), GetFrameNumber(), GetApplicationSeconds());
}

// ---- The animations' client ----

namespace {

// Reads through PROPERTY_LAYERS_WITHOUT_ANIMS and counts the property found when GetProperty's
// result has any of its low eight bits set.
template <typename T> bool QueryUnanimated(const BaseWidget& widget, T* value, const char* name, int id)
{
    return (widget.GetProperty<T>(GetClientPropertyId(name, id), value, false, PROPERTY_LAYERS_WITHOUT_ANIMS) & 0xFF) !=
           0;
}

// Writes a TypedProperty clone under the resolved id into the given properties.
template <typename T> void StoreAnimated(NamedProperties& properties, const T* value, const char* name, int id)
{
    properties.SetCloneByHash(GetClientPropertyId(name, id), TypedProperty<T>(*value));
}

} // namespace

// Like the Vector2 and int getters, returns whether the property was found; the value is written
// through the pointer.
bool BaseWidget::GetAnimatableRgba(Rgba* value, const char* propertyName, int propertyId)
{
    return QueryUnanimated(*this, value, propertyName, propertyId);
}

bool BaseWidget::GetAnimatableVector2(Vector2* value, const char* propertyName, int propertyId)
{
    return QueryUnanimated(*this, value, propertyName, propertyId);
}

bool BaseWidget::GetAnimatableInt(int* value, const char* propertyName, int propertyId)
{
    return QueryUnanimated(*this, value, propertyName, propertyId);
}

// Unlike the other getters, also traces in blue after the query when the widget is tracked.
bool BaseWidget::GetAnimatableFloat(float* value, const char* propertyName, int propertyId)
{
    const bool found = QueryUnanimated(*this, value, propertyName, propertyId);
    if (IsTracked()) {
        ConsolePrintfColored(CLIENT_TRACKING_COLOR, CLIENT_GOT_MESSAGE, m_name.c_str(), m_handle,
                             propertyName ? propertyName : CLIENT_UNKNOWN_NAME, static_cast<double>(*value),
                             GetFrameNumber(), GetApplicationSeconds());
    }
    return found;
}

void BaseWidget::SetAnimatableRgba(const Rgba* value, const char* propertyName, int propertyId)
{
    // Setters write into the widget's own m_properties.
    StoreAnimated(m_properties, value, propertyName, propertyId);
}

void BaseWidget::SetAnimatableVector2(const Vector2* value, const char* propertyName, int propertyId)
{
    StoreAnimated(m_properties, value, propertyName, propertyId);
}

void BaseWidget::SetAnimatableInt(const int* value, const char* propertyName, int propertyId)
{
    StoreAnimated(m_properties, value, propertyName, propertyId);
}

// The float setter traces before storing; the stored value is the same in either case.
void BaseWidget::SetAnimatableFloat(const float* value, const char* propertyName, int propertyId)
{
    if (IsTracked()) {
        ConsolePrintfColored(CLIENT_TRACKING_COLOR, CLIENT_SET_MESSAGE, m_name.c_str(), m_handle,
                             propertyName ? propertyName : CLIENT_UNKNOWN_NAME, static_cast<double>(*value),
                             GetFrameNumber(), GetApplicationSeconds());
    }
    StoreAnimated(m_properties, value, propertyName, propertyId);
}

// The state machine of every widget: SetState is the one operation that changes the state, the
// transitional states move on to their follow-on at once unless an animation or effect holds them, and
// show, hide, enable, disable and the focus requests end in it. Also the widget's per-frame Update and
// the widget events, named engine events that a widget fires with a fixed set of arguments.
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Debugging/WidgetDebugColors.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

namespace {

constexpr const char* STATE_CHANGE_TRACKING_MESSAGE = "UIB: Tracking %d: %s changed state from %s to %s on frame %d\n";
constexpr const char* GOING_BACKWARDS_MESSAGE = "TRACKED WIDGET: %s (#%d) is going backwards\n";
constexpr const char* ENABLING_TRACKING_MESSAGE = "TRACKED WIDGET: Widget %s (#%d) in %s state is becoming %s\n";
constexpr const char* GRABBING_FOCUS_MESSAGE = "TRACKED WIDGET: %s (#%d) is grabbing focus\n";
constexpr const char* RELEASING_FOCUS_MESSAGE = "TRACKED WIDGET: %s (#%d) is releasing focus\n";

constexpr Rgba WIDGET_UPDATE_PROFILE_COLOR{184, 206, 118, 255};
constexpr int WIDGET_UPDATE_BUDGET_MS = 10;

bool IsHiddenOrHiding(UIState state)
{
    return state == UI_STATE_HIDDEN || state == UI_STATE_HIDING;
}

// Every piece of the ';'-separated names is fired with the same arguments.
void FireEventPieces(const std::string& names, const std::string& prefix, const std::string& suffix,
                     NamedProperties& args)
{
    for (const std::string& piece : SplitString(names, ';', true)) {
        VornEventSystem::GetInstance().FireEvent(prefix + piece + suffix, args);
    }
}

} // namespace

// ---- States ----

bool BaseWidget::IsVisible() const
{
    return m_state != UI_STATE_HIDDEN;
}

bool BaseWidget::IsSelectedOrActivated() const
{
    return m_state == UI_STATE_SELECTED || m_state == UI_STATE_ACTIVATED;
}

// An animation chosen but not yet started still counts as running.
bool BaseWidget::CanFinishHiding() const
{
    if (m_state != UI_STATE_HIDING) {
        return true;
    }
    return !m_animator.IsRunningOrStarting();
}

bool BaseWidget::SetStateByName(const std::string& name)
{
    const UIState state = GetUIStateFromName(name);
    return state != UI_STATE_NONE && SetState(state);
}

bool BaseWidget::SetState(UIState state)
{
    const bool tracked = IsTracked();
    if (tracked) {
        ConsolePrintfColored(WIDGET_TRACKING_COLOR, STATE_CHANGE_TRACKING_MESSAGE, m_handle, m_name.c_str(),
                             GetVornUINameForState(m_state), GetVornUINameForState(state), GetCurrentFrameNumber());
    }
    WidgetList followers;
    for (BaseWidget* child : m_internalChildren) {
        if (child->m_internalChildFlags & INTERNAL_CHILD_FOLLOWS_STATE) {
            followers.push_back(child);
        }
    }
    ForEachLiveWidget(followers, [state](BaseWidget& child) { child.SetState(state); });
    if (state == m_state) {
        return false;
    }
    if (tracked && state == m_state - 1) {
        ConsolePrintfColored(WIDGET_TRACKING_COLOR, GOING_BACKWARDS_MESSAGE, m_name.c_str(), m_handle);
    }
    m_state = state;
    if (state == UI_STATE_HIDDEN) {
        static const PropertyId s_hideEventId = GetPropertyId("HideEventToFire");
        static const PropertyId s_hideCompanionId = GetPropertyId("HideEventToFireProperty");
        if (m_parent) {
            m_parent->OnChildHidden(this);
        }
        FireWidgetEvent(s_hideEventId, s_hideCompanionId, "", EmptyNamedProperties);
        m_effects.ApplyClearEffectQueueOnHide();
    } else if (state == UI_STATE_APPEARING) {
        m_flags.showEventPending = true;
        if (m_parent) {
            m_parent->OnChildShown(this);
        }
    }
    if (!StartStateAnimationAndEffect(state)) {
        const UIState followOn = GetImmediateFollowOn(state);
        if (followOn != UI_STATE_NONE) {
            SetState(followOn);
        }
    }
    m_flags.layoutDirty = true;
    return true;
}

UIState BaseWidget::GetImmediateFollowOn(UIState entered) const
{
    switch (entered) {
    case UI_STATE_HIDING:
        return UI_STATE_HIDDEN;
    case UI_STATE_APPEARING:
        return GetStateAfterAppearing();
    case UI_STATE_ENABLING:
    case UI_STATE_LOSING_FOCUS:
        return UI_STATE_IDLE;
    case UI_STATE_GAINING_FOCUS:
        return UI_STATE_FOCUSED;
    case UI_STATE_DISABLING:
        return UI_STATE_DISABLED;
    default:
        return UI_STATE_NONE;
    }
}

UIState BaseWidget::GetStateAfterAppearing() const
{
    if (m_state != UI_STATE_APPEARING) {
        return m_state;
    }
    const bool parentDisabled = m_parent && m_parent->m_state == UI_STATE_DISABLED;
    return !m_flags.enabled || parentDisabled ? UI_STATE_DISABLED : UI_STATE_IDLE;
}

// The state's animation and then, always, its effect. An effect holds a transitional state only when no
// animation does and it ends by itself.
bool BaseWidget::StartStateAnimationAndEffect(UIState state)
{
    const bool animationStarted = StartStateAnimation(state);
    const bool effectHolds = m_effects.StartHoldingStateEffect(state, animationStarted);
    return animationStarted || effectHolds;
}

bool BaseWidget::Show()
{
    if (!IsAbleToBeVisible()) {
        return false;
    }
    bool changed = false;
    if (IsHiddenOrHiding(m_state)) {
        SetState(UI_STATE_APPEARING);
        if (m_flags.delayChildCreationUntilShown && GetWidgetDefinition()) {
            m_flags.delayChildCreationUntilShown = false;
            m_flags.hasCreatedDeferredChildren = true;
            CreateDelayedDefinitionChildren(GetWidgetDefinition(), m_handle, m_expressionContext);
        }
        changed = true;
    }
    ShowChildren();
    return changed;
}

// The children are hidden before their parent starts hiding. A widget that hides lets go of the pointer.
bool BaseWidget::Hide()
{
    EndPointerGesture();
    if (IsHiddenOrHiding(m_state)) {
        return false;
    }
    if (HasFocus()) {
        ReleaseFocus();
    }
    HideChildren();
    SetState(UI_STATE_HIDING);
    return true;
}

void BaseWidget::SetVisibility(bool visible)
{
    if (visible) {
        Show();
    } else {
        Hide();
    }
}

// The ancestors are made visible from the top down before the widget is shown.
void BaseWidget::MakeVisible()
{
    if (IsAbleToBeVisible() && m_state != UI_STATE_HIDDEN) {
        if (m_parent && !m_parent->IsVisibleInHierarchy()) {
            m_parent->MakeVisible();
        }
    } else if (m_parent) {
        m_parent->MakeVisible();
    }
    if (!IsVisible()) {
        Show();
    }
}

bool BaseWidget::MakeChildVisible(BaseWidget* /*child*/)
{
    return false;
}

// A widget that is itself disabled does not pass the enabling on.
bool BaseWidget::Enable(bool fromParent)
{
    if (fromParent) {
        m_flags.enabledByParent = true;
    }
    if (!m_flags.enabled || !m_flags.enabledByParent) {
        return false;
    }
    bool changed = false;
    if (m_state == UI_STATE_DISABLED || m_state == UI_STATE_DISABLING) {
        SetState(UI_STATE_ENABLING);
        changed = true;
    }
    WidgetList children;
    GetAllChildren(children);
    ForEachLiveWidget(children, [](BaseWidget& child) { child.Enable(true); });
    return changed;
}

// A hidden widget keeps its state; its flags decide when it next appears.
bool BaseWidget::Disable(bool fromParent)
{
    if (fromParent) {
        m_flags.enabledByParent = false;
    }
    bool changed = false;
    if (!IsHiddenOrHiding(m_state) && m_state != UI_STATE_DISABLING && m_state != UI_STATE_DISABLED) {
        SetState(UI_STATE_DISABLING);
        changed = true;
    }
    WidgetList children;
    GetAllChildren(children);
    ForEachLiveWidget(children, [](BaseWidget& child) { child.Disable(true); });
    return changed;
}

void BaseWidget::SetEnabled(bool enabled)
{
    if (IsTracked()) {
        ConsolePrintfColored(WIDGET_TRACKING_COLOR, ENABLING_TRACKING_MESSAGE, m_name.c_str(), m_handle,
                             GetVornUINameForState(m_state), enabled ? "ENABLED" : "DISABLED");
    }
    m_flags.enabled = enabled;
    if (enabled) {
        Enable(false);
    } else {
        Disable(false);
    }
}

// ---- Focus ----

void BaseWidget::GrabFocus()
{
    if (!HasFocus()) {
        if (IsTracked()) {
            ConsolePrintfColored(WIDGET_TRACKING_COLOR, GRABBING_FOCUS_MESSAGE, m_name.c_str(), m_handle);
        }
        SetState(UI_STATE_GAINING_FOCUS);
    }
    WidgetList followers;
    for (BaseWidget* child : m_internalChildren) {
        if (child->m_internalChildFlags & INTERNAL_CHILD_FOLLOWS_FOCUS) {
            followers.push_back(child);
        }
    }
    ForEachLiveWidget(followers, [](BaseWidget& child) { child.GrabFocus(); });
}

// The whole focused subtree lets go, deepest first, then the parent forgets this widget. A widget asked to
// let go of the focus lets go of the pointer too, even one whose state had already left the focus.
void BaseWidget::ReleaseFocus()
{
    EndPointerGesture();
    if (!HasFocus()) {
        return;
    }
    WidgetList children;
    GetAllChildren(children);
    ForEachLiveWidget(children, [](BaseWidget& child) {
        if (child.HasFocus()) {
            child.ReleaseFocus();
        }
    });
    if (IsTracked()) {
        ConsolePrintfColored(WIDGET_TRACKING_COLOR, RELEASING_FOCUS_MESSAGE, m_name.c_str(), m_handle);
    }
    SetState(UI_STATE_LOSING_FOCUS);
    if (m_parent) {
        m_parent->ClearFocusedChild(this);
    }
}

// ---- The frame ----

void BaseWidget::Update()
{
    static const int s_profileIndex = VornProfilingSystem::GetInstance().GetProfileIndex(
        WIDGET_UPDATE_PROFILE_COLOR, "UI.Widget.Update", WIDGET_UPDATE_BUDGET_MS);
    static const PropertyId s_showEventId = GetPropertyId("ShowEventToFire");
    static const PropertyId s_showCompanionId = GetPropertyId("ShowEventToFireProperty");
    static const PropertyId s_updateEventId = GetPropertyId("UpdateEventToFire");
    static const PropertyId s_updateCompanionId = GetPropertyId("UpdateEventToFireProperty");
    ProfilingScope profilingScope(s_profileIndex);
    const double start = GetSecondsNow();
    m_updateTiming.lastUpdateFrame = GetCurrentFrameNumber();
    if (m_animator.IsStateAnimationStartPending() || m_animator.IsOverlayAnimationStartPending()) {
        StartAnyPendingAnimations();
    }
    if (m_animator.HasAnimation()) {
        CheckForFinishedAnimations(false);
    }
    m_effects.CheckForFinishedStateEffect();
    CheckBounds();
    if (!m_effects.GetEffectQueue().empty()) {
        PlayQueuedOverlayEffects();
    }
    UIFrameState& frame = GetContext().GetFrame();
    if (m_handle == frame.catchWidget) {
        PassUICatchPoint(*this);
    }
    frame.updatedWidgets.push_back(this);
    if (!m_propertyStore.GetPeriodicDefinitionLines().empty()) {
        UpdatePeriodicDefinitionLines();
    }
    // The style's periodic lines are refreshed after the definition's, so the definition's win a tie.
    if (!m_propertyStore.GetPeriodicStyleLines().empty()) {
        UpdatePeriodicStyleLines();
    }
    // A handler of the widget's own events may delete it: the update ends there.
    const WidgetDeletionWatch deletionWatch(GetContext().GetWidgets(), m_handle, this);
    if (m_flags.showEventPending) {
        FireWidgetEvent(s_showEventId, s_showCompanionId, "", EmptyNamedProperties);
        if (deletionWatch.HasBeenDeleted()) {
            return;
        }
        m_flags.showEventPending = false;
    }
    FireWidgetEvent(s_updateEventId, s_updateCompanionId, "", EmptyNamedProperties);
    if (deletionWatch.HasBeenDeleted()) {
        return;
    }
    const double childrenStart = GetSecondsNow();
    UpdateChildren();
    UpdateDebug();
    // The children's end is the update's end: one reading of the clock serves both.
    const double end = GetSecondsNow();
    m_updateTiming.updateSeconds = end - start;
    m_updateTiming.ownUpdateSeconds = (end - start) - (end - childrenStart);
}

// ---- Widget events ----

void BaseWidget::AddWidgetEventArguments(NamedProperties& args) const
{
    args.Set<AABB2>("Bounds", GetExternalRenderBounds());
    args.Set<int>("UIHandle", m_handle);
    args.Set<VornExpression>("ExpressionArgument", m_expressionContext);
    const VornUIBasicWidgetDefinition* definition = GetWidgetDefinition();
    args.Set<std::string>("WidgetDefinitionName", definition ? definition->GetName() : "");
}

bool BaseWidget::FireWidgetEvent(PropertyId nameId, PropertyId companionId, const std::string& prefix,
                                 const NamedProperties& baseSet)
{
    std::string names;
    GetProperty<std::string>(nameId, &names);
    if (names.empty()) {
        return false;
    }
    NamedProperties args(baseSet);
    args.SetByHash(GetOwnProperties(), companionId);
    AddWidgetEventArguments(args);
    FireEventPieces(names, prefix, "", args);
    return true;
}

bool BaseWidget::FireWidgetEventWithPointer(const std::string& name, const std::string& affix,
                                            const NamedProperties& baseSet)
{
    std::string names;
    GetProperty<std::string>(GetPropertyId(name), &names);
    if (names.empty()) {
        return false;
    }
    NamedProperties args(baseSet);
    args.Set(GetOwnProperties(), name + "Property");
    AddWidgetEventArguments(args);
    args.Set<Vector2>("PointerPosition", GetContext().GetFrame().pointerPosition);
    const bool isSuffix = !affix.empty() && affix[0] == '-';
    FireEventPieces(names, isSuffix ? "" : affix, isSuffix ? affix.substr(1) : "", args);
    return true;
}

/*
 * Implements windows and the window stack that a window can host over its child windows. Every
 * window hears WindowPushEvent and WindowPopEvent, but FindChildWindow ensures that only the
 * parent of the named window acts on it. That parent moves the window between the pending slot,
 * the stack list, the popping slot and the leaving list. Update first settles that state through
 * CommitStackChanges, then sets each stacked window's visibility and interactivity from the top
 * window's Dialog and IsModal, and only then updates them. When UseWindowStack is set, key and
 * pointer events follow the same stack. Once a title bar is made, the children move into a group,
 * and the child operations go to that group.
 */
#include "UI/VornUIBasic/Containers/WindowWidget.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include "Core/Text/StringUtilities.h"

#include <algorithm>
#include <utility>

namespace {

// RegisterClassDefaults registers each row for the class; the rows whose last field names a
// callback are the ones that BoolCallback and PropertyLineSetChangedCallback handle.
constexpr UIPropertyRow WINDOW_PROPERTIES[] = {
    // Read by the factory: the new window becomes its parent window's overlay window.
    {"Window", "Overlay", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"Window", "UseWindowStack", PROPERTY_TYPE_BOOL, "false", 0, 0},
    // As the top of a stack: the windows beneath stay visible.
    {"Window", "Dialog", PROPERTY_TYPE_BOOL, "false", 0, 0},
    // As the top of a stack: the windows beneath take no input.
    {"Window", "IsModal", PROPERTY_TYPE_BOOL, "true", 0, 0},
    // Stored and listed only.
    {"Window", "FullScreen", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"Window", "ShowOnlyWhenAtTopOfStack", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"Window", "HideChildrenWhenNotAtTop", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"Window", "EscapePops", PROPERTY_TYPE_BOOL, "true", 0, 0},
    // Registered like the pop event; no window operation fires it.
    {"Window", "WindowPushEventToFire", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_TO_FIRE, 0},
    {"Window", "WindowPushEventToFireProperty", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_PROPERTY, 0},
    {"Window", "WindowPopEventToFire", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_TO_FIRE, 0},
    {"Window", "WindowPopEventToFireProperty", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_PROPERTY, 0},
    {"Window", "DialogShowTintOverlay", PROPERTY_TYPE_BOOL, "true", 0, 0},
    {"Window", "DialogOverlayColor", PROPERTY_TYPE_RGBA, "0,0,0,128", 0, 0},
    {"Window", "WindowShowTitleBar", PROPERTY_TYPE_BOOL, "false", PROPERTY_AFFECTS_LAYOUT, CALLBACK_BOOL},
    {"Window", "WindowTitleBarLabel", PROPERTY_TYPE_STRING, "", 0, 0},
    {"Window", "WindowTitleBarProperties", PROPERTY_TYPE_PROPERTIES, "", 0, CALLBACK_PROPERTY_LINE_SET},
};

constexpr Vector2 TITLE_BAR_SIZE{100.0f, 18.0f};
constexpr Vector2 CHILDREN_GROUP_SIZE{10.0f, 10.0f};

// One property into the widget's own set.
template <typename T> void SetOne(BaseWidget& widget, const char* name, const T& value)
{
    NamedProperties properties;
    properties.Set<T>(name, value);
    widget.SetProperties(properties, false);
}

// A window already in the stack below its top is not pushed again; the push is reported and ignored.
constexpr const char* ALREADY_PRESENT_MESSAGE = "Pushed window \"%s\" onto the stack, but it was already present!\n";

// The handle a push or pop names: "Handle", or, only when the record has no "Handle" at all, the one an
// activatable widget passes as its activation event's companion.
bool ReadWindowHandle(const NamedProperties& args, int& handle)
{
    // Example: a Handle stored as an int yields that handle; a Handle of another type ends the
    // read with false, so the companion is never consulted; a record with no Handle falls through
    // to the companion.
    const PropertyFetchResult result = args.Get("Handle", handle);
    if (result == PROPERTY_FETCH_OK) {
        return true;
    }
    if (result == PROPERTY_FETCH_WRONG_TYPE) {
        return false;
    }
    return args.Get("OnActivationEventNameProperty", handle) == PROPERTY_FETCH_OK;
}

bool ReadBool(const NamedProperties& args, const char* name)
{
    // A flag that is absent or of the wrong type reads as false, since the fetch result is ignored
    // and the initial value stands.
    bool value = false;
    args.Get(name, value);
    return value;
}

} // namespace

WidgetClassDefaults& WindowWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    // The container's rows go in first, so the window rows and the BorderThickness default below
    // are registered after them.
    ContainerWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : WINDOW_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<int>("BorderThickness", 0);
    return record;
}

WindowWidget::WindowWidget(UIWidgetType type, const std::string& name, const WidgetClassDefaults& classDefaults,
                           BaseWidget* parent)
    : ContainerWidget(name, classDefaults, parent, type)
{
    // Each instance registers both handlers, and each handler ignores any handle that is not one
    // of this window's direct children.
    RegisterEvent("WindowPushEvent", this, &WindowWidget::Event_OnWindowPush, "");
    RegisterEvent("WindowPopEvent", this, &WindowWidget::Event_OnWindowPop, "");
}

// The window's own children go, the children group with what it holds among them.
void WindowWidget::PrepareForDeletion()
{
    m_windowStack.clear();
    m_leavingWindows.clear();
    m_overlayWindow = m_poppingWindow = m_pendingWindow = nullptr;
    m_childrenGroup = nullptr;
    ContainerWidget::PrepareForDeletion();
}

bool WindowWidget::IsDialog() const
{
    // The id is looked up once, on the first call, and then shared by every window; the other
    // static ids in this file work the same way.
    static const PropertyId s_dialogId = GetPropertyId("Dialog");
    bool dialog = false;
    GetProperty<bool>(s_dialogId, &dialog, false);
    return dialog;
}

bool WindowWidget::IsVisibleInWindowHierarchy() const
{
    if (m_stackStatus == WINDOW_NOT_IN_STACK || !IsAbleToBeVisible() || GetState() == UI_STATE_HIDDEN) {
        return false;
    }
    // A window with no parent counts as visible once its own checks pass.
    return GetParent() ? GetParent()->IsVisibleInHierarchy() : true;
}

bool WindowWidget::IsShownInStack() const
{
    return m_stackStatus != WINDOW_NOT_IN_STACK && GetState() != UI_STATE_HIDDEN;
}

void WindowWidget::CollectStackWindows(std::vector<WindowWidget*>& out) const
{
    if (m_poppingWindow) {
        out.push_back(m_poppingWindow);
    }
    out.insert(out.end(), m_windowStack.begin(), m_windowStack.end());
    if (m_pendingWindow) {
        out.push_back(m_pendingWindow);
    }
}

void WindowWidget::SetStackStatus(WindowStackStatus status)
{
    m_stackStatus = status;
}

void WindowWidget::SetOverlayWindow(WindowWidget* window)
{
    m_overlayWindow = window;
    // The window must not be null, since it is dereferenced at once.
    window->SetState(UI_STATE_APPEARING);
}

WindowWidget* WindowWidget::FindChildWindow(UIHandle handle) const
{
    for (BaseWidget* child : m_externalChildren) {
        if (child->GetHandle() == handle) {
            // A child that has the handle but is not a window yields null; the search does not
            // continue past it.
            return dynamic_cast<WindowWidget*>(child);
        }
    }
    return nullptr;
}

bool WindowWidget::IsInStack(const WindowWidget* window) const
{
    return std::find(m_windowStack.begin(), m_windowStack.end(), window) != m_windowStack.end();
}

void WindowWidget::PutOnTop(WindowWidget* window)
{
    window->m_stackStatus = WINDOW_IN_STACK;
    // The status becomes in-stack here, so the next UpdateStackedWindows already treats the window
    // as stacked.
    m_windowStack.push_front(window);
}

void WindowWidget::CommitPendingWindow()
{
    if (m_pendingWindow) {
        PutOnTop(m_pendingWindow);
        m_pendingWindow = nullptr;
    }
}

// A push waits for the next update unless it is immediate; a second push commits the first. Pushing the
// window that waits commits it, and it is then the top.
void WindowWidget::Event_OnWindowPush(NamedProperties& args)
{
    const bool pushImmediately = ReadBool(args, "PushImmediately");
    int handle = UI_HANDLE_NONE;
    if (!ReadWindowHandle(args, handle)) {
        return;
    }
    WindowWidget* window = FindChildWindow(handle);
    // Pushing the current top again is a silent no-op, while pushing a window that sits lower in
    // the stack is reported below.
    if (!window || (!m_windowStack.empty() && m_windowStack.front() == window)) {
        return;
    }
    if (IsInStack(window)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, ALREADY_PRESENT_MESSAGE, window->GetName().c_str());
        return;
    }
    // Example: with stack [A] and B pending, pushing C commits B, giving [B, A], and C then waits
    // as pending; pushing B instead commits B and stops there.
    const bool wasPending = window == m_pendingWindow;
    CommitPendingWindow();
    if (wasPending) {
        return;
    }
    // An immediate push goes straight on top, and any earlier pending window, committed just
    // above, now sits beneath it.
    if (pushImmediately) {
        PutOnTop(window);
    } else {
        m_pendingWindow = window;
        // A pending window is in no list; only m_pendingWindow remembers it until
        // CommitStackChanges runs.
        window->m_stackStatus = WINDOW_PUSH_PENDING;
    }
}

// A pending window cannot be cancelled through an empty stack.
void WindowWidget::Event_OnWindowPop(NamedProperties& args)
{
    if (m_windowStack.empty()) {
        return;
    }
    const bool allowAnimationsToFinish = ReadBool(args, "AllowAnimationsToFinish");
    int handle = UI_HANDLE_NONE;
    if (!ReadWindowHandle(args, handle)) {
        return;
    }
    // An unknown handle reaches PopWindow as null and does nothing.
    PopWindow(FindChildWindow(handle), allowAnimationsToFinish);
}

void WindowWidget::FirePopEvent(WindowWidget* window)
{
    static const PropertyId s_popEventId = GetPropertyId("WindowPopEventToFire");
    static const PropertyId s_popCompanionId = GetPropertyId("WindowPopEventToFireProperty");
    // Both ids name the popped window's own properties, so each window fires the events that it
    // was configured with.
    window->FireWidgetEvent(s_popEventId, s_popCompanionId, "", EmptyNamedProperties);
}

// A window whose pop is replaced by another's completes its own there and then, and finishes hiding as a
// window popped at once does. The stack is settled before any pop event fires.
void WindowWidget::PopWindow(WindowWidget* window, bool allowAnimationsToFinish)
{
    if (!window) {
        return;
    }
    if (IsInStack(window)) {
        // The state is checked only after Hide, so a window that is already Hidden completes its
        // pop at once, even when animations may finish.
        window->Hide();
        m_windowStack.remove(window);
        if (window->GetState() != UI_STATE_HIDDEN && allowAnimationsToFinish) {
            // Example: while A is popping, B is popped with animations; B takes the slot, and A
            // completes at once, joining the leaving list if it is still Hiding.
            WindowWidget* replaced = std::exchange(m_poppingWindow, window);
            window->m_stackStatus = WINDOW_POPPING;
            if (replaced) {
                CompletePop(replaced);
            }
        } else {
            CompletePop(window);
        }
    } else if (window == m_pendingWindow) {
        LetLeave(window);
        m_pendingWindow = nullptr;
    } else if (window == m_poppingWindow) {
        LetLeave(window);
        m_poppingWindow = nullptr;
    }
}

// The event comes last: what it runs may delete the window.
void WindowWidget::CompletePop(WindowWidget* window)
{
    // Passing false, false takes away input and focus and hides the window if it is still shown in
    // the stack.
    window->UpdateStackVisibility(false, false);
    LetLeave(window);
    FirePopEvent(window);
}

void WindowWidget::LetLeave(WindowWidget* window)
{
    window->m_stackStatus = WINDOW_NOT_IN_STACK;
    // The membership check means a window popped twice while hiding is updated only once per
    // frame.
    const bool listed = std::find(m_leavingWindows.begin(), m_leavingWindows.end(), window) != m_leavingWindows.end();
    if (window->GetState() == UI_STATE_HIDING && !listed) {
        m_leavingWindows.push_back(window);
    }
}

// While the popping window is still hiding, a pending window waits. The pop event may delete the window
// it names, so the slot is cleared before it fires.
void WindowWidget::CommitStackChanges()
{
    if (!m_poppingWindow) {
        // With no pop in progress, a pending push commits now, at the start of this Update.
        CommitPendingWindow();
    } else if (m_poppingWindow->GetState() == UI_STATE_HIDDEN) {
        WindowWidget* popped = m_poppingWindow;
        // The status is cleared before the event, so a handler that pushes the window again finds
        // it off the stack and pushes it fresh.
        popped->m_stackStatus = WINDOW_NOT_IN_STACK;
        m_poppingWindow = nullptr;
        FirePopEvent(popped);
        CommitPendingWindow();
    }
}

void WindowWidget::Update()
{
    static const PropertyId s_useStackId = GetPropertyId("UseWindowStack");
    // This runs even without UseWindowStack, so a pending push still commits on a window that does
    // not use its stack.
    CommitStackChanges();
    if (!ReadProperty<bool>(s_useStackId)) {
        ContainerWidget::Update();
        return;
    }
    // Visibility is settled before any window updates, so each update sees this frame's stack.
    UpdateStackedWindows();
    // The window's own UpdateChildren does nothing here, so its plain children are not updated.
    BaseWidget::Update();
    // The walk uses a reversed copy, so an update that pushes or pops changes the stack rather
    // than the list being walked.
    WidgetList bottomToTop(m_windowStack.rbegin(), m_windowStack.rend());
    ForEachLiveWidget(bottomToTop, [](BaseWidget& window) {
        if (static_cast<WindowWidget&>(window).IsShownInStack()) {
            window.Update();
        }
    });
    // The popping window is no longer in m_windowStack, so it is updated here until it finishes
    // hiding.
    if (m_poppingWindow) {
        m_poppingWindow->Update();
    }
    UpdateLeavingWindows();
    // An overlay window never joins a stack, so it is shown again every frame.
    if (m_overlayWindow) {
        if (!m_overlayWindow->IsShownInStack()) {
            m_overlayWindow->Show();
        }
        m_overlayWindow->Update();
    }
}

// A window pushed again while it hides is the stack's again.
void WindowWidget::UpdateLeavingWindows()
{
    // A window dropped here has either finished hiding or gained a stack status again; only
    // windows that are Hiding and off every stack remain.
    m_leavingWindows.remove_if([](const WindowWidget* window) {
        return window->m_stackStatus != WINDOW_NOT_IN_STACK || window->GetState() != UI_STATE_HIDING;
    });
    WidgetList leaving(m_leavingWindows.begin(), m_leavingWindows.end());
    ForEachLiveWidget(leaving, [](BaseWidget& window) { window.Update(); });
}

// Only the top window's Dialog and IsModal decide for the windows beneath it.
void WindowWidget::UpdateStackedWindows()
{
    static const PropertyId s_modalId = GetPropertyId("IsModal");
    if (m_windowStack.empty()) {
        return;
    }
    WindowWidget* top = m_windowStack.front();
    // Example: a modal dialog on top leaves the windows beneath visible but not interactive; a
    // modal non-dialog hides them; a non-modal non-dialog hides them but leaves them interactive.
    const bool beneathVisible = top->IsDialog();
    const bool beneathInteractive = !top->ReadProperty<bool>(s_modalId);
    WidgetList stack(m_windowStack.begin(), m_windowStack.end());
    ForEachLiveWidget(stack, [&](BaseWidget& window) {
        const bool isTop = &window == top;
        static_cast<WindowWidget&>(window).UpdateStackVisibility(isTop || beneathVisible, isTop || beneathInteractive);
    });
}

void WindowWidget::UpdateStackVisibility(bool visible, bool interactive)
{
    static const PropertyId s_onlyAtTopId = GetPropertyId("ShowOnlyWhenAtTopOfStack");
    static const PropertyId s_hideChildrenId = GetPropertyId("HideChildrenWhenNotAtTop");
    // Focus is released before input is switched off, so a window that loses interaction never
    // keeps the focus.
    if (interactive != IsInteractionAllowed()) {
        if (!interactive && HasFocus()) {
            ReleaseFocus();
        }
        SetInteractionAllowed(interactive);
    }
    // ShowOnlyWhenAtTopOfStack also requires interaction, so beneath a modal dialog such a window
    // is hidden even though the dialog would show it.
    const bool shown = visible && (!ReadProperty<bool>(s_onlyAtTopId) || interactive);
    const bool hidesChildren = ReadProperty<bool>(s_hideChildrenId);
    if (!shown) {
        if (IsShownInStack()) {
            Hide();
        }
        return;
    }
    // The window itself is brought back from Hiding or Hidden into Appearing while its children
    // stay hidden, so the frame remains visible without its contents.
    if (hidesChildren && !interactive) {
        if (IsAbleToBeVisible() && (GetState() == UI_STATE_HIDDEN || GetState() == UI_STATE_HIDING)) {
            SetState(UI_STATE_APPEARING);
        }
        HideChildren();
    } else if (IsShownInStack()) {
        // The children are shown again only when HideChildrenWhenNotAtTop could have hidden them.
        if (hidesChildren && interactive) {
            ShowChildren();
        }
    } else {
        Show();
    }
}

void WindowWidget::UpdateChildren()
{
    static const PropertyId s_useStackId = GetPropertyId("UseWindowStack");
    if (!ReadProperty<bool>(s_useStackId)) {
        ContainerWidget::UpdateChildren();
    }
}

void WindowWidget::MakeVisible()
{
    // A popping window counts as off the stack here, so making it visible again pushes it back.
    // The event is global, and the parent window, whose direct child this is, performs the push.
    if (m_stackStatus == WINDOW_NOT_IN_STACK || m_stackStatus == WINDOW_POPPING) {
        NamedProperties args;
        args.Set<int>("Handle", GetHandle());
        VornEventSystem::GetInstance().FireEvent("WindowPushEvent", args);
    }
    // The window is shown at once, whether or not its push is still pending.
    if (!IsShownInStack()) {
        Show();
    }
}

void WindowWidget::RemoveChild(BaseWidget* child)
{
    // With a children group, every child except the group itself is forwarded to the group.
    if (m_childrenGroup && !m_childrenGroup.LeadsTo(child)) {
        m_childrenGroup->RemoveChild(child);
        return;
    }
    if (m_childrenGroup.LeadsTo(child)) {
        m_childrenGroup = nullptr;
    }
    ContainerWidget::RemoveChild(child);
    // Every stack reference to the child is dropped, so no list or slot keeps a pointer to a
    // removed window.
    m_windowStack.remove_if([child](const WindowWidget* window) { return window == child; });
    m_leavingWindows.remove_if([child](const WindowWidget* window) { return window == child; });
    for (WindowWidget** slot : {&m_overlayWindow, &m_poppingWindow, &m_pendingWindow}) {
        if (*slot == child) {
            *slot = nullptr;
        }
    }
}

void WindowWidget::DeleteDefinitionChildren()
{
    for (BaseWidget* child : m_externalChildren) {
        // Children that were added without a definition are kept.
        if (child->GetWidgetDefinition()) {
            VornUIBasic::QueueComponentForDeletion(child);
        }
    }
}

// ---- Input ----

bool WindowWidget::UsesWindowStack() const
{
    static const PropertyId s_useStackId = GetPropertyId("UseWindowStack");
    return ReadProperty<bool>(s_useStackId);
}

bool WindowWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    if (!IsShownInStack()) {
        return false;
    }
    if (UsesWindowStack()) {
        return HandleStackInputEvent(kind, key, handledBy, extra);
    }
    if (ContainerWidget::HandleInputEvent(kind, key, handledBy, extra)) {
        return true;
    }
    // Only a key-down ESC that no child took is offered to HandleUnclaimedEscape; when the window
    // acts on it, the window records itself as the handler.
    if (kind != INPUT_EVENT_KEYDOWN || key != KEY_ESCAPE || !HandleUnclaimedEscape()) {
        return false;
    }
    handledBy = this;
    return true;
}

// Keys reach the bottom-most interactive window first.
bool WindowWidget::HandleStackInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    WidgetList topToBottom(m_windowStack.begin(), m_windowStack.end());
    const bool taken = AskLiveWidgetsLastFirst(topToBottom, [&](BaseWidget& widget) {
                           auto& window = static_cast<WindowWidget&>(widget);
                           return window.IsShownInStack() && window.IsInteractive() &&
                                  window.HandleInputEvent(kind, key, handledBy, extra);
                       }) != nullptr;
    if (taken) {
        return true;
    }
    // When no stacked window takes the event, a window that is not virtual tries it itself.
    return !IsVirtual() && BaseWidget::HandleInputEvent(kind, key, handledBy, extra);
}

bool WindowWidget::HandleUnclaimedEscape()
{
    static const PropertyId s_escapePopsId = GetPropertyId("EscapePops");
    static const PropertyId s_escapeEventId = GetPropertyId("EscapeEvent");
    static const PropertyId s_escapeCompanionId = GetPropertyId("EscapeEventProperty");
    bool taken = false;
    // The pop needs a parent that is a window, while the EscapeEvent fires either way; either
    // action marks ESC as taken.
    auto* parentWindow = dynamic_cast<WindowWidget*>(GetParent());
    if (ReadProperty<bool>(s_escapePopsId) && parentWindow) {
        parentWindow->PopWindow(this, false);
        taken = true;
    }
    if (FireWidgetEvent(s_escapeEventId, s_escapeCompanionId, "", EmptyNamedProperties)) {
        taken = true;
    }
    return taken;
}

WindowWidget* WindowWidget::FindStackedWindowTakingPointer(const Vector2& local)
{
    // The handles are gathered first, and each window is looked up and checked again, so a window
    // that an earlier handler removed from the stack or deleted is skipped.
    std::vector<UIHandle> topDown;
    for (const WindowWidget* window : m_windowStack) {
        // Only windows above the focused child are tried here; the focused child is offered the
        // pointer afterwards in HandlePointerMoveEvent.
        if (window == m_focusedChild) {
            break;
        }
        topDown.push_back(window->GetHandle());
    }
    for (UIHandle handle : topDown) {
        auto* window = dynamic_cast<WindowWidget*>(FindLiveWidgetByHandle(handle));
        if (window && IsInStack(window) && window->IsShownInStack() && window->IsInteractive() &&
            window->HandlePointerMoveEvent(local)) {
            return window;
        }
    }
    return nullptr;
}

bool WindowWidget::HandlePointerMoveEvent(const Vector2& point)
{
    if (m_windowStack.empty()) {
        // A window with an empty stack takes the pointer the way any container does.
        return ContainerWidget::HandlePointerMoveEvent(point);
    }
    Vector2 local;
    // A point that does not map into this window drops the focused child, so no window keeps the
    // pointer after it has left.
    if (!MapPointFromParent(point, local)) {
        DropFocusedChild();
        return false;
    }
    // When the top window already has focus, no window lies above it, so the search is skipped.
    if (m_windowStack.front() != m_focusedChild) {
        if (WindowWidget* taker = FindStackedWindowTakingPointer(local)) {
            SetFocusedChild(taker);
            return true;
        }
    }
    if (m_focusedChild) {
        if (m_focusedChild->IsVisible() && m_focusedChild->IsInteractive() &&
            m_focusedChild->HandlePointerMoveEvent(local)) {
            return true;
        }
        // Focus is dropped once the focused child stops taking the pointer, and the window itself
        // is tried last.
        DropFocusedChild();
    }
    return !IsVirtual() && BaseWidget::HandlePointerMoveEvent(point);
}

// ---- Drawing ----

bool WindowWidget::Draw()
{
    static const PropertyId s_tintId = GetPropertyId("DialogShowTintOverlay");
    static const PropertyId s_tintColorId = GetPropertyId("DialogOverlayColor");
    // The tint fills the window's screen bounds and is drawn before the container draws, so it
    // lies beneath the window's contents.
    if (IsDialog() && ReadProperty<bool>(s_tintId)) {
        VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
        if (!renderer) {
            return false;
        }
        renderer->DrawRect(GetScreenBounds(), ReadProperty<Rgba>(s_tintColorId), true, 0.0f, 0.0f, 0);
    }
    return ContainerWidget::Draw();
}

// ---- The title bar ----

void WindowWidget::BoolCallback(const std::string& name, bool value, const std::string& extension)
{
    // Names are compared without regard to case; besides the title bar flag, only
    // DelayChildCreationUntilShown is passed on to the container.
    if (CompareStringsCaseInsensitive(name, "WindowShowTitleBar") == 0) {
        if (!m_titleBar) {
            // The bar is made on first use even when the value is false; it is then hidden through
            // AbleToBeVisible.
            CreateTitleBar();
        }
        SetOne(*m_titleBar, "AbleToBeVisible", value);
    } else if (CompareStringsCaseInsensitive(name, "DelayChildCreationUntilShown") == 0) {
        ContainerWidget::BoolCallback(name, value, extension);
    }
}

void WindowWidget::PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines)
{
    if (CompareStringsCaseInsensitive(name, "WindowTitleBarProperties") == 0 && m_titleBar) {
        // Before the bar exists, the lines are only stored, and CreateTitleBar reads them when it
        // makes the bar.
        m_titleBar->SetProperty(lines);
    }
}

// The bar reads the window's name when it has no label of its own; the children move into the group.
void WindowWidget::CreateTitleBar()
{
    static const PropertyId s_labelId = GetPropertyId("WindowTitleBarLabel");
    static const PropertyId s_barLinesId = GetPropertyId("WindowTitleBarProperties");
    std::string text = ReadProperty<std::string>(s_labelId);
    // Example: a window named Settings with no label gets the text Settings on a bar named
    // SettingsTitleBar.
    if (text.empty()) {
        text = GetName();
    }
    m_titleBar = new LabelWidget(GetName() + "TitleBar", this);
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    properties.Set<Vector2>("Size", TITLE_BAR_SIZE);
    properties.Set<HorizontalAlignment>("HorizontalTextAlignment", HALIGN_CENTER);
    properties.Set<std::string>("Label", text);
    m_titleBar->SetProperties(properties, false);
    PropertyLineSet* barLines = nullptr;
    GetProperty<PropertyLineSet*>(s_barLinesId, &barLines, false);
    if (barLines) {
        m_titleBar->SetProperty(barLines);
    }
    // The bar is added as an internal child, so it is not in m_externalChildren and is not moved
    // into the group below.
    AddInternalChild(m_titleBar.Get());
    CreateChildrenGroup();
}

void WindowWidget::CreateChildrenGroup()
{
    // The loop walks a copy, since RemoveChild takes each child out of m_externalChildren while it
    // runs.
    const WidgetList children = m_externalChildren;
    for (BaseWidget* child : children) {
        // The children are removed while m_childrenGroup is still null, so RemoveChild goes to the
        // container instead of forwarding them to the group.
        RemoveChild(child);
    }
    auto* group = new GroupWidget(GetName() + "ChildrenGroup", *FindWidgetClassDefaults("GroupWidget"), this,
                                  UI_WIDGET_TYPE_GROUP);
    TakeAsPart(*group);
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    properties.Set<Vector2>("Size", CHILDREN_GROUP_SIZE);
    properties.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    group->SetProperties(properties, false);
    ContainerWidget::AddDynamicChild(group);
    SyncChildState(group);
    LayOutChildren();
    MarkLayoutDirty();
    // The group is set only after it is added and laid out, so from here on the child operations
    // forward to it.
    m_childrenGroup = group;
    for (BaseWidget* child : children) {
        // Each former child is reparented and initialised again inside the group, in its original
        // order.
        child->AttachToParent(group);
        group->AddDynamicChild(child);
        group->InitializeDynamicChild(child);
    }
}

void WindowWidget::AddDynamicChild(BaseWidget* child)
{
    if (!m_childrenGroup) {
        ContainerWidget::AddDynamicChild(child);
        return;
    }
    // The child is reparented before the group adds it, in the same order that CreateChildrenGroup
    // uses.
    child->AttachToParent(m_childrenGroup.Get());
    m_childrenGroup->AddDynamicChild(child);
}

void WindowWidget::InitializeDynamicChild(BaseWidget* child)
{
    if (m_childrenGroup) {
        m_childrenGroup->InitializeDynamicChild(child);
    } else {
        ContainerWidget::InitializeDynamicChild(child);
    }
}

void WindowWidget::DeleteChildren(const std::string& namePattern)
{
    // With a title bar, only the group's children are matched, so the bar itself is never deleted
    // here.
    if (m_childrenGroup) {
        m_childrenGroup->DeleteChildren(namePattern);
    } else {
        ContainerWidget::DeleteChildren(namePattern);
    }
}

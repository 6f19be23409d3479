#pragma once
// A window: the container every top-level screen is made of, and the host of a window stack. The UI
// module's root window hosts the stack the user sees: pushing one of its child windows shows it above the
// others, popping it hides it again, and only the windows the stack allows take input. Dialogs leave the
// windows beneath them visible. One child window can be attached as the overlay window, which stays shown
// and is updated after the stack.
//
// Every window hears every WindowPushEvent and WindowPopEvent; only the window one of whose direct
// external children has the event's handle acts on it, so a window always joins its own parent's stack.
//
// A window takes input only while it is shown in a stack. A stack host offers keys to its stacked windows
// from the bottom of the stack to the top and the pointer from the top down, skipping the windows the top
// window makes non-interactive (a modal dialog); a window that no child answers pops itself on ESC.
//
// A window can show a title bar: a label along its top edge, made when first asked for. The window's
// children then move into a children group that fills the rest, and the children operations go to that
// group; such a window therefore cannot host a window stack.
#include "UI/VornUIBasic/Containers/ContainerWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <list>
#include <string>
#include <vector>

// A window's place in its parent's stack.
enum WindowStackStatus : int32_t
{
    WINDOW_PUSH_PENDING = 0,
    WINDOW_IN_STACK = 1,
    WINDOW_POPPING = 2,
    WINDOW_NOT_IN_STACK = 3
};
// The statuses' texts, indexed by status, as the UI stack overlay shows them.
inline constexpr const char* WINDOW_STACK_STATE_NAMES[] = {"Pushing On", "On Stack", "Popping Off", "Off Stack"};

class GroupWidget;
class LabelWidget;

class WindowWidget : public ContainerWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    // The factory passes code 2 and the window record; the colour-picker dialog passes its own.
    WindowWidget(UIWidgetType type, const std::string& name, const WidgetClassDefaults& classDefaults,
                 BaseWidget* parent);

    // WindowShowTitleBar makes the title bar when needed and shows or hides it.
    void BoolCallback(const std::string& name, bool value, const std::string& extension) override;
    // WindowTitleBarProperties reaches an existing title bar.
    void PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines) override;
    // Commits the stack's changes, sets each stacked window's visibility, then updates the window itself,
    // the stacked windows bottom to top, the popping window and the overlay window.
    void Update() override;
    // Pushes the window onto its parent's stack when it is on none (or leaving one), and shows it.
    void MakeVisible() override;
    // A dialog first tints the whole screen behind itself with its DialogOverlayColor.
    bool Draw() override;
    // The stacked windows from the top down until the focused one; the one that takes the pointer becomes
    // the focused child.
    bool HandlePointerMoveEvent(const Vector2& point) override;
    // Nothing while the window uses its stack: only the stack's windows are updated.
    void UpdateChildren() override;
    // Nothing unless shown in a stack. A stack host offers the event to its interactive stacked windows,
    // bottom to top; any other window to its children, and ESC that none took pops it from its parent's
    // stack (EscapePops) and fires its EscapeEvent.
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;
    // Also takes the child out of the stack and the overlay, popping and pending slots. With a title bar
    // these four go to the children group.
    void RemoveChild(BaseWidget* child) override;
    void InitializeDynamicChild(BaseWidget* child) override;
    void AddDynamicChild(BaseWidget* child) override;
    void DeleteChildren(const std::string& namePattern) override;

    // In a stack, able to be visible, not Hidden, and the parent visible in its hierarchy.
    virtual bool IsVisibleInWindowHierarchy() const;
    // In a stack (or on its way in or out of one) and not Hidden.
    virtual bool IsShownInStack() const;
    // The popping window, the stack from top to bottom, then the pending window.
    virtual void CollectStackWindows(std::vector<WindowWidget*>& out) const;
    virtual void SetStackStatus(WindowStackStatus status);
    // Attaches the window as the overlay window and starts it appearing.
    virtual void SetOverlayWindow(WindowWidget* window);
    virtual void UpdateStackVisibility(bool visible, bool interactive);
    // Takes the window out of the stack: at once, or, with allowAnimationsToFinish, once it has hidden.
    // Either way it goes on being updated until it has hidden.
    virtual void PopWindow(WindowWidget* window, bool allowAnimationsToFinish);
    // Queues for deletion at the next frame every external child made from a widget definition.
    virtual void DeleteDefinitionChildren();
    virtual void Event_OnWindowPush(NamedProperties& args);
    virtual void Event_OnWindowPop(NamedProperties& args);

    bool IsDialog() const;
    WindowStackStatus GetStackStatus() const { return m_stackStatus; }
    // Top first.
    const std::list<WindowWidget*>& GetWindowStack() const { return m_windowStack; }
    WindowWidget* GetOverlayWindow() const { return m_overlayWindow; }
    WindowWidget* GetPoppingWindow() const { return m_poppingWindow; }
    WindowWidget* GetPendingWindow() const { return m_pendingWindow; }
    LabelWidget* GetTitleBar() const { return m_titleBar.Get(); }
    GroupWidget* GetChildrenGroup() const { return m_childrenGroup.Get(); }

protected:
    ~WindowWidget() override = default;
    // The stack forgets its windows before the children go.
    void PrepareForDeletion() override;

private:
    // The direct external child with the handle, when it is a window.
    WindowWidget* FindChildWindow(UIHandle handle) const;
    bool IsInStack(const WindowWidget* window) const;
    void PutOnTop(WindowWidget* window);
    void CommitPendingWindow();
    void CommitStackChanges();
    // The pop is over: the window fires the events its WindowPopEventToFire names.
    static void FirePopEvent(WindowWidget* window);
    // The pop ends now: the window made non-interactive and off the stack, then its pop event fired.
    void CompletePop(WindowWidget* window);
    // Off the stack; a window still hiding is updated here until it has hidden.
    void LetLeave(WindowWidget* window);
    void UpdateStackedWindows();
    // Popped windows still playing their hide animation; each is dropped once Hidden or back on the stack.
    void UpdateLeavingWindows();
    bool UsesWindowStack() const;
    bool HandleStackInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra);
    // ESC that no child took; true when the window acted on it.
    bool HandleUnclaimedEscape();
    // The stacked window that takes the pointer, from the top down to the focused child; null for none.
    WindowWidget* FindStackedWindowTakingPointer(const Vector2& local);
    void CreateTitleBar();
    void CreateChildrenGroup();

    // Front is the top. The windows are external children of this one; none is owned here.
    std::list<WindowWidget*> m_windowStack;
    WindowWidget* m_overlayWindow = nullptr;
    WindowWidget* m_poppingWindow = nullptr;
    WindowWidget* m_pendingWindow = nullptr;
    // Off the stack but not yet Hidden: nothing else updates them, and a window left Hiding is drawn for ever.
    std::list<WindowWidget*> m_leavingWindows;
    WindowStackStatus m_stackStatus = WINDOW_NOT_IN_STACK;
    // An internal child, and an external one; both owned as children are.
    WidgetLink<LabelWidget> m_titleBar;
    WidgetLink<GroupWidget> m_childrenGroup;
};

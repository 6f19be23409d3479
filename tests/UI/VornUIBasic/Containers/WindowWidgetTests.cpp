// Windows on the root window's stack: pushing and popping by event, committing at the next update, the
// visibility and interactivity the top window gives the ones beneath, the overlay window and MakeVisible.
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class WindowStack : public UIModuleTest
{
protected:
    int CreateWindow(const std::string& name) { return Create(UI_WIDGET_TYPE_WINDOW, name); }
    WindowWidget& Window(int handle) { return *Find<WindowWidget>(handle); }

    void Push(int handle, bool immediately = false)
    {
        NamedProperties args;
        args.Set<int>("Handle", handle);
        if (immediately) {
            args.Set<bool>("PushImmediately", true);
        }
        VornEventSystem::GetInstance().FireEvent("WindowPushEvent", args);
    }

    void Pop(int handle)
    {
        NamedProperties args;
        args.Set<int>("Handle", handle);
        VornEventSystem::GetInstance().FireEvent("WindowPopEvent", args);
    }
};

} // namespace

// The first push is committed by the second, which waits for the next update; it then ends on top.
TEST_F(WindowStack, APushWaitsForTheNextUpdateUnlessAnotherPushCommitsIt)
{
    const int first = CreateWindow("First");
    const int second = CreateWindow("Second");

    Push(first);
    EXPECT_EQ(Window(first).GetStackStatus(), WINDOW_PUSH_PENDING);
    Push(second);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"First", "Second"})) << "the pending one comes last";
    GetRoot().Update();

    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Second", "First"}));
    EXPECT_EQ(Window(first).GetStackStatus(), WINDOW_IN_STACK);
    EXPECT_EQ(Window(second).GetStackStatus(), WINDOW_IN_STACK);
}

TEST_F(WindowStack, PushImmediatelyPutsTheWindowOnTopAtOnce)
{
    const int window = CreateWindow("Now");

    Push(window, true);

    EXPECT_EQ(StackNames(), std::vector<std::string>{"Now"});
    EXPECT_EQ(Window(window).GetStackStatus(), WINDOW_IN_STACK);
}

// Pushing the top again is ignored; pushing one below the top is reported and ignored, not the end of the
// program.
TEST_F(WindowStack, AWindowAlreadyOnTheStackIsNotPushedAgain)
{
    const int lower = CreateWindow("Lower");
    const int upper = CreateWindow("Upper");
    Push(lower, true);
    Push(upper, true);
    m_console.Clear();

    Push(upper, true);
    Push(lower, true);

    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Upper", "Lower"}));
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "Pushed window \"Lower\" onto the stack, but it was already present!\n");
    EXPECT_EQ(ColorText(m_console.lines[0].color), "255,0,0,255");
}

// Pushed twice before the update, the waiting window is committed once.
TEST_F(WindowStack, PushingTheWaitingWindowAgainCommitsItOnce)
{
    const int window = CreateWindow("Twice");

    Push(window);
    Push(window);
    GetRoot().Update();

    EXPECT_EQ(GetRoot().GetWindowStack().size(), 1u);
    EXPECT_EQ(Window(window).GetStackStatus(), WINDOW_IN_STACK);
}

TEST_F(WindowStack, APopHidesTheWindowFiresItsPopEventAndTakesItOffTheStack)
{
    EventRecorder recorder;
    recorder.Listen("WindowGone");
    const int window = CreateWindow("Dialog");
    SetOne<std::string>(Window(window), "WindowPopEventToFire", "WindowGone");
    Push(window, true);
    GetRoot().Update();

    Pop(window);

    EXPECT_TRUE(StackNames().empty());
    EXPECT_EQ(Window(window).GetState(), UI_STATE_HIDDEN);
    EXPECT_EQ(Window(window).GetStackStatus(), WINDOW_NOT_IN_STACK);
    EXPECT_EQ(recorder.GetNames(), std::vector<std::string>{"WindowGone"});
}

// A window may be deleted by its own pop event, as a dialog that is done with may be; the pop then ends
// with the window gone and the stack empty.
TEST_F(WindowStack, AWindowDeletedByItsOwnPopEventLeavesAnEmptyStack)
{
    EventRecorder recorder;
    recorder.Listen("DialogClosed");
    const int window = CreateWindow("Dialog");
    SetOne<std::string>(Window(window), "WindowPopEventToFire", "DialogClosed");
    recorder.action = [&](const std::string&, NamedProperties&) { m_ui.DeleteWidget(window); };
    Push(window, true);
    GetRoot().Update();

    Pop(window);
    GetRoot().Update();

    EXPECT_EQ(recorder.GetNames(), std::vector<std::string>{"DialogClosed"});
    EXPECT_EQ(Find(window), nullptr);
    EXPECT_TRUE(StackNames().empty());
}

// Only the top window's Dialog and IsModal count for the windows beneath it.
TEST_F(WindowStack, TheTopWindowDecidesWhetherTheOnesBeneathAreShownAndTakeInput)
{
    struct StackCase
    {
        bool dialog;
        bool modal;
        UIState beneathState;
        bool beneathInteractive;
    };
    const StackCase cases[] = {
        {false, true, UI_STATE_HIDDEN, false}, {true, true, UI_STATE_IDLE, false}, {true, false, UI_STATE_IDLE, true}};
    for (const StackCase& testCase : cases) {
        const int beneath = CreateWindow("Beneath");
        const int top = CreateWindow("Top");
        SetOne<bool>(Window(top), "Dialog", testCase.dialog);
        SetOne<bool>(Window(top), "IsModal", testCase.modal);
        Push(beneath, true);
        Push(top, true);

        GetRoot().Update();

        EXPECT_EQ(Window(beneath).GetState(), testCase.beneathState) << testCase.dialog << testCase.modal;
        EXPECT_EQ(Window(beneath).IsInteractive(), testCase.beneathInteractive) << testCase.dialog << testCase.modal;
        EXPECT_EQ(Window(top).GetState(), UI_STATE_IDLE);
        m_ui.DeleteWidget(top);
        m_ui.DeleteWidget(beneath);
    }
}

TEST_F(WindowStack, AWindowThatHidesItsChildrenWhenNotAtTheTopStaysShownWithoutThem)
{
    const int beneath = CreateWindow("Beneath");
    const int child = Create(UI_WIDGET_TYPE_GROUP, "Content", beneath);
    SetOne<bool>(Window(beneath), "HideChildrenWhenNotAtTop", true);
    const int top = CreateWindow("Top");
    SetOne<bool>(Window(top), "Dialog", true);
    Push(beneath, true);
    Push(top, true);

    GetRoot().Update();
    EXPECT_EQ(Window(beneath).GetState(), UI_STATE_IDLE);
    EXPECT_EQ(Find(child)->GetState(), UI_STATE_HIDDEN);

    Pop(top);
    GetRoot().Update();
    EXPECT_EQ(Find(child)->GetState(), UI_STATE_IDLE);
}

// The handle comes from "Handle", or from the activation event's companion when there is no "Handle" at
// all; a "Handle" of another type names no window.
TEST_F(WindowStack, TakesTheHandleFromTheActivationCompanionOnlyWithoutAHandle)
{
    const int window = CreateWindow("Menu");
    NamedProperties fromActivation;
    fromActivation.Set<int>("OnActivationEventNameProperty", window);
    fromActivation.Set<bool>("PushImmediately", true);
    NamedProperties wrongHandle;
    wrongHandle.Set<std::string>("Handle", "Menu");
    wrongHandle.Set<int>("OnActivationEventNameProperty", window);

    VornEventSystem::GetInstance().FireEvent("WindowPushEvent", fromActivation);
    VornEventSystem::GetInstance().FireEvent("WindowPopEvent", wrongHandle);

    EXPECT_EQ(StackNames(), std::vector<std::string>{"Menu"});
}

TEST_F(WindowStack, DeletingAStackedWindowTakesItOffTheStack)
{
    const int window = CreateWindow("Doomed");
    Push(window, true);

    m_ui.DeleteWidget(window);
    GetRoot().Update();

    EXPECT_TRUE(GetRoot().GetWindowStack().empty());
}

// The overlay window never joins a stack and is shown again at every update.
TEST_F(WindowStack, AnOverlayWindowIsShownAndUpdatedAfterTheStack)
{
    NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_WINDOW, "Hud");
    properties.Set<bool>("Overlay", true);
    const int overlay = m_ui.CreateComponent(properties);
    Window(overlay).Hide();

    GetRoot().Update();

    EXPECT_EQ(GetRoot().GetOverlayWindow(), &Window(overlay));
    EXPECT_EQ(Window(overlay).GetState(), UI_STATE_IDLE);
    EXPECT_EQ(Window(overlay).GetStackStatus(), WINDOW_NOT_IN_STACK);
}

TEST_F(WindowStack, MakeVisiblePushesAWindowThatIsOnNoStack)
{
    const int window = CreateWindow("Settings");
    Window(window).Hide();

    Window(window).MakeVisible();
    GetRoot().Update();

    EXPECT_EQ(StackNames(), std::vector<std::string>{"Settings"});
    EXPECT_EQ(Window(window).GetState(), UI_STATE_IDLE);
}

TEST_F(WindowStack, TheRootWindowUpdatesOnlyItsStackedWindowsNotItsPlainChildren)
{
    const int stacked = CreateWindow("Stacked");
    const int plain = Create(UI_WIDGET_TYPE_GROUP, "Plain");
    Push(stacked, true);

    GetRoot().Update();

    const std::vector<BaseWidget*>& updated = UIContext::Get().GetFrame().updatedWidgets;
    EXPECT_NE(std::find(updated.begin(), updated.end(), Find(stacked)), updated.end());
    EXPECT_EQ(std::find(updated.begin(), updated.end(), Find(plain)), updated.end());
}

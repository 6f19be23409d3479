// The UI module: one at a time, its start-up with the root window, its frame steps, its settings, the
// properties it sets by handle, and a clean start after a shut-down.
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/VornFailure.h"

#include <gtest/gtest.h>

namespace {

class UIModule : public UIModuleTest
{
};

} // namespace

TEST(VornUIBasic, ASecondModuleWhileOneExistsIsAFailure)
{
    ConsoleCapture console;
    auto first = std::make_unique<VornUIBasic>();

    VornException failure = CatchVornFailure([] { VornUIBasic second; });

    EXPECT_EQ(failure.m_caption, "VornUIBasic");
    EXPECT_EQ(failure.m_message,
              std::string("Cannot create a second VornUIBasic.") + ConditionLine("!s_theVornUIBasic"));
    EXPECT_EQ(VornUIBasic::GetInstance(), first.get());
    EXPECT_EQ(VornUIInterface::GetCurrentInstance(), first.get());
}

// A module made after another's shut-down and destruction starts clean: a root window of its own, no
// widget of the first left, and the frame state (screen and clip rectangles, clip stack, rendering switch,
// verbose trace) as on a first start, not as the first module's last frame left it.
TEST(VornUIBasic, StartsCleanAfterAnEarlierModuleWasShutDownAndDestroyed)
{
    ConsoleCapture console;
    StubApplication application;
    application.virtualScreenSize = IntVector2(800, 600);
    const int liveBefore = BaseWidget::GetLiveInstanceCount();
    UIHandle firstRoot = UI_HANDLE_NONE;
    {
        VornUIBasic first;
        first.Startup();
        firstRoot = VornUIBasic::GetRootWindow()->GetHandle();
        application.virtualScreenSize = IntVector2(40, 30);
        first.BeginFrame();
        UIFrameState& firstFrame = UIContext::Get().GetFrame();
        firstFrame.clipStack.push_back(AABB2(1.0f, 2.0f, 3.0f, 4.0f));
        firstFrame.clipRect = AABB2(1.0f, 2.0f, 3.0f, 4.0f);
        firstFrame.renderingEnabled = false;
        firstFrame.verboseDump = true;
        first.Shutdown();
        EXPECT_EQ(VornUIBasic::GetRootWindow(), nullptr);
        EXPECT_EQ(UIContext::Get().GetUIClock(), nullptr);
    }
    EXPECT_EQ(BaseWidget::GetLiveInstanceCount(), liveBefore);

    VornUIBasic second;
    second.Startup();

    EXPECT_NE(VornUIBasic::GetRootWindow()->GetHandle(), firstRoot);
    EXPECT_EQ(VornUIBasic::GetRootWindow()->GetClock().GetParent(), UIContext::Get().GetUIClock());
    EXPECT_EQ(BaseWidget::GetLiveInstanceCount(), liveBefore + 1);
    const UIFrameState& frame = UIContext::Get().GetFrame();
    EXPECT_EQ(frame.screenRect, AABB2(0.0f, 0.0f, 1024.0f, 640.0f));
    EXPECT_EQ(frame.clipRect, AABB2(0.0f, 0.0f, 1024.0f, 640.0f));
    EXPECT_TRUE(frame.clipStack.empty());
    EXPECT_TRUE(frame.renderingEnabled);
    EXPECT_FALSE(frame.verboseDump);
    second.Shutdown();
}

TEST_F(UIModule, StartsWithAShownFullScreenInvisibleRootWindowOnItsOwnStack)
{
    WindowWidget& root = GetRoot();
    root.Update();

    EXPECT_EQ(root.GetName(), "RootWindow");
    EXPECT_EQ(root.GetType(), UI_WIDGET_TYPE_WINDOW);
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(root.GetState(), UI_STATE_IDLE);
    EXPECT_EQ(root.GetStackStatus(), WINDOW_IN_STACK);
    EXPECT_EQ(root.GetBounds(), GetScreenRect());
    EXPECT_EQ(Resolve<Vector2>(root, "Size"), GetScreenRect().GetMax());
    EXPECT_EQ(Resolve<Vector2>(root, "Offset"), Vector2(0.0f, 0.0f));
    EXPECT_EQ(ColorText(Resolve<Rgba>(root, "BaseColor")), "255,255,255,0");
    EXPECT_TRUE(Resolve<bool>(root, "FullScreen"));
    EXPECT_TRUE(Resolve<bool>(root, "Virtual"));
    EXPECT_FALSE(Resolve<bool>(root, "EscapePops"));
    EXPECT_TRUE(Resolve<bool>(root, "UseWindowStack"));
    EXPECT_EQ(root.GetClock().GetParent(), UIContext::Get().GetUIClock());
}

TEST_F(UIModule, AnnouncesItsStartAndShutdownAndTakesTheScreenResizedEvent)
{
    EXPECT_TRUE(m_console.Contains("::: Initialization : VornUIBasic (starting)\n"));
    EXPECT_TRUE(m_console.Contains("::: Initialization : VornUIBasic (finished)\n"));
    NamedProperties resize;
    EXPECT_EQ(VornEventSystem::GetInstance().FireEvent("ScreenResizedEvent", resize), 1);

    m_ui.Shutdown();
    EXPECT_TRUE(m_console.Contains("::: Shutdown : VornUIBasic (starting)\n"));
    EXPECT_TRUE(m_console.Contains("::: Shutdown : VornUIBasic (finished)\n"));
    m_ui.Startup();
}

TEST_F(UIModule, ShutdownDeletesEveryWidgetUnderTheRootWindow)
{
    const int window = Create(UI_WIDGET_TYPE_WINDOW, "Window");
    const int child = Create(UI_WIDGET_TYPE_GROUP, "Child", window);

    m_ui.Shutdown();

    EXPECT_EQ(Find(window), nullptr);
    EXPECT_EQ(Find(child), nullptr);
    m_ui.Startup();
}

// A widget queued during frame n goes at the start of frame n + 1, before anything else of the UI runs.
TEST_F(UIModule, TheFrameStartDeletesWhatWasQueuedAndNotesThePointer)
{
    PointerInput input;
    input.pointer = IntVector2(40, 30);
    const int doomed = Create(UI_WIDGET_TYPE_GROUP, "Doomed");
    VornUIBasic::QueueComponentForDeletion(Find(doomed));

    m_ui.BeginFrame();

    EXPECT_EQ(Find(doomed), nullptr);
    EXPECT_EQ(UIContext::Get().GetFrame().pointerPosition, Vector2(40.0f, 30.0f));
    EXPECT_EQ(*VornUIBasic::GetUIPointerPosition(), Vector2(40.0f, 30.0f));
    EXPECT_EQ(UIContext::Get().GetFrame().screenRect, GetScreenRect());
}

// Making and deleting widgets leaves the pointer where the frame start found it, so input later in the
// frame still meets it there.
TEST_F(UIModule, MakingAndDeletingWidgetsKeepsThePointerPosition)
{
    PointerInput input;
    input.pointer = IntVector2(40, 30);
    m_ui.BeginFrame();

    const int made = Create(UI_WIDGET_TYPE_WINDOW, "Made");
    Create(UI_WIDGET_TYPE_GROUP, "Child", made);
    m_ui.DeleteWidget(made);

    EXPECT_EQ(*VornUIBasic::GetUIPointerPosition(), Vector2(40.0f, 30.0f));
    EXPECT_EQ(UIContext::Get().GetFrame().pointerPosition, Vector2(40.0f, 30.0f));
}

// Before the start-up there is no root window to hand the pointer to.
TEST(VornUIBasic, AFrameBeforeTheStartupDoesNothingWithThePointer)
{
    ConsoleCapture console;
    PointerInput input;
    input.pointer = IntVector2(5, 6);
    VornUIBasic module;
    const Vector2 before = UIContext::Get().GetFrame().pointerPosition;

    module.BeginFrame();
    module.EndFrame();

    EXPECT_EQ(UIContext::Get().GetFrame().pointerPosition, before);
}

// Without a module nothing is deleted: the queue is only emptied.
TEST(VornUIBasic, WithoutAModuleTheDeletionQueueIsEmptiedAndNothingDeleted)
{
    ProbePointer widget = MakeProbe();
    VornUIBasic::QueueComponentForDeletion(widget.get());

    VornUIBasic::DeleteComponent();
    ConsoleCapture console;
    // A module never started draws into the context already current, and with no application it takes a
    // screen of one pixel: the frame goes back as it was, for the tests that run after this one.
    const UIFrameState frameBefore = UIContext::Get().GetFrame();
    VornUIBasic module;
    module.BeginFrame();

    EXPECT_EQ(FindLiveWidgetByHandle(widget->GetHandle()), widget.get());
    UIContext::Get().GetFrame() = frameBefore;
}

TEST_F(UIModule, SetsPropertiesOnAWidgetByHandleIntoItsOwnOrItsStatesSet)
{
    const int panel = Create(UI_WIDGET_TYPE_GROUP, "Panel");
    NamedProperties own;
    own.Set<float>("Z", 4.0f);
    NamedProperties focused;
    focused.Set<float>("Z", 6.0f);
    NamedProperties untouched;
    untouched.Set<float>("Z", 8.0f);

    m_ui.SetWidgetProperties(panel, own);
    m_ui.SetWidgetStateProperties(panel, UI_STATE_FOCUSED, focused);
    m_ui.SetWidgetStateProperties(-1, UI_STATE_FOCUSED, untouched);

    float z = 0.0f;
    UIState forState = UI_STATE_NONE;
    EXPECT_EQ(Find(panel)->GetOwnProperties().Get("Z", z), PROPERTY_FETCH_OK);
    EXPECT_EQ(z, 4.0f);
    EXPECT_EQ(Find(panel)->GetPropertyStore().GetOwnStateProperties(UI_STATE_FOCUSED).Get("Z", z), PROPERTY_FETCH_OK);
    EXPECT_EQ(z, 6.0f);
    EXPECT_EQ(focused.Get("ForState", forState), PROPERTY_FETCH_OK);
    EXPECT_EQ(forState, UI_STATE_FOCUSED);
    EXPECT_EQ(untouched.Get("ForState", forState), PROPERTY_FETCH_NO_SUCH_PROPERTY);
}

TEST_F(UIModule, OnlyTheThemeNoneCountsAsAppliedSetting)
{
    NamedProperties none;
    none.Set<std::string>("ActiveTheme", "NONE");
    NamedProperties other;
    other.Set<std::string>("ActiveTheme", "Dark");

    EXPECT_TRUE(m_ui.ApplySettings(none));
    EXPECT_FALSE(m_ui.ApplySettings(other));
}

// Deleting the root window by handle leaves the module without one, not with a dangling one.
TEST_F(UIModule, DeletingTheRootWindowLeavesTheModuleWithoutOne)
{
    const UIHandle root = GetRoot().GetHandle();

    EXPECT_TRUE(m_ui.DeleteWidget(root));

    EXPECT_EQ(VornUIBasic::GetRootWindow(), nullptr);
    m_ui.BeginFrame();
    m_ui.EndFrame();
    m_ui.Shutdown();
    m_ui.Startup();
}

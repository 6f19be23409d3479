// Input through the input module into the widget tree: the pointer gives an activatable widget the focus at
// the frame start, a click selects and activates it, Enter activates, ESC pops a window, a modal dialog
// keeps input from the window beneath, the F5 chords and the trace of input events, and the UI's
// debugging events.
#include "Core/Interfaces/InputEvent.h"
#include "Core/VornCore.h"
#include "UI/VornUIBasic/UIInputTestSupport.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"
#include "support/ConsoleLine.h"

#include <gtest/gtest.h>

namespace {

class TestButton : public ActivatableWidget
{
public:
    TestButton(const std::string& name, BaseWidget* parent)
        : ActivatableWidget(name, ClassDefaultsOf("ActivatableWidget"), parent, UI_WIDGET_TYPE_BUTTON)
    {}

protected:
    // The destructor is protected, so a button is only ever created with new and handed to its
    // window through AddDynamicChild; the tests never delete one themselves.
    ~TestButton() override = default;
};

class UIInputRouting : public UIModuleTest
{
protected:
    // The F5 chords and the overlay preferences act only with the developer features on, so they
    // are turned on here; the earlier setting is kept so the destructor can put it back for
    // whatever runs next.
    UIInputRouting()
    {
        m_wereDeveloperFeaturesOn = VornCore::AreDeveloperFeaturesOn();
        VornCore::SetDeveloperFeaturesOn(true);
        // The recorder hears only these three names: the buttons' selection and activation events
        // and the window pop event that the ESC test sets.
        for (const char* name : {"Selected", "Activated", "Popped"}) {
            m_recorder.Listen(name);
        }
    }
    ~UIInputRouting() override { VornCore::SetDeveloperFeaturesOn(m_wereDeveloperFeaturesOn); }

    // A window on the root window's stack at (100, 100), 400 by 300.
    WindowWidget& PushWindow(const std::string& name)
    {
        NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_WINDOW, name);
        properties.Set<Vector2>("Size", Vector2(400.0f, 300.0f));
        properties.Set<Vector2>("Offset", Vector2(100.0f, 100.0f));
        // The window covers (100, 100) to (500, 400) on the screen, so every button lies inside
        // it, while the point (5, 5) and the dialog at (800, 500) lie outside it.
        return CreateStackedWindow(properties);
    }

    // A button in the window, 100 by 40 at (10, 10) inside it.
    TestButton& AddButton(WindowWidget& window, const std::string& name)
    {
        auto* button = new TestButton(name, &window);
        window.AddDynamicChild(button);
        // Size, offset and event names are set after the child is added and before
        // InitializeDynamicChild, so initialization sees them; with the offset inside the window,
        // the button spans (110, 110) to (210, 150).
        SetOne<Vector2>(*button, "Size", Vector2(100.0f, 40.0f));
        SetOne<Vector2>(*button, "Offset", Vector2(10.0f, 10.0f));
        SetOne<std::string>(*button, "OnSelectionEventName", "Selected");
        SetOne<std::string>(*button, "OnActivationEventName", "Activated");
        window.InitializeDynamicChild(button);
        // The root is updated before the button is returned, so the bounds that PointAt reads are
        // taken after the new child is in place.
        GetRoot().Update();
        return *button;
    }

    void PointAt(const BaseWidget& widget)
    {
        const Vector2 center = widget.GetBounds().GetCenter();
        // The center is cut to whole pixels; for the standard button, (160, 130).
        m_input.pointer = IntVector2(static_cast<int>(center.x), static_cast<int>(center.y));
        // Focus follows the pointer only at the frame start, so a new position counts only once
        // BeginFrame has run.
        m_ui.BeginFrame();
    }

    // Every test event goes through the input module with a zero third argument; the result says
    // whether anything took the event.
    bool Send(int kind, int code) { return m_input.ProcessInputEvent(kind, code, 0); }

    bool m_wereDeveloperFeaturesOn = false;
    PlacedPointerInput m_input;
    EventRecorder m_recorder;
};

} // namespace

TEST_F(UIInputRouting, ThePointerGivesAButtonTheFocusAndAClickSelectsAndActivatesIt)
{
    WindowWidget& window = PushWindow("Main");
    TestButton& button = AddButton(window, "Quit");

    PointAt(button);
    EXPECT_EQ(button.GetState(), UI_STATE_FOCUSED);
    EXPECT_EQ(window.GetFocusedChild(), &button);
    EXPECT_EQ(GetRoot().GetFocusedChild(), &window);

    // The press only selects the button; the Activated event comes with the release, so the order
    // of the recorded names is checked.
    EXPECT_TRUE(Send(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON));
    EXPECT_EQ(button.GetState(), UI_STATE_SELECTED);
    EXPECT_TRUE(Send(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON));

    EXPECT_EQ(m_recorder.GetNames(), (std::vector<std::string>{"Selected", "Activated"}));
    // After the release the pointer is still over the button, so it goes back to focused rather
    // than staying selected.
    EXPECT_EQ(button.GetState(), UI_STATE_FOCUSED);
}

TEST_F(UIInputRouting, EnterActivatesTheFocusedButtonAndNothingWhenThePointerHasLeftIt)
{
    WindowWidget& window = PushWindow("Main");
    TestButton& button = AddButton(window, "Quit");
    PointAt(button);

    EXPECT_TRUE(Send(INPUT_EVENT_KEYDOWN, KEY_RETURN));
    EXPECT_EQ(m_recorder.GetNames(), std::vector<std::string>{"Activated"});

    // (5, 5) lies outside the window, so the next frame start takes the focus away and Enter finds
    // no taker.
    m_input.pointer = IntVector2(5, 5);
    m_ui.BeginFrame();
    EXPECT_FALSE(button.HasFocus());
    EXPECT_FALSE(Send(INPUT_EVENT_KEYDOWN, KEY_RETURN));
    // The count stays at the one activation from before the pointer moved.
    EXPECT_EQ(m_recorder.firings.size(), 1u);
}

// No child takes ESC: the window pops itself off the root window's stack at once and fires its pop event.
TEST_F(UIInputRouting, EscapePopsTheWindowThatNoChildAnswers)
{
    WindowWidget& window = PushWindow("Main");
    AddButton(window, "Quit");
    // Without this property the pop would fire no event the recorder listens for.
    SetOne<std::string>(window, "WindowPopEventToFire", "Popped");

    EXPECT_TRUE(Send(INPUT_EVENT_KEYDOWN, KEY_ESCAPE));

    EXPECT_TRUE(GetRoot().GetWindowStack().empty());
    EXPECT_EQ(window.GetStackStatus(), WINDOW_NOT_IN_STACK);
    EXPECT_EQ(m_recorder.GetNames(), std::vector<std::string>{"Popped"});
    // The window is no longer on the stack, so a second ESC has nothing to close and is not taken.
    EXPECT_FALSE(Send(INPUT_EVENT_KEYDOWN, KEY_ESCAPE)) << "a window off the stack takes nothing";
}

// The dialog lies elsewhere on the screen; the window beneath stays visible but takes neither the pointer
// nor keys while the modal dialog is on top, and takes both again once it is popped.
TEST_F(UIInputRouting, AModalDialogKeepsInputFromTheWindowBeneath)
{
    WindowWidget& main = PushWindow("Main");
    TestButton& button = AddButton(main, "Quit");
    NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_WINDOW, "Dialog");
    properties.Set<Vector2>("Size", Vector2(100.0f, 100.0f));
    properties.Set<Vector2>("Offset", Vector2(800.0f, 500.0f));
    // Dialog marks the window as modal; it is pushed by firing WindowPushEvent with the handle
    // that CreateComponent returned.
    properties.Set<bool>("Dialog", true);
    const int dialog = m_ui.CreateComponent(properties);
    NamedProperties push;
    push.Set<int>("Handle", dialog);
    VornEventSystem::GetInstance().FireEvent("WindowPushEvent", push);
    GetRoot().Update();

    // The dialog at (800, 500) does not overlap the button at (160, 130), so the lost focus comes
    // from the modal dialog and not from anything covering the button.
    PointAt(button);
    EXPECT_TRUE(main.IsVisible());
    EXPECT_FALSE(main.IsInteractive());
    EXPECT_FALSE(button.HasFocus());
    // The focus is forced onto the button to show that Enter is refused even when the pointer is
    // not what keeps the button from being used.
    button.GrabFocus();
    EXPECT_FALSE(Send(INPUT_EVENT_KEYDOWN, KEY_RETURN));
    EXPECT_TRUE(m_recorder.firings.empty());

    // The dialog is popped by a console command; after the update the pointer has to point again
    // before the button gets the focus back.
    FireConsoleLine(VornEventSystem::GetInstance(), "UIB.PopWindow Dialog");
    GetRoot().Update();
    PointAt(button);
    EXPECT_TRUE(Send(INPUT_EVENT_KEYDOWN, KEY_RETURN));
    EXPECT_EQ(m_recorder.GetNames(), std::vector<std::string>{"Activated"});
}

// Each row holds its keys through the input module and presses F5; every chord is taken.
TEST_F(UIInputRouting, TheF5ChordsSwitchTheUIDebugging)
{
    struct Case
    {
        const char* name;
        std::vector<int> held;
        // How far one press moves the overlay mode, which wraps around after three values.
        int overlayModeStep;
        bool dumpRequested;
        bool traceToggled;
    };
    const Case cases[] = {
        {"F5", {}, 1, false, false},
        {"Shift+F5", {KEY_SHIFT}, 0, true, false},
        {"Ctrl+F5", {KEY_CONTROL}, 0, false, false},
        {"Ctrl+Shift+F5", {KEY_CONTROL, KEY_SHIFT}, 0, false, true},
    };
    for (const Case& c : cases) {
        // The dump flag lives in the shared UI context, so it is cleared for each row, and the
        // console is cleared so each row sees only its own output.
        UIContext::Get().GetFrame().verboseDump = false;
        m_console.Clear();
        const int mode = m_ui.GetStackOverlayMode();
        const bool tracing = m_ui.IsTracingInputEvents();
        // The modifiers are held before F5 and released after the checks, so no row carries its
        // keys into the next one.
        for (int key : c.held) {
            Send(INPUT_EVENT_KEYDOWN, key);
        }

        EXPECT_TRUE(Send(INPUT_EVENT_KEYDOWN, KEY_F5)) << c.name;

        // The mode moves by the row's step, wrapping modulo 3; for example, from mode 2 a plain F5
        // gives (2 + 1) % 3 = 0.
        EXPECT_EQ(m_ui.GetStackOverlayMode(), (mode + c.overlayModeStep) % 3) << c.name;
        EXPECT_EQ(UIContext::Get().GetFrame().verboseDump, c.dumpRequested) << c.name;
        EXPECT_EQ(m_console.Contains("Requested single frame of verbose UI dump...\n"), c.dumpRequested) << c.name;
        // Comparing with != means the trace flips only on the row that toggles it and stays as it
        // was on every other row.
        EXPECT_EQ(m_ui.IsTracingInputEvents(), tracing != c.traceToggled) << c.name;
        for (int key : c.held) {
            Send(INPUT_EVENT_KEYUP, key);
        }
    }
    // The flag is cleared again so the last row's request does not reach later tests through the
    // shared context.
    UIContext::Get().GetFrame().verboseDump = false;
}

TEST_F(UIInputRouting, FourF5PressesLeaveTheOverlayModeAtOneAndNoneChangeItWithoutDeveloperFeatures)
{
    for (int press = 0; press < 4; ++press) {
        Send(INPUT_EVENT_KEYDOWN, KEY_F5);
    }
    // The mode must start at 0 here: four steps wrapping modulo 3 go 1, 2, 0, 1.
    EXPECT_EQ(m_ui.GetStackOverlayMode(), 1);

    // With the developer features off, plain F5 and Shift+F5 are still taken but change neither
    // the mode nor the dump request.
    VornCore::SetDeveloperFeaturesOn(false);
    EXPECT_TRUE(Send(INPUT_EVENT_KEYDOWN, KEY_F5)) << "the chord is still taken";
    Send(INPUT_EVENT_KEYDOWN, KEY_SHIFT);
    EXPECT_TRUE(Send(INPUT_EVENT_KEYDOWN, KEY_F5));
    EXPECT_EQ(m_ui.GetStackOverlayMode(), 1);
    EXPECT_FALSE(UIContext::Get().GetFrame().verboseDump);
}

// With the trace on, each event that reaches the root window prints one line: red when nobody took it,
// green with the taker when a widget did. F5 other than pressed is an ordinary key.
TEST_F(UIInputRouting, TheTraceNamesEachEventAndItsTaker)
{
    WindowWidget& window = PushWindow("Main");
    TestButton& button = AddButton(window, "Quit");
    PointAt(button);
    // Ctrl+Shift+F5 turns the trace on; the modifiers are released before the checked events so
    // none of those events forms a chord.
    Send(INPUT_EVENT_KEYDOWN, KEY_CONTROL);
    Send(INPUT_EVENT_KEYDOWN, KEY_SHIFT);
    Send(INPUT_EVENT_KEYDOWN, KEY_F5);
    Send(INPUT_EVENT_KEYUP, KEY_CONTROL);
    Send(INPUT_EVENT_KEYUP, KEY_SHIFT);
    ASSERT_TRUE(m_ui.IsTracingInputEvents());
    // The console is cleared so that only the three events below are counted.
    m_console.Clear();

    // Releasing F5 is no chord, so it goes on as an ordinary key that no widget takes, and its
    // line is red.
    EXPECT_FALSE(Send(INPUT_EVENT_KEYUP, KEY_F5));
    // The button that PointAt gave the focus takes the click, so the line names its type, handle
    // and name in green.
    EXPECT_TRUE(Send(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON));
    // Kind 9 is traced as UNKNOWN and taken by nobody.
    EXPECT_FALSE(Send(9, 0));

    const std::string handle = std::to_string(button.GetHandle());
    ASSERT_EQ(m_console.lines.size(), 3u) << m_console.GetAllText();
    EXPECT_EQ(m_console.lines[0].text, "Event KEYUP:116 not handled\n");
    EXPECT_EQ(ColorText(m_console.lines[0].color), "255,0,0,255");
    EXPECT_EQ(m_console.lines[1].text, "Event KEYDOWN:1 handled by Button #" + handle + " Quit\n");
    EXPECT_EQ(ColorText(m_console.lines[1].color), "0,255,0,255");
    EXPECT_EQ(m_console.lines[2].text, "Event UNKNOWN:0 not handled\n");
}

// A hidden root window is offered nothing.
TEST_F(UIInputRouting, NothingReachesTheWidgetsWhileTheRootWindowIsHidden)
{
    WindowWidget& window = PushWindow("Main");
    TestButton& button = AddButton(window, "Quit");
    PointAt(button);
    // The button already has the focus when the root window is hidden, so Enter is refused only
    // because the root is hidden.
    GetRoot().Hide();

    EXPECT_FALSE(Send(INPUT_EVENT_KEYDOWN, KEY_RETURN));
    EXPECT_TRUE(m_recorder.firings.empty());
}

// The verbose dump frames the frame start's pointer move with two green lines.
TEST_F(UIInputRouting, ARequestedDumpPrintsThePointerMoveOfTheFrameStart)
{
    m_input.pointer = IntVector2(5, 7);
    // Shift+F5 asks for a single frame of verbose dump, which the next BeginFrame prints.
    Send(INPUT_EVENT_KEYDOWN, KEY_SHIFT);
    Send(INPUT_EVENT_KEYDOWN, KEY_F5);
    Send(INPUT_EVENT_KEYUP, KEY_SHIFT);
    m_console.Clear();

    m_ui.BeginFrame();
    // The flag is cleared by hand, so the second BeginFrame below runs without a dump and prints
    // nothing.
    UIContext::Get().GetFrame().verboseDump = false;

    const std::string text = m_console.GetAllText();
    EXPECT_EQ(m_console.lines.front().text, "HandlePointerMove Start pos: 5,7\n");
    EXPECT_EQ(ColorText(m_console.lines.front().color), "0,255,0,255");
    // No window is pushed in this test, so nothing takes the pointer move at (5, 5)... at (5, 7).
    EXPECT_EQ(m_console.lines.back().text, "HandlePointerMove End pos: 5,7 (not handled)\n");
    m_console.Clear();
    m_ui.BeginFrame();
    EXPECT_TRUE(m_console.lines.empty());
}

TEST_F(UIInputRouting, MakeWidgetVisibleEventSaysWhyItCouldNot)
{
    const int window = Create(UI_WIDGET_TYPE_WINDOW, "Main");
    struct Case
    {
        const char* name;
        bool withHandle;
        int handle;
        std::string expected;
    };
    // The rows fail in turn at the handle property, at the handle lookup, at the missing parent,
    // and at a window that sits straight under the root.
    const Case cases[] = {
        {"no handle", false, 0, "Missing required property UIHandle in MakeWidgetVisibleEvent\n"},
        {"handle -1", true, -1, "Handle -1 is not a valid widget!\n"},
        {"the root window", true, GetRoot().GetHandle(), "Widget RootWindow does not have a parent!\n"},
        {"a window under the root", true, window, "Unable to make widget Main visible.\n"},
    };
    for (const Case& c : cases) {
        NamedProperties args;
        // The row without a handle leaves UIHandle unset instead of setting it to 0.
        if (c.withHandle) {
            args.Set<int>("UIHandle", c.handle);
        }
        m_console.Clear();
        VornEventSystem::GetInstance().FireEvent("MakeWidgetVisibleEvent", args);
        EXPECT_EQ(m_console.GetAllText(), c.expected) << c.name;
    }
}

// Only a HorizontalAlignment changes it, and only with the developer features on.
TEST_F(UIInputRouting, TheOverlayPreferencesTakeTheirAlignment)
{
    EXPECT_EQ(m_ui.GetStackOverlayHorizontalAlignment(), HALIGN_RIGHT);
    NamedProperties wrongType;
    // An int in place of a HorizontalAlignment is ignored even with the developer features on.
    wrongType.Set<int>("DefaultHorizontalAlignment", 0);
    VornEventSystem::GetInstance().FireEvent("SetUIStackOverlayPreferences", wrongType);
    EXPECT_EQ(m_ui.GetStackOverlayHorizontalAlignment(), HALIGN_RIGHT);

    NamedProperties left;
    left.Set<HorizontalAlignment>("DefaultHorizontalAlignment", HALIGN_LEFT);
    // A value of the right type is ignored while the developer features are off and takes effect
    // once they are back on.
    VornCore::SetDeveloperFeaturesOn(false);
    VornEventSystem::GetInstance().FireEvent("SetUIStackOverlayPreferences", left);
    EXPECT_EQ(m_ui.GetStackOverlayHorizontalAlignment(), HALIGN_RIGHT);
    VornCore::SetDeveloperFeaturesOn(true);
    VornEventSystem::GetInstance().FireEvent("SetUIStackOverlayPreferences", left);
    EXPECT_EQ(m_ui.GetStackOverlayHorizontalAlignment(), HALIGN_LEFT);
}

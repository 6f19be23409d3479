// What the application does with each window event, driven without a window: input events for the input
// module, engine events, the developer shortcuts and the rule that nothing happens without a game module.
#include "Application/VornApplicationBasic_SDL.h"
#include "ApplicationTestSupport.h"
#include "Core/Interfaces/InputEvent.h"
#include "Platform/PlatformKeyCodes.h"
#include "Platform/PlatformWindow.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Builds an event of the given type with every other field as PlatformWindowEvent's default
// initialisation leaves it; the other builders start from it and set only the fields their event
// type reads.
PlatformWindowEvent MakeEvent(PlatformWindowEventType type)
{
    PlatformWindowEvent event;
    event.type = type;
    return event;
}

// isRepeat and isAltDown default to false, so a plain call stands for a first press without Alt;
// only the repeat and Alt+Enter cases pass them.
PlatformWindowEvent MakeKey(PlatformWindowEventType type, int virtualKey, bool isRepeat = false, bool isAltDown = false)
{
    PlatformWindowEvent event = MakeEvent(type);
    event.virtualKey = virtualKey;
    event.isRepeat = isRepeat;
    event.isAltDown = isAltDown;
    return event;
}

// Takes an unsigned char so that values above 127, such as 0xE9, are expected to arrive as 233 and
// not as a negative code.
PlatformWindowEvent MakeCharacter(unsigned char character)
{
    PlatformWindowEvent event = MakeEvent(PLATFORM_WINDOW_EVENT_CHARACTER);
    event.character = character;
    return event;
}

PlatformWindowEvent MakeButton(PlatformWindowEventType type, PlatformMouseButton button)
{
    PlatformWindowEvent event = MakeEvent(type);
    event.button = button;
    return event;
}

PlatformWindowEvent MakeWheel(int delta)
{
    PlatformWindowEvent event = MakeEvent(PLATFORM_WINDOW_EVENT_MOUSE_WHEEL);
    event.wheelDelta = delta;
    return event;
}

// One row of the translation table; both the direct translation test and the dispatch test read
// the same rows, so they agree on which events count as input.
struct InputEventCase
{
    const char* name;
    PlatformWindowEvent event;
    std::optional<RecordedInputEvent> expected; // none: not an input event
};

// Expected codes: keys keep their virtual key ('A' is 65), characters keep their byte value, and
// the left and right buttons become 1 and 2. The wheel reports whole notches of 120, truncated
// toward zero, with the sign choosing up or down: 240 gives 2 up, 60 gives 0 up and -119 gives 0
// down, while a delta of 0 is no input event at all.
const InputEventCase INPUT_EVENT_CASES[] = {
    {"key press", MakeKey(PLATFORM_WINDOW_EVENT_KEY_DOWN, 'A'), RecordedInputEvent{INPUT_EVENT_KEYDOWN, 65}},
    {"key repeat", MakeKey(PLATFORM_WINDOW_EVENT_KEY_DOWN, 'A', true), RecordedInputEvent{INPUT_EVENT_KEYREPEAT, 65}},
    {"key release", MakeKey(PLATFORM_WINDOW_EVENT_KEY_UP, VIRTUAL_KEY_OEM_3),
     RecordedInputEvent{INPUT_EVENT_KEYUP, 192}},
    {"character", MakeCharacter('a'), RecordedInputEvent{INPUT_EVENT_CHAR, 97}},
    {"Latin-1 character", MakeCharacter(0xE9), RecordedInputEvent{INPUT_EVENT_CHAR, 233}},
    {"left press", MakeButton(PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_DOWN, PLATFORM_MOUSE_BUTTON_LEFT),
     RecordedInputEvent{INPUT_EVENT_KEYDOWN, 1}},
    {"left release", MakeButton(PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_UP, PLATFORM_MOUSE_BUTTON_LEFT),
     RecordedInputEvent{INPUT_EVENT_KEYUP, 1}},
    {"right press", MakeButton(PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_DOWN, PLATFORM_MOUSE_BUTTON_RIGHT),
     RecordedInputEvent{INPUT_EVENT_KEYDOWN, 2}},
    {"right release", MakeButton(PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_UP, PLATFORM_MOUSE_BUTTON_RIGHT),
     RecordedInputEvent{INPUT_EVENT_KEYUP, 2}},
    {"middle press", MakeButton(PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_DOWN, PLATFORM_MOUSE_BUTTON_MIDDLE), std::nullopt},
    {"middle release", MakeButton(PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_UP, PLATFORM_MOUSE_BUTTON_MIDDLE), std::nullopt},
    {"side button", MakeButton(PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_DOWN, PLATFORM_MOUSE_BUTTON_OTHER), std::nullopt},
    {"wheel one notch away", MakeWheel(120), RecordedInputEvent{INPUT_EVENT_MOUSEWHEELUP, 1}},
    {"wheel two notches away", MakeWheel(240), RecordedInputEvent{INPUT_EVENT_MOUSEWHEELUP, 2}},
    {"wheel part of a notch away", MakeWheel(60), RecordedInputEvent{INPUT_EVENT_MOUSEWHEELUP, 0}},
    {"wheel one notch toward", MakeWheel(-120), RecordedInputEvent{INPUT_EVENT_MOUSEWHEELDOWN, 1}},
    {"wheel three notches toward", MakeWheel(-360), RecordedInputEvent{INPUT_EVENT_MOUSEWHEELDOWN, 3}},
    {"wheel part of a notch toward", MakeWheel(-119), RecordedInputEvent{INPUT_EVENT_MOUSEWHEELDOWN, 0}},
    {"wheel not turned", MakeWheel(0), std::nullopt},
    {"mouse move", MakeEvent(PLATFORM_WINDOW_EVENT_MOUSE_MOVE), RecordedInputEvent{INPUT_EVENT_MOUSEMOVE, 0}},
    {"resize", MakeEvent(PLATFORM_WINDOW_EVENT_RESIZED), std::nullopt},
};

// An application with a game module and the focus, as after start-up.
class WindowEventHandling : public testing::Test
{
protected:
    // Gaining focus first matters because the focus test shows that input is dropped without
    // focus; the recorder is constructed before this body runs, so it records this firing, which
    // the focus test counts as the first of three.
    WindowEventHandling() { m_application.HandleWindowEvent(MakeEvent(PLATFORM_WINDOW_EVENT_FOCUS_GAINED)); }

    void Press(int virtualKey, bool isRepeat = false)
    {
        m_application.HandleWindowEvent(MakeKey(PLATFORM_WINDOW_EVENT_KEY_DOWN, virtualKey, isRepeat));
    }

    // Members are constructed in declaration order, so the game module and the recorder exist
    // before the application does; the test without a game shows that events go nowhere when no
    // game module exists.
    TestGameModule m_game;
    ApplicationEventRecorder m_recorder;
    VornApplicationBasic_SDL m_application;
};

} // namespace

// Starting kind and code at -1 makes a call that leaves them unwritten visible; they are only
// compared when the call reports an input event.
TEST(GetInputEventFor, TranslatesWindowEventsIntoInputEvents)
{
    for (const InputEventCase& testCase : INPUT_EVENT_CASES) {
        SCOPED_TRACE(testCase.name);
        int kind = -1;
        int code = -1;
        bool isInput = VornApplicationBasic_SDL::GetInputEventFor(testCase.event, kind, code);
        ASSERT_EQ(isInput, testCase.expected.has_value());
        if (isInput) {
            EXPECT_EQ(kind, testCase.expected->kind);
            EXPECT_EQ(code, testCase.expected->code);
        }
    }
}

// Every table row goes through the fixture's application while the recording module exists; rows
// that are not input, such as the middle button or a wheel delta of 0, must add nothing.
TEST_F(WindowEventHandling, HandsInputEventsToTheInputModuleWithAThirdArgumentOf0)
{
    RecordingInputModule input;
    for (const InputEventCase& testCase : INPUT_EVENT_CASES) {
        m_application.HandleWindowEvent(testCase.event);
    }
    std::vector<RecordedInputEvent> expected;
    for (const InputEventCase& testCase : INPUT_EVENT_CASES) {
        // The window's own mouse moves are not input: the input module reads the pointer itself.
        if (testCase.expected && testCase.expected->kind != INPUT_EVENT_MOUSEMOVE) {
            expected.push_back({testCase.expected->kind, testCase.expected->code, 0});
        }
    }
    EXPECT_EQ(input.events, expected);
}

// While focus is lost the press reaches no input module and HasFocus is false; after the gain the
// next press arrives once.
TEST_F(WindowEventHandling, FocusChangesFireOnAppChangeFocusAndGateTheInput)
{
    RecordingInputModule input;
    m_application.HandleWindowEvent(MakeEvent(PLATFORM_WINDOW_EVENT_FOCUS_LOST));
    Press('A');
    EXPECT_TRUE(input.events.empty());
    EXPECT_FALSE(m_application.HasFocus());
    m_application.HandleWindowEvent(MakeEvent(PLATFORM_WINDOW_EVENT_FOCUS_GAINED));
    Press('A');
    EXPECT_EQ(input.events.size(), 1u);

    ASSERT_EQ(m_recorder.CountOf("OnAppChangeFocus"), 3); // the fixture's gain, the loss, the gain
    bool hasFocus = false;
    // Index 1 is taken to be the loss: index 0 is the fixture's gain, and the test relies on the
    // presses in between adding nothing to the recorder.
    EXPECT_EQ(m_recorder.firings[1].second.Get("hasFocus", hasFocus), PROPERTY_FETCH_OK);
    EXPECT_FALSE(hasFocus);
    m_recorder.LatestArgumentsOf("OnAppChangeFocus").Get("hasFocus", hasFocus);
    EXPECT_TRUE(hasFocus);
}

// Both the close and the quit event fire QuitGameEvent, once each and with no arguments.
TEST_F(WindowEventHandling, ClosingTheWindowOrQuittingFiresQuitGameEvent)
{
    m_application.HandleWindowEvent(MakeEvent(PLATFORM_WINDOW_EVENT_CLOSE));
    m_application.HandleWindowEvent(MakeEvent(PLATFORM_WINDOW_EVENT_QUIT));
    EXPECT_EQ(m_recorder.CountOf("QuitGameEvent"), 2);
    EXPECT_TRUE(m_recorder.LatestArgumentsOf("QuitGameEvent").IsEmpty());
}

// Only the press with Alt held fires the event, and the application itself does not leave windowed
// mode.
TEST_F(WindowEventHandling, AltEnterAnnouncesToggleFullscreenEventWithoutSwitching)
{
    RecordingInputModule input;
    m_application.HandleWindowEvent(MakeKey(PLATFORM_WINDOW_EVENT_KEY_DOWN, VIRTUAL_KEY_RETURN, false, true));
    m_application.HandleWindowEvent(MakeKey(PLATFORM_WINDOW_EVENT_KEY_DOWN, VIRTUAL_KEY_RETURN));
    EXPECT_EQ(m_recorder.CountOf("ToggleFullscreenEvent"), 1);
    EXPECT_TRUE(m_application.IsWindowed());
    // The key itself is still input.
    EXPECT_EQ(input.events.size(), 2u);
}

// Once the game module has requested quit, a close fires no further QuitGameEvent and key presses
// reach no input module.
TEST_F(WindowEventHandling, NothingHappensWhileTheGameQuits)
{
    RecordingInputModule input;
    m_game.RequestQuit();
    m_application.HandleWindowEvent(MakeEvent(PLATFORM_WINDOW_EVENT_CLOSE));
    Press('A');
    EXPECT_EQ(m_recorder.CountOf("QuitGameEvent"), 0);
    EXPECT_TRUE(input.events.empty());
}

TEST(WindowEventHandlingWithoutGame, EventsGoNowhereBeforeTheGameModuleExists)
{
    // Asserting that no game instance exists stops a game left over by another test from hiding
    // the rule; without one even the focus gain is ignored, so HasFocus stays false.
    ASSERT_EQ(VornGameInterface::GetInstance(), nullptr);
    ApplicationEventRecorder recorder;
    RecordingInputModule input;
    VornApplicationBasic_SDL application;
    application.HandleWindowEvent(MakeEvent(PLATFORM_WINDOW_EVENT_FOCUS_GAINED));
    application.HandleWindowEvent(MakeEvent(PLATFORM_WINDOW_EVENT_CLOSE));
    application.HandleWindowEvent(MakeKey(PLATFORM_WINDOW_EVENT_KEY_DOWN, 'A'));
    EXPECT_TRUE(recorder.firings.empty());
    EXPECT_TRUE(input.events.empty());
    EXPECT_FALSE(application.HasFocus());
}

TEST_F(WindowEventHandling, DeveloperShortcutsActOnKeyPressesNobodyTook)
{
    DeveloperFeaturesScope developerFeatures(true);
    VornCore core(std::make_unique<SteppedTimeSystem>(0.0));
    NamedProperties& engineVariables = core.GetProperties();
    ConsoleCapture console;
    Clock& applicationClock = core.GetTimeSystem().GetApplicationClock();

    // The time scale starts at 1: F9 halves it to 0.5 and each F10 doubles it, so the two presses
    // give 1 and then 2.
    Press(VIRTUAL_KEY_F9);
    EXPECT_FLOAT_EQ(applicationClock.m_timeScale, 0.5f);
    Press(VIRTUAL_KEY_F10);
    Press(VIRTUAL_KEY_F10);
    EXPECT_FLOAT_EQ(applicationClock.m_timeScale, 2.0f);

    // F11 flips the ShowFPS engine variable each press, true then false.
    bool showFPS = false;
    Press(VIRTUAL_KEY_F11); // absent counts as false
    EXPECT_EQ(engineVariables.Get("ShowFPS", showFPS), PROPERTY_FETCH_OK);
    EXPECT_TRUE(showFPS);
    Press(VIRTUAL_KEY_F11);
    engineVariables.Get("ShowFPS", showFPS);
    EXPECT_FALSE(showFPS);

    // F7 acts only by firing ToggleSoundTracking, which the recorder counts.
    Press(VIRTUAL_KEY_F7);
    EXPECT_EQ(m_recorder.CountOf("ToggleSoundTracking"), 1);

    VornEventSystem& eventSystem = VornEventSystem::GetInstance();
    // Starting from an empty substring, the first F6 sets tracking to "all" and the second turns
    // tracking off.
    eventSystem.SetEventTrackingSubstring("");
    Press(VIRTUAL_KEY_F6);
    EXPECT_EQ(eventSystem.GetEventTrackingSubstring(), "all");
    Press(VIRTUAL_KEY_F6);
    EXPECT_FALSE(eventSystem.IsEventTrackingEnabled());
}

TEST_F(WindowEventHandling, DeveloperShortcutsIgnoreRepeatsTakenKeysAndASwitchThatIsOff)
{
    VornCore core(std::make_unique<SteppedTimeSystem>(0.0));
    // A reference into the clock, so each check reads the scale as it is after the presses.
    float& timeScale = core.GetTimeSystem().GetApplicationClock().m_timeScale;

    DeveloperFeaturesScope developerFeatures(false);
    // With the switch off, F9 leaves the scale at 1.
    Press(VIRTUAL_KEY_F9);
    EXPECT_FLOAT_EQ(timeScale, 1.0f);

    // From here the switch is on, so only the repeat flag and the key-up event keep these two F9
    // events from acting.
    VornCore::SetDeveloperFeaturesOn(true);
    Press(VIRTUAL_KEY_F9, true);
    m_application.HandleWindowEvent(MakeKey(PLATFORM_WINDOW_EVENT_KEY_UP, VIRTUAL_KEY_F9));
    EXPECT_FLOAT_EQ(timeScale, 1.0f);

    RecordingInputModule input;
    // A module that takes every event leaves the shortcut unapplied; the shortcut acts only on a
    // press the module saw and declined, as the next press shows.
    input.consumesEverything = true;
    Press(VIRTUAL_KEY_F9);
    EXPECT_FLOAT_EQ(timeScale, 1.0f);
    input.consumesEverything = false;
    Press(VIRTUAL_KEY_F9); // the input module saw it and did not take it
    EXPECT_FLOAT_EQ(timeScale, 0.5f);
}

// The answer is true when the event was taken, whether by a developer shortcut such as F7 or by a
// module that consumes everything; a key nobody takes and a wheel delta of 0, which is no input
// event, both give false.
TEST_F(WindowEventHandling, ProcessExternalInputAnswersWhetherTheEventWasTaken)
{
    DeveloperFeaturesScope developerFeatures(true);
    EXPECT_TRUE(m_application.ProcessExternalInput(MakeKey(PLATFORM_WINDOW_EVENT_KEY_DOWN, VIRTUAL_KEY_F7)));
    EXPECT_FALSE(m_application.ProcessExternalInput(MakeKey(PLATFORM_WINDOW_EVENT_KEY_DOWN, 'A')));
    EXPECT_FALSE(m_application.ProcessExternalInput(MakeWheel(0)));
    RecordingInputModule input;
    input.consumesEverything = true;
    EXPECT_TRUE(m_application.ProcessExternalInput(MakeCharacter('a')));
}

TEST_F(WindowEventHandling, MovingTheWindowMovesTheClientOrigin)
{
    // The moved event's x and y become the client origin, so screen (310, 5) maps to client (310 -
    // 300, 5 - -20) = (10, 25), and converting back gives (310, 5) again.
    m_application.HandleWindowEvent([] {
        PlatformWindowEvent moved = MakeEvent(PLATFORM_WINDOW_EVENT_MOVED);
        moved.x = 300;
        moved.y = -20;
        return moved;
    }());
    int x = 0;
    int y = 0;
    m_application.ScreenToClient(310, 5, &x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 25);
    m_application.ClientToScreen(10, 25, &x, &y);
    EXPECT_EQ(x, 310);
    EXPECT_EQ(y, 5);
}

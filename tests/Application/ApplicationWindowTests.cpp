// The application with a real window, under the test display (make test runs every test under Xvfb).
// Events are queued as the window system would queue them and then travel through the message pump.
#include "Application/ApplicationWindowProperties.h"
#include "Application/VornApplicationBasic_SDL.h"
#include "ApplicationTestSupport.h"
#include "Core/Interfaces/InputEvent.h"
#include "Platform/PlatformCursor.h"
#include "Platform/PlatformTime.h"
#include "Platform/PlatformWindow.h"
#include "support/ConsoleCapture.h"
#include "support/DisplayCheck.h"
#include "support/TemporaryFolder.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

// USB HID usages of the keys the tests press.
constexpr int SCANCODE_A = 4;
// Backspace and Return are expected to arrive as virtual keys 8 and 13.
constexpr int SCANCODE_BACKSPACE = 42;
constexpr int SCANCODE_RETURN = 40;

// Sets environment variables (nullopt: unset) for one test and puts the old values back.
class EnvironmentScope
{
public:
    // A variable that was unset is recorded as nullopt, so the destructor unsets it again instead
    // of leaving the test's value behind.
    explicit EnvironmentScope(const std::map<std::string, std::optional<std::string>>& values)
    {
        for (const auto& [name, value] : values) {
            const char* previous = std::getenv(name.c_str());
            m_previous[name] = previous ? std::optional<std::string>(previous) : std::nullopt;
            Apply(name, value);
        }
    }
    ~EnvironmentScope()
    {
        for (const auto& [name, value] : m_previous) {
            Apply(name, value);
        }
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    // setenv overwrites an existing value (third argument 1), and unsetenv removes the variable
    // entirely.
    static void Apply(const std::string& name, const std::optional<std::string>& value)
    {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    std::map<std::string, std::optional<std::string>> m_previous;
};

int GetInt(const NamedProperties& args, const char* name)
{
    // A missing property returns this -1 to the caller, next to the reported failure that names
    // the property.
    int value = -1;
    EXPECT_EQ(args.Get(name, value), PROPERTY_FETCH_OK) << name;
    return value;
}

float GetFloat(const NamedProperties& args, const char* name)
{
    float value = -1.0f;
    EXPECT_EQ(args.Get(name, value), PROPERTY_FETCH_OK) << name;
    return value;
}

class ApplicationWindow : public testing::Test
{
protected:
    // 640 x 400 is 16:10, the shape of the default 1024 x 640 virtual screen, so the scale starts
    // at 1.6 units per pixel on both axes.
    static constexpr IntVector2 WINDOW_SIZE{640, 400};

    void SetUp() override
    {
        // Because of this skip, no test of this fixture touches the window system without a
        // display.
        if (!HasDisplay()) {
            GTEST_SKIP() << "needs a display; make test runs the tests under Xvfb";
        }
        CreateApplication(WINDOW_SIZE, 0);
    }

    void CreateApplication(const IntVector2& size, int fullscreen)
    {
        // Each call builds a fresh application; a caller that already has one resets it first, as
        // the full-screen exit test does.
        m_application = std::make_unique<VornApplicationBasic_SDL>();
        m_application->Startup();
        m_application->CreateAppWindow(size, fullscreen, 0);
        m_window = m_application->GetDC();
        ASSERT_NE(m_window, nullptr);
        // Let the window system's own news (shown, placed, focused) pass before the test's events.
        for (int frame = 0; frame < 20; ++frame) {
            m_application->BeginFrame();
            // Twenty frames with a 5 ms pause each give those notices roughly 100 ms to arrive.
            PlatformSleepMilliseconds(5);
        }
        // Focus is pushed and awaited because keys pressed without focus give no input events.
        m_window->PushWindowEventForTest(PLATFORM_WINDOW_EVENT_FOCUS_GAINED);
        ASSERT_TRUE(PumpUntil([this] { return m_application->HasFocus(); }));
        // The recorders are cleared last, so each test sees only what its own events cause.
        m_recorder.firings.clear();
        m_input.events.clear();
        m_renderer.viewportSizes.clear();
    }

    // Runs frames until the condition holds; false after three seconds without it.
    bool PumpUntil(const std::function<bool()>& isDone)
    {
        uint64_t start = PlatformGetPerformanceCounter();
        // The frequency is in ticks per second, so three times it is a three-second limit; the
        // unsigned difference stays correct whatever the start value.
        uint64_t limit = PlatformGetPerformanceFrequency() * 3;
        while (PlatformGetPerformanceCounter() - start < limit) {
            m_application->BeginFrame();
            // The condition is checked after each frame, so it is tested at least once before the
            // time runs out.
            if (isDone()) {
                return true;
            }
            PlatformSleepMilliseconds(2);
        }
        return false;
    }

    // Queues a close request after the events under test, so that its arrival shows they were handled.
    void PumpPastQueuedEvents()
    {
        int quitsBefore = m_recorder.CountOf("QuitGameEvent");
        // This relies on the pump taking queued events in order: the quit event can only arrive
        // after everything pushed before it.
        m_window->PushWindowEventForTest(PLATFORM_WINDOW_EVENT_CLOSE);
        ASSERT_TRUE(PumpUntil([&] { return m_recorder.CountOf("QuitGameEvent") > quitsBefore; }));
    }

    TestGameModule m_game;
    ApplicationEventRecorder m_recorder;
    RecordingInputModule m_input;
    ViewportRecordingRenderer m_renderer;
    std::unique_ptr<VornApplicationBasic_SDL> m_application;
    PlatformWindow* m_window = nullptr;
};

} // namespace

TEST_F(ApplicationWindow, KeysAndTextArriveAsVirtualKeyInputEvents)
{
    // The arguments after the scan code are pressed, repeated and Alt, as the later calls use
    // them.
    m_window->PushKeyForTest(SCANCODE_A, true, false, false);
    m_window->PushTextForTest("a");
    m_window->PushKeyForTest(SCANCODE_A, true, true, false);
    m_window->PushKeyForTest(SCANCODE_A, false, false, false);
    m_window->PushKeyForTest(SCANCODE_BACKSPACE, true, false, false);
    m_window->PushTextForTest("\xC3\xA9\xE2\x82\xAC"); // é (233, in Latin-1) and € (not)
    // Seven events are expected from six pushes: the backspace gives both a key-down and a
    // character, and the last text gives one character.
    ASSERT_TRUE(PumpUntil([this] { return m_input.events.size() >= 7; }));

    // A letter key arrives as its upper-case virtual key, and the typed text arrives as its own
    // character.
    const std::vector<RecordedInputEvent> expected = {
        {INPUT_EVENT_KEYDOWN, 'A', 0}, {INPUT_EVENT_CHAR, 'a', 0},  {INPUT_EVENT_KEYREPEAT, 'A', 0},
        {INPUT_EVENT_KEYUP, 'A', 0},   {INPUT_EVENT_KEYDOWN, 8, 0}, {INPUT_EVENT_CHAR, 8, 0},
        {INPUT_EVENT_CHAR, 233, 0},
    };
    EXPECT_EQ(m_input.events, expected);
}

TEST_F(ApplicationWindow, MouseButtonsAndTheWheelArriveAsInputEvents)
{
    m_window->PushMouseButtonForTest(PLATFORM_MOUSE_BUTTON_LEFT, true);
    m_window->PushMouseButtonForTest(PLATFORM_MOUSE_BUTTON_LEFT, false);
    m_window->PushMouseButtonForTest(PLATFORM_MOUSE_BUTTON_MIDDLE, true);
    m_window->PushMouseButtonForTest(PLATFORM_MOUSE_BUTTON_RIGHT, true);
    m_window->PushMouseWheelForTest(1.0f);
    m_window->PushMouseWheelForTest(-2.0f);
    // Nothing here waits on a count, so the close request marks the end of the events.
    PumpPastQueuedEvents();

    // Six pushes give five events: the left button is 1, one of the other two presses arrives as
    // 2, and the wheel amounts 1 and -2 arrive as code 1 up and code 2 down.
    const std::vector<RecordedInputEvent> expected = {
        {INPUT_EVENT_KEYDOWN, 1, 0},      {INPUT_EVENT_KEYUP, 1, 0},          {INPUT_EVENT_KEYDOWN, 2, 0},
        {INPUT_EVENT_MOUSEWHEELUP, 1, 0}, {INPUT_EVENT_MOUSEWHEELDOWN, 2, 0},
    };
    EXPECT_EQ(m_input.events, expected);
}

TEST_F(ApplicationWindow, CloseAltEnterAndFocusBecomeEngineEvents)
{
    m_window->PushKeyForTest(SCANCODE_RETURN, true, false, true);
    m_window->PushWindowEventForTest(PLATFORM_WINDOW_EVENT_FOCUS_LOST);
    m_window->PushKeyForTest(SCANCODE_A, true, false, false); // without focus: not input
    PumpPastQueuedEvents();

    EXPECT_EQ(m_recorder.CountOf("ToggleFullscreenEvent"), 1);
    EXPECT_EQ(m_recorder.CountOf("OnAppChangeFocus"), 1);
    EXPECT_EQ(m_recorder.CountOf("QuitGameEvent"), 1);
    // Alt-Enter only fires the toggle event; the application is still windowed afterwards.
    EXPECT_TRUE(m_application->IsWindowed());
    // Enter with Alt is a key press but types nothing.
    const std::vector<RecordedInputEvent> expected = {{INPUT_EVENT_KEYDOWN, 13, 0}};
    EXPECT_EQ(m_input.events, expected);
}

TEST_F(ApplicationWindow, ResizingFiresScreenResizedEventAndRecomputesTheGeometry)
{
    EXPECT_EQ(m_application->GetClientSize(), WINDOW_SIZE);
    m_window->SetClientSize(800, 500);
    // The new size arrives through the message pump, so the test waits for it instead of reading
    // it at once.
    ASSERT_TRUE(PumpUntil([this] { return m_application->GetClientSize() == IntVector2(800, 500); }));

    NamedProperties args = m_recorder.LatestArgumentsOf("ScreenResizedEvent");
    EXPECT_EQ(GetInt(args, "OldWidth"), 640);
    EXPECT_EQ(GetInt(args, "OldHeight"), 400);
    EXPECT_FLOAT_EQ(GetFloat(args, "OldRatio"), 1.6f);
    EXPECT_EQ(GetInt(args, "Width"), 800);
    EXPECT_EQ(GetInt(args, "Height"), 500);
    EXPECT_FLOAT_EQ(GetFloat(args, "Ratio"), 1.6f);
    // The deltas are new minus old: 800 - 640 and 500 - 400.
    EXPECT_EQ(GetInt(args, "DeltaX"), 160);
    EXPECT_EQ(GetInt(args, "DeltaY"), 100);
    // The default virtual screen, 1024 x 640, fills 800 x 500: 1.28 units per pixel.
    EXPECT_EQ(m_application->GetViewportBounds(), AABB2(0.0f, 0.0f, 800.0f, 500.0f));
    EXPECT_FLOAT_EQ(m_application->GetVirtualUnitsPerPixel().x, 1.28f);
    EXPECT_FLOAT_EQ(m_application->GetVirtualUnitsPerPixel().y, 1.28f);
    ASSERT_FALSE(m_renderer.viewportSizes.empty());
    EXPECT_EQ(m_renderer.viewportSizes.back(), IntVector2(800, 500));
}

TEST_F(ApplicationWindow, AMinimisedWindowKeepsItsGeometryUntilRestored)
{
    m_window->PushWindowEventForTest(PLATFORM_WINDOW_EVENT_MINIMIZED);
    // The zero size reported while minimised is ignored: there is no resize event, and the size,
    // viewport and scale stay at 640 x 400 and 1.6.
    m_window->PushWindowEventForTest(PLATFORM_WINDOW_EVENT_RESIZED, 0, 0);
    PumpPastQueuedEvents();
    EXPECT_EQ(m_recorder.CountOf("ScreenResizedEvent"), 0);
    EXPECT_EQ(m_application->GetClientSize(), WINDOW_SIZE);
    EXPECT_EQ(m_application->GetViewportBounds(), AABB2(0.0f, 0.0f, 640.0f, 400.0f));
    EXPECT_EQ(m_application->GetVirtualUnitsPerPixel(), Vector2(1.6f, 1.6f));

    // Restoring fires ScreenResizedEvent with the unchanged 640 x 400, so DeltaX is 0 and the old
    // ratio is still 1.6.
    m_window->PushWindowEventForTest(PLATFORM_WINDOW_EVENT_RESTORED);
    PumpPastQueuedEvents();
    NamedProperties args = m_recorder.LatestArgumentsOf("ScreenResizedEvent");
    EXPECT_EQ(GetInt(args, "Width"), 640);
    EXPECT_EQ(GetInt(args, "DeltaX"), 0);
    EXPECT_FLOAT_EQ(GetFloat(args, "OldRatio"), 1.6f);
}

TEST_F(ApplicationWindow, ThePumpTakesEventsForAtMostItsBudget)
{
    // Each reading of the clock moves it 1/64 s: readings at 1/64, 2/64 and 3/64 s are within 0.05 s.
    VornCore core(std::make_unique<SteppedTimeSystem>(1.0 / 64.0));
    for (int i = 0; i < 10; ++i) {
        // The first push is a fresh press and the other nine are repeats.
        m_window->PushKeyForTest(SCANCODE_A, true, i > 0, false);
    }
    m_application->BeginFrame();
    // One frame stops taking events once its budget is used, so it hands on at least one and at
    // most three of the ten.
    EXPECT_GE(m_input.events.size(), 1u);
    EXPECT_LE(m_input.events.size(), 3u);
    // Later frames drain the rest.
    EXPECT_TRUE(PumpUntil([this] { return m_input.events.size() == 10; }));
}

TEST_F(ApplicationWindow, NoEventIsTakenWhileTheGameQuits)
{
    m_game.RequestQuit();
    m_window->PushKeyForTest(SCANCODE_A, true, false, false);
    for (int frame = 0; frame < 5; ++frame) {
        m_application->BeginFrame();
    }
    EXPECT_TRUE(m_input.events.empty());
    PlatformWindowEvent waiting;
    // PollEvent still finds the key, so the pump left it queued instead of dropping it.
    EXPECT_TRUE(m_window->PollEvent(waiting)); // still queued
}

TEST_F(ApplicationWindow, TheToggleFullscreenCommandSwitchesBetweenModes)
{
    // The console is captured to check the log lines that the two switches print.
    ConsoleCapture console;
    IntVector2 desktop = m_application->GetDesktopSize();
    ASSERT_GT(desktop.x, 0);

    // Fired directly on the event system, the command switches at once, so the checks right after
    // it need no pumping.
    VornEventSystem::GetInstance().FireEvent("ToggleFullscreen", EmptyNamedProperties);
    EXPECT_FALSE(m_application->IsWindowed());
    EXPECT_TRUE(m_window->IsFullscreen());
    EXPECT_EQ(m_application->GetClientSize(), desktop);
    EXPECT_EQ(GetInt(m_recorder.LatestArgumentsOf("ScreenResizedEvent"), "Width"), desktop.x);
    EXPECT_TRUE(console.Contains("VornApplicationBasic_SDL::ToggleFullscreen : about to call SetFullscreen\n"));
    EXPECT_TRUE(console.Contains(Stringf("VornApplicationBasic_SDL::SetFullscreen : last physical size was "
                                         "(640,400); new physical size (native res) is (%d,%d)\n",
                                         desktop.x, desktop.y)));

    VornEventSystem::GetInstance().FireEvent("ToggleFullscreen", EmptyNamedProperties);
    EXPECT_TRUE(m_application->IsWindowed());
    EXPECT_FALSE(m_window->IsFullscreen());
    // Back in windowed mode, the window is 200 pixels smaller than the desktop each way, fitted to
    // 16:10, and that size arrives through the pump.
    IntVector2 windowed = FitSizeTo16By10(desktop - IntVector2(200, 200));
    EXPECT_TRUE(PumpUntil([&] { return m_application->GetClientSize() == windowed; }))
        << "client size " << m_application->GetClientSize().x << " x " << m_application->GetClientSize().y;
    EXPECT_TRUE(console.Contains("VornApplicationBasic_SDL::ToggleFullscreen : done calling SetWindowed\n"));
}

TEST_F(ApplicationWindow, CursorsLoadFromFilesUnderTheWorkingFolder)
{
    const char* dataFolder = std::getenv("VORN_TEST_DATA_DIR");
    // VORN_TEST_DATA_DIR, when set, names the data folder; otherwise data under the current folder
    // is used.
    WorkingFolderChange workingFolder(dataFolder ? dataFolder : "data");
    ConsoleCapture console;

    // Separators and letter case as a game written for another file system gives them.
    m_application->SetCursorFromFile("\\application\\POINTER.cur");
    EXPECT_TRUE(m_application->HasCustomCursor()) << console.GetAllText();
    m_application->BeginFrame();

    m_application->SetCursorFromFile("/Application/Missing.cur");
    EXPECT_FALSE(m_application->HasCustomCursor());
    // A missing file leaves no custom cursor and reports the path with the file's name.
    EXPECT_TRUE(console.Contains("Missing.cur\": the file could not be read"));

    m_application->SetCursorFromFile("Application/Pointer.cur");
    EXPECT_TRUE(m_application->HasCustomCursor()) << console.GetAllText();
    // An empty path removes the custom cursor.
    m_application->SetCursorFromFile("");
    EXPECT_FALSE(m_application->HasCustomCursor());
}

TEST_F(ApplicationWindow, ThePointerCanBeHiddenAndShownAgain)
{
    // Asserted first, since the rest of the test assumes the pointer starts out visible.
    ASSERT_TRUE(PlatformIsCursorVisible());
    PlatformSetCursorVisible(false);
    EXPECT_FALSE(PlatformIsCursorVisible());
    PlatformSetCursorVisible(true);
    EXPECT_TRUE(PlatformIsCursorVisible());
}

TEST_F(ApplicationWindow, AFullScreenWindowLeavesFullScreenWhenTheProgramEnds)
{
    // The fixture's windowed application is destroyed before a full-screen one at desktop size is
    // created.
    m_application.reset();
    IntVector2 desktop;
    PlatformGetDesktopSize(desktop.x, desktop.y);
    CreateApplication(desktop, 1);
    ASSERT_TRUE(m_window->IsFullscreen());
    EXPECT_FALSE(m_application->IsWindowed());

    // What the exit runs for windows nobody destroyed.
    PlatformCloseAllWindows();
    // The window object is still reachable after closing, and it reports itself closed and no
    // longer full screen.
    EXPECT_FALSE(m_window->IsOpen());
    EXPECT_FALSE(m_window->IsFullscreen());
    m_application->BeginFrame(); // a closed window is quiet, not a crash
}

TEST(ApplicationWithoutDisplay, CreatingTheWindowFailsWithAClearMessage)
{
    // Both display variables are unset and SDL is held to the X11 driver, so no display can be
    // found.
    EnvironmentScope environment(
        {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::string("x11")}});
    TestGameModule game;
    VornApplicationBasic_SDL application;
    // Without a display, the desktop size reads as 0 x 0.
    EXPECT_EQ(application.GetDesktopSize(), IntVector2(0, 0));

    VornException failure = CatchVornFailure([&] { application.CreateAppWindow({640, 400}, 0, 0); });
    EXPECT_EQ(failure.m_caption, "VornApplicationBasic_SDL");
    // rfind from position 0 can only match at the start, so this checks a prefix; the cause of the
    // failure follows it.
    EXPECT_EQ(failure.m_message.rfind("Could not create the application window (640 x 400, windowed): ", 0), 0u)
        << failure.m_message;
    // The failed creation leaves no window, and a frame without one still runs.
    EXPECT_EQ(application.GetDC(), nullptr);
    application.BeginFrame();
}

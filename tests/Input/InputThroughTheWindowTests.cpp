// Input from the window system to its takers: events are queued as the window system would queue them, travel
// through the application's message pump into the input module, and from there to the real console and a
// game module that records what reaches it. A key press nobody takes ends at the application's developer
// shortcuts.
#include "Application/VornApplicationBasic_SDL.h"
#include "Application/VornGameModule.h"
#include "Console/VornCommandConsoleBasic.h"
#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/VornCore.h"
#include "Input/VornInputBasic_SDL.h"
#include "InputTestSupport.h"
#include "Platform/PlatformTime.h"
#include "Platform/PlatformWindow.h"
#include "support/DisplayCheck.h"
#include "support/EnvironmentVariableForTest.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace {

// USB HID usages of the keys the tests press.
constexpr int SCANCODE_A = 4;
constexpr int SCANCODE_B = 5;
constexpr int SCANCODE_C = 6;
constexpr int SCANCODE_GRAVE = 53; // the console key
constexpr int SCANCODE_F11 = 68;

// Counts the close requests, which the tests queue behind their events to know when those were handled.
class QuitCounter : public EventRecipient
{
public:
    QuitCounter() { RegisterEvent("QuitGameEvent", this, &QuitCounter::OnQuitGame); }
    int count = 0;

private:
    void OnQuitGame(NamedProperties&) { ++count; }
};

class InputThroughTheWindow : public testing::Test
{
protected:
    static constexpr IntVector2 WINDOW_SIZE{640, 400};

    void SetUp() override
    {
        if (!HasXDisplay()) {
            GTEST_SKIP() << "needs a display; make test runs the tests under Xvfb";
        }
        m_application = std::make_unique<VornApplicationBasic_SDL>();
        m_application->SetUserDataFolderName("Quillon/"); // the console's logs go there
        m_application->Startup();
        m_console = std::make_unique<VornCommandConsoleBasic>();
        m_console->Startup();
        m_input = std::make_unique<VornInputBasic_SDL>(VornGameModule::GetInputEventConsumers());
        m_input->Startup();
        m_application->CreateAppWindow(WINDOW_SIZE, 0, 0);
        m_window = m_application->GetDC();
        ASSERT_NE(m_window, nullptr);
        // Let the window system's own news (shown, placed, focused) pass before the test's events.
        for (int frame = 0; frame < 20; ++frame) {
            RunFrame();
            PlatformSleepMilliseconds(5);
        }
        m_window->PushWindowEventForTest(PLATFORM_WINDOW_EVENT_FOCUS_GAINED);
        ASSERT_TRUE(PumpUntil([this] { return m_application->HasFocus() && m_input->HasFocus(); }));
        m_game.events.clear();
        m_game.keyDownWhenReceived.clear();
    }

    void TearDown() override
    {
        if (m_input) {
            m_input->Shutdown();
        }
        if (m_console) {
            m_console->Shutdown();
        }
        VornCore::SetDeveloperFeaturesOn(false);
    }

    // The input part of a frame: the message pump, then the input module's pointer tracking.
    void RunFrame()
    {
        m_application->BeginFrame();
        m_input->BeginFrame();
    }

    // Runs frames until the condition holds; false after three seconds without it.
    bool PumpUntil(const std::function<bool()>& isDone)
    {
        uint64_t start = PlatformGetPerformanceCounter();
        uint64_t limit = PlatformGetPerformanceFrequency() * 3;
        while (PlatformGetPerformanceCounter() - start < limit) {
            RunFrame();
            if (isDone()) {
                return true;
            }
            PlatformSleepMilliseconds(2);
        }
        return false;
    }

    void PumpPastQueuedEvents()
    {
        int quitsBefore = m_quits.count;
        m_window->PushWindowEventForTest(PLATFORM_WINDOW_EVENT_CLOSE);
        ASSERT_TRUE(PumpUntil([&] { return m_quits.count > quitsBefore; }));
    }

    // A key pressed, typing its text, and released.
    void TypeKey(int scancode, const char* text)
    {
        m_window->PushKeyForTest(scancode, true, false, false);
        m_window->PushTextForTest(text);
        m_window->PushKeyForTest(scancode, false, false, false);
    }

    bool IsShowingFPS() { return VornCore::GetCurrentProperty<bool>("ShowFPS", false); }

    TemporaryFolder m_userData;
    EnvironmentVariableForTest m_dataHome{"XDG_DATA_HOME", m_userData.GetPath().c_str()};
    VornCore m_core;
    RecordingGameModule m_game;
    QuitCounter m_quits;
    std::unique_ptr<VornApplicationBasic_SDL> m_application;
    std::unique_ptr<VornCommandConsoleBasic> m_console;
    std::unique_ptr<VornInputBasic_SDL> m_input;
    PlatformWindow* m_window = nullptr;
};

} // namespace

TEST_F(InputThroughTheWindow, TheOpenCommandLineTakesTypedKeysBeforeTheGame)
{
    m_console->SetCommandLineMode(true, false);
    TypeKey(SCANCODE_A, "a");
    TypeKey(SCANCODE_GRAVE, "`");
    m_window->PushKeyForTest(SCANCODE_B, true, false, false); // held
    PumpPastQueuedEvents();

    EXPECT_EQ(m_console->GetCommandSystem().GetCommandLine(), "a");
    // Only the console key goes on, to the game's developer key that closes the console.
    const std::vector<ReceivedInputEvent> onlyTheConsoleKey = {{INPUT_EVENT_KEYDOWN, 192}, {INPUT_EVENT_KEYUP, 192}};
    EXPECT_EQ(m_game.events, onlyTheConsoleKey);
    // The key table counts what the console took.
    EXPECT_TRUE(m_input->IsKeyDown('B'));

    m_console->SetCommandLineMode(false, false);
    m_window->PushKeyForTest(SCANCODE_B, false, false, false);
    TypeKey(SCANCODE_C, "c");
    PumpPastQueuedEvents();
    const std::vector<ReceivedInputEvent> expected = {
        {INPUT_EVENT_KEYDOWN, 192}, {INPUT_EVENT_KEYUP, 192}, {INPUT_EVENT_KEYUP, 'B'},
        {INPUT_EVENT_KEYDOWN, 'C'}, {INPUT_EVENT_CHAR, 'c'},  {INPUT_EVENT_KEYUP, 'C'},
    };
    EXPECT_EQ(m_game.events, expected);
    EXPECT_EQ(m_console->GetCommandSystem().GetCommandLine(), "a");
    EXPECT_FALSE(m_input->IsKeyDown('B'));
}

TEST_F(InputThroughTheWindow, KeyPressesNobodyTakesReachTheDeveloperShortcuts)
{
    VornCore::SetDeveloperFeaturesOn(true);
    struct Case
    {
        const char* name;
        bool isCommandLineOpen;
        bool gameTakesF11;
        bool togglesShowFPS;
    };
    const Case cases[] = {
        {"nobody takes F11", false, false, true},
        {"the game takes F11", false, true, false},
        {"the open command line takes F11", true, false, false},
    };
    for (const Case& c : cases) {
        m_core.GetProperties().Set("ShowFPS", false);
        m_console->SetCommandLineMode(c.isCommandLineOpen, false);
        m_game.taken.clear();
        if (c.gameTakesF11) {
            m_game.taken.insert({INPUT_EVENT_KEYDOWN, 122});
        }
        m_window->PushKeyForTest(SCANCODE_F11, true, false, false);
        m_window->PushKeyForTest(SCANCODE_F11, true, true, false); // repeats never reach the shortcuts
        m_window->PushKeyForTest(SCANCODE_F11, false, false, false);
        PumpPastQueuedEvents();
        EXPECT_EQ(IsShowingFPS(), c.togglesShowFPS) << c.name;
    }
}

TEST_F(InputThroughTheWindow, MouseButtonsAreKeysOneAndTwo)
{
    m_window->PushMouseButtonForTest(PLATFORM_MOUSE_BUTTON_LEFT, true);
    m_window->PushMouseButtonForTest(PLATFORM_MOUSE_BUTTON_RIGHT, true);
    m_window->PushMouseButtonForTest(PLATFORM_MOUSE_BUTTON_LEFT, false);
    m_window->PushMouseWheelForTest(2.0f);
    PumpPastQueuedEvents();

    EXPECT_FALSE(m_input->IsKeyDown(1));
    EXPECT_TRUE(m_input->IsKeyDown(2));
    const std::vector<ReceivedInputEvent> expected = {
        {INPUT_EVENT_KEYDOWN, 1}, {INPUT_EVENT_KEYDOWN, 2}, {INPUT_EVENT_KEYUP, 1}, {INPUT_EVENT_MOUSEWHEELUP, 2}};
    EXPECT_EQ(m_game.events, expected);
    // Each button's key as the game saw it when its press or release arrived.
    const std::vector<bool> downWhenReceived = {true, true, false};
    m_game.keyDownWhenReceived.resize(3);
    EXPECT_EQ(m_game.keyDownWhenReceived, downWhenReceived);
}

TEST_F(InputThroughTheWindow, LosingTheWindowsFocusLetsGoOfEveryKey)
{
    m_window->PushKeyForTest(SCANCODE_A, true, false, false);
    ASSERT_TRUE(PumpUntil([this] { return m_input->IsKeyDown('A'); }));

    m_window->PushWindowEventForTest(PLATFORM_WINDOW_EVENT_FOCUS_LOST);
    ASSERT_TRUE(PumpUntil([this] { return !m_input->HasFocus(); }));
    EXPECT_FALSE(m_input->IsKeyDown('A'));
    EXPECT_EQ(m_input->GetMouseDelta(), IntVector2(0, 0));

    m_window->PushWindowEventForTest(PLATFORM_WINDOW_EVENT_FOCUS_GAINED);
    ASSERT_TRUE(PumpUntil([this] { return m_input->HasFocus(); }));
    m_window->PushKeyForTest(SCANCODE_A, true, true, false);
    ASSERT_TRUE(PumpUntil([this] { return m_input->IsKeyDown('A'); }));
}

TEST_F(InputThroughTheWindow, ThePointerIsPlacedOnTheLetterboxedVirtualScreen)
{
    // 640 x 400 showing 1024 x 768: a 533.33-pixel-wide viewport from x = 53.33, 1.92 units per pixel.
    m_application->SetVirtualScreenSize(Vector2(1024.0f, 768.0f));
    IntVector2 screen;
    m_application->ClientToScreen(100, 101, &screen.x, &screen.y);
    PlatformSetGlobalMousePosition(screen.x, screen.y);
    RunFrame();

    IntVector2 client;
    m_input->GetMouseClientPosition(&client.x, &client.y);
    EXPECT_EQ(client, IntVector2(100, 101));
    IntVector2 virtualScreen;
    m_input->GetMouseVirtualScreenPosition(&virtualScreen.x, &virtualScreen.y);
    EXPECT_EQ(virtualScreen, IntVector2(89, 193)); // 46.67 * 1.92 = 89.6 and 101 * 1.92 = 193.92
}

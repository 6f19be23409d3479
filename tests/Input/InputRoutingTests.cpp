// The order in which the input module offers an event: the console, the core, the UI, then the game; the
// first taker ends the routing.
#include "Application/VornGameModule.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornUIInterface.h"
#include "Core/VornCore.h"
#include "Input/VornInputBasic_SDL.h"
#include "InputTestSupport.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using OfferLog = std::vector<std::string>;

class RecordingConsole : public ConsoleCapture
{
public:
    explicit RecordingConsole(OfferLog& log) : m_log(log) {}
    bool HandleInputEvent(int, int) override
    {
        m_log.push_back("console");
        return takesEverything;
    }
    bool takesEverything = false;

private:
    OfferLog& m_log;
};

class RecordingCore : public VornCore
{
public:
    explicit RecordingCore(OfferLog& log) : m_log(log) {}
    bool HandleInputEvent(int eventType, int code) override
    {
        m_log.push_back("core");
        return VornCore::HandleInputEvent(eventType, code);
    }

private:
    OfferLog& m_log;
};

// Minimal UI module whose widget calls do nothing; only HandleInputEvent matters here, logging its
// turn and taking the event when takesEverything is set.
class LoggingUIModule : public VornUIInterface
{
public:
    explicit LoggingUIModule(OfferLog& log) : m_log(log) {}
    int CreateWidgetFromDefinition(NamedProperties&) override { return -1; }
    bool DeleteWidget(int) override { return false; }
    void SetWidgetProperties(int, NamedProperties&) override {}
    void SetWidgetStateProperties(int, UIState, NamedProperties&) override {}
    bool HandleInputEvent(int, int) override
    {
        m_log.push_back("ui");
        return takesEverything;
    }
    bool takesEverything = false;

private:
    OfferLog& m_log;
};

// Game module that logs its turn and then answers as RecordingGameModule, which also records the
// event and takes it when takesEverything is set.
class LoggingGameModule : public RecordingGameModule
{
public:
    explicit LoggingGameModule(OfferLog& log) : m_log(log) {}
    bool HandleInputEvent(int kind, int code) override
    {
        m_log.push_back("game");
        return RecordingGameModule::HandleInputEvent(kind, code);
    }

private:
    OfferLog& m_log;
};

} // namespace

// Each case builds fresh modules and a fresh input module; the log shows who was offered the key.
// In the console case the UI and the game are also willing, yet only the console is logged, which
// shows that routing stops at the first taker.
TEST(InputRouting, TheFirstTakerEndsTheRouting)
{
    struct Case
    {
        const char* name;
        bool consoleTakes;
        bool uiTakes;
        bool gameTakes;
        OfferLog offeredTo;
        bool isConsumed;
    };
    const Case cases[] = {
        {"nobody takes", false, false, false, {"console", "core", "ui", "game"}, false},
        {"the console takes", true, true, true, {"console"}, true},
        {"the UI takes", false, true, true, {"console", "core", "ui"}, true},
        {"the game takes", false, false, true, {"console", "core", "ui", "game"}, true},
    };
    for (const Case& c : cases) {
        OfferLog log;
        RecordingConsole console(log);
        RecordingCore core(log);
        LoggingUIModule ui(log);
        LoggingGameModule game(log);
        VornInputBasic_SDL input(VornGameModule::GetInputEventConsumers());
        console.takesEverything = c.consoleTakes;
        ui.takesEverything = c.uiTakes;
        game.takesEverything = c.gameTakes;

        // ProcessInputEvent returns true only when some module took the event.
        EXPECT_EQ(input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, 'Q', 0), c.isConsumed) << c.name;
        EXPECT_EQ(log, c.offeredTo) << c.name;
    }
}

// Every event kind, INPUT_EVENT_NONE included, must reach the game in order with its kind and code
// unchanged.
TEST(InputRouting, EveryKindTravelsTheSameRoad)
{
    OfferLog log;
    LoggingGameModule game(log);
    VornInputBasic_SDL input(VornGameModule::GetInputEventConsumers());
    const std::vector<ReceivedInputEvent> sent = {
        {INPUT_EVENT_KEYDOWN, 'A'}, {INPUT_EVENT_KEYREPEAT, 'A'},  {INPUT_EVENT_CHAR, 'a'},
        {INPUT_EVENT_KEYUP, 'A'},   {INPUT_EVENT_MOUSEWHEELUP, 2}, {INPUT_EVENT_MOUSEWHEELDOWN, 1},
        {INPUT_EVENT_MOUSEMOVE, 0}, {INPUT_EVENT_KEYDOWN, 1},      {INPUT_EVENT_NONE, 0},
    };
    for (const ReceivedInputEvent& event : sent) {
        input.ProcessInputEvent(event.kind, event.code, 0);
    }
    EXPECT_EQ(game.events, sent);
}

TEST(InputRouting, MissingModulesAreSkipped)
{
    // With no modules present, routing ends unconsumed; once only a game module exists, it alone
    // still receives the event and can take it.
    VornInputBasic_SDL input(VornGameModule::GetInputEventConsumers());
    // Nobody at all: not consumed.
    EXPECT_FALSE(input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, 'A', 0));

    // No console and no core: the game still gets it.
    RecordingGameModule game;
    game.takesEverything = true;
    EXPECT_TRUE(input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, 'B', 0));
    const std::vector<ReceivedInputEvent> expected = {{INPUT_EVENT_KEYDOWN, 'B'}};
    EXPECT_EQ(game.events, expected);
}

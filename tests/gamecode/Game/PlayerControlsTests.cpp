// Players and their control bindings: reading them from Game.xml, key events matched against them, and the
// hold bindings applied every frame from the keys that are down. The fixture game Controls has a yard with
// two entities of player 1, one of player 2 and one of nobody.
#include "gamecode/GameTestSupport.h"

#include "gamecode/Game/Players.h"

#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornInputInterface.h"

#include <set>

namespace {

// An input module whose keys are down when the test says so.
class HeldKeys : public VornInputInterface
{
public:
    bool ProcessInputEvent(int, int, int) override { return false; }
    bool SetInputParameters(float, float) override { return true; }
    bool IsKeyDown(unsigned char key) override { return down.count(key) > 0; }
    void GetMouseClientPosition(int* x, int* y) override { *x = *y = 0; }
    void GetMouseVirtualScreenPosition(int* x, int* y) override { *x = *y = 0; }
    void SetMouseCaptured(bool) override {}
    IntVector2 GetMouseDelta() override { return IntVector2(); }

    std::set<int> down;
};

// Records the events the bindings fire, with the eventName each carried ("-" for none).
class FiredEvents : public EventRecipient
{
public:
    FiredEvents()
    {
        RegisterEvent("Ring", this, &FiredEvents::OnRing);
        RegisterEvent("Rumble", this, &FiredEvents::OnRumble);
    }

    std::vector<std::string> fired;

private:
    void Record(const char* name, NamedProperties& args)
    {
        std::string eventName = "-";
        args.Get("eventName", eventName);
        fired.push_back(std::string(name) + ":" + eventName);
    }
    void OnRing(NamedProperties& args) { Record("Ring", args); }
    void OnRumble(NamedProperties& args) { Record("Rumble", args); }
};

// The four intentions that the bindings set, as "LRUD" letters of those that are on, and J for jump.
std::string IntentionLetters(const QuillonEntity& entity)
{
    std::string text;
    text += entity.m_left ? "L" : "";
    text += entity.m_right ? "R" : "";
    text += entity.m_up ? "U" : "";
    text += entity.m_down ? "D" : "";
    text += entity.m_jump ? "J" : "";
    return text;
}

class PlayerControls : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_game = &LoadGame("gamecode/Controls");
        m_game->OpenMap("Yard");
    }

    const QuillonEntity& EntityInSlot(size_t slot) const { return *m_game->GetCurrentMap()->GetEntities()[slot]; }

    QuillonGame* m_game = nullptr;
};

} // namespace

TEST(KeyNames, GiveTheVirtualKeyCodesOfNamedKeysAndOfSingleCharacters)
{
    struct Case
    {
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"SPACE", 32},      {"space", 32}, {" ", 32},       {"ENTER", 13},     {"Tab", 9},
        {"TILDE", 192},     {"~", 192},    {"UpArrow", 38}, {"downarrow", 40}, {"LEFTARROW", 37},
        {"RightArrow", 39}, {"a", 65},     {"A", 65},       {"1", 49},         {"/", 47},
        {"F1", -1},         {"", -1},      {"Up", -1},      {"\xe9", 233},     {"LEFT ARROW", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseKeyName(c.text), c.code) << "'" << c.text << "'";
    }
}

TEST(ControlKeywords, ReadActionsAndCommandsLowerCasedWithTheirFallbacks)
{
    struct Case
    {
        const char* text;
        int value;
    };
    const Case actions[] = {{"press", 0}, {"Release", 1}, {"HOLD", 2}, {"held", 0}, {"", 0}};
    for (const Case& c : actions) {
        EXPECT_EQ(ParseControlAction(c.text), c.value) << c.text;
    }
    const Case commands[] = {
        {"moveup", 0},         {"MoveDown", 1},        {"moveleft", 2},       {"moveright", 3},
        {"stopmovingup", 4},   {"StopMovingDown", 5},  {"stopmovingleft", 6}, {"stopmovingright", 7},
        {"jump", 8},           {"FireEvent", 9},       {"useworld", 10},      {"useinventory0", 11},
        {"UseInventory9", 20}, {"useinventory10", 10}, {"walk", 10},          {"", 10},
    };
    for (const Case& c : commands) {
        EXPECT_EQ(ParsePlayerCommand(c.text), c.value) << c.text;
    }
}

// Player0 is allowed and never read; Player4 is never reached without a Player3. A child of Controls that is
// not a Control is passed over without a word.
TEST_F(PlayerControls, ReadsThePlayersUpToTheFirstMissingOneAndAnnouncesEachBinding)
{
    const std::vector<Player>& players = m_game->GetPlayers();

    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].name, "Ann");
    EXPECT_EQ(players[1].name, "Player2");
    ASSERT_EQ(players[0].bindings.size(), 9u);
    ASSERT_EQ(players[1].bindings.size(), 2u);
    struct Expected
    {
        int key;
        int action;
        int command;
        const char* options;
    };
    const Expected ann[] = {
        {37, CONTROL_ACTION_PRESS, PLAYER_COMMAND_MOVE_LEFT, ""},
        {37, CONTROL_ACTION_RELEASE, PLAYER_COMMAND_STOP_MOVING_LEFT, ""},
        {'D', CONTROL_ACTION_HOLD, PLAYER_COMMAND_MOVE_RIGHT, ""},
        {'S', CONTROL_ACTION_HOLD, PLAYER_COMMAND_STOP_MOVING_DOWN, ""},
        {32, CONTROL_ACTION_PRESS, PLAYER_COMMAND_JUMP, ""},
        {'E', CONTROL_ACTION_PRESS, PLAYER_COMMAND_FIRE_EVENT, "Ring"},
        {'R', CONTROL_ACTION_HOLD, PLAYER_COMMAND_FIRE_EVENT, "Rumble"},
        {'U', CONTROL_ACTION_RELEASE, PLAYER_COMMAND_USE_INVENTORY_0 + 3, ""},
        {-1, CONTROL_ACTION_HOLD, PLAYER_COMMAND_MOVE_UP, ""},
    };
    for (size_t i = 0; i < std::size(ann); ++i) {
        const ControlBinding& binding = players[0].bindings[i];
        EXPECT_EQ(binding.key, ann[i].key) << i;
        EXPECT_EQ(binding.action, ann[i].action) << i;
        EXPECT_EQ(binding.command, ann[i].command) << i;
        EXPECT_EQ(binding.commandOptions, ann[i].options) << i;
    }

    const std::vector<CapturedConsoleLine> found = LinesContaining("Found control binding");
    ASSERT_EQ(found.size(), 11u);
    EXPECT_EQ(found[0].text, "  Found control binding for player Player1: press LeftArrow = moveLeft ()\n");
    EXPECT_EQ(found[5].text, "  Found control binding for player Player1: press E = fireevent (Ring)\n");
    EXPECT_EQ(found[9].text, "  Found control binding for player Player2: press LEFTARROW = moveright ()\n");
    for (const CapturedConsoleLine& line : found) {
        EXPECT_TRUE(SameColor(line.color, PROGRESS_DETAIL)) << line.text;
    }
}

TEST(ReadPlayers, RefusesAControlWithoutItsThreeAttributesOrWithAnotherOne)
{
    ConsoleCapture console;
    const char* controls[] = {
        "<Control action=\"press\" command=\"jump\"/>",
        "<Control key=\"A\" command=\"jump\"/>",
        "<Control key=\"A\" action=\"press\"/>",
        "<Control key=\"A\" action=\"press\" command=\"jump\" repeat=\"yes\"/>",
    };
    for (const char* control : controls) {
        const std::string players =
            std::string("<Players><Player1><Controls>") + control + "</Controls></Player1></Players>";
        CatchVornFailure([&] { ReadPlayers(ParseElement(players), TestFile()); });
    }
    CatchVornFailure([&] { ReadPlayers(ParseElement("<Players count=\"1\"/>"), TestFile()); });
    CatchVornFailure([&] { ReadPlayers(ParseElement("<Players><Player1 colour=\"red\"/></Players>"), TestFile()); });
}

// Press bindings act on a key down only, release bindings on a key up, hold bindings on any kind. An event
// is handled when a binding that is not fireevent reached an entity of its player.
TEST_F(PlayerControls, MatchesKeyEventsAgainstEveryPlayersBindings)
{
    FiredEvents events;
    struct Step
    {
        int kind;
        int code;
        bool handled;
        const char* first; // the intentions of the first player-1 entity afterwards
        const char* third; // of the player-2 entity
        const char* fired; // the events fired, joined
    };
    const Step steps[] = {
        {INPUT_EVENT_KEYDOWN, 37, true, "L", "R", ""},
        {INPUT_EVENT_KEYREPEAT, 37, false, "L", "R", ""},
        {INPUT_EVENT_KEYUP, 37, true, "", "R", ""},
        {INPUT_EVENT_KEYDOWN, 'K', true, "", "RD", ""},
        {INPUT_EVENT_KEYDOWN, 'E', false, "", "RD", "Ring:Ring "},
        {INPUT_EVENT_KEYUP, 'E', false, "", "RD", ""},
        {INPUT_EVENT_KEYDOWN, 'U', false, "", "RD", ""},
        {INPUT_EVENT_KEYUP, 'U', true, "", "RD", ""},
        {INPUT_EVENT_KEYUP, 'D', true, "R", "RD", ""},
        {INPUT_EVENT_CHAR, 'S', true, "R", "RD", ""},
        {INPUT_EVENT_MOUSEMOVE, 'R', false, "R", "RD", "Rumble:Rumble "},
        {INPUT_EVENT_KEYDOWN, 32, true, "RJ", "RD", ""},
        {INPUT_EVENT_KEYDOWN, 'Q', false, "RJ", "RD", ""},
        {INPUT_EVENT_KEYDOWN, 'F', false, "RJ", "RD", ""},
    };
    for (const Step& step : steps) {
        events.fired.clear();

        const bool handled = m_game->HandleInputEvent(step.kind, step.code);

        std::string fired;
        for (const std::string& event : events.fired) {
            fired += event + " ";
        }
        const std::string what = std::string(GetInputEventTypeName(step.kind)) + " " + std::to_string(step.code);
        EXPECT_EQ(handled, step.handled) << what;
        EXPECT_EQ(IntentionLetters(EntityInSlot(0)), step.first) << what;
        EXPECT_EQ(IntentionLetters(EntityInSlot(1)), step.first) << what;
        EXPECT_EQ(IntentionLetters(EntityInSlot(2)), step.third) << what;
        EXPECT_EQ(IntentionLetters(EntityInSlot(3)), "") << what;
        EXPECT_EQ(fired, step.fired) << what;
    }
}

TEST_F(PlayerControls, HandlesNothingWithoutAnOpenMapOrWithoutAnEntityOfThePlayer)
{
    FiredEvents events;
    m_game->CloseMap();

    EXPECT_FALSE(m_game->HandleInputEvent(INPUT_EVENT_KEYDOWN, 'E'));
    EXPECT_FALSE(m_game->HandleInputEvent(INPUT_EVENT_KEYDOWN, 37));
    EXPECT_TRUE(events.fired.empty());

    m_game->OpenMap("Yard");
    QuillonEntity& secondPlayer = const_cast<QuillonEntity&>(EntityInSlot(2));
    secondPlayer.m_controller = CONTROLLER_NONE;
    EXPECT_FALSE(m_game->HandleInputEvent(INPUT_EVENT_KEYDOWN, 'K'));
    EXPECT_FALSE(secondPlayer.m_down);
}

// A hold binding sets its intention exactly as long as its key is down, whatever other bindings did in
// between; one that stops moving therefore sets it while its key is up. A hold fireevent fires in every
// frame its key is down, with no eventName; a key no name was found for is never asked about.
TEST_F(PlayerControls, HoldBindingsFollowTheKeysDownInEveryFrame)
{
    HeldKeys keys;
    FiredEvents events;
    QuillonMap& map = *m_game->GetCurrentMap();
    struct Frame
    {
        std::set<int> down;
        bool pressLeftBefore; // the left arrow's key down before the frame
        const char* intentions;
        const char* third; // player 2's entity, which only the left arrow's press moves
        int rumbles;
    };
    const Frame frames[] = {
        {{}, false, "D", "", 0},          {{'D'}, false, "RD", "", 0},  {{'D', 'S'}, true, "LR", "R", 0},
        {{'S', 'R'}, false, "L", "R", 1}, {{'R'}, false, "LD", "R", 2}, {{}, false, "LD", "R", 2},
    };
    for (const Frame& frame : frames) {
        keys.down = frame.down;
        if (frame.pressLeftBefore) {
            m_game->HandleInputEvent(INPUT_EVENT_KEYDOWN, 37);
        }

        m_game->ProcessPlayerCommands(map);

        EXPECT_EQ(IntentionLetters(EntityInSlot(0)), frame.intentions);
        EXPECT_EQ(IntentionLetters(EntityInSlot(1)), frame.intentions);
        EXPECT_EQ(IntentionLetters(EntityInSlot(2)), frame.third);
        EXPECT_EQ(static_cast<int>(events.fired.size()), frame.rumbles);
    }
    EXPECT_EQ(events.fired.back(), "Rumble:-");
}

// What is typed into the console's open command line is nobody's control: the hold bindings find every key
// up (the stop-moving one therefore acts) and fire no event until the command line closes.
TEST_F(PlayerControls, HoldBindingsSeeNoKeyWhileTheConsoleCommandLineIsOpen)
{
    HeldKeys keys;
    FiredEvents events;
    QuillonMap& map = *m_game->GetCurrentMap();
    keys.down = {'D', 'S', 'R', 32};

    m_console.SetCommandLineMode(true, false);
    m_game->ProcessPlayerCommands(map);
    EXPECT_EQ(IntentionLetters(EntityInSlot(0)), "D");
    EXPECT_TRUE(events.fired.empty());

    m_console.SetCommandLineMode(false, false);
    m_game->ProcessPlayerCommands(map);
    EXPECT_EQ(IntentionLetters(EntityInSlot(0)), "R");
    EXPECT_EQ(events.fired.size(), 1u);
}

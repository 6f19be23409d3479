/*
 * Checks QuillonObject, the base for things placed in a map: health clamping and death, debug
 * text, gathering the commands of triggers whose flag requirements hold, and answering named
 * events. TestObject overrides only GetBounds, so the base can be built directly. The event tests
 * load the Basic game, open a map and fire "Ring" through the global event system with an
 * eventName argument.
 */
#include "gamecode/GameTestSupport.h"

#include "gamecode/World/QuillonObject.h"

#include "Core/Events/VornEventSystem.h"

namespace {

class TestObject : public QuillonObject
{
public:
    AABB2 GetBounds() const override { return AABB2(); }
};

int FireEventNamed(const std::string& eventName, const std::string& eventNameProperty)
{
    // The event's name and its eventName argument are passed separately, so tests can show which
    // one the objects print and match.
    NamedProperties args;
    args.Set("eventName", eventNameProperty);
    return VornEventSystem::GetInstance().FireEvent(eventName, args);
}

} // namespace

TEST(QuillonObjectDamage, KeepsHealthBetweenZeroAndFullHealth)
{
    struct Case
    {
        std::vector<float> damages;
        float health;
    };
    // Negative damage heals but never past full health 100, and damage beyond the remaining health
    // stops at 0: 30 then -50 goes 70 then 100.
    const Case cases[] = {
        {{30.0f}, 70.0f}, {{30.0f, -50.0f}, 100.0f}, {{-20.0f}, 100.0f}, {{250.0f}, 0.0f}, {{99.995f}, 0.005f},
    };
    for (const Case& c : cases) {
        TestObject object;
        for (float damage : c.damages) {
            object.TakeDamage(damage);
        }
        // EXPECT_NEAR allows for float rounding in 100 - 99.995.
        EXPECT_NEAR(object.m_health, c.health, 1e-5f) << c.damages.front();
    }
}

class QuillonObjectDeath : public GameTest
{
};

TEST_F(QuillonObjectDeath, DiesOnceBelowAHundredthWithTheFlagDeadAndTheGameClocksTime)
{
    TestObject object;
    m_host.m_gameClock.m_time = 12.5;

    // This leaves 0.005, below a hundredth, so the object dies. m_dead is set, the Dead flag is
    // added, the game clock's 12.5 is recorded, and one grey line is printed.
    object.TakeDamage(99.995f);

    EXPECT_TRUE(object.m_dead);
    EXPECT_TRUE(object.m_flags.HasFlag("dead"));
    EXPECT_EQ(object.m_birthTime, 12.5);
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "A QuillonObject died.\n");
    EXPECT_TRUE(SameColor(m_console.lines[0].color, Rgba(128, 128, 128)));

    m_host.m_gameClock.m_time = 20.0;
    // Damage after death prints nothing more and keeps the recorded time, although the clock has
    // moved on to 20.
    object.TakeDamage(5.0f);
    EXPECT_EQ(object.m_birthTime, 12.5);
    EXPECT_EQ(m_console.lines.size(), 1u);
}

// The flag, not the dead field, decides: an object that carries "Dead" from its data never dies, and one
// whose flag is taken away dies (again) at the next damage that leaves it below a hundredth.
TEST_F(QuillonObjectDeath, FollowsTheFlagDeadRatherThanTheDeadField)
{
    TestObject object;
    object.m_flags.ApplyFlagList("Dead");

    object.TakeDamage(500.0f);
    EXPECT_FALSE(object.m_dead);
    EXPECT_EQ(object.m_health, 0.0f);
    EXPECT_TRUE(m_console.lines.empty());

    // RemoveFlag matches in any case, so "dead" removes "Dead".
    object.m_flags.RemoveFlag("dead");
    object.TakeDamage(1.0f);
    EXPECT_TRUE(object.m_dead);
    EXPECT_EQ(m_console.lines.size(), 1u);
}

TEST_F(QuillonObjectDeath, IsBornAtTheLoadedGamesTimeOrAtZeroWithoutAGame)
{
    TestObject beforeAnyGame;
    EXPECT_EQ(beforeAnyGame.m_birthTime, 0.0);

    m_host.m_gameClock.m_time = 7.25;
    // Once a game is loaded, new objects take its clock's time: the 7.25 set on the host
    // beforehand.
    LoadGame("gamecode/Bare");
    TestObject duringTheGame;

    EXPECT_EQ(duringTheGame.m_birthTime, 7.25);
}

TEST(QuillonObject, DescribesItselfInOneLineOfABoxThreeHundredAndFiftyWide)
{
    TestObject object;
    object.m_name = "Lamp";
    std::vector<std::string> lines;

    object.GetDebugTextLines(lines);

    EXPECT_EQ(lines, std::vector<std::string>{"Object: Lamp"});
    // For one line of height 20 the box is 350 by 22 (20 x 1.1).
    EXPECT_EQ(object.GetDebugTextBoxSize(20.0f), Vector2(350.0f, 20.0f * 1.1f));
    EXPECT_FALSE(object.IsEntity());
}

TEST(QuillonObject, GathersTheCommandsOfTheTriggersWhoseRequirementsHold)
{
    XMLNode element = ParseElement("<EntityType name=\"Door\">"
                                   "<Trigger type=\"startOverlapWithEntity\" ifOtherHasFlags=\"Key\">"
                                   "<Open/></Trigger>"
                                   "<Trigger type=\"startOverlapWithEntity\" ifIHaveFlags=\"!Locked\">"
                                   "<Creak value=\"loud\"/></Trigger>"
                                   "<Trigger type=\"event\" event=\"Knock\"><Answer/></Trigger>"
                                   "<Trigger type=\"event\" event=\"Bell\"><Ring/></Trigger>"
                                   "</EntityType>");
    TestObject door;
    door.m_triggers = ReadTriggers(element, TestFile());
    TestObject withKey;
    withKey.m_flags.AddFlag("key");
    struct Case
    {
        int type;
        const QuillonObject* other;
        const char* lockedFlags;
        const char* filter;
        std::vector<std::string> names;
    };
    // A trigger runs only if ifOtherHasFlags holds on the other object and ifIHaveFlags holds on
    // this one, and commands come in trigger order. With no other object, the other's requirement
    // is not checked, so even a locked door opens. Event triggers match the filter in any case,
    // and an empty filter takes every event trigger.
    const Case cases[] = {
        {TRIGGER_START_OVERLAP_WITH_ENTITY, &withKey, "", "", {"Open", "Creak"}},
        {TRIGGER_START_OVERLAP_WITH_ENTITY, &door, "", "", {"Creak"}},
        {TRIGGER_START_OVERLAP_WITH_ENTITY, nullptr, "Locked", "", {"Open"}},
        {TRIGGER_EVENT, nullptr, "", "knock", {"Answer"}},
        {TRIGGER_EVENT, nullptr, "", "", {"Answer", "Ring"}},
        {TRIGGER_DIED, nullptr, "", "", {}},
    };
    for (const Case& c : cases) {
        // The flags are reset for each case, so only lockedFlags decides the ifIHaveFlags trigger.
        door.m_flags = FlagSet();
        door.m_flags.ApplyFlagList(c.lockedFlags);
        std::vector<TriggerCommand> commands;

        QuillonObject::GetTriggerCommands(c.type, door, c.other, commands, c.filter);

        std::vector<std::string> names;
        for (const TriggerCommand& command : commands) {
            names.push_back(command.name);
        }
        EXPECT_EQ(names, c.names) << c.type << " " << c.filter;
    }
}

class QuillonObjectEvents : public GameTest
{
};

TEST_F(QuillonObjectEvents, RegistersTilesForTheirEventTriggersInMagenta)
{
    LoadGame("gamecode/Basic");

    // Registration happens while Basic loads, before any map is opened, and prints the event name
    // as each tile's data spells it: Ring and ring.
    std::vector<CapturedConsoleLine> lines = LinesContaining("is registering for event");
    ASSERT_EQ(lines.size(), 4u) << m_console.GetAllText();
    EXPECT_EQ(lines[0].text, "Object Bell is registering for event Ring.\n");
    EXPECT_EQ(lines[1].text, "Object Gong is registering for event ring.\n");
    EXPECT_TRUE(SameColor(lines[0].color, Rgba(255, 0, 255)));
}

// Each of the Gong's two triggers that hold gathers the commands of both: two lines of two commands, which
// run.
TEST_F(QuillonObjectEvents, AnswerAnEventOfTheirOpenMapOnceForEveryTriggerThatHolds)
{
    QuillonGame& game = LoadGame("gamecode/Basic");
    game.OpenMap("Room");
    m_console.Clear();

    // "Ring" picks the registered handlers. "RING", the eventName argument, is what the tiles
    // print and compare with their triggers in any case.
    FireEventNamed("Ring", "RING");

    // The Bell's command adds Rung and the Gong's adds Loud, which shows the gathered commands
    // run.
    EXPECT_TRUE(game.GetCurrentMap()->FindTileByName("Bell")->m_flags.HasFlag("Rung"));
    EXPECT_TRUE(game.GetCurrentMap()->FindTileByName("Gong")->m_flags.HasFlag("Loud"));

    EXPECT_EQ(PrintedTexts(), (std::vector<std::string>{
                                  "Object Bell is responding to event RING with 1 trigger commands...\n",
                                  "Object Gong is responding to event RING with 2 trigger commands...\n",
                                  "Object Gong is responding to event RING with 2 trigger commands...\n",
                              }));
}

TEST_F(QuillonObjectEvents, IgnoreEventsWhileTheirMapIsNotOpenOrWithoutAnEventName)
{
    QuillonGame& game = LoadGame("gamecode/Basic");
    m_console.Clear();

    FireEventNamed("Ring", "Ring"); // no map open
    game.OpenMap("Hall");
    FireEventNamed("Ring", "Ring"); // another map open
    game.OpenMap("Room");
    // Clears the messages from opening the map, so only responses to the next two fires are
    // counted.
    m_console.Clear();
    FireEventNamed("Ring", "");
    NamedProperties withoutName;
    // This event has no eventName argument at all, unlike the empty one just before.
    VornEventSystem::GetInstance().FireEvent("Ring", withoutName);

    EXPECT_TRUE(LinesContaining("responding").empty()) << m_console.GetAllText();
}

// Trigger commands run from the map's own update (age, overlap, died and event triggers) on the Triggers
// fixture game: they spawn past the entity list's capacity, kill, teleport and change maps while the update
// walks the lists. The sanitizers watch every step; the tests check the outcome worked out from the data.
#include "MapTestSupport.h"

namespace {

// The Arena's slots as the map lists them.
enum ArenaSlot
{
    ARENA_HERO,
    ARENA_BREEDER,
    ARENA_VICTIM,
    ARENA_MOURNER,
    ARENA_AGER,
    ARENA_TELEPORTER,
    ARENA_RIDER,
    ARENA_RIDDEN,
    ARENA_ENTITY_COUNT
};

class MapTriggerCommands : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        LoadGame("gamecode/Triggers").OpenMap("Arena");
        m_arena = m_game->GetCurrentMap();
    }

    void RunFrame(QuillonMap& map)
    {
        m_host.m_gameClock.Update(STEP_AT_32_HZ);
        map.UpdateTilesAndEntities(*m_game);
    }

    QuillonEntity& InSlot(size_t slot) const { return *m_arena->GetEntities()[slot]; }

    QuillonMap* m_arena = nullptr;
};

} // namespace

// Frame 1: the breeder meets the victim (12 sparks, the victim killed: its spark and the Mourn event, whose
// mourner adds a spark and dies), then jumps to (2, 3); the teleporter sends the rider onto the other rider,
// which the same search then finds. Frame 2: the ager's age passes 0.05 s: it moves, leaves a spark, dies.
TEST_F(MapTriggerCommands, RunWhileTheUpdateWalksGrowingListsAndFindThePairsOfMovedEntities)
{
    ASSERT_EQ(m_arena->GetEntities().size(), static_cast<size_t>(ARENA_ENTITY_COUNT));

    RunFrame(*m_arena);

    const auto& entities = m_arena->GetEntities();
    ASSERT_EQ(entities.size(), static_cast<size_t>(ARENA_ENTITY_COUNT) + 12 + 1 + 1);
    for (size_t slot = ARENA_ENTITY_COUNT; slot < ARENA_ENTITY_COUNT + 12; ++slot) {
        EXPECT_EQ(entities[slot]->m_motion.center, Vector2(2.0f, 1.0f)) << slot;
    }
    EXPECT_TRUE(InSlot(ARENA_VICTIM).m_dead);
    EXPECT_TRUE(InSlot(ARENA_MOURNER).m_dead);
    EXPECT_EQ(entities[ARENA_ENTITY_COUNT + 13]->m_motion.center, Vector2(10.0f, 1.0f));
    EXPECT_EQ(InSlot(ARENA_BREEDER).m_motion.center, Vector2(2.0f, 3.0f));
    EXPECT_EQ(InSlot(ARENA_RIDER).m_motion.center, Vector2(9.0f, 4.0f));
    EXPECT_TRUE(
        m_arena->GetEntityPairs().Contains({InSlot(ARENA_RIDER).m_entityNumber, InSlot(ARENA_RIDDEN).m_entityNumber}));
    EXPECT_FALSE(InSlot(ARENA_AGER).m_dead);

    RunFrame(*m_arena);

    EXPECT_TRUE(InSlot(ARENA_AGER).m_dead);
    EXPECT_EQ(InSlot(ARENA_AGER).m_motion.center, Vector2(7.0f, 3.0f));
    ASSERT_EQ(entities.size(), static_cast<size_t>(ARENA_ENTITY_COUNT) + 15);
    EXPECT_EQ(entities.back()->m_motion.center, Vector2(7.0f, 3.0f));
    EXPECT_EQ(entities[ARENA_VICTIM], nullptr);
}

// The door's overlap opens Elsewhere and moves its player there; the Arena's update finishes its walk and
// the rest of the door's commands run on the map now open.
TEST_F(MapTriggerCommands, ChangeTheMapFromAnOverlapInTheMiddleOfTheUpdate)
{
    InSlot(ARENA_HERO).m_motion.center = Vector2(11.0f, 0.0f);

    RunFrame(*m_arena);

    QuillonMap* elsewhere = m_game->GetCurrentMap();
    ASSERT_NE(elsewhere, m_arena);
    EXPECT_EQ(elsewhere->GetShortName(), "Elsewhere");
    EXPECT_EQ(elsewhere->GetEntities()[0]->m_motion.center, Vector2(1.0f, 1.0f));
    EXPECT_EQ(elsewhere->m_worldTexts[0].text, "left");
    EXPECT_EQ(m_arena->m_worldTexts[0].text, "");
    EXPECT_EQ(InSlot(ARENA_HERO).m_motion.center, Vector2(11.0f, 0.0f));

    RunFrame(*elsewhere);
    EXPECT_EQ(elsewhere->GetEntities()[0]->m_motion.center, Vector2(1.0f, 1.0f));
}

// Ping's load commands open Pong, whose open Ping: refused, naming the chain, where it would recurse
// without end. A chain that ends (Hall opens Elsewhere) opens its last map.
TEST_F(MapTriggerCommands, RefuseToOpenAMapThatIsBeingOpenedFurtherUpTheChain)
{
    const VornException failure = CatchVornFailure([&] { m_game->OpenMap("ping"); });

    EXPECT_EQ(failure.m_caption, "Game data error!");
    EXPECT_NE(failure.m_message.find("Ping -> Pong -> Ping"), std::string::npos) << failure.m_message;

    m_game->OpenMap("Hall");
    EXPECT_EQ(m_game->GetCurrentMap()->GetShortName(), "Elsewhere");
}

// On the Echoes map the echo answers Shout with Shout, and caller and answerer answer Marco and Polo with each
// other's: each answer that leads back to an event being answered is refused, naming the chain, and the
// chain is empty again afterwards. The knocker's second Knock finds its trigger no longer holding and ends.
TEST_F(MapTriggerCommands, RefuseAnEventAnsweredWhileItIsBeingAnsweredFurtherUp)
{
    m_game->OpenMap("Echoes");
    struct Case
    {
        const char* event;
        const char* message;
    };
    const Case cases[] = {
        {"Shout", "Answering event \"Shout\" FAILED; the answers of the events being answered lead back to it: "
                  "Shout -> Shout\n"},
        {"Marco", "Answering event \"Marco\" FAILED; the answers of the events being answered lead back to it: "
                  "Marco -> Polo -> Marco\n"},
        {"Polo", "Answering event \"Polo\" FAILED; the answers of the events being answered lead back to it: "
                 "Polo -> Marco -> Polo\n"},
        {"Shout", "Answering event \"Shout\" FAILED; the answers of the events being answered lead back to it: "
                  "Shout -> Shout\n"},
    };
    for (const Case& c : cases) {
        const VornException failure = CatchVornFailure([&] {
            m_game->ExecuteCommands({TriggerCommand{c.event, "fireevent"}}, nullptr, nullptr);
        });
        EXPECT_EQ(failure.m_caption, "Game data error!") << c.event;
        EXPECT_EQ(failure.m_message, c.message);
    }

    m_game->ExecuteCommands({TriggerCommand{"Knock", "fireevent"}}, nullptr, nullptr);
    QuillonEntity* knocker = m_game->GetCurrentMap()->FindEntityByName("Knocker");
    ASSERT_NE(knocker, nullptr);
    EXPECT_TRUE(knocker->m_flags.HasFlag("Knocked"));
}

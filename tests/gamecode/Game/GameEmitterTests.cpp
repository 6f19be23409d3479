// The game's emitter and the entities' emitters over frames and lifetimes, on the Basic fixture game with its
// Room open (the Hero at (1, 1) in slot 0, Slimes in slots 1 and 2; the Hall holds another Hero). The
// effect Glow is one component whose two particles live long, so it plays until it is stopped. The sanitizer
// build reports any emitter or effect used after its entity or game went.
#include "gamecode/GameTestSupport.h"

#include "support/EventAction.h"

namespace {

constexpr double FRAME_SECONDS = 0.02;

class GameEmitters : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_emittersBefore = Emitter::s_emitters.size();
        LoadLongLivedTestEffect("Glow");
        LoadGame("gamecode/Basic").OpenMap("Room");
    }

    QuillonGame& Game() const { return *m_game; }
    QuillonMap& Room() const { return *m_game->GetMaps().at(HashedCaseInsensitiveString("Room")); }
    QuillonMap& Hall() const { return *m_game->GetMaps().at(HashedCaseInsensitiveString("Hall")); }
    QuillonEntity* Slot(QuillonMap& map, size_t slot) const { return map.GetEntities()[slot].get(); }

    // One frame as the game module runs it: the clocks move, then the controller updates.
    void RunFrame()
    {
        m_host.m_gameClock.Update(FRAME_SECONDS);
        Game().Update();
    }

    size_t m_emittersBefore = 0;
};

double ElapsedOfFirstEffect(const Emitter* emitter)
{
    return emitter && !emitter->m_effects.empty() ? emitter->m_effects[0]->GetElapsedSeconds() : -1.0;
}

} // namespace

// The emitters advance after the map: an effect stands where its entity ended the frame, not where it
// began it, and every emitter advances by the frame's step once.
TEST_F(GameEmitters, AdvanceOnceAFrameAfterTheMapHasMovedTheEntities)
{
    QuillonEntity& hero = *Slot(Room(), 0);
    hero.PlayEffect("Glow");
    Game().GetEmitter().CreateEffect("Glow");
    ASSERT_EQ(hero.GetEmitter()->m_effects.size(), 1u);
    EXPECT_EQ(hero.GetEmitter()->m_effects[0]->m_position, Vector2(1.0f, 1.0f));
    hero.m_motion.velocity = Vector2(3.0f, 0.0f);

    RunFrame();

    ASSERT_NE(hero.m_motion.center, Vector2(1.0f, 1.0f));
    EXPECT_EQ(hero.GetEmitter()->m_position, hero.m_motion.center);
    EXPECT_EQ(hero.GetEmitter()->m_effects[0]->m_position, hero.m_motion.center);
    EXPECT_DOUBLE_EQ(ElapsedOfFirstEffect(hero.GetEmitter()), FRAME_SECONDS);
    EXPECT_DOUBLE_EQ(ElapsedOfFirstEffect(&Game().GetEmitter()), FRAME_SECONDS);
}

// Only the open map's entities play; the game's emitter plays whatever map is open, and with none.
TEST_F(GameEmitters, PlayOnlyOnTheOpenMapWhileTheGamesOwnPlaysAlways)
{
    Slot(Room(), 1)->PlayEffect("Glow");
    Slot(Hall(), 0)->PlayEffect("Glow");
    Game().GetEmitter().CreateEffect("Glow");

    RunFrame();
    Game().OpenMap("Hall");
    RunFrame();
    Game().CloseMap();
    RunFrame();

    EXPECT_DOUBLE_EQ(ElapsedOfFirstEffect(Slot(Room(), 1)->GetEmitter()), FRAME_SECONDS);
    EXPECT_DOUBLE_EQ(ElapsedOfFirstEffect(Slot(Hall(), 0)->GetEmitter()), FRAME_SECONDS);
    EXPECT_DOUBLE_EQ(ElapsedOfFirstEffect(&Game().GetEmitter()), 3 * FRAME_SECONDS);
}

// A dead entity leaves the map at the next update, its emitter and the effect still playing on it with it.
TEST_F(GameEmitters, GoWithAnEntityRemovedWhileItsEffectPlays)
{
    QuillonEntity& slime = *Slot(Room(), 1);
    slime.PlayEffect("Glow");
    const Emitter* emitter = slime.GetEmitter();
    ASSERT_EQ(Emitter::s_emitters.count(const_cast<Emitter*>(emitter)), 1u);
    RunFrame();

    slime.TakeDamage(1000.0f);
    RunFrame();
    RunFrame();

    EXPECT_EQ(Slot(Room(), 1), nullptr);
    EXPECT_EQ(Emitter::s_emitters.count(const_cast<Emitter*>(emitter)), 0u);
    EXPECT_EQ(Emitter::s_emitters.size(), m_emittersBefore + 1);
}

// Effects play on both maps' entities and on the game when the game goes: every emitter goes with it.
TEST_F(GameEmitters, GoWithTheGameWhateverMapTheirEntitiesAreOn)
{
    Slot(Room(), 0)->PlayEffect("Glow");
    Slot(Hall(), 0)->PlayEffect("Glow");
    Game().GetEmitter().CreateEffect("Glow");
    Game().OpenMap("Hall");
    RunFrame();
    EXPECT_EQ(Emitter::s_emitters.size(), m_emittersBefore + 3);

    m_game.reset();

    EXPECT_EQ(Emitter::s_emitters.size(), m_emittersBefore);
}

// An effect's event runs game code in the middle of the emitters' walk: here it spawns entities that play
// effects of their own, so the entity list grows (past its capacity) under the walk, which reads each slot
// anew and meets the new emitters too.
TEST_F(GameEmitters, KeepWalkingWhenAnEffectsEventSpawnsEntitiesThatPlayEffects)
{
    LoadTestEffect("<EffectDefinition name=\"Caller\"><ComponentDefinition name=\"Bell\" repeatSeconds=\"10\">"
                   "<Commands><FireEvent atTimeInSeconds=\"0\" event=\"SpawnSlimes\"/></Commands>"
                   "</ComponentDefinition></EffectDefinition>");
    constexpr int SPAWNED = 40;
    EventAction spawnSlimes("SpawnSlimes", [this] {
        for (int i = 0; i < SPAWNED; ++i) {
            Room().SpawnEntity("Slime", Vector2(0.0f, 0.0f), nullptr).PlayEffect("Glow");
        }
    });
    Slot(Room(), 0)->PlayEffect("Caller");
    const size_t entitiesBefore = Room().GetEntities().size();

    RunFrame();

    ASSERT_EQ(Room().GetEntities().size(), entitiesBefore + SPAWNED);
    const QuillonEntity& last = *Room().GetEntities().back();
    ASSERT_NE(last.GetEmitter(), nullptr);
    EXPECT_EQ(last.GetEmitter()->m_effects.size(), 1u);
    EXPECT_EQ(Emitter::s_emitters.size(), m_emittersBefore + 2 + SPAWNED);
}

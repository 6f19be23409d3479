// The map's frame apart from movement and overlaps: ages, the removal of dead entities, the objects under
// the cursor, and spawning with its limit.
#include "MapTestSupport.h"

#include "gamecode/Game/Inspection.h"
#include "gamecode/World/QuillonEntityType.h"

namespace {

// What the test put into the inspected objects stays out of the next test.
class InspectedObjectsScope
{
public:
    ~InspectedObjectsScope()
    {
        GetInspectedObjects().clear();
        SetInspectionMode(false);
    }
};

} // namespace

// Ages follow the game's clock; dead tiles and entities age no more, and a paused clock ages nothing.
TEST_F(MapTest, AgesItsLivingTilesAndEntitiesByTheGamesStep)
{
    ReadMap(PictureMap({",,,"}, "top", BodyAt(0.0f, 0.0f) + BodyAt(2.0f, 0.0f)));
    m_map->GetTiles()[1].TakeDamage(1000.0f);

    RunFrames(4, STEP_AT_32_HZ);

    EXPECT_EQ(m_map->GetTiles()[0].m_age, 4 * STEP_AT_32_HZ);
    EXPECT_EQ(m_map->GetTiles()[1].m_age, 0.0);
    EXPECT_EQ(EntityInSlot(0).m_age, 4 * STEP_AT_32_HZ);
    EXPECT_EQ(EntityInSlot(1).m_age, 4 * STEP_AT_32_HZ);

    m_physics->GetClock().m_paused = true;
    RunFrames(3, STEP_AT_32_HZ);
    EXPECT_EQ(EntityInSlot(0).m_age, 4 * STEP_AT_32_HZ);
    m_physics->GetClock().m_paused = false;

    EntityInSlot(0).TakeDamage(1000.0f);
    RunFrames(1, 0.0625); // the game's clock steps 1/32 s at most
    EXPECT_EQ(m_map->GetEntities()[0], nullptr);
    EXPECT_EQ(EntityInSlot(1).m_age, 5 * STEP_AT_32_HZ);
}

// A dead entity keeps its slot and its pairs until the next update, which empties the slot, drops its pairs
// without a word and clears its place among the inspected objects; the slot stays empty for good.
TEST_F(MapTest, RemovesADeadEntityAtTheNextUpdateWithItsPairs)
{
    InspectedObjectsScope inspection;
    ReadMap(PictureMap({"...", ".,.", "..."}, "top", BodyAt(1.0f, 1.0f) + BodyAt(1.25f, 1.0f)));
    RunFrames(1, STEP_AT_32_HZ);
    QuillonEntity* dying = &EntityInSlot(0);
    QuillonEntity* living = &EntityInSlot(1);
    ASSERT_EQ(m_map->GetEntityPairs().GetCount(), 1u);
    ASSERT_EQ(m_map->GetTileEntityPairs().GetCount(), 2u);

    dying->TakeDamage(1000.0f);
    GetInspectedObjects() = {living, dying};
    EXPECT_EQ(m_map->GetEntities()[0].get(), dying);

    RunFrames(1, STEP_AT_32_HZ);

    EXPECT_EQ(m_map->GetEntities().size(), 2u);
    EXPECT_EQ(m_map->GetEntities()[0], nullptr);
    EXPECT_TRUE(m_map->GetEntityPairs().IsEmpty());
    EXPECT_EQ(m_map->GetTileEntityPairs().GetCount(), 1u);
    EXPECT_TRUE(m_map->GetTileEntityPairs().Contains({living->m_entityNumber, m_map->GetTiles()[0].m_tileNumber}));
    EXPECT_EQ(GetInspectedObjects(), (std::vector<QuillonObject*>{living, nullptr}));
    RunFrames(2, STEP_AT_32_HZ);
    EXPECT_EQ(m_map->GetEntities()[0], nullptr);
}

// In inspection mode (the game clock paused, as of the last update) the tile of the cursor's cell and the
// entities whose boxes hold the cursor (edges included) are inspected, each marked with the frame number.
TEST_F(MapTest, InspectsTheObjectsUnderTheCursorOnlyWhileTimeIsStopped)
{
    InspectedObjectsScope inspection;
    m_physics->OpenMap("Room");
    QuillonMap& room = *m_physics->GetCurrentMap();
    const Vector2 cursor(64.0f, 40.0f); // world (2, 1.25) at the zoom of 32 with the camera at (0, 0)

    m_physics->Update();
    m_physics->UpdateCursorVirtualScreenPosition(cursor);
    EXPECT_FALSE(IsInspectionMode());
    EXPECT_TRUE(GetInspectedObjects().empty());

    m_host.m_gameClock.m_paused = true;
    m_physics->Update();
    m_physics->UpdateCursorVirtualScreenPosition(cursor);

    EXPECT_TRUE(IsInspectionMode());
    QuillonTile& grass = room.GetTiles()[0];
    QuillonEntity& flier = *room.GetEntities()[0];
    EXPECT_EQ(GetInspectedObjects(), (std::vector<QuillonObject*>{&grass, &flier}));
    EXPECT_EQ(grass.m_lastInspectedFrame, 0);
    EXPECT_EQ(flier.m_lastInspectedFrame, 0);
    EXPECT_EQ(room.GetEntities()[1]->m_lastInspectedFrame, -1);
    EXPECT_EQ(room.m_cursorPosition, cursor);
    EXPECT_EQ(room.m_cursorWorldPosition, Vector2(2.0f, 1.25f));

    m_physics->UpdateCursorVirtualScreenPosition(Vector2(-1000.0f, -1000.0f));
    EXPECT_TRUE(GetInspectedObjects().empty());

    m_host.m_gameClock.m_paused = false;
    m_physics->Update();
    m_physics->UpdateCursorVirtualScreenPosition(cursor);
    EXPECT_TRUE(GetInspectedObjects().empty());
}

// Without a facing of its own a spawn takes its spawner's; on a side-view map only the horizontal part of it,
// straight up or down becoming right, unless it flies. Its facing stays unset.
TEST_F(MapTest, SpawnsEntitiesMovingTheWayTheirSpawnerFaces)
{
    struct Case
    {
        const char* type;
        const char* view;
        int spawnerFacing; // -2: no spawner
        const char* intentions;
        int facing;
    };
    const Case cases[] = {
        {"Spark", "top", FACING_RIGHT, "R", FACING_NONE},
        {"Spark", "top", FACING_UP, "U", FACING_NONE},
        {"Spark", "side", FACING_UP, "R", FACING_NONE},
        {"Spark", "side", FACING_DOWN_LEFT, "L", FACING_NONE},
        {"Bat", "side", FACING_UP_LEFT, "LU", FACING_NONE},
        {"Spark", "top", FACING_NONE, "", FACING_NONE},
        {"Spark", "top", -2, "", FACING_NONE},
        {"Arrow", "top", FACING_LEFT, "R", FACING_RIGHT},
    };
    for (const Case& c : cases) {
        ReadMap(PictureMap({"...."}, c.view, BodyAt(0.0f, 0.0f)));
        QuillonEntity& spawner = EntityInSlot(0);
        spawner.m_facing = c.spawnerFacing;

        QuillonEntity& spawned =
            m_map->SpawnEntity(c.type, Vector2(2.0f, 0.0f), c.spawnerFacing == -2 ? nullptr : &spawner);

        std::string intentions;
        intentions += spawned.m_left ? "L" : "";
        intentions += spawned.m_right ? "R" : "";
        intentions += spawned.m_up ? "U" : "";
        intentions += spawned.m_down ? "D" : "";
        const std::string what = Stringf("%s %s %d", c.type, c.view, c.spawnerFacing);
        EXPECT_EQ(intentions, c.intentions) << what;
        EXPECT_EQ(spawned.m_facing, c.facing) << what;
        EXPECT_EQ(spawned.m_map, m_map.get()) << what;
        EXPECT_EQ(spawned.m_motion.center, Vector2(2.0f, 0.0f)) << what;
        EXPECT_EQ(m_map->GetEntities().back().get(), &spawned) << what;
    }
}

TEST_F(MapTest, RefusesToSpawnATypeTheGameDoesNotHave)
{
    ReadMap(PictureMap({"...."}, "top"));

    VornException failure = CatchVornFailure([&] { m_map->SpawnEntity("Dragon", Vector2(1.5f, -2.0f), nullptr); });

    EXPECT_EQ(failure.m_caption, "Game logic error!");
    EXPECT_EQ(failure.m_message, "Tried to spawn new entity of type \"Dragon\" at coordinates (1.5,-2), but there is "
                                 "no such thing as a Dragon!\n");
    EXPECT_TRUE(m_map->GetEntities().empty());
}

// Slots are never reused and count over the map's life: with one emptied, 9,999 spawns fill the 10,000, and
// the next is refused.
TEST_F(MapTest, SpawnsIntoNewSlotsUpToTenThousandOverTheMapsLife)
{
    ReadMap(PictureMap({"...."}, "top", BodyAt(0.0f, 0.0f)));
    EntityInSlot(0).TakeDamage(1000.0f);
    RunFrames(1, STEP_AT_32_HZ);
    ASSERT_EQ(m_map->GetEntities()[0], nullptr);

    for (int i = 0; i < QuillonMap::MAX_ENTITY_SLOTS - 1; ++i) {
        m_map->SpawnEntity("Spark", Vector2(1.0f, 2.0f), nullptr);
    }
    EXPECT_EQ(m_map->GetEntities().size(), 10000u);
    EXPECT_EQ(m_map->GetEntities()[0], nullptr);

    VornException failure = CatchVornFailure([&] { m_map->SpawnEntity("Spark", Vector2(1.0f, 2.0f), nullptr); });

    EXPECT_EQ(failure.m_caption, "Game logic error!");
    EXPECT_EQ(failure.m_message, "TOO MANY ENTITIES!!  Tried to spawn new entity of type \"Spark\" at coordinates "
                                 "(1,2), but we are already at our limit of 10000 entities!\n");
}

// The pairs of overlapping objects that the map keeps from one update to the next, followed frame by frame:
// a pair joins its set in the frame its overlap is found, stays while the overlap holds and leaves in the
// first frame it does not.
#include "MapTestSupport.h"

#include "gamecode/Map/OverlapPairs.h"

// Boxes that only touch overlap; the smaller entity number comes first.
TEST_F(MapTest, TracksEntitiesThatMeetTouchAndPart)
{
    ReadMap(PictureMap({"......"}, "top", BodyAt(1.0f, 0.0f) + BodyAt(3.0f, 0.0f)));
    QuillonEntity& still = EntityInSlot(0);
    QuillonEntity& mover = EntityInSlot(1);
    const EntityPairSet::Key key{still.m_entityNumber, mover.m_entityNumber};
    ASSERT_LT(key.first, key.second);
    struct Frame
    {
        float moverX;
        bool overlaps;
    };
    const Frame frames[] = {
        {2.0f, false}, // a quarter apart
        {1.5f, true},  // touching: 1.25 and 1.25
        {1.375f, true}, {1.5f, true}, {1.625f, false}, {0.5f, true},
    };
    for (const Frame& frame : frames) {
        mover.m_motion.center.x = frame.moverX;

        RunFrames(1, STEP_AT_32_HZ);

        EXPECT_EQ(m_map->GetEntityPairs().Contains(key), frame.overlaps) << frame.moverX;
        EXPECT_EQ(m_map->GetEntityPairs().GetCount(), frame.overlaps ? 1u : 0u) << frame.moverX;
    }
}

// A tile-entity overlap starts only where the entity overlaps the tile's cell with some area, but once
// started it goes on while the two only touch.
TEST_F(MapTest, StartsATileOverlapOnlyOnOverlapWithAreaAndKeepsItWhileTouching)
{
    ReadMap(PictureMap({"...", ".,.", "..."}, "top", BodyAt(1.0f, 0.25f)));
    QuillonEntity& entity = EntityInSlot(0);
    const TileEntityPairSet::Key key{entity.m_entityNumber, m_map->GetTiles()[0].m_tileNumber};
    struct Frame
    {
        float y;
        bool overlaps;
    };
    const Frame frames[] = {
        {0.25f, false},                                  // standing exactly on the grass's top edge
        {0.3125f, true},                                 // sunk in by a sixteenth
        {0.25f, true},                                   // back on the edge
        {0.1875f, false}, {0.25f, false}, {1.25f, true}, // in its bottom half
    };
    for (const Frame& frame : frames) {
        entity.m_motion.center.y = frame.y;

        RunFrames(1, STEP_AT_32_HZ);

        EXPECT_EQ(m_map->GetTileEntityPairs().Contains(key), frame.overlaps) << frame.y;
    }
}

// A tile that dies ends its pairs at the next sustained check and starts none.
TEST_F(MapTest, EndsTheOverlapsOfATileThatDied)
{
    ReadMap(PictureMap({",,"}, "top", BodyAt(0.5f, 0.0f)));
    RunFrames(1, STEP_AT_32_HZ);
    ASSERT_EQ(m_map->GetTileEntityPairs().GetCount(), 2u);

    m_map->GetTiles()[0].TakeDamage(1000.0f);
    RunFrames(2, STEP_AT_32_HZ);

    EXPECT_EQ(m_map->GetTileEntityPairs().GetCount(), 1u);
    EXPECT_TRUE(
        m_map->GetTileEntityPairs().Contains({EntityInSlot(0).m_entityNumber, m_map->GetTiles()[1].m_tileNumber}));
    EXPECT_FALSE(m_map->DoesTileOverlapEntity(m_map->GetTiles()[0], EntityInSlot(0)));
    EXPECT_TRUE(m_map->DoesTileOverlapEntity(m_map->GetTiles()[1], EntityInSlot(0)));
}

TEST_F(MapTest, ForgetsEveryPairOfAnEntity)
{
    ReadMap(PictureMap({",,,"}, "top", BodyAt(0.5f, 0.0f) + BodyAt(0.75f, 0.0f) + BodyAt(1.0f, 0.0f)));
    RunFrames(1, STEP_AT_32_HZ);
    ASSERT_EQ(m_map->GetEntityPairs().GetCount(), 3u);
    ASSERT_EQ(m_map->GetTileEntityPairs().GetCount(), 4u); // 2 + 1 + 1: a box whose edge is on a boundary

    m_map->ForgetOverlapsOf(EntityInSlot(1));

    EXPECT_EQ(m_map->GetEntityPairs().GetCount(), 1u);
    EXPECT_TRUE(m_map->GetEntityPairs().Contains({EntityInSlot(0).m_entityNumber, EntityInSlot(2).m_entityNumber}));
    EXPECT_EQ(m_map->GetTileEntityPairs().GetCount(), 3u);
}

// Trigger commands run while the set is walked: the pair being visited, or another, may go, and new ones
// may come; each pair still present is visited once, those added behind the walk in a later update.
TEST(OverlapPairSet, WalksOnSafelyWhilePairsAreRemovedAndAdded)
{
    EntityPairSet pairs;
    for (int i = 1; i <= 5; ++i) {
        pairs.Insert({i, 10}, EntityPair());
    }
    std::vector<int> visited;

    pairs.ForEach([&](const EntityPairSet::Key& key, const EntityPair&) {
        visited.push_back(key.first);
        if (key.first == 2) {
            pairs.Erase(key);
            pairs.Erase({4, 10});
            pairs.Insert({0, 10}, EntityPair());
            pairs.Insert({6, 10}, EntityPair());
        }
    });

    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(pairs.GetCount(), 5u);
    EXPECT_FALSE(pairs.Insert({3, 10}, EntityPair()));
}

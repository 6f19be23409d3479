// The grid search for overlapping entities against the double loop that defines its answer, on layouts
// drawn from fixed seeds: the same pairs in the same order, also when the visitor (standing in for trigger
// commands) moves and kills entities as the search goes.
#include "MapTestSupport.h"

#include "gamecode/Map/EntityPairSearch.h"

#include "Core/Math/VornRandom.h"

#include <cmath>
#include <limits>

namespace {

struct Visit
{
    size_t i;
    size_t j;
    bool operator==(const Visit& other) const { return i == other.i && j == other.j; }
};

struct Layout
{
    unsigned seed;
    int count;        // entity slots, of which the last tenth lie beyond the slot count searched
    int width;        // tiles
    int height;       // tiles
    bool hasOddBoxes; // boxes that are not finite or span the whole area
};

class EntityPairSearchTest : public MapTest
{
protected:
    // Centres on eighths of a tile, so that many boxes just touch; some slots empty, some entities dead.
    EntitySlots MakeLayout(const Layout& layout) const
    {
        VornSrand(layout.seed);
        const float halfSizes[] = {0.125f, 0.25f, 0.5f, 1.0f};
        const QuillonEntityType& type = m_physics->GetEntityTypes()[0];
        EntitySlots slots;
        for (int k = 0; k < layout.count; ++k) {
            const int kind = GetRandomIntBelow(20);
            if (kind == 0) {
                slots.emplace_back();
                continue;
            }
            const Vector2 center(GetRandomIntBelow(layout.width * 8) / 8.0f,
                                 GetRandomIntBelow(layout.height * 8) / 8.0f);
            auto entity = std::make_unique<QuillonEntity>(type, center);
            const float half = halfSizes[GetRandomIntBelow(4)];
            entity->m_halfSize = Vector2(half, half * 0.5f * (1 + GetRandomIntBelow(3)));
            entity->m_dead = kind == 1;
            if (layout.hasOddBoxes && kind == 2) {
                const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                     1e6f};
                const float value = odd[GetRandomIntBelow(3)];
                (GetRandomIntBelow(2) ? entity->m_halfSize.x : entity->m_motion.center.y) = value;
            }
            slots.push_back(std::move(entity));
        }
        return slots;
    }

    // Every fifth visit moves an entity onto the second of the pair, every thirteenth kills the first: both
    // say that entities may have moved.
    std::vector<Visit> Search(const Layout& layout, bool useGrid, bool disturbs) const
    {
        EntitySlots slots = MakeLayout(layout);
        const size_t slotCount = slots.size() - slots.size() / 10;
        std::vector<Visit> visits;
        EntityPairVisitor visit = [&](size_t i, size_t j) {
            visits.push_back({i, j});
            if (!disturbs) {
                return false;
            }
            if (visits.size() % 13 == 0) {
                slots[i]->m_dead = true;
                return true;
            }
            if (visits.size() % 5 == 0) {
                if (QuillonEntity* moved = slots[(i * 7 + j) % slots.size()].get()) {
                    moved->m_motion.center = slots[j]->m_motion.center;
                }
                return true;
            }
            return false;
        };
        if (useGrid) {
            EntityPairSearch search;
            search.VisitOverlappingEntities(slots, slotCount, visit);
        } else {
            VisitOverlappingEntitiesByDoubleLoop(slots, slotCount, visit);
        }
        return visits;
    }
};

} // namespace

TEST_F(EntityPairSearchTest, VisitsTheDoubleLoopsPairsInItsOrder)
{
    const Layout layouts[] = {
        {1, 1000, 200, 150, false}, {2, 1000, 40, 30, false}, {3, 300, 6, 6, false},
        {4, 500, 30, 20, true},     {5, 50, 3, 3, true},      {6, 1, 3, 3, false},
    };
    for (const Layout& layout : layouts) {
        for (bool disturbs : {false, true}) {
            const std::vector<Visit> expected = Search(layout, false, disturbs);
            const std::vector<Visit> found = Search(layout, true, disturbs);

            EXPECT_TRUE(found == expected) << "seed " << layout.seed << (disturbs ? ", disturbed" : "") << ": "
                                           << found.size() << " visits, expected " << expected.size();
            if (layout.count > 1) {
                EXPECT_GT(expected.size(), 10u) << "seed " << layout.seed;
            }
        }
    }
}

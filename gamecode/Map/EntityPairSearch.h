#pragma once
// The search for entities that overlap, which a map's update runs over its entity slots every frame. Its
// answer is defined by the double loop: for each slot i below the slot count n holding a living entity,
// and for each later slot j below n holding a living entity, while entity i is still alive, the pair (i, j)
// is visited when the two boxes overlap (edges included), in that order.
//
// The grid search visits exactly those pairs in exactly that order, but only tests the entities near each
// other: it buckets the boxes into a grid of cells and tests only pairs that share a bucket. The visitor
// runs trigger commands, which may move, kill or spawn entities; when it says it may have moved any and a
// box did change, the grid is built again from where the entities are now and the search goes on after the
// pair it visited. Slots are read anew at every step, since spawning may reallocate the list.
#include "Core/Math/AABB2.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QuillonEntity;

using EntitySlots = std::vector<std::unique_ptr<QuillonEntity>>;
// Called with the slots (i, j) of two overlapping entities; true when it may have moved entities.
using EntityPairVisitor = std::function<bool(size_t i, size_t j)>;

// Every pair tested, as the definition says.
void VisitOverlappingEntitiesByDoubleLoop(const EntitySlots& slots, size_t slotCount, const EntityPairVisitor& visit);

class EntityPairSearch
{
public:
    void VisitOverlappingEntities(const EntitySlots& slots, size_t slotCount, const EntityPairVisitor& visit);

private:
    struct BucketEntry
    {
        int64_t bucket;
        uint32_t slot;
        bool operator<(const BucketEntry& other) const
        {
            return bucket != other.bucket ? bucket < other.bucket : slot < other.slot;
        }
    };

    void Build(const EntitySlots& slots, size_t slotCount);
    // Whether a box the grid holds is no longer where it was when the grid was built.
    bool HasAnyBoxMoved(const EntitySlots& slots, size_t slotCount) const;
    // The living slots after `after` (and after i) that may overlap slot i, ascending.
    void FindCandidates(const EntitySlots& slots, size_t slotCount, size_t i, size_t after);
    // Visits slot i's candidates in turn until one visit may have moved entities; returns the slot of that
    // visit, or slotCount when the candidates ran out or entity i died.
    size_t VisitCandidates(const EntitySlots& slots, size_t slotCount, size_t i, const EntityPairVisitor& visit);

    std::vector<BucketEntry> m_entries; // sorted
    // Boxes that cannot be bucketed (not finite, or spread over too many buckets): candidates of everyone.
    std::vector<uint32_t> m_everywhere;
    std::vector<bool> m_isEverywhere;
    std::vector<std::pair<uint32_t, AABB2>> m_builtBoxes; // the living slots' boxes when the grid was built
    std::vector<size_t> m_candidates;
};

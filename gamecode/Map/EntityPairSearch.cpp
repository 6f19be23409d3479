/*
 * Finds the overlapping pairs of living entities in the same order as the plain double loop above
 * it, but tests only entities that are near each other. Build sorts (bucket key, slot) entries for
 * each living box on a grid of two-tile squares. For each slot, FindCandidates gathers the later
 * slots that share a bucket, and VisitCandidates tests and visits them. After a visit that may
 * have moved entities, the grid is rebuilt if a box changed, and the search goes on after that
 * pair.
 */
#include "gamecode/Map/EntityPairSearch.h"

#include "gamecode/Map/MapGeometry.h"
#include "gamecode/World/QuillonEntity.h"

#include <algorithm>
#include <cmath>

namespace {

// Each bucket is a square of this many tiles; most entities are smaller and lie in one to four buckets.
constexpr float BUCKET_SIZE = 2.0f;
// A box spread over more buckets than this is a candidate of every entity instead.
constexpr int64_t MAX_BUCKETS_PER_BOX = 64;
// Bucket coordinates are clamped to this. The key's y part then stays well inside 32 bits, and a
// range's bucket count, at most (2^31 + 1) squared, fits in int64_t.
constexpr float BUCKET_COORDINATE_LIMIT = static_cast<float>(1 << 30);

// The entity in the slot when it is there and alive.
const QuillonEntity* GetLivingEntity(const EntitySlots& slots, size_t slot)
{
    const QuillonEntity* entity = slots[slot].get();
    return entity && !entity->m_dead ? entity : nullptr;
}

bool IsAlive(const EntitySlots& slots, size_t slot)
{
    return GetLivingEntity(slots, slot) != nullptr;
}

bool DoEntitiesOverlap(const EntitySlots& slots, size_t i, size_t j)
{
    return DoBoxesOverlap(slots[i]->GetBounds(), slots[j]->GetBounds());
}

bool IsFinite(const AABB2& box)
{
    return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) && std::isfinite(box.maxY);
}

int64_t GetBucketCoordinate(float value)
{
    // floor rounds toward negative infinity: 3.5 gives bucket 1, and -0.1 gives bucket -1.
    const float bucket = std::floor(value / BUCKET_SIZE);
    return static_cast<int64_t>(std::clamp(bucket, -BUCKET_COORDINATE_LIMIT, BUCKET_COORDINATE_LIMIT));
}

int64_t GetBucketKey(int64_t x, int64_t y)
{
    // With y within plus or minus 2^30, each (x, y) has its own key and keys sort by x, then y;
    // (1, -1) gives 2^32 - 1.
    return x * (int64_t(1) << 32) + y;
}

// The buckets a finite box touches, edges included, so that boxes that only touch share one.
struct BucketRange
{
    int64_t minX, minY, maxX, maxY;
    int64_t GetCount() const { return (maxX - minX + 1) * (maxY - minY + 1); }
};

BucketRange GetBucketRange(const AABB2& box)
{
    return {GetBucketCoordinate(box.minX), GetBucketCoordinate(box.minY), GetBucketCoordinate(box.maxX),
            GetBucketCoordinate(box.maxY)};
}

// Visits one pair the way the definition does; true when the visitor may have moved entities.
bool VisitIfOverlapping(const EntitySlots& slots, size_t i, size_t j, const EntityPairVisitor& visit)
{
    return IsAlive(slots, j) && DoEntitiesOverlap(slots, i, j) && visit(i, j);
}

} // namespace

void VisitOverlappingEntitiesByDoubleLoop(const EntitySlots& slots, size_t slotCount, const EntityPairVisitor& visit)
{
    for (size_t i = 0; i < slotCount; ++i) {
        // Entity i's liveness is tested before each j, so once a visit kills it, none of its later
        // pairs are visited.
        for (size_t j = i + 1; j < slotCount && IsAlive(slots, i); ++j) {
            VisitIfOverlapping(slots, i, j, visit);
        }
    }
}

void EntityPairSearch::VisitOverlappingEntities(const EntitySlots& slots, size_t slotCount,
                                                const EntityPairVisitor& visit)
{
    Build(slots, slotCount);
    for (size_t i = 0; i < slotCount; ++i) {
        // Starting at i makes the first candidates the slots after i. After each visit that may
        // have moved entities, `after` becomes that j, so the search resumes with the later slots.
        size_t after = i;
        while (IsAlive(slots, i)) {
            FindCandidates(slots, slotCount, i, after);
            after = VisitCandidates(slots, slotCount, i, visit);
            if (after == slotCount) {
                break;
            }
            if (HasAnyBoxMoved(slots, slotCount)) {
                Build(slots, slotCount);
            }
        }
    }
}

size_t EntityPairSearch::VisitCandidates(const EntitySlots& slots, size_t slotCount, size_t i,
                                         const EntityPairVisitor& visit)
{
    for (size_t j : m_candidates) {
        if (!IsAlive(slots, i)) {
            break;
        }
        if (VisitIfOverlapping(slots, i, j, visit)) {
            return j;
        }
    }
    return slotCount;
}

// Deaths need no new grid: every visit asks whether its entities are alive.
bool EntityPairSearch::HasAnyBoxMoved(const EntitySlots& slots, size_t slotCount) const
{
    for (const auto& [slot, box] : m_builtBoxes) {
        const QuillonEntity* entity = slot < slotCount ? slots[slot].get() : nullptr;
        // Slots that are dead now are passed over: the liveness checks refuse their pairs, so
        // their old buckets yield no visits.
        if (entity && !entity->m_dead && !(entity->GetBounds() == box)) {
            return true;
        }
    }
    return false;
}

void EntityPairSearch::Build(const EntitySlots& slots, size_t slotCount)
{
    m_entries.clear();
    m_everywhere.clear();
    m_builtBoxes.clear();
    m_isEverywhere.assign(slotCount, false);
    for (size_t slot = 0; slot < slotCount; ++slot) {
        const QuillonEntity* entity = GetLivingEntity(slots, slot);
        if (!entity) {
            continue;
        }
        const AABB2 box = entity->GetBounds();
        m_builtBoxes.emplace_back(static_cast<uint32_t>(slot), box);
        const BucketRange range = IsFinite(box) ? GetBucketRange(box) : BucketRange{0, 0, -1, -1};
        // For example, a box 16 tiles square spans 9 by 9, that is 81 buckets, and goes to the
        // everywhere list.
        if (!IsFinite(box) || range.GetCount() > MAX_BUCKETS_PER_BOX) {
            m_everywhere.push_back(static_cast<uint32_t>(slot));
            m_isEverywhere[slot] = true;
            continue;
        }
        for (int64_t x = range.minX; x <= range.maxX; ++x) {
            for (int64_t y = range.minY; y <= range.maxY; ++y) {
                m_entries.push_back({GetBucketKey(x, y), static_cast<uint32_t>(slot)});
            }
        }
    }
    std::sort(m_entries.begin(), m_entries.end());
}

void EntityPairSearch::FindCandidates(const EntitySlots& slots, size_t slotCount, size_t i, size_t after)
{
    m_candidates.clear();
    // A box that cannot be bucketed may overlap any box, so every later slot is a candidate; dead
    // slots are included because the visit checks liveness.
    if (m_isEverywhere[i]) {
        for (size_t j = after + 1; j < slotCount; ++j) {
            m_candidates.push_back(j);
        }
        return;
    }
    for (uint32_t j : m_everywhere) {
        if (j > after) {
            m_candidates.push_back(j);
        }
    }
    const BucketRange range = GetBucketRange(slots[i]->GetBounds());
    for (int64_t x = range.minX; x <= range.maxX; ++x) {
        for (int64_t y = range.minY; y <= range.maxY; ++y) {
            // Pairing the key with slot after + 1 makes lower_bound skip this bucket's slots at or
            // before `after`.
            const BucketEntry first{GetBucketKey(x, y), static_cast<uint32_t>(after + 1)};
            for (auto it = std::lower_bound(m_entries.begin(), m_entries.end(), first);
                 it != m_entries.end() && it->bucket == first.bucket; ++it) {
                m_candidates.push_back(it->slot);
            }
        }
    }
    // The everywhere list followed by several buckets is out of order, and a slot sharing two
    // buckets with i appears twice. Sorting and dropping duplicates restores the double loop's
    // ascending order and visits each pair once.
    std::sort(m_candidates.begin(), m_candidates.end());
    m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());
}

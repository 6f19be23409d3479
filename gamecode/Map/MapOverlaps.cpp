// Overlaps: the last four steps of the map's update tell a new overlap from one that goes on and notice
// those that ended, and fire the overlap triggers of both parties.
#include "gamecode/Map/QuillonMap.h"

#include "gamecode/Game/QuillonGame.h"

#include <iterator>
#include <utility>

namespace {

// Each firing runs the first party's triggers of the first type against the second party, then the second
// party's of the second type against the first. A tile sees an entity through its overlap-with-entity
// triggers, the entity the tile through its overlap-with-tile ones.
struct OverlapTriggerTypes
{
    int first;
    int second;
};
constexpr OverlapTriggerTypes OVERLAP_TRIGGER_TYPES[] = {
    {TRIGGER_START_OVERLAP_WITH_ENTITY, TRIGGER_START_OVERLAP_WITH_ENTITY},
    {TRIGGER_SUSTAIN_OVERLAP_WITH_ENTITY, TRIGGER_SUSTAIN_OVERLAP_WITH_ENTITY},
    {TRIGGER_CEASE_OVERLAP_WITH_ENTITY, TRIGGER_CEASE_OVERLAP_WITH_ENTITY},
    {TRIGGER_START_OVERLAP_WITH_TILE, TRIGGER_START_OVERLAP_WITH_ENTITY},
    {TRIGGER_SUSTAIN_OVERLAP_WITH_TILE, TRIGGER_SUSTAIN_OVERLAP_WITH_ENTITY},
    {TRIGGER_CEASE_OVERLAP_WITH_TILE, TRIGGER_CEASE_OVERLAP_WITH_ENTITY},
};

bool DoEntitiesOverlap(const QuillonEntity& a, const QuillonEntity& b)
{
    return DoBoxesOverlap(a.GetBounds(), b.GetBounds());
}

} // namespace

bool QuillonMap::DoesTileOverlapEntity(const QuillonTile& tile, const QuillonEntity& entity) const
{
    return !tile.m_dead && DoBoxesOverlap(tile.GetBounds(), entity.GetBounds());
}

void QuillonMap::ForgetOverlapsOf(const QuillonEntity& entity)
{
    m_entityPairs.EraseIf([&](const EntityPair& pair) { return pair.first == &entity || pair.second == &entity; });
    m_tileEntityPairs.EraseIf([&](const TileEntityPair& pair) { return pair.entity == &entity; });
}

// The first party's commands run before the second party's are collected, so the second party's flag tests
// see what the first party's commands changed.
bool QuillonMap::FireOverlap(OverlapFiring firing, QuillonObject& first, QuillonObject& second)
{
    const OverlapTriggerTypes& types = OVERLAP_TRIGGER_TYPES[firing];
    std::vector<TriggerCommand> commands;
    QuillonObject::GetTriggerCommands(types.first, first, &second, commands, "");
    bool ranCommands = ExecuteTriggerCommands(commands, &first, &second);
    QuillonObject::GetTriggerCommands(types.second, second, &first, commands, "");
    ranCommands = ExecuteTriggerCommands(commands, &second, &first) || ranCommands;
    return ranCommands;
}

// ---- Steps 6 to 9 ----

// A pair whose entity died during this update (after its removal step) or that no longer overlaps ceases.
void QuillonMap::CheckSustainedEntityOverlaps(QuillonGame& /*game*/, size_t /*slotCount*/)
{
    m_entityPairs.ForEach([&](const EntityPairSet::Key& key, const EntityPair& pair) {
        if (pair.first->m_dead || pair.second->m_dead || !DoEntitiesOverlap(*pair.first, *pair.second)) {
            FireOverlap(FIRE_CEASE_EE, *pair.first, *pair.second);
            m_entityPairs.Erase(key);
        } else {
            FireOverlap(FIRE_SUSTAIN_EE, *pair.first, *pair.second);
        }
    });
}

void QuillonMap::CheckNewEntityOverlaps(QuillonGame& /*game*/, size_t slotCount)
{
    m_entityPairSearch.VisitOverlappingEntities(m_entities, slotCount,
                                                [this](size_t i, size_t j) { return StartEntityOverlap(i, j); });
}

// A pair already known was handled by the sustained check and fires nothing here.
bool QuillonMap::StartEntityOverlap(size_t i, size_t j)
{
    QuillonEntity* first = m_entities[i].get();
    QuillonEntity* second = m_entities[j].get();
    if (second->m_entityNumber < first->m_entityNumber) {
        std::swap(first, second);
    }
    if (!m_entityPairs.Insert({first->m_entityNumber, second->m_entityNumber}, {first, second})) {
        return false;
    }
    bool ranCommands = FireOverlap(FIRE_START_EE, *first, *second);
    ranCommands = FireOverlap(FIRE_SUSTAIN_EE, *first, *second) || ranCommands;
    return ranCommands;
}

void QuillonMap::CheckSustainedTileOverlaps(QuillonGame& /*game*/, size_t /*slotCount*/)
{
    m_tileEntityPairs.ForEach([&](const TileEntityPairSet::Key& key, const TileEntityPair& pair) {
        if (pair.entity->m_dead || !DoesTileOverlapEntity(*pair.tile, *pair.entity)) {
            FireOverlap(FIRE_CEASE_TE, *pair.entity, *pair.tile);
            m_tileEntityPairs.Erase(key);
        } else {
            FireOverlap(FIRE_SUSTAIN_TE, *pair.entity, *pair.tile);
        }
    });
}

// New overlaps are found through the cells the entity overlaps with positive area: one that only touches a
// tile starts nothing, though a started one goes on while they touch.
void QuillonMap::CheckNewTileOverlaps(QuillonGame& /*game*/, size_t slotCount)
{
    for (size_t slot = 0; slot < slotCount; ++slot) {
        QuillonEntity* entity = m_entities[slot].get();
        if (!entity || entity->m_dead) {
            continue;
        }
        const CellRange range =
            ClipCellRange(GetCellRange(entity->GetBounds()), m_minimum.x, m_minimum.y, m_maximum.x, m_maximum.y);
        for (int x = range.minX; x <= range.maxX; ++x) {
            for (int y = range.minY; y <= range.maxY; ++y) {
                QuillonTile* tile = GetCell(IntVector2(x, y)).tile;
                if (tile && !tile->m_dead) {
                    StartTileOverlap(*entity, *tile);
                }
            }
        }
    }
}

void QuillonMap::StartTileOverlap(QuillonEntity& entity, QuillonTile& tile)
{
    if (m_tileEntityPairs.Insert({entity.m_entityNumber, tile.m_tileNumber}, {&entity, &tile})) {
        FireOverlap(FIRE_START_TE, entity, tile);
        FireOverlap(FIRE_SUSTAIN_TE, entity, tile);
    }
}

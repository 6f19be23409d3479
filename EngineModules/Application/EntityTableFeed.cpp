/*
 * Feeds the open map's live entities into a registered table of six columns, filled row by row.
 * Update takes the open map. A different map unregisters the table, starts the speed rings over,
 * runs a first Refresh and registers again. The same map is refreshed once REFRESH_SECONDS have
 * passed since the last refresh. A registered table and a non-null m_map always go together, and
 * Unregister ends both.
 */
#include "Application/EntityTableFeed.h"

#include "gamecode/Map/QuillonMap.h"
#include "gamecode/World/QuillonEntity.h"

#include <cmath>
#include <vector>

EntityTableFeed::EntityTableFeed()
{
    // The order of this list is the table's column order.
    m_data.m_columns = {m_name.get(), m_kind.get(), m_x.get(), m_y.get(), m_speed.get(), m_mapWidth.get()};
}

EntityTableFeed::~EntityTableFeed()
{
    // Takes the table out of the registry so that nothing keeps the address of m_data past the
    // feed.
    Unregister();
}

void EntityTableFeed::Update(const QuillonMap* map, double seconds)
{
    if (map != m_map) {
        Unregister();
        if (map) {
            m_map = map;
            // A new map's rows start with empty speed rings instead of the old map's history.
            m_speed->m_values.clear();
            Refresh(*map, seconds);
            RegisterTableData(TABLE_NAME, &m_data);
        }
        return;
    }
    // Example: a refresh at 10.0 s makes the next one happen at 10.25 s or later.
    if (m_map && seconds - m_lastRefresh >= REFRESH_SECONDS) {
        Refresh(*m_map, seconds);
    }
}

// Rows keep their entity's place among the map's live entities, so a row's speed ring goes on with the same
// entity while the list only grows or stays. The map's list holds empty places where entities were removed.
void EntityTableFeed::Refresh(const QuillonMap& map, double seconds)
{
    std::vector<const QuillonEntity*> entities;
    for (const auto& entity : map.GetEntities()) {
        if (entity) {
            entities.push_back(entity.get());
        }
    }
    const size_t count = entities.size();
    m_name->m_values.resize(count);
    m_kind->m_values.resize(count);
    m_x->m_values.resize(count);
    m_y->m_values.resize(count);
    // Rows that are added get a new ring of SPEED_HISTORY_DEPTH; rows cut off at the end lose
    // theirs.
    m_speed->m_values.resize(count, HistoricData<float>(SPEED_HISTORY_DEPTH));
    m_mapWidth->m_values.assign(count, static_cast<float>(map.GetSize().x));
    for (size_t row = 0; row < count; ++row) {
        const QuillonEntity& entity = *entities[row];
        m_name->m_values[row] = entity.m_name;
        m_kind->m_values[row] = entity.GetTypeName();
        m_x->m_values[row] = entity.m_motion.center.x;
        m_y->m_values[row] = entity.m_motion.center.y;
        const Vector2& velocity = entity.m_motion.velocity;
        m_speed->m_values[row].AddValue(std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y));
    }
    m_data.m_rowCount = static_cast<int>(count);
    m_data.m_lastChangeTime = seconds;
    m_lastRefresh = seconds;
}

void EntityTableFeed::Unregister()
{
    if (m_map) {
        UnregisterTableData(TABLE_NAME);
        m_map = nullptr;
    }
}

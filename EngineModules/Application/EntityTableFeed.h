#pragma once
// The open map's entities as the table data "Entities" that tables show: a row per entity with its name, its
// kind, its place (x and y) and a ring of its recent speeds, and the map's width for the place bars. The
// feed registers the table when a map opens, refreshes it four times a second and unregisters it when the
// map closes (or the feed goes).
#include "UI/VornUIBasic/DataSources/ColumnData.h"
#include "UI/VornUIBasic/DataSources/TableData.h"

#include <memory>
#include <string>

class QuillonMap;

class EntityTableFeed
{
public:
    static constexpr const char* TABLE_NAME = "Entities";
    static constexpr double REFRESH_SECONDS = 0.25;
    static constexpr int SPEED_HISTORY_DEPTH = 32;

    EntityTableFeed();
    ~EntityTableFeed();
    EntityTableFeed(const EntityTableFeed&) = delete;
    EntityTableFeed& operator=(const EntityTableFeed&) = delete;

    // The open map (null: none) at the time system's seconds.
    void Update(const QuillonMap* map, double seconds);

    const TableData& GetData() const { return m_data; }
    bool IsRegistered() const { return m_map != nullptr; }

private:
    void Refresh(const QuillonMap& map, double seconds);
    void Unregister();

    const QuillonMap* m_map = nullptr;
    double m_lastRefresh = 0.0;
    std::unique_ptr<ColumnData<std::string>> m_name = MakeColumn<COLUMN_DATA_TYPE_STRING>("Name");
    std::unique_ptr<ColumnData<std::string>> m_kind = MakeColumn<COLUMN_DATA_TYPE_STRING>("Kind");
    std::unique_ptr<ColumnData<float>> m_x = MakeColumn<COLUMN_DATA_TYPE_FLOAT>("X");
    std::unique_ptr<ColumnData<float>> m_y = MakeColumn<COLUMN_DATA_TYPE_FLOAT>("Y");
    std::unique_ptr<ColumnData<HistoricData<float>>> m_speed = MakeColumn<COLUMN_DATA_TYPE_HISTORIC_FLOAT>("Speed");
    std::unique_ptr<ColumnData<float>> m_mapWidth = MakeColumn<COLUMN_DATA_TYPE_FLOAT>("MapWidth");
    TableData m_data;
};

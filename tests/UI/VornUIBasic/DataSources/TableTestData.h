#pragma once
// A small application table for the table tests: one column of each kind the tests read, filled from
// rows given inline, and a header read from inline XML.
#include "UI/VornUIBasic/DataSources/ColumnData.h"
#include "UI/VornUIBasic/DataSources/TableData.h"
#include "UI/VornUIBasic/DataSources/TableHeader.h"

#include "support/XMLText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TableTestRow
{
    std::string name;
    int score = 0;
    float speed = 0.0f;
    std::int64_t born = 0;
    bool alive = false;
    // Values for the row's ring, oldest first; none leaves it empty.
    std::vector<float> history{};
};

class TableTestData
{
public:
    explicit TableTestData(const std::vector<TableTestRow>& rows)
    {
        for (const TableTestRow& row : rows) {
            name->m_values.push_back(row.name);
            score->m_values.push_back(row.score);
            speed->m_values.push_back(row.speed);
            born->m_values.push_back(row.born);
            alive->m_values.push_back(row.alive);
            HistoricData<float> ring(4);
            for (float value : row.history) {
                ring.AddValue(value);
            }
            history->m_values.push_back(ring);
        }
        data.m_columns = {name.get(), score.get(), speed.get(), born.get(), alive.get(), history.get()};
        data.m_rowCount = static_cast<int>(rows.size());
        data.m_lastChangeTime = 1.0;
    }

    std::unique_ptr<ColumnData<std::string>> name = MakeColumn<COLUMN_DATA_TYPE_STRING>("Name");
    std::unique_ptr<ColumnData<int>> score = MakeColumn<COLUMN_DATA_TYPE_INT>("Score");
    std::unique_ptr<ColumnData<float>> speed = MakeColumn<COLUMN_DATA_TYPE_FLOAT>("Speed");
    std::unique_ptr<ColumnData<std::int64_t>> born = MakeColumn<COLUMN_DATA_TYPE_TIME>("Born");
    std::unique_ptr<ColumnData<bool>> alive = MakeColumn<COLUMN_DATA_TYPE_BOOL>("Alive");
    std::unique_ptr<ColumnData<HistoricData<float>>> history = MakeColumn<COLUMN_DATA_TYPE_HISTORIC_FLOAT>("History");
    TableData data;
};

// An object read from the inline XML (whose root is its element); the document is freed however the reading
// ends.
template <typename T> std::unique_ptr<T> MakeFromTestXML(const std::string& xml)
{
    XMLNode root = ParseXML(xml);
    try {
        auto made = std::make_unique<T>(root);
        XMLNode::DeleteNodeContent(root);
        return made;
    } catch (...) {
        XMLNode::DeleteNodeContent(root);
        throw;
    }
}

// A header over the inline XML, attached to the data and updated once.
inline std::unique_ptr<TableHeader> MakeUpdatedTableHeader(const std::string& xml, TableData& data)
{
    auto header = MakeFromTestXML<TableHeader>(xml);
    header->m_tableData = &data;
    header->Update();
    return header;
}

// The names of the rows the header shows, in display order.
inline std::vector<std::string> ShownNames(const TableHeader& header, const TableTestData& table)
{
    std::vector<std::string> names;
    for (int row : header.m_rowIndices) {
        names.push_back(table.name->m_values[static_cast<size_t>(row)]);
    }
    return names;
}

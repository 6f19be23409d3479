// Table headers on arbitrary bytes: a document that parses is read as a header (operations, filter sets,
// display columns and their formats), copied as a table copies it, run over a small table of every column
// kind, sorted by clicks on each column with and without Ctrl, and every display column's value of every
// row is read. The only refusals are the header's four fatal checks (a filter without a type or of an
// unknown one, a display column of an unknown type, a sort over a column the data lacks); any other failure
// is a finding.
#include "fuzz/support/FuzzSupport.h"

#include "UI/VornUIBasic/DataSources/TableData.h"
#include "UI/VornUIBasic/DataSources/TableHeader.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr const char* FATAL_TABLE_CAPTIONS[] = {"CreateTableFilterOperationFromNode",
                                                "DisplayColumnDataSource::PopulateFromXML",
                                                "TableSortOperation::PerformOperation", ""};

// Four rows of the columns the shipped layout names, and one of each further kind.
struct FuzzTable
{
    FuzzTable()
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        name->m_values = {"b", "a", "", "b"};
        kind->m_values = {"Monster", "Player", "Item", "Monster"};
        x->m_values = {1.0f, nan, -3.0f, 1e30f};
        mapWidth->m_values = {100.0f, 100.0f, 100.0f, 100.0f};
        count->m_values = {3, -1, 0, 2147483647};
        born->m_values = {5000000000LL, -1, 0, 7};
        alive->m_values = {true, false, true, false};
        letter->m_values = {'z', '\x80', 'a', 'a'};
        for (int row = 0; row < 4; ++row) {
            HistoricData<float> ring(3);
            for (int value = 0; value < row; ++value) {
                ring.AddValue(static_cast<float>(value) * 1.5f);
            }
            speed->m_values.push_back(ring);
        }
        data.m_columns = {name.get(), kind.get(),  x.get(),      mapWidth.get(), count.get(),
                          born.get(), alive.get(), letter.get(), speed.get()};
        data.m_rowCount = 4;
        data.m_lastChangeTime = 1.0;
    }

    std::unique_ptr<ColumnData<std::string>> name = MakeColumn<COLUMN_DATA_TYPE_STRING>("Name");
    std::unique_ptr<ColumnData<std::string>> kind = MakeColumn<COLUMN_DATA_TYPE_STRING>("Kind");
    std::unique_ptr<ColumnData<float>> x = MakeColumn<COLUMN_DATA_TYPE_FLOAT>("X");
    std::unique_ptr<ColumnData<float>> mapWidth = MakeColumn<COLUMN_DATA_TYPE_FLOAT>("MapWidth");
    std::unique_ptr<ColumnData<int>> count = MakeColumn<COLUMN_DATA_TYPE_INT>("Count");
    std::unique_ptr<ColumnData<std::int64_t>> born = MakeColumn<COLUMN_DATA_TYPE_TIME>("Born");
    std::unique_ptr<ColumnData<bool>> alive = MakeColumn<COLUMN_DATA_TYPE_BOOL>("Alive");
    std::unique_ptr<ColumnData<char>> letter = MakeColumn<COLUMN_DATA_TYPE_CHAR>("Letter");
    std::unique_ptr<ColumnData<HistoricData<float>>> speed = MakeColumn<COLUMN_DATA_TYPE_HISTORIC_FLOAT>("Speed");
    TableData data;
};

void ReadEveryValue(TableHeader& header)
{
    for (const auto& column : header.m_displayColumns) {
        for (int statistic = 0; statistic < NUM_DATA_STATISTICS; ++statistic) {
            const auto which = static_cast<DataSourceStatistic>(statistic);
            int count = 0;
            column->GetValueCount(which, &count);
            for (int row = -1; row <= static_cast<int>(header.m_rowIndices.size()); ++row) {
                for (int source = 0; source < count; ++source) {
                    std::string text;
                    float real = 0.0f;
                    int integer = 0;
                    BaseHistoricData* ring = nullptr;
                    column->GetValueAsString(row, &text, which, source);
                    column->GetValueAsFloat(row, &real, which, source);
                    column->GetValueAsInt(row, &integer, which, source);
                    column->GetHistoricData(row, &ring, which, source);
                    column->GetSourceName(row, which, source);
                }
            }
        }
    }
}

void RunHeader(TableHeader& header)
{
    header.Update();
    ReadEveryValue(header);
    for (int column = 0; column < static_cast<int>(header.m_displayColumns.size()); ++column) {
        header.ToggleSortColumn(column);
        header.Update();
        header.AddOrToggleSortColumn(column);
        header.Update();
    }
    header.GetTotalColumnWidth();
    ReadEveryValue(header);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        ParsedXMLInput document(data, size);
        if (document.root.IsEmpty()) {
            return;
        }
        try {
            FuzzTable table;
            TableHeader definition(document.root);
            std::unique_ptr<TableHeader> copy = definition.Clone(EMPTY_EXPRESSION);
            copy->m_tableData = &table.data;
            RunHeader(*copy);
        } catch (const VornException& refusal) {
            for (const char* caption : FATAL_TABLE_CAPTIONS) {
                if (refusal.m_caption == caption) {
                    return;
                }
            }
            ReportFinding("a table header failed with another check: " + refusal.m_caption + ": " + refusal.m_message);
        }
    });
}

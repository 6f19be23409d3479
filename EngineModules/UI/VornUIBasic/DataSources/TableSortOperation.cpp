/*
 * Sorts a header's list of data-row numbers by one column of the data. PerformOperation looks the
 * column up by name, checks its type code and checks that the column reaches every listed row. It
 * then calls the sorter the type code selects from a table. Every sorter ends in one
 * std::stable_sort, whose comparator orders NaNs, signed bytes and historic rings.
 */
#include "UI/VornUIBasic/DataSources/TableSortOperation.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "UI/VornUIBasic/DataSources/TableData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* MISSING_SORT_COLUMN_CAPTION = "TableSortOperation::PerformOperation";
constexpr const char* MISSING_SORT_COLUMN_MESSAGE = "NULL ColumnData to perform sort on.";
constexpr const char* UNSORTABLE_COLUMN_MESSAGE = "You cannot sort a column of type %s\n";
constexpr const char* SHORT_SORT_COLUMN_MESSAGE = "Column %s holds fewer values than its table has rows: not sorted\n";

template <typename T> bool SortKeyLess(const T& a, const T& b)
{
    return a < b;
}

// Sorting needs a strict order: a NaN is greater than every number and equal to another NaN.
template <typename T> bool FloatingKeyLess(T a, T b)
{
    // Testing a first means two NaNs give false both ways, so they count as equal and keep their
    // order.
    if (std::isnan(a)) {
        return false;
    }
    return std::isnan(b) || a < b;
}

template <> bool SortKeyLess<float>(const float& a, const float& b)
{
    return FloatingKeyLess(a, b);
}

template <> bool SortKeyLess<double>(const double& a, const double& b)
{
    return FloatingKeyLess(a, b);
}

template <> bool SortKeyLess<char>(const char& a, const char& b)
{
    // Plain char may be signed or not; the casts give one order on every platform, where a byte of
    // 255 counts as -1 and sorts before 0.
    return static_cast<signed char>(a) < static_cast<signed char>(b);
}

// Plain values are never empty; for a ring, overload ordering picks the HistoricData overload
// below instead.
template <typename T> bool IsEmptyKey(const T&)
{
    return false;
}

template <typename X> bool IsEmptyKey(const HistoricData<X>& ring)
{
    return ring.GetCount() == 0;
}

template <typename X> bool SortKeyLess(const HistoricData<X>& a, const HistoricData<X>& b)
{
    // Compares the values at each ring's last index; SortRows tests IsEmptyKey first, so
    // GetCount() is at least 1 here and the index never becomes -1.
    return SortKeyLess<X>(a[a.GetCount() - 1], b[b.GetCount() - 1]);
}

template <typename T> void SortRows(std::vector<int>& rows, const std::vector<T>& values, int direction)
{
    // Any direction but DESCENDING sorts ascending; NONE never gets here, since PerformOperation
    // returns early for it.
    bool descending = direction == SORT_DIRECTION_DESCENDING;
    std::stable_sort(rows.begin(), rows.end(), [&](int rowA, int rowB) {
        // Rows index the column's values directly; CoversRows has already proved each one in
        // range.
        const T& a = values[static_cast<size_t>(rowA)];
        const T& b = values[static_cast<size_t>(rowB)];
        bool emptyA = IsEmptyKey(a);
        bool emptyB = IsEmptyKey(b);
        if (emptyA || emptyB) {
            // Tested before the direction swap, so an empty ring sorts first both ways: empty a
            // before full b gives true, full a before empty b gives false, and two empties tie.
            return emptyA && !emptyB;
        }
        return descending ? SortKeyLess(b, a) : SortKeyLess(a, b);
    });
}

template <int Code> void SortRowsOfType(std::vector<int>& rows, BaseColumnDataSource& column, int direction)
{
    // The type code chose Code, so the column is a ColumnData of that code's value type, and the
    // downcast rests on that.
    SortRows(rows, static_cast<ColumnData<typename ColumnValueType<Code>::Type>&>(column).m_values, direction);
}

using RowSorter = void (*)(std::vector<int>&, BaseColumnDataSource&, int);

// By column type code.
constexpr RowSorter ROW_SORTERS[NUM_COLUMN_DATA_TYPES] = {&SortRowsOfType<COLUMN_DATA_TYPE_STRING>,
                                                          &SortRowsOfType<COLUMN_DATA_TYPE_CHAR>,
                                                          &SortRowsOfType<COLUMN_DATA_TYPE_LONG>,
                                                          &SortRowsOfType<COLUMN_DATA_TYPE_FLOAT>,
                                                          &SortRowsOfType<COLUMN_DATA_TYPE_DOUBLE>,
                                                          &SortRowsOfType<COLUMN_DATA_TYPE_TIME>,
                                                          &SortRowsOfType<COLUMN_DATA_TYPE_INT>,
                                                          &SortRowsOfType<COLUMN_DATA_TYPE_BOOL>,
                                                          &SortRowsOfType<COLUMN_DATA_TYPE_HISTORIC_STRING>,
                                                          &SortRowsOfType<COLUMN_DATA_TYPE_HISTORIC_INT>,
                                                          &SortRowsOfType<COLUMN_DATA_TYPE_HISTORIC_FLOAT>,
                                                          &SortRowsOfType<COLUMN_DATA_TYPE_HISTORIC_DOUBLE>,
                                                          &SortRowsOfType<COLUMN_DATA_TYPE_HISTORIC_LONG>};

// A column reaches every row the list may name.
bool CoversRows(const BaseColumnDataSource& column, const std::vector<int>& rows)
{
    int rowCount = column.GetRowCount();
    // An empty list passes. With rowCount 5, the rows {0, 4, 5} fail on 5, and a row of -1 fails
    // too.
    return std::all_of(rows.begin(), rows.end(), [rowCount](int row) { return row >= 0 && row < rowCount; });
}

} // namespace

TableSortOperation::TableSortOperation(const XMLNode& element)
{
    ReadCommonAttributes(element);
    bool descending = GetXMLAttributeAsBool("Descending", element, false);
    // Without "Descending" the sort is ascending, so a sort read from XML never has direction
    // NONE.
    m_direction = descending ? SORT_DIRECTION_DESCENDING : SORT_DIRECTION_ASCENDING;
}

void TableSortOperation::PerformOperation(std::vector<int>& rows, TableData* data)
{
    if (m_direction == SORT_DIRECTION_NONE || !data) {
        return;
    }
    BaseColumnDataSource* columnDataBase = FindColumnByName(m_columnName, *data);
    VORN_ASSERT_AS(columnDataBase, "columnDataBase", MISSING_SORT_COLUMN_CAPTION, MISSING_SORT_COLUMN_MESSAGE);
    int type = columnDataBase->m_dataType;
    // Also guards the index into ROW_SORTERS; the rows stay as they came.
    if (type < 0 || type >= NUM_COLUMN_DATA_TYPES) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, UNSORTABLE_COLUMN_MESSAGE, GetColumnDataTypeName(type).c_str());
        return;
    }
    if (!CoversRows(*columnDataBase, rows)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, SHORT_SORT_COLUMN_MESSAGE, m_columnName.c_str());
        return;
    }
    ROW_SORTERS[type](rows, *columnDataBase, m_direction);
}

std::unique_ptr<TableOperation> TableSortOperation::Clone(const VornExpression&) const
{
    // The context is unused: the copy keeps the column, the direction and the display column
    // index.
    return std::unique_ptr<TableOperation>(new TableSortOperation(*this));
}

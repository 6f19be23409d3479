#pragma once
// One output column of a table: its header text and width, the kind of widget that shows its cells, and
// per statistic a list of value sources that read columns of the table's data. Every cell of the column
// holds the column as its data source and asks it for values by display row, so labels, bars and graphs
// show table rows through the same interface as any other data.
//
// A table header makes its display columns from XML, owns them, points them at its row list and binds
// their sources to its data at each rebuild.
#include "Core/Variables/VornConditionalStatement.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"

#include <array>
#include <string>
#include <vector>

class BaseColumnDataSource;
struct TableData;

// The codes are part of the interface: a table's class defaults pick a cell widget per code.
enum DisplayColumnType
{
    DISPLAY_COLUMN_TYPE_INVALID = 0,
    DISPLAY_COLUMN_TYPE_TEXT,
    DISPLAY_COLUMN_TYPE_BAR_MCM,
    DISPLAY_COLUMN_TYPE_BAR_LACH,
    DISPLAY_COLUMN_TYPE_BAR_STACKED,
    DISPLAY_COLUMN_TYPE_TIME_SERIES
};

// "text" or "string", "bar_mcm", "bar_lach", "bar_stacked", "TimeSeries", in any case; INVALID otherwise.
DisplayColumnType GetDisplayColumnTypeFromName(const std::string& text);

// One value source of a display column: a bound data column, or a fixed value. A copied value.
struct DisplayColumnSource
{
    // Reads "Type", "Source", "Name", "Format" and "Value". A format that could not print this source's
    // value safely is refused with a red line naming the column and the format: the value then shows
    // unformatted.
    void PopulateFromXML(const XMLNode& element, const std::string& columnTitle);
    // The first column of the data whose name is the source name (any case); none keeps the earlier one.
    void Bind(const TableData& data);
    // The bound column's ring of the data row; false when unbound.
    bool GetHistoricData(int row, BaseHistoricData** out) const;
    // The display name, else the bound column's name, else "".
    std::string GetDisplayName() const;
    bool GetValueAsString(int row, std::string* out) const;

    int m_statistic = DATA_STATISTIC_CURRENT;
    BaseColumnDataSource* m_column = nullptr;
    std::string m_sourceName;
    std::string m_valueText;
    std::string m_displayName;
    std::string m_format;
    float m_value = 0.0f;
    bool m_isNumeric = false;
};

// True when the format can print this source's value and nothing else: one "%f", "%e" or "%g" (either case)
// for a number, one "%s" for a text (IsSingleConversionFormat).
bool IsUsableValueFormat(const std::string& format, bool numeric);

class DisplayColumnDataSource : public VornConditionalStatement, public DataSource
{
public:
    // Reads the condition, "Name" and then the column (PopulateFromXML).
    explicit DisplayColumnDataSource(const XMLNode& element);
    // The definition without the condition, the row list or the bindings: a table's own header starts from a
    // copy of its definition's.
    DisplayColumnDataSource(const DisplayColumnDataSource& source);
    DisplayColumnDataSource& operator=(const DisplayColumnDataSource&) = delete;

    // A display type outside the table is a failed check.
    void PopulateFromXML(const XMLNode& element);
    // Keeps the data and binds every source of every list to it.
    void BindSources(TableData* data);
    // Forgets the data, the bindings and the rows: every getter answers false until the next binding.
    void Unbind();

    // A statistic outside 0 to 11, a display row outside 0 to m_valueCount - 1 or a source index outside
    // the statistic's list answers false (and an empty name).
    bool GetValueCount(DataSourceStatistic statistic, int* count) override;
    bool GetHistoricData(int valueIndex, BaseHistoricData** out, DataSourceStatistic statistic,
                         int sourceIndex) override;
    // Unbound, a numeric source writes its fixed value and still answers false.
    bool GetValueAsFloat(int valueIndex, float* out, DataSourceStatistic statistic, int sourceIndex) override;
    bool GetValueAsInt(int valueIndex, int* out, DataSourceStatistic statistic, int sourceIndex) override;
    bool GetValueAsString(int valueIndex, std::string* out, DataSourceStatistic statistic, int sourceIndex) override;
    std::string GetSourceName(int valueIndex, DataSourceStatistic statistic, int sourceIndex) override;

    // The first source of the statistic; null when its list is empty.
    const DisplayColumnSource* GetFirstSource(DataSourceStatistic statistic) const;

    int m_displayColumnType = DISPLAY_COLUMN_TYPE_INVALID;
    std::string m_title;
    float m_widthInCharacters = 0.0f;
    // Display row to data row: the header's list, null until the header's first rebuild.
    const std::vector<int>* m_rowIndices = nullptr;
    TableData* m_tableData = nullptr;
    // The SortDirection the column's header button shows.
    int m_sortState = 0;
    std::array<std::vector<DisplayColumnSource>, NUM_DATA_STATISTICS> m_sources;

private:
    // The source and the data row a getter reads; null when an index is out of range.
    const DisplayColumnSource* FindSource(int valueIndex, DataSourceStatistic statistic, int sourceIndex,
                                          int* row) const;
};

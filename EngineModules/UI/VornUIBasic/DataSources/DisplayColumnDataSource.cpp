/*
 * Builds one display column of a table from XML and answers the data-source reads its cells make.
 * A read turns its display row into a data row through the header's row list, picks a
 * DisplayColumnSource from the statistic's list, and that source reads its bound data column at
 * the current statistic or falls back to its fixed value and format. Reads succeed only after
 * BindSources has run and m_rowIndices and m_valueCount are set; Unbind returns the column to the
 * state where every row read answers false.
 */
#include "UI/VornUIBasic/DataSources/DisplayColumnDataSource.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "UI/VornUIBasic/DataSources/TableData.h"
#include "UI/VornUIBasic/DataSources/ValueFormat.h"

namespace {

struct DisplayColumnTypeName
{
    const char* text;
    DisplayColumnType type;
};

// Looked up in order without case, so "text" and "string" both give TEXT and "timeseries" matches
// "TimeSeries".
constexpr DisplayColumnTypeName DISPLAY_COLUMN_TYPE_NAMES[] = {{"text", DISPLAY_COLUMN_TYPE_TEXT},
                                                               {"string", DISPLAY_COLUMN_TYPE_TEXT},
                                                               {"bar_mcm", DISPLAY_COLUMN_TYPE_BAR_MCM},
                                                               {"bar_lach", DISPLAY_COLUMN_TYPE_BAR_LACH},
                                                               {"bar_stacked", DISPLAY_COLUMN_TYPE_BAR_STACKED},
                                                               {"TimeSeries", DISPLAY_COLUMN_TYPE_TIME_SERIES}};

constexpr const char* DEFAULT_DISPLAY_COLUMN_TYPE = "text";
// A source without a Type attribute counts as the current statistic, so its Value is read as a
// number.
constexpr const char* DEFAULT_SOURCE_STATISTIC = "current";
constexpr const char* INVALID_DISPLAY_TYPE_CAPTION = "DisplayColumnDataSource::PopulateFromXML";
constexpr const char* INVALID_DISPLAY_TYPE_MESSAGE = "Invalid DisplayColumnType %s.\n";
// The third argument is "floating" or the literal "%s", so the message names the kind of
// conversion that was expected.
constexpr const char* REFUSED_FORMAT_MESSAGE =
    "Display column %s: format \"%s\" is not used; it must hold exactly one %s conversion\n";

// The conversions a display column's format may hold: a real for a numeric source, a text for the others.
constexpr const char* REAL_CONVERSIONS = "fFeEgG";
constexpr const char* TEXT_CONVERSIONS = "s";

// Only the two name statistics hold text; every other valid code holds a number.
bool IsTextStatistic(int statistic)
{
    return statistic == DATA_STATISTIC_X_NAME || statistic == DATA_STATISTIC_Y_NAME;
}

bool IsStatisticCode(int statistic)
{
    return statistic >= 0 && statistic < NUM_DATA_STATISTICS;
}

} // namespace

DisplayColumnType GetDisplayColumnTypeFromName(const std::string& text)
{
    for (const DisplayColumnTypeName& entry : DISPLAY_COLUMN_TYPE_NAMES) {
        if (CompareStringsCaseInsensitive(text, entry.text) == 0) {
            return entry.type;
        }
    }
    return DISPLAY_COLUMN_TYPE_INVALID;
}

bool IsUsableValueFormat(const std::string& format, bool numeric)
{
    return IsSingleConversionFormat(format, numeric ? REAL_CONVERSIONS : TEXT_CONVERSIONS);
}

// ---- DisplayColumnSource

void DisplayColumnSource::PopulateFromXML(const XMLNode& element, const std::string& columnTitle)
{
    std::string statisticText;
    GetXMLAttributeAsString("Type", statisticText, element, DEFAULT_SOURCE_STATISTIC);
    // An unknown Type leaves m_statistic at -1, so neither branch below runs and the source stays
    // non-numeric with empty Value text.
    m_statistic = GetStatisticFromName(statisticText);
    GetXMLAttributeAsString("Source", m_sourceName, element, "");
    GetXMLAttributeAsString("Name", m_displayName, element, "");
    GetXMLAttributeAsString("Format", m_format, element, "");
    if (IsTextStatistic(m_statistic)) {
        GetXMLAttributeAsString("Value", m_valueText, element, "");
    } else if (IsStatisticCode(m_statistic)) {
        m_value = GetXMLAttributeAsFloat("Value", element, 0.0f);
        m_isNumeric = true;
    }
    // Checked only after m_isNumeric is settled, since the allowed conversion depends on it; e.g.
    // "%.1f" passes for a numeric source, while "%d" is refused and cleared, so reads fall back to
    // unformatted text.
    if (!m_format.empty() && !IsUsableValueFormat(m_format, m_isNumeric)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, REFUSED_FORMAT_MESSAGE, columnTitle.c_str(), m_format.c_str(),
                             m_isNumeric ? "floating" : "%s");
        m_format.clear();
    }
}

void DisplayColumnSource::Bind(const TableData& data)
{
    // Unbind clears m_column first, so after it a source whose name the new data lacks stays
    // unbound rather than keeping an old column.
    if (BaseColumnDataSource* column = FindColumnByName(m_sourceName, data)) {
        m_column = column;
    }
}

bool DisplayColumnSource::GetHistoricData(int row, BaseHistoricData** out) const
{
    // The data column is read at its current statistic and source 0; the row is the data row
    // FindSource produced, not the display row.
    return m_column && m_column->GetHistoricData(row, out, DATA_STATISTIC_CURRENT, 0);
}

std::string DisplayColumnSource::GetDisplayName() const
{
    if (!m_displayName.empty()) {
        return m_displayName;
    }
    return m_column ? m_column->m_name : std::string();
}

bool DisplayColumnSource::GetValueAsString(int row, std::string* out) const
{
    // Bound: without a format the column's own text is returned; with one, a numeric source
    // formats the column's float (0.0 when missing, still answering false) and a text source
    // formats the column's string; e.g. "%.1f" over 3.14159 gives "3.1".
    if (m_column) {
        if (m_format.empty()) {
            return m_column->GetValueAsString(row, out, DATA_STATISTIC_CURRENT, 0);
        }
        if (m_isNumeric) {
            float value = 0.0f;
            bool found = m_column->GetValueAsFloat(row, &value, DATA_STATISTIC_CURRENT, 0);
            *out = Stringf(m_format.c_str(), found ? static_cast<double>(value) : 0.0);
            return found;
        }
        std::string text;
        bool found = m_column->GetValueAsString(row, &text, DATA_STATISTIC_CURRENT, 0);
        *out = Stringf(m_format.c_str(), text.c_str());
        return found;
    }
    // Unbound: the fixed text without a format, the fixed number with one, and false for a
    // non-numeric source that has a format.
    if (m_format.empty()) {
        *out = m_valueText;
        return true;
    }
    if (m_isNumeric) {
        *out = Stringf(m_format.c_str(), static_cast<double>(m_value));
        return true;
    }
    return false;
}

// ---- DisplayColumnDataSource

DisplayColumnDataSource::DisplayColumnDataSource(const XMLNode& element)
{
    // Name must be read before PopulateFromXML, which turns a non-empty name into the column's
    // implicit source and default title.
    VornConditionalStatement::PopulateFromXML(element);
    ReadName(element);
    PopulateFromXML(element);
}

// DataSource is default-constructed, so the copy starts with a fresh expression, m_valueCount of
// -1 and m_ownedByHolder false; the name is copied by hand, and the row list, data pointer and
// sort state keep their defaults.
DisplayColumnDataSource::DisplayColumnDataSource(const DisplayColumnDataSource& source)
    : VornConditionalStatement(source), DataSource(), m_displayColumnType(source.m_displayColumnType),
      m_title(source.m_title), m_widthInCharacters(source.m_widthInCharacters), m_sources(source.m_sources)
{
    m_name = source.m_name;
    // The copied sources still point at the original's data columns; clearing them leaves the copy
    // unbound until its own BindSources.
    for (std::vector<DisplayColumnSource>& list : m_sources) {
        for (DisplayColumnSource& columnSource : list) {
            columnSource.m_column = nullptr;
        }
    }
}

void DisplayColumnDataSource::PopulateFromXML(const XMLNode& element)
{
    std::string typeText;
    GetXMLAttributeAsString("Type", typeText, element, DEFAULT_DISPLAY_COLUMN_TYPE);
    GetXMLAttributeAsString("Title", m_title, element, "");
    m_widthInCharacters = GetXMLAttributeAsFloat("WidthInCharacters", element, 0.0f);
    // Resolved after all three attributes are read; an unknown Type gives INVALID and fails the
    // check with a message quoting the text.
    m_displayColumnType = GetDisplayColumnTypeFromName(typeText);
    VORN_ASSERT_AS(m_displayColumnType != DISPLAY_COLUMN_TYPE_INVALID,
                   "m_displayColumnType != DISPLAY_COLUMN_TYPE_INVALID", INVALID_DISPLAY_TYPE_CAPTION,
                   Stringf(INVALID_DISPLAY_TYPE_MESSAGE, typeText.c_str()));
    // The title comes from Title, else TextFrom, else Name; e.g. a bare Name="Fps" gives the title
    // "Fps" and a current source reading the column "Fps".
    if (m_title.empty()) {
        GetXMLAttributeAsString("TextFrom", m_title, element, "");
    }
    if (!m_name.empty()) {
        DisplayColumnSource implicitSource;
        implicitSource.m_sourceName = m_name;
        // Pushed before the children, so it is source index 0 of the current list.
        m_sources[DATA_STATISTIC_CURRENT].push_back(implicitSource);
        if (m_title.empty()) {
            m_title = m_name;
        }
    }
    // Children are matched by statistic name, so <Min> elements fill list 0 and <YMax> elements
    // list 11; the title is final by now, so a refused format names the column.
    for (int statistic = 0; statistic < NUM_DATA_STATISTICS; ++statistic) {
        int index = 0;
        XMLNode child;
        while (GetNextXMLChildElement(index, GetStatisticName(statistic), child, element)) {
            DisplayColumnSource source;
            source.PopulateFromXML(child, m_title);
            m_sources[static_cast<size_t>(statistic)].push_back(source);
        }
    }
}

void DisplayColumnDataSource::BindSources(TableData* data)
{
    // The data pointer is replaced even when null; a null call skips binding and leaves every
    // source's m_column as it was.
    m_tableData = data;
    if (!data) {
        return;
    }
    for (std::vector<DisplayColumnSource>& list : m_sources) {
        for (DisplayColumnSource& source : list) {
            source.Bind(*data);
        }
    }
}

void DisplayColumnDataSource::Unbind()
{
    m_tableData = nullptr;
    m_rowIndices = nullptr;
    // -1 makes FindSource refuse every display row until the header sets the count again.
    m_valueCount = -1;
    for (std::vector<DisplayColumnSource>& list : m_sources) {
        for (DisplayColumnSource& source : list) {
            source.m_column = nullptr;
        }
    }
}

const DisplayColumnSource* DisplayColumnDataSource::FindSource(int valueIndex, DataSourceStatistic statistic,
                                                               int sourceIndex, int* row) const
{
    // The display row must lie below both m_valueCount and the row list's size; e.g. with a count
    // of 5 and rows {4, 0, 2, 1, 3}, display row 1 maps to data row 0.
    if (!IsStatisticCode(statistic) || !m_rowIndices || valueIndex < 0 || valueIndex >= m_valueCount ||
        valueIndex >= static_cast<int>(m_rowIndices->size())) {
        return nullptr;
    }
    const std::vector<DisplayColumnSource>& list = m_sources[static_cast<size_t>(statistic)];
    if (sourceIndex < 0 || sourceIndex >= static_cast<int>(list.size())) {
        return nullptr;
    }
    *row = (*m_rowIndices)[static_cast<size_t>(valueIndex)];
    return &list[static_cast<size_t>(sourceIndex)];
}

bool DisplayColumnDataSource::GetValueCount(DataSourceStatistic statistic, int* count)
{
    if (!IsStatisticCode(statistic)) {
        return false;
    }
    *count = static_cast<int>(m_sources[static_cast<size_t>(statistic)].size());
    return *count != 0;
}

bool DisplayColumnDataSource::GetHistoricData(int valueIndex, BaseHistoricData** out, DataSourceStatistic statistic,
                                              int sourceIndex)
{
    int row = 0;
    const DisplayColumnSource* source = FindSource(valueIndex, statistic, sourceIndex, &row);
    return source && source->GetHistoricData(row, out);
}

bool DisplayColumnDataSource::GetValueAsFloat(int valueIndex, float* out, DataSourceStatistic statistic,
                                              int sourceIndex)
{
    int row = 0;
    const DisplayColumnSource* source = FindSource(valueIndex, statistic, sourceIndex, &row);
    if (!source) {
        return false;
    }
    if (source->m_column) {
        return source->m_column->GetValueAsFloat(row, out, DATA_STATISTIC_CURRENT, 0);
    }
    if (source->m_isNumeric) {
        *out = source->m_value;
    }
    return false;
}

bool DisplayColumnDataSource::GetValueAsInt(int valueIndex, int* out, DataSourceStatistic statistic, int sourceIndex)
{
    int row = 0;
    const DisplayColumnSource* source = FindSource(valueIndex, statistic, sourceIndex, &row);
    if (!source) {
        return false;
    }
    if (source->m_column) {
        return source->m_column->GetValueAsInt(row, out, DATA_STATISTIC_CURRENT, 0);
    }
    if (source->m_isNumeric) {
        *out = HistoricValueAsInt(source->m_value);
    }
    return false;
}

bool DisplayColumnDataSource::GetValueAsString(int valueIndex, std::string* out, DataSourceStatistic statistic,
                                               int sourceIndex)
{
    int row = 0;
    const DisplayColumnSource* source = FindSource(valueIndex, statistic, sourceIndex, &row);
    return source && source->GetValueAsString(row, out);
}

// The value index is not used: a source's name is the same for every row, so this works before the
// row list is set.
std::string DisplayColumnDataSource::GetSourceName(int, DataSourceStatistic statistic, int sourceIndex)
{
    if (!IsStatisticCode(statistic)) {
        return std::string();
    }
    const std::vector<DisplayColumnSource>& list = m_sources[static_cast<size_t>(statistic)];
    if (sourceIndex < 0 || sourceIndex >= static_cast<int>(list.size())) {
        return std::string();
    }
    return list[static_cast<size_t>(sourceIndex)].GetDisplayName();
}

const DisplayColumnSource* DisplayColumnDataSource::GetFirstSource(DataSourceStatistic statistic) const
{
    // The statistic must be a code from 0 to NUM_DATA_STATISTICS - 1, as it indexes the array
    // directly.
    const std::vector<DisplayColumnSource>& list = m_sources[static_cast<size_t>(statistic)];
    return list.empty() ? nullptr : &list.front();
}

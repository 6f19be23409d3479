/*
 * Configures a table view from XML and keeps its visible row order in step with a TableData.
 * Filter, Sort and FilterSet children become operations in document order, and the first Output
 * child gives the display columns. Update takes a registered table by the header's name when none
 * is attached. It rebuilds only when the table's change time is later than the last rebuild: it
 * runs each operation in turn over the identity row list, then points every display column at the
 * result. Sort clicks edit the sort operations and reset the rebuild time so the next Update
 * resorts.
 */
#include "UI/VornUIBasic/DataSources/TableHeader.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/DataSources/TableData.h"
#include "UI/VornUIBasic/DataSources/TableFilterOperation.h"
#include "UI/VornUIBasic/DataSources/TableFilterSetOperation.h"
#include "UI/VornUIBasic/DataSources/TableSortOperation.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr const char* FILTER_ELEMENT = "Filter";
constexpr const char* SORT_ELEMENT = "Sort";
constexpr const char* FILTER_SET_ELEMENT = "FilterSet";
constexpr const char* OUTPUT_ELEMENT = "Output";
constexpr const char* DISPLAY_COLUMN_ELEMENT = "DisplayColumn";

constexpr const char* EMPTY_COLUMN_WIDTH_MESSAGE = "Empty column width for column %s\n";
constexpr const char* INVALID_SORT_INDEX_MESSAGE = "Invalid index for sort column: %d\n";
constexpr const char* NO_DISPLAY_SOURCE_MESSAGE =
    "Cannot sort this column as it doesn't have a valid Display Source: %d\n";
constexpr const char* NO_DATA_SOURCE_MESSAGE = "Cannot sort this column as it doesn't have a valid Data Source: %d\n";
constexpr const char* NO_COLUMN_NAME_MESSAGE = "Cannot sort this column as it doesn't have a column name: %d\n";

// Seconds before any time the time system gives: a header that has just taken a table rebuilds at once.
constexpr double NEVER_UPDATED = -1.0;

bool IsElementNamed(const XMLNode& element, const char* name)
{
    const char* elementName = element.GetName();
    return elementName && CompareStringsCaseInsensitive(elementName, name) == 0;
}

void FireEventIfNamed(const std::string& eventName)
{
    if (!eventName.empty()) {
        VornEventSystem::GetInstance().FireEventWithCopy(eventName, NamedProperties());
    }
}

} // namespace

template <>
void GetTypeNameAndValueString<TableHeader*>(TableHeader* const&, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "TableHeader");
    valueText.clear();
}

TableHeader::TableHeader(const XMLNode& element)
{
    // The conditional part is read from the element before the header's own children.
    VornConditionalStatement::PopulateFromXML(element);
    PopulateFromXML(element);
}

TableHeader::~TableHeader()
{
    // Removes this header from the context's reader list, so UnregisterTableData never walks a
    // destroyed header.
    DetachTableData();
}

std::unique_ptr<TableHeader> TableHeader::Clone(const VornExpression& context) const
{
    std::unique_ptr<TableHeader> copy(new TableHeader());
    copy->m_name = m_name;
    for (const std::unique_ptr<DisplayColumnDataSource>& column : m_displayColumns) {
        // Display columns are copied as they stand, while each operation is cloned in the context,
        // so filter sets drop the members whose condition fails.
        copy->m_displayColumns.push_back(std::make_unique<DisplayColumnDataSource>(*column));
    }
    for (const std::unique_ptr<TableOperation>& operation : m_operations) {
        copy->m_operations.push_back(operation->Clone(context));
    }
    // A table the application attached itself goes with the copy; a registered one is taken anew.
    copy->m_tableData = m_readerContext ? nullptr : m_tableData;
    // Row indices, the last rebuild time, the shown flag and the reader registration are not
    // copied.
    copy->m_displayByDefault = m_displayByDefault;
    copy->m_shownEventName = m_shownEventName;
    copy->m_hiddenEventName = m_hiddenEventName;
    copy->m_destroyedEventName = m_destroyedEventName;
    copy->m_updateEventName = m_updateEventName;
    return copy;
}

void TableHeader::PopulateFromXML(const XMLNode& element)
{
    GetXMLAttributeAsString("Name", m_name, element, "");
    // Only the first Output child is read; later ones, like children of any other name, are not
    // marked used.
    bool outputRead = false;
    for (int index = 0; index < element.GetChildCount(); ++index) {
        XMLNode child = element.GetChildNode(index);
        if (IsElementNamed(child, FILTER_ELEMENT)) {
            m_operations.push_back(CreateTableFilterOperationFromNode(child));
        } else if (IsElementNamed(child, SORT_ELEMENT)) {
            m_operations.push_back(std::make_unique<TableSortOperation>(child));
        } else if (IsElementNamed(child, FILTER_SET_ELEMENT)) {
            m_operations.push_back(std::make_unique<TableFilterSetOperation>(child));
        } else if (!outputRead && IsElementNamed(child, OUTPUT_ELEMENT)) {
            ReadOutput(child);
            outputRead = true;
        } else {
            continue;
        }
        child.SetUsed(true);
    }
}

void TableHeader::ReadOutput(const XMLNode& output)
{
    // Display is on by default when the attribute is absent.
    m_displayByDefault = GetXMLAttributeAsBool("DisplayByDefault", output, true);
    int index = 0;
    XMLNode column;
    while (GetNextXMLChildElement(index, DISPLAY_COLUMN_ELEMENT, column, output)) {
        m_displayColumns.push_back(std::make_unique<DisplayColumnDataSource>(column));
    }
}

void TableHeader::Update()
{
    // Cleared on every Update, so BeginSortClick accepts at most one sort click between two
    // Updates.
    m_sortChanged = false;
    if (!m_tableData && !TakeRegisteredTableData()) {
        return;
    }
    // The update event fires on every Update that has a table, whether or not the rows are
    // rebuilt.
    FireEventIfNamed(m_updateEventName);
    m_dataChanged = m_tableData->m_lastChangeTime > m_lastUpdateTime;
    if (!m_dataChanged) {
        return;
    }
    RebuildRows();
    m_lastUpdateTime = GetSecondsNow();
    m_dataChanged = false;
}

void TableHeader::RebuildRows()
{
    m_rowCount = m_tableData->m_rowCount;
    // A negative row count gives no rows; a count of 4 starts the list as {0, 1, 2, 3} before the
    // operations run.
    m_rowIndices.resize(static_cast<size_t>(std::max(m_rowCount, 0)));
    std::iota(m_rowIndices.begin(), m_rowIndices.end(), 0);
    for (const std::unique_ptr<TableOperation>& operation : m_operations) {
        operation->PerformOperation(m_rowIndices, m_tableData);
    }
    for (const std::unique_ptr<DisplayColumnDataSource>& column : m_displayColumns) {
        // Columns hold a pointer to this header's row list, set again on every rebuild because
        // resize may move its storage.
        column->m_rowIndices = &m_rowIndices;
        column->m_valueCount = static_cast<int>(m_rowIndices.size());
        column->BindSources(m_tableData);
    }
}

bool TableHeader::TakeRegisteredTableData()
{
    TableData* data = FindRegisteredTableData(m_name);
    if (!data) {
        return false;
    }
    m_tableData = data;
    // NEVER_UPDATED makes the next comparison with the table's change time rebuild at once, even
    // for a table stamped 0.
    m_lastUpdateTime = NEVER_UPDATED;
    // The context is recorded so DetachTableData removes this header from the same reader list it
    // joined.
    m_readerContext = &UIContext::Get();
    m_readerContext->GetTableDataReaders().push_back(this);
    return true;
}

void TableHeader::DetachTableData()
{
    if (m_readerContext) {
        TableDataReaders& readers = m_readerContext->GetTableDataReaders();
        readers.erase(std::remove(readers.begin(), readers.end(), this), readers.end());
        m_readerContext = nullptr;
    }
    m_tableData = nullptr;
    m_rowIndices.clear();
    m_rowCount = 0;
    // The last rebuild time is reset along with the table, and the columns are unbound so they no
    // longer point at the cleared rows.
    m_lastUpdateTime = 0.0;
    for (const std::unique_ptr<DisplayColumnDataSource>& column : m_displayColumns) {
        column->Unbind();
    }
}

void TableHeader::OnShown()
{
    FireEventIfNamed(m_shownEventName);
    m_shown = true;
}

BaseColumnDataSource* TableHeader::BeginSortClick(int displayColumnIndex)
{
    if (m_sortChanged) {
        return nullptr;
    }
    if (displayColumnIndex < 0 || displayColumnIndex >= static_cast<int>(m_displayColumns.size())) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, INVALID_SORT_INDEX_MESSAGE, displayColumnIndex);
        return nullptr;
    }
    const DisplayColumnSource* source =
        m_displayColumns[static_cast<size_t>(displayColumnIndex)]->GetFirstSource(DATA_STATISTIC_CURRENT);
    // Refusals are checked in order: no current display source, then no data column, then a column
    // without a name.
    const char* refusal = !source                            ? NO_DISPLAY_SOURCE_MESSAGE
                          : !source->m_column                ? NO_DATA_SOURCE_MESSAGE
                          : source->m_column->m_name.empty() ? NO_COLUMN_NAME_MESSAGE
                                                             : nullptr;
    if (refusal) {
        ConsolePrintfColored(Rgba::BLUE, refusal, displayColumnIndex);
        return nullptr;
    }
    // Moving the last rebuild back to 0 makes the next Update resort any table whose change time
    // is above 0.
    m_lastUpdateTime = 0.0;
    m_sortChanged = true;
    return source->m_column;
}

void TableHeader::ToggleSortColumn(int displayColumnIndex)
{
    BaseColumnDataSource* column = BeginSortClick(displayColumnIndex);
    if (!column) {
        return;
    }
    // Only the last sort operation is considered. Clicking its column again cycles it; clicking
    // any other column replaces every sort with one descending sort on that column and clears the
    // sort state of all display columns.
    if (TableSortOperation* sort = FindSortFromEnd(column->m_name, true)) {
        CycleSort(*sort, displayColumnIndex);
        return;
    }
    std::erase_if(m_operations, [](const std::unique_ptr<TableOperation>& operation) {
        return dynamic_cast<TableSortOperation*>(operation.get()) != nullptr;
    });
    for (const std::unique_ptr<DisplayColumnDataSource>& other : m_displayColumns) {
        other->m_sortState = SORT_DIRECTION_NONE;
    }
    AppendDescendingSort(column->m_name, displayColumnIndex);
}

void TableHeader::AddOrToggleSortColumn(int displayColumnIndex)
{
    BaseColumnDataSource* column = BeginSortClick(displayColumnIndex);
    if (!column) {
        return;
    }
    // Any sort on this column, latest first, is cycled in place. Otherwise a new descending sort
    // is added after the existing ones and so applies last.
    if (TableSortOperation* sort = FindSortFromEnd(column->m_name, false)) {
        CycleSort(*sort, displayColumnIndex);
        return;
    }
    AppendDescendingSort(column->m_name, displayColumnIndex);
}

TableSortOperation* TableHeader::FindSortFromEnd(const std::string& columnName, bool lastSortOnly) const
{
    for (auto operation = m_operations.rbegin(); operation != m_operations.rend(); ++operation) {
        auto* sort = dynamic_cast<TableSortOperation*>(operation->get());
        // Operations other than sorts are skipped, so filters between sorts do not stop the
        // search.
        if (!sort) {
            continue;
        }
        if (CompareStringsCaseInsensitive(sort->m_columnName, columnName) == 0) {
            return sort;
        }
        if (lastSortOnly) {
            return nullptr;
        }
    }
    return nullptr;
}

// Descending, then ascending, then none.
void TableHeader::CycleSort(TableSortOperation& sort, int displayColumnIndex)
{
    // A sort cycled to none stays in the operation list rather than being removed.
    sort.m_direction = (sort.m_direction + 1) % 3;
    m_displayColumns[static_cast<size_t>(displayColumnIndex)]->m_sortState = sort.m_direction;
}

void TableHeader::AppendDescendingSort(const std::string& columnName, int displayColumnIndex)
{
    auto sort = std::make_unique<TableSortOperation>();
    sort->m_columnName = columnName;
    // m_columnIndex is the display column index, not a table column index.
    sort->m_columnIndex = displayColumnIndex;
    sort->m_direction = SORT_DIRECTION_DESCENDING;
    m_operations.push_back(std::move(sort));
    m_displayColumns[static_cast<size_t>(displayColumnIndex)]->m_sortState = SORT_DIRECTION_DESCENDING;
}

float TableHeader::GetTotalColumnWidth() const
{
    float total = 0.0f;
    for (const std::unique_ptr<DisplayColumnDataSource>& column : m_displayColumns) {
        // A width of exactly zero is reported on every call and left out: widths 10, 0 and 5 total
        // 15, with one red line.
        if (column->m_widthInCharacters == 0.0f) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, EMPTY_COLUMN_WIDTH_MESSAGE, column->m_title.c_str());
            continue;
        }
        total += column->m_widthInCharacters;
    }
    return total;
}

#pragma once
// The definition of one table, read from XML: which rows of an application's TableData are shown (filters,
// filter sets and sorts, applied in document order to the data-row numbers) and which output columns show
// them. A table widget owns one header, updates it every frame and lets header-button clicks change its
// sorts.
//
//     <TableHeader Name="Entities">
//         <Sort Column="Name"/>
//         <Filter Column="Kind" Type="string" NotEqualTo="Marker"/>
//         <Output><DisplayColumn Name="Name" WidthInCharacters="12"/></Output>
//     </TableHeader>
//
// The header owns its operations and display columns. A header without data takes, at each update, the
// table registered under its name (TableData.h) until that table is unregistered.
#include "Core/Variables/VornConditionalStatement.h"
#include "UI/VornUIBasic/DataSources/DisplayColumnDataSource.h"
#include "UI/VornUIBasic/DataSources/TableOperation.h"

#include <memory>
#include <string>
#include <vector>

class BaseColumnDataSource;
class TableSortOperation;
class UIContext;
class VornExpression;
class XMLNode;
struct TableData;

class TableHeader : public VornConditionalStatement
{
public:
    // Reads the condition, then PopulateFromXML. A filter without a type or of an unknown one, and a
    // display column of an unknown type, are failed checks.
    explicit TableHeader(const XMLNode& element);
    ~TableHeader() override;
    TableHeader(const TableHeader&) = delete;
    TableHeader& operator=(const TableHeader&) = delete;

    // A header of its own for one table: the operations cloned in the context, the display columns copied,
    // nothing updated yet.
    std::unique_ptr<TableHeader> Clone(const VornExpression& context) const;

    void PopulateFromXML(const XMLNode& element);
    // Rebuilds the row list when the data changed since the last rebuild (or a click asked for one).
    void Update();
    void OnShown();
    // A click without Ctrl: the last sort on the column cycles descending, ascending, none; a click on
    // another column replaces every sort by a descending one on it.
    void ToggleSortColumn(int displayColumnIndex);
    // A click with Ctrl: cycles the column's sort, or adds a descending one and keeps the others.
    void AddOrToggleSortColumn(int displayColumnIndex);
    // The display columns' widths in characters; a column of width 0 adds nothing and gets a red line.
    float GetTotalColumnWidth() const;
    // Forgets the data: no rows until the header has data again.
    void DetachTableData();

    std::string m_name;
    std::vector<std::unique_ptr<DisplayColumnDataSource>> m_displayColumns;
    std::vector<std::unique_ptr<TableOperation>> m_operations;
    TableData* m_tableData = nullptr;
    bool m_dataChanged = true;
    std::vector<int> m_rowIndices;
    double m_lastUpdateTime = 0.0;
    int m_rowCount = 0;
    // Read and kept; nothing acts on it.
    bool m_displayByDefault = true;
    bool m_shown = false;
    bool m_sortChanged = false;
    // Empty names fire nothing; no XML sets them.
    std::string m_shownEventName;
    std::string m_hiddenEventName;
    std::string m_destroyedEventName;
    std::string m_updateEventName;

private:
    TableHeader() = default;

    // Takes the table registered under the header's name; false when there is none.
    bool TakeRegisteredTableData();
    void RebuildRows();
    // The steps both clicks begin with: the data column the display column sorts by, after the header
    // noted that its rows must be rebuilt; null (after its console line) when the click does nothing.
    BaseColumnDataSource* BeginSortClick(int displayColumnIndex);
    void ReadOutput(const XMLNode& output);
    void AppendDescendingSort(const std::string& columnName, int displayColumnIndex);
    // The last sort of the list on the column (lastSortOnly: only when the list's last sort is on it).
    TableSortOperation* FindSortFromEnd(const std::string& columnName, bool lastSortOnly) const;
    void CycleSort(TableSortOperation& sort, int displayColumnIndex);

    // The context whose reader list holds the header; null while it took no registered table.
    UIContext* m_readerContext = nullptr;
};

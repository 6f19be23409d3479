/*
 * Looks up a table's columns by name and keeps the current UI context's registry of named tables;
 * removing a name also detaches that table from each header listed as a reader.
 */
#include "UI/VornUIBasic/DataSources/TableData.h"

#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/DataSources/TableHeader.h"

BaseColumnDataSource* FindColumnByName(const std::string& name, const TableData& data)
{
    // Null entries are skipped, and the first match wins when two columns share a name in any
    // case.
    for (BaseColumnDataSource* column : data.m_columns) {
        if (column && CompareStringsCaseInsensitive(column->m_name, name) == 0) {
            return column;
        }
    }
    return nullptr;
}

void RegisterTableData(const std::string& name, TableData* data)
{
    // Unregistering first detaches the headers that took the old table, so registering null under
    // a name simply removes it.
    UnregisterTableData(name);
    if (data) {
        UIContext::Get().GetTableData()[name] = data;
    }
}

void UnregisterTableData(const std::string& name)
{
    // Without a context there is nothing registered, and no context is made to find that out.
    UIContext* context = UIContext::GetIfAlive();
    if (!context) {
        return;
    }
    auto found = context->GetTableData().find(name);
    if (found == context->GetTableData().end()) {
        return;
    }
    TableData* data = found->second;
    context->GetTableData().erase(found);
    // A header detaching itself leaves the list: walk a copy.
    TableDataReaders readers = context->GetTableDataReaders();
    for (TableHeader* header : readers) {
        // Headers are matched by table pointer, so a reader holding a different table is left
        // alone.
        if (header->m_tableData == data) {
            header->DetachTableData();
        }
    }
}

TableData* FindRegisteredTableData(const std::string& name)
{
    UIContext* context = UIContext::GetIfAlive();
    if (!context) {
        return nullptr;
    }
    auto found = context->GetTableData().find(name);
    return found == context->GetTableData().end() ? nullptr : found->second;
}

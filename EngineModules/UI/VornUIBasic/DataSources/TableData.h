#pragma once
// The whole of an application's table: its columns (of equal length), its row count and the time of its
// last change. A table header rebuilds its rows only when that time has moved past its own last rebuild,
// so the application moves m_lastChangeTime forward after every change.
//
// The application owns the table and its columns. It hands a table to the UI by registering it under a
// name: a table header without data takes the table registered under the header's "Name", and
// unregistering detaches the table from every header that took it (their tables then show no rows).
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "UI/VornUIBasic/DataSources/ColumnData.h"

#include <map>
#include <string>
#include <vector>

class TableHeader;

struct TableData
{
    std::vector<BaseColumnDataSource*> m_columns;
    // In the time system's seconds.
    double m_lastChangeTime = 0.0;
    // Every column holds at least this many values.
    int m_rowCount = 0;
};

// The first column whose name equals the name without regard to case; null when none does.
BaseColumnDataSource* FindColumnByName(const std::string& name, const TableData& data);

// The current UI context's registered tables, by name without regard to case, and the headers that took
// one of them. Neither owns what it lists.
using TableDataRegistry = std::map<HashedCaseInsensitiveString, TableData*>;
using TableDataReaders = std::vector<TableHeader*>;

// A second registration under a name replaces the first (its headers are detached).
void RegisterTableData(const std::string& name, TableData* data);
// Detaches the table from every header that took it; an unknown name does nothing.
void UnregisterTableData(const std::string& name);
// Null when nothing is registered under the name.
TableData* FindRegisteredTableData(const std::string& name);

#pragma once
// One step of a table header's row pipeline: a filter, a filter set or a sort, applied in document order to
// the list of data-row numbers the table shows. An operation names the data column it reads; a header
// click makes sorts of its own, which remember the display column they came from.
#include "Core/Math/IntVector2.h"
#include "Core/Variables/VornConditionalStatement.h"

#include <memory>
#include <string>
#include <vector>

class VornExpression;
class XMLNode;
struct TableData;

// The codes are part of the interface.
enum FilterComparison
{
    FILTER_COMPARISON_NONE = 0,
    FILTER_COMPARISON_EQUAL_TO,
    FILTER_COMPARISON_NOT_EQUAL_TO,
    FILTER_COMPARISON_LESS_THAN,
    FILTER_COMPARISON_GREATER_THAN,
    FILTER_COMPARISON_LESS_THAN_OR_EQUAL,
    FILTER_COMPARISON_GREATER_THAN_OR_EQUAL
};

enum SortDirection
{
    SORT_DIRECTION_NONE = 0,
    SORT_DIRECTION_DESCENDING,
    SORT_DIRECTION_ASCENDING
};

class TableOperation : public VornConditionalStatement
{
public:
    TableOperation() = default;
    ~TableOperation() override = default;

    virtual void PerformOperation(std::vector<int>& rows, TableData* data) = 0;
    // A copy of the operation for another header; the context decides which members of a filter set go
    // with it.
    virtual std::unique_ptr<TableOperation> Clone(const VornExpression& context) const = 0;

    // The condition, "Column" and "SelectRange" (x,y or (x,y)).
    void ReadCommonAttributes(const XMLNode& element);

    std::string m_columnName;
    // The display column a header click made the operation for; -1 otherwise.
    int m_columnIndex = -1;
    // Read and copied; no operation acts on it.
    IntVector2 m_selectRange{0, -1};

protected:
    TableOperation(const TableOperation& source);
};

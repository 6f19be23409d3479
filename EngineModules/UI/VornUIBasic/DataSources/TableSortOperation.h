#pragma once
// A stable sort of the rows by one column's values: the newest sort decides the order and the sorts
// before it order the rows it leaves equal. A NaN counts as greater than every number, and an empty
// historic ring comes first in either direction.
#include "UI/VornUIBasic/DataSources/TableOperation.h"

class TableSortOperation : public TableOperation
{
public:
    TableSortOperation() = default;
    // The condition, the common attributes and "Descending".
    explicit TableSortOperation(const XMLNode& element);

    // A column missing from the data is a failed check; a column shorter than the data's row count leaves
    // the rows as they are, with a red line.
    void PerformOperation(std::vector<int>& rows, TableData* data) override;
    std::unique_ptr<TableOperation> Clone(const VornExpression& context) const override;

    int m_direction = SORT_DIRECTION_NONE;

private:
    TableSortOperation(const TableSortOperation& source) = default;
};

#pragma once
// A set of filters that keeps a row only when every member passes it. A set without members keeps no row.
// The set owns its members.
#include "UI/VornUIBasic/DataSources/TableFilterOperation.h"

class TableFilterSetOperation : public TableOperation
{
public:
    TableFilterSetOperation() = default;
    // The condition, the common attributes and one member per "Filter" child, in document order.
    explicit TableFilterSetOperation(const XMLNode& element);

    void PerformOperation(std::vector<int>& rows, TableData* data) override;
    // The members whose condition holds in the context go with the copy.
    std::unique_ptr<TableOperation> Clone(const VornExpression& context) const override;

    std::vector<std::unique_ptr<TableFilterBaseOperation>> m_filters;

private:
    // The common members only.
    TableFilterSetOperation(const TableFilterSetOperation& source) : TableOperation(source) {}

    bool KeepsRow(int row, TableData* data) const;
};

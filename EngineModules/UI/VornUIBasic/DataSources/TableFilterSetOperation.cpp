/*
 * Combines several filters read from XML into one operation that keeps a row only when each
 * member's Matches accepts it. When cloned, it keeps only the members whose condition holds.
 */
#include "UI/VornUIBasic/DataSources/TableFilterSetOperation.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <algorithm>

namespace {

constexpr const char* UNCLONABLE_FILTER_MESSAGE = "Unable to clone FilterOperation";

} // namespace

TableFilterSetOperation::TableFilterSetOperation(const XMLNode& element)
{
    ReadCommonAttributes(element);
    int index = 0;
    XMLNode child;
    while (GetNextXMLChildElement(index, "Filter", child, element)) {
        // Each Filter child becomes a member through the same factory a header uses for a lone
        // Filter.
        m_filters.push_back(CreateTableFilterOperationFromNode(child));
    }
}

bool TableFilterSetOperation::KeepsRow(int row, TableData* data) const
{
    if (m_filters.empty()) {
        return false;
    }
    // Members' conditions are not checked here, only when the set is cloned; all_of stops at the
    // first member that rejects the row.
    return std::all_of(
        m_filters.begin(), m_filters.end(),
        [&](const std::unique_ptr<TableFilterBaseOperation>& filter) { return filter->Matches(row, data); });
}

void TableFilterSetOperation::PerformOperation(std::vector<int>& rows, TableData* data)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int row) { return !KeepsRow(row, data); }), rows.end());
}

std::unique_ptr<TableOperation> TableFilterSetOperation::Clone(const VornExpression& context) const
{
    auto copy = std::unique_ptr<TableFilterSetOperation>(new TableFilterSetOperation(*this));
    for (const std::unique_ptr<TableFilterBaseOperation>& filter : m_filters) {
        // If no member's condition holds, the copy has no members and so keeps no rows.
        if (!filter->Applies(context)) {
            continue;
        }
        std::unique_ptr<TableOperation> clone = filter->Clone(context);
        auto* clonedFilterBaseOperation = dynamic_cast<TableFilterBaseOperation*>(clone.get());
        VORN_ASSERT_AS(clonedFilterBaseOperation, "clonedFilterBaseOperation", "", UNCLONABLE_FILTER_MESSAGE);
        // Ownership moves from the TableOperation pointer to the vector, held as the narrower
        // type.
        clone.release();
        copy->m_filters.emplace_back(clonedFilterBaseOperation);
    }
    return copy;
}

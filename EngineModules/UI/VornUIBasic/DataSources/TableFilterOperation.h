#pragma once
// Filters: a comparison of one column's values with a value read from XML. A filter removes the rows that
// fail it and keeps the order of the rest; Matches asks the same of one row, which is what a filter set
// asks of its members.
//
// A column missing from the data, of another type than the filter's or shorter than the rows need leaves
// the rows as they are, with one red line per filter naming the column.
#include "UI/VornUIBasic/DataSources/TableOperation.h"

#include <cstdint>

class TableFilterBaseOperation : public TableOperation
{
public:
    TableFilterBaseOperation() = default;

    // Removes every row for which Matches answers false.
    void PerformOperation(std::vector<int>& rows, TableData* data) override;
    // Whether the data row passes the filter; false in the base.
    virtual bool Matches(int row, TableData* data);

    // The first attribute in document order that names a comparison gives the comparison and its name.
    void ReadComparison(const XMLNode& element);

    int m_comparison = FILTER_COMPARISON_NONE;
    // The attribute that gave the comparison; empty without one.
    std::string m_comparisonAttribute;

protected:
    TableFilterBaseOperation(const TableFilterBaseOperation& source);
};

template <typename T> class TableFilterOperation : public TableFilterBaseOperation
{
public:
    // The column type the filter reads (an int and a long column hold the same C++ type).
    explicit TableFilterOperation(int columnType) : m_columnType(columnType) {}

    void PerformOperation(std::vector<int>& rows, TableData* data) override;
    bool Matches(int row, TableData* data) override;
    std::unique_ptr<TableOperation> Clone(const VornExpression& context) const override;

    T m_comparisonValue{};

private:
    TableFilterOperation(const TableFilterOperation& source) = default;

    // The filter's column values when the column exists, is of the filter's type and holds rowsNeeded
    // values; otherwise null, after the red line the filter prints once.
    const std::vector<T>* FindValues(int rowsNeeded, TableData* data);
    bool Keeps(const T& value) const;

    int m_columnType;
    bool m_reportedColumn = false;
};

// A filter of the element's "Type" (string, float, int, long, time, double or bool, in any case) with its
// condition, common attributes, comparison and value. No type, or another one, is a failed check.
std::unique_ptr<TableFilterBaseOperation> CreateTableFilterOperationFromNode(const XMLNode& element);

extern template class TableFilterOperation<std::string>;
extern template class TableFilterOperation<float>;
extern template class TableFilterOperation<int>;
extern template class TableFilterOperation<std::int64_t>;
extern template class TableFilterOperation<double>;
extern template class TableFilterOperation<bool>;

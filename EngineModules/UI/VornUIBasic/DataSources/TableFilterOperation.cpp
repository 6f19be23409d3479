/*
 * Builds typed column filters from XML and applies them to a header's list of row indices.
 * CreateTableFilterOperationFromNode picks a maker by the Type attribute. The maker reads the
 * common attributes and the first comparison attribute, and when there is one it converts that
 * attribute's text into the filter's value type. When it runs, each filter finds its column by
 * name and checks its type tag and length. It then erases the rows whose value fails the
 * comparison with std::remove_if, which keeps the order of the rest.
 */
#include "UI/VornUIBasic/DataSources/TableFilterOperation.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "UI/VornUIBasic/DataSources/TableData.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct ComparisonName
{
    const char* name;
    FilterComparison comparison;
};

// Names are matched whole and without regard to case, so GreaterThan never catches
// GreaterThanOrEqual.
constexpr ComparisonName COMPARISON_NAMES[] = {
    {"EqualTo", FILTER_COMPARISON_EQUAL_TO},         {"NotEqualTo", FILTER_COMPARISON_NOT_EQUAL_TO},
    {"GreaterThan", FILTER_COMPARISON_GREATER_THAN}, {"GreaterThanOrEqual", FILTER_COMPARISON_GREATER_THAN_OR_EQUAL},
    {"LessThan", FILTER_COMPARISON_LESS_THAN},       {"LessThanOrEqual", FILTER_COMPARISON_LESS_THAN_OR_EQUAL}};

constexpr const char* CREATE_FILTER_CAPTION = "CreateTableFilterOperationFromNode";
constexpr const char* MISSING_FILTER_TYPE_MESSAGE = "Unable to create TableFilterOperation without a Type attribute.\n";
constexpr const char* INVALID_FILTER_TYPE_MESSAGE = "Failed to create TableFilterOperation, invalid Type.\n";
constexpr const char* UNUSABLE_FILTER_COLUMN_MESSAGE =
    "Table filter: no column %s of type %s covering the table's rows; the filter is not applied\n";

// Each comparison keeps a value unless it compares in the rejected direction, so a NaN passes every
// comparison but EqualTo.
template <typename T> bool PassesComparison(const T& value, const T& reference, int comparison)
{
    // With value 5 and reference 5, LessThan gives !(5 >= 5), which is false, so the row goes;
    // LessThanOrEqual gives !(5 > 5), which is true, so it stays. An unknown comparison keeps
    // every value.
    switch (comparison) {
    case FILTER_COMPARISON_EQUAL_TO:
        return value == reference;
    case FILTER_COMPARISON_NOT_EQUAL_TO:
        return !(value == reference);
    case FILTER_COMPARISON_LESS_THAN:
        return !(value >= reference);
    case FILTER_COMPARISON_GREATER_THAN:
        return !(value <= reference);
    case FILTER_COMPARISON_LESS_THAN_OR_EQUAL:
        return !(value > reference);
    case FILTER_COMPARISON_GREATER_THAN_OR_EQUAL:
        return !(value < reference);
    default:
        return true;
    }
}

template <typename T>
std::unique_ptr<TableFilterBaseOperation> MakeFilter(int columnType, const XMLNode& element,
                                                     T (*convert)(const std::string&));

std::string ConvertText(const std::string& text)
{
    return text;
}

float ConvertFloat(const std::string& text)
{
    // Text that holds no number reads as 0, as std::atof gives, so a malformed value filters
    // against zero.
    return static_cast<float>(std::atof(text.c_str()));
}

int ConvertInt(const std::string& text)
{
    return std::atoi(text.c_str());
}

// A long is 32 bits: wider numbers wrap as the 32-bit reader did.
int ConvertLong(const std::string& text)
{
    // For example 4294967297 keeps its low 32 bits, which hold 1, and is stored as 1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::atoll(text.c_str())));
}

// A time is 64 bits and is read as such.
std::int64_t ConvertTime(const std::string& text)
{
    return std::atoll(text.c_str());
}

double ConvertDouble(const std::string& text)
{
    return std::atof(text.c_str());
}

bool ConvertBool(const std::string& text)
{
    // Only "1" or "true" in any case is true; "yes", "0" and an empty value are all false.
    return text == "1" || CompareStringsCaseInsensitive(text, "true") == 0;
}

using FilterMaker = std::unique_ptr<TableFilterBaseOperation> (*)(const XMLNode&);

struct FilterType
{
    const char* name;
    FilterMaker make;
};

// In the order the types are tried.
const FilterType FILTER_TYPES[] = {
    {"string", [](const XMLNode& e) { return MakeFilter<std::string>(COLUMN_DATA_TYPE_STRING, e, &ConvertText); }},
    {"float", [](const XMLNode& e) { return MakeFilter<float>(COLUMN_DATA_TYPE_FLOAT, e, &ConvertFloat); }},
    {"int", [](const XMLNode& e) { return MakeFilter<int>(COLUMN_DATA_TYPE_INT, e, &ConvertInt); }},
    {"long", [](const XMLNode& e) { return MakeFilter<int>(COLUMN_DATA_TYPE_LONG, e, &ConvertLong); }},
    {"time", [](const XMLNode& e) { return MakeFilter<std::int64_t>(COLUMN_DATA_TYPE_TIME, e, &ConvertTime); }},
    {"double", [](const XMLNode& e) { return MakeFilter<double>(COLUMN_DATA_TYPE_DOUBLE, e, &ConvertDouble); }},
    {"bool", [](const XMLNode& e) { return MakeFilter<bool>(COLUMN_DATA_TYPE_BOOL, e, &ConvertBool); }}};

// A text filter's value may name variables; the others replace substitution variables.
template <typename T> std::string ReadComparisonText(const XMLNode& element, const std::string& attribute)
{
    if constexpr (std::is_same_v<T, std::string>) {
        return GetXMLPropertyWithVariableLookup<std::string>(attribute.c_str(), element);
    } else {
        return GetXMLValueWithSubstitution(element, attribute.c_str());
    }
}

template <typename T>
std::unique_ptr<TableFilterBaseOperation> MakeFilter(int columnType, const XMLNode& element,
                                                     T (*convert)(const std::string&))
{
    // The column type tag is stored apart from T because the int and long makers share
    // TableFilterOperation<int>.
    auto filter = std::make_unique<TableFilterOperation<T>>(columnType);
    filter->ReadCommonAttributes(element);
    filter->ReadComparison(element);
    if (filter->m_comparison != FILTER_COMPARISON_NONE) {
        // m_comparisonAttribute holds the attribute name as written in the element, so the value
        // is read from that same attribute. Without a comparison, m_comparisonValue stays
        // value-initialized.
        filter->m_comparisonValue = convert(ReadComparisonText<T>(element, filter->m_comparisonAttribute));
    }
    return filter;
}

} // namespace

// ---- TableFilterBaseOperation

TableFilterBaseOperation::TableFilterBaseOperation(const TableFilterBaseOperation& source)
    : TableOperation(source), m_comparison(source.m_comparison), m_comparisonAttribute(source.m_comparisonAttribute)
{}

void TableFilterBaseOperation::PerformOperation(std::vector<int>& rows, TableData* data)
{
    // Used only where PerformOperation is not overridden; with the base Matches it removes every
    // row.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int row) { return !Matches(row, data); }), rows.end());
}

bool TableFilterBaseOperation::Matches(int, TableData*)
{
    return false;
}

void TableFilterBaseOperation::ReadComparison(const XMLNode& element)
{
    // Attributes are scanned in document order and the first one naming a comparison ends the
    // search. With none, m_comparison keeps its earlier value.
    for (int index = 0; index < element.GetAttributeCount(); ++index) {
        XMLAttribute attribute = element.GetAttributeByIndex(index);
        for (const ComparisonName& entry : COMPARISON_NAMES) {
            if (attribute.name && CompareStringsCaseInsensitive(attribute.name, entry.name) == 0) {
                m_comparison = entry.comparison;
                m_comparisonAttribute = attribute.name;
                return;
            }
        }
    }
}

// ---- TableFilterOperation<T>

template <typename T> const std::vector<T>* TableFilterOperation<T>::FindValues(int rowsNeeded, TableData* data)
{
    // A null table counts as a missing column and takes the same reporting path.
    BaseColumnDataSource* column = data ? FindColumnByName(m_columnName, *data) : nullptr;
    if (column && column->m_dataType == m_columnType) {
        // The static cast relies on the check above, which matches the column's type tag to this
        // filter's type.
        const std::vector<T>& values = static_cast<ColumnData<T>*>(column)->m_values;
        // rowsNeeded is one past the largest row index used, so every later lookup stays inside
        // the column.
        if (rowsNeeded <= static_cast<int>(values.size())) {
            return &values;
        }
    }
    // m_reportedColumn limits the red line to one per filter object; Clone clears it so each copy
    // reports once.
    if (!m_reportedColumn) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, UNUSABLE_FILTER_COLUMN_MESSAGE, m_columnName.c_str(),
                             GetColumnDataTypeName(m_columnType).c_str());
        m_reportedColumn = true;
    }
    return nullptr;
}

template <typename T> bool TableFilterOperation<T>::Keeps(const T& value) const
{
    return PassesComparison(value, m_comparisonValue, m_comparison);
}

template <typename T> void TableFilterOperation<T>::PerformOperation(std::vector<int>& rows, TableData* data)
{
    // Without a comparison the rows are left untouched, in line with Matches, which keeps every
    // row in that case.
    if (m_comparison == FILTER_COMPARISON_NONE) {
        return;
    }
    // For rows {3, 0, 7} the column must hold 8 values; an empty list needs none.
    int rowsNeeded = rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end()) + 1;
    const std::vector<T>* values = FindValues(rowsNeeded, data);
    if (!values) {
        return;
    }
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [&](int row) { return !Keeps((*values)[static_cast<size_t>(row)]); }),
        rows.end());
}

template <typename T> bool TableFilterOperation<T>::Matches(int row, TableData* data)
{
    if (m_comparison == FILTER_COMPARISON_NONE) {
        return true;
    }
    // A negative row, a missing column or a short column all answer true, so a filter set does not
    // drop a row over an unusable member.
    const std::vector<T>* values = row >= 0 ? FindValues(row + 1, data) : nullptr;
    return !values || Keeps((*values)[static_cast<size_t>(row)]);
}

template <typename T> std::unique_ptr<TableOperation> TableFilterOperation<T>::Clone(const VornExpression&) const
{
    // The private copy constructor copies the column type, the value and the comparison; the
    // context is not used.
    auto copy = std::unique_ptr<TableFilterOperation<T>>(new TableFilterOperation<T>(*this));
    copy->m_reportedColumn = false;
    return copy;
}

// One instantiation per value type the makers use; long filters reuse the int one.
template class TableFilterOperation<std::string>;
template class TableFilterOperation<float>;
template class TableFilterOperation<int>;
template class TableFilterOperation<std::int64_t>;
template class TableFilterOperation<double>;
template class TableFilterOperation<bool>;

std::unique_ptr<TableFilterBaseOperation> CreateTableFilterOperationFromNode(const XMLNode& element)
{
    std::string type;
    GetXMLAttributeAsString("Type", type, element, "");
    // An empty Type matches no entry, so it also reaches the second check.
    VORN_ASSERT_AS(!type.empty(), "!type.empty()", CREATE_FILTER_CAPTION, MISSING_FILTER_TYPE_MESSAGE);
    std::unique_ptr<TableFilterBaseOperation> newFilterOperation;
    for (const FilterType& entry : FILTER_TYPES) {
        // Type is compared without regard to case, so "Float" and "FLOAT" both pick the float
        // maker.
        if (CompareStringsCaseInsensitive(type, entry.name) == 0) {
            newFilterOperation = entry.make(element);
            break;
        }
    }
    VORN_ASSERT_AS(newFilterOperation, "newFilterOperation", CREATE_FILTER_CAPTION, INVALID_FILTER_TYPE_MESSAGE);
    return newFilterOperation;
}

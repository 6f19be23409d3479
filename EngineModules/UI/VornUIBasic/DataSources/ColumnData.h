#pragma once
// One typed column of an application's table: a name, a type code and a value per data row. Tables filter
// and sort rows by reading a column's values directly (the concrete class follows from the type code);
// display columns read them through the data-source getters, with the data row as the value index.
//
// Columns belong to the application that made them; a TableData only lists them.
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/DataSources/HistoricData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The codes are part of the interface: messages name them by their text.
enum ColumnDataType
{
    COLUMN_DATA_TYPE_STRING = 0,
    COLUMN_DATA_TYPE_CHAR,
    COLUMN_DATA_TYPE_LONG,
    COLUMN_DATA_TYPE_FLOAT,
    COLUMN_DATA_TYPE_DOUBLE,
    COLUMN_DATA_TYPE_TIME,
    COLUMN_DATA_TYPE_INT,
    COLUMN_DATA_TYPE_BOOL,
    COLUMN_DATA_TYPE_HISTORIC_STRING,
    COLUMN_DATA_TYPE_HISTORIC_INT,
    COLUMN_DATA_TYPE_HISTORIC_FLOAT,
    COLUMN_DATA_TYPE_HISTORIC_DOUBLE,
    COLUMN_DATA_TYPE_HISTORIC_LONG,
    NUM_COLUMN_DATA_TYPES
};

// "string" .. "historic_long"; "invalid" for any other code.
std::string GetColumnDataTypeName(int code);

// The value type of one row of each column type. "long" is 32 bits everywhere, so a long column and an int
// column hold the same C++ type and only their codes tell them apart.
template <int Code> struct ColumnValueType;
template <> struct ColumnValueType<COLUMN_DATA_TYPE_STRING>
{
    using Type = std::string;
};
template <> struct ColumnValueType<COLUMN_DATA_TYPE_CHAR>
{
    using Type = char;
};
template <> struct ColumnValueType<COLUMN_DATA_TYPE_LONG>
{
    using Type = std::int32_t;
};
template <> struct ColumnValueType<COLUMN_DATA_TYPE_FLOAT>
{
    using Type = float;
};
template <> struct ColumnValueType<COLUMN_DATA_TYPE_DOUBLE>
{
    using Type = double;
};
template <> struct ColumnValueType<COLUMN_DATA_TYPE_TIME>
{
    using Type = std::int64_t;
};
template <> struct ColumnValueType<COLUMN_DATA_TYPE_INT>
{
    using Type = int;
};
template <> struct ColumnValueType<COLUMN_DATA_TYPE_BOOL>
{
    using Type = bool;
};
template <> struct ColumnValueType<COLUMN_DATA_TYPE_HISTORIC_STRING>
{
    using Type = HistoricData<std::string>;
};
template <> struct ColumnValueType<COLUMN_DATA_TYPE_HISTORIC_INT>
{
    using Type = HistoricData<int>;
};
template <> struct ColumnValueType<COLUMN_DATA_TYPE_HISTORIC_FLOAT>
{
    using Type = HistoricData<float>;
};
template <> struct ColumnValueType<COLUMN_DATA_TYPE_HISTORIC_DOUBLE>
{
    using Type = HistoricData<double>;
};
template <> struct ColumnValueType<COLUMN_DATA_TYPE_HISTORIC_LONG>
{
    using Type = HistoricData<std::int32_t>;
};

class BaseColumnDataSource : public DataSource
{
public:
    BaseColumnDataSource(std::string name, int dataType) : m_dataType(dataType) { m_name = std::move(name); }

    // The number of values the column holds.
    virtual int GetRowCount() const = 0;

    int m_dataType;
};

// The getters answer the value of the data row given as value index (a historic column its newest value,
// or its ring); a row beyond the column's values, or a read the type has no form for, answers false.
template <typename T> class ColumnData : public BaseColumnDataSource
{
public:
    ColumnData(std::string name, int dataType) : BaseColumnDataSource(std::move(name), dataType) {}

    int GetRowCount() const override { return static_cast<int>(m_values.size()); }

    bool GetHistoricData(int row, BaseHistoricData** out, DataSourceStatistic, int) override;
    bool GetValueAsFloat(int row, float* out, DataSourceStatistic, int) override;
    bool GetValueAsInt(int row, int* out, DataSourceStatistic, int) override;
    bool GetValueAsString(int row, std::string* out, DataSourceStatistic, int) override;

    std::vector<T> m_values;

private:
    bool HasRow(int row) const { return row >= 0 && row < GetRowCount(); }
};

// A column of the given type code, typed by it.
template <int Code> std::unique_ptr<ColumnData<typename ColumnValueType<Code>::Type>> MakeColumn(std::string name)
{
    return std::make_unique<ColumnData<typename ColumnValueType<Code>::Type>>(std::move(name), Code);
}

// The forms of one value the getters give, one overload per row type; a historic value answers its ring's
// newest value, and false while the ring is empty.
bool ColumnValueAsString(const std::string& value, std::string* out);
bool ColumnValueAsString(char value, std::string* out);
bool ColumnValueAsString(int value, std::string* out);
bool ColumnValueAsString(std::int64_t value, std::string* out);
bool ColumnValueAsString(float value, std::string* out);
bool ColumnValueAsString(double value, std::string* out);
bool ColumnValueAsString(bool value, std::string* out);
bool ColumnValueAsFloat(const std::string& value, float* out);
bool ColumnValueAsFloat(char value, float* out);
bool ColumnValueAsFloat(int value, float* out);
bool ColumnValueAsFloat(std::int64_t value, float* out);
bool ColumnValueAsFloat(float value, float* out);
bool ColumnValueAsFloat(double value, float* out);
bool ColumnValueAsFloat(bool value, float* out);

// Integers keep every digit (a time is held to the int range); the rest go through the float form and
// truncate toward zero, held to the int range.
bool ColumnValueAsInt(char value, int* out);
bool ColumnValueAsInt(int value, int* out);
bool ColumnValueAsInt(std::int64_t value, int* out);
bool ColumnValueAsInt(bool value, int* out);
template <typename V> bool ColumnValueAsInt(const V& value, int* out)
{
    float real = 0.0f;
    if (!ColumnValueAsFloat(value, &real)) {
        return false;
    }
    *out = HistoricValueAsInt(real);
    return true;
}

template <typename X> bool ColumnValueAsString(const HistoricData<X>& ring, std::string* out)
{
    return ring.GetValueAsString(ring.GetCount() - 1, out);
}
template <typename X> bool ColumnValueAsFloat(const HistoricData<X>& ring, float* out)
{
    return ring.GetValueAsFloat(ring.GetCount() - 1, out);
}
template <typename X> bool ColumnValueAsInt(const HistoricData<X>& ring, int* out)
{
    return ring.GetValueAsInt(ring.GetCount() - 1, out);
}

template <typename T> bool ColumnData<T>::GetHistoricData(int row, BaseHistoricData** out, DataSourceStatistic, int)
{
    if constexpr (std::is_base_of_v<BaseHistoricData, T>) {
        if (HasRow(row)) {
            *out = &m_values[static_cast<size_t>(row)];
            return true;
        }
    }
    return false;
}

template <typename T> bool ColumnData<T>::GetValueAsFloat(int row, float* out, DataSourceStatistic, int)
{
    return HasRow(row) && ColumnValueAsFloat(m_values[static_cast<size_t>(row)], out);
}

template <typename T> bool ColumnData<T>::GetValueAsInt(int row, int* out, DataSourceStatistic, int)
{
    return HasRow(row) && ColumnValueAsInt(m_values[static_cast<size_t>(row)], out);
}

template <typename T> bool ColumnData<T>::GetValueAsString(int row, std::string* out, DataSourceStatistic, int)
{
    return HasRow(row) && ColumnValueAsString(m_values[static_cast<size_t>(row)], out);
}

/*
 * Names column type codes and gives one row value of each plain type as text, a float or an int,
 * the forms that ColumnData's getters return. Every overload here writes its result and returns
 * true.
 */
#include "UI/VornUIBasic/DataSources/ColumnData.h"

#include <algorithm>
#include <limits>

namespace {

// By code.
constexpr const char* COLUMN_DATA_TYPE_NAMES[NUM_COLUMN_DATA_TYPES] = {
    "string",          "char",         "long",           "float",           "double",       "time", "int", "bool",
    "historic_string", "historic_int", "historic_float", "historic_double", "historic_long"};
constexpr const char* INVALID_COLUMN_DATA_TYPE_NAME = "invalid";
constexpr const char* TRUE_TEXT = "true";
constexpr const char* FALSE_TEXT = "false";

} // namespace

std::string GetColumnDataTypeName(int code)
{
    // Negative codes, and any code from NUM_COLUMN_DATA_TYPES upward, give "invalid".
    if (code < 0 || code >= NUM_COLUMN_DATA_TYPES) {
        return INVALID_COLUMN_DATA_TYPE_NAME;
    }
    // The table is indexed by the enum value, so a new type needs its name at the same position.
    return COLUMN_DATA_TYPE_NAMES[code];
}

bool ColumnValueAsString(const std::string& value, std::string* out)
{
    *out = value;
    return true;
}

bool ColumnValueAsString(char value, std::string* out)
{
    *out = std::string(1, value);
    return true;
}

bool ColumnValueAsString(int value, std::string* out)
{
    *out = HistoricValueAsString(value);
    return true;
}

bool ColumnValueAsString(std::int64_t value, std::string* out)
{
    *out = Stringf("%lld", static_cast<long long>(value));
    return true;
}

bool ColumnValueAsString(float value, std::string* out)
{
    *out = HistoricValueAsString(value);
    return true;
}

bool ColumnValueAsString(double value, std::string* out)
{
    *out = HistoricValueAsString(value);
    return true;
}

bool ColumnValueAsString(bool value, std::string* out)
{
    *out = value ? TRUE_TEXT : FALSE_TEXT;
    return true;
}

bool ColumnValueAsFloat(const std::string& value, float* out)
{
    *out = HistoricValueAsFloat(value);
    return true;
}

bool ColumnValueAsFloat(char value, float* out)
{
    *out = static_cast<float>(static_cast<signed char>(value));
    return true;
}

bool ColumnValueAsFloat(int value, float* out)
{
    *out = static_cast<float>(value);
    return true;
}

bool ColumnValueAsFloat(std::int64_t value, float* out)
{
    *out = static_cast<float>(value);
    return true;
}

bool ColumnValueAsFloat(float value, float* out)
{
    *out = value;
    return true;
}

bool ColumnValueAsFloat(double value, float* out)
{
    *out = static_cast<float>(value);
    return true;
}

bool ColumnValueAsFloat(bool value, float* out)
{
    *out = value ? 1.0f : 0.0f;
    return true;
}

bool ColumnValueAsInt(char value, int* out)
{
    *out = static_cast<signed char>(value);
    return true;
}

bool ColumnValueAsInt(int value, int* out)
{
    *out = value;
    return true;
}

bool ColumnValueAsInt(std::int64_t value, int* out)
{
    constexpr std::int64_t LOWEST = std::numeric_limits<int>::min();
    constexpr std::int64_t HIGHEST = std::numeric_limits<int>::max();
    *out = static_cast<int>(std::clamp(value, LOWEST, HIGHEST));
    return true;
}

bool ColumnValueAsInt(bool value, int* out)
{
    *out = value ? 1 : 0;
    return true;
}

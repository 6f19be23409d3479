/*
 * Supplies the base ring's empty answers and the value conversions the typed rings use: reals
 * print with two decimals, and reals and texts become ints by truncation toward zero, held to the
 * int range.
 */
#include "UI/VornUIBasic/DataSources/HistoricData.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Width 4 with two decimals: 3.14159 prints "3.14" and 2 prints "2.00".
constexpr const char* HISTORIC_REAL_FORMAT = "%4.2f";

// Toward zero, held to the int range (and 0 for not-a-number), so a huge value cannot overflow the cast.
int TruncateToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // Truncating before the clamp keeps the result toward zero; e.g. 3.9 gives 3, -3.9 gives -3
    // and 1e12 gives INT_MAX, and INT_MAX is exact in a double, so the cast stays in range.
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

} // namespace

bool BaseHistoricData::GetValueAsString(int, std::string*) const
{
    return false;
}

bool BaseHistoricData::GetValueAsFloat(int, float*) const
{
    return false;
}

bool BaseHistoricData::GetValueAsInt(int, int*) const
{
    return false;
}

int BaseHistoricData::GetCount() const
{
    return 0;
}

std::string HistoricValueAsString(float value)
{
    return Stringf(HISTORIC_REAL_FORMAT, static_cast<double>(value));
}

std::string HistoricValueAsString(double value)
{
    return Stringf(HISTORIC_REAL_FORMAT, value);
}

std::string HistoricValueAsString(int value)
{
    return Stringf("%d", value);
}

std::string HistoricValueAsString(long value)
{
    return Stringf("%ld", value);
}

std::string HistoricValueAsString(const std::string& value)
{
    return value;
}

float HistoricValueAsFloat(float value)
{
    return value;
}

float HistoricValueAsFloat(double value)
{
    return static_cast<float>(value);
}

float HistoricValueAsFloat(int value)
{
    return static_cast<float>(value);
}

float HistoricValueAsFloat(long value)
{
    return static_cast<float>(value);
}

float HistoricValueAsFloat(const std::string& value)
{
    // Text that does not start with a number reads as 0 through atof.
    return static_cast<float>(std::atof(value.c_str()));
}

int HistoricValueAsInt(float value)
{
    return TruncateToInt(static_cast<double>(value));
}

int HistoricValueAsInt(double value)
{
    return TruncateToInt(value);
}

int HistoricValueAsInt(int value)
{
    return value;
}

int HistoricValueAsInt(long value)
{
    // Where long is as wide as int, the clamp changes nothing.
    return static_cast<int>(std::clamp(value, static_cast<long>(INT_MIN), static_cast<long>(INT_MAX)));
}

// atoi's own overflow is undefined: the text is read as a long and held to the int range.
int HistoricValueAsInt(const std::string& value)
{
    // Only the leading digits count, in base 10: "42abc" gives 42, text with no digits gives 0,
    // and strtol's saturated LONG_MAX becomes INT_MAX through the long overload.
    return HistoricValueAsInt(std::strtol(value.c_str(), nullptr, 10));
}

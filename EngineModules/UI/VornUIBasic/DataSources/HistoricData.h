#pragma once
// The last values of a quantity that changes over time, in a ring of fixed depth: a line graph's series, a
// table column's time series. Values are read by age, index 0 the oldest. BaseHistoricData is what a data
// source hands out (it owns the ring); its reads answer false in the base.
//
// A HistoricData is a value: copies and assignments copy the whole ring (the line graph keeps its series in
// a vector).
#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Text/StringUtilities.h"

#include <algorithm>
#include <string>
#include <vector>

class BaseHistoricData
{
public:
    // Each writes the value at the age index and answers true, or answers false and leaves the output alone.
    virtual bool GetValueAsString(int index, std::string* out) const;
    virtual bool GetValueAsFloat(int index, float* out) const;
    virtual bool GetValueAsInt(int index, int* out) const;
    // How many values the ring holds (0 in the base): readers of a handed-out ring need it to find the
    // newest.
    virtual int GetCount() const;

protected:
    // Never deleted through the base: the data source that hands a ring out keeps it.
    ~BaseHistoricData() = default;
};

// The three forms of a held value, one overload per element type the rings hold: float and double as
// "%4.2f", truncated toward zero for the int form (held to the int range); int and long as "%d"; a text as
// itself, read as a number for the other two.
std::string HistoricValueAsString(float value);
std::string HistoricValueAsString(double value);
std::string HistoricValueAsString(int value);
std::string HistoricValueAsString(long value);
std::string HistoricValueAsString(const std::string& value);
float HistoricValueAsFloat(float value);
float HistoricValueAsFloat(double value);
float HistoricValueAsFloat(int value);
float HistoricValueAsFloat(long value);
float HistoricValueAsFloat(const std::string& value);
int HistoricValueAsInt(float value);
int HistoricValueAsInt(double value);
int HistoricValueAsInt(int value);
int HistoricValueAsInt(long value);
int HistoricValueAsInt(const std::string& value);

constexpr const char* HISTORIC_DATA_CAPTION = "HistoricData Error";
constexpr const char* HISTORIC_DATA_EMPTY_MESSAGE = "Cannot use [] operator on an empty history.";
constexpr const char* HISTORIC_DATA_RANGE_MESSAGE =
    "Indexed history at [%d]; illegal (out of range), history has %d values, must be in range [0,%d].";

template <typename T> class HistoricData : public BaseHistoricData
{
public:
    // A depth below 1 makes a ring that holds nothing.
    explicit HistoricData(int depth)
        : m_historyDepth(std::max(depth, 0)), m_history(static_cast<size_t>(m_historyDepth))
    {}

    // The newest value; past the depth it overwrites the oldest.
    void AddValue(T value)
    {
        if (m_historyDepth == 0) {
            return;
        }
        ++m_mostRecentElement;
        if (m_mostRecentElement >= m_historyDepth) {
            m_mostRecentElement = 0;
            m_wrapped = true;
        }
        m_history[static_cast<size_t>(m_mostRecentElement)] = std::move(value);
    }

    // The number of values held: index Count() - 1 is the newest.
    int GetCount() const override { return m_wrapped ? m_historyDepth : m_mostRecentElement + 1; }
    int GetHistoryDepth() const { return m_historyDepth; }
    int GetMostRecentElement() const { return m_mostRecentElement; }
    bool IsWrapped() const { return m_wrapped; }

    // The value at the age index. Before the ring has wrapped, indices past the newest value answer the
    // zero values it was built with. An empty ring or an index outside 0 .. depth - 1 is a failed check.
    T operator[](int index) const
    {
        VORN_ASSERT_AS(m_mostRecentElement >= 0, "m_mostRecentElement >= 0", HISTORIC_DATA_CAPTION,
                       HISTORIC_DATA_EMPTY_MESSAGE);
        // A negative index would read before the storage: it fails the range check too.
        VORN_ASSERT_AS(index >= 0 && index < m_historyDepth, "index < m_historyDepth", HISTORIC_DATA_CAPTION,
                       Stringf(HISTORIC_DATA_RANGE_MESSAGE, index, m_historyDepth, m_historyDepth - 1));
        if (m_wrapped) {
            return m_history[static_cast<size_t>((index + m_mostRecentElement + 1) % m_historyDepth)];
        }
        return m_history[static_cast<size_t>(index)];
    }

    // Unlike operator[], an empty ring answers false here rather than failing.
    bool GetValueAsString(int index, std::string* out) const override
    {
        if (!CanRead(index)) {
            return false;
        }
        *out = HistoricValueAsString((*this)[index]);
        return true;
    }
    bool GetValueAsFloat(int index, float* out) const override
    {
        if (!CanRead(index)) {
            return false;
        }
        *out = HistoricValueAsFloat((*this)[index]);
        return true;
    }
    bool GetValueAsInt(int index, int* out) const override
    {
        if (!CanRead(index)) {
            return false;
        }
        *out = HistoricValueAsInt((*this)[index]);
        return true;
    }

private:
    bool CanRead(int index) const { return m_mostRecentElement >= 0 && index >= 0 && index < m_historyDepth; }

    int m_historyDepth;
    // -1 while the ring is empty.
    int m_mostRecentElement = -1;
    // Set once the ring has filled and the newest value has gone back to slot 0.
    bool m_wrapped = false;
    std::vector<T> m_history;
};

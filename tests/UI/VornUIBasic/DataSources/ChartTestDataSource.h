#pragma once
// A data source for the chart tests: per statistic, the values (and optionally their texts) it answers by
// source index, the rings it hands out for Current, and the names of its Current values. A statistic it has
// nothing for answers false; counts may be given apart from the values. It writes down the value indices
// it was asked with.
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/DataSources/HistoricData.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class ChartTestDataSource : public DataSource
{
public:
    std::map<DataSourceStatistic, std::vector<float>> values;
    std::map<DataSourceStatistic, std::vector<std::string>> texts;
    // A count given here wins over the number of values (a count the source answers without values).
    std::map<DataSourceStatistic, int> counts;
    // Current's rings; an empty slot is a series the source does not supply.
    std::vector<std::optional<HistoricData<float>>> series;
    std::vector<std::string> names;
    std::vector<int> valueIndicesAsked;

    // A series of depth 200 holding the values, oldest first.
    void AddSeries(std::initializer_list<float> seriesValues)
    {
        HistoricData<float> ring(200);
        for (float value : seriesValues) {
            ring.AddValue(value);
        }
        series.emplace_back(ring);
    }

    bool GetValueCount(DataSourceStatistic statistic, int* count) override
    {
        if (auto given = counts.find(statistic); given != counts.end()) {
            *count = given->second;
            return true;
        }
        if (auto found = values.find(statistic); found != values.end()) {
            *count = static_cast<int>(found->second.size());
            return true;
        }
        if (statistic == DATA_STATISTIC_CURRENT && !series.empty()) {
            *count = static_cast<int>(series.size());
            return true;
        }
        return false;
    }
    bool GetHistoricData(int valueIndex, BaseHistoricData** out, DataSourceStatistic statistic,
                         int sourceIndex) override
    {
        valueIndicesAsked.push_back(valueIndex);
        if (statistic != DATA_STATISTIC_CURRENT || sourceIndex < 0 || sourceIndex >= static_cast<int>(series.size()) ||
            !series[static_cast<size_t>(sourceIndex)]) {
            return false;
        }
        *out = &*series[static_cast<size_t>(sourceIndex)];
        return true;
    }
    bool GetValueAsFloat(int valueIndex, float* out, DataSourceStatistic statistic, int sourceIndex) override
    {
        valueIndicesAsked.push_back(valueIndex);
        return Read(values, statistic, sourceIndex, out);
    }
    bool GetValueAsString(int valueIndex, std::string* out, DataSourceStatistic statistic, int sourceIndex) override
    {
        valueIndicesAsked.push_back(valueIndex);
        return Read(texts, statistic, sourceIndex, out);
    }
    std::string GetSourceName(int valueIndex, DataSourceStatistic, int sourceIndex) override
    {
        valueIndicesAsked.push_back(valueIndex);
        return sourceIndex >= 0 && sourceIndex < static_cast<int>(names.size())
                   ? names[static_cast<size_t>(sourceIndex)]
                   : std::string();
    }

private:
    template <typename T>
    static bool Read(const std::map<DataSourceStatistic, std::vector<T>>& table, DataSourceStatistic statistic,
                     int sourceIndex, T* out)
    {
        auto found = table.find(statistic);
        if (found == table.end() || sourceIndex < 0 || sourceIndex >= static_cast<int>(found->second.size())) {
            return false;
        }
        *out = found->second[static_cast<size_t>(sourceIndex)];
        return true;
    }
};

#pragma once
// A named source of values that widgets and bound property lines read: a label's text, a chart's values, a
// table cell. This is the base every data source extends: its reads answer false. Each data source carries
// an expression of its own, into which a reader copies its context's variable values before it reads.
//
// Data sources are found by name: first through a look-up hook an embedding application may install, then
// in the registry of data sources. Nothing in the engine registers one or installs the hook.
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Properties/TypedProperty.h"
#include "Core/Variables/VornExpression.h"

#include <map>
#include <string>

class BaseHistoricData;
class TableHeader;
class XMLNode;

// What a statistics read asks for. The codes are part of the interface (layouts and tables name them).
enum DataSourceStatistic
{
    DATA_STATISTIC_INVALID = -1,
    DATA_STATISTIC_MIN = 0,
    DATA_STATISTIC_LOW,
    DATA_STATISTIC_AVERAGE,
    DATA_STATISTIC_CURRENT,
    DATA_STATISTIC_HIGH,
    DATA_STATISTIC_MAX,
    DATA_STATISTIC_X_NAME,
    DATA_STATISTIC_X_MIN,
    DATA_STATISTIC_X_MAX,
    DATA_STATISTIC_Y_NAME,
    DATA_STATISTIC_Y_MIN,
    DATA_STATISTIC_Y_MAX,
    NUM_DATA_STATISTICS
};

// "Min" .. "YMax"; "Invalid" for any other code.
const char* GetStatisticName(int statistic);
// The code of a name in any case ("Avg" too, for Average); DATA_STATISTIC_INVALID for any other text.
DataSourceStatistic GetStatisticFromName(const std::string& name);

class DataSource
{
public:
    DataSource() = default;
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;
    virtual ~DataSource() = default;

    // The typed reads of a bound property line: each writes the value and answers true, or answers false
    // and leaves the value alone.
    virtual bool GetValue(std::string& value, const VornExpression& context);
    virtual bool GetValue(float& value, const VornExpression& context);
    virtual bool GetValue(int& value, const VornExpression& context);
    virtual bool GetValue(bool& value, const VornExpression& context);
    virtual bool GetValue(TableHeader*& value, const VornExpression& context);
    virtual bool GetValue(DataSource*& value, const VornExpression& context);

    // The statistics reads of the charts and the label. A source may have several values of one statistic
    // (a line graph's series, a stacked bar's parts): GetValueCount says how many, and the source index
    // picks one; the value index is the reader's DataSourceIndex. Each answers false in the base, leaving
    // its output alone.
    virtual bool GetValueCount(DataSourceStatistic statistic, int* count);
    // A ring the data source owns and keeps.
    virtual bool GetHistoricData(int valueIndex, BaseHistoricData** out, DataSourceStatistic statistic,
                                 int sourceIndex);
    virtual bool GetValueAsFloat(int valueIndex, float* out, DataSourceStatistic statistic, int sourceIndex);
    virtual bool GetValueAsInt(int valueIndex, int* out, DataSourceStatistic statistic, int sourceIndex);
    virtual bool GetValueAsString(int valueIndex, std::string* out, DataSourceStatistic statistic, int sourceIndex);
    // The display name of one of the values; empty in the base.
    virtual std::string GetSourceName(int valueIndex, DataSourceStatistic statistic, int sourceIndex);

    // The element's "Name" attribute (empty when it has none) becomes the name.
    void ReadName(const XMLNode& element);

    VornExpression& GetExpression() { return m_expression; }

    std::string m_name;
    // -1 while not counted.
    int m_valueCount = -1;
    // A widget that holds the data source deletes it when its DataSource property is replaced.
    bool m_ownedByHolder = false;

private:
    VornExpression m_expression;
};

// Data-source properties show no value: type name "DataSource", value text empty.
template <>
void GetTypeNameAndValueString<DataSource*>(DataSource* const& value, std::string* typeName, std::string& valueText);
// Table-header properties likewise: type name "TableHeader", value text empty (TableHeader.cpp).
template <>
void GetTypeNameAndValueString<TableHeader*>(TableHeader* const& value, std::string* typeName, std::string& valueText);

// The registry: data sources by name, without regard to case; the current context's. The registry does not
// own them; whoever registers one removes it before deleting it.
using DataSourceRegistry = std::map<HashedCaseInsensitiveString, DataSource*>;
DataSourceRegistry& GetDataSourceRegistry();

// Asked before the registry; the context's, null by default, and nothing in the engine installs one.
using DataSourceLookupHook = DataSource* (*)(const std::string& name);

// The hook's answer when it gives one, else the registry's; null when neither knows the name.
DataSource* FindDataSourceByName(const std::string& name);

// A data source over an effect's animatable for "effect:<effect>.<path>" (the part before the first ':'
// beginning with "effect" in any case), the animatable made when create is set and the effect has none at
// that path; null for any other text, or when the effect or its animatable is not found. The result
// belongs to the caller (AnimatableDataSource.h).
DataSource* CreateDataSourceFromPath(const std::string& path, bool create);

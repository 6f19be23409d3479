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

class TableHeader;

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
    // TODO: the statistics of value sources (counts, minimum, current, maximum, historic data) and the
    // animatable data source come with the charts' data sources.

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

// The registry: data sources by name, without regard to case; the current context's. The registry does not
// own them; whoever registers one removes it before deleting it.
using DataSourceRegistry = std::map<HashedCaseInsensitiveString, DataSource*>;
DataSourceRegistry& GetDataSourceRegistry();

// Asked before the registry; the context's, null by default, and nothing in the engine installs one.
using DataSourceLookupHook = DataSource* (*)(const std::string& name);

// The hook's answer when it gives one, else the registry's; null when neither knows the name.
DataSource* FindDataSourceByName(const std::string& name);

// A data source over an effect's animatable for "effect:<effect>.<path>" (the part before the first ':'
// beginning with "effect" in any case); null for any other text. The result belongs to the caller.
DataSource* CreateDataSourceFromPath(const std::string& path, bool create);

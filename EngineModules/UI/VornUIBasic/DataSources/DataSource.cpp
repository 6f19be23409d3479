/*
 * Gives the base data source its default reads, which answer false or an empty name, and supplies
 * the free functions around it: statistic names to codes and back, the type text of DataSource
 * properties, look-up by name, and a data source made from an effect path. Look-up and the
 * registry both go through UIContext::Get(), so they act on whichever context is current at the
 * call.
 */
#include "UI/VornUIBasic/DataSources/DataSource.h"

#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Motion/Effects/EffectDefinition.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/DataSources/AnimatableDataSource.h"

namespace {

// By code: the index of a name is its statistic.
constexpr const char* STATISTIC_NAMES[NUM_DATA_STATISTICS] = {"Min",   "Low",  "Average", "Current", "High", "Max",
                                                              "XName", "XMin", "XMax",    "YName",   "YMin", "YMax"};
constexpr const char* INVALID_STATISTIC_NAME = "Invalid";
constexpr const char* AVERAGE_SHORT_NAME = "Avg";

constexpr const char* EFFECT_PATH_PREFIX = "effect";
// The length of "effect"; the two must change together, as the prefix test compares only that many
// leading characters.
constexpr size_t EFFECT_PATH_PREFIX_LENGTH = 6;

bool IsEffectPathPrefix(const std::string& prefix)
{
    // Only the first six characters are compared, so "effect", "Effect" and "effects" all qualify,
    // while a shorter prefix such as "eff" fails the size test before substr runs.
    return prefix.size() >= EFFECT_PATH_PREFIX_LENGTH &&
           CompareStringsCaseInsensitive(prefix.substr(0, EFFECT_PATH_PREFIX_LENGTH), EFFECT_PATH_PREFIX) == 0;
}

} // namespace

bool DataSource::GetValue(std::string&, const VornExpression&)
{
    return false;
}

bool DataSource::GetValue(float&, const VornExpression&)
{
    return false;
}

bool DataSource::GetValue(int&, const VornExpression&)
{
    return false;
}

bool DataSource::GetValue(bool&, const VornExpression&)
{
    return false;
}

bool DataSource::GetValue(TableHeader*&, const VornExpression&)
{
    return false;
}

bool DataSource::GetValue(DataSource*&, const VornExpression&)
{
    return false;
}

bool DataSource::GetValueCount(DataSourceStatistic, int*)
{
    return false;
}

bool DataSource::GetHistoricData(int, BaseHistoricData**, DataSourceStatistic, int)
{
    return false;
}

bool DataSource::GetValueAsFloat(int, float*, DataSourceStatistic, int)
{
    return false;
}

bool DataSource::GetValueAsInt(int, int*, DataSourceStatistic, int)
{
    return false;
}

bool DataSource::GetValueAsString(int, std::string*, DataSourceStatistic, int)
{
    return false;
}

std::string DataSource::GetSourceName(int, DataSourceStatistic, int)
{
    return std::string();
}

void DataSource::ReadName(const XMLNode& element)
{
    GetXMLAttributeAsString("Name", m_name, element, "");
}

const char* GetStatisticName(int statistic)
{
    // Checked before indexing: DATA_STATISTIC_INVALID (-1) and NUM_DATA_STATISTICS itself both
    // give "Invalid".
    if (statistic < 0 || statistic >= NUM_DATA_STATISTICS) {
        return INVALID_STATISTIC_NAME;
    }
    return STATISTIC_NAMES[statistic];
}

DataSourceStatistic GetStatisticFromName(const std::string& name)
{
    // The full names are tried first in code order, then the short "Avg"; e.g. "CURRENT" gives 3,
    // and "avg" gives DATA_STATISTIC_AVERAGE (2).
    for (int statistic = 0; statistic < NUM_DATA_STATISTICS; ++statistic) {
        if (CompareStringsCaseInsensitive(name, STATISTIC_NAMES[statistic]) == 0) {
            return static_cast<DataSourceStatistic>(statistic);
        }
    }
    if (CompareStringsCaseInsensitive(name, AVERAGE_SHORT_NAME) == 0) {
        return DATA_STATISTIC_AVERAGE;
    }
    return DATA_STATISTIC_INVALID;
}

template <>
void GetTypeNameAndValueString<DataSource*>(DataSource* const&, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "DataSource");
    valueText.clear();
}

DataSourceRegistry& GetDataSourceRegistry()
{
    return UIContext::Get().GetDataSources();
}

DataSource* FindDataSourceByName(const std::string& name)
{
    // A hook that answers null does not end the search: the registry is still asked, so a hook can
    // only add names or shadow registered ones.
    if (DataSourceLookupHook hook = UIContext::Get().GetDataSourceLookupHook()) {
        if (DataSource* found = hook(name)) {
            return found;
        }
    }
    DataSourceRegistry& registry = GetDataSourceRegistry();
    // Wrapping the name makes the map compare without case, so "FPS" finds a source registered as
    // "fps".
    auto found = registry.find(HashedCaseInsensitiveString(name));
    return found == registry.end() ? nullptr : found->second;
}

DataSource* CreateDataSourceFromPath(const std::string& path, bool create)
{
    // Only the first ':' splits the path; e.g. "Effect:Glow.Intensity" gives the prefix "Effect"
    // and passes "Glow.Intensity" on, while a path without ':' gives null.
    const size_t colonAt = path.find(':');
    if (colonAt == std::string::npos || !IsEffectPathPrefix(path.substr(0, colonAt))) {
        return nullptr;
    }
    AnimatableBase* animatable = GetAnimatableFromEffectPath(path.substr(colonAt + 1), create);
    if (!animatable) {
        return nullptr;
    }
    // A new object on every call, so two calls with the same path give two distinct sources.
    return new AnimatableDataSource(animatable);
}

#include "UI/VornUIBasic/DataSources/DataSource.h"

#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Context/UIContext.h"

#include <memory>

namespace {

constexpr const char* EFFECT_PATH_PREFIX = "effect";
constexpr size_t EFFECT_PATH_PREFIX_LENGTH = 6;

bool IsEffectPathPrefix(const std::string& prefix)
{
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
    if (DataSourceLookupHook hook = UIContext::Get().GetDataSourceLookupHook()) {
        if (DataSource* found = hook(name)) {
            return found;
        }
    }
    DataSourceRegistry& registry = GetDataSourceRegistry();
    auto found = registry.find(HashedCaseInsensitiveString(name));
    return found == registry.end() ? nullptr : found->second;
}

DataSource* CreateDataSourceFromPath(const std::string& path, bool create)
{
    size_t colonAt = path.find(':');
    if (colonAt == std::string::npos || !IsEffectPathPrefix(path.substr(0, colonAt))) {
        return nullptr;
    }
    // TODO: the effect's animatable, looked up by the rest of the path with the create flag
    // (GetAnimatableFromEffectPath), becomes a new AnimatableDataSource owned by its receiver; until the
    // effects' animatable paths and the animatable data source exist, no path names one.
    (void)create;
    return nullptr;
}

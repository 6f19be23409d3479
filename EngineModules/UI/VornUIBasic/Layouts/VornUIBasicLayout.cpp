#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"

#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"

#include <iterator>

namespace {

std::vector<std::unique_ptr<VornUIBasicLayout>>* g_activeLayouts = nullptr;

} // namespace

void VornUIBasicLayout::RegisterWidgetDefinition(std::shared_ptr<VornUIBasicWidgetDefinition> definition)
{
    if (!definition) {
        return;
    }
    const std::string key = ToLowerCase(definition->GetName());
    const std::string condition = definition->GetConditionText();
    auto [first, last] = m_definitionIndex.equal_range(key);
    for (auto entry = first; entry != last; ++entry) {
        if (CompareStringsCaseInsensitive(entry->second->GetConditionText(), condition) == 0) {
            m_definitionIndex.erase(entry);
            break;
        }
    }
    m_definitionIndex.emplace(key, std::move(definition));
}

VornUIBasicWidgetDefinition* FindWidgetDefinition(const VornExpression& context, const VornUIBasicLayout& layout,
                                                  const std::string& name)
{
    auto [first, last] = layout.GetDefinitionIndex().equal_range(ToLowerCase(name));
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second->Applies(context)) {
            return entry->second.get();
        }
    }
    return nullptr;
}

std::vector<std::unique_ptr<VornUIBasicLayout>>& GetActiveLayouts()
{
    EnsureUIClassDefaultsRegistered();
    return *g_activeLayouts;
}

VornUIBasicWidgetDefinition* FindWidgetDefinitionInActiveLayouts(const std::string& name, const VornExpression& context)
{
    const auto& layouts = GetActiveLayouts();
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout) {
        if (VornUIBasicWidgetDefinition* definition = FindWidgetDefinition(context, **layout, name)) {
            return definition;
        }
    }
    return nullptr;
}

void CreateLayoutList()
{
    g_activeLayouts = new std::vector<std::unique_ptr<VornUIBasicLayout>>();
}

void DestroyLayoutList()
{
    delete g_activeLayouts;
    g_activeLayouts = nullptr;
}

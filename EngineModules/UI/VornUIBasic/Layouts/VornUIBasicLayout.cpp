/*
 * Reads a layout element into a multimap of shared widget definitions keyed by lower-cased name,
 * and registers the layout's aliases under an owner id that the destructor releases. Each Widget
 * child becomes a definition that is registered, replacing an earlier one of the same name and
 * condition, and is then announced by event. Lookups walk the current UIContext's active layouts
 * from newest to oldest and, within a name, take the first definition that applies.
 */
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlias.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"

#include <iterator>

namespace {

constexpr const char* MISSING_WIDGET_NAME_MESSAGE =
    "Unable to create WidgetDefinition: Missing WidgetName attribute for root level widget.\n";
constexpr const char* REGISTER_EVENT_NAME = "RegisterWidgetDefinition";

} // namespace

VornUIBasicLayout::VornUIBasicLayout(const XMLNode& element, const VornPath& path) : m_path(path)
{
    ReadLayoutFromXML(element);
}

VornUIBasicLayout::~VornUIBasicLayout()
{
    VornAlias::RemoveAliasesForOwner(m_aliasOwner);
}

void VornUIBasicLayout::ReadLayoutFromXML(const XMLNode& element)
{
    if (const char* name = element.GetAttribute("name")) {
        m_name = name;
    }
    if (const char* orientation = element.GetAttribute("orientation")) {
        m_orientation = orientation;
    }
    // Lower-casing runs whether or not the attribute was there; the default "landscape" is already
    // lower case.
    m_orientation = ToLowerCase(m_orientation);
    // The owner id is kept so that the destructor removes exactly these aliases.
    m_aliasOwner = VornAlias::LoadAliases(element, m_path);
    StoreXMLAttributesAsText(element, m_properties);
    int index = 0;
    XMLNode child;
    while (GetNextXMLChildElement(index, "Widget", child, element)) {
        ReadWidgetDefinition(child);
    }
}

void VornUIBasicLayout::ReadWidgetDefinition(const XMLNode& element)
{
    const char* name = element.GetAttribute("WidgetName");
    if (!name || !*name) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", MISSING_WIDGET_NAME_MESSAGE);
        return;
    }
    auto definition = std::make_shared<VornUIBasicWidgetDefinition>(name, element);
    // The attributes are copied out first, because the definition is moved into the index on the
    // next line and the local pointer is empty after that.
    NamedProperties announcement = definition->GetAttributes();
    RegisterWidgetDefinition(std::move(definition));
    VornEventSystem::GetInstance().FireEvent(REGISTER_EVENT_NAME, announcement);
}

void VornUIBasicLayout::RegisterWidgetDefinition(std::shared_ptr<VornUIBasicWidgetDefinition> definition)
{
    if (!definition) {
        return;
    }
    const std::string key = ToLowerCase(definition->GetName());
    const std::string condition = definition->GetConditionText();
    auto [first, last] = m_definitionIndex.equal_range(key);
    // Only the first earlier entry with the same condition text leaves, and the loop stops at once
    // because erase invalidates the iterator. For example, registering "Button" again with
    // condition "Wide" drops the old "button" entry whose condition is "wide".
    for (auto entry = first; entry != last; ++entry) {
        if (CompareStringsCaseInsensitive(entry->second->GetConditionText(), condition) == 0) {
            m_definitionIndex.erase(entry);
            break;
        }
    }
    // A multimap inserts at the end of the entries with an equal key, which keeps registration
    // order for FindWidgetDefinition.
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
    return UIContext::Get().GetLayouts();
}

VornUIBasicWidgetDefinition* FindWidgetDefinitionInActiveLayouts(const std::string& name, const VornExpression& context)
{
    const auto& layouts = GetActiveLayouts();
    // Reverse order means the newest layout is searched first, so its definition hides an older
    // one of the same name.
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout) {
        if (VornUIBasicWidgetDefinition* definition = FindWidgetDefinition(context, **layout, name)) {
            return definition;
        }
    }
    return nullptr;
}

// Nothing without a context: there are no layouts then.
void ClearLayouts()
{
    UIContext* context = UIContext::GetIfAlive();
    if (!context) {
        return;
    }
    // Each layout is destroyed in load order before the vector empties, so their aliases are
    // released in that order.
    for (std::unique_ptr<VornUIBasicLayout>& layout : context->GetLayouts()) {
        layout.reset();
    }
    context->GetLayouts().clear();
}

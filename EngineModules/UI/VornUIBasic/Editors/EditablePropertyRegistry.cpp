/*
 * Owns the editor's lines by name hash and the property-line sets handed to widgets, for as long
 * as the current UI context lives.
 */
#include "UI/VornUIBasic/Editors/EditablePropertyRegistry.h"

#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Editors/EditableProperty.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"

EditablePropertyRegistry::EditablePropertyRegistry() = default;
EditablePropertyRegistry::~EditablePropertyRegistry() = default;

BaseEditableProperty* EditablePropertyRegistry::Find(unsigned nameHash) const
{
    auto found = m_entries.find(nameHash);
    return found == m_entries.end() ? nullptr : found->second.get();
}

BaseEditableProperty& EditablePropertyRegistry::Add(unsigned nameHash, std::unique_ptr<BaseEditableProperty> property)
{
    // operator[] makes an empty slot for a new hash; the move then destroys whatever editor the
    // slot held.
    std::unique_ptr<BaseEditableProperty>& slot = m_entries[nameHash];
    slot = std::move(property);
    return *slot;
}

PropertyLineSet& EditablePropertyRegistry::KeepLineSet(std::unique_ptr<PropertyLineSet> lines)
{
    // Line sets are only ever appended; Clear leaves them in place.
    m_lineSets.push_back(std::move(lines));
    return *m_lineSets.back();
}

EditablePropertyRegistry& GetEditablePropertyRegistry()
{
    // Each call asks the current context.
    return UIContext::Get().GetEditableProperties();
}

void EditablePropertyRegistry::Clear()
{
    // Destroys every editor; the line sets are kept.
    m_entries.clear();
}

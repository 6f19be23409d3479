#pragma once
// What the run-time property editor keeps for the whole life of the UI's context: one editable property per
// registered property whose type has an editor, by the hash of the property's name, and the property-line
// sets the editor hands its own widgets as property values (widgets hold those sets by plain pointer, so
// they must outlive every widget; the context outlives them all). The context owns the registry, so a
// restarted module builds a fresh one.
#include <map>
#include <memory>
#include <vector>

class BaseEditableProperty;
class PropertyLineSet;

class EditablePropertyRegistry
{
public:
    using Entries = std::map<unsigned, std::unique_ptr<BaseEditableProperty>>;

    EditablePropertyRegistry();
    EditablePropertyRegistry(const EditablePropertyRegistry&) = delete;
    EditablePropertyRegistry& operator=(const EditablePropertyRegistry&) = delete;
    ~EditablePropertyRegistry();

    // Null when the name has no editable property.
    BaseEditableProperty* Find(unsigned nameHash) const;
    // Replaces what the name had: a dialog built again brings new lines for every name.
    BaseEditableProperty& Add(unsigned nameHash, std::unique_ptr<BaseEditableProperty> property);
    // In ascending hash order.
    const Entries& GetEntries() const { return m_entries; }

    // The lines go: their widgets went with the dialog.
    void Clear();

    PropertyLineSet& KeepLineSet(std::unique_ptr<PropertyLineSet> lines);

private:
    Entries m_entries;
    std::vector<std::unique_ptr<PropertyLineSet>> m_lineSets;
};

// The current UI context's registry.
EditablePropertyRegistry& GetEditablePropertyRegistry();

#pragma once
// A layout: a library of widget definitions by name, from which the factory makes widgets. All layouts
// loaded together are the active layouts, searched from the newest to the oldest, so that a later layout
// overrides a definition of the same name. One name may stand for several definitions with different
// conditions: the first whose condition holds for the asker is used.
//
// Layouts share their definitions with the widgets made from them, so a definition lives as long as either
// needs it.
#include "Core/Files/VornPath.h"
#include "Core/Properties/NamedProperties.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class VornExpression;
class VornUIBasicWidgetDefinition;
class XMLNode;

class VornUIBasicLayout
{
public:
    VornUIBasicLayout() = default;
    // Reads the layout element of the file at path (ReadLayoutFromXML).
    VornUIBasicLayout(const XMLNode& element, const VornPath& path);
    VornUIBasicLayout(const VornUIBasicLayout&) = delete;
    VornUIBasicLayout& operator=(const VornUIBasicLayout&) = delete;
    // The layout's aliases go; its definitions stay with the widgets still made from them.
    ~VornUIBasicLayout();

    // Name and orientation (lower-cased) when given, the aliases, every attribute as text, then each Widget
    // element as a definition, registered and announced with the "RegisterWidgetDefinition" event. A
    // Widget without its WidgetName is skipped with a red line.
    void ReadLayoutFromXML(const XMLNode& element);

    // Adds the definition under its name in lower case, after the other definitions of that name; an
    // earlier one of that name whose condition text is the same (in any case) leaves the index first.
    // Null is ignored.
    void RegisterWidgetDefinition(std::shared_ptr<VornUIBasicWidgetDefinition> definition);

    // Definitions by lower-cased name; the entries of one name keep their registration order.
    using DefinitionIndex = std::multimap<std::string, std::shared_ptr<VornUIBasicWidgetDefinition>>;
    const DefinitionIndex& GetDefinitionIndex() const { return m_definitionIndex; }

    const std::string& GetName() const { return m_name; }
    const std::string& GetOrientation() const { return m_orientation; }
    const NamedProperties& GetProperties() const { return m_properties; }
    int GetAliasOwner() const { return m_aliasOwner; }

private:
    void ReadWidgetDefinition(const XMLNode& element);

    std::string m_name = "unnamed";
    std::string m_orientation = "landscape";
    NamedProperties m_properties;
    DefinitionIndex m_definitionIndex;
    int m_aliasOwner = -1;
    VornPath m_path;
};

// The layout's first definition of the name (any case) that has no condition or whose condition holds in
// the context; null when there is none.
VornUIBasicWidgetDefinition* FindWidgetDefinition(const VornExpression& context, const VornUIBasicLayout& layout,
                                                  const std::string& name);

// The active layouts in load order, the oldest first; the current context's.
std::vector<std::unique_ptr<VornUIBasicLayout>>& GetActiveLayouts();
// The newest active layout's definition of the name that applies in the context; null when none has one.
VornUIBasicWidgetDefinition* FindWidgetDefinitionInActiveLayouts(const std::string& name,
                                                                 const VornExpression& context);

// Every active layout goes, in load order; the widgets made from their definitions keep those.
void ClearLayouts();

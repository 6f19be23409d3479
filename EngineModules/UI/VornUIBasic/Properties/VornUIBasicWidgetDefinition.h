#pragma once
// The XML description of a widget and, recursively, of its children, which the UI module can create any
// number of times (a layout's root-level "Widget" elements are definitions):
//     <Widget WidgetName="OkButton" widgetType="Button" parentName="[dialog]" expression="[dialog]=Main">
//       <Label value="OK"/>
//       <StateProperties ForState="Focused"> <BaseColor value="255,255,0"/> </StateProperties>
//       <Widget WidgetName="Icon" widgetType="Basic"/>
//     </Widget>
// It holds a state-independent line set, one line set per widget state, its child definitions, its
// attributes as text properties, and what builds its expression. A definition may carry a condition ("if").
//
// Widgets made from a definition share its ownership with whoever registered it (a layout), so the lines
// they refresh periodically and the children they make later outlive the layout when they must: hold
// definitions in std::shared_ptr (child definitions are).
#include "Core/Properties/NamedProperties.h"
#include "Core/Variables/VornConditionalStatement.h"
#include "Core/Variables/VornExpression.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class XMLNode;

class VornUIBasicWidgetDefinition : public VornConditionalStatement,
                                    public std::enable_shared_from_this<VornUIBasicWidgetDefinition>
{
public:
    // Reads the element; a definition without "widgetType" and without "include", and a state section
    // without its state, are failed checks.
    VornUIBasicWidgetDefinition(const std::string& name, const XMLNode& element);
    VornUIBasicWidgetDefinition(const VornUIBasicWidgetDefinition&) = delete;
    VornUIBasicWidgetDefinition& operator=(const VornUIBasicWidgetDefinition&) = delete;
    ~VornUIBasicWidgetDefinition() override;

    const std::string& GetName() const { return m_name; }
    // The name, or "(UNNAMED WIDGET DEFINITION)", followed by the expression, include and parent it has.
    std::string GetDescription() const;
    // The expression text built over the context, the "expression" element merged in, then each expression
    // variable set (its own bracketed names resolved against the context).
    void GetExpression(VornExpression& out, const VornExpression& context) const;
    // The name and the parent name with the context's variable values in place of their bracketed names.
    std::string GetResolvedName(const VornExpression& context) const;
    std::string GetResolvedParentName(const VornExpression& context) const;
    // The periodic lines of the twelve state sets (states 0 to 11), then of the default set (-1).
    void CollectPeriodicPropertyLines(const VornExpression& context, std::vector<PeriodicPropertyLine>& out) const;

    UIWidgetType GetWidgetType() const { return m_widgetType; }
    const std::string& GetInclude() const { return m_include; }
    const std::string& GetParentName() const { return m_parentName; }
    const PropertyLineSet& GetDefaultProperties() const { return m_defaultProperties; }
    const PropertyLineSet& GetStateProperties(UIState state) const { return m_stateProperties[state]; }
    const std::vector<std::shared_ptr<VornUIBasicWidgetDefinition>>& GetChildren() const { return m_children; }
    const NamedProperties& GetAttributes() const { return m_attributes; }
    const std::string& GetExpressionText() const { return m_expressionText; }
    const std::string& GetExtraExpressionText() const { return m_extraExpressionText; }
    const std::map<std::string, std::string>& GetExpressionVariables() const { return m_expressionVariables; }

private:
    void PopulateFromXML(const XMLNode& element);
    void ReadChildren(const XMLNode& element);
    // Every child that is a property line goes to the set of each state it names (its own "forState", else
    // stateName); a name that is no state means the state-independent set.
    void ParsePropertyLines(const XMLNode& element, const std::string& stateName);
    void AddPropertyLine(const XMLNode& element, const std::string& stateName);
    void ReadExpressionElement(const XMLNode& element);
    PropertyLineSet& GetLineSetForState(const std::string& stateName);
    std::string ResolveName(const std::string& text, const VornExpression& context) const;

    UIWidgetType m_widgetType = UI_WIDGET_TYPE_INVALID;
    std::string m_name;
    std::string m_include;
    std::string m_parentName;
    PropertyLineSet m_defaultProperties;
    std::array<PropertyLineSet, NUM_UI_STATES> m_stateProperties;
    std::vector<std::shared_ptr<VornUIBasicWidgetDefinition>> m_children;
    NamedProperties m_attributes;
    std::string m_expressionText;
    std::string m_extraExpressionText;
    std::map<std::string, std::string> m_expressionVariables;
};

// Every attribute of the element, in document order, as a text property under its name (a valueless one as
// ""); the definitions, layouts and skins keep their element's attributes so.
void StoreXMLAttributesAsText(const XMLNode& element, NamedProperties& properties);

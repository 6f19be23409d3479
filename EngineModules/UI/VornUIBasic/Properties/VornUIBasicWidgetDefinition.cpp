/*
 * Reads a widget definition from its XML element, and from each nested "widget" element, which the
 * same constructor turns into a shared definition of its own. The element's values are read first;
 * then default and state sections fill line sets, nested widgets become child definitions,
 * expression elements feed GetExpression, and every other child becomes a property line. Tags are
 * compared without regard to case. Names are kept as written and resolved only when a context is
 * passed to the getters.
 */
#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "UI/VornUIBasic/Properties/PropertyLine.h"

#include <initializer_list>

namespace {

// "ForState" gives a whole state section its state, while "forState" lists the states of a single
// line.
constexpr const char* PARENT_NAME_VALUE = "parentName";
constexpr const char* INCLUDE_VALUE = "include";
constexpr const char* EXPRESSION_VALUE = "expression";
constexpr const char* WIDGET_TYPE_VALUE = "widgetType";
constexpr const char* WIDGET_NAME_VALUE = "WidgetName";
constexpr const char* SECTION_STATE_VALUE = "ForState";
constexpr const char* LINE_STATES_VALUE = "forState";
constexpr const char* NAME_VALUE = "name";
constexpr const char* VALUE_VALUE = "value";

// Matched case-insensitively, so "StateProperties" in a file matches "stateproperties".
constexpr const char* DEFAULT_SECTION = "defaultproperties";
constexpr const char* STATE_SECTION = "stateproperties";
constexpr const char* CHILD_DEFINITION = "widget";
constexpr const char* EXPRESSION_ELEMENT = "expression";
constexpr const char* EXPRESSION_VARIABLE_ELEMENT = "expressionvariable";
constexpr const char* DEFAULT_STATE_NAME = "default";

// Values of a definition element and of a state section that may be written as child elements: they are
// read as values, never as property lines.
constexpr const char* DEFINITION_VALUE_TAGS[] = {WIDGET_TYPE_VALUE, PARENT_NAME_VALUE, INCLUDE_VALUE, "if",
                                                 WIDGET_NAME_VALUE};
constexpr const char* STATE_SECTION_VALUE_TAGS[] = {SECTION_STATE_VALUE};

constexpr const char* UNNAMED_DEFINITION = "(UNNAMED WIDGET DEFINITION)";
constexpr const char* NO_TYPE_CAPTION = "VornUIBasicWidgetDefinition Error";
constexpr const char* NO_TYPE_MESSAGE = "Required attribute Type is empty or missing for WidgetDefinition %s.";
constexpr const char* NO_STATE_CAPTION = "VornUIBasicWidgetDefinition::ParsePropertyLines";
constexpr const char* NO_STATE_MESSAGE =
    "Required forState attribute is empty or missing for properties on Widget %s\n";

// A value the element does not give comes back as the empty text, which PopulateFromXML and
// ParsePropertyLines treat as missing.
std::string ReadDefinitionValue(const char* name, const XMLNode& element)
{
    std::string text;
    GetXMLAttributeAsString(name, text, element, "");
    return text;
}

bool IsTag(const XMLNode& element, const char* tag)
{
    const char* name = element.GetName();
    return name && CompareStringsCaseInsensitive(name, tag) == 0;
}

template <size_t Count> bool IsOneOfTags(const XMLNode& element, const char* const (&tags)[Count])
{
    for (const char* tag : tags) {
        if (IsTag(element, tag)) {
            return true;
        }
    }
    return false;
}

// Which children count as values depends on the parent: only "ForState" under a state section,
// none under a default section, and the five definition values under a definition element. So a
// "parentName" child of a DefaultProperties section is read as a property line.
bool IsValueTag(const XMLNode& parent, const XMLNode& child)
{
    return IsTag(parent, STATE_SECTION) ? IsOneOfTags(child, STATE_SECTION_VALUE_TAGS)
                                        : !IsTag(parent, DEFAULT_SECTION) && IsOneOfTags(child, DEFINITION_VALUE_TAGS);
}

} // namespace

VornUIBasicWidgetDefinition::VornUIBasicWidgetDefinition(const std::string& name, const XMLNode& element) : m_name(name)
{
    // Qualified so that the base class reads the element; the unqualified call below reaches this
    // class's own PopulateFromXML, which hides the base one.
    VornConditionalStatement::PopulateFromXML(element);
    PopulateFromXML(element);
}

VornUIBasicWidgetDefinition::~VornUIBasicWidgetDefinition() = default;

void VornUIBasicWidgetDefinition::PopulateFromXML(const XMLNode& element)
{
    m_parentName = ReadDefinitionValue(PARENT_NAME_VALUE, element);
    m_include = ReadDefinitionValue(INCLUDE_VALUE, element);
    m_expressionText = ReadDefinitionValue(EXPRESSION_VALUE, element);
    // With an include, the widget type is neither required nor read, so it stays
    // UI_WIDGET_TYPE_INVALID; an unknown type name also yields that value.
    if (m_include.empty()) {
        std::string widgetType = ReadDefinitionValue(WIDGET_TYPE_VALUE, element);
        VORN_VALIDATE(!widgetType.empty(), NO_TYPE_CAPTION, Stringf(NO_TYPE_MESSAGE, m_name.c_str()));
        m_widgetType = GetUIWidgetTypeFromName(widgetType);
    }
    // All attributes are kept, including those read above as values.
    StoreXMLAttributesAsText(element, m_attributes);
    // Both passes walk the same children. ReadChildren takes the sections and nested widgets; the
    // second pass skips those and reads the rest as lines.
    ReadChildren(element);
    ParsePropertyLines(element, DEFAULT_STATE_NAME);
}

void VornUIBasicWidgetDefinition::ReadChildren(const XMLNode& element)
{
    for (int index = 0; index < element.GetChildCount(); ++index) {
        XMLNode child = element.GetChildNode(index);
        child.SetUsed(true);
        if (IsTag(child, DEFAULT_SECTION)) {
            ParsePropertyLines(child, DEFAULT_STATE_NAME);
        } else if (IsTag(child, STATE_SECTION)) {
            // An empty ForState reaches ParsePropertyLines as an empty state name and fails its
            // check there.
            ParsePropertyLines(child, ReadDefinitionValue(SECTION_STATE_VALUE, child));
        } else if (IsTag(child, CHILD_DEFINITION)) {
            m_children.push_back(
                std::make_shared<VornUIBasicWidgetDefinition>(ReadDefinitionValue(WIDGET_NAME_VALUE, child), child));
        }
    }
}

void VornUIBasicWidgetDefinition::ParsePropertyLines(const XMLNode& element, const std::string& stateName)
{
    // Only state sections can trip this check; the definition element and default sections always
    // pass "default".
    VORN_VALIDATE(!stateName.empty(), NO_STATE_CAPTION, Stringf(NO_STATE_MESSAGE, m_name.c_str()));
    for (int index = 0; index < element.GetChildCount(); ++index) {
        XMLNode child = element.GetChildNode(index);
        child.SetUsed(true);
        // Sections and nested widgets are read only by ReadChildren on the definition element, so
        // such elements inside a section are passed over here.
        if (IsTag(child, DEFAULT_SECTION) || IsTag(child, STATE_SECTION) || IsTag(child, CHILD_DEFINITION) ||
            IsValueTag(element, child)) {
            continue;
        }
        if (IsTag(child, EXPRESSION_ELEMENT) || IsTag(child, EXPRESSION_VARIABLE_ELEMENT)) {
            ReadExpressionElement(child);
            continue;
        }
        AddPropertyLine(child, stateName);
    }
}

// A line listed for several states is made once for each, as separate lines.
void VornUIBasicWidgetDefinition::AddPropertyLine(const XMLNode& element, const std::string& stateName)
{
    std::vector<std::string> stateNames;
    // The line's own forState list replaces the inherited state; without one, the list holds just
    // stateName.
    GetXMLAttributeAsStringList(LINE_STATES_VALUE, {stateName}, stateNames, element);
    for (const std::string& name : stateNames) {
        // A null result, from an element that yields no line, adds nothing to any set.
        if (std::unique_ptr<PropertyLineBase> line = CreatePropertyLineOfInputType(element)) {
            GetLineSetForState(name).AddLine(std::move(line));
        }
    }
}

PropertyLineSet& VornUIBasicWidgetDefinition::GetLineSetForState(const std::string& stateName)
{
    // Any name missing from the state keywords, a misspelt one included, maps to UI_STATE_NONE and
    // so lands in the state-independent set.
    UIState state = GetUIStateFromName(stateName);
    return state == UI_STATE_NONE ? m_defaultProperties : m_stateProperties[state];
}

// An "expression" element is built once here so that a malformed one fails while the file is read.
void VornUIBasicWidgetDefinition::ReadExpressionElement(const XMLNode& element)
{
    std::string value = ReadDefinitionValue(VALUE_VALUE, element);
    if (IsTag(element, EXPRESSION_ELEMENT)) {
        VornExpression check(value, EMPTY_EXPRESSION);
        m_extraExpressionText = value;
        return;
    }
    // A repeated variable name keeps the last value read.
    m_expressionVariables[ReadDefinitionValue(NAME_VALUE, element)] = value;
}

void VornUIBasicWidgetDefinition::GetExpression(VornExpression& out, const VornExpression& context) const
{
    out = VornExpression(m_expressionText, context);
    if (!m_extraExpressionText.empty()) {
        out.MergeFrom(VornExpression(m_extraExpressionText, context));
    }
    for (const auto& [name, value] : m_expressionVariables) {
        out.SetVariableValue(name, value, false, context);
    }
}

std::string VornUIBasicWidgetDefinition::GetResolvedName(const VornExpression& context) const
{
    return ResolveExpressionText(m_name, context);
}

std::string VornUIBasicWidgetDefinition::GetResolvedParentName(const VornExpression& context) const
{
    return ResolveExpressionText(m_parentName, context);
}

std::string VornUIBasicWidgetDefinition::GetDescription() const
{
    std::string description = m_name.empty() ? UNNAMED_DEFINITION : m_name;
    VornExpression expression;
    // Built over the empty expression, so the resolved text shown uses no widget's variable
    // values.
    GetExpression(expression, EMPTY_EXPRESSION);
    if (expression.HasComponents()) {
        description += Stringf(" expression=\"%s\" (resolves as \"%s\")", expression.GetFormatString().c_str(),
                               expression.GetResolvedString().c_str());
    }
    if (!m_include.empty()) {
        description += Stringf(" include=\"%s\"", m_include.c_str());
    }
    if (!m_parentName.empty()) {
        description += Stringf(" parent=\"%s\"", m_parentName.c_str());
    }
    return description;
}

void VornUIBasicWidgetDefinition::CollectPeriodicPropertyLines(const VornExpression& context,
                                                               std::vector<PeriodicPropertyLine>& out) const
{
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        // The loop index is passed as each line's state; -1 marks the default set's lines.
        m_stateProperties[state].CollectPeriodicPropertyLines(state, out, context);
    }
    m_defaultProperties.CollectPeriodicPropertyLines(-1, out, context);
}

void StoreXMLAttributesAsText(const XMLNode& element, NamedProperties& properties)
{
    for (int index = 0; index < element.GetAttributeCount(); ++index) {
        XMLAttribute attribute = element.GetAttributeByIndex(index);
        // A valueless attribute is stored as the empty text rather than skipped.
        properties.Set<std::string>(attribute.name, attribute.value ? attribute.value : "");
    }
}

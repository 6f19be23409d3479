/*
 * Parses texts of the form format=data, where the format mixes literal text with bracketed
 * variable names, into a list of components, and fills the variables by matching the data against
 * the literals between them. A "^" in the format moves later variables to a separate extra list,
 * which is matched after a "^" in the data. Values can also be set by name, copied or merged from
 * another expression, and resolved through a context expression whose values replace bracketed
 * names inside a value. GetResolvedString and GetText turn the components back into text.
 */
#include "Core/Variables/VornExpression.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Text/StringUtilities.h"

// One shared default-constructed expression, handed in by the code below wherever a context
// argument is needed but no caller context is at hand.
const VornExpression EMPTY_EXPRESSION{};

namespace {

// The "=" between format and data. A braced part ("Title {size=2}=Big") may hold an "=" of its own:
// then the separator is the first "=" before the "{", or else the first one after the "}".
size_t FindDataSeparator(const std::string& text)
{
    size_t openAt = text.find('{');
    size_t closeAt = text.find('}');
    // Without a brace pair in order, the first "=" is the separator: "a=b" splits at 1. When there
    // is no "=" at all every path gives npos, and the whole text becomes the format.
    if (openAt == std::string::npos || closeAt == std::string::npos || closeAt < openAt) {
        return text.find('=');
    }
    size_t first = text.find('=');
    // Trace "Title {size=2}=Big": the brace opens at 6 and closes at 13, and the first "=" at 11
    // lies inside, so the search resumes at 14 and finds the separator there.
    if (first < openAt) {
        return first;
    }
    return text.find('=', closeAt + 1);
}

ExpressionComponent MakeVariableComponent(const std::string& lowerName, const std::string& value, bool hasValue)
{
    // hasValue false marks a variable read from a format that no data has filled yet;
    // GetResolvedString prints such a variable back as "[name]".
    ExpressionComponent component;
    component.m_variableName = lowerName;
    component.m_value = value;
    component.m_type = EXPRESSION_COMPONENT_VARIABLE;
    component.m_hasValue = hasValue;
    return component;
}

ExpressionComponent MakeLiteralComponent(const std::string& text)
{
    ExpressionComponent component;
    component.m_value = text;
    return component;
}

void AssignValue(ExpressionComponent& component, const std::string& value)
{
    // Setting a value always marks the component as valued, even when the value is empty.
    component.m_value = value;
    component.m_hasValue = true;
}

// A value (or user string) holding "[name]" is resolved against the context's values first.
std::string ResolveThroughContext(const std::string& text, const VornExpression& context, bool contextHasComponents)
{
    // Texts without "[" come back untouched, and so does every text when the context has no
    // components.
    if (!contextHasComponents || text.find('[') == std::string::npos) {
        return text;
    }
    // The text is parsed as an expression of its own, takes the context's values for its names and
    // is printed back; names the context lacks stay as "[name]" in lower case. Example: "[Size]px"
    // with size=12 in the context gives "12px".
    VornExpression resolver(text, EMPTY_EXPRESSION);
    resolver.CopyVariableValuesFrom(context);
    return resolver.GetResolvedString();
}

} // namespace

VornExpression::VornExpression(const std::string& text, const VornExpression& context)
{
    // Example: "[n] items=3 items" gives format "[n] items" and data "3 items", and matching then
    // sets n to "3". With no separator the whole text is the format and there is no data to match.
    size_t separatorAt = FindDataSeparator(text);
    std::string format = text.substr(0, separatorAt);
    std::string data = separatorAt == std::string::npos ? std::string() : text.substr(separatorAt + 1);
    m_formatString = format;
    if (!format.empty()) {
        ParseFormatString(format);
    }
    if (!data.empty()) {
        SetVariableValuesFromUserString(context, data);
    }
}

// "[name]" is a variable, "^" at the start or right after a "]" sends what follows to the extra list,
// anything else is literal text. A "[" without a "]" takes the rest of the format as the name.
void VornExpression::ParseFormatString(const std::string& format)
{
    // Only the format list is cleared here; components already in the extra list stay.
    m_components.clear();
    m_formatString = format;
    std::vector<ExpressionComponent>* target = &m_components;
    size_t i = 0;
    // Example: "Hi [Name]^[x]" gives literal "Hi " and variable "name" in the format list, then
    // variable "x" in the extra list.
    while (i < format.size()) {
        if (format[i] == '[') {
            size_t closeAt = format.find(']', i + 1);
            size_t nameLength = closeAt == std::string::npos ? std::string::npos : closeAt - i - 1;
            target->push_back(MakeVariableComponent(ToLowerCase(format.substr(i + 1, nameLength)), "", false));
            if (closeAt == std::string::npos) {
                return;
            }
            i = closeAt + 1;
        } else if (format[i] == '^') {
            target = &m_extraComponents;
            ++i;
        } else {
            // A literal runs up to the next "[", so a "^" inside literal text stays part of that
            // literal.
            size_t nextOpen = format.find('[', i);
            target->push_back(MakeLiteralComponent(format.substr(i, nextOpen - i)));
            if (nextOpen == std::string::npos) {
                return;
            }
            i = nextOpen;
        }
    }
}

void VornExpression::Append(const VornExpression& other)
{
    // Both component lists are appended in order without merging by name, so a name held by both
    // expressions occurs twice, and lookups find the first one.
    m_formatString += other.m_formatString;
    m_components.insert(m_components.end(), other.m_components.begin(), other.m_components.end());
    m_extraComponents.insert(m_extraComponents.end(), other.m_extraComponents.begin(), other.m_extraComponents.end());
}

bool VornExpression::MergeFrom(const VornExpression& other)
{
    // When HasComponents is false, this expression takes the other's whole structure and reports a
    // change.
    if (!HasComponents()) {
        Append(other);
        return true;
    }
    bool changed = false;
    for (const auto* list : {&other.m_components, &other.m_extraComponents}) {
        for (const ExpressionComponent& component : *list) {
            // Otherwise only variables are merged, by name: an existing one takes the other's
            // value, and one this expression lacks is added to the extra list. The other's
            // unvalued variables pass on their empty value too. The result is true if any value
            // was added or changed.
            if (component.m_type == EXPRESSION_COMPONENT_VARIABLE) {
                changed |= SetVariableValue(component.m_variableName, component.m_value, false, EMPTY_EXPRESSION);
            }
        }
    }
    return changed;
}

bool VornExpression::HasVariable(const std::string& name) const
{
    // Looks only at the format list and counts a variable whether or not it has a value, unlike
    // GetVariableValue, which searches both lists but only valued variables.
    for (const ExpressionComponent& component : m_components) {
        if (component.m_type == EXPRESSION_COMPONENT_VARIABLE &&
            CompareStringsCaseInsensitive(component.m_variableName, name) == 0) {
            return true;
        }
    }
    return false;
}

bool VornExpression::GetVariableValue(const std::string& name, std::string& value) const
{
    for (const auto* list : {&m_components, &m_extraComponents}) {
        for (const ExpressionComponent& component : *list) {
            if (component.m_type == EXPRESSION_COMPONENT_VARIABLE && component.m_hasValue &&
                CompareStringsCaseInsensitive(component.m_variableName, name) == 0) {
                value = component.m_value;
                return true;
            }
        }
    }
    return false;
}

bool VornExpression::GetVariableAssignmentStrings(std::vector<std::string>& out) const
{
    // Format variables are written "name=value" and extra ones "name value"; unvalued variables
    // appear with an empty value. out is not cleared, and the result tells whether anything was
    // appended.
    size_t countBefore = out.size();
    for (const ExpressionComponent& component : m_components) {
        if (component.m_type == EXPRESSION_COMPONENT_VARIABLE) {
            out.push_back(component.m_variableName + "=" + component.m_value);
        }
    }
    for (const ExpressionComponent& component : m_extraComponents) {
        if (component.m_type == EXPRESSION_COMPONENT_VARIABLE) {
            out.push_back(component.m_variableName + " " + component.m_value);
        }
    }
    return out.size() > countBefore;
}

ExpressionComponent* VornExpression::FindVariableComponent(const std::string& lowerName)
{
    // A match in the format list wins over one in the extra list.
    for (auto* list : {&m_components, &m_extraComponents}) {
        for (ExpressionComponent& component : *list) {
            if (component.m_type == EXPRESSION_COMPONENT_VARIABLE &&
                CompareStringsCaseInsensitive(component.m_variableName, lowerName) == 0) {
                return &component;
            }
        }
    }
    return nullptr;
}

bool VornExpression::SetVariableValue(const std::string& name, const std::string& value, bool addToFormatList,
                                      const VornExpression& context)
{
    std::string lowerName = ToLowerCase(name);
    // The value is resolved through the context first, so "[w]0" with w=1 in the context is stored
    // as "10".
    std::string resolvedValue = ResolveThroughContext(value, context, context.HasComponents());
    ExpressionComponent* component = FindVariableComponent(lowerName);
    // An unknown name is added already valued, to the format list when addToFormatList is set and
    // to the extra list otherwise. The result reports whether anything was added or changed.
    if (!component) {
        std::vector<ExpressionComponent>& target = addToFormatList ? m_components : m_extraComponents;
        target.push_back(MakeVariableComponent(lowerName, resolvedValue, true));
        return true;
    }
    if (component->m_value == resolvedValue) {
        return false;
    }
    AssignValue(*component, resolvedValue);
    return true;
}

void VornExpression::CopyVariableValuesFrom(const VornExpression& other)
{
    for (auto* list : {&m_components, &m_extraComponents}) {
        for (ExpressionComponent& component : *list) {
            if (component.m_type == EXPRESSION_COMPONENT_VARIABLE &&
                other.GetVariableValue(component.m_variableName, component.m_value)) {
                component.m_hasValue = true;
            }
        }
    }
}

bool VornExpression::SetVariableValuesFromUserString(const VornExpression& context, const std::string& userString)
{
    // The user string is resolved through the context first, then matched without regard to case
    // against the format list from position 0. The text in its original case supplies the values.
    std::string userText = ResolveThroughContext(userString, context, context.HasComponents());
    return MatchComponents(m_components, userText, ToLowerCase(userText), 0, false, userText);
}

bool VornExpression::CanMatchUserStrings() const
{
    for (const auto* list : {&m_components, &m_extraComponents}) {
        // Two variables in a row leave nothing to mark where the first one ends, and
        // MatchComponents asserts against that case.
        for (size_t k = 0; k + 1 < list->size(); ++k) {
            if ((*list)[k].m_type == EXPRESSION_COMPONENT_VARIABLE &&
                (*list)[k + 1].m_type == EXPRESSION_COMPONENT_VARIABLE) {
                return false;
            }
        }
    }
    return true;
}

bool VornExpression::CanBeMadeFromText(const std::string& text)
{
    const size_t separatorAt = FindDataSeparator(text);
    // A text with no data, or with nothing after the "=", needs no matching, so it is accepted.
    if (separatorAt == std::string::npos || separatorAt + 1 == text.size()) {
        return true;
    }
    VornExpression format;
    format.ParseFormatString(text.substr(0, separatorAt));
    return format.CanMatchUserStrings();
}

// Literals are found from the current position on (text before them is skipped); a variable takes the
// text up to the literal that follows it. The format list's last variable stops at a "^", after which the
// extra list is matched; the extra list's last variable takes the rest.
bool VornExpression::MatchComponents(std::vector<ExpressionComponent>& components, const std::string& userText,
                                     const std::string& lowerUserText, size_t position, bool isExtraList,
                                     const std::string& userString)
{
    for (size_t k = 0; k < components.size(); ++k) {
        ExpressionComponent& component = components[k];
        if (component.m_type == EXPRESSION_COMPONENT_LITERAL) {
            // Literals are looked up in the lower-cased copy, and the position moves past them. A
            // literal that is not found ends the match with false, leaving any variables before it
            // filled.
            size_t foundAt = lowerUserText.find(ToLowerCase(component.m_value), position);
            if (foundAt == std::string::npos) {
                return false;
            }
            position = foundAt + component.m_value.size();
            continue;
        }
        if (k + 1 < components.size()) {
            const ExpressionComponent& nextComponent = components[k + 1];
            VORN_ASSERT(nextComponent.m_type == EXPRESSION_COMPONENT_LITERAL, "Expression format illegal",
                        Stringf("Expression had illegal format string \"%s\";\n format strings with two or more "
                                "variables in a row\n (without literals in-between) cannot be used in conjuction "
                                "with\n the SetVariableValuesFromUserString() method.\n (userString was \"%s\")",
                                m_formatString.c_str(), userString.c_str()));
            size_t literalAt = lowerUserText.find(ToLowerCase(nextComponent.m_value), position);
            if (literalAt == std::string::npos) {
                // When the next literal is missing, the variable still takes all the remaining
                // text, but the match returns false.
                AssignValue(component, userText.substr(position));
                return false;
            }
            AssignValue(component, userText.substr(position, literalAt - position));
            position = literalAt;
            continue;
        }
        // Trace "Hello [n], [a]^[x]" against "Hello Bob, 42^foo": n takes "Bob" up to ", "; a is
        // the last format variable and takes "42" up to the "^" at 13; x is then matched from 14
        // and takes "foo".
        size_t caretAt = userText.find('^', position);
        if (caretAt == std::string::npos) {
            AssignValue(component, userText.substr(position));
            return true;
        }
        AssignValue(component, userText.substr(position, caretAt - position));
        // Within the extra list, a further "^" only ends the last variable's value.
        if (isExtraList) {
            return true;
        }
        return MatchComponents(m_extraComponents, userText, lowerUserText, caretAt + 1, true, userString);
    }
    return true;
}

std::string VornExpression::GetResolvedString() const
{
    std::string resolved;
    // Only the format list is printed. A variable without a value is printed as "[name]", so the
    // result can still be resolved later.
    for (const ExpressionComponent& component : m_components) {
        if (component.m_type == EXPRESSION_COMPONENT_LITERAL || component.m_hasValue) {
            resolved += component.m_value;
        } else {
            resolved += "[" + component.m_variableName + "]";
        }
    }
    return resolved;
}

std::string VornExpression::GetText() const
{
    // Builds the format, then "^" and the extra variables' names in brackets, then "=" and the
    // format list's literals and values, then "^" and every extra component's value in brackets.
    // Example: format "[a]x" with a=1 and no extras gives "[a]x=1x".
    std::string text = m_formatString;
    if (!m_extraComponents.empty()) {
        text += "^";
        for (const ExpressionComponent& component : m_extraComponents) {
            if (component.m_type == EXPRESSION_COMPONENT_VARIABLE) {
                text += "[" + component.m_variableName + "]";
            }
        }
    }
    text += "=";
    for (const ExpressionComponent& component : m_components) {
        if (component.m_type == EXPRESSION_COMPONENT_LITERAL || component.m_hasValue) {
            text += component.m_value;
        }
    }
    if (!m_extraComponents.empty()) {
        text += "^";
        for (const ExpressionComponent& component : m_extraComponents) {
            text += "[" + component.m_value + "]";
        }
    }
    return text;
}

void VornExpression::GetTypeNameAndText(std::string* typeName, std::string& text) const
{
    // typeName may be null when only the text is wanted.
    if (typeName) {
        *typeName = "Expression";
    }
    text = GetText();
}

// Lets generic value printing name an expression "Expression" and show it as GetText writes it.
template <>
void GetTypeNameAndValueString<VornExpression>(const VornExpression& value, std::string* typeName,
                                               std::string& valueText)
{
    value.GetTypeNameAndText(typeName, valueText);
}

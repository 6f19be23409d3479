#pragma once
// A format expression: a text with named placeholders, "Slot [index] of [count]", together with the
// current values of those placeholders. It resolves to text, and it can recover the placeholder values
// from a text typed by a user by matching that text against the format. A plain value type: copies carry
// every part.
//
// Components written after a "^" (at the start of the format or right after a "]") and variables added
// later by name go to a second, extra list, which never takes part in the resolved text.
#include "Core/Properties/TypedProperty.h"

#include <string>
#include <vector>

constexpr int EXPRESSION_COMPONENT_LITERAL = 0;
constexpr int EXPRESSION_COMPONENT_VARIABLE = 1;

struct ExpressionComponent
{
    std::string m_variableName; // lower case; empty for a literal
    std::string m_value;        // a literal's text, or a variable's current value
    int m_type = EXPRESSION_COMPONENT_LITERAL;
    bool m_hasValue = false;
};

class VornExpression
{
public:
    VornExpression() = default;
    // The text is a format and, after the first "=" outside a braced part, data that is matched against
    // the format (SetVariableValuesFromUserString) to give the variables their values.
    VornExpression(const std::string& text, const VornExpression& context);

    // Replaces the format list by the components of format; the extra list stays.
    void ParseFormatString(const std::string& format);
    void Append(const VornExpression& other);
    // Copies other whole into an expression without components; otherwise takes other's variable values,
    // adding the names it lacks to the extra list. True when anything changed.
    bool MergeFrom(const VornExpression& other);

    bool HasVariable(const std::string& name) const;
    bool GetVariableValue(const std::string& name, std::string& value) const;
    bool GetVariableAssignmentStrings(std::vector<std::string>& out) const;
    // A value holding "[name]" is first resolved against the context when the context has components.
    bool SetVariableValue(const std::string& name, const std::string& value, bool addToFormatList,
                          const VornExpression& context);
    void CopyVariableValuesFrom(const VornExpression& other);
    // Matches the user string (ignoring case) against the format and gives the variables the pieces it
    // finds, in the user string's own case. False when the string does not match.
    bool SetVariableValuesFromUserString(const VornExpression& context, const std::string& userString);
    // False when two variables follow each other with no text between them (in either list): such a format
    // cannot take values from a user string, and SetVariableValuesFromUserString fails on it as a whole.
    bool CanMatchUserStrings() const;
    // False when the text (as the constructor takes it) holds data for a format that cannot take values.
    static bool CanBeMadeFromText(const std::string& text);

    // An expression without components in either list is empty.
    bool HasComponents() const { return !m_components.empty() || !m_extraComponents.empty(); }
    // The format text as written.
    const std::string& GetFormatString() const { return m_formatString; }
    // The format list's literals and values; a variable without a value shows as "[name]".
    std::string GetResolvedString() const;
    // The format, the extra variables' names, "=", and the values: a description, not read back.
    std::string GetText() const;
    void GetTypeNameAndText(std::string* typeName, std::string& text) const;

private:
    ExpressionComponent* FindVariableComponent(const std::string& lowerName);
    bool MatchComponents(std::vector<ExpressionComponent>& components, const std::string& userText,
                         const std::string& lowerUserText, size_t position, bool isExtraList,
                         const std::string& userString);

    std::string m_formatString;
    std::vector<ExpressionComponent> m_components;
    std::vector<ExpressionComponent> m_extraComponents;
};

// The context of every operation that has none.
extern const VornExpression EMPTY_EXPRESSION;

// An expression stored in named properties gives its type name and text through GetTypeNameAndText.
template <>
void GetTypeNameAndValueString<VornExpression>(const VornExpression& value, std::string* typeName,
                                               std::string& valueText);

/*
 * Reads named values out of XML nodes as text or as typed values, and writes attributes back only
 * when their text differs from a default's text. GetXMLValue is the one source of text: every
 * typed getter passes through ReadXMLValueOrDefault, which supplies only the type's parser and the
 * empty-text fallback. Each writer formats the value and the default in the same way and compares
 * the two strings in AddAttributeUnlessDefault. Lookups mark the nodes they pass through as used.
 */
#include "Core/Xml/XMLTypedAccess.h"

#include "Core/Text/StringUtilities.h"
#include "Core/Text/TextConversions.h"
#include "Core/Xml/SubstitutionVariables.h"

#include <cstdio>

namespace {

// The name looked up at every level below the first, for children that hold no text of their own.
const char* const NESTED_VALUE_NAME = "Value";

// Every typed getter: the default for an empty text, otherwise the text read by the type's reader.
template <typename T, typename Reader>
T ReadXMLValueOrDefault(const char* name, const XMLNode& element, const T& defaultValue, Reader read)
{
    std::string text = GetXMLValue(element, name);
    // Only empty text falls back to the default; a non-empty text the reader cannot parse gives
    // whatever the reader returns.
    return text.empty() ? defaultValue : read(text);
}

void AddAttributeUnlessDefault(const XMLNode& element, const char* name, const std::string& valueText,
                               const std::string& defaultText)
{
    // Texts are compared, not values, so two values that format alike count as equal.
    if (valueText != defaultText) {
        element.AddAttribute(name, valueText.c_str());
    }
}

} // namespace

// A child that holds no text carries its value in its own "Value", which may again be a child: followed
// as a loop, so no nesting of built trees can exhaust the stack.
std::string GetXMLValue(const XMLNode& element, const char* name)
{
    XMLNode holder = element;
    const char* valueName = name;
    for (;;) {
        // The attribute is checked before any child at each level, which is why an attribute wins
        // over an element.
        if (const char* value = holder.GetAttribute(valueName)) {
            holder.SetUsed(true);
            return value;
        }
        XMLNode child = holder.GetChildNodeByName(valueName);
        if (child.IsEmpty()) {
            return std::string();
        }
        // The holder is marked as soon as a child of that name exists, before the child's text is
        // known.
        holder.SetUsed(true);
        // For <Speed>2.5</Speed> the child's text "2.5" is returned on the first pass.
        if (const char* text = child.GetText()) {
            return text;
        }
        // For <Speed Value="2.5"/> the child has no text, so the next pass takes Speed as holder
        // and finds its Value attribute, "2.5".
        holder = child;
        valueName = NESTED_VALUE_NAME;
    }
}

std::string GetXMLValueWithSubstitution(const XMLNode& element, const char* name)
{
    // Substitution runs on the resolved text, whether it came from an attribute or a nested child.
    return SubstitutionVariables::ReplaceVariables(GetXMLValue(element, name));
}

bool GetNextXMLChildElement(int& index, const char* name, XMLNode& child, const XMLNode& parent)
{
    // The parent is marked even when it has no child of that name.
    parent.SetUsed(true);
    child = parent.GetNthChildNodeByName(index, name);
    // The index advances even on a miss, so calling again after a false keeps answering false.
    ++index;
    if (child.IsEmpty()) {
        return false;
    }
    child.SetUsed(true);
    return true;
}

bool GetXMLAttributeAsBool(const char* name, const XMLNode& element, bool defaultValue)
{
    return ReadXMLValueOrDefault(name, element, defaultValue, ParseBool);
}

float GetXMLAttributeAsFloat(const char* name, const XMLNode& element, float defaultValue)
{
    return ReadXMLValueOrDefault(name, element, defaultValue, [](const std::string& text) {
        // Starting at 0 makes a failed scan give 0 rather than the default.
        float value = 0.0f;
        std::sscanf(text.c_str(), "%f", &value);
        return value;
    });
}

void GetXMLAttributeAsString(const char* name, std::string& out, const XMLNode& element,
                             const std::string& defaultValue, bool lowerCase)
{
    out = ReadXMLValueOrDefault(name, element, defaultValue, [](const std::string& text) { return text; });
    // Lowercasing follows the fallback, so the default is lowered too.
    if (lowerCase) {
        out = ToLowerCase(out);
    }
}

void GetXMLAttributeAsStringList(const char* name, const std::vector<std::string>& defaultList,
                                 std::vector<std::string>& out, const XMLNode& element)
{
    out = ReadXMLValueOrDefault(name, element, defaultList,
                                [](const std::string& text) { return SplitString(text, ',', false); });
}

Rgba GetXMLAttributeAsRgba(const char* name, const XMLNode& element, const Rgba& defaultValue)
{
    return ReadXMLValueOrDefault(name, element, defaultValue, [](const std::string& text) { return Rgba(text); });
}

FloatInterval GetXMLAttributeAsFloatInterval(const char* name, const XMLNode& element,
                                             const FloatInterval& defaultValue)
{
    return ReadXMLValueOrDefault(name, element, defaultValue, ParseFloatInterval);
}

Vector2Interval GetXMLAttributeAsVector2Interval(const char* name, const XMLNode& element,
                                                 const Vector2Interval& defaultValue)
{
    return ReadXMLValueOrDefault(name, element, defaultValue, [](const std::string& text) {
        // A parse that fails leaves this default-constructed interval as the result.
        Vector2Interval interval;
        ParseVector2Interval(text, interval);
        return interval;
    });
}

RgbaInterval GetXMLAttributeAsRgbaInterval(const char* name, const XMLNode& element, const RgbaInterval& defaultValue)
{
    return ReadXMLValueOrDefault(name, element, defaultValue, [](const std::string& text) {
        RgbaInterval interval; // every byte starts cleared, the colour space included
        ParseRgbaInterval(text, interval);
        return interval;
    });
}

Vector2 GetXMLAttributeAsVector2(const char* name, const XMLNode& element, const Vector2& defaultValue)
{
    return ReadXMLValueOrDefault(name, element, defaultValue, ParseVector2);
}

IntVector2 GetXMLAttributeAsIntVector2(const char* name, const XMLNode& element, const IntVector2& defaultValue)
{
    return ReadXMLValueOrDefault(name, element, defaultValue, ParseIntVector2);
}

void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, const std::string& valueText,
                                 const std::string& defaultText)
{
    AddAttributeUnlessDefault(element, name, valueText, defaultText);
}

void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, const char* valueText,
                                 const char* defaultText)
{
    // A null text counts as "". Null against null writes nothing, and null against "x" writes an
    // empty attribute.
    AddAttributeUnlessDefault(element, name, valueText ? valueText : "", defaultText ? defaultText : "");
}

void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, float value, float defaultValue)
{
    AddAttributeUnlessDefault(element, name, FloatToString(value), FloatToString(defaultValue));
}

void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, double value, double defaultValue)
{
    AddAttributeUnlessDefault(element, name, Stringf("%g", value), Stringf("%g", defaultValue));
}

void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, int value)
{
    // With the default fixed at 0, an int of 0 can never be written through this overload.
    AddAttributeUnlessDefault(element, name, IntToString(value), IntToString(0));
}

void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, bool value, bool defaultValue)
{
    AddAttributeUnlessDefault(element, name, BoolToString(value), BoolToString(defaultValue));
}

void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, const Vector2& value)
{
    std::string valueText;
    std::string defaultText;
    // Both texts come from the same formatter with no type name requested, so the comparison is
    // between like strings.
    GetTypeNameAndValueString(value, nullptr, valueText);
    GetTypeNameAndValueString(Vector2::ZERO, nullptr, defaultText);
    AddAttributeUnlessDefault(element, name, valueText, defaultText);
}

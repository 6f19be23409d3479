#pragma once
// Reading values out of XML elements by name and type, and writing them back only where they differ from
// their defaults (so saved files stay short).
//
// A value may be written as an attribute or as a child element of the same name (names compared without
// regard to case), which lets a data file move a long value into an element of its own:
//     <Emitter Speed="2.5"/>   <Emitter><Speed>2.5</Speed></Emitter>   <Emitter><Speed Value="2.5"/></Emitter>
// The attribute wins over the element. Every read marks what it found as used, which keeps the report of
// unread elements accurate. The typed getters give their default when there is no such value or its text is empty.
#include "Core/Math/FloatInterval.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector2Interval.h"
#include "Core/Xml/XMLNode.h"

#include <string>
#include <vector>

// --- Reading text

// The attribute's value; else the first child element of that name: its first text, or, when it has
// none, its own value "Value" by the same rule, to any depth; else "". The element (and the child) are
// marked used when a value is found there.
std::string GetXMLValue(const XMLNode& element, const char* name);
// GetXMLValue with every $name$ piece replaced by its substitution variable.
std::string GetXMLValueWithSubstitution(const XMLNode& element, const char* name);
// The child numbered index among the parent's children of that name, then index is advanced; false, with
// the empty node, when there is no such child. The parent and the children up to the one found are
// marked used. Loops over repeated elements call it until it answers false.
bool GetNextXMLChildElement(int& index, const char* name, XMLNode& child, const XMLNode& parent);

// --- Typed getters: the default when GetXMLValue gives ""

// "True", "true" and "1" are true (ParseBool); any other text is false.
bool GetXMLAttributeAsBool(const char* name, const XMLNode& element, bool defaultValue);
// The text scanned with "%f"; a text that does not start with a number gives 0, not the default.
float GetXMLAttributeAsFloat(const char* name, const XMLNode& element, float defaultValue);
// With lowerCase the result is lower-cased, the default included.
void GetXMLAttributeAsString(const char* name, std::string& out, const XMLNode& element,
                             const std::string& defaultValue, bool lowerCase = false);
// The text split at "," without trimming: "a,,b," gives a, "", b and "".
void GetXMLAttributeAsStringList(const char* name, const std::vector<std::string>& defaultList,
                                 std::vector<std::string>& out, const XMLNode& element);
// Any colour text (Rgba's description forms); an unknown colour space is a failed check.
Rgba GetXMLAttributeAsRgba(const char* name, const XMLNode& element, const Rgba& defaultValue);
// A text of 31 characters or more is a failed check (ParseFloatInterval).
FloatInterval GetXMLAttributeAsFloatInterval(const char* name, const XMLNode& element,
                                             const FloatInterval& defaultValue);
// A text that is not one or two ends gives the zero interval.
Vector2Interval GetXMLAttributeAsVector2Interval(const char* name, const XMLNode& element,
                                                 const Vector2Interval& defaultValue);
// A text that is not one or two ends gives the zero interval (black, transparent, RGB).
RgbaInterval GetXMLAttributeAsRgbaInterval(const char* name, const XMLNode& element, const RgbaInterval& defaultValue);
Vector2 GetXMLAttributeAsVector2(const char* name, const XMLNode& element, const Vector2& defaultValue);
IntVector2 GetXMLAttributeAsIntVector2(const char* name, const XMLNode& element, const IntVector2& defaultValue);

// --- Writing: the attribute is added only when the value's text differs from the default's text

void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, const std::string& valueText,
                                 const std::string& defaultText);
// Keeps a literal text from turning into the bool overload.
void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, const char* valueText,
                                 const char* defaultText);
// "%f": a value that differs from its default only beyond the sixth decimal is not written.
void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, float value, float defaultValue);
// "%g".
void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, double value, double defaultValue);
// "%d" against the fixed default 0: a 0 is never written.
void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, int value);
// "true" or "false".
void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, bool value, bool defaultValue);
// "%g,%g" against the fixed default "0,0".
void SetXMLAttributeIfNotDefault(const XMLNode& element, const char* name, const Vector2& value);

#pragma once
// Elements that entity types, entities, tile materials and tiles read alike.
#include <string>

class NamedProperties;
class VornPath;
class XMLNode;

// <Properties><Name value="text"/>...</Properties>: each child sets the string property of its name, in
// order; each must carry a value and nothing else. A null element sets nothing.
void ReadStringProperties(const XMLNode& propertiesElement, const VornPath& file, NamedProperties& properties);
// <HealthBar type="..."/>: the health-bar style of its type; only a type, and no child elements, allowed.
int ReadHealthBarStyle(const XMLNode& healthBarElement, const VornPath& file);
// The text of the attribute (or child value, by the engine's typed access); "" when absent.
std::string GetXMLText(const XMLNode& element, const char* name);
// The element's name, "" for a node without one.
std::string GetElementName(const XMLNode& element);
// Whether the element's name is the given one, without regard to case.
bool IsElementNamed(const XMLNode& element, const char* name);

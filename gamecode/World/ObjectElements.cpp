/*
 * Shared XML helpers for object elements: reading a Properties block into string properties,
 * reading a health-bar style, and fetching attribute text and element names with empty-string
 * defaults.
 */
#include "gamecode/World/ObjectElements.h"

#include "gamecode/World/Triggers.h"

#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

void ReadStringProperties(const XMLNode& propertiesElement, const VornPath& file, NamedProperties& properties)
{
    for (int i = 0; i < propertiesElement.GetChildCount(); ++i) {
        XMLNode property = propertiesElement.GetChildNode(i);
        // The child's name is the property name, so any name is accepted; only its attributes and
        // children are checked.
        property.SetUsed(true);
        ValidateXMLAttributes(property, "", file, "value");
        ValidateXMLChildElements(property, "", file);
        properties.Set<std::string>(GetElementName(property), GetXMLText(property, "value"));
    }
}

int ReadHealthBarStyle(const XMLNode& healthBarElement, const VornPath& file)
{
    ValidateXMLAttributes(healthBarElement, "", file, "type");
    ValidateXMLChildElements(healthBarElement, "", file);
    return ParseHealthBarStyle(GetXMLText(healthBarElement, "type"));
}

std::string GetXMLText(const XMLNode& element, const char* name)
{
    std::string text;
    GetXMLAttributeAsString(name, text, element, "");
    return text;
}

std::string GetElementName(const XMLNode& element)
{
    // GetName may return null, which must not reach the std::string constructor.
    return element.GetName() ? element.GetName() : "";
}

bool IsElementNamed(const XMLNode& element, const char* name)
{
    return CompareStringsCaseInsensitive(GetElementName(element), name) == 0;
}

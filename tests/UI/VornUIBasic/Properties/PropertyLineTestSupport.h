#pragma once
// Property lines made from XML texts, and what they store.
#include "UI/VornUIBasic/Properties/PropertyLine.h"

#include "UI/VornUIBasic/UITestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The line of the element, its key type from its "InputType".
inline std::unique_ptr<PropertyLineBase> MakeLine(const std::string& xml)
{
    return CreatePropertyLineOfInputType(ParseXML(xml));
}

template <typename K, typename V> const UIPropertyLine<K, V>* AsLine(const std::unique_ptr<PropertyLineBase>& line)
{
    return dynamic_cast<const UIPropertyLine<K, V>*>(line.get());
}

// The type name and value text stored under the name.
struct StoredText
{
    std::string typeName;
    std::string valueText;
    bool operator==(const StoredText& other) const = default;
};

inline StoredText DescribeProperty(const NamedProperties& properties, const std::string& name)
{
    NamedProperties one;
    if (!one.Set(properties, name)) {
        return {"(none)", "(none)"};
    }
    std::vector<std::string> typeNames;
    std::vector<std::string> values;
    one.GetPropertyTypeNames(typeNames);
    one.GetPropertyValuesAsStrings(values);
    return {typeNames[0], values[0]};
}

inline std::ostream& operator<<(std::ostream& out, const StoredText& stored)
{
    return out << stored.typeName << " / " << stored.valueText;
}

// A context whose variables have these values: "[a][b]" style formats need literals between them, so each
// variable is set by name.
inline VornExpression MakeContext(const std::vector<std::pair<std::string, std::string>>& values)
{
    VornExpression context;
    for (const auto& [name, value] : values) {
        context.SetVariableValue(name, value, true, EMPTY_EXPRESSION);
    }
    return context;
}

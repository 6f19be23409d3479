#pragma once
// What the style and theme tests share: the value texts of a style's resolved lines, in order.
#include "UI/VornUIBasic/Properties/PropertyLine.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"

#include <string>
#include <vector>

inline std::vector<std::string> ResolvedValues(const ResolvedPropertyLines& lines)
{
    std::vector<std::string> values;
    for (const PropertyLineBase* line : lines.GetLines()) {
        values.push_back(line->GetValueText());
    }
    return values;
}

/*
 * Converts blend factors to and from their keywords through BLEND_FACTOR_KEYWORDS. It also reports
 * them under the type name "BlendFactor".
 */
#include "Core/Interfaces/VornRendererInterface.h"

BlendFactor ParseBlendFactor(const std::string& keyword)
{
    // BLEND_ONE is the fallback this call passes for a keyword the table does not hold.
    return FindKeywordValue(BLEND_FACTOR_KEYWORDS, keyword, BLEND_ONE);
}

const char* GetBlendFactorName(BlendFactor factor)
{
    // A factor with no table entry is named "INVALID!".
    return FindKeywordName(BLEND_FACTOR_KEYWORDS, factor, "INVALID!");
}

template <>
void GetTypeNameAndValueString<BlendFactor>(const BlendFactor& value, std::string* typeName, std::string& valueText)
{
    SetTypeName(typeName, "BlendFactor");
    valueText = GetBlendFactorName(value);
}

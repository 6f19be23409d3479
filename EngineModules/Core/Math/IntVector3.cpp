/*
 * Reads an IntVector3 by asking SplitComponentText for three components, and writes it as "x,y,z"
 * with no spaces or parentheses, a form the parser accepts.
 */
#include "Core/Math/IntVector3.h"

#include "Core/Text/ComponentText.h"
#include "Core/Text/StringUtilities.h"

IntVector3 ParseIntVector3(const std::string& text)
{
    std::vector<std::string> components = SplitComponentText(text, 3);
    return IntVector3(TextToInt(components[0]), TextToInt(components[1]), TextToInt(components[2]));
}

template <>
void GetTypeNameAndValueString<IntVector3>(const IntVector3& value, std::string* typeName, std::string& valueText)
{
    if (typeName) {
        *typeName = "IntVector3";
    }
    valueText = Stringf("%d,%d,%d", value.x, value.y, value.z);
}

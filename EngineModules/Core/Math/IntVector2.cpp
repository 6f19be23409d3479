/*
 * Implements IntVector2's division by a float, its parsing from text and its "x,y" output.
 * Division rounds through TruncateToInt, so a result beyond the int range saturates.
 */
#include "Core/Math/IntVector2.h"

#include "Core/Math/FloatMath.h"
#include "Core/Text/ComponentText.h"
#include "Core/Text/StringUtilities.h"

#include <cmath>

namespace {
int RoundedProduct(int component, float factor)
{
    // Rounding is half up in single precision: 5 * 0.5 = 2.5 gives 3, and -5 * 0.5 = -2.5 gives
    // -2.
    return TruncateToInt(std::floor(static_cast<float>(component) * factor + 0.5f));
}
} // namespace

IntVector2 IntVector2::operator/(float divisor) const
{
    if (divisor == 0.0f) {
        return IntVector2(0, 0);
    }
    float inverse = 1.0f / divisor;
    return IntVector2(RoundedProduct(x, inverse), RoundedProduct(y, inverse));
}

IntVector2 ParseIntVector2(const std::string& text)
{
    std::vector<std::string> components = SplitComponentText(text, 2);
    return IntVector2(TextToInt(components[0]), TextToInt(components[1]));
}

template <>
void GetTypeNameAndValueString<IntVector2>(const IntVector2& value, std::string* typeName, std::string& valueText)
{
    if (typeName) {
        *typeName = "IntVector2";
    }
    valueText = Stringf("%d,%d", value.x, value.y);
}

/*
 * Converts between the engine's switch words and number texts and their values, using exact
 * comparisons and fixed Stringf formats.
 */
#include "Core/Text/TextConversions.h"

#include "Core/Text/StringUtilities.h"

bool ParseBool(const std::string& text)
{
    return text == "True" || text == "true" || text == "1";
}

std::string BoolToString(bool value)
{
    return value ? "true" : "false";
}

std::string IntToString(int value)
{
    return Stringf("%d", value);
}

std::string FloatToString(float value)
{
    return Stringf("%f", static_cast<double>(value));
}

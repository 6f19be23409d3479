/*
 * Draws random values from a FloatInterval, reads one from text and writes it back.
 * ParseFloatInterval accepts an optional opening bracket, then a minimum, then separators made of
 * '~' and blanks, then a maximum that ends at the matching closing bracket or at the end of the
 * text. GetTypeNameAndValueString writes a form that the parser reads back.
 */
#include "Core/Math/FloatInterval.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Math/VornRandom.h"
#include "Core/Text/ComponentText.h"
#include "Core/Text/StringUtilities.h"

namespace {

// '(' pairs with ')' and '[' with ']'. Any other character gives '\0', which the parser treats as
// no bracket.
char GetClosingBracket(char opening)
{
    if (opening == '(') {
        return ')';
    }
    return opening == '[' ? ']' : '\0';
}

// This maps "not found" to the end of the text, so a missing separator or bracket closes the field
// at the end.
size_t FindOrEnd(size_t found, const std::string& text)
{
    return found == std::string::npos ? text.size() : found;
}

} // namespace

float FloatInterval::GetRandomValue() const
{
    const float fraction = static_cast<float>(VornRand()) / static_cast<float>(VORN_RAND_MAX);
    return min + (max - min) * fraction;
}

FloatInterval ParseFloatInterval(const std::string& intervalString)
{
    VORN_VALIDATE(intervalString.length() < 31, "Illegal FloatInterval",
                  Stringf("The FloatInterval text \"%s\" is too long: an interval text holds at most 30 characters.",
                          intervalString.c_str()));
    size_t position = SkipWhitespace(intervalString, 0);
    // For "(1~3)" the closing character is ')', and the minimum starts after the bracket and any
    // blanks.
    char closing = position < intervalString.size() ? GetClosingBracket(intervalString[position]) : '\0';
    if (closing) {
        position = SkipWhitespace(intervalString, position + 1);
    }
    size_t minEnd = FindOrEnd(intervalString.find_first_of("~ \t", position), intervalString);
    FloatInterval interval;
    interval.min = TextToFloat(intervalString.substr(position, minEnd - position));
    // For "[1 ~ 3]" the minimum is "1", this step skips " ~ " to reach "3", and the maximum stops
    // at ']'.
    position = FindOrEnd(intervalString.find_first_not_of("~ \t", minEnd), intervalString);
    size_t maxEnd = closing ? FindOrEnd(intervalString.find(closing, position), intervalString) : intervalString.size();
    // When nothing follows the minimum, as in "2.5" or "2.5 ", position reaches the end, maxEnd
    // equals it, and max copies min.
    interval.max = maxEnd > position ? TextToFloat(intervalString.substr(position, maxEnd - position)) : interval.min;
    return interval;
}

template <>
void GetTypeNameAndValueString<FloatInterval>(const FloatInterval& value, std::string* typeName, std::string& valueText)
{
    if (typeName) {
        *typeName = "FloatInterval";
    }
    if (value.min == value.max) {
        valueText = Stringf("%g", static_cast<double>(value.min));
    } else {
        valueText = Stringf("%g~%g", static_cast<double>(value.min), static_cast<double>(value.max));
    }
}

/*
 * Splits component text into a fixed number of pieces and reads numbers from text with saturation.
 * Each piece but the last ends at a run of separators; the last ends at the closing parenthesis or
 * at the text's end.
 */
#include "Core/Text/ComponentText.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr const char* COMPONENT_SEPARATORS = ", \t";

size_t FindOrEnd(size_t found, const std::string& text)
{
    // Turns a failed search into the text's end, so substr then gives an empty piece.
    return found == std::string::npos ? text.size() : found;
}

} // namespace

size_t SkipWhitespace(const std::string& text, size_t position)
{
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) {
        ++position;
    }
    return position;
}

std::vector<std::string> SplitComponentText(const std::string& text, size_t count)
{
    std::vector<std::string> components;
    size_t position = SkipWhitespace(text, 0);
    char closing = '\0';
    if (position < text.size() && text[position] == '(') {
        position = SkipWhitespace(text, position + 1);
        closing = ')';
    }
    for (size_t index = 0; index + 1 < count; ++index) {
        size_t end = FindOrEnd(text.find_first_of(COMPONENT_SEPARATORS, position), text);
        components.push_back(text.substr(position, end - position));
        position = FindOrEnd(text.find_first_not_of(COMPONENT_SEPARATORS, end), text);
    }
    if (count > 0) {
        // Without parentheses the last component takes the rest of the text, so '1,2,3' with count
        // 2 gives '1' and '2,3'.
        size_t end = closing ? FindOrEnd(text.find(closing, position), text) : text.size();
        components.push_back(text.substr(position, end - position));
    }
    return components;
}

int TextToInt(const std::string& text)
{
    long value = std::strtol(text.c_str(), nullptr, 10);
    // strtol saturates at the limits of long; where long is wider than int, these checks clamp the
    // value to int.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

float TextToFloat(const std::string& text)
{
    double value = std::strtod(text.c_str(), nullptr);
    // Casting a finite double beyond float's range would be undefined, so it becomes an infinity
    // of its sign; infinities and NaN go straight to the cast.
    if (std::fabs(value) > std::numeric_limits<float>::max() && !std::isinf(value)) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

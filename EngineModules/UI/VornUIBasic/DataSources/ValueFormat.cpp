#include "UI/VornUIBasic/DataSources/ValueFormat.h"

#include <cctype>
#include <cstring>

namespace {

constexpr const char* FORMAT_FLAGS = "-+ #0";
// Widths and precisions beyond two digits would only serve to make huge texts.
constexpr int MAX_FORMAT_NUMBER_DIGITS = 2;

// Skips the characters of the set from the position, at most limit of them (no limit when negative).
size_t SkipCharacters(const std::string& text, size_t at, bool (*accepts)(char), int limit)
{
    int taken = 0;
    while (at < text.size() && accepts(text[at]) && (limit < 0 || taken < limit)) {
        ++at;
        ++taken;
    }
    return at;
}

bool IsFormatFlag(char c)
{
    return std::strchr(FORMAT_FLAGS, c) != nullptr;
}

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The conversion starting after a '%' at the position: the position after it, or npos when it is not one
// of the conversions.
size_t SkipConversion(const std::string& format, size_t at, const char* conversions)
{
    at = SkipCharacters(format, at, &IsFormatFlag, -1);
    at = SkipCharacters(format, at, &IsDigit, MAX_FORMAT_NUMBER_DIGITS);
    if (at < format.size() && format[at] == '.') {
        at = SkipCharacters(format, at + 1, &IsDigit, MAX_FORMAT_NUMBER_DIGITS);
    }
    if (at >= format.size() || format[at] == '\0' || !std::strchr(conversions, format[at])) {
        return std::string::npos;
    }
    return at + 1;
}

} // namespace

bool IsSingleConversionFormat(const std::string& format, const char* conversions)
{
    int conversionCount = 0;
    for (size_t at = 0; at < format.size();) {
        if (format[at] == '\0') {
            return false;
        }
        if (format[at] != '%') {
            ++at;
        } else if (at + 1 < format.size() && format[at + 1] == '%') {
            at += 2;
        } else {
            at = SkipConversion(format, at + 1, conversions);
            if (at == std::string::npos) {
                return false;
            }
            ++conversionCount;
        }
    }
    return conversionCount == 1;
}

/*
 * Formats text through one fixed stack buffer and provides trimming, splitting and case helpers.
 * Both Stringf forms and DebugPrintf format through VStringf, so all share its STRINGF_MAX_LENGTH
 * cut. DebugPrintf then hands the result to the platform's debug output.
 */
#include "Core/Text/StringUtilities.h"

#include "Platform/PlatformDebug.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <strings.h>

namespace {

bool IsSpace(char c)
{
    // isspace needs an unsigned char value, because a negative char other than EOF is undefined
    // for it.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::string VStringf(const char* format, va_list args)
{
    char buffer[STRINGF_MAX_LENGTH + 1];
    // vsnprintf writes at most the buffer's size, terminator included, so longer output is cut;
    // only a negative return, an encoding error, gives an empty string.
    int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (written < 0) {
        return std::string();
    }
    return std::string(buffer);
}

std::string Stringf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = VStringf(format, args);
    va_end(args);
    return text;
}

void Stringf(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    out = VStringf(format, args);
    va_end(args);
}

void DebugPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = VStringf(format, args);
    va_end(args);
    PlatformDebugOutput(text.c_str());
}

std::string TrimWhitespace(const std::string& text)
{
    size_t first = 0;
    while (first < text.size() && IsSpace(text[first])) {
        ++first;
    }
    size_t end = text.size();
    while (end > first && IsSpace(text[end - 1])) {
        --end;
    }
    return text.substr(first, end - first);
}

void GetTrimmedSubstring(size_t start, const std::string& text, std::string& out, int length)
{
    if (length == 0 || text.empty()) {
        out.clear();
        return;
    }
    size_t first = start;
    while (first < text.size() && IsSpace(text[first])) {
        ++first;
    }
    if (length < 0) {
        out = text.substr(first);
        return;
    }
    // Take '  ab  x' with start 0 and length 5: first is 2, last is min(4, 6) = 4, which moves
    // back over the space to 3, giving 'ab'.
    long long last =
        std::min<long long>(static_cast<long long>(start) + length - 1, static_cast<long long>(text.size()) - 1);
    while (last >= static_cast<long long>(first) && IsSpace(text[static_cast<size_t>(last)])) {
        --last;
    }
    // Skipping white space from start can carry first past the piece's end, which leaves nothing.
    if (last < static_cast<long long>(first)) {
        out.clear();
        return;
    }
    out = text.substr(first, static_cast<size_t>(last) - first + 1);
}

std::vector<std::string> SplitString(const std::string& text, char separator, bool trimPieces)
{
    std::vector<std::string> pieces;
    if (text.empty()) {
        return pieces;
    }
    size_t pieceStart = 0;
    for (;;) {
        size_t separatorAt = text.find(separator, pieceStart);
        // With no separator left, separatorAt is npos and the count reaches past the end, so the
        // last piece runs to the text's end; a trailing separator thus yields a final empty piece.
        std::string piece = text.substr(pieceStart, separatorAt - pieceStart);
        pieces.push_back(trimPieces ? TrimWhitespace(piece) : piece);
        if (separatorAt == std::string::npos) {
            return pieces;
        }
        pieceStart = separatorAt + 1;
    }
}

int SplitAtPeriods(const std::string& text, std::vector<std::string>& parts)
{
    if (text.empty()) {
        return 0;
    }
    int written = 0;
    size_t pieceStart = 0;
    // Splitting 'a.b.c' into two parts writes 'a' and 'b' and returns 2; the 'c' is dropped.
    while (written < static_cast<int>(parts.size())) {
        size_t periodAt = text.find('.', pieceStart);
        parts[written++] = text.substr(pieceStart, periodAt - pieceStart);
        if (periodAt == std::string::npos) {
            break;
        }
        pieceStart = periodAt + 1;
    }
    return written;
}

std::string ToLowerCase(const std::string& text)
{
    std::string lower(text);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::string ToUpperCase(const std::string& text)
{
    std::string upper(text);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

int CompareStringsCaseInsensitive(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str());
}

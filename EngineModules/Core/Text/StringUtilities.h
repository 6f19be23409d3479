#pragma once
// Text helpers used throughout the engine. White space is isspace() and case is tolower()/toupper() in
// the "C" locale; the program never changes the locale.
#include <cstdarg>
#include <string>
#include <vector>

// Formatted text of at most STRINGF_MAX_LENGTH characters; longer output is cut, never an error.
constexpr int STRINGF_MAX_LENGTH = 2047;

std::string Stringf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Stringf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string VStringf(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// Sends formatted text (same limit as Stringf) to the debugger output; adds no line feed.
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string TrimWhitespace(const std::string& text);

// The piece of text that begins at start advanced past white space. length -1 runs to the end (trailing
// white space kept); 0 gives ""; otherwise the piece ends at start + length - 1 (at most the last index)
// moved back over white space.
void GetTrimmedSubstring(size_t start, const std::string& text, std::string& out, int length);

// Every piece between the separators, empty pieces (the last one too) included; "" gives no pieces.
std::vector<std::string> SplitString(const std::string& text, char separator, bool trimPieces);

// Writes the '.'-separated pieces into the existing elements of parts without growing it; returns how
// many were written. Pieces that do not fit are dropped.
int SplitAtPeriods(const std::string& text, std::vector<std::string>& parts);

std::string ToLowerCase(const std::string& text);
std::string ToUpperCase(const std::string& text);

// The C library's case-insensitive comparison: 0 when equal ignoring ASCII case.
int CompareStringsCaseInsensitive(const std::string& a, const std::string& b);

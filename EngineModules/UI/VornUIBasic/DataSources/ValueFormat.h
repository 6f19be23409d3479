#pragma once
// The check every printf format that data files hand the engine's values to goes through: a format may
// print the one value passed with it, and nothing else.
#include <string>

// Exactly one conversion, its letter among the given ones, with flags and a width and a precision of at
// most two digits each; besides it only literal text and "%%". Anything else ("%n", "%d" for a real, two
// conversions, a '*' width, a length modifier) would read or write what was never passed.
bool IsSingleConversionFormat(const std::string& format, const char* conversions);

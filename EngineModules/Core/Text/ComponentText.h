#pragma once
// The text form of values made of numbers: optional parentheses around components separated by commas,
// blanks or tabs, as in "3,4", "(3, 4)" or "3 4". Vectors and colours read their components through it.
#include <string>
#include <vector>

// The first position at or after position that is not white space (isspace), or the text's length.
size_t SkipWhitespace(const std::string& text, size_t position);

// Exactly count component texts; components the text lacks are empty. Text after the closing parenthesis
// is ignored.
std::vector<std::string> SplitComponentText(const std::string& text, size_t count);

// The C library's atoi and atof: leading white space skipped, the longest leading number taken, 0 for
// text without a number. Numbers beyond the type's range saturate instead of being undefined.
int TextToInt(const std::string& text);
float TextToFloat(const std::string& text);

#pragma once
// The game's keyword tables (trigger types, health-bar styles, controllers, facings, control actions,
// commands and key names) are EnumKeyword arrays walked by one lookup that compares exactly, unlike the
// engine's FindKeywordValue, which ignores case. Each caller says how it compares: most lower-case (or
// upper-case) the text first, facings compare exactly as written.
#include "Core/Math/Alignment.h"

#include <string>

// The value of the keyword that equals the text exactly; the fallback when none does.
template <typename Enum, size_t N>
int FindExactKeywordValue(const EnumKeyword<Enum> (&keywords)[N], const std::string& text, int fallback)
{
    for (const EnumKeyword<Enum>& keyword : keywords) {
        if (text == keyword.name) {
            return keyword.value;
        }
    }
    return fallback;
}

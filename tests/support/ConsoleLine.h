#pragma once
// Fires a console line the way the console does, for tests of commands that run without a console: the
// first word names the event, the rest of the line is "args" and its blank-separated words are "argList".
#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"

#include <string>
#include <vector>

// Returns how many handlers ran.
inline int FireConsoleLine(VornEventSystem& events, const std::string& line)
{
    size_t blank = line.find(' ');
    std::string args = blank == std::string::npos ? "" : line.substr(blank + 1);
    std::vector<std::string> words;
    for (const std::string& word : SplitString(args, ' ', false)) {
        if (!word.empty()) {
            words.push_back(word);
        }
    }
    NamedProperties properties;
    properties.Set("args", args);
    properties.Set("argList", words);
    return events.FireEvent(line.substr(0, blank), properties);
}

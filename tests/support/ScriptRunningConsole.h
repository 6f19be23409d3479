#pragma once
// A recording console (see ConsoleCapture) whose console lines run: each line, trimmed, fires as an event the
// way the console's command system fires it, so scripts that code runs through the console (a game's load
// script, a developer key's line) reach the commands' handlers. With linesAreTyped its commands count as
// commands of lines the user typed.
#include "support/ConsoleCapture.h"
#include "support/ConsoleLine.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Text/StringUtilities.h"

#include <string>
#include <vector>

class ScriptRunningConsole : public ConsoleCapture
{
public:
    void ExecuteCommandString(const std::string& line) override
    {
        const std::string trimmed = TrimWhitespace(line);
        executedLines.push_back(trimmed);
        FireConsoleLine(VornEventSystem::GetInstance(), trimmed);
    }

    bool IsRunningTypedCommand() const override { return linesAreTyped; }

    std::vector<std::string> executedLines;
    bool linesAreTyped = false;
};

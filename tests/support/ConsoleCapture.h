#pragma once
// A console that records what the engine prints, in place of the console module: while it lives (and no
// console was made before it) it is the current console, so ConsolePrintf and ConsolePrintfColored reach it.
// The command line is open after SetCommandLineMode opened it; the rest of the console's operations do
// nothing.
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornConsoleInterface.h"
#include "Core/Xml/ConsoleScript.h"

#include <string>
#include <vector>

struct CapturedConsoleLine
{
    std::string text;
    bool hasColor = false;
    Rgba color;
};

class ConsoleCapture : public VornConsoleInterface
{
public:
    ConsoleCapture() = default;
    ~ConsoleCapture() override;

    void SetBackgroundColor(const Rgba&) override {}
    void SetDefaultTextColor(const Rgba&) override {}
    FontDescriptor* SetFont(const std::string&, int, bool, bool) override { return nullptr; }
    void SetConsoleCommandDelimiter(char) override {}
    using VornConsoleInterface::Printf;
    using VornConsoleInterface::VPrintf;
    void VPrintf(int category, const Rgba* color, const char* format, va_list args) override
        __attribute__((format(printf, 4, 0)));
    void ShowConsole() override {}
    void HideConsole() override {}
    bool ToggleConsole() override { return false; }
    // Forgets what was recorded.
    void Clear() override { lines.clear(); }
    void SetCommandLineMode(bool open, bool) override { m_isCommandLineOpen = open; }
    void ToggleCommandLine(bool) override {}
    void CycleCommandLineMode() override {}
    void EnableMessageCategories(int) override {}
    void DisableMessageCategories(int) override {}
    void SetMessageCategories(int) override {}
    void ExecuteCommandString(const std::string&) override {}
    // Runs the script as the console module does: its lines reach ExecuteCommandString, which drops them.
    void ProcessBindings(const XMLNode& element) override { RunConsoleScript(*this, element); }
    bool HandleInputEvent(int, int) override { return false; }
    bool IsCommandLineOpen() const override { return m_isCommandLineOpen; }

    // Every printed text, joined in order.
    std::string GetAllText() const;
    bool Contains(const std::string& piece) const { return GetAllText().find(piece) != std::string::npos; }

    // One entry per print, whatever its category.
    std::vector<CapturedConsoleLine> lines;

private:
    bool m_isCommandLineOpen = false;
};

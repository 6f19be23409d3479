#pragma once
// Records what the engine prints to the console while it lives, in place of a console module.
#include "Core/ConsoleOutput.h"

#include <string>
#include <vector>

struct CapturedConsoleLine
{
    std::string text;
    bool hasColor = false;
    Rgba color;
};

class ConsoleCapture : public ConsolePrintTarget
{
public:
    ConsoleCapture();
    ~ConsoleCapture() override;

    void VPrintf(const Rgba* color, const char* format, va_list args) override;

    // Every printed text, joined in order.
    std::string GetAllText() const;
    bool Contains(const std::string& piece) const { return GetAllText().find(piece) != std::string::npos; }
    void Clear() { lines.clear(); }

    std::vector<CapturedConsoleLine> lines;

private:
    ConsolePrintTarget* m_previousTarget;
};

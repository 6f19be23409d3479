#include "support/ConsoleCapture.h"

#include "Core/Text/StringUtilities.h"

ConsoleCapture::~ConsoleCapture()
{
    // Before the recorder's members go, so that nothing printed meanwhile reaches a half-destroyed console.
    UnregisterLiveInstance(this);
}

void ConsoleCapture::VPrintf(int /*category*/, const Rgba* color, const char* format, va_list args)
{
    CapturedConsoleLine line;
    line.text = VStringf(format, args);
    if (color) {
        line.hasColor = true;
        line.color = *color;
    }
    lines.push_back(line);
}

std::string ConsoleCapture::GetAllText() const
{
    std::string all;
    for (const CapturedConsoleLine& line : lines) {
        all += line.text;
    }
    return all;
}

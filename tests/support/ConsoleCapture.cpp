#include "support/ConsoleCapture.h"

#include "Core/StringUtilities.h"

ConsoleCapture::~ConsoleCapture()
{
    // Before the recorder's members go, so that nothing printed meanwhile reaches a half-destroyed console.
    UnregisterLiveInstance(this);
}

void ConsoleCapture::Printf(int category, const Rgba* color, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VPrintf(category, color, format, args);
    va_end(args);
}

void ConsoleCapture::Printf(int category, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VPrintf(category, nullptr, format, args);
    va_end(args);
}

void ConsoleCapture::Printf(const Rgba* color, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VPrintf(CONSOLE_DEFAULT_MESSAGE_CATEGORY, color, format, args);
    va_end(args);
}

void ConsoleCapture::Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VPrintf(CONSOLE_DEFAULT_MESSAGE_CATEGORY, nullptr, format, args);
    va_end(args);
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

void ConsoleCapture::VPrintf(int category, const char* format, va_list args)
{
    VPrintf(category, nullptr, format, args);
}

void ConsoleCapture::VPrintf(const Rgba* color, const char* format, va_list args)
{
    VPrintf(CONSOLE_DEFAULT_MESSAGE_CATEGORY, color, format, args);
}

void ConsoleCapture::VPrintf(const char* format, va_list args)
{
    VPrintf(CONSOLE_DEFAULT_MESSAGE_CATEGORY, nullptr, format, args);
}

std::string ConsoleCapture::GetAllText() const
{
    std::string all;
    for (const CapturedConsoleLine& line : lines) {
        all += line.text;
    }
    return all;
}

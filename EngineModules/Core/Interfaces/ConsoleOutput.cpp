/*
 * Forwards printf-style text to the current console, with or without a colour. When no console is
 * live it prints nothing and leaves the arguments unread.
 */
#include "Core/Interfaces/ConsoleOutput.h"

#include "Core/Interfaces/VornConsoleInterface.h"

#include <cstdarg>

namespace {

VornConsoleInterface* GetCurrentConsole()
{
    // The count is tested before taking the current instance, as the registry requires.
    if (VornConsoleInterface::GetLiveInstanceCount() == 0) {
        return nullptr;
    }
    return VornConsoleInterface::GetCurrentInstance();
}

} // namespace

void ConsolePrintf(const char* format, ...)
{
    VornConsoleInterface* console = GetCurrentConsole();
    if (!console) {
        return;
    }
    // va_start runs only after a console was found, so the early return needs no va_end.
    va_list args;
    va_start(args, format);
    console->VPrintf(format, args);
    va_end(args);
}

void ConsolePrintfColored(const Rgba& color, const char* format, ...)
{
    VornConsoleInterface* console = GetCurrentConsole();
    if (!console) {
        return;
    }
    va_list args;
    va_start(args, format);
    console->VPrintf(&color, format, args);
    va_end(args);
}

/*
 * Routes printf-style console text to one process-wide target set by SetConsolePrintTarget. While
 * no target is set, or after it is set back to null, ConsolePrintf and ConsolePrintfColored return
 * without formatting anything.
 */
#include "Core/ConsoleOutput.h"

namespace {
ConsolePrintTarget* g_consolePrintTarget = nullptr;
}

void SetConsolePrintTarget(ConsolePrintTarget* target)
{
    g_consolePrintTarget = target;
}

ConsolePrintTarget* GetConsolePrintTarget()
{
    return g_consolePrintTarget;
}

void ConsolePrintf(const char* format, ...)
{
    if (!g_consolePrintTarget) {
        return;
    }
    va_list args;
    va_start(args, format);
    g_consolePrintTarget->VPrintf(nullptr, format, args);
    va_end(args);
}

void ConsolePrintfColored(const Rgba& color, const char* format, ...)
{
    if (!g_consolePrintTarget) {
        return;
    }
    va_list args;
    va_start(args, format);
    g_consolePrintTarget->VPrintf(&color, format, args);
    va_end(args);
}

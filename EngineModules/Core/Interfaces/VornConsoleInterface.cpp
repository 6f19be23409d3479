/*
 * Gives every Printf and VPrintf form one path into the console. Each one fills in the missing
 * category, CONSOLE_DEFAULT_MESSAGE_CATEGORY (1), and the missing colour, null, then calls the
 * four-argument VPrintf that a console implements. A console therefore has to override only that
 * one to receive every line.
 */
#include "Core/Interfaces/VornConsoleInterface.h"

void VornConsoleInterface::Printf(int category, const Rgba* color, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The argument list is handed on once and closed with va_end only after the callee has read
    // it.
    VPrintf(category, color, format, args);
    va_end(args);
}

void VornConsoleInterface::Printf(int category, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VPrintf(category, nullptr, format, args);
    va_end(args);
}

void VornConsoleInterface::Printf(const Rgba* color, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VPrintf(CONSOLE_DEFAULT_MESSAGE_CATEGORY, color, format, args);
    va_end(args);
}

void VornConsoleInterface::Printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VPrintf(CONSOLE_DEFAULT_MESSAGE_CATEGORY, nullptr, format, args);
    va_end(args);
}

// The caller owns args; this form only supplies the null colour and passes the list on unchanged.
void VornConsoleInterface::VPrintf(int category, const char* format, va_list args)
{
    VPrintf(category, nullptr, format, args);
}

void VornConsoleInterface::VPrintf(const Rgba* color, const char* format, va_list args)
{
    VPrintf(CONSOLE_DEFAULT_MESSAGE_CATEGORY, color, format, args);
}

void VornConsoleInterface::VPrintf(const char* format, va_list args)
{
    VPrintf(CONSOLE_DEFAULT_MESSAGE_CATEGORY, nullptr, format, args);
}

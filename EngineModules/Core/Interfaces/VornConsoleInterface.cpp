#include "Core/Interfaces/VornConsoleInterface.h"

#include "Core/Diagnostics/ConsoleOutput.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Xml/XMLNode.h"

namespace {

constexpr const char* BINDINGS_ELEMENT = "Bindings";
constexpr const char* EXECUTE_ELEMENT = "Execute";

} // namespace

void VornConsoleInterface::Printf(int category, const Rgba* color, const char* format, ...)
{
    va_list args;
    va_start(args, format);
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

void VornConsoleInterface::ProcessBindings(const XMLNode& element)
{
    int position = 0;
    for (XMLNode bindings = element.GetChildNodeByName(BINDINGS_ELEMENT, &position); !bindings.IsEmpty();
         bindings = element.GetChildNodeByName(BINDINGS_ELEMENT, &position)) {
        NamedProperties args;
        args.Set("bindings", bindings);
        VornEventSystem::GetInstance().FireEvent("ProcessBindingsEvent", args);
    }
    position = 0;
    for (XMLNode execute = element.GetChildNodeByName(EXECUTE_ELEMENT, &position); !execute.IsEmpty();
         execute = element.GetChildNodeByName(EXECUTE_ELEMENT, &position)) {
        std::string line = execute.GetText() ? execute.GetText() : "";
        ConsolePrintfColored(Rgba::YELLOW, "> %s\n", line.c_str());
        ExecuteCommandString(line);
    }
    element.SetUsed(true);
}

/*
 * Runs a console script element in two passes: every Bindings child is handed, one at a time and
 * in document order, to ProcessBindingsEvent as its "bindings" property; only after all of them is
 * each Execute child's text echoed and run on the console. The element is marked used at the end.
 */
#include "Core/Xml/ConsoleScript.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornConsoleInterface.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Xml/XMLNode.h"

namespace {

constexpr const char* BINDINGS_ELEMENT = "Bindings";
constexpr const char* EXECUTE_ELEMENT = "Execute";

} // namespace

void RunConsoleScript(VornConsoleInterface& console, const XMLNode& element)
{
    // The loop expects GetChildNodeByName to move position past each match and to return an empty
    // node when none is left. The cursor is reset before the Execute pass.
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
        // A child with no text runs as an empty line, so std::string never gets a null pointer.
        std::string line = execute.GetText() ? execute.GetText() : "";
        ConsolePrintfColored(Rgba::YELLOW, "> %s\n", line.c_str());
        console.ExecuteCommandString(line);
    }
    element.SetUsed(true);
}

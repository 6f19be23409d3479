#pragma once
// The Rill system: the loaded Rill programs by name (ignoring case), the event that loads a program file
// (LoadRillProgramEvent with the VornPath property "FullPath") and the developer console commands
// rill.list, rill.run and rill.stop.
//
// One instance lives for the whole run (GetInstance); the core module's start-up calls Initialize. Runs
// are synchronous: a program has finished when the command that ran it returns.
#include "Core/Events/EventRecipient.h"
#include "Rill/RillProgram.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class NamedProperties;
class VornPath;

namespace rill {

class Rill : public EventRecipient
{
public:
    static Rill& GetInstance();
    // Registers the load event and the console commands with the event system. Calling it again (a later
    // start-up of the core) registers nothing twice and forgets the programs loaded before. Returns true.
    static bool Initialize();

    ~Rill() override = default;

    // Loads the program file (root element Rill) and registers the program under its name, replacing a
    // program of the same name. Errors in the file are reported against it and end the load.
    RillProgram* LoadProgram(const VornPath& path);
    // Runs the named program's main procedure with the argument text; false, after a red line, when there
    // is no such program or it has no main procedure.
    bool RunProgramByName(const std::string& name, const std::string& argumentText);
    RillProgram* FindProgram(const std::string& name) const;

private:
    struct ConsoleCommand
    {
        const char* name;
        const char* description;
        bool isCommand;
        bool isDeveloperFeature;
        void (Rill::*handler)(NamedProperties& args);
    };
    static const ConsoleCommand EVENTS[];

    class RunScope;

    Rill() = default;

    void OnLoadRillProgram(NamedProperties& args);
    void OnList(NamedProperties& args);
    void OnRun(NamedProperties& args);
    void OnStop(NamedProperties& args);

    std::map<std::string, std::unique_ptr<RillProgram>> m_programs; // by lower-cased name
    // Programs replaced while a run was going on: the run may still be inside one, so they wait for the
    // outermost run to end.
    std::vector<std::unique_ptr<RillProgram>> m_replacedPrograms;
    int m_runDepth = 0;
};

} // namespace rill

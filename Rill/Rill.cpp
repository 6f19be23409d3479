#include "Rill/Rill.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/VornCore.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"

namespace rill {

namespace {
constexpr const char* PROGRAM_ROOT_ELEMENT = "Rill";
constexpr Rgba LIST_COLOR{0, 0, 255};

// The core's start-up brings the language up once the core's systems and the services below it run.
void InitializeWithTheCore(VornCore& /*core*/)
{
    Rill::Initialize();
}
const CoreHookRegistration s_coreStartupHook(CoreHookPoint::STARTUP_SERVICES, &InitializeWithTheCore);
} // namespace

// Registered in this order, the event first.
const Rill::ConsoleCommand Rill::EVENTS[] = {
    {"LoadRillProgramEvent", "", false, false, &Rill::OnLoadRillProgram},
    {"rill.list", "rill.list            -- List all registered rill programs", true, true, &Rill::OnList},
    {"rill.run", "rill.run <progName>  -- Run a rill program by name", true, true, &Rill::OnRun},
    {"rill.stop", "rill.kill <progName> -- Kill a running rill program by name", true, true, &Rill::OnStop},
};

// Marks a run as going on, and lets the programs replaced meanwhile go when the outermost run ends.
class Rill::RunScope
{
public:
    explicit RunScope(Rill& rill) : m_rill(rill) { ++m_rill.m_runDepth; }
    ~RunScope()
    {
        if (--m_rill.m_runDepth == 0) {
            m_rill.m_replacedPrograms.clear();
        }
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    Rill& m_rill;
};

Rill& Rill::GetInstance()
{
    static Rill instance;
    return instance;
}

// The programs of an earlier run of the core go: a start is a clean start.
bool Rill::Initialize()
{
    Rill& rill = GetInstance();
    if (rill.m_runDepth == 0) {
        rill.m_programs.clear();
        rill.m_replacedPrograms.clear();
    }
    for (const ConsoleCommand& command : EVENTS) {
        RegisterEvent(command.name, &rill, command.handler, command.description, command.isCommand,
                      command.isDeveloperFeature);
    }
    return true;
}

RillProgram* Rill::LoadProgram(const VornPath& path)
{
    XMLNode root;
    LoadXMLDataFile(root, path, PROGRAM_ROOT_ELEMENT, "", false);
    auto program = std::make_unique<RillProgram>();
    program->PopulateFromXML(root, path);
    XMLNode::DeleteNodeContent(root);

    RillProgram* loaded = program.get();
    std::unique_ptr<RillProgram>& entry = m_programs[ToLowerCase(program->GetName())];
    if (entry && m_runDepth > 0) {
        m_replacedPrograms.push_back(std::move(entry));
    }
    entry = std::move(program);
    return loaded;
}

bool Rill::RunProgramByName(const std::string& name, const std::string& argumentText)
{
    RillProgram* program = FindProgram(name);
    if (!program) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Unable to find program named %s\n", name.c_str());
        return false;
    }
    RunScope running(*this);
    return program->Run(argumentText);
}

RillProgram* Rill::FindProgram(const std::string& name) const
{
    auto found = m_programs.find(ToLowerCase(name));
    return found == m_programs.end() ? nullptr : found->second.get();
}

void Rill::OnLoadRillProgram(NamedProperties& args)
{
    VornPath fullPath;
    if (args.Get("FullPath", fullPath) == PROPERTY_FETCH_OK) {
        LoadProgram(fullPath);
    }
}

void Rill::OnList(NamedProperties& /*args*/)
{
    ConsolePrintfColored(LIST_COLOR, "\nRegistered Rill Programs:\n");
    for (const auto& entry : m_programs) {
        ConsolePrintfColored(LIST_COLOR, "  %s\n", entry.second->GetName().c_str());
    }
    ConsolePrintf("\n");
}

// The first word names the program; the other words, joined by single blanks, are its argument text.
void Rill::OnRun(NamedProperties& args)
{
    std::vector<std::string> words;
    args.Get("argList", words);
    if (words.empty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "Empty args to rill.Run command: rill.Run <programName> [ <args> ]\n");
        return;
    }
    std::string argumentText;
    for (size_t i = 1; i < words.size(); ++i) {
        argumentText += (i == 1 ? "" : " ") + words[i];
    }
    RunProgramByName(words[0], argumentText);
}

// Runs are synchronous, so no program is ever running when a command arrives: there is nothing to stop.
void Rill::OnStop(NamedProperties& /*args*/) {}

} // namespace rill

// The core module's life: what it brings up and takes down, its frames, its settings and switches, its
// console commands and the active local directory.
#include "CoreFixture.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Variables/VornVariables.h"

#include <memory>

namespace {

const Rgba STRING_VARIABLE_COLOR{80, 255, 80};

// Reads the value back through the variable system rather than through the core, so the tests can
// check that the variable and GetActiveLocalDirectory agree.
std::string ActiveLocalDirectoryValue()
{
    return VornVariable::GetVariableValueAsString("$ActiveLocalDirectory");
}

using VornCoreLife = CoreTest;
using CoreCommands = CoreTest;
using ActiveLocalDirectory = CoreTest;

} // namespace

// GetInstance is set by construction alone and cleared by destruction, with no Startup in between;
// the module name, the async load budget of 10 and the refusal of a key event are all available on
// a core that was never started.
TEST(VornCore, IsReachableFromItsMakingToItsEnd)
{
    EXPECT_EQ(VornCore::GetInstance(), nullptr);
    {
        VornCore core(std::make_unique<ManualTimeSystem>());
        EXPECT_EQ(VornCore::GetInstance(), &core);
        EXPECT_EQ(core.GetModuleName(), "Core");
        EXPECT_EQ(core.GetAsyncLoadTimeBudget(), 10);
        EXPECT_FALSE(core.HandleInputEvent(1, 'A'));
    }
    EXPECT_EQ(VornCore::GetInstance(), nullptr);
}

// The flag is static and outlives each core, so every case sets it back to false before
// constructing; the final reset keeps it from leaking into later tests. The option written in
// capitals still switches it on.
TEST(VornCore, TheDeveloperOptionSwitchesTheDeveloperFeaturesOn)
{
    const std::pair<const char*, bool> cases[] = {{"-windowed 800 600", false}, {"-DEVELOPER", true}};
    for (const auto& [commandLine, isOn] : cases) {
        VornCore::SetDeveloperFeaturesOn(false);
        CommandLineForTest options(commandLine);
        VornCore core(std::make_unique<ManualTimeSystem>());
        EXPECT_EQ(VornCore::AreDeveloperFeaturesOn(), isOn) << commandLine;
    }
    VornCore::SetDeveloperFeaturesOn(false);
}

// The third case names the option with no value: it is still recognised in that lower-case
// spelling, and the platform name comes out empty rather than falling back to windows.
TEST(VornCore, TheSimulatedPlatformIsWindowsUnlessTheCommandLineNamesOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "windows"}, {"-simulatePlatform xbox", "xbox"}, {"-simulateplatform", ""}};
    for (const auto& [commandLine, platformName] : cases) {
        CommandLineForTest options(commandLine);
        VornCore core(std::make_unique<ManualTimeSystem>());
        core.DetermineSimulatedPlatform();
        EXPECT_EQ(VornCore::GetPlatformName(), platformName) << commandLine;
    }
}

TEST_F(VornCoreLife, StartupBringsUpTheCoreServices)
{
    // The variable system, with the active local directory empty.
    ASSERT_NE(VornVariableScope::s_currentScopeContext, nullptr);
    EXPECT_EQ(ActiveLocalDirectoryValue(), "");
    // The expression functions.
    EXPECT_TRUE(VornAlgebraicExpression::CreateFromString("DataFileExists(Core/Record.xml)")->EvaluateAsBool());
    // Profiling runs on the core's time.
    EXPECT_EQ(VornProfilingSystem::GetInstance().GetTimeSystem(), &m_core->GetTimeSystem());
    // The settings.
    bool showFPS = true;
    // showFPS starts as true so that reading false proves Get wrote the setting rather than
    // leaving the variable alone.
    EXPECT_EQ(m_core->GetProperties().Get("ShowFPS", showFPS), PROPERTY_FETCH_OK);
    EXPECT_FALSE(showFPS);

    // The commands of the core, of the event system, of profiling and of the scripting language.
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    // Passing false and an empty filter fetches every command, with descriptions filled index by
    // index alongside names; describe depends on that pairing.
    VornEventSystem::GetInstance().GetRegisteredCommandNames(names, false, "", &descriptions);
    auto describe = [&](const std::string& name) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                return descriptions[i];
            }
        }
        // A missing command yields this readable text, so a failed expectation shows what was
        // absent instead of an empty string.
        return std::string("(not registered)");
    };
    EXPECT_EQ(describe("LoadXMLFile"), "LoadXMLFile <relativeFilePath> - Loads a generic XML file");
    EXPECT_EQ(describe("gVars"), "gVars -- Lists all game variables");
    EXPECT_EQ(describe("Core.SwitchParticleRendering"),
              "Core.SwitchParticleRendering--Toggles between different particle rendering pipelines.");
    EXPECT_EQ(describe("Help"), "List all (or matching subset of) registered command events.  Usage: Help [substring]");
    EXPECT_EQ(describe("Core.StopProfiling"), "Stops any active profiling.");
    EXPECT_EQ(describe("rill.list"), "rill.list            -- List all registered rill programs"); // the scripting
    // SetActiveLocalDirectory has a handler (see the tests below) but is not listed among the
    // commands.
    EXPECT_EQ(describe("SetActiveLocalDirectory"), "(not registered)"); // an event, not a command
}

// The animation sets' loader comes first and the splines' last.
TEST_F(VornCoreLife, StartupAnnouncesTheBuiltInLoaders)
{
    const char* loaders[] = {"AnimationSet", "SubstitutionVariables", "EffectDefinition", "SplineDefinition"};
    // The assertion guards the indexing below: with fewer captured lines, m_startupLines[index]
    // would read past the end.
    ASSERT_GE(m_startupLines.size(), std::size(loaders));
    for (size_t index = 0; index < std::size(loaders); ++index) {
        EXPECT_EQ(m_startupLines[index].text,
                  std::string("Core: Registered load function for root node ") + loaders[index] + "\n");
        EXPECT_TRUE(HasColor(m_startupLines[index], ConsoleColors::NOTE));
    }
}

// The manual clock starts at 0. After 16 ms BeginFrame counts frame 1 and shows the master clock
// at 0.016 s. The last frame duration of 0.020 is the full 16 + 4 ms, not only the 4 ms between
// BeginFrame and EndFrame.
TEST_F(VornCoreLife, FramesStepTheTimeSystemAndProfiling)
{
    m_time->Advance(16);
    m_core->BeginFrame();
    EXPECT_EQ(m_core->GetTimeSystem().GetFrameNumber(), 1);
    EXPECT_DOUBLE_EQ(m_core->GetTimeSystem().GetMasterClock().m_time, 0.016);
    m_time->Advance(4);
    m_core->EndFrame();
    EXPECT_DOUBLE_EQ(VornProfilingSystem::GetInstance().GetLastFrameDuration(), 0.020);

    // Profiled under their own labels: the begin step takes the 5 ms that a queued load takes.
    m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::First);
    // TestLoaders::Note advances the same manual clock by this amount on each load. The queued
    // file is read during BeginFrame, so that step records a 5 ms maximum.
    TestLoaders::MillisecondsPerLoad() = 5;
    RunLine("Core.StartProfiling Core");
    // Queued, not loaded: the loader has not run yet when this returns, and the next BeginFrame
    // runs it.
    FireWithPath("LoadXMLFileAsynchronously", "FullPath", CoreDataFile("Record.xml"));
    m_core->BeginFrame();
    m_core->EndFrame();
    // The returned index is cast and used directly, so the test relies on the core having created
    // this profile once profiling of Core started.
    int beginIndex = VornProfilingSystem::GetInstance().GetProfileIndex(Rgba::WHITE, "core.beginframe", 0);
    const TimingProfile& beginFrame = VornProfilingSystem::GetInstance().GetProfiles()[static_cast<size_t>(beginIndex)];
    // Both steps carry a 5 ms budget; the begin step is coloured (0, 255, 255) and the end step
    // has a red component of 80, which tells them apart in the profiler.
    EXPECT_EQ(beginFrame.m_budgetMs, 5);
    EXPECT_EQ(beginFrame.m_color.r, 0);
    EXPECT_EQ(beginFrame.m_color.g, 255);
    EXPECT_EQ(beginFrame.m_color.b, 255);
    EXPECT_EQ(beginFrame.m_maxFrameMs, 5);
    int endIndex = VornProfilingSystem::GetInstance().GetProfileIndex(Rgba::WHITE, "core.endframe", 0);
    const TimingProfile& endFrame = VornProfilingSystem::GetInstance().GetProfiles()[static_cast<size_t>(endIndex)];
    EXPECT_EQ(endFrame.m_budgetMs, 5);
    EXPECT_EQ(endFrame.m_color.r, 80);
    EXPECT_TRUE(endFrame.m_hasData);
}

// Shutdown is called explicitly here, so TearDown finds m_core already null and skips its own
// shutdown.
TEST_F(VornCoreLife, ShutdownTakesTheServicesDownAndTheCoreGoesWithoutLeaks)
{
    m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::First);
    FireWithPath("LoadXMLFileAsynchronously", "FullPath", CoreDataFile("Record.xml"));
    m_core->Shutdown();
    EXPECT_EQ(VornVariableScope::s_currentScopeContext, nullptr);
    EXPECT_EQ(VornVariableScope::s_defaultScopeContext, nullptr);
    EXPECT_EQ(VornProfilingSystem::GetInstance().GetTimeSystem(), nullptr);
    EXPECT_TRUE(VornEventSystem::GetInstance().IsShuttingDown());
    m_console.Clear();
    // The command still dispatches after shutdown but finds no variable context, so it prints
    // nothing at all.
    RunLine("gVars"); // no variable context: nothing to list
    EXPECT_TRUE(m_console.lines.empty()) << m_console.GetAllText();

    m_core.reset(); // with a file still queued
    // Firing returns how many handlers answered; 0 shows that destroying the core removed its
    // handlers even though a load was still queued.
    EXPECT_EQ(VornCore::GetInstance(), nullptr);
    // Its handlers went with it.
    EXPECT_EQ(FireWithPath("LoadXMLFileAsynchronously", "FullPath", CoreDataFile("Record.xml")), 0);
}

TEST_F(CoreCommands, LoadXMLFileLoadsOneDataFile)
{
    m_core->RegisterXMLFileLoader("TestRecord", &TestLoaders::First);
    m_console.Clear();
    // Both wrong argument counts still return 1, since the command was handled. It printed its
    // usage error in red and loaded nothing. The second line shows that the command name matches
    // regardless of case.
    EXPECT_EQ(RunLine("LoadXMLFile"), 1);
    EXPECT_EQ(RunLine("loadxmlfile Core/Record.xml Core/Second.xml"), 1);
    EXPECT_EQ(PrintedTexts(),
              (std::vector<std::string>{"LoadXMLFile: requires a <relativeFilePath> to be specified\n",
                                        "LoadXMLFile: too many arguments! usage is <relativeFilePath>\n"}));
    for (const CapturedConsoleLine& line : m_console.lines) {
        EXPECT_TRUE(HasColor(line, ConsoleColors::ERROR_RED)) << line.text;
    }
    EXPECT_TRUE(TestLoaders::Loaded().empty());

    // A relative path becomes a data path kept exactly as typed, and it is handed to the loader
    // registered for the file's root.
    RunLine("LoadXMLFile Core/Record.xml");
    ASSERT_EQ(TestLoaders::Loaded().size(), 1u);
    EXPECT_EQ(TestLoaders::Loaded()[0].file.kind, PATH_KIND_DATA);
    EXPECT_EQ(TestLoaders::Loaded()[0].file.path, "Core/Record.xml");
}

TEST_F(CoreCommands, GVarsListsTheGlobalVariables)
{
    // Right after start-up the only global variable is $ActiveLocalDirectory, empty by default, so
    // exactly one line is printed.
    RunLine("gVars");
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "$ActiveLocalDirectory:  (string, default is \"\")\n");
    EXPECT_TRUE(HasColor(m_console.lines[0], STRING_VARIABLE_COLOR));
}

TEST_F(ActiveLocalDirectory, SetActiveLocalDirectoryKeepsThePathAndPutsItInTheVariable)
{
    VornPath directory(PATH_KIND_DATA, "Games/Demo");
    // The handler copies both the path kind and the text, sets the variable, and prints one
    // progress-coloured line.
    EXPECT_EQ(FireWithPath("SetActiveLocalDirectory", "Directory", directory), 1);
    EXPECT_EQ(m_core->GetActiveLocalDirectory().kind, PATH_KIND_DATA);
    EXPECT_EQ(m_core->GetActiveLocalDirectory().path, "Games/Demo");
    EXPECT_EQ(ActiveLocalDirectoryValue(), "Games/Demo");
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "VornCore: Set the active local directory to: Games/Demo\n");
    EXPECT_TRUE(HasColor(m_console.lines[0], ConsoleColors::PROGRESS));
}

// Evaluated as an expression, each of these would come out changed or fail.
TEST_F(ActiveLocalDirectory, TheVariableHoldsThePathExactlyAsWritten)
{
    // $Other exists so that a path spelled "$Other" would reveal a lookup if one happened; the
    // final check shows $Other itself is left untouched.
    VornVariable::CreateVariableFromDeclaration("GlobalVariable", "$Other", "elsewhere", "string", "");
    const char* const paths[] = {
        "Games/Rock and Roll", "Saves/Cats or Dogs", "Games/Demo (old", "Games/Demo old)",
        "Games/Tom + Jerry",   "Games/a - b",        "3D Worlds/Maps",  "$Other",
        "Games/x == y",        "  Games/padded  ",   "C:/Games/Demo",
    };
    // Spaces, operators, parentheses, a drive letter and padding all come back unchanged, both
    // from the variable and from the core's stored path.
    for (const char* path : paths) {
        FireWithPath("SetActiveLocalDirectory", "Directory", VornPath(PATH_KIND_DATA, path));
        EXPECT_EQ(ActiveLocalDirectoryValue(), path);
        EXPECT_EQ(m_core->GetActiveLocalDirectory().path, path);
    }
    EXPECT_EQ(VornVariable::GetVariableValueAsString("$Other"), "elsewhere");
}

TEST_F(ActiveLocalDirectory, WithoutADirectoryNothingChanges)
{
    FireWithPath("SetActiveLocalDirectory", "Directory", VornPath(PATH_KIND_DATA, "Games/Demo"));
    m_console.Clear();
    // The path arrives under "Folder", not "Directory". The event still counts as handled (1), but
    // it prints a red error and keeps the previous directory in both places.
    EXPECT_EQ(FireWithPath("SetActiveLocalDirectory", "Folder", VornPath(PATH_KIND_DATA, "Games/Other")), 1);
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "ERROR: VornCore caught SetActiveLocalDirectory event, but there was not a "
                                       "local directory associated with it.\n");
    EXPECT_TRUE(HasColor(m_console.lines[0], ConsoleColors::ERROR_RED));
    EXPECT_EQ(m_core->GetActiveLocalDirectory().path, "Games/Demo");
    EXPECT_EQ(ActiveLocalDirectoryValue(), "Games/Demo");
}

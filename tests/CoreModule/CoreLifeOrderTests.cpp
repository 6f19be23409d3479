// The order of the core's start-up and shut-down as the program sees it, with the services that join it
// (the scripting language, animation and effects): every console line in order, and what has and has not
// happened yet at the place the core leaves for its services.
#include "CoreFixture.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Variables/VornVariableScope.h"
#include "Motion/Animation/PropertyAnimationSystem.h"

#include <algorithm>

namespace {

// What the core has done by the time the services join it.
struct ServicesPlaceSnapshot
{
    bool taken = false;
    size_t printedLines = 0;
    bool coreCommandsRegistered = false;
    bool effectAndSplineCommandsRegistered = false;
    bool variablesRunning = false;
    bool profilingOnCoreTime = false;
    bool propertyAnimationsRunning = false;
    bool settingsMade = false;
};

ServicesPlaceSnapshot& GetSnapshot()
{
    static ServicesPlaceSnapshot snapshot;
    return snapshot;
}

bool IsCommandRegistered(const std::string& name)
{
    std::vector<std::string> names;
    VornEventSystem::GetInstance().GetRegisteredCommandNames(names, true, name, nullptr);
    return std::find(names.begin(), names.end(), name) != names.end();
}

size_t s_printedLinesBeforeStartup = 0;

void TakeSnapshot(VornCore& core)
{
    ServicesPlaceSnapshot& snapshot = GetSnapshot();
    snapshot.taken = true;
    auto* console = dynamic_cast<ConsoleCapture*>(VornConsoleInterface::GetCurrentInstance());
    snapshot.printedLines = console ? console->lines.size() - s_printedLinesBeforeStartup : 0;
    snapshot.coreCommandsRegistered = IsCommandRegistered("LoadXMLFile") && IsCommandRegistered("gVars");
    snapshot.effectAndSplineCommandsRegistered =
        IsCommandRegistered("Core.SwitchParticleRendering") && IsCommandRegistered("Core.ToggleSplineEditor");
    snapshot.variablesRunning = VornVariableScope::s_currentScopeContext != nullptr;
    snapshot.profilingOnCoreTime = VornProfilingSystem::GetInstance().GetTimeSystem() == &core.GetTimeSystem();
    snapshot.propertyAnimationsRunning = PropertyAnimationSystem::IsInitialized();
    bool showFPS = false;
    snapshot.settingsMade = core.GetProperties().Get("ShowFPS", showFPS) == PROPERTY_FETCH_OK;
}

const CoreHookRegistration s_snapshotAtTheServicesPlace(CoreHookPoint::STARTUP_SERVICES, &TakeSnapshot);

const char* const STARTUP_LINES[] = {
    "Core: Registered load function for root node AnimationSet\n",
    "Core: Registered load function for root node SubstitutionVariables\n",
    "Core: Registered load function for root node EffectDefinition\n",
    "Core: Registered load function for root node SplineDefinition\n",
};

} // namespace

TEST(CoreLifeOrder, StartupPrintsTheLoaderLinesInOrderAndShutdownPrintsNothing)
{
    ConsoleCapture console;
    {
        VornCore core(std::make_unique<ManualTimeSystem>());
        core.Startup();
        ASSERT_EQ(console.lines.size(), std::size(STARTUP_LINES)) << console.GetAllText();
        for (size_t index = 0; index < std::size(STARTUP_LINES); ++index) {
            EXPECT_EQ(console.lines[index].text, STARTUP_LINES[index]);
            EXPECT_TRUE(HasColor(console.lines[index], ConsoleColors::NOTE));
        }
        console.Clear();
        core.Shutdown();
        EXPECT_EQ(console.GetAllText(), "");
    }
    EXPECT_EQ(console.GetAllText(), "");
}

// The services join after every command and loader of the core and its animation and effects, after the
// core's systems and the property animations start, and before the settings are made.
TEST(CoreLifeOrder, TheServicesJoinAfterTheSystemsStartAndBeforeTheSettings)
{
    ConsoleCapture console;
    GetSnapshot() = ServicesPlaceSnapshot{};
    VornCore core(std::make_unique<ManualTimeSystem>());
    s_printedLinesBeforeStartup = console.lines.size();
    core.Startup();
    const ServicesPlaceSnapshot& snapshot = GetSnapshot();
    ASSERT_TRUE(snapshot.taken);
    EXPECT_EQ(snapshot.printedLines, std::size(STARTUP_LINES));
    EXPECT_TRUE(snapshot.coreCommandsRegistered);
    EXPECT_TRUE(snapshot.effectAndSplineCommandsRegistered);
    EXPECT_TRUE(snapshot.variablesRunning);
    EXPECT_TRUE(snapshot.profilingOnCoreTime);
    EXPECT_TRUE(snapshot.propertyAnimationsRunning);
    EXPECT_FALSE(snapshot.settingsMade);
    core.Shutdown();
}

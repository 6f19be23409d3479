// The real modules started, used and shut down twice in one process, as tests that share a process do: the
// second run starts clean and behaves like the first (aliases, a recipient made where the first run's one
// lived, Rill's programs with their structures and variables, profiling, named sounds, textures).
#include "Application/VornGameModule.h"
#include "Console/VornCommandConsoleBasic.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Interfaces/VornConsoleInterface.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Interfaces/VornSoundInterface.h"
#include "Core/Media/VornSound.h"
#include "Core/Properties/NamedProperties.h"
#include "Renderer/TextureLoading.h"
#include "Renderer/Texture_OpenGL.h"
#include "Renderer/VornRendererBasic_OpenGL.h"

#include "support/EnvironmentVariableForTest.h"
#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"
#include "support/WaveFileWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sample frames written into the generated beep; the sound module must report exactly this many as
// the sample length, in both runs.
constexpr int BEEP_FRAMES = 441;
constexpr const char* LOGO_IMAGE = "Restart/logo.png";

// Declares a structure and two globals: before it loads, "$runs" is an unknown alias; after, it
// reads 1, becomes 2 by one assignment, and a second run must see 1 again, which shows no variable
// survives a restart.
const char* const RESTART_PROGRAM = R"(<Rill name="Restart">
	<Structures>
		<Structure name="Pair">
			<Member name="int $left"/>
			<Member name="int $right"/>
		</Structure>
	</Structures>
	<Variables>
		<GlobalVariable name="int $runs" value="1"/>
		<GlobalVariable name="Pair $pair" value="3, 4"/>
	</Variables>
</Rill>
)";

// A console command of the test's own, made anew in the same place in each run.
class RestartProbe : public EventRecipient
{
public:
    // Each run builds a fresh probe in the same storage of m_probe after Startup, so the second
    // run's "RestartProbe" command must reach the new object; exactly one call per run is
    // expected.
    RestartProbe() { RegisterEvent("RestartProbe", this, &RestartProbe::OnProbe, "", true); }
    void OnProbe(NamedProperties& /*args*/) { ++m_calls; }
    int m_calls = 0;
};

// What one run shows: the console lines the test's commands printed, and what it read of the modules.
struct RunObservations
{
    // Appended in order by Run and ProfileTwoFrames, then compared whole against the hand-made
    // list.
    std::vector<std::string> consoleLines;
    int probeCalls = 0;
    int soundId = 0;
    int sampleLength = 0;
    std::vector<std::string> logoPixels; // "r,g,b"
};

std::string TestDataFile(const std::string& relative)
{
    // Without the variable the path stays relative, "data/..." resolved against whatever the
    // working folder is when it is read.
    const char* folder = std::getenv("VORN_TEST_DATA_DIR");
    return std::string(folder ? folder : "data") + "/" + relative;
}

class ModuleRestart : public testing::Test
{
protected:
    // Both runs read this one folder, so any difference between them comes from state kept inside
    // the modules, not from the files.
    void SetUp() override
    {
        std::filesystem::create_directories(m_folder.GetPath("data/Global/Shaders"));
        std::filesystem::copy(QUILLON_SHADER_FOLDER, m_folder.GetPath("data/Global/Shaders"),
                              std::filesystem::copy_options::recursive);
        m_folder.AddFile("data/Restart/Restart.Rill.xml", RESTART_PROGRAM);
        m_folder.AddFile("data/Sounds/Beep.wav", MakeWaveFileBytes(44100, 1, MakeSineSamples(BEEP_FRAMES, 8000, 0.01)));
        m_folder.AddFile(std::string("data/") + LOGO_IMAGE,
                         ReadWholeFile(TestDataFile("images/real/gtk-logo-rgb.png")));
    }

    // Order matters: the probe is made only once the modules have started, its count is read
    // before Shutdown, and it is destroyed only after Shutdown.
    RunObservations RunOnce()
    {
        RunObservations seen;
        VornGameModule game;
        game.Startup();
        m_probe.emplace();
        // Null when the current console is not the basic one; then only probeCalls is filled and
        // the recorded failure stops the test before the second run.
        m_console = dynamic_cast<VornCommandConsoleBasic*>(VornConsoleInterface::GetCurrentInstance());
        EXPECT_NE(m_console, nullptr);
        if (m_console) {
            m_console->BeginFrame(); // the lines of the start-up are stored; what follows is the test's
            UseTheConsole(seen);
            UseTheRenderer(seen);
            UseTheSoundModule(seen);
            ProfileTwoFrames(game, seen);
        }
        seen.probeCalls = m_probe->m_calls;
        game.Shutdown();
        m_probe.reset(); // destroyed once shut-down has begun, as objects left at the end of a run are
        return seen;
    }

    // Each line, and what the console printed for it.
    void Run(const std::string& line, RunObservations& seen)
    {
        // Lines reach the store only at BeginFrame, so the count is taken before the command and
        // read again after a BeginFrame; a command that prints nothing adds no lines.
        int first = m_console->GetTotalLineCount();
        m_console->ExecuteCommandString(line);
        m_console->BeginFrame();
        for (int index = first; index < m_console->GetTotalLineCount(); ++index) {
            seen.consoleLines.push_back(m_console->GetStoredLine(index)->m_line.GetText());
        }
    }

    void UseTheConsole(RunObservations& seen)
    {
        // The first "$greet world" must fail and the third print "hello world", proving the alias
        // exists only from this run's Alias command.
        Run("$greet world", seen);
        Run("Alias $greet Echo hello", seen);
        Run("$greet world", seen);
        Run("RestartProbe", seen);
        Run("rill.list", seen);
        Run("$runs", seen);
        NamedProperties load;
        load.Set("FullPath", VornPath(PATH_KIND_DATA, "Restart/Restart.Rill.xml"));
        // Loading by event prints nothing; the next "rill.list" shows "Restart" where the first
        // listing showed none.
        VornEventSystem::GetInstance().FireEvent("LoadRillProgramEvent", load);
        Run("rill.list", seen);
        Run("$runs = $runs + 1", seen);
        Run("$pair", seen);
    }

    void UseTheRenderer(RunObservations& seen)
    {
        // An ASSERT here returns from this helper only; RunOnce goes on with sound and profiling
        // and still shuts down.
        auto* renderer = dynamic_cast<VornRendererBasic_OpenGL*>(VornRendererInterface::GetCurrentInstance());
        ASSERT_NE(renderer, nullptr);
        // Nearest filtering in both directions keeps each probed pixel a single texel's colour
        // rather than a blend of neighbours.
        Texture* logo = GetOrLoadTextureByDataPath(LOGO_IMAGE, nullptr, TEXTURE_FILTER_NEAREST, TEXTURE_FILTER_NEAREST);
        ASSERT_NE(logo, nullptr);
        renderer->SetWindowPixelProjection();
        renderer->Clear(Rgba(0, 0, 0));
        // The logo fills the square from (0, 0) to (48, 48) over black, so both probe points below
        // fall inside it.
        renderer->DrawTexturedRect(logo, Vector2(0.0f, 0.0f), Vector2(48.0f, 48.0f), Rgba::WHITE, Vector2(0.0f, 0.0f),
                                   Vector2(1.0f, 1.0f), 0);
        IntVector2 client = VornApplicationInterface::GetCurrentInstance()->GetClientSize();
        std::vector<Rgba> pixels = renderer->ReadBackBufferForTest(0, 0, client.x, client.y, client.y);
        for (IntVector2 probe : {IntVector2(22, 3), IntVector2(36, 21)}) {
            // Row-major index, y times width plus x; at() throws instead of reading past the
            // buffer if the client is smaller than the probes.
            const Rgba& pixel = pixels.at(static_cast<size_t>(probe.y) * client.x + probe.x);
            seen.logoPixels.push_back(std::to_string(pixel.r) + "," + std::to_string(pixel.g) + "," +
                                      std::to_string(pixel.b));
        }
    }

    void UseTheSoundModule(RunObservations& seen)
    {
        // The second run must hand out the same id as the first, 9999, so the sound table starts
        // over on each start-up.
        VornSound* beep = GetOrLoadSound("Sounds/Beep", false);
        ASSERT_NE(beep, nullptr);
        seen.soundId = beep->GetSoundId();
        seen.sampleLength = VornSoundInterface::GetCurrentInstance()->GetSampleLength(beep->GetSoundId());
    }

    void ProfileTwoFrames(VornGameModule& game, RunObservations& seen)
    {
        // Profiling for 2 frames, with three frames run so it surely stops; the newest line after
        // BeginFrame must then be "Profiling stopped.".
        Run("Core.StartProfiling all 2", seen);
        for (int frame = 0; frame < 3; ++frame) {
            game.RunFrame();
        }
        m_console->BeginFrame();
        int newest = m_console->GetTotalLineCount() - 1;
        seen.consoleLines.push_back(m_console->GetStoredLine(newest)->m_line.GetText());
    }

    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // working folder and the variable point into it, and outlives both.
    TemporaryFolder m_folder;
    WorkingFolderChange m_workingFolder{m_folder.GetPath()};
    EnvironmentVariableForTest m_userData{"XDG_DATA_HOME", m_folder.GetPath("user").c_str()};
    std::optional<RestartProbe> m_probe;
    VornCommandConsoleBasic* m_console = nullptr;
};

} // namespace

TEST_F(ModuleRestart, TheSecondRunInOneProcessBehavesLikeTheFirst)
{
    RunObservations first = RunOnce();
    // Stops here when the first run failed, so the second run is not compared with a broken first.
    ASSERT_FALSE(HasFailure());
    RunObservations second = RunOnce();

    // The first run, worked out by hand.
    const std::vector<std::string> expectedLines = {
        "ERROR: Unknown command alias \"$greet\"; type ALIASES for a list of currently defined aliases.",
        "Aliased \"$greet\" to mean \"Echo hello\"",
        "hello world",
        // No program and no variable of an earlier run.
        "",
        "Registered Rill Programs:",
        "",
        "ERROR: Unknown command alias \"$runs\"; type ALIASES for a list of currently defined aliases.",
        "",
        "Registered Rill Programs:",
        "  Restart",
        "",
        "$runs: 1 (int, default is \"1\")",
        "$runs: Evaluating expression  $runs + 1",
        "$runs: 2 (int, default is \"1\")",
        "$pair: 3,4 (struct, default is \"\")",
        "Profiling started on all for 2 frames.",
        "Profiling stopped.",
    };
    EXPECT_EQ(first.consoleLines, expectedLines);
    EXPECT_EQ(first.probeCalls, 1);
    EXPECT_EQ(first.soundId, 9999);
    EXPECT_EQ(first.sampleLength, BEEP_FRAMES);
    // Two pixels of the logo (tests/data/images/README).
    EXPECT_EQ(first.logoPixels, (std::vector<std::string>{"54,54,54", "127,231,25"}));

    // Compared with the first run rather than the expected list, so any mismatch means state
    // carried over from the first run.
    EXPECT_EQ(second.consoleLines, first.consoleLines);
    EXPECT_EQ(second.probeCalls, first.probeCalls);
    EXPECT_EQ(second.soundId, first.soundId);
    EXPECT_EQ(second.sampleLength, first.sampleLength);
    EXPECT_EQ(second.logoPixels, first.logoPixels);
}

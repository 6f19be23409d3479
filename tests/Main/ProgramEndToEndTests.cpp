// The real program, started on a small data folder of its own under the test display: it starts every
// module, runs, shuts down and exits with the status its run deserves. The modules announce their start and
// end in lines that begin with ":::". Every console line also reaches standard error (the debugger output);
// the plain-text log keeps only those printed while the console runs, and the console is the first module to
// shut down.
#include "Main/ProgramRunner.h"

#include "support/FileBytes.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::chrono::seconds PROGRAM_RUN_TIME_LIMIT{120};
constexpr const char* ANNOUNCEMENT_MARK = ":::";

// Every announcement, in the order of start-up and shut-down.
const std::vector<std::string> ALL_ANNOUNCEMENTS = {
    "::: Initialization : VornCommandConsole (starting)",
    "::: Initialization : CommandSystem (starting)",
    "::: Initialization : CommandSystem (finished)",
    "::: Initialization : VornCommandConsole (finished)",
    "::: Initialization of VornRendererBasic_OpenGL starting...",
    "::: Initialization of VornRendererBasic_OpenGL finished.",
    "::: Initialization : VornInputBasic_SDL (starting)",
    "::: Initialization : VornInputBasic_SDL (finished)",
    "::: Initialization : VornSoundBasic_SDL (starting)",
    "::: Initialization : VornSoundBasic_SDL (finished)",
    "::: Initialization : VornUIBasic (starting)",
    "::: Initialization : VornUIBasic (finished)",
    "::: Shutdown : VornCommandConsole (starting)",
    "::: Shutdown : CommandSystem (starting)",
    "::: Shutdown : CommandSystem (finished)",
    "::: Shutdown : VornCommandConsole (finished)",
    "::: Shutdown : VornSoundBasic_SDL (starting)",
    "::: Shutdown : VornSoundBasic_SDL (finished)",
    "::: Shutdown : VornInputBasic_SDL (starting)",
    "::: Shutdown : VornInputBasic_SDL (finished)",
    "::: Shutdown : VornUIBasic (starting)",
    "::: Shutdown : VornUIBasic (finished)",
};

// What the log keeps: from the console's own end of start-up to the start of its shut-down.
std::vector<std::string> GetLoggedAnnouncements()
{
    auto first = std::find(ALL_ANNOUNCEMENTS.begin(), ALL_ANNOUNCEMENTS.end(),
                           "::: Initialization : VornCommandConsole (finished)");
    auto last =
        std::find(ALL_ANNOUNCEMENTS.begin(), ALL_ANNOUNCEMENTS.end(), "::: Shutdown : VornCommandConsole (starting)");
    return std::vector<std::string>(first, last + 1);
}

std::string MakeScript(const std::string& line)
{
    return "<ExecuteScript>\n\t<Execute>" + line + "</Execute>\n</ExecuteScript>\n";
}

// Each line's text from its ":::" on, in order.
std::vector<std::string> GetAnnouncements(const std::string& text)
{
    std::vector<std::string> announcements;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        size_t mark = line.find(ANNOUNCEMENT_MARK);
        if (mark != std::string::npos) {
            announcements.push_back(line.substr(mark));
        }
    }
    return announcements;
}

bool Contains(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

class QuillonProgram : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string shaders = m_folder.GetPath("data/Global/Shaders");
        std::filesystem::create_directories(shaders);
        std::filesystem::copy(QUILLON_SHADER_FOLDER, shaders, std::filesystem::copy_options::recursive);
    }

    // The shipped data folder, the demo game and the autoexec script that loads it included.
    void CopyShippedDataFolder()
    {
        std::filesystem::copy(QUILLON_DATA_FOLDER, m_folder.GetPath("data"),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

    // The user-data folder's name holds a dash, which only a properly rebuilt command line carries through.
    std::string GetUserDataFolder() const { return m_folder.GetPath("user-data"); }
    std::string ReadLog() const { return ReadWholeFile(GetUserDataFolder() + "/application.log.txt"); }

    ProgramRunResult RunQuillon(ProgramRunner& runner, const std::function<void(int)>& whileRunning = {})
    {
        return runner.Run({"-userBaseDir", GetUserDataFolder(), "-windowed", "640"}, PROGRAM_RUN_TIME_LIMIT,
                          whileRunning);
    }
    ProgramRunResult RunQuillon(const std::function<void(int)>& whileRunning = {})
    {
        ProgramRunner runner(QUILLON_PROGRAM_PATH, m_folder.GetPath());
        return RunQuillon(runner, whileRunning);
    }
    // Once a script's profiling has stopped (only frames can stop it), the window system asks the program to
    // quit: SIGTERM arrives as the window system's quit message, as closing the window does.
    ProgramRunResult RunQuillonUntilProfilingStops(bool& hasAskedToQuit)
    {
        hasAskedToQuit = false;
        return RunQuillon([&](int processId) {
            if (!hasAskedToQuit && Contains(ReadLog(), "Profiling stopped.")) {
                kill(processId, SIGTERM);
                hasAskedToQuit = true;
            }
        });
    }

    TemporaryFolder m_folder;
};

} // namespace

TEST_F(QuillonProgram, StartsEveryModuleAndShutsThemDownInOrderWhenTheAutoexecScriptQuits)
{
    m_folder.AddFile("data/autoexec.ExecuteScript.xml", MakeScript("Quit"));

    ProgramRunResult result = RunQuillon();

    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string log = ReadLog();
    EXPECT_EQ(GetAnnouncements(log), GetLoggedAnnouncements()) << log;
    EXPECT_EQ(GetAnnouncements(result.standardError), ALL_ANNOUNCEMENTS) << result.standardError;
    EXPECT_TRUE(Contains(log, "> Quit")) << log;
}

// Profiling for three frames ends with a line in the log: only frames can get it there. Then the window
// system asks the program to quit (SIGTERM arrives as the window system's quit message), as closing the
// window does.
TEST_F(QuillonProgram, RunsFramesUntilTheWindowSystemAsksItToQuit)
{
    m_folder.AddFile("data/autoexec.ExecuteScript.xml", MakeScript("Core.StartProfiling all 3"));
    bool hasAskedToQuit = false;

    ProgramRunResult result = RunQuillonUntilProfilingStops(hasAskedToQuit);

    ASSERT_TRUE(hasAskedToQuit) << result.standardError;
    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string log = ReadLog();
    EXPECT_TRUE(Contains(log, "Profiling started on all for 3 frames.")) << log;
    EXPECT_EQ(GetAnnouncements(log), GetLoggedAnnouncements()) << log;
    EXPECT_EQ(GetAnnouncements(result.standardError), ALL_ANNOUNCEMENTS) << result.standardError;
}

// The global spline files are loaded at start-up; a broken one ends the program with the parser's report
// naming the file, before any frame and without the shut-down.
TEST_F(QuillonProgram, ReportsABrokenDataFileAndExitsWithAFailureStatus)
{
    m_folder.AddFile("data/Global/Splines/Broken.Spline.xml", "<SplineDefinition>\n\t<Point>\n</SplineDefinition>\n");
    m_folder.AddFile("data/autoexec.ExecuteScript.xml", MakeScript("Quit"));

    ProgramRunResult result = RunQuillon();

    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 1) << result.standardError;
    const std::string log = ReadLog();
    EXPECT_TRUE(Contains(log, "SYSTEM ERROR:  ")) << log;
    EXPECT_TRUE(Contains(log, "Broken.Spline.xml")) << log;
    EXPECT_TRUE(Contains(result.standardError, "Broken.Spline.xml")) << result.standardError;
    EXPECT_FALSE(Contains(log, "> Quit")) << log;
    EXPECT_FALSE(Contains(log, "::: Shutdown")) << log;
}

// The shipped data folder as it is, with a script that quits: every global file loads (the splines and the
// animation sets among them) with no red line and no element left unread. Where the machine has no sound
// card, the audio library's own complaints stay off standard error.
TEST_F(QuillonProgram, StartsOnTheShippedDataWithoutARedLineAndExitsCleanlyOnQuit)
{
    std::filesystem::copy(QUILLON_DATA_FOLDER, m_folder.GetPath("data"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    m_folder.AddFile("data/autoexec.ExecuteScript.xml", MakeScript("Quit"));

    ProgramRunResult result = RunQuillon();

    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string log = ReadLog();
    const std::string htmlLog = ReadWholeFile(GetUserDataFolder() + "/application.log.html");
    EXPECT_TRUE(Contains(log, "Added PropertyAnimationDefinition BannerSwoop")) << log;
    EXPECT_TRUE(Contains(log, "> Quit")) << log;
    EXPECT_FALSE(Contains(htmlLog, "color:rgb(255,0,0)")) << htmlLog;
    EXPECT_FALSE(Contains(log, "Unused elements")) << log;
    EXPECT_FALSE(Contains(result.standardError, "ERROR")) << result.standardError;
    EXPECT_FALSE(Contains(result.standardError, "ALSA lib")) << result.standardError;
    EXPECT_EQ(GetAnnouncements(result.standardError), ALL_ANNOUNCEMENTS) << result.standardError;
}

// The particle pool exists from the program's start: the report of a fresh pool, with the shipped effects
// loaded and none playing.
TEST_F(QuillonProgram, DumpsTheFreshParticlePoolFromTheAutoexecScript)
{
    std::filesystem::create_directories(m_folder.GetPath("data/Global/UI"));
    std::filesystem::copy(std::string(QUILLON_DATA_FOLDER) + "/Global/Effects", m_folder.GetPath("data/Global/Effects"),
                          std::filesystem::copy_options::recursive);
    // The editor's window, which the program makes at every start.
    std::filesystem::copy(std::string(QUILLON_DATA_FOLDER) + "/Global/UI/Editor.Layout.xml",
                          m_folder.GetPath("data/Global/UI/Editor.Layout.xml"));
    m_folder.AddFile("data/autoexec.ExecuteScript.xml",
                     "<ExecuteScript>\n\t<Execute>Effects.DumpParticles</Execute>\n\t<Execute>Quit</Execute>\n"
                     "</ExecuteScript>\n");

    ProgramRunResult result = RunQuillon();

    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string log = ReadLog();
    for (const char* line :
         {"Particle Memory System:\n", "   50000 Max particles\n", "     120 Particle size in bytes\n",
          "  6000000 Total memory in bytes\n", "       0 Allocated blocks\n", "       1 Available blocks\n",
          "   50000 Largest Available block (in particles)\n"}) {
        EXPECT_TRUE(Contains(log, line)) << line << log;
    }
    EXPECT_FALSE(Contains(result.standardError, "ERROR")) << result.standardError;
}

namespace {

// An X server of the test's own, which the test can take away: Xvfb picks a free display and writes its number.
class OwnXServer
{
public:
    OwnXServer()
    {
        int numberPipe[2];
        if (pipe(numberPipe) != 0) {
            return;
        }
        m_process = fork();
        if (m_process == 0) {
            close(numberPipe[0]);
            const std::string fd = std::to_string(numberPipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(numberPipe[1]);
        char text[16] = {};
        const ssize_t length = m_process > 0 ? read(numberPipe[0], text, sizeof text - 1) : -1;
        close(numberPipe[0]);
        if (length > 0) {
            m_display = ":" + std::to_string(std::atoi(text));
        }
    }
    ~OwnXServer() { Kill(); }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // Empty when the server did not start.
    const std::string& GetDisplay() const { return m_display; }
    void Kill()
    {
        if (m_process > 0) {
            kill(m_process, SIGKILL);
            waitpid(m_process, nullptr, 0);
            m_process = -1;
        }
    }

private:
    pid_t m_process = -1;
    std::string m_display;
};

} // namespace

// The display going away under a running program (its X server killed) ends the program at once with a
// failure status. It once hung for ever: Xlib's exit ran the handler that closes the windows, which waited
// for the dead server.
TEST_F(QuillonProgram, EndsAtOnceWhenItsDisplayGoesAway)
{
    m_folder.AddFile("data/autoexec.ExecuteScript.xml", MakeScript("Core.StartProfiling all 3"));
    OwnXServer server;
    ASSERT_FALSE(server.GetDisplay().empty()) << "Xvfb did not start";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, m_folder.GetPath());
    runner.UseDisplay(server.GetDisplay());

    bool hasKilledTheServer = false;
    ProgramRunResult result = RunQuillon(runner, [&](int /*processId*/) {
        if (!hasKilledTheServer && Contains(ReadLog(), "Profiling stopped.")) {
            server.Kill();
            hasKilledTheServer = true;
        }
    });

    ASSERT_TRUE(hasKilledTheServer) << result.standardError;
    ASSERT_TRUE(result.hasExited) << "killed at the time limit: " << result.standardError;
    EXPECT_EQ(result.exitStatus, 1) << result.standardError;
    EXPECT_TRUE(Contains(result.standardError, "The connection to the display was lost: the program ends."))
        << result.standardError;
}

TEST_F(QuillonProgram, SaysSoAndExitsWithAFailureStatusWithoutADisplay)
{
    m_folder.AddFile("data/autoexec.ExecuteScript.xml", MakeScript("Quit"));
    ProgramRunner runner(QUILLON_PROGRAM_PATH, m_folder.GetPath());
    runner.RemoveDisplay();

    ProgramRunResult result = RunQuillon(runner);

    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 1) << result.standardError;
    EXPECT_TRUE(Contains(result.standardError, "[No display] Quillon needs a display for its window"))
        << result.standardError;
    EXPECT_TRUE(Contains(ReadLog(), "SYSTEM ERROR:  No display")) << ReadLog();
}

// The shipped autoexec script loads the default font and the demo game, whose load script opens its first
// map (which loads the gem's sound) without a red or an orange line (the global tile material and entity
// type files ship); the user's own autoexec script, run after it, quits.
TEST_F(QuillonProgram, LoadsTheDemoGameAndOpensItsFirstMap)
{
    CopyShippedDataFolder();
    m_folder.AddFile("user-data/autoexec.ExecuteScript.xml", MakeScript("Quit"));

    ProgramRunResult result = RunQuillon();

    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string log = ReadLog();
    EXPECT_TRUE(Contains(log, "Loading game in folder Data/Demo...")) << log;
    EXPECT_TRUE(Contains(log, "Opening map \"The First Room\" (Level1)...")) << log;
    EXPECT_TRUE(Contains(log, "Loaded game \"Quillon Demo\" by the Quillon team (from folder: Data/Demo).")) << log;
    EXPECT_LT(log.find("Opening map"), log.find("Loaded game")) << log;
    EXPECT_TRUE(Contains(log, "> Quit")) << log;
    EXPECT_EQ(GetAnnouncements(log), GetLoggedAnnouncements()) << log;
    const std::string htmlLog = ReadWholeFile(GetUserDataFolder() + "/application.log.html");
    EXPECT_FALSE(Contains(htmlLog, "color:rgb(255,0,0)")) << htmlLog;
    EXPECT_FALSE(Contains(htmlLog, "color:rgb(255,128,0)")) << htmlLog;
    EXPECT_FALSE(Contains(result.standardError, "ERROR")) << result.standardError;
    EXPECT_FALSE(Contains(log, "No entity type definitions loaded from missing file")) << log;
}

// A broken map of the demo game ends the program at start-up with the report naming the file.
TEST_F(QuillonProgram, ExitsWithAFailureStatusNamingABrokenMapOfTheDemoGame)
{
    CopyShippedDataFolder();
    m_folder.AddFile("data/Demo/Maps/Level1.Map.xml",
                     "<Map maximumCoordinates=\"3,3\"><TilesInThisMap><Tile position=\"1,1\" tileMaterial=\"Lava\"/>"
                     "</TilesInThisMap></Map>\n");
    m_folder.AddFile("user-data/autoexec.ExecuteScript.xml", MakeScript("Quit"));

    ProgramRunResult result = RunQuillon();

    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 1) << result.standardError;
    EXPECT_TRUE(Contains(result.standardError, "Invalid Tile Material!")) << result.standardError;
    EXPECT_TRUE(Contains(result.standardError, "data/Demo/Maps/Level1.Map.xml")) << result.standardError;
    const std::string log = ReadLog();
    EXPECT_TRUE(Contains(log, "SYSTEM ERROR:  Invalid Tile Material!")) << log;
    EXPECT_FALSE(Contains(log, "Loaded game")) << log;
    EXPECT_FALSE(Contains(log, "> Quit")) << log;
}

// Started from a folder without data/ (the built program run from elsewhere), it names the folder it looked
// in and fails at once: no window, no modules.
TEST_F(QuillonProgram, StartedWhereThereIsNoDataFolderSaysSoAndExitsWithAFailureStatus)
{
    TemporaryFolder elsewhere;
    ProgramRunner runner(QUILLON_PROGRAM_PATH, elsewhere.GetPath());

    ProgramRunResult result = RunQuillon(runner);

    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 1) << result.standardError;
    const std::string folder = std::filesystem::canonical(elsewhere.GetPath()).string();
    EXPECT_TRUE(Contains(result.standardError,
                         "[No data folder] No data folder was found in the working folder " + folder + "."))
        << result.standardError;
    EXPECT_FALSE(Contains(result.standardError, ":::")) << result.standardError;
}

// The spline editor opened from the console on the shipped spline: a copy saved under a plain name lands
// beside it, a name that climbs out of the folder is refused, and nothing else in the data folder changes.
TEST_F(QuillonProgram, TheSplineEditorSavesACopyBesideTheShippedSplineAndNothingOutsideItsFolder)
{
    CopyShippedDataFolder();
    m_folder.AddFile("data/autoexec.ExecuteScript.xml", "<ExecuteScript>\n"
                                                        "\t<Execute>Core.ToggleSplineEditor</Execute>\n"
                                                        "\t<Execute>Spline.Edit Swoop</Execute>\n"
                                                        "\t<Execute>Spline.SaveAs Copy 0</Execute>\n"
                                                        "\t<Execute>Spline.SaveAs ../Escape</Execute>\n"
                                                        "\t<Execute>Quit</Execute>\n"
                                                        "</ExecuteScript>\n");
    const std::string data = m_folder.GetPath("data");
    auto listDataFolder = [&data] {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            files.push_back(std::filesystem::relative(entry.path(), data).string());
        }
        std::sort(files.begin(), files.end());
        return files;
    };
    std::vector<std::string> expectedFiles = listDataFolder();
    expectedFiles.push_back("Global/Splines/Copy.Spline.xml");
    std::sort(expectedFiles.begin(), expectedFiles.end());

    ProgramRunResult result = RunQuillon();

    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string copy = ReadWholeFile(data + "/Global/Splines/Copy.Spline.xml");
    EXPECT_TRUE(Contains(copy, "name=\"Copy\" version=\"1\" totalParametricLength=\"4\"")) << copy;
    EXPECT_TRUE(Contains(copy, "endPos=\"520,0\"")) << copy;
    EXPECT_EQ(listDataFolder(), expectedFiles);
    const std::string log = ReadLog();
    EXPECT_TRUE(Contains(log, "Saved spline Swoop to Copy")) << log;
    EXPECT_TRUE(Contains(log, "ERROR: Spline.SaveAs needs a plain name, without folders or \"..\": ../Escape")) << log;
    EXPECT_TRUE(Contains(log, "> Quit")) << log;
}

// Opened over running frames on the shipped data with its main font, the editor draws without a complaint.
TEST_F(QuillonProgram, TheSplineEditorRunsOverFramesWithoutARedLine)
{
    CopyShippedDataFolder();
    m_folder.AddFile("data/autoexec.ExecuteScript.xml",
                     MakeScript("Core.ToggleSplineEditor; Spline.Edit Swoop; Core.StartProfiling all 3"));
    bool hasAskedToQuit = false;

    ProgramRunResult result = RunQuillonUntilProfilingStops(hasAskedToQuit);

    ASSERT_TRUE(hasAskedToQuit) << result.standardError;
    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    const std::string htmlLog = ReadWholeFile(GetUserDataFolder() + "/application.log.html");
    EXPECT_FALSE(Contains(htmlLog, "color:rgb(255,0,0)")) << htmlLog;
    EXPECT_FALSE(Contains(result.standardError, "ERROR")) << result.standardError;
}

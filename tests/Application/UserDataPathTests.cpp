// Where user data lives: the user base folder from the command line, or else the program's folder in the
// user's application-data folder, and the console command that switches modes.
#include "Application/VornApplicationBasic_SDL.h"
#include "ApplicationTestSupport.h"
#include "Core/CommandLineOptions.h"
#include "support/CommandLineForTest.h"
#include "support/ConsoleCapture.h"
#include "support/EnvironmentVariableForTest.h"

#include <gtest/gtest.h>

// A named folder comes back ending in a separator, with one appended only when it has none, and is
// announced by a single green console line. The option name matches in lower case too, and the
// quotes around a value are dropped.
TEST(VornApplicationBasic, TakesTheUserBaseFolderFromTheCommandLineEndingInASeparator)
{
    struct Case
    {
        const char* commandLine;
        const char* folder;
    };
    const Case cases[] = {
        {"-userBaseDir /home/ann/saves", "/home/ann/saves/"},
        {"-userBaseDir /home/ann/saves/", "/home/ann/saves/"},
        {"-userBaseDir C:\\Saves\\", "C:\\Saves\\"},
        {"-windowed 800 600 -userbasedir \"/tmp/my-saves\"", "/tmp/my-saves/"},
        {"-userBaseDir", ""},
        {"-fullscreen", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.commandLine);
        CommandLineForTest commandLine(testCase.commandLine);
        ConsoleCapture console;
        VornApplicationBasic_SDL application;
        EXPECT_EQ(application.GetCustomUserBaseFolder(), testCase.folder);
        // An empty expected folder marks the cases that have no value, where nothing may be
        // printed.
        if (*testCase.folder) {
            ASSERT_EQ(console.lines.size(), 1u);
            EXPECT_EQ(console.lines[0].text,
                      std::string("Got custom user base dir from command line: \"") + testCase.folder + "\"\n");
            EXPECT_TRUE(console.lines[0].hasColor);
            EXPECT_EQ(console.lines[0].color.r, 0);
            EXPECT_EQ(console.lines[0].color.g, 255); // green
            EXPECT_EQ(console.lines[0].color.b, 0);
        } else {
            EXPECT_TRUE(console.lines.empty());
        }
    }
}

TEST(VornApplicationBasic_SDL, TheUserBaseFolderIsTheUserDataPath)
{
    // XDG_DATA_HOME is set so that the test shows the command-line folder wins over it, without
    // the folder name being appended.
    EnvironmentVariableForTest dataHome("XDG_DATA_HOME", "/srv/data");
    CommandLineForTest commandLine("-userBaseDir /home/ann/saves");
    VornApplicationBasic_SDL application;
    application.SetUserDataFolderName("Quillon/");
    EXPECT_EQ(application.GetUserDataPath(), "/home/ann/saves/");
}

// Without a user base folder the path is XDG_DATA_HOME followed by the folder name, or, once that
// variable is unset, HOME/.local/share followed by the folder name.
TEST(VornApplicationBasic_SDL, WithoutAUserBaseFolderTheUserDataLivesInTheApplicationDataFolder)
{
    CommandLineForTest commandLine("");
    VornApplicationBasic_SDL application;
    application.SetUserDataFolderName("Quillon/");
    {
        EnvironmentVariableForTest dataHome("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(application.GetUserDataPath(), "/srv/data/Quillon/");
    }
    // Unsetting the variable here forces the HOME fallback for the second check.
    EnvironmentVariableForTest dataHome("XDG_DATA_HOME", nullptr);
    EnvironmentVariableForTest home("HOME", "/home/ann");
    EXPECT_EQ(application.GetUserDataPath(), "/home/ann/.local/share/Quillon/");
}

TEST(VornApplicationBasic, StartupRegistersTheToggleFullscreenCommand)
{
    VornApplicationBasic_SDL application;
    application.Startup();
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    // The filter is given in lower case, while the name comes back in its registered spelling,
    // ToggleFullscreen.
    VornEventSystem::GetInstance().GetRegisteredCommandNames(names, true, "togglefullscreen", &descriptions);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "ToggleFullscreen");
    EXPECT_EQ(descriptions[0], "Toggle between windowed and fullscreen modes");
}

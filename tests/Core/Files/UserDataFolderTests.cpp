/*
 * Tests how the user data folder is chosen, read from the command line and created on disk.
 * ChooseUserDataPath gets a custom folder, an application data folder and a subfolder name.
 * GetCustomUserBaseFolder reads the -userBaseDir option from the command line that
 * CommandLineForTest puts in place. CreateFolderWithParents runs inside a TemporaryFolder.
 */
#include "Core/CommandLineOptions.h"
#include "Core/Files/UserDataFolder.h"

#include "support/CommandLineForTest.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ChooseUserDataPath, PrefersTheCustomBaseFolderThenTheApplicationDataFolder)
{
    struct Case
    {
        const char* custom;
        const char* applicationData;
        const char* expected;
    };
    // A non-empty custom folder wins as given, without the subfolder name. Otherwise the subfolder
    // is appended to the application data folder, with a '/' added only when that folder lacks
    // one, as the second and third cases show.
    const Case cases[] = {
        {"/games/saves/", "/home/ann/.local/share", "/games/saves/"},
        {"", "/home/ann/.local/share", "/home/ann/.local/share/Quillon/"},
        {"", "/home/ann/data/", "/home/ann/data/Quillon/"},
        {"", "", "Quillon/"}, // nowhere to put it but the working folder
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseUserDataPath(c.custom, c.applicationData, "Quillon/"), c.expected) << c.custom;
    }
}

TEST(GetCustomUserBaseFolder, EndsTheCommandLineFolderWithOneSeparator)
{
    struct Case
    {
        const char* commandLine;
        const char* expected;
    };
    // The option name matches in any letter case. A missing trailing separator becomes '/', while
    // an existing '/' or '\\' is kept. An option without a value, or no option at all, gives an
    // empty string.
    const Case cases[] = {
        {"-userBaseDir /games/saves", "/games/saves/"},
        {"-userbasedir /games/saves/", "/games/saves/"},
        {"-userBaseDir C:\\Games\\", "C:\\Games\\"},
        {"-userBaseDir", ""},
        {"-windowed 800 600", ""},
    };
    for (const Case& c : cases) {
        // The command line object lives for one pass of the loop, so each case's text is in place
        // while GetCustomUserBaseFolder runs.
        CommandLineForTest commandLine(c.commandLine);
        EXPECT_EQ(GetCustomUserBaseFolder(), c.expected) << c.commandLine;
    }
}

TEST(CreateFolderWithParents, MakesEveryMissingFolderAndAcceptsAnExistingOne)
{
    TemporaryFolder root;
    std::string nested = root.GetPath("share/Quillon/");
    EXPECT_TRUE(CreateFolderWithParents(nested));
    EXPECT_TRUE(std::filesystem::is_directory(root.GetPath("share/Quillon")));
    // A second call on a folder that now exists still reports success.
    EXPECT_TRUE(CreateFolderWithParents(nested));

    // A plain file standing where a parent folder must go makes creation fail.
    root.AddFile("blocked", "a file, not a folder");
    EXPECT_FALSE(CreateFolderWithParents(root.GetPath("blocked/Quillon")));
}

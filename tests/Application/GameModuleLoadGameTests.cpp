#include "Application/VornGameModule.h"
#include "support/ConsoleCapture.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

// The game controller is not built yet: a game folder is looked for, and a found one is refused with a line
// that says why.
class GameModuleLoadGame : public testing::Test
{
protected:
    TemporaryFolder m_folder;
    WorkingFolderChange m_workingFolder{m_folder.GetPath()};
    ConsoleCapture m_console;
    VornGameModule m_game;
};

TEST_F(GameModuleLoadGame, NamesThePathItLookedForWhenTheFolderHasNoGameFile)
{
    m_folder.AddFolder("data/Empty");

    m_game.LoadGame("Empty");

    ASSERT_EQ(m_console.lines.size(), 2u);
    EXPECT_EQ(m_console.lines[0].text, "Loading game in folder Data/Empty...\n");
    EXPECT_EQ(m_console.lines[1].text, "ERROR: Failed to load game 'Empty'!  Could not find Game.xml game definition "
                                       "file; was looking for it here:\n    data/Empty/Game.xml\n");
    EXPECT_EQ(m_console.lines[1].color.r, 255);
    EXPECT_EQ(m_console.lines[1].color.g, 0);
    EXPECT_EQ(m_game.GetMode(), VornGameModule::GAME_MODE_NONE);
}

TEST_F(GameModuleLoadGame, SaysThatGamesCannotBePlayedYetWhenTheGameFileIsThere)
{
    m_folder.AddFile("data/Quest/Game.xml", "<Game name=\"Quest\"/>\n");

    m_game.LoadGame("Quest");

    ASSERT_EQ(m_console.lines.size(), 2u);
    EXPECT_EQ(m_console.lines[1].text,
              "ERROR: Cannot play the game in folder Data/Quest: this build of Quillon has no game support yet.\n");
    EXPECT_EQ(m_game.GetMode(), VornGameModule::GAME_MODE_NONE);
}

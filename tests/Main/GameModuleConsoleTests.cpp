// The game module run in this process as the program runs it, on a copy of the shipped data (its autoexec
// script loads the demo), with lines typed into the real console through the input module: the console key,
// the characters and Return.
#include "Application/VornGameModule.h"
#include "Console/VornCommandConsoleBasic.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornConsoleInterface.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "gamecode/Game/QuillonGame.h"

#include "support/CommandLineForTest.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

namespace {

class GameModuleConsole : public ::testing::Test
{
protected:
    GameModuleConsole()
    {
        std::filesystem::copy(QUILLON_DATA_FOLDER, m_folder.GetPath("data"), std::filesystem::copy_options::recursive);
    }

    void PressKey(int code)
    {
        VornInputInterface* input = VornInputInterface::GetCurrentInstance();
        input->ProcessInputEvent(INPUT_EVENT_KEYDOWN, code, 0);
        input->ProcessInputEvent(INPUT_EVENT_KEYUP, code, 0);
    }

    // The line typed and entered, then a frame, which moves what it printed into the console's log.
    void EnterLine(VornGameModule& game, const std::string& line)
    {
        for (char c : line) {
            VornInputInterface::GetCurrentInstance()->ProcessInputEvent(INPUT_EVENT_CHAR, c, 0);
        }
        PressKey(KEY_RETURN);
        game.RunFrame();
    }

    static VornCommandConsoleBasic& GetConsole()
    {
        return dynamic_cast<VornCommandConsoleBasic&>(*VornConsoleInterface::GetCurrentInstance());
    }

    // The newest line of the log with that text; null for none.
    static const ConsoleLine* FindLogLine(const std::string& text)
    {
        const VornCommandConsoleBasic& console = GetConsole();
        for (int index = console.GetTotalLineCount() - 1; index >= 0; --index) {
            const ConsoleLineEntry* entry = console.GetStoredLine(index);
            if (entry && entry->m_line.GetText() == text) {
                return &entry->m_line;
            }
        }
        return nullptr;
    }

    static int CountLogLines(const std::string& text)
    {
        const VornCommandConsoleBasic& console = GetConsole();
        int count = 0;
        for (int index = 0; index < console.GetTotalLineCount(); ++index) {
            const ConsoleLineEntry* entry = console.GetStoredLine(index);
            count += entry && entry->m_line.GetText() == text ? 1 : 0;
        }
        return count;
    }

    TemporaryFolder m_folder;
    WorkingFolderChange m_workingFolder{m_folder.GetPath()};
    CommandLineForTest m_commandLine{"-windowed 640 -userBaseDir " + m_folder.GetPath("user")};
};

} // namespace

// A mistyped folder leaves the expanded console open over the game still loaded, its error in the log; a
// game that loads closes it.
TEST_F(GameModuleConsole, AFailedLoadGameLeavesTheExpandedConsoleOpenAndALoadedOneClosesIt)
{
    VornGameModule game;
    game.Startup();
    ASSERT_NE(game.GetLoadedGame(), nullptr);
    ASSERT_EQ(game.GetLoadedGame()->GetFolderName(), "Demo");
    game.RunFrame();
    PressKey(KEY_OEM_3);
    ASSERT_TRUE(GetConsole().IsCommandLineOpen());
    ASSERT_TRUE(GetConsole().IsConsoleExpanded());

    EnterLine(game, "LoadGame Deom");

    const ConsoleLine* error = FindLogLine("ERROR: Failed to load game 'Deom'!  Could not find Game.xml game "
                                           "definition file; was looking for it here:");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->m_color.r, 255);
    EXPECT_EQ(error->m_color.g, 0);
    EXPECT_TRUE(GetConsole().IsCommandLineOpen());
    EXPECT_TRUE(GetConsole().IsConsoleExpanded());
    ASSERT_NE(game.GetLoadedGame(), nullptr);
    EXPECT_EQ(game.GetLoadedGame()->GetFolderName(), "Demo");

    const std::string loaded = "Loaded game \"Quillon Demo\" by the Quillon team (from folder: Data/Demo).";
    const int loadsBefore = CountLogLines(loaded);
    EnterLine(game, "LoadGame Demo");

    EXPECT_EQ(CountLogLines(loaded), loadsBefore + 1);
    EXPECT_FALSE(GetConsole().IsCommandLineOpen());
    EXPECT_FALSE(GetConsole().IsConsoleExpanded());
    game.Shutdown();
}

// The README's example of a script, typed as it gives it, runs the script shipped in data/: its alias, then both
// commands of its second line.
TEST_F(GameModuleConsole, TheReadmesExecLineRunsTheShippedGreetingsScript)
{
    VornGameModule game;
    game.Startup();
    game.RunFrame();
    PressKey(KEY_OEM_3);

    EnterLine(game, "Exec Scripts/Greetings.ExecuteScript.xml");

    EXPECT_NE(FindLogLine("Aliased \"$hi\" to mean \"Echo hello\""), nullptr);
    EXPECT_NE(FindLogLine("hello world"), nullptr);
    EXPECT_NE(FindLogLine("two commands on one line"), nullptr);
    game.Shutdown();
}

// Failing lines as the README tells of them: most print a red line, the window commands of the toolkit a plain
// one for a name no window has, and none ends the program.
TEST_F(GameModuleConsole, AFailingLinePrintsARedLineExceptAWindowCommandOfANameNoWindowHas)
{
    struct FailingLine
    {
        const char* line;
        const char* printed;
        bool isRed;
    };
    const FailingLine cases[] = {
        {"Nope", "ERROR: Unknown command \"Nope\"; type HELP for a list of commands.", true},
        {"$nope", "ERROR: Unknown command alias \"$nope\"; type ALIASES for a list of currently defined aliases.",
         true},
        {"UIB.DeleteWidget NoSuchWidget",
         "ERROR: Could not delete widget; no widget found whose Handle ID# or Name matches \"NoSuchWidget\"", true},
        {"UIB.PushWindow NoSuchWindow", "Invalid window handle or name NoSuchWindow for UIB.PushWindow.", false},
        {"UIB.PopWindow NoSuchWindow", "Invalid window handle or name NoSuchWindow for UIB.PopWindow.", false},
    };
    VornGameModule game;
    game.Startup();
    game.RunFrame();
    PressKey(KEY_OEM_3);
    for (const FailingLine& failing : cases) {
        SCOPED_TRACE(failing.line);
        EnterLine(game, failing.line);
        const ConsoleLine* printed = FindLogLine(failing.printed);
        ASSERT_NE(printed, nullptr);
        const Rgba expected = failing.isRed ? ConsoleColors::ERROR_RED : GetConsole().GetDefaultTextColor();
        EXPECT_EQ(std::make_tuple(printed->m_color.r, printed->m_color.g, printed->m_color.b),
                  std::make_tuple(expected.r, expected.g, expected.b));
    }
    EXPECT_NE(game.GetLoadedGame(), nullptr);
    game.Shutdown();
}

// SetTestEffect takes a name no effect has without a word; Home, once the console is closed, plays it and only
// then is the name reported.
TEST_F(GameModuleConsole, SetTestEffectOfANameNoEffectHasSaysNothingUntilHomePlaysIt)
{
    VornGameModule game;
    game.Startup();
    game.RunFrame();
    PressKey(KEY_OEM_3);
    const int linesBefore = GetConsole().GetTotalLineCount();

    EnterLine(game, "SetTestEffect Nope");

    EXPECT_EQ(game.GetTestEffectName(), "Nope");
    ASSERT_EQ(GetConsole().GetTotalLineCount(), linesBefore + 1);
    EXPECT_EQ(GetConsole().GetStoredLine(linesBefore)->m_line.GetText(), "> SetTestEffect Nope");

    PressKey(KEY_OEM_3);
    ASSERT_FALSE(GetConsole().IsCommandLineOpen());
    EXPECT_TRUE(game.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_HOME));
    game.RunFrame();

    const ConsoleLine* missing =
        FindLogLine("Missing effect definition: Error: Unable to find particle effect definition \"Nope\"!");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->m_color.r, 255);
    EXPECT_EQ(missing->m_color.g, 0);
    game.Shutdown();
}

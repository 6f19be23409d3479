// The console's own commands, typed on the command line.
#include "ConsoleFixture.h"

#include "Core/Diagnostics/VornException.h"
#include "Core/Interfaces/ConsoleOutput.h"

#include "support/VornFailure.h"

namespace {

// Hears what Find announces.
class FindListener : public EventRecipient
{
public:
    // Registers for the event that Find fires whenever it changes the search text.
    FindListener() { RegisterEvent("OnConsoleFindSubstringChanged", this, &FindListener::OnChanged); }
    void OnChanged(NamedProperties& args) { args.Get("findSubstring", m_heard); }

    // Starts as "(nothing)" so a test can tell whether the event fired at all, including an empty
    // text.
    std::string m_heard = "(nothing)";
};

using ConsoleCommands = ConsoleTest;

} // namespace

TEST_F(ConsoleCommands, EchoPrintsItsArgumentTextUnchangedInTheDefaultColour)
{
    // Only the one blank after the command name is dropped; the rest of the arguments, including
    // leading and trailing blanks, are printed as typed.
    Enter("Echo   two  blanks ");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "  two  blanks ");
    EXPECT_EQ(ColorText(lines[1].color), DEFAULT_COLOR);

    Enter("echo");
    // Command names ignore case, and Echo without arguments prints an empty line.
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"> echo", ""}));
}

TEST_F(ConsoleCommands, ExecWithoutAFileNamePrintsItsUsage)
{
    Enter("Exec");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    // The first line is the echoed command, then three usage lines, all in the error colour.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].text, "ERROR:  correct usage is:   exec <fileName.ExecuteScript.xml> [UserData] [optional]");
    EXPECT_EQ(lines[2].text,
              "  if \"UserData\" is specified, exec will look for the named file in the OS's User Documents folder.");
    EXPECT_EQ(lines[3].text, "  if \"optional\" is specified, exec command is allowed to fail silently.");
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(ColorText(lines[i].color), ERROR_COLOR);
    }
}

TEST_F(ConsoleCommands, ExecOfAMissingFileWarnsUnlessOptional)
{
    Enter("Exec missing.ExecuteScript.xml");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 3u);
    // A bare file name is looked up under "data/". The load failure comes first, then the warning
    // in orange.
    EXPECT_EQ(lines[1].text, "FAILED TO LOAD ResourceStream from file \"data/missing.ExecuteScript.xml\".");
    EXPECT_EQ(lines[2].text, "WARNING: Could not execute file \"data/missing.ExecuteScript.xml\" - file not found!");
    EXPECT_EQ(ColorText(lines[2].color), "255,128,0,255");

    // OPTIONAL in any case silences the failure, and ';' lets the second command still run.
    Enter("Exec missing.ExecuteScript.xml OPTIONAL; Echo goes on");
    EXPECT_EQ(TakeNewTexts(),
              (std::vector<std::string>{"> Exec missing.ExecuteScript.xml OPTIONAL; Echo goes on", "goes on"}));
}

TEST_F(ConsoleCommands, ExecWithUserDataLooksInTheUserDataFolderWhateverTheWordOrder)
{
    m_userData.AddFile("share/Quillon/autoexec.ExecuteScript.xml", "<ExecuteScript/>\n");
    // UserData and optional are accepted in either order and in any case.
    const char* const lines[] = {"Exec autoexec.ExecuteScript.xml UserData optional",
                                 "Exec autoexec.ExecuteScript.xml optional userdata"};
    for (const char* line : lines) {
        Enter(line);
        std::vector<StoredConsoleLine> stored = TakeNewLines();
        ASSERT_EQ(stored.size(), 2u) << line;
        // The file resolves inside the fixture's temporary user-data folder and is reported in
        // green.
        EXPECT_EQ(stored[1].text, "Executing command file \"" + UserDataFile("autoexec.ExecuteScript.xml") + "\"...");
        EXPECT_EQ(ColorText(stored[1].color), "0,255,0,255");
    }
}

TEST_F(ConsoleCommands, HandlersFiredWithoutTheCommandPropertiesFailTheirCheck)
{
    struct Case
    {
        const char* command;
        const char* caption;
    };
    const Case cases[] = {
        {"Exec", "VornCommandConsoleBasic::Command_Exec"},
        {"Echo", "VornCommandConsoleBasic::Command_Echo"},
        {"Find", "VornCommandConsoleBasic::Command_Find"},
    };
    for (const Case& c : cases) {
        NamedProperties unrelated;
        unrelated.Set("other", 1);
        // Firing a command event directly, with properties that lack the command's own fields,
        // raises a VornException whose caption names the handler.
        VornException failure =
            CatchVornFailure([&] { VornEventSystem::GetInstance().FireEvent(c.command, unrelated); });
        EXPECT_EQ(failure.m_caption, c.caption);
    }
}

TEST_F(ConsoleCommands, FindCountsStoredLinesHoldingTheTextInAnyCase)
{
    FindListener listener;
    ConsolePrintf("Apple pie\nbanana\n");
    ConsolePrintfColored(Rgba::RED, "an APPLE tart\n");
    // Drops the printed lines so that the next take holds only Find's output.
    TakeNewLines();
    Enter("Find aPPle");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 2u);
    // The search text is lowercased, so "aPPle" becomes "apple", and matching ignores case.
    EXPECT_EQ(lines[1].text, "Find \"apple\" found 2 hit(s) in the console history.");
    EXPECT_EQ(ColorText(lines[1].color), "128,128,128,255");
    EXPECT_EQ(listener.m_heard, "apple");
    std::string stored;
    // Find also keeps the text in the core settings.
    EXPECT_EQ(m_coreProperties.Get("ConsoleFindSubstring", stored), PROPERTY_FETCH_OK);
    EXPECT_EQ(stored, "apple");

    // Without a text the highlight ends and nothing is counted.
    Enter("Find");
    // An empty Find prints only the echoed line, but still fires the event and writes the setting.
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"> Find"}));
    EXPECT_EQ(listener.m_heard, "");
    m_coreProperties.Get("ConsoleFindSubstring", stored);
    EXPECT_EQ(stored, "");
}

TEST_F(ConsoleCommands, ClearEmptiesTheLogOfTheCurrentConsole)
{
    ConsolePrintf("old line\n");
    TakeNewLines();
    Enter("Clear");
    // The count is read after a BeginFrame, as TakeNewLines does.
    m_console->BeginFrame();
    // Two lines remain after Clear: an empty one and the echoed "> Clear".
    ASSERT_EQ(m_console->GetTotalLineCount(), 2);
    EXPECT_EQ(m_console->GetStoredLine(0)->m_line.GetText(), "");
    EXPECT_EQ(m_console->GetStoredLine(1)->m_line.GetText(), "> Clear");
}

TEST_F(ConsoleCommands, ToggleConsoleFlipsOnlyTheVisibilityFlag)
{
    // Expanded mode keeps the line open, so neither Enter changes the mode being checked.
    m_console->SetCommandLineMode(true, true);
    Enter("ToggleConsole");
    EXPECT_TRUE(m_console->IsVisible());
    Enter("toggleconsole");
    EXPECT_FALSE(m_console->IsVisible());
    EXPECT_TRUE(m_console->IsCommandLineOpen());
    EXPECT_TRUE(m_console->IsConsoleExpanded());
}

TEST_F(ConsoleCommands, HelpListsTheConsoleCommandsWithTheirDescriptions)
{
    // "Ex" matches only Exec, which is listed with its registered description.
    Enter("Help Ex");
    EXPECT_EQ(TakeNewTexts(),
              (std::vector<std::string>{"> Help Ex", "Found 1 registered command events matching substring \"Ex\":",
                                        "  Exec  -  Load and execute command line strings in specified "
                                        "file"}));
}

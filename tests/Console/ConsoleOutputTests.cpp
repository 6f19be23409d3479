// What printing does: stored lines and their colours, categories, the ring, and both logs in the user-data
// folder.
#include "ConsoleFixture.h"

#include "Core/Interfaces/ConsoleOutput.h"

#include <filesystem>

namespace {

// The line a console stores when its start-up finishes; the tests expect it first in each log and
// last among a second console's stored lines.
constexpr const char* STARTED_LINE = "::: Initialization : VornCommandConsole (finished)";
// The opening and the style part of one paragraph in the HTML log; HTMLLine puts the colour
// between them.
constexpr const char* HTML_LINE_START = "<p style=\"color:rgb(";
constexpr const char* HTML_LINE_STYLE = ");margin:0px;font:12px arial,sans-serif;\">";

// Builds one expected HTML log line. For example, HTMLLine("255,0,0", "red") gives the opening,
// then 255,0,0, then the style, then red, then </p> and a newline. It takes only three colour
// numbers, because the log writes no alpha.
std::string HTMLLine(const char* rgb, const std::string& text)
{
    return std::string(HTML_LINE_START) + rgb + HTML_LINE_STYLE + text + "</p>\n";
}

using ConsoleOutput = ConsoleTest;

} // namespace

// Printing only queues the text: the total line count is unchanged until TakeNewLines stores the
// lines. ColorText writes a colour as r,g,b,a, and an uncoloured line takes the console's default
// colour.
TEST_F(ConsoleOutput, PrintedTextIsQueuedUntilTheFrameBeginsThenStoredInItsColour)
{
    int before = m_console->GetTotalLineCount();
    ConsolePrintf("Hello %d\n", 5);
    ConsolePrintfColored(Rgba::RED, "Alarm");
    EXPECT_EQ(m_console->GetTotalLineCount(), before);
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "Hello 5");
    EXPECT_EQ(ColorText(lines[0].color), DEFAULT_COLOR);
    EXPECT_EQ(lines[1].text, "Alarm");
    EXPECT_EQ(ColorText(lines[1].color), "255,0,0,255");

    // A new default colour affects only lines printed after it; the three-number Rgba comes out
    // with alpha 255.
    m_console->SetDefaultTextColor(Rgba(10, 20, 30));
    m_console->Printf("plain\n");
    EXPECT_EQ(ColorText(TakeNewLines()[0].color), "10,20,30,255");
}

// Each case passes through one print. "one\n\nthree" gives three lines, so text after the last
// newline is still stored. A lone newline gives one empty line, and an empty print stores nothing.
TEST_F(ConsoleOutput, EachNewlineEndsAStoredLine)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one\n", {"one"}},
        {"one\n\nthree", {"one", "", "three"}},
        {"\n", {""}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // The text goes in as a %s argument, so the case strings are never read as format strings.
        ConsolePrintf("%s", c.text);
        EXPECT_EQ(TakeNewTexts(), c.lines) << c.text;
    }
}

// Each stored line is written to stderr on its own, with the "CONSOLE: " prefix.
TEST_F(ConsoleOutput, EveryStoredLineAlsoGoesToTheDebuggerOutput)
{
    testing::internal::CaptureStderr();
    ConsolePrintf("first\nsecond\n");
    std::string debugOutput = testing::internal::GetCapturedStderr();
    EXPECT_EQ(debugOutput, "CONSOLE: first\nCONSOLE: second\n");
}

// A console that is built but not started, or one that is shut down, still writes to stderr with a
// "(pre-initialization!)" prefix. Before start-up the text is still queued, so BeginFrame stores
// it (count 1), but no log file is created. After Shutdown, the log written between Startup and
// Shutdown does not get the text.
TEST_F(ConsoleOutput, BeforeStartupAndAfterShutdownTextGoesOnlyToTheDebuggerOutput)
{
    StopConsole();
    // The old log is removed first, so the exists check further down sees only what this console
    // wrote.
    std::filesystem::remove(UserDataFile("application.log.txt"));
    m_console = std::make_unique<VornCommandConsoleBasic>();
    testing::internal::CaptureStderr();
    ConsolePrintf("early %s\n", "bird");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CONSOLE (pre-initialization!): early bird\n");
    m_console->BeginFrame();
    EXPECT_EQ(m_console->GetTotalLineCount(), 1);
    EXPECT_FALSE(std::filesystem::exists(UserDataFile("application.log.txt")));

    m_console->Startup();
    m_console->Shutdown();
    testing::internal::CaptureStderr();
    ConsolePrintf("late\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CONSOLE (pre-initialization!): late\n");
    EXPECT_EQ(ReadFile(UserDataFile("application.log.txt")).find("late"), std::string::npos);
}

// Runs without the fixture, so no console is alive, as the ASSERT requires. Both print functions
// then write nothing, not even to stderr.
TEST(ConsoleOutputWithoutConsole, PrintsNothingAnywhere)
{
    ASSERT_EQ(VornConsoleInterface::GetLiveInstanceCount(), 0);
    testing::internal::CaptureStderr();
    ConsolePrintf("nobody hears %s\n", "this");
    ConsolePrintfColored(Rgba::RED, "nor this\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The fixture's console was made first, so ConsolePrintf reaches only that console, even after a
// second console starts.
TEST_F(ConsoleOutput, TheFirstConsoleMadeIsTheOneThatPrints)
{
    VornCommandConsoleBasic second;
    second.Startup();
    // The second console's Startup prints through ConsolePrintf onto the first console; those
    // lines are dropped here so only "to the first" is left.
    TakeNewLines(); // the command system announces itself through ConsolePrintf, on the first console
    ConsolePrintf("to the first\n");
    second.BeginFrame();
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"to the first"}));
    // The second console's newest line is still its own start-up line, so the printed text never
    // reached it.
    EXPECT_EQ(second.GetStoredLine(second.GetTotalLineCount() - 1)->m_line.GetText(), STARTED_LINE);
    second.Shutdown();
}

// Categories are bit masks, and a line is kept when any of its bits is enabled. So hiddenByDefault
// | 1 shows, because bit 1 is on by default. A dropped line reaches neither the screen nor the
// plain-text log.
TEST_F(ConsoleOutput, CategoriesOutsideTheMaskAreDroppedEntirely)
{
    const int hiddenByDefault = 1 << 30;
    m_console->Printf(hiddenByDefault, "hidden\n");
    m_console->Printf(hiddenByDefault | 1, "shared bit\n");
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"shared bit"}));
    EXPECT_EQ(ReadFile(UserDataFile("application.log.txt")).find("hidden"), std::string::npos);

    // Enable and Disable add and remove bits. After bit 1 is disabled, ConsolePrintf's
    // default-category line is dropped as well.
    m_console->EnableMessageCategories(hiddenByDefault);
    m_console->Printf(hiddenByDefault, "shown\n");
    m_console->DisableMessageCategories(1);
    ConsolePrintf("default category\n");
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"shown"}));

    // SetMessageCategories replaces the whole mask with bit 2 alone, so the 1 << 30 bit that was
    // enabled before is off again.
    m_console->SetMessageCategories(2);
    m_console->Printf(2, &Rgba::GREEN, "only two\n");
    m_console->Printf(hiddenByDefault, "not now\n");
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"only two"}));
}

// GetStoredLine takes a total index, counted over every line ever stored. It returns null once
// that line has been pushed out of the ring.
TEST_F(ConsoleOutput, TheRingKeepsTheLast65536LinesAndCountsEveryLine)
{
    // After start-up the ring holds Clear's empty line (0) and the start-up line (1).
    ASSERT_EQ(m_console->GetLineCount(), 2);
    // Stderr is captured so tens of thousands of debugger lines stay out of the test output; the
    // text is thrown away once the printing is done.
    testing::internal::CaptureStderr(); // each line also goes to the debugger output
    // The loop starts at 2 because the two start-up lines already hold indices 0 and 1, so the
    // ring is exactly full after the loop.
    for (int i = 2; i < VornCommandConsoleBasic::MAX_LINES; ++i) {
        m_console->Printf("line %d\n", i);
    }
    m_console->BeginFrame();
    EXPECT_EQ(m_console->GetLineCount(), 65536);
    EXPECT_EQ(m_console->GetTotalLineCount(), 65536);
    ASSERT_NE(m_console->GetStoredLine(0), nullptr);

    // One more line makes 65537 in total. The ring keeps indices 1 to 65536, so index 0 (Clear's
    // empty line) returns null.
    m_console->Printf("overflow\n");
    m_console->BeginFrame();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_console->GetLineCount(), 65536);
    EXPECT_EQ(m_console->GetTotalLineCount(), 65537);
    EXPECT_EQ(m_console->GetStoredLine(0), nullptr);
    EXPECT_EQ(m_console->GetStoredLine(1)->m_line.GetText(), STARTED_LINE);
    EXPECT_EQ(m_console->GetStoredLine(65535)->m_line.GetText(), "line 65535");
    EXPECT_EQ(m_console->GetStoredLine(65536)->m_line.GetText(), "overflow");
}

// Clear resets both counts to a single empty line at index 0. A line still queued is not lost: the
// next BeginFrame stores it at index 1.
TEST_F(ConsoleOutput, ClearKeepsOneEmptyLineAndWhatIsStillQueued)
{
    ConsolePrintf("stored\n");
    TakeNewLines();
    ConsolePrintf("queued\n");
    m_console->Clear();
    EXPECT_EQ(m_console->GetLineCount(), 1);
    EXPECT_EQ(m_console->GetTotalLineCount(), 1);
    EXPECT_EQ(m_console->GetStoredLine(0)->m_line.GetText(), "");
    m_console->BeginFrame();
    EXPECT_EQ(m_console->GetTotalLineCount(), 2);
    EXPECT_EQ(m_console->GetStoredLine(1)->m_line.GetText(), "queued");
}

// The expected file shows the plain log adds a newline after any text that lacks one. So "no
// newline" gets its own line, and the empty print leaves an empty line in the file even though it
// stores no console line. StopConsole adds the shutdown line at the end.
TEST_F(ConsoleOutput, ThePlainTextLogInTheNewUserDataFolderHoldsEveryPrintedText)
{
    ConsolePrintf("one\ntwo\n");
    ConsolePrintfColored(Rgba::RED, "no newline");
    ConsolePrintf("%s", "");
    StopConsole();
    EXPECT_EQ(ReadFile(UserDataFile("application.log.txt")),
              std::string(STARTED_LINE) + "\none\ntwo\nno newline\n\n::: Shutdown : VornCommandConsole (starting)\n");
}

// In this log, uncoloured lines are 63,63,63 and black turns to white 255,255,255. Alpha is left
// out, and <, > and & are written as entities, so the printed markup appears as text.
TEST_F(ConsoleOutput, TheHTMLLogShowsColoursForAWhitePageAndEscapesMarkup)
{
    ConsolePrintf("grey <b>Tom & Jerry</b>\n");
    ConsolePrintfColored(Rgba::RED, "red\n");
    ConsolePrintfColored(Rgba::BLACK, "black");
    StopConsole();
    std::string expected = "<html>\n<body style=\"background-color:white\">\n";
    expected += HTMLLine("63,63,63", STARTED_LINE);
    expected += HTMLLine("63,63,63", "grey &lt;b&gt;Tom &amp; Jerry&lt;/b&gt;");
    expected += HTMLLine("255,0,0", "red");
    expected += HTMLLine("255,255,255", "black");
    expected += HTMLLine("63,63,63", "::: Shutdown : VornCommandConsole (starting)");
    expected += "</body>\n</html>\n";
    EXPECT_EQ(ReadFile(UserDataFile("application.log.html")), expected);
}

// Each log has its own switch in the core properties, read when the console starts.
TEST_F(ConsoleOutput, EngineVariablesChooseWhichLogsAreWritten)
{
    StopConsole();
    std::filesystem::remove(UserDataFile("application.log.txt"));
    std::filesystem::remove(UserDataFile("application.log.html"));
    // With the plain-text log off, no .txt file appears, but the HTML log still gets the line.
    m_coreProperties.Set("WritePlainTextLog", false);
    StartConsole();
    ConsolePrintf("logged once\n");
    StopConsole();
    EXPECT_FALSE(std::filesystem::exists(UserDataFile("application.log.txt")));
    EXPECT_NE(ReadFile(UserDataFile("application.log.html")).find("logged once"), std::string::npos);

    m_coreProperties.Set("WritePlainTextLog", true);
    // The second run swaps the switches: the .txt file holds this run's lines, and the HTML log
    // has nothing of this run.
    m_coreProperties.Set("WriteHTMLLog", false);
    StartConsole();
    ConsolePrintf("plain this time\n");
    StopConsole();
    EXPECT_EQ(ReadFile(UserDataFile("application.log.txt")),
              std::string(STARTED_LINE) + "\nplain this time\n::: Shutdown : VornCommandConsole (starting)\n");
    EXPECT_EQ(ReadFile(UserDataFile("application.log.html")).find("plain this time"), std::string::npos);
}

// With no application, the logs are written to the current working folder instead of a user-data
// folder.
TEST_F(ConsoleOutput, WithoutAnApplicationTheLogsGoToTheWorkingFolder)
{
    StopConsole();
    m_application.reset();
    TemporaryFolder workingFolder;
    // Changes the working folder to the temporary folder before the console starts, so the logs
    // are created there.
    WorkingFolderChange change(workingFolder.GetPath());
    StartConsole();
    ConsolePrintf("here\n");
    StopConsole();
    EXPECT_NE(ReadFile(workingFolder.GetPath("application.log.txt")).find("here"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(workingFolder.GetPath("application.log.html")));
}

// A plain file named "blocked" sits where the user-data folder should be, so opening both logs
// fails.
TEST_F(ConsoleOutput, ALogThatCannotBeOpenedIsReportedAndTheScreenStillGetsEveryLine)
{
    StopConsole();
    m_application = std::make_unique<ConsoleTestApplication>(m_userData.GetPath("blocked/"));
    // The file must exist before StartConsole, because the console opens its logs at start-up.
    m_userData.AddFile("blocked", "a file where the folder should be");
    testing::internal::CaptureStderr();
    StartConsole();
    std::string debugOutput = testing::internal::GetCapturedStderr();
    EXPECT_NE(debugOutput.find("ERROR: fopen_s() failed to open plain text log file \"" +
                               m_userData.GetPath("blocked/application.log.txt") + "\" for writing!"),
              std::string::npos);
    // Both logs report their failure on stderr, and the console still stores the lines it prints.
    EXPECT_NE(debugOutput.find("ERROR: fopen_s() failed to open application log file"), std::string::npos);
    ConsolePrintf("still shown\n");
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"still shown"}));
}

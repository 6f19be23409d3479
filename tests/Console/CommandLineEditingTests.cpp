// The command line as the user edits it: keys, history, TAB completion, modes and scrolling the log.
#include "ConsoleFixture.h"

#include "Core/Interfaces/VornInputInterface.h"

namespace {

// An input module that only knows whether CONTROL is held.
class ControlKeyInput : public VornInputInterface
{
public:
    bool ProcessInputEvent(int, int, int) override { return false; }
    bool SetInputParameters(float, float) override { return true; }
    // Only CONTROL can ever read as held, and only while isControlDown is set; every other key
    // reads as up.
    bool IsKeyDown(unsigned char key) override { return key == KEY_CONTROL && isControlDown; }
    void GetMouseClientPosition(int* x, int* y) override { *x = *y = 0; }
    void GetMouseVirtualScreenPosition(int* x, int* y) override { *x = *y = 0; }
    void SetMouseCaptured(bool) override {}
    IntVector2 GetMouseDelta() override { return IntVector2(); }

    // Each step of WhileControlIsHeldPageKeysAndTheWheelTakeLongSteps sets this before it sends
    // its event.
    bool isControlDown = false;
};

// Every test here starts with the command line open and the console not expanded.
class CommandLineEditing : public ConsoleTest
{
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        // (true, false) is open and not expanded, as CommandLineModesCycleAndToggle reads these
        // flags back.
        m_console->SetCommandLineMode(true, false);
    }

    // Sends a KEYDOWN for each repeat, so a count of zero or less sends nothing.
    void PressTimes(unsigned char key, int times)
    {
        for (int i = 0; i < times; ++i) {
            Press(key);
        }
    }

    // The descriptor puts the type before the name, so "int $score" makes an int named "$score"
    // with value as its text.
    static void CreateIntVariable(const std::string& name, const std::string& value)
    {
        VariableParts parts;
        // ASSERT_TRUE in a void helper returns only from this helper, so a bad descriptor creates
        // no variable and the test carries on.
        ASSERT_TRUE(VornVariable::GetVariablePartsFromDescriptor("int " + name, parts));
        VornVariable::CreateVariable(parts, value, true, VARIABLE_SCOPE_GLOBAL);
    }
};

} // namespace

TEST_F(CommandLineEditing, InsertsAndDeletesAtTheCursor)
{
    struct Step
    {
        int eventType;
        int code;
        const char* line;
        int cursor;
    };
    // Each row is one event and the line and cursor it must leave. BACK at cursor 0 and DELETE at
    // the end change nothing. KEYUP changes nothing. Only CHAR events insert text, so KEYDOWN 'A'
    // adds nothing. CHAR 7, '`' and '~' are dropped. '%' at cursor 2 gives "ec%h". Every event,
    // including the ignored ones, must still be reported as consumed.
    const Step steps[] = {
        {INPUT_EVENT_CHAR, 'E', "E", 1},
        {INPUT_EVENT_CHAR, 'c', "Ec", 2},
        {INPUT_EVENT_CHAR, 'x', "Ecx", 3},
        {INPUT_EVENT_KEYDOWN, KEY_BACK, "Ec", 2},
        {INPUT_EVENT_KEYUP, KEY_BACK, "Ec", 2},
        {INPUT_EVENT_CHAR, 'o', "Eco", 3},
        {INPUT_EVENT_KEYDOWN, KEY_LEFT, "Eco", 2},
        {INPUT_EVENT_CHAR, 'h', "Echo", 3},
        {INPUT_EVENT_KEYDOWN, KEY_HOME, "Echo", 0},
        {INPUT_EVENT_KEYDOWN, KEY_DELETE, "cho", 0},
        {INPUT_EVENT_KEYDOWN, KEY_BACK, "cho", 0},
        {INPUT_EVENT_CHAR, 'e', "echo", 1},
        {INPUT_EVENT_KEYDOWN, KEY_END, "echo", 4},
        {INPUT_EVENT_KEYDOWN, KEY_DELETE, "echo", 4},
        {INPUT_EVENT_KEYDOWN, KEY_RIGHT, "echo", 4},
        {INPUT_EVENT_KEYREPEAT, KEY_BACK, "ech", 3},
        {INPUT_EVENT_KEYREPEAT, KEY_LEFT, "ech", 2},
        {INPUT_EVENT_CHAR, 7, "ech", 2}, // not printable
        {INPUT_EVENT_CHAR, '`', "ech", 2},
        {INPUT_EVENT_CHAR, '~', "ech", 2},
        {INPUT_EVENT_KEYDOWN, 'A', "ech", 2},
        {INPUT_EVENT_CHAR, '%', "ec%h", 3},
    };
    for (const Step& step : steps) {
        // The expected line is streamed after the failure so a failing row can be found in the
        // table.
        EXPECT_TRUE(Send(step.eventType, step.code)) << step.line;
        EXPECT_EQ(Line().GetCommandLine(), step.line);
        EXPECT_EQ(Line().GetCursorPosition(), step.cursor) << step.line;
    }
}

TEST_F(CommandLineEditing, LeavesOnlyTheConsoleKeyToOthers)
{
    // While the line is open, only the console key is passed on, both down and up. A mouse move
    // and the KEYUP of an ordinary key are consumed.
    EXPECT_FALSE(Send(INPUT_EVENT_KEYDOWN, KEY_OEM_3));
    EXPECT_FALSE(Send(INPUT_EVENT_KEYUP, KEY_OEM_3));
    EXPECT_TRUE(Send(INPUT_EVENT_MOUSEMOVE, 0));
    EXPECT_TRUE(Send(INPUT_EVENT_KEYUP, 'W'));

    // Once the line is closed, nothing is consumed and typed characters do not reach the line.
    m_console->SetCommandLineMode(false, false);
    EXPECT_FALSE(Send(INPUT_EVENT_KEYDOWN, 'W'));
    EXPECT_FALSE(Send(INPUT_EVENT_CHAR, 'w'));
    EXPECT_EQ(Line().GetCommandLine(), "");
}

TEST_F(CommandLineEditing, EscapeClearsTheLineThenClosesIt)
{
    Type("Echo x");
    // The first ESCAPE only empties the line and resets the cursor. A second ESCAPE on the empty
    // line closes it.
    Press(KEY_ESCAPE);
    EXPECT_EQ(Line().GetCommandLine(), "");
    EXPECT_EQ(Line().GetCursorPosition(), 0);
    EXPECT_TRUE(m_console->IsCommandLineOpen());
    Press(KEY_ESCAPE);
    EXPECT_FALSE(m_console->IsCommandLineOpen());
}

TEST_F(CommandLineEditing, ReturnRunsTheLineAndClosesUnlessTheConsoleIsExpanded)
{
    Type("Echo hi");
    Press(KEY_RETURN);
    EXPECT_FALSE(m_console->IsCommandLineOpen());
    EXPECT_EQ(Line().GetCommandLine(), "");
    // The stored log shows the line prefixed with "> ", then the command's output.
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"> Echo hi", "hi"}));

    // Expanded mode keeps the line open after RETURN.
    m_console->SetCommandLineMode(true, true);
    Type("Echo again");
    Press(KEY_RETURN);
    EXPECT_TRUE(m_console->IsCommandLineOpen());
    EXPECT_TRUE(m_console->IsConsoleExpanded());
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"> Echo again", "again"}));
}

TEST_F(CommandLineEditing, ReturnOnBlanksClosesTheLineWithoutHistory)
{
    m_console->SetCommandLineMode(true, true);
    // A line of blanks counts as empty. RETURN then closes even an expanded console, records no
    // history and prints no echo.
    Type("   ");
    Press(KEY_RETURN);
    EXPECT_FALSE(m_console->IsCommandLineOpen());
    EXPECT_FALSE(m_console->IsConsoleExpanded());
    EXPECT_TRUE(Line().GetHistory().empty());
    EXPECT_TRUE(TakeNewTexts().empty());
}

TEST_F(CommandLineEditing, CommandLineModesCycleAndToggle)
{
    m_console->SetCommandLineMode(false, false);
    // Starting from closed, each cycle goes open, then open and expanded, then closed again.
    const std::pair<bool, bool> cycle[] = {{true, false}, {true, true}, {false, false}};
    for (const auto& [open, expanded] : cycle) {
        m_console->CycleCommandLineMode();
        EXPECT_EQ(m_console->IsCommandLineOpen(), open);
        EXPECT_EQ(m_console->IsConsoleExpanded(), expanded);
    }
    // Toggling on opens the line expanded; toggling off clears both flags.
    m_console->ToggleCommandLine(true);
    EXPECT_TRUE(m_console->IsCommandLineOpen());
    EXPECT_TRUE(m_console->IsConsoleExpanded());
    m_console->ToggleCommandLine(false);
    EXPECT_FALSE(m_console->IsCommandLineOpen());
    EXPECT_FALSE(m_console->IsConsoleExpanded());
}

TEST_F(CommandLineEditing, HistoryKeepsRepeatedLinesOnceAndTheLatestFifty)
{
    Enter("Echo same");
    // The same line entered twice in a row is stored once.
    Enter("Echo same");
    EXPECT_EQ(Line().GetHistory(), (std::vector<std::string>{"Echo same"}));

    // Fifty more lines make 51 in all, so the oldest, "Echo same", is dropped and "Echo 1" becomes
    // the front.
    for (int i = 1; i <= 50; ++i) {
        Enter("Echo " + std::to_string(i));
    }
    ASSERT_EQ(Line().GetHistory().size(), 50u);
    EXPECT_EQ(Line().GetHistory().front(), "Echo 1");
    EXPECT_EQ(Line().GetHistory().back(), "Echo 50");
}

TEST_F(CommandLineEditing, UpAndDownWalkTheHistory)
{
    // With no history, UP leaves the line empty and the index at -1.
    Press(KEY_UP);
    EXPECT_EQ(Line().GetCommandLine(), "");
    EXPECT_EQ(Line().GetHistoryIndex(), -1);

    Enter("Echo a");
    Enter("Echo bb");
    // RETURN closed the line, so it is reopened before walking the history.
    m_console->SetCommandLineMode(true, false);
    struct Step
    {
        unsigned char key;
        const char* line;
        int cursor;
        int historyIndex;
    };
    // Index 1 is the newest entry and UP stops at 0. DOWN past the newest entry goes back to an
    // empty line with index -1. A recalled line puts the cursor at its end.
    const Step steps[] = {
        {KEY_UP, "Echo bb", 7, 1},   {KEY_UP, "Echo a", 6, 0}, {KEY_UP, "Echo a", 6, 0},
        {KEY_DOWN, "Echo bb", 7, 1}, {KEY_DOWN, "", 0, -1},    {KEY_DOWN, "", 0, -1},
    };
    for (const Step& step : steps) {
        Press(step.key);
        EXPECT_EQ(Line().GetCommandLine(), step.line);
        EXPECT_EQ(Line().GetCursorPosition(), step.cursor) << step.line;
        EXPECT_EQ(Line().GetHistoryIndex(), step.historyIndex) << step.line;
    }
}

TEST_F(CommandLineEditing, PageKeysAndTheWheelScrollTheLogWithinLimits)
{
    struct Step
    {
        int eventType;
        int code;
        int offset;
    };
    // Page keys move the offset by 1 and each wheel notch moves it by 3, clamped to 0..1000. NEXT
    // at 0 stays at 0. Wheel up 2 takes 2 to 8. 255 notches up from 4 gives 769, and again caps at
    // 1000. 255 down from 1000 gives 235, and again floors at 0.
    const Step steps[] = {
        {INPUT_EVENT_KEYDOWN, KEY_NEXT, 0},     {INPUT_EVENT_KEYDOWN, KEY_PRIOR, 1},
        {INPUT_EVENT_KEYREPEAT, KEY_PRIOR, 2},  {INPUT_EVENT_MOUSEWHEELUP, 2, 8},
        {INPUT_EVENT_MOUSEWHEELDOWN, 1, 5},     {INPUT_EVENT_KEYDOWN, KEY_NEXT, 4},
        {INPUT_EVENT_MOUSEWHEELUP, 255, 769},   {INPUT_EVENT_MOUSEWHEELUP, 255, 1000},
        {INPUT_EVENT_MOUSEWHEELDOWN, 255, 235}, {INPUT_EVENT_MOUSEWHEELDOWN, 255, 0},
    };
    for (const Step& step : steps) {
        EXPECT_TRUE(Send(step.eventType, step.code));
        EXPECT_EQ(Line().GetScrollOffset(), step.offset) << step.eventType << " " << step.code;
    }
}

TEST_F(CommandLineEditing, WhileControlIsHeldPageKeysAndTheWheelTakeLongSteps)
{
    ControlKeyInput input;
    struct Step
    {
        bool isControlDown;
        int eventType;
        int code;
        int offset;
    };
    // With CONTROL held, a notch moves 12 (2 up gives 24, 1 down gives 12), PRIOR jumps to the
    // 1000 cap and NEXT drops to 0. Released, 2 notches from 0 give 6 and PRIOR adds 1, giving 7.
    const Step steps[] = {
        {true, INPUT_EVENT_MOUSEWHEELUP, 2, 24},      {true, INPUT_EVENT_MOUSEWHEELDOWN, 1, 12},
        {true, INPUT_EVENT_KEYDOWN, KEY_PRIOR, 1000}, {true, INPUT_EVENT_KEYDOWN, KEY_NEXT, 0},
        {false, INPUT_EVENT_MOUSEWHEELUP, 2, 6},      {false, INPUT_EVENT_KEYDOWN, KEY_PRIOR, 7},
    };
    for (const Step& step : steps) {
        input.isControlDown = step.isControlDown;
        EXPECT_TRUE(Send(step.eventType, step.code));
        EXPECT_EQ(Line().GetScrollOffset(), step.offset) << step.eventType << " " << step.code;
    }
}

TEST_F(CommandLineEditing, TabCompletesTheOnlyMatchingCommandAndDropsTheArguments)
{
    Type("ech hello");
    // Six lefts from the end of the 9-character line leave the cursor at 3, the end of "ech".
    PressTimes(KEY_LEFT, 6);
    Press(KEY_TAB);
    // A single match replaces the whole line with the command and one blank, so " hello" is lost
    // and the cursor lands at 5. Nothing is printed.
    EXPECT_EQ(Line().GetCommandLine(), "Echo ");
    EXPECT_EQ(Line().GetCursorPosition(), 5);
    EXPECT_FALSE(Line().IsCyclingCompletions());
    EXPECT_TRUE(TakeNewLines().empty());
}

TEST_F(CommandLineEditing, TabCyclesThroughSeveralMatchesAndWrapsAround)
{
    Type("al");
    // Each TAB moves to the next of the two matches, and the third wraps back to the first. The
    // candidates and the prefix end of 2 stay fixed while cycling.
    const char* const expected[] = {"Alias", "Aliases", "Alias"};
    for (const char* line : expected) {
        Press(KEY_TAB);
        EXPECT_EQ(Line().GetCommandLine(), line);
        EXPECT_EQ(Line().GetCursorPosition(), static_cast<int>(std::string(line).size()));
        EXPECT_TRUE(Line().IsCyclingCompletions());
        EXPECT_EQ(Line().GetCompletionCandidates(), (std::vector<std::string>{"Alias", "Aliases"}));
        EXPECT_EQ(Line().GetPrefixEnd(), 2);
    }
    // Any edit ends the cycle; the next TAB completes the edited word.
    Type("e");
    EXPECT_FALSE(Line().IsCyclingCompletions());
    // The line is now "Aliase", which only "Aliases" matches, and the completion adds a trailing
    // blank.
    EXPECT_EQ(Line().GetCompletionCandidates(), (std::vector<std::string>{"Aliases"}));
    Press(KEY_TAB);
    EXPECT_EQ(Line().GetCommandLine(), "Aliases ");
}

TEST_F(CommandLineEditing, TabCompletesVariablesByTheirDollarPrefix)
{
    CreateIntVariable("$score", "1");
    CreateIntVariable("$scale", "2");
    CreateIntVariable("$lives", "3");
    Type("$SC");
    // Matching ignores case and the candidates come back sorted. A description gives the value,
    // then the type and the default.
    EXPECT_EQ(Line().GetCompletionCandidates(), (std::vector<std::string>{"$scale", "$score"}));
    EXPECT_EQ(Line().GetCompletionDescriptions()[0], "2 (int, default is \"2\")");
    Press(KEY_TAB);
    // A completed variable gets no trailing blank, unlike a completed command.
    EXPECT_EQ(Line().GetCommandLine(), "$scale");
    Press(KEY_TAB);
    EXPECT_EQ(Line().GetCommandLine(), "$score");
}

TEST_F(CommandLineEditing, TabReportsACursorOutsideTheWordAndMissingMatches)
{
    Type("Echo hello");
    Press(KEY_HOME);
    // Five rights put the cursor after the blank, past the end of "Echo" at 4.
    PressTimes(KEY_RIGHT, 5);
    Press(KEY_TAB);
    EXPECT_EQ(Line().GetCommandLine(), "Echo hello");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Cursor is not within the current command word (\"Echo\")");
    EXPECT_EQ(ColorText(lines[0].color), ERROR_COLOR);

    Press(KEY_ESCAPE);
    Type("zzz");
    Press(KEY_TAB);
    EXPECT_EQ(Line().GetCommandLine(), "zzz");
    lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "...no tab-completion matches");
    EXPECT_EQ(ColorText(lines[0].color), ERROR_COLOR);

    Press(KEY_ESCAPE);
    Type("   ");
    // TAB on a line of blanks prints nothing.
    Press(KEY_TAB);
    EXPECT_TRUE(TakeNewLines().empty());
}

TEST_F(CommandLineEditing, AFirstWordLongerThanAnyBufferIsHandledWhole)
{
    Type(std::string(3000, 'q'));
    // The whole 3000-character word is measured, and it has no candidates.
    EXPECT_EQ(Line().GetWordEnd(), 3000);
    EXPECT_TRUE(Line().GetCompletionCandidates().empty());
    Type(" x");
    Press(KEY_RETURN);
    std::vector<std::string> texts = TakeNewTexts();
    // The two texts are the echoed line and the unknown-command error.
    ASSERT_EQ(texts.size(), 2u);
    // Printed texts are cut at 2047 characters.
    std::string message =
        "ERROR: Unknown command \"" + std::string(3000, 'q') + "\"; type HELP for a list of commands.";
    EXPECT_EQ(texts[1], message.substr(0, 2047));
}

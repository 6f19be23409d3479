// Console lines as the user types them: commands and their arguments, engine variables, aliases, unknown
// names, and lines that fail or nest without end.
#include "ConsoleFixture.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Diagnostics/VornException.h"
#include "Core/Interfaces/VornGameInterface.h"
#include "Core/Variables/VornVariableScope.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Colours as ColorText writes them, for checking the echoed typed line and an int variable's
// printout.
constexpr const char* TYPED_LINE_COLOR = "255,220,0,255";
constexpr const char* INT_VARIABLE_COLOR = "255,80,255,255";

// Runs the line that fired it once more from inside its handler, as a console script that executes itself does.
class SelfRunningCommand : public EventRecipient
{
public:
    // The handler runs the same line again each time, so every run nests one level deeper until
    // the console's nesting limit stops it; m_runs counts the runs that began.
    explicit SelfRunningCommand(VornConsoleInterface& console) : m_console(console)
    {
        RegisterEvent("Again", this, &SelfRunningCommand::OnFired, "", true);
    }
    void OnFired(NamedProperties& /*args*/)
    {
        ++m_runs;
        m_console.ExecuteCommandString("Again");
    }

    VornConsoleInterface& m_console;
    int m_runs = 0;
};

// A command whose handler fails, as a broken file or a failed check ends a handler.
class FailingCommand : public EventRecipient
{
public:
    FailingCommand() { RegisterEvent("Fail", this, &FailingCommand::OnFired, "", true); }
    // The text "standard" throws a plain standard exception and any other text raises the engine's
    // error with the text in its message, so one command covers both kinds of failure.
    void OnFired(NamedProperties& args)
    {
        std::string text;
        args.Get("args", text);
        if (text == "standard") {
            throw std::out_of_range("index 7 is out of range");
        }
        VORN_ERROR("Test Failure", "the command failed " + text + "\n");
    }
};

// Records, for each time it runs, its argument text and whether the console says it runs as a typed command.
class TypedCommandWitness : public EventRecipient
{
public:
    explicit TypedCommandWitness(const VornConsoleInterface& console) : m_console(console)
    {
        RegisterEvent("Who", this, &TypedCommandWitness::OnFired, "", true);
    }
    // IsRunningTypedCommand is read while the handler runs, which is when the console's answer
    // describes this run.
    void OnFired(NamedProperties& args)
    {
        std::string text;
        args.Get("args", text);
        runs.emplace_back(text, m_console.IsRunningTypedCommand());
    }

    const VornConsoleInterface& m_console;
    std::vector<std::pair<std::string, bool>> runs;
};

// Has nothing of its own; constructing one is what gives the Quit command a game to ask, as the
// quit test shows.
class QuittableGame : public VornGameInterface
{
};

class CommandExecution : public ConsoleTest
{
protected:
    // Parses a descriptor such as "int $score" into its parts and creates a global variable with
    // the given default; a descriptor that fails to parse marks the calling test failed.
    static VornVariable* CreateVariable(const std::string& descriptor, const std::string& value)
    {
        VariableParts parts;
        EXPECT_TRUE(VornVariable::GetVariablePartsFromDescriptor(descriptor, parts));
        return VornVariable::CreateVariable(parts, value, true, VARIABLE_SCOPE_GLOBAL);
    }

    // Defines an alias as the Alias command does, with the definition given whole.
    static void DefineAlias(const std::string& name, const std::string& definition)
    {
        // Both the whole text and the word list are filled, and the definition is one word in the
        // list even when it holds blanks or delimiters.
        NamedProperties args;
        args.Set("args", name + " " + definition);
        args.Set("argList", std::vector<std::string>{name, definition});
        VornEventSystem::GetInstance().FireEvent("Alias", args);
    }
};

} // namespace

TEST_F(CommandExecution, TwoCommandsOfOneLineRunInOrderAfterTheTypedLine)
{
    // The typed line is echoed first with "> " in front, then each command's output follows in
    // order; the blanks after the semicolon do not reach the second command.
    Enter("Echo one;   Echo two");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "> Echo one;   Echo two");
    EXPECT_EQ(ColorText(lines[0].color), TYPED_LINE_COLOR);
    EXPECT_EQ(lines[1].text, "one");
    EXPECT_EQ(ColorText(lines[1].color), DEFAULT_COLOR);
    EXPECT_EQ(lines[2].text, "two");
}

TEST_F(CommandExecution, HandsTheArgumentTextAndWordsToTheCommand)
{
    RecordingCommand probe("Probe");
    const std::string longWord(5000, 'w');
    struct Case
    {
        std::string line;
        std::string args;
        std::vector<std::string> argList;
    };
    // One blank or tab after the name is dropped and the rest is kept as typed, trailing blanks
    // included; names match regardless of case and leading blanks; quotes group words, an empty
    // quoted word is left out of the list, an unclosed quote runs to the end, a quoted semicolon
    // does not split, and a 5000-character word passes whole.
    const Case cases[] = {
        {"Probe   word  ", "  word  ", {"word"}},
        {"Probe", "", {}},
        {"  probe\tx", "x", {"x"}},
        {"PROBE first \"two words\" last", "first \"two words\" last", {"first", "two words", "last"}},
        {"Probe first \"\" second", "first \"\" second", {"first"}},
        {"Probe \"open quote", "\"open quote", {"open quote"}},
        {"Probe \"a;b\" c", "\"a;b\" c", {"a;b", "c"}},
        {"Probe " + longWord, longWord, {longWord}},
    };
    for (const Case& c : cases) {
        probe.calls.clear();
        m_console->ExecuteCommandString(c.line);
        ASSERT_EQ(probe.calls.size(), 1u) << c.line;
        EXPECT_EQ(probe.calls[0].args, c.args) << c.line;
        EXPECT_EQ(probe.calls[0].argList, c.argList) << c.line;
    }
}

TEST_F(CommandExecution, SplitsAtDelimitersOutsideQuotesAndSkipsEmptyPieces)
{
    RecordingCommand probe("Probe");
    // Pieces holding only blanks yield no command; a delimiter of 0 turns splitting off so the
    // rest is one command's arguments, and another delimiter makes ';' ordinary text.
    m_console->ExecuteCommandString("Probe a;;  ; Probe b;Probe \"c;d\"");
    ASSERT_EQ(probe.calls.size(), 3u);
    EXPECT_EQ(probe.calls[0].args, "a");
    EXPECT_EQ(probe.calls[1].args, "b");
    EXPECT_EQ(probe.calls[2].args, "\"c;d\"");

    probe.calls.clear();
    m_console->SetConsoleCommandDelimiter(0);
    m_console->ExecuteCommandString("Probe a;Probe b");
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls[0].args, "a;Probe b");

    probe.calls.clear();
    m_console->SetConsoleCommandDelimiter('|');
    m_console->ExecuteCommandString("Probe a;b| Probe c");
    ASSERT_EQ(probe.calls.size(), 2u);
    EXPECT_EQ(probe.calls[0].args, "a;b");
}

TEST_F(CommandExecution, AVariablePrintsItselfOrIsAssignedAnEvaluatedExpression)
{
    CreateVariable("int $score", "3");
    // The assignment prints the old value, the expression it evaluates and the new value, 3 * 2 +
    // 1 = 7.
    Enter("$score = $score * 2 + 1");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].text, "$score: 3 (int, default is \"3\")");
    EXPECT_EQ(ColorText(lines[1].color), INT_VARIABLE_COLOR);
    EXPECT_EQ(lines[2].text, "$score: Evaluating expression  $score * 2 + 1");
    EXPECT_EQ(ColorText(lines[2].color), DEFAULT_COLOR);
    EXPECT_EQ(lines[3].text, "$score: 7 (int, default is \"3\")");

    // The equals sign must follow the one blank after the name; otherwise the variable is only printed.
    Enter("$SCORE  = 100");
    // Names match regardless of case: $SCORE prints as $score.
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"> $SCORE  = 100", "$score: 7 (int, default is \"3\")"}));
    Enter("$score");
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"> $score", "$score: 7 (int, default is \"3\")"}));
}

TEST_F(CommandExecution, AVariableNameRunTogetherWithTheExpressionIsAnUnknownAlias)
{
    CreateVariable("int $score", "3");
    // Without a blank the whole "$score=5" is taken as a name, reported as an unknown alias, and
    // the variable keeps 3.
    Enter("$score=5");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text,
              "ERROR: Unknown command alias \"$score=5\"; type ALIASES for a list of currently defined aliases.");
    EXPECT_EQ(ColorText(lines[1].color), ERROR_COLOR);
    EXPECT_EQ(VornVariable::GetVariableValueAsString("$score"), "3");
}

TEST_F(CommandExecution, ATypedExpressionThatFailsIsReportedAndTheConsoleGoesOn)
{
    CreateVariable("int $score", "3");
    // An unknown variable, an unclosed parenthesis and RandomInt called with 6 and 1 each must
    // print the old value, then a red error at index 2, keep the value at 3 and still run the Echo
    // after them.
    const char* const badLines[] = {"$score = $nosuch + 1", "$score = (1 + 2", "$score = RandomInt(6, 1)"};
    for (const char* badLine : badLines) {
        Enter(std::string(badLine) + "; Echo next");
        std::vector<StoredConsoleLine> lines = TakeNewLines();
        ASSERT_GE(lines.size(), 4u) << badLine;
        EXPECT_EQ(lines[1].text, "$score: 3 (int, default is \"3\")") << badLine;
        EXPECT_EQ(lines[2].text.rfind("ERROR: ", 0), 0u) << lines[2].text;
        EXPECT_EQ(ColorText(lines[2].color), ERROR_COLOR) << badLine;
        EXPECT_EQ(lines.back().text, "next") << badLine;
        EXPECT_EQ(VornVariable::GetVariableValueAsString("$score"), "3") << badLine;
    }
    // A valid assignment afterwards shows the console still evaluates.
    Enter("$score = 4");
    EXPECT_EQ(VornVariable::GetVariableValueAsString("$score"), "4");
}

TEST_F(CommandExecution, AnExpressionNamingAnUnknownVariableTellsWhichOne)
{
    CreateVariable("int $score", "3");
    Enter("$score = $nosuch + 1");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2].text,
              "ERROR: XML Data Error: Unknown variable \"$nosuch\" referenced; no such variable exists!");
}

TEST_F(CommandExecution, ATypedCommandThatFailsIsReportedInRedAndTheLineGoesOn)
{
    FailingCommand failing;
    // The alias is defined through the event, and the lines that produces are cleared, so each
    // case starts with none pending.
    DefineAlias("$failFirst", "Fail in alias; Echo rest of the alias");
    TakeNewLines();
    struct Case
    {
        const char* command;
        std::vector<std::string> linesBeforeTheError;
        std::vector<std::string> errorLines; // the console shows each line of a message as a line of its own
    };
    // Each case is typed with "; Echo after" appended so the test checks that the rest of the line
    // runs after the failure; a script that fails halfway keeps what it printed before.
    const Case cases[] = {
        {"Fail now", {}, {"ERROR: Test Failure: the command failed now"}},
        {"Fail standard", {}, {"ERROR: Unhandled standard exception: index 7 is out of range"}},
        // The alias's line fails as a whole with the typed command.
        {"$failFirst", {}, {"ERROR: Test Failure: the command failed in alias"}},
        {"Exec Console/WrongRoot.ExecuteScript.xml",
         {"Executing command file \"data/Console/WrongRoot.ExecuteScript.xml\"..."},
         {"ERROR: XML Data File Error: In XML data file data/Console/WrongRoot.ExecuteScript.xml, was expecting a "
          "root node",
          " type of <ExecuteScript>, but found <Script> instead!"}},
        {"Exec Console/FailsHalfway.ExecuteScript.xml",
         {"Executing command file \"data/Console/FailsHalfway.ExecuteScript.xml\"...", "> Echo script begins",
          "script begins", "> Fail halfway"},
         {"ERROR: Test Failure: the command failed halfway"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Enter(std::string(c.command) + "; Echo after");
        std::vector<StoredConsoleLine> lines = TakeNewLines();
        std::vector<std::string> expected{"> " + std::string(c.command) + "; Echo after"};
        expected.insert(expected.end(), c.linesBeforeTheError.begin(), c.linesBeforeTheError.end());
        expected.insert(expected.end(), c.errorLines.begin(), c.errorLines.end());
        expected.push_back("after");
        std::vector<std::string> texts;
        for (const StoredConsoleLine& line : lines) {
            texts.push_back(line.text);
        }
        EXPECT_EQ(texts, expected);
        // The typed line is at index 0, so the error follows it and the lines expected before the
        // error.
        size_t errorIndex = 1 + c.linesBeforeTheError.size();
        if (errorIndex < lines.size()) {
            EXPECT_EQ(ColorText(lines[errorIndex].color), ERROR_COLOR);
        }
    }
    // A failure must not leave the command line open, and a later line must still run.
    EXPECT_FALSE(m_console->IsCommandLineOpen());
    Enter("Echo still here");
    EXPECT_EQ(TakeNewTexts().back(), "still here");
}

// Only a command of the typed line itself is a typed command: not one that an alias or a script it runs
// runs, nor one of a line from code.
TEST_F(CommandExecution, TellsATypedCommandFromCommandsOfAliasesScriptsAndCode)
{
    TypedCommandWitness witness(*m_console);
    DefineAlias("$who", "Who alias");

    Enter("Who typed; $who; Exec Console/AsksWhoTyped.ExecuteScript.xml; Who typed again");
    m_console->ExecuteCommandString("Who code");

    const std::vector<std::pair<std::string, bool>> expected = {
        {"typed", true}, {"alias", false}, {"script", false}, {"typed again", true}, {"code", false}};
    EXPECT_EQ(witness.runs, expected);
    // Checked after the line from code as well, so no run leaves the flag on.
    EXPECT_FALSE(m_console->IsRunningTypedCommand());
}

TEST_F(CommandExecution, ALineFromCodeThatFailsStillThrowsToItsCaller)
{
    CreateVariable("int $score", "3");
    FailingCommand failing;
    // Only typed lines are reported in the console; a line from code passes the failure on as a
    // VornException, for a bad expression and for a failing command alike, and typed lines still
    // run afterwards.
    EXPECT_THROW(m_console->ExecuteCommandString("$score = $nosuch + 1"), VornException);
    EXPECT_THROW(m_console->ExecuteCommandString("Fail from code"), VornException);
    Enter("Echo typed lines still run");
    EXPECT_EQ(TakeNewTexts().back(), "typed lines still run");
}

TEST_F(CommandExecution, UnknownCommandsAndAliasesAreReportedAndTheLineGoesOn)
{
    // The unknown command and the unknown alias each print a red error, and the Echo after them
    // still runs, four lines in all.
    Enter("Nonsense 1; $nothing; Echo after");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].text, "ERROR: Unknown command \"Nonsense\"; type HELP for a list of commands.");
    EXPECT_EQ(ColorText(lines[1].color), ERROR_COLOR);
    EXPECT_EQ(lines[2].text,
              "ERROR: Unknown command alias \"$nothing\"; type ALIASES for a list of currently defined aliases.");
    EXPECT_EQ(ColorText(lines[2].color), ERROR_COLOR);
    EXPECT_EQ(lines[3].text, "after");
}

TEST_F(CommandExecution, AnAliasRunsItsDefinitionFollowedByItsArguments)
{
    // An alias's arguments follow its definition: "Echo hello" with "big world" gives "hello big
    // world".
    Enter("Alias $greet Echo hello");
    Enter("$greet big world");
    EXPECT_EQ(TakeNewTexts().back(), "hello big world");

    // A definition holding a delimiter runs as two commands when the alias runs.
    DefineAlias("$both", "Echo first; Echo second");
    TakeNewLines();
    m_console->ExecuteCommandString("$both");
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(CommandExecution, AliasesNestedBelowTheLimitRun)
{
    // Three levels of aliases stay under the limit of 32 and print only the innermost echo.
    DefineAlias("$level1", "$level2");
    DefineAlias("$level2", "$level3");
    DefineAlias("$level3", "Echo deep");
    TakeNewLines();
    m_console->ExecuteCommandString("$level1");
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"deep"}));
}

TEST_F(CommandExecution, ASelfReferencingAliasStopsAtTheNestingLimitWithOneError)
{
    // Two aliases naming each other nest without end; the line stops at the limit with one error
    // and, unlike a failing command, the rest of the line does not run, so only the typed line and
    // the error appear.
    DefineAlias("$ping", "$pong");
    DefineAlias("$pong", "$ping");
    TakeNewLines();
    Enter("$ping; Echo rest of the line");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text.rfind("ERROR: Console lines nested more than 32 deep", 0), 0u) << lines[1].text;
    EXPECT_EQ(ColorText(lines[1].color), ERROR_COLOR);

    Enter("Echo the next line runs");
    EXPECT_EQ(TakeNewTexts().back(), "the next line runs");
}

TEST_F(CommandExecution, AnAliasThatRunsItselfTwiceStopsAtTheLimitToo)
{
    // Each run starts two more, yet the whole line stops once the limit is reached, so one error
    // is printed, not one per branch.
    DefineAlias("$fork", "$fork;$fork");
    TakeNewLines();
    m_console->ExecuteCommandString("$fork");
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind("ERROR: Console lines nested more than 32 deep", 0), 0u) << lines[0].text;
}

TEST_F(CommandExecution, ACommandThatRunsItselfStopsAtTheNestingLimit)
{
    // The command runs exactly MAX_NESTING_DEPTH times before the console stops it, the rest of
    // the line does not run, and the error names the command it stopped before.
    SelfRunningCommand again(*m_console);
    Enter("Again; Echo rest of the line");
    EXPECT_EQ(again.m_runs, CommandSystem::MAX_NESTING_DEPTH);
    std::vector<StoredConsoleLine> lines = TakeNewLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text,
              "ERROR: Console lines nested more than 32 deep (an alias that uses itself, or a script that executes "
              "itself?); stopped before \"Again\".");
}

TEST_F(CommandExecution, QuitAsksTheGameToQuitOnlyWhenThereIsOne)
{
    // Quit with no game instance only echoes the typed line; once a game exists, lower-case quit
    // fires QuitGameEvent once with empty arguments.
    RecordingCommand quitGame("QuitGameEvent");
    Enter("Quit");
    EXPECT_EQ(TakeNewTexts(), (std::vector<std::string>{"> Quit"}));
    EXPECT_TRUE(quitGame.calls.empty());

    QuittableGame game;
    Enter("quit");
    ASSERT_EQ(quitGame.calls.size(), 1u);
    EXPECT_EQ(quitGame.calls[0].args, ""); // an empty record: no arguments
    EXPECT_TRUE(quitGame.calls[0].argList.empty());
}

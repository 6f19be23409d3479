// The Rill system: program files handed over through LoadRillProgramEvent, and the console commands
// rill.list, rill.run and rill.stop.
#include "RillTestSupport.h"

#include "Core/Variables/VornStructureVariables.h"

#include <algorithm>

using rilltest::RillTest;
using Words = std::vector<std::string>;

namespace {

// Compares red, green and blue only, ignoring alpha. A line written without a colour never
// matches.
bool IsColor(const CapturedConsoleLine& line, const Rgba& color)
{
    return line.hasColor && line.color.r == color.r && line.color.g == color.g && line.color.b == color.b;
}

// Keeps the order the procedures are given in, so a comparison also checks that order.
std::vector<std::string> NamesOf(const std::vector<rill::Procedure*>& procedures)
{
    std::vector<std::string> names;
    for (const rill::Procedure* procedure : procedures) {
        names.push_back(procedure->GetName());
    }
    return names;
}

} // namespace

TEST_F(RillTest, AProgramFileLoadsItsStructuresVariablesTablesAndProcedures)
{
    rill::RillProgram* program = Load("Adventure.Rill.xml");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->GetName(), "Adventure");
    rill::ExecutionContext& context = program->GetExecutionContext();
    // The procedures come back as Greet then main, with their names kept as written in the file.
    EXPECT_EQ(NamesOf(context.GetProcedures()), (Words{"Greet", "main"}));
    ASSERT_EQ(context.GetTables().size(), 3u);
    EXPECT_EQ(context.GetTables()[1]->GetName(), "Weather");
    EXPECT_EQ(context.GetTables()[1]->GetValueAttribute(), "sky");

    // The structure type is read before the variables that use it, though the file lists it after them.
    ASSERT_NE(FindStructureDefinition("hero"), nullptr);
    EXPECT_EQ(VornVariable::GetVariableValueAsString("$season"), "2");
    // A structure variable reads as its fields joined by commas, and $heroLevel reads 3.
    EXPECT_EQ(VornVariable::GetVariableValueAsString("$hero"), "Ann,3");
    EXPECT_EQ(VornVariable::GetVariableValueAsString("$heroLevel"), "3");
    EXPECT_EQ(VornVariable::GetVariableValueAsString("$next"), "greet");
}

TEST_F(RillTest, TheEventWithoutAPathLoadsNothing)
{
    NamedProperties wrongType;
    wrongType.Set("FullPath", std::string("Rill/Adventure.Rill.xml"));
    // Neither argument set loads a file, although FireEvent returns 1 both times. One has no
    // FullPath at all, and the other holds it as a std::string instead of a VornPath.
    for (NamedProperties* args : {&EmptyNamedProperties, &wrongType}) {
        EXPECT_EQ(VornEventSystem::GetInstance().FireEvent("LoadRillProgramEvent", *args), 1);
    }
    // An empty $season shows Adventure was never read.
    EXPECT_EQ(VornVariable::GetVariableValueAsString("$season"), "") << "no program was read";
}

TEST_F(RillTest, AMissingProgramFileIsReportedWithItsPath)
{
    // Load prefixes Rill/ and the path kind adds data/, and the failure message shows the
    // resulting relative path.
    VornException e = CatchVornFailure([] { Load("Absent.Rill.xml"); });
    EXPECT_EQ(e.m_caption, "XML File Not Found");
    EXPECT_EQ(e.m_message,
              "XML data file data/Rill/Absent.Rill.xml does not exist." + ConditionLine("resourceStream.IsValid()"));
}

TEST_F(RillTest, LoadingTheSameDeclarationsTwiceFailsOnTheFirstGlobalVariable)
{
    Load("Adventure.Rill.xml");
    // Global variables are created with the must-not-yet-exist flag. The second load therefore
    // fails with an exception at $season, the first global the file declares.
    VornException e = CatchVornFailure([] { Load("Adventure.Rill.xml"); });
    EXPECT_EQ(e.m_message, "Error: Tried to create variable $season with mustNotYetExist flag set, but it already "
                           "exists.");
}

TEST_F(RillTest, ListShowsEveryProgramInBlueInOrderOfLowerCasedNames)
{
    // Unregistered is loaded before NoMain, yet the list must show NoMain first, since lower-cased
    // "n" sorts before "u".
    Load("Unregistered.Rill.xml");
    Load("NoMain.Rill.xml");
    m_console.Clear();
    EXPECT_EQ(RunLine("rill.list"), 1);
    const std::vector<CapturedConsoleLine>& lines = m_console.lines;
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front().text, "\nRegistered Rill Programs:\n");
    EXPECT_EQ(lines.back().text, "\n");
    EXPECT_FALSE(lines.back().hasColor);
    std::vector<std::string> listed;
    // The loop stops before the uncoloured last line. Index 0 is the blue header, so only program
    // lines go into listed.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_TRUE(IsColor(lines[i], Rgba::BLUE)) << lines[i].text;
        if (i > 0) {
            listed.push_back(lines[i].text);
        }
    }
    auto noMain = std::find(listed.begin(), listed.end(), "  NoMain\n");
    auto unregistered = std::find(listed.begin(), listed.end(), "  Unregistered\n");
    ASSERT_NE(noMain, listed.end());
    ASSERT_NE(unregistered, listed.end());
    EXPECT_LT(noMain, unregistered);
}

TEST_F(RillTest, RunCallsMainWithTheRemainingWordsJoinedAsArguments)
{
    Load("Adventure.Rill.xml");
    // The program name matches despite its case, and the words after it become main's argument
    // text.
    RunLine("rill.run ADVENTURE 1, 2");
    // "1, 2" splits at the comma into 1 and " 2"; the third argument gets an empty value. Of the two
    // conditional statements only the one whose condition holds runs.
    EXPECT_EQ(rilltest::GetLog().recorded, (Words{"$a=1", "$b=2", "$c=", "$season=2"}));
    // Arguments are created as locals of the call, so the global lookup finds no $a afterwards.
    EXPECT_EQ(VornVariable::GetVariableValueAsString("$a"), "") << "arguments are gone after the call";
}

TEST_F(RillTest, RunWithoutWordsPrintsTheUsage)
{
    RunLine("rill.run");
    // The usage is printed as a single red line.
    EXPECT_EQ(m_console.GetAllText(), "Empty args to rill.Run command: rill.Run <programName> [ <args> ]\n");
    EXPECT_TRUE(IsColor(m_console.lines.back(), Rgba::RED));
}

TEST_F(RillTest, RunningAnUnknownProgramOrOneWithoutMainIsReported)
{
    Load("NoMain.Rill.xml");
    m_console.Clear();
    EXPECT_FALSE(rill::Rill::GetInstance().RunProgramByName("Nowhere", ""));
    EXPECT_EQ(m_console.GetAllText(), "Unable to find program named Nowhere\n");
    m_console.Clear();
    EXPECT_FALSE(rill::Rill::GetInstance().RunProgramByName("nomain", ""));
    // The program is found ignoring case, but the message names it as written in its file and ends
    // without a newline.
    EXPECT_EQ(m_console.GetAllText(), "Unable to run program NoMain--No procedure called main!");
}

TEST_F(RillTest, StopDoesNothing)
{
    Load("NoMain.Rill.xml");
    m_console.Clear();
    // The command is accepted and prints nothing, and the program stays registered.
    EXPECT_EQ(RunLine("rill.stop NoMain"), 1);
    EXPECT_EQ(m_console.GetAllText(), "");
    EXPECT_NE(rill::Rill::GetInstance().FindProgram("NoMain"), nullptr);
}

TEST_F(RillTest, InitializingAgainRegistersNothingTwice)
{
    // SetUp has already initialised once. A second Initialize must not register the commands
    // twice, so each name appears once below.
    rill::Rill::Initialize();
    Load("NoMain.Rill.xml");
    m_console.Clear();
    EXPECT_EQ(RunLine("rill.list"), 1);
    EXPECT_EQ(RunLine("rill.run"), 1);
    std::vector<std::string> names, descriptions;
    VornEventSystem::GetInstance().GetRegisteredCommandNames(names, true, "rill.", &descriptions);
    EXPECT_EQ(names, (Words{"rill.list", "rill.run", "rill.stop"}));
    // The descriptions are the registered help texts exactly as they stand.
    EXPECT_EQ(descriptions, (Words{"rill.list            -- List all registered rill programs",
                                   "rill.run <progName>  -- Run a rill program by name",
                                   "rill.kill <progName> -- Kill a running rill program by name"}));
}

// A later start of the core starts without the programs of the run before.
TEST_F(RillTest, InitializingAgainForgetsTheProgramsLoadedBefore)
{
    ASSERT_NE(Load("NoMain.Rill.xml"), nullptr);
    // Initialize drops the programs loaded before it, so the same file loads again without a
    // clash.
    rill::Rill::Initialize();
    EXPECT_EQ(rill::Rill::GetInstance().FindProgram("NoMain"), nullptr);
    EXPECT_NE(Load("NoMain.Rill.xml"), nullptr);
}

TEST_F(RillTest, WithoutStatementFactoriesEachStatementElementIsReportedAndMainRunsEmpty)
{
    // Without a factory map, each statement element prints one warning, three in this file. The
    // load still succeeds with an empty main, which runs and logs nothing.
    rill::s_statementFactories = nullptr;
    rill::RillProgram* program = Load("Unregistered.Rill.xml");
    EXPECT_EQ(m_console.GetAllText(), "RILL WARNING: No statements registered!\nRILL WARNING: No statements "
                                      "registered!\nRILL WARNING: No statements registered!\n");
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->GetExecutionContext().FindProcedure("main")->GetStatements().empty());
    EXPECT_TRUE(rill::Rill::GetInstance().RunProgramByName("unregistered", "1"));
    EXPECT_TRUE(rilltest::GetLog().recorded.empty());
}

TEST_F(RillTest, AProgramReplacedWhileItRunsFinishesItsRun)
{
    VariableParts parts;
    VornVariable::GetVariablePartsFromDescriptor("string $after", parts);
    // $after is declared before the load so that the Record statement has a value to read.
    VornVariable::CreateVariable(parts, "done", true, VARIABLE_SCOPE_GLOBAL);
    rill::RillProgram* first = Load("Reload.Rill.xml");
    // The program's own statement reloads its file during the run. The run still finishes, and a
    // different program object is registered afterwards.
    EXPECT_TRUE(rill::Rill::GetInstance().RunProgramByName("Reload", ""));
    EXPECT_EQ(rilltest::GetLog().recorded, (Words{"$after=done"})) << "the replaced program's statements still ran";
    EXPECT_NE(rill::Rill::GetInstance().FindProgram("Reload"), first);
}

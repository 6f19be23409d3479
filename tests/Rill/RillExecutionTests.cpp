// Procedures, random tables and statement execution of Rill programs, with the test statements of
// RillTestSupport.h registered and the engine's generator seeded.
#include "RillTestSupport.h"

#include "Core/Math/VornRandom.h"
#include "Core/Variables/VornExpression.h"

using rilltest::RillTest;
using Words = std::vector<std::string>;

namespace {

// Keeps one "statement: description" line per StatementExecutionNotificationEvent, in arrival
// order, so a test can compare it with the echoed texts.
class NotificationReceiver : public EventRecipient
{
public:
    void OnNotification(NamedProperties& args)
    {
        // Both strings start empty and the entry is pushed whatever Get returns, so a missing
        // argument leaves its part blank instead of dropping the line.
        std::string statement, description;
        args.Get("Statement", statement);
        args.Get("Description", description);
        received.push_back(statement + ": " + description);
    }
    std::vector<std::string> received;
};

// Parses a descriptor such as "int $who" and creates a global with that value. A failed parse
// makes the ASSERT return from this helper only, and the calling test goes on.
void DeclareGlobal(const std::string& descriptor, const std::string& value)
{
    VariableParts parts;
    ASSERT_TRUE(VornVariable::GetVariablePartsFromDescriptor(descriptor, parts));
    VornVariable::CreateVariable(parts, value, true, VARIABLE_SCOPE_GLOBAL);
}

// The Weather table's conditions test $season. The variable is looked up and used directly, so a
// program declaring $season must be loaded first.
void SetSeason(const std::string& value)
{
    int index = INDEX_INVALID;
    VornVariable::GetVariableByName("$season", index, false)->SetValueFromString(value, INDEX_INVALID);
}

// The values of count draws from the table.
Words Draw(const rill::ResultTable& table, int count)
{
    Words values;
    for (int i = 0; i < count; ++i) {
        const rill::ResultTableEntry* result = table.ChooseRandomResult(EMPTY_EXPRESSION);
        // A draw with no applicable result is logged as "(none)", so the vector always holds count
        // entries.
        values.push_back(result ? result->value : "(none)");
    }
    return values;
}

} // namespace

// FindTable("WEATHER") finds the table the file names Weather, so table lookup ignores case.
// Results without a weight attribute take theirs from their percent.
TEST_F(RillTest, ResultsTakeTheirWeightFromPercentUnlessAWeightIsGiven)
{
    rill::ExecutionContext& context = Load("Adventure.Rill.xml")->GetExecutionContext();
    EXPECT_FLOAT_EQ(context.FindTable("mixed")->GetTotalWeight(), 32.0f);
    const rill::ResultTable& weather = *context.FindTable("WEATHER");
    ASSERT_EQ(weather.GetResults().size(), 5u);
    EXPECT_FLOAT_EQ(weather.GetResults()[1]->weight, 1.0f);
    EXPECT_FLOAT_EQ(weather.GetResults()[2]->weight, 2.0f);
    EXPECT_EQ(weather.GetResults()[2]->value, "sun");
    EXPECT_EQ(weather.GetResults()[0]->GetConditionText(), "$season == 1");
}

// With seed 1 the generator gives 41, 18467, 6334, 26500, 19169, 15724; a draw's target is r / 32768 of
// the applicable weights' total.
TEST_F(RillTest, ATableDrawPicksByWeight)
{
    const rill::ResultTable& loot = *Load("Adventure.Rill.xml")->GetExecutionContext().FindTable("Loot");
    // Seeding just before the draws fixes the sequence. With running totals 1, 3 and 4, the first
    // target 41/32768*4 = 0.005 falls below 1 and picks copper. The fourth, 26500/32768*4 = 3.235,
    // passes 3 and picks gold.
    VornSrand(1);
    // Total 4, targets 0.005, 2.254, 0.773, 3.235, 2.340, 1.919 against the running weights 1, 3, 4.
    EXPECT_EQ(Draw(loot, 6), (Words{"copper", "silver", "copper", "gold", "silver", "silver"}));
}

TEST_F(RillTest, ATableDrawSkipsResultsWhoseConditionFailsOrWhoseWeightIsNotPositive)
{
    const rill::ResultTable& weather = *Load("Adventure.Rill.xml")->GetExecutionContext().FindTable("Weather");
    // $season is 2: cloud (1) and sun (2) apply, total 3; neither hail's negative weight nor fog's "nan" ever counts.
    VornSrand(1);
    EXPECT_EQ(Draw(weather, 4), (Words{"cloud", "sun", "cloud", "sun"})); // targets 0.004, 1.691, 0.580, 2.426
    // Both runs are seeded with 1, so the raw numbers repeat and only the applicable set changes.
    // 18467/32768*2 = 1.127 passes storm's 1 and picks cloud.
    SetSeason("1");
    // Now storm (1) and cloud (1) apply, total 2: targets 0.003, 1.127, 0.387, 1.617.
    VornSrand(1);
    EXPECT_EQ(Draw(weather, 4), (Words{"storm", "cloud", "storm", "cloud"}));
}

TEST_F(RillTest, ATableWithNothingToDrawSaysSo)
{
    const rill::ResultTable& weather = *Load("Adventure.Rill.xml")->GetExecutionContext().FindTable("Weather");
    VornSrand(1);
    SetSeason("3");
    m_console.Clear();
    // With $season 3 no conditional result applies, so every draw can only give cloud, whatever
    // the seed.
    EXPECT_EQ(Draw(weather, 1), (Words{"cloud"})) << "only the unconditional result applies";
    rill::ResultTable empty;
    // A default-constructed table has no results. Its draw returns null and prints the message
    // checked next.
    EXPECT_EQ(empty.ChooseRandomResult(EMPTY_EXPRESSION), nullptr);
    EXPECT_TRUE(m_console.Contains("has no result to choose"));
}

TEST_F(RillTest, AResultWithoutTheValueAttributeStopsTheLoad)
{
    // The missing attribute fails the whole load with an exception instead of skipping the result.
    // CatchVornFailure hands the exception back so its caption and message can be checked.
    VornException e = CatchVornFailure([] { Load("MissingValue.Rill.xml"); });
    EXPECT_EQ(e.m_caption, "XML Data File Error");
    EXPECT_NE(e.m_message.find("lacks the following required attribute(s): value"), std::string::npos) << e.m_message;
}

// Both duplicates are reported and dropped. One table stays, its first result is "first", and the
// run logs only "$first=", the line of a single Record statement.
TEST_F(RillTest, DuplicateTableAndProcedureNamesAreReportedAndTheFirstStays)
{
    rill::RillProgram* program = Load("Duplicates.Rill.xml");
    EXPECT_TRUE(m_console.Contains("Unable to add table dice because there is already a table of that name.\n"));
    EXPECT_TRUE(
        m_console.Contains("Unable to add procedure main because there is already a procedure of that name.\n"));
    rill::ExecutionContext& context = program->GetExecutionContext();
    EXPECT_EQ(context.GetTables().size(), 1u);
    EXPECT_EQ(context.FindTable("dice")->GetResults()[0]->value, "first");
    rill::Rill::GetInstance().RunProgramByName("Duplicates", "");
    EXPECT_EQ(rilltest::GetLog().recorded, (Words{"$first="}));
}

TEST_F(RillTest, AddingNothingIsAFailedCheck)
{
    // A context made without a program file is enough. Each null argument trips a check whose
    // message ends with the ConditionLine of the expression that failed.
    rill::ExecutionContext context;
    VornException table = CatchVornFailure([&] { context.AddTable(nullptr); });
    EXPECT_EQ(table.m_caption, "ExecutionContext::AddTable");
    EXPECT_EQ(table.m_message, "NULL Table!" + ConditionLine("table"));
    VornException procedure = CatchVornFailure([&] { context.AddProcedure(nullptr); });
    EXPECT_EQ(procedure.m_message, "NULL Procedure!" + ConditionLine("procedure"));
    VornException statement = CatchVornFailure([&] { context.ExecuteStatement(nullptr); });
    EXPECT_EQ(statement.m_caption, "ExecutionContext::ExecuteStatement");
    EXPECT_EQ(statement.m_message, "NULL statement to execute!" + ConditionLine("statementToExecute"));
}

// Names match ignoring case. A name starting with $ is read as a variable whose value names the
// procedure, and an unknown variable or name gives null instead of failing.
TEST_F(RillTest, ProceduresAreFoundIgnoringCaseOrThroughAVariableNamingThem)
{
    rill::ExecutionContext& context = Load("Adventure.Rill.xml")->GetExecutionContext();
    EXPECT_EQ(context.FindProcedure("MAIN")->GetName(), "main");
    EXPECT_EQ(context.FindProcedure("$next")->GetName(), "Greet") << "$next holds greet";
    EXPECT_EQ(context.FindProcedure("$NEXT")->GetName(), "Greet");
    EXPECT_EQ(context.FindProcedure("$nothing"), nullptr);
    EXPECT_EQ(context.FindProcedure("nothing"), nullptr);
}

TEST_F(RillTest, ACallCreatesItsArgumentsLocallyAndLeavesNoScopeBehind)
{
    rill::ExecutionContext& context = Load("Adventure.Rill.xml")->GetExecutionContext();
    DeclareGlobal("int $who", "7"); // of another class, so the argument does not collide with it
    // greet gets two comma-separated values, yet only $who=visitor is logged, so the second value
    // is dropped.
    EXPECT_TRUE(context.FindProcedure("greet")->Call("visitor,ignored", context));
    EXPECT_EQ(rilltest::GetLog().recorded, (Words{"$who=visitor"})) << "the argument hides the global";
    // The global reads 7 again after the call, and the local creation below fails. Together they
    // show the call removed the local scope it made.
    EXPECT_EQ(VornVariable::GetVariableValueAsString("$who"), "7");
    VornException e = CatchVornFailure([] {
        VariableParts parts;
        VornVariable::GetVariablePartsFromDescriptor("int $local", parts);
        VornVariable::CreateVariable(parts, "1", true, VARIABLE_SCOPE_LOCAL);
    });
    EXPECT_EQ(e.m_message, "Local Variable creation requested for $local but no local variable scope exists.\n");
}

TEST_F(RillTest, AnArgumentNamedLikeAGlobalOfItsClassFailsAsAlreadyExisting)
{
    // This global shares both the class and the name of greet's argument, so creating the argument
    // inside the call fails.
    rill::ExecutionContext& context = Load("Adventure.Rill.xml")->GetExecutionContext();
    DeclareGlobal("string $who", "global");
    VornException e = CatchVornFailure([&] { context.FindProcedure("greet")->Call("visitor", context); });
    EXPECT_EQ(e.m_message,
              "Error: Tried to create variable $who with mustNotYetExist flag set, but it already exists.");
    // The same check as in the test before, now after a call that failed partway.
    VornException local = CatchVornFailure([] {
        VariableParts parts;
        VornVariable::GetVariablePartsFromDescriptor("int $local", parts);
        VornVariable::CreateVariable(parts, "1", true, VARIABLE_SCOPE_LOCAL);
    });
    EXPECT_EQ(local.m_message, "Local Variable creation requested for $local but no local variable scope exists.\n")
        << "the failed call left no level behind";
}

TEST_F(RillTest, StatementsEchoAndNotifyAndSkipWhenTheirConditionFails)
{
    NotificationReceiver receiver;
    // Registered before the load and the run, so it receives every notification of the run.
    RegisterEvent("StatementExecutionNotificationEvent", &receiver, &NotificationReceiver::OnNotification);
    Load("Echoes.Rill.xml");
    DeclareGlobal("string $target", "OTHER");
    m_console.Clear();
    // With $target OTHER only the echoes whose conditions hold print, each in grey 192. Each is
    // also notified, and exactly one Call statement runs.
    EXPECT_TRUE(rill::Rill::GetInstance().RunProgramByName("echoes", ""));
    EXPECT_EQ(m_console.GetAllText(), "Echo: first line\nEcho: from other\n");
    for (const CapturedConsoleLine& line : m_console.lines) {
        EXPECT_TRUE(line.hasColor && line.color.r == 192 && line.color.g == 192 && line.color.b == 192);
    }
    EXPECT_EQ(receiver.received, (Words{"Echo: first line", "Echo: from other"}));
    EXPECT_EQ(rilltest::GetLog().calls, 1);
}

TEST_F(RillTest, AProcedureCallingItselfWithoutEndStopsTheRunAtTheDepthLimit)
{
    Load("Recursion.Rill.xml");
    m_console.Clear();
    EXPECT_TRUE(rill::Rill::GetInstance().RunProgramByName("recursion", ""));
    // Calls 1 to 256 run their first statement; the 257th call is refused and nothing runs after it.
    EXPECT_EQ(rilltest::GetLog().calls, rill::Procedure::MAX_CALL_DEPTH);
    EXPECT_EQ(rilltest::GetLog().deepestRecordedDepth, rill::Procedure::MAX_CALL_DEPTH - 1);
    EXPECT_EQ(m_console.GetAllText(), "ERROR: Procedure main not called: procedure calls nested more than 256 deep (a "
                                      "procedure that calls itself without end?); the run stops.\n");
    // The limit flag is cleared once the run ends. After the log is reset, a second run reaches
    // the same count, so nothing from the first run carries over.
    EXPECT_FALSE(rill::Procedure::IsCallDepthLimitReached()) << "the next run starts afresh";

    rilltest::GetLog() = rilltest::StatementLog();
    rill::Rill::GetInstance().RunProgramByName("recursion", "");
    EXPECT_EQ(rilltest::GetLog().calls, rill::Procedure::MAX_CALL_DEPTH);
}

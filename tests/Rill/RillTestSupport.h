/*
 * Each test gets a fresh variable system, the default expression functions, a re-initialised Rill
 * system and one static map of four test statement kinds, installed in SetUp and removed in
 * TearDown. The test statements write to one process-wide StatementLog, which SetUp empties, so a
 * test reads what ran through GetLog. Load fires LoadRillProgramEvent with a data path and then
 * looks the program up by the file name up to its first dot. It returns null when nothing was
 * registered under that name.
 */
#pragma once
// A started variable system and Rill system for each Rill test, with a few statements that only tests
// have (the engine registers none): Record notes variable values, Call calls a procedure, Echo echoes
// and notifies, Reload loads a program file again while a program runs.
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/VornPath.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Variables/VornVariables.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Rill/Rill.h"
#include "Rill/RillExecutionContext.h"

#include "support/ConsoleCapture.h"
#include "support/ConsoleLine.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rilltest {

// What the test statements saw, in the order they ran.
struct StatementLog
{
    std::vector<std::string> recorded; // "$name=value" per variable a Record statement read
    int calls = 0;
    // Stays -1 unless a Call statement finds $depth. Each such call overwrites it, so it holds the
    // value seen by the last Call statement to run.
    int deepestRecordedDepth = -1;
};

// Function-local static shared by every test in the process. SetUp resets it by assignment.
inline StatementLog& GetLog()
{
    static StatementLog log;
    return log;
}

// Reads "if" and one attribute of its own.
class TestStatement : public rill::Statement
{
public:
    // PopulateFromXML reads the shared attributes. The named attribute goes to m_text, empty when
    // absent, and also serves as the description that echoes and notifications show.
    TestStatement(const std::string& name, const XMLNode& element, const char* attributeName) : m_name(name)
    {
        PopulateFromXML(element);
        GetXMLAttributeAsString(attributeName, m_text, element, "");
    }
    std::string GetName() const override { return m_name; }
    std::string GetDescription() const override { return m_text; }

protected:
    std::string m_name;
    std::string m_text;
};

class RecordStatement : public TestStatement
{
public:
    explicit RecordStatement(const XMLNode& element) : TestStatement("Record", element, "vars") {}
    void Execute(rill::ExecutionContext&) override
    {
        // Names are read when the statement runs, so the log shows values at that moment. A
        // variable that does not exist reads as empty.
        for (const std::string& name : SplitString(m_text, ',', true)) {
            GetLog().recorded.push_back(name + "=" + VornVariable::GetVariableValueAsString(name));
        }
    }
};

class CallStatement : public TestStatement
{
public:
    explicit CallStatement(const XMLNode& element) : TestStatement("Call", element, "procedure")
    {
        GetXMLAttributeAsString("args", m_arguments, element, "");
    }
    void Execute(rill::ExecutionContext& context) override
    {
        // Counted before the procedure is looked up or called, so a call the engine refuses still
        // counts.
        ++GetLog().calls;
        if (VornVariable* depth = VornVariable::GetVariableByName("$depth", m_index, false)) {
            GetLog().deepestRecordedDepth = std::stoi(depth->GetValueAsString(INDEX_INVALID));
        }
        // An unknown procedure is skipped silently. Call's result is ignored, so the statement
        // never stops the run itself.
        if (rill::Procedure* procedure = context.FindProcedure(m_text)) {
            procedure->Call(m_arguments, context);
        }
    }

private:
    std::string m_arguments;
    int m_index = INDEX_INVALID;
};

class EchoStatement : public TestStatement
{
public:
    explicit EchoStatement(const XMLNode& element) : TestStatement("Echo", element, "text") {}
    // Execute does nothing, and the engine echoes and notifies because these two return true.
    bool IsEchoed() const override { return true; }
    bool IsNotifying() const override { return true; }
    void Execute(rill::ExecutionContext&) override {}
};

class ReloadStatement : public TestStatement
{
public:
    explicit ReloadStatement(const XMLNode& element) : TestStatement("Reload", element, "path") {}
    // Fires the same event Load uses, with the path attribute resolved under data, so it can
    // replace a program while that program runs.
    void Execute(rill::ExecutionContext&) override
    {
        NamedProperties args;
        args.Set("FullPath", VornPath(PATH_KIND_DATA, m_text));
        VornEventSystem::GetInstance().FireEvent("LoadRillProgramEvent", args);
    }
};

// Ignores the factory and the path and builds the statement from its element alone.
template <typename T>
std::unique_ptr<rill::Statement> Create(const rill::StatementFactory&, const VornPath&, const XMLNode& element)
{
    return std::make_unique<T>(element);
}

// Function-local statics keep the factories and the map alive for the whole test program. The map
// holds pointers to the factories, and its keys are lower-cased.
inline rill::StatementFactoryMap& GetTestFactories()
{
    static const rill::StatementFactory record{"Record", &Create<RecordStatement>};
    static const rill::StatementFactory call{"Call", &Create<CallStatement>};
    static const rill::StatementFactory echo{"Echo", &Create<EchoStatement>};
    static const rill::StatementFactory reload{"Reload", &Create<ReloadStatement>};
    static rill::StatementFactoryMap factories{
        {"record", &record}, {"call", &call}, {"echo", &echo}, {"reload", &reload}};
    return factories;
}

class RillTest : public testing::Test
{
protected:
    void SetUp() override
    {
        VornVariable::InitializeVariableSystem();
        VornAlgebraicExpression::RegisterDefaultFunctions();
        rill::Rill::Initialize();
        // Installed after Initialize so every program a test loads uses these four statement
        // kinds.
        rill::s_statementFactories = &GetTestFactories();
        GetLog() = StatementLog();
    }
    void TearDown() override
    {
        // Cleared before the variable system shuts down, so no later code sees the test map left
        // installed.
        rill::s_statementFactories = nullptr;
        VornVariable::ShutdownVariableSystem();
    }

    // Hands the program file under data/Rill to the Rill system the way a loader would.
    static rill::RillProgram* Load(const std::string& fileName)
    {
        NamedProperties args;
        args.Set("FullPath", VornPath(PATH_KIND_DATA, "Rill/" + fileName));
        VornEventSystem::GetInstance().FireEvent("LoadRillProgramEvent", args);
        // "Adventure.Rill.xml" gives "Adventure". The program is then looked up by that name, and
        // null means the load registered nothing.
        std::string programName = fileName.substr(0, fileName.find('.'));
        return rill::Rill::GetInstance().FindProgram(programName);
    }

    // Returns what FireConsoleLine returns, which the command tests expect to be 1.
    static int RunLine(const std::string& line) { return FireConsoleLine(VornEventSystem::GetInstance(), line); }

    static std::vector<std::string>& Recorded() { return GetLog().recorded; }

    // Captures console output for the whole test, and tests clear it before the part they check.
    ConsoleCapture m_console;
};

} // namespace rilltest

/*
 * Holds a program's procedures and random tables in maps keyed by lower-cased name, which own
 * them, and in vectors of plain pointers kept in the order they were added. Lookups turn a "$"
 * name into its variable's value before searching. ExecuteStatements walks an owner's statements
 * and stops once the call depth limit is hit. ExecuteStatement checks the condition again, runs
 * the statement and then echoes it or fires a notification. CreateStatements turns XML children
 * into statements through the global factory map.
 */
#include "Rill/RillExecutionContext.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornExpression.h"
#include "Core/Variables/VornVariables.h"
#include "Core/Xml/XMLNode.h"

namespace rill {

namespace {

constexpr const char* STATEMENT_NOTIFICATION_EVENT = "StatementExecutionNotificationEvent";
constexpr Rgba ECHO_COLOR{192, 192, 192};

template <typename T>
bool AddByLowerCaseName(std::unique_ptr<T> item, std::map<std::string, std::unique_ptr<T>>& byName,
                        std::vector<T*>& inOrder, const char* duplicateMessage)
{
    // The key is taken before the move, since item is empty afterwards.
    std::string key = ToLowerCase(item->GetName());
    if (byName.count(key) != 0) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, duplicateMessage, key.c_str());
        // The rejected item is destroyed when this parameter goes out of scope. So "Main" after
        // "main" is dropped.
        return false;
    }
    // The raw pointer must be read before ownership moves into the map.
    inOrder.push_back(item.get());
    byName[key] = std::move(item);
    return true;
}

template <typename T> T* FindByName(const std::map<std::string, std::unique_ptr<T>>& byName, const std::string& text)
{
    // Resolving comes before lower-casing. If $next holds "Roll", "$next" finds the key "roll".
    auto found = byName.find(ToLowerCase(ResolveNameText(text)));
    return found == byName.end() ? nullptr : found->second.get();
}

// Statement conditions see the variables by name only: there is no context expression.
bool ConditionHolds(const Statement& statement)
{
    return statement.Applies(EMPTY_EXPRESSION);
}

void ReportExecution(const Statement& statement)
{
    // Silent statements return here without building a name or description.
    if (!statement.IsEchoed() && !statement.IsNotifying()) {
        return;
    }
    std::string name = statement.GetName();
    std::string description = statement.GetDescription();
    if (statement.IsEchoed()) {
        ConsolePrintfColored(ECHO_COLOR, "%s: %s\n", name.c_str(), description.c_str());
    }
    if (statement.IsNotifying()) {
        NamedProperties args;
        args.Set("Statement", name);
        args.Set("Description", description);
        // Listeners receive the statement's name and description as the properties Statement and
        // Description.
        VornEventSystem::GetInstance().FireEvent(STATEMENT_NOTIFICATION_EVENT, args);
    }
}

} // namespace

bool ExecutionContext::AddTable(std::unique_ptr<ResultTable> table)
{
    VORN_ASSERT(table, "ExecutionContext::AddTable", "NULL Table!");
    return AddByLowerCaseName(std::move(table), m_tablesByName, m_tables,
                              "Unable to add table %s because there is already a table of that name.\n");
}

bool ExecutionContext::AddProcedure(std::unique_ptr<Procedure> procedure)
{
    VORN_ASSERT(procedure, "ExecutionContext::AddProcedure", "NULL Procedure!");
    return AddByLowerCaseName(std::move(procedure), m_proceduresByName, m_procedures,
                              "Unable to add procedure %s because there is already a procedure of that name.\n");
}

Procedure* ExecutionContext::FindProcedure(const std::string& text) const
{
    return FindByName(m_proceduresByName, text);
}

ResultTable* ExecutionContext::FindTable(const std::string& text) const
{
    return FindByName(m_tablesByName, text);
}

// A statement's condition is evaluated here and again in ExecuteStatement: a condition whose value
// changes in between (a function drawing random numbers) decides twice.
void ExecutionContext::ExecuteStatements(const StatementOwner& statements)
{
    for (const auto& statement : statements.GetStatements()) {
        // Checked before every statement, so after a call nested too deep each enclosing procedure
        // skips the rest of its statements as the calls unwind.
        if (Procedure::IsCallDepthLimitReached()) {
            return;
        }
        if (ConditionHolds(*statement)) {
            ExecuteStatement(statement.get());
        }
    }
}

bool ExecutionContext::ExecuteStatement(Statement* statementToExecute)
{
    VORN_ASSERT(statementToExecute, "ExecutionContext::ExecuteStatement", "NULL statement to execute!");
    // This check also guards statements that are executed directly, not just those reached through
    // ExecuteStatements.
    if (!ConditionHolds(*statementToExecute)) {
        return false;
    }
    statementToExecute->Execute(*this);
    // Reporting comes after Execute, so only statements that actually ran are echoed or announced.
    ReportExecution(*statementToExecute);
    return true;
}

std::string ResolveNameText(const std::string& text)
{
    // Empty text and text without a leading "$" come back unchanged.
    if (text.empty() || text[0] != '$') {
        return text;
    }
    // The whole text is lower-cased, so "$Next" looks up "$next".
    return VornVariable::GetVariableValueAsString(ToLowerCase(text));
}

void CreateStatements(const VornPath& file, StatementOwner& owner, const XMLNode& element)
{
    for (int i = 0; i < element.GetChildCount(); ++i) {
        XMLNode child = element.GetChildNode(i);
        // A child is marked used before any check, so skipped children count as read as well.
        child.SetUsed(true);
        if (!s_statementFactories) {
            // With no factory map, this warning prints once for every child.
            ConsolePrintfColored(ConsoleColors::ERROR_RED, "RILL WARNING: No statements registered!\n");
            continue;
        }
        auto factory = s_statementFactories->find(ToLowerCase(child.GetName()));
        // Unknown element names, null entries and factories with no create function are skipped
        // without a message.
        if (factory == s_statementFactories->end() || !factory->second || !factory->second->create) {
            continue;
        }
        // A factory that returns null adds nothing.
        if (std::unique_ptr<Statement> statement = factory->second->create(*factory->second, file, child)) {
            owner.AddStatement(std::move(statement));
        }
    }
}

} // namespace rill

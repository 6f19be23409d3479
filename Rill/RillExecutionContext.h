#pragma once
// The interpreter side of Rill. An execution context belongs to one program and keeps its procedures
// and random tables by name (ignoring case), in the order they were added; statements find them through
// it, and it runs statements under their conditions.
#include "Rill/Procedure.h"
#include "Rill/ResultTable.h"
#include "Rill/Statement.h"
#include "Rill/StatementOwner.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class VornPath;
class XMLNode;

namespace rill {

class ExecutionContext
{
public:
    ExecutionContext() = default;
    ExecutionContext(const ExecutionContext&) = delete;
    ExecutionContext& operator=(const ExecutionContext&) = delete;

    // Keeps the table under its lower-cased name; a name already taken is a red line, and the table is
    // dropped. A null table is a failed check.
    bool AddTable(std::unique_ptr<ResultTable> table);
    // The same for procedures.
    bool AddProcedure(std::unique_ptr<Procedure> procedure);
    // The name goes through ResolveNameText first, so "$next" finds the procedure that $next names.
    Procedure* FindProcedure(const std::string& text) const;
    ResultTable* FindTable(const std::string& text) const;

    // Runs each statement whose condition holds (or that has none), in order. Nothing runs once a call
    // nested too deep has stopped the run.
    void ExecuteStatements(const StatementOwner& statements);
    // Runs the statement when its condition holds, then echoes it or notifies about it as it asks. False
    // when the condition kept it from running.
    bool ExecuteStatement(Statement* statementToExecute);

    const std::vector<Procedure*>& GetProcedures() const { return m_procedures; }
    const std::vector<ResultTable*>& GetTables() const { return m_tables; }

private:
    std::map<std::string, std::unique_ptr<Procedure>> m_proceduresByName;
    std::vector<Procedure*> m_procedures;
    std::map<std::string, std::unique_ptr<ResultTable>> m_tablesByName;
    std::vector<ResultTable*> m_tables;
};

// A text beginning with "$" gives the value of the variable it names (an index in brackets allowed; ""
// when there is no such variable); any other text is itself.
std::string ResolveNameText(const std::string& text);
// Makes a statement of every child element of element, in order, through the registered factories, and
// appends them to owner. Every child counts as read; one without a factory is skipped, and with no
// factories at all each child is reported.
void CreateStatements(const VornPath& file, StatementOwner& owner, const XMLNode& element);

} // namespace rill

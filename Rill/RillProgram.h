#pragma once
// One loaded Rill program: its name and its execution context with the program's procedures and random
// tables. The structure types and variables a program declares are not its own: they live in the
// structure registry and the variable scopes for the rest of the run.
#include "Rill/RillExecutionContext.h"

#include <memory>
#include <string>

class VornPath;
class XMLNode;

namespace rill {

class RillProgram
{
public:
    RillProgram() = default;
    RillProgram(const RillProgram&) = delete;
    RillProgram& operator=(const RillProgram&) = delete;
    virtual ~RillProgram() = default;

    // Reads the root element Rill, whatever the order of its children: the structure types first, then the
    // variables, the random tables and the procedures. The execution context is made anew.
    void PopulateFromXML(const XMLNode& root, const VornPath& file);
    // Calls the procedure "main" with the argument text and returns when it has run; false, after a red
    // line, when the program has none.
    bool Run(const std::string& argumentText);

    const std::string& GetName() const { return m_name; }
    ExecutionContext& GetExecutionContext() { return *m_executionContext; }

private:
    void ReadRandomTables(const XMLNode& root, const VornPath& file);
    void ReadProcedures(const XMLNode& root, const VornPath& file);

    std::string m_name;
    std::unique_ptr<ExecutionContext> m_executionContext = std::make_unique<ExecutionContext>();
};

} // namespace rill

#pragma once
// A Rill statement and the factories that make statements from program elements. The engine itself has
// no statements: a program's statement elements become statements only through factories registered in
// s_statementFactories by whoever supplies them, and without any the elements are reported and skipped.
#include "Core/Variables/VornConditionalStatement.h"

#include <map>
#include <memory>
#include <string>

class VornPath;
class XMLNode;

namespace rill {

class ExecutionContext;
class StatementOwner;

// A statement may carry a condition (its "if"), evaluated each time before it runs. It belongs to the
// statement owner (a procedure, or a statement holding a block) it was appended to.
class Statement : public VornConditionalStatement
{
public:
    ~Statement() override = default;
    virtual std::string GetName() const = 0;
    virtual std::string GetDescription() const = 0;
    // Echoed statements print their name and description when they have run.
    virtual bool IsEchoed() const { return false; }
    // Notifying statements fire StatementExecutionNotificationEvent when they have run.
    virtual bool IsNotifying() const { return false; }
    virtual void Execute(ExecutionContext& context) = 0;

    StatementOwner* GetOwner() const { return m_owner; }
    void SetOwner(StatementOwner* owner) { m_owner = owner; }

private:
    StatementOwner* m_owner = nullptr;
};

// Makes one kind of statement from its element; registered under the element's name.
struct StatementFactory
{
    // Gives a new statement (never null) for the element of the program file.
    using CreateFunction = std::unique_ptr<Statement> (*)(const StatementFactory& factory, const VornPath& file,
                                                          const XMLNode& element);

    std::string name;
    CreateFunction create = nullptr;
};

// Factories by lower-cased element name. Null while nobody supplies statements, which the engine never
// does; a supplier points it at its own map, which must outlive the programs it reads.
using StatementFactoryMap = std::map<std::string, const StatementFactory*>;
extern StatementFactoryMap* s_statementFactories;

} // namespace rill

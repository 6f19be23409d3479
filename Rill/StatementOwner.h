#pragma once
// The ordered statements of a procedure (or of any statement that holds a block of statements). The owner
// deletes its statements with itself.
#include "Rill/Statement.h"

#include <memory>
#include <vector>

namespace rill {

class StatementOwner
{
public:
    StatementOwner() = default;
    StatementOwner(const StatementOwner&) = delete;
    StatementOwner& operator=(const StatementOwner&) = delete;
    virtual ~StatementOwner() = default;

    // Appends the statement and makes this its owner.
    void AddStatement(std::unique_ptr<Statement> statement);
    const std::vector<std::unique_ptr<Statement>>& GetStatements() const { return m_statements; }

private:
    std::vector<std::unique_ptr<Statement>> m_statements;
};

} // namespace rill

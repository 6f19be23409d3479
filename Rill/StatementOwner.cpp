/*
 * Appends a statement to this owner's list, first making this owner its owner.
 */
#include "Rill/StatementOwner.h"

namespace rill {

void StatementOwner::AddStatement(std::unique_ptr<Statement> statement)
{
    // This must run before the move below, which leaves `statement` empty.
    statement->SetOwner(this);
    m_statements.push_back(std::move(statement));
}

} // namespace rill

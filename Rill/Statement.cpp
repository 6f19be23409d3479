/*
 * Defines the global statement factory map pointer, which starts null.
 */
#include "Rill/Statement.h"

namespace rill {

StatementFactoryMap* s_statementFactories = nullptr;

} // namespace rill

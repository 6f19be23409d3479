/*
 * Loads a procedure's name, argument descriptors and statements from XML, and runs calls to it.
 * Each call first counts its nesting in the static depth counter and refuses to run, stopping the
 * whole run, once nesting passes MAX_CALL_DEPTH. Otherwise it pushes an arguments scope level,
 * creates the argument variables there, pushes a body scope level and hands the statements to the
 * execution context. Guard objects undo the pushes and the count in reverse order when Call
 * returns.
 */
#include "Rill/Procedure.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Variables/VornVariables.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Rill/RillExecutionContext.h"

namespace rill {

namespace {

constexpr char ARGUMENT_SEPARATOR = ',';

VornVariableScope& GetCurrentScopeContext()
{
    // Call dereferences this static context, so it must be set before the first call.
    VORN_ASSERT(VornVariableScope::s_currentScopeContext, "rill::Procedure::Call",
                "No variable scope context exists: InitializeVariableSystem must run before a procedure is called.\n");
    return *VornVariableScope::s_currentScopeContext;
}

// One scope level of a call, popped however the call ends.
class LocalScopeLevel
{
public:
    LocalScopeLevel(VornVariableScope& context, int kind, const std::string& levelName) : m_context(context)
    {
        m_context.PushLocalScope(kind, levelName);
    }
    ~LocalScopeLevel() { m_context.PopLocalScope(); }
    LocalScopeLevel(const LocalScopeLevel&) = delete;
    LocalScopeLevel& operator=(const LocalScopeLevel&) = delete;

private:
    VornVariableScope& m_context;
};

} // namespace

int Procedure::s_callDepth = 0;
bool Procedure::s_isCallDepthLimitReached = false;

// Counts one level of call nesting. Leaving the outermost call clears the limit's stop, so the next run
// starts afresh.
class Procedure::CallDepthScope
{
public:
    // The count goes up before Call's checks, so a refused call still brings it back down when it
    // leaves.
    CallDepthScope() { ++s_callDepth; }
    ~CallDepthScope()
    {
        if (--s_callDepth == 0) {
            // The stop flag lasts until every nested call has unwound, not just the one that was
            // refused.
            s_isCallDepthLimitReached = false;
        }
    }
    CallDepthScope(const CallDepthScope&) = delete;
    CallDepthScope& operator=(const CallDepthScope&) = delete;
};

void Procedure::PopulateFromXML(const XMLNode& element, const VornPath& file)
{
    // The current name is the default, so a missing attribute keeps the earlier name.
    GetXMLAttributeAsString("name", m_name, element, m_name);
    std::string argumentVariables;
    GetXMLAttributeAsString("argumentVariables", argumentVariables, element, "");
    // An absent or empty attribute leaves the descriptors as they were.
    if (!argumentVariables.empty()) {
        m_argumentDescriptors = SplitString(argumentVariables, ARGUMENT_SEPARATOR, false);
    }
    CreateStatements(file, *this, element);
}

bool Procedure::Call(const std::string& argumentText, ExecutionContext& context)
{
    // With MAX_CALL_DEPTH 256, the 257th nested call sees depth 257, sets the flag and returns
    // false. Each caller's ExecuteStatements then stops at its next statement.
    CallDepthScope depth;
    // Calls made while the flag is set are refused quietly, so the error prints once.
    if (s_isCallDepthLimitReached) {
        return false;
    }
    if (s_callDepth > MAX_CALL_DEPTH) {
        s_isCallDepthLimitReached = true;
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "ERROR: Procedure %s not called: procedure calls nested more than %d deep (a procedure "
                             "that calls itself without end?); the run stops.\n",
                             m_name.c_str(), MAX_CALL_DEPTH);
        return false;
    }
    VornVariableScope& scopeContext = GetCurrentScopeContext();
    LocalScopeLevel arguments(scopeContext, SCOPE_LEVEL_ARGUMENTS,
                              Stringf("[%s] Procedure %s (args)", "", m_name.c_str()));
    CreateArguments(argumentText);
    // The body level is pushed after the arguments exist, and its guard is destroyed first, so it
    // pops before the arguments level.
    LocalScopeLevel body(scopeContext, SCOPE_LEVEL_BODY, Stringf("[%s] Procedure %s (body)", "", m_name.c_str()));
    context.ExecuteStatements(*this);
    return true;
}

// Created while the arguments level is innermost, so a value naming a variable sees the caller's.
void Procedure::CreateArguments(const std::string& argumentText) const
{
    std::vector<std::string> pieces = SplitString(argumentText, ARGUMENT_SEPARATOR, false);
    // The index walks the descriptors, not the pieces. With "int $a" and "int $b" and the text
    // "5", $a gets "5" and $b gets "".
    for (size_t i = 0; i < m_argumentDescriptors.size(); ++i) {
        std::string value = i < pieces.size() ? pieces[i] : std::string();
        VariableParts parts;
        // A descriptor that does not parse creates no variable but still uses up the piece at its
        // index.
        if (VornVariable::GetVariablePartsFromDescriptor(m_argumentDescriptors[i], parts)) {
            VornVariable::CreateVariable(parts, value, true, VARIABLE_SCOPE_LOCAL);
        }
    }
}

} // namespace rill

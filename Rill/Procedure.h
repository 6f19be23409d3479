#pragma once
// A Rill procedure: a name, the descriptors of its arguments ("int $count") and its statements. A call
// runs the statements inside two scope levels of its own, one for the arguments and one for the body, so
// everything the call creates is gone when it returns.
#include "Rill/StatementOwner.h"

#include <string>
#include <vector>

class VornPath;
class XMLNode;

namespace rill {

class ExecutionContext;

class Procedure : public StatementOwner
{
public:
    // Calls nested deeper than this (a procedure calling itself without end) stop the whole run.
    static constexpr int MAX_CALL_DEPTH = 256;

    ~Procedure() override = default;

    // Reads the name, the argument descriptors ("argumentVariables", comma-separated) and the statements.
    void PopulateFromXML(const XMLNode& element, const VornPath& file);
    // The argument text's comma-separated pieces (untrimmed) are the arguments' values in order; missing
    // ones are empty, extra ones ignored. False when the call was refused for nesting too deep.
    bool Call(const std::string& argumentText, ExecutionContext& context);

    const std::string& GetName() const { return m_name; }
    const std::vector<std::string>& GetArgumentDescriptors() const { return m_argumentDescriptors; }

    // True from the moment a call nests too deep until the outermost call returns: no further statement
    // runs in between.
    static bool IsCallDepthLimitReached() { return s_isCallDepthLimitReached; }

private:
    class CallDepthScope;

    void CreateArguments(const std::string& argumentText) const;

    std::string m_name;
    std::vector<std::string> m_argumentDescriptors;

    static int s_callDepth;
    static bool s_isCallDepthLimitReached;
};

} // namespace rill

#pragma once
// The variable scope context: the owner of every engine variable. Global variables live in its global
// map; the Rill interpreter pushes nested levels (a procedure's arguments, then its body) whose variables
// live and die with the level. The context decides where a new variable is registered and in which order
// a name is looked up, and lists global variables for the console.
//
// One context exists, "DefaultContext", made by VornVariable::InitializeVariableSystem and destroyed by
// VornVariable::ShutdownVariableSystem; everything goes through s_currentScopeContext.
#include "Core/Variables/VornVariables.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The kinds of nested level.
constexpr int SCOPE_LEVEL_ARGUMENTS = 1;
constexpr int SCOPE_LEVEL_BODY = 2;

// Variables by lower-cased name. A variable that loses its name to a newer one is kept alive, unreachable
// by name, until the map is cleared: references made to it earlier still point at it.
class ScopedVariableMap
{
public:
    ScopedVariableMap() = default;
    ScopedVariableMap(const ScopedVariableMap&) = delete;
    ScopedVariableMap& operator=(const ScopedVariableMap&) = delete;
    ~ScopedVariableMap();

    VornVariable* Find(const std::string& key) const;
    void Add(const std::string& key, std::unique_ptr<VornVariable> variable);
    // Deletes the variable when this map owns it; only the entry holding that very variable is erased.
    bool Remove(const VornVariable* variable);
    void Clear();

    // The variables reachable by name, in byte order of their keys.
    const std::map<std::string, std::unique_ptr<VornVariable>>& GetVariables() const { return m_variables; }

private:
    std::map<std::string, std::unique_ptr<VornVariable>> m_variables;
    std::vector<std::unique_ptr<VornVariable>> m_replacedVariables;
};

// One nested scope; it owns its variables.
struct ScopeLevel
{
    ScopeLevel(int levelKind, const std::string& levelName) : kind(levelKind), name(levelName) {}

    ScopedVariableMap variables;
    int kind;
    std::string name; // for identification only
};

class VornVariableScope
{
public:
    explicit VornVariableScope(const std::string& name) : m_name(name) {}
    ~VornVariableScope();
    VornVariableScope(const VornVariableScope&) = delete;
    VornVariableScope& operator=(const VornVariableScope&) = delete;

    // Takes ownership of the variable and registers it under its lower-cased name in the map the scope
    // code names. Returns the variable, which stays valid while this context (or its level) owns it.
    VornVariable* AddVariableToScope(std::unique_ptr<VornVariable> variable, int scope);
    // Unregisters and deletes a global variable; a variable this context does not own is reported.
    void RemoveGlobalVariable(const VornVariable* globalVariableToRemove);
    // name must already be lower-cased and trimmed. Lookup starts on the given level (0 is innermost).
    VornVariable* FindVariable(const std::string& name, int levelIndex, bool forCreation) const;

    // What the console's "gVars" command prints: every global variable, in byte order of lower-cased names.
    void ListGlobalVariables() const;
    // Completion of a word beginning with '$': appends the name (as written) and the description of every
    // global variable whose name begins with the prefix (ignoring case); returns how many were appended.
    int GetGlobalVariablesWithPrefix(const std::string& prefix, std::vector<std::string>& names,
                                     std::vector<std::string>& descriptions) const;
    void DeleteGlobalVariables();

    void PushLocalScope(int kind, const std::string& levelName);
    void PopLocalScope();

    const std::string& GetName() const { return m_name; }

    // Counts the changes that can alter what a name resolves to: a variable registered, replaced or
    // removed, a level pushed or popped, a context made or gone. A resolved variable may be kept for later
    // reads while the count stays the same; whoever sets s_currentScopeContext notes the change.
    static uint64_t GetLookupGeneration() { return s_lookupGeneration; }
    static void NoteLookupChange() { ++s_lookupGeneration; }

    static VornVariableScope* s_currentScopeContext;
    static std::unique_ptr<VornVariableScope> s_defaultScopeContext;

private:
    static inline uint64_t s_lookupGeneration = 1;

    using ScopeLevelStack = std::deque<std::unique_ptr<ScopeLevel>>;

    const ScopeLevelStack& ChooseStack(const std::string& name) const;

    std::string m_name;
    ScopeLevelStack m_localScopes;
    ScopeLevelStack m_protectedScopes;
    ScopedVariableMap m_globalVariables;
    // Protected variables made while no protected level exists: registered nowhere, yet kept alive for
    // their creator until the context goes.
    std::vector<std::unique_ptr<VornVariable>> m_unregisteredVariables;
};

/*
 * Implements ownership and name lookup for engine variables. ScopedVariableMap holds variables by
 * lower-cased key and keeps any variable that a newer one displaces, so earlier references to it
 * stay valid. The context owns the globals map and two stacks of levels: one for local names and
 * one for protected "$m_" names, each with its innermost level at the front. Every change that can
 * alter what a name finds calls NoteLookupChange, so kept lookups know to be redone.
 */
#include "Core/Variables/VornVariableScope.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"

#include <algorithm>

VornVariableScope* VornVariableScope::s_currentScopeContext = nullptr;
std::unique_ptr<VornVariableScope> VornVariableScope::s_defaultScopeContext;

namespace {
// Names whose second and third characters are "m_" ("$m_count") are looked up among protected levels.
bool IsProtectedName(const std::string& name)
{
    // Only characters 1 and 2 are tested, so "$m_count" and "xm_count" are both protected while
    // "$count" is local. FindVariable receives names already lower-cased.
    return name.size() >= 3 && name[1] == 'm' && name[2] == '_';
}
} // namespace

// A level's map dies with the level when the level is popped, so its names stop resolving.
ScopedVariableMap::~ScopedVariableMap()
{
    VornVariableScope::NoteLookupChange();
}

VornVariable* ScopedVariableMap::Find(const std::string& key) const
{
    auto found = m_variables.find(key);
    return found == m_variables.end() ? nullptr : found->second.get();
}

void ScopedVariableMap::Add(const std::string& key, std::unique_ptr<VornVariable> variable)
{
    VornVariableScope::NoteLookupChange();
    // operator[] makes an empty entry for a new key. An existing variable is parked in
    // m_replacedVariables rather than deleted.
    std::unique_ptr<VornVariable>& entry = m_variables[key];
    if (entry) {
        m_replacedVariables.push_back(std::move(entry));
    }
    entry = std::move(variable);
}

bool ScopedVariableMap::Remove(const VornVariable* variable)
{
    VornVariableScope::NoteLookupChange();
    // The name's entry is erased only if it holds this very variable, so a newer variable of the
    // same name survives. Otherwise the parked variables are searched.
    auto entry = m_variables.find(ToLowerCase(variable->GetName()));
    if (entry != m_variables.end() && entry->second.get() == variable) {
        m_variables.erase(entry);
        return true;
    }
    auto replaced =
        std::find_if(m_replacedVariables.begin(), m_replacedVariables.end(),
                     [variable](const std::unique_ptr<VornVariable>& held) { return held.get() == variable; });
    if (replaced == m_replacedVariables.end()) {
        return false;
    }
    m_replacedVariables.erase(replaced);
    return true;
}

void ScopedVariableMap::Clear()
{
    VornVariableScope::NoteLookupChange();
    m_variables.clear();
    m_replacedVariables.clear();
}

VornVariableScope::~VornVariableScope()
{
    DeleteGlobalVariables();
    m_localScopes.clear();
    m_protectedScopes.clear();
}

VornVariable* VornVariableScope::AddVariableToScope(std::unique_ptr<VornVariable> variable, int scope)
{
    VORN_ASSERT(variable, "VornVariable::AddVariableToScope", "Cannot add NULL variable to scope.\n");
    // Set before the move, while the pointer is still held.
    variable->m_scope = scope;
    std::string key = ToLowerCase(variable->GetName());
    VornVariable* added = variable.get();
    if (scope == VARIABLE_SCOPE_GLOBAL) {
        m_globalVariables.Add(key, std::move(variable));
    } else if (scope == VARIABLE_SCOPE_PROTECTED) {
        if (m_protectedScopes.empty()) {
            // With no protected level, the variable is owned but cannot be found by name.
            m_unregisteredVariables.push_back(std::move(variable));
        } else {
            // front() is the innermost level, the one pushed last.
            m_protectedScopes.front()->variables.Add(key, std::move(variable));
        }
    } else {
        if (m_localScopes.empty()) {
            VORN_ERROR("", Stringf("Local Variable creation requested for %s but no local variable scope exists.\n",
                                   key.c_str()));
        }
        m_localScopes.front()->variables.Add(key, std::move(variable));
    }
    return added;
}

void VornVariableScope::RemoveGlobalVariable(const VornVariable* globalVariableToRemove)
{
    VORN_ASSERT(globalVariableToRemove, "RemoveGlobalVariable", "Tried to remove NULL variable.\n");
    if (!m_globalVariables.Remove(globalVariableToRemove)) {
        ConsolePrintfColored(Rgba::RED, "WARNING: Unable to find Global Variable %s to remove in scope context %s",
                             globalVariableToRemove->GetName().c_str(), m_name.c_str());
    }
}

const VornVariableScope::ScopeLevelStack& VornVariableScope::ChooseStack(const std::string& name) const
{
    return IsProtectedName(name) ? m_protectedScopes : m_localScopes;
}

// A search visits the start level, then each deeper level while the level just visited is a body level,
// ending after the first arguments level, and finally (outermost call only) the globals. A reading search
// that starts on an arguments level also visits the chain starting on level 1: a procedure's argument
// values may name the caller's variables, while its body sees only its own and the globals.
VornVariable* VornVariableScope::FindVariable(const std::string& name, int levelIndex, bool forCreation) const
{
    if (name.empty()) {
        return nullptr;
    }
    const ScopeLevelStack& stack = ChooseStack(name);
    // levelIndex 0 is the innermost level.
    size_t index = static_cast<size_t>(levelIndex);
    if (index < stack.size()) {
        if (VornVariable* found = stack[index]->variables.Find(name)) {
            return found;
        }
    }
    // Lookup descends only when a deeper level exists. Example with levels [arguments, caller
    // body, caller arguments, outer body]: a read of "$x" from level 0 checks levels 0, 1 and 2.
    // It stops at level 2 because that is an arguments level past index 0, so level 3 is never
    // seen, and it ends with the globals.
    if (index + 1 < stack.size()) {
        int kind = stack[index]->kind;
        VornVariable* found = nullptr;
        if (kind == SCOPE_LEVEL_BODY) {
            found = FindVariable(name, levelIndex + 1, forCreation);
        } else if (kind == SCOPE_LEVEL_ARGUMENTS && index > 0) {
            return nullptr;
        } else if (kind == SCOPE_LEVEL_ARGUMENTS && !forCreation) {
            // Only reads restart on level 1. A creating lookup from an arguments level goes
            // straight to the globals.
            found = FindVariable(name, 1, false);
        }
        if (found) {
            return found;
        }
    }
    // Only the outermost call, started on level 0, falls back to the globals. With no level pushed
    // at all, lookup searches the globals only.
    return index == 0 ? m_globalVariables.Find(name) : nullptr;
}

void VornVariableScope::ListGlobalVariables() const
{
    for (const auto& entry : m_globalVariables.GetVariables()) {
        entry.second->Print();
    }
}

int VornVariableScope::GetGlobalVariablesWithPrefix(const std::string& prefix, std::vector<std::string>& names,
                                                    std::vector<std::string>& descriptions) const
{
    // Only words beginning with '$' are completed.
    if (prefix.empty() || prefix[0] != '$') {
        return 0;
    }
    std::string lowerPrefix = ToLowerCase(prefix);
    int count = 0;
    for (const auto& entry : m_globalVariables.GetVariables()) {
        const VornVariable& variable = *entry.second;
        // The comparison runs over the prefix length: "$gr" matches "$gravity", and a name shorter
        // than the prefix never matches.
        if (ToLowerCase(variable.GetName()).compare(0, lowerPrefix.size(), lowerPrefix) == 0) {
            names.push_back(variable.GetName());
            descriptions.push_back(variable.GetDescription());
            ++count;
        }
    }
    return count;
}

void VornVariableScope::DeleteGlobalVariables()
{
    m_globalVariables.Clear();
}

void VornVariableScope::PushLocalScope(int kind, const std::string& levelName)
{
    // The new level becomes index 0, moving every existing level one deeper.
    NoteLookupChange();
    m_localScopes.push_front(std::make_unique<ScopeLevel>(kind, levelName));
}

void VornVariableScope::PopLocalScope()
{
    VORN_ASSERT(!m_localScopes.empty(), "VornVariableScope::PopLocalScope",
                Stringf("No local variable scope to pop in scope context %s.\n", m_name.c_str()));
    NoteLookupChange();
    // Destroys the level together with every variable it owns.
    m_localScopes.pop_front();
}

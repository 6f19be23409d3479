#pragma once
// The flags of a world object: names compared without regard to case, kept in the order of their hashed
// names, each spelt as it was first added. Data files and trigger commands write flag lists ("a, !b, c":
// add a, remove b, add c) and flag requirement lists ("Key, !Dead": must have Key, must not have Dead).
#include "Core/Properties/HashedCaseInsensitiveString.h"

#include <set>
#include <string>
#include <vector>

struct FlagRequirement
{
    bool mustHave = true; // false: the flag must not be in the set
    HashedCaseInsensitiveString flag;
};

class FlagSet
{
public:
    // "" is false; "!name" is true when name is not in the set.
    bool HasFlag(const std::string& text) const;
    // "" does nothing; "!name" removes name.
    void AddFlag(const std::string& text);
    // "!name" adds name. Each further leading "!" turns the operation round once more.
    void RemoveFlag(const std::string& text);
    // AddFlag on every piece of the comma-separated list, each trimmed of white space, in order.
    void ApplyFlagList(const std::string& list);
    // The flags in set order, joined by ",".
    std::string ToText() const;
    // True when every requirement holds; an empty list always does.
    bool MeetsRequirements(const std::vector<FlagRequirement>& requirements) const;

private:
    // Inserts or erases the text after its leading "!"s, doing the opposite for an odd number of them.
    void ChangeFlag(const std::string& text, bool add);

    std::set<HashedCaseInsensitiveString> m_flags;
};

// The comma-separated pieces, trimmed, empty ones skipped: "!name" must not be there, any other piece must.
// "!" alone asks that the empty name be absent, which always holds.
std::vector<FlagRequirement> ParseFlagRequirements(const std::string& list);

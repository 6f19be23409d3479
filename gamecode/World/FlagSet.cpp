/*
 * Keeps a world object's flags in a set and reads the "!"-prefixed flag and requirement text that
 * data and triggers write. Adding and removing both go through ChangeFlag, which counts the
 * leading "!"s to choose between insert and erase. Lists are split on commas and applied piece by
 * piece in order.
 */
#include "gamecode/World/FlagSet.h"

#include "Core/Text/StringUtilities.h"

namespace {

constexpr char NOT_MARK = '!';
constexpr char LIST_SEPARATOR = ',';

} // namespace

bool FlagSet::HasFlag(const std::string& text) const
{
    if (text.empty()) {
        return false;
    }
    if (text[0] == NOT_MARK) {
        // Only one leading "!" is read here: "!!a" asks that "!a" be absent.
        return m_flags.count(text.substr(1)) == 0;
    }
    return m_flags.count(text) != 0;
}

void FlagSet::AddFlag(const std::string& text)
{
    ChangeFlag(text, true);
}

void FlagSet::RemoveFlag(const std::string& text)
{
    ChangeFlag(text, false);
}

// Counted rather than recursed through, so a name of many thousand "!"s costs no stack.
void FlagSet::ChangeFlag(const std::string& text, bool add)
{
    size_t marks = text.find_first_not_of(NOT_MARK);
    if (marks == std::string::npos) {
        return; // nothing but "!"s: the empty name, which is never in the set
    }
    // An even count keeps the requested operation and an odd one reverses it: RemoveFlag("!!x")
    // has two marks and erases x, while RemoveFlag("!x") has one and inserts x.
    const bool isAdding = (marks % 2 == 0) == add;
    const std::string name = text.substr(marks);
    if (isAdding) {
        m_flags.insert(name);
    } else {
        m_flags.erase(name);
    }
}

void FlagSet::ApplyFlagList(const std::string& list)
{
    for (const std::string& piece : SplitString(list, LIST_SEPARATOR, true)) {
        AddFlag(piece);
    }
}

std::string FlagSet::ToText() const
{
    std::string text;
    for (const HashedCaseInsensitiveString& flag : m_flags) {
        text += (text.empty() ? "" : ",") + flag.GetText();
    }
    return text;
}

bool FlagSet::MeetsRequirements(const std::vector<FlagRequirement>& requirements) const
{
    for (const FlagRequirement& requirement : requirements) {
        if ((m_flags.count(requirement.flag) != 0) != requirement.mustHave) {
            return false;
        }
    }
    return true;
}

std::vector<FlagRequirement> ParseFlagRequirements(const std::string& list)
{
    std::vector<FlagRequirement> requirements;
    for (const std::string& piece : SplitString(list, LIST_SEPARATOR, true)) {
        if (piece.empty()) {
            continue;
        }
        const bool mustHave = piece[0] != NOT_MARK;
        // As in HasFlag, only one "!" is stripped, so "!!a" must not have "!a".
        requirements.push_back({mustHave, mustHave ? piece : piece.substr(1)});
    }
    return requirements;
}

#include "Core/Variables/VornAlias.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/VornRandom.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Variables/VornVariables.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

constexpr const char* ALIAS_ELEMENT = "Alias";
constexpr const char* ENTRY_ELEMENT = "Entry";
constexpr const char* ALIAS_ATTRIBUTES = "behavior,type,preload";
constexpr const char* ALIAS_REQUIRED_ATTRIBUTES = "name";
constexpr const char* ENTRY_ATTRIBUTES = "weight,type";
constexpr const char* ENTRY_REQUIRED_ATTRIBUTES = "name";
constexpr const char* ALIAS_PREFIX = "alias:";
constexpr size_t ALIAS_PREFIX_LENGTH = 6;
// Preloaded textures of texture aliases are filtered linearly both ways.
constexpr int PRELOAD_TEXTURE_FILTER = 1;

struct KeywordRow
{
    const char* keyword; // compared without regard to case
    int code;
};

constexpr KeywordRow BEHAVIOR_KEYWORDS[] = {
    {"noImmediateRepeat", ALIAS_NO_IMMEDIATE_REPEAT},
    {"playEachOnceBeforeRepeat", ALIAS_PLAY_EACH_ONCE_BEFORE_REPEAT},
    {"noLimitations", ALIAS_NO_LIMITATIONS},
};

constexpr KeywordRow TYPE_KEYWORDS[] = {
    {"string", ALIAS_TYPE_STRING},
    {"texture", ALIAS_TYPE_TEXTURE},
};

// The code of the keyword, or false when the text matches none.
template <size_t N> bool FindKeywordCode(const KeywordRow (&table)[N], const std::string& text, int& code)
{
    for (const KeywordRow& row : table) {
        if (CompareStringsCaseInsensitive(row.keyword, text) == 0) {
            code = row.code;
            return true;
        }
    }
    return false;
}

// The next load call's owner id; ids start at 1.
int s_nextOwnerId = 1;

// Every loaded alias; the registry only refers to them.
// Never destroyed: the owners of aliases (layouts among them) may still be loaded when a program
// that ends early destroys its statics, and they take their aliases out of this list as they go, in whatever
// order the statics fall.
std::vector<std::unique_ptr<VornAlias>>& GetLoadedAliases()
{
    static auto* aliases = new std::vector<std::unique_ptr<VornAlias>>;
    return *aliases;
}

// Keeps the alias when the registry took it; one refused for a taken name (reported there) is deleted.
void RegisterLoadedAlias(std::unique_ptr<VornAlias> alias)
{
    VornAlias::RegisterResource(alias->GetName(), alias.get());
    if (VornAlias::FindResource(alias->GetName()) == alias.get()) {
        GetLoadedAliases().push_back(std::move(alias));
    }
}

// A weight is read like "%d": leading blanks, a sign and digits; a text that does not begin with a number
// gives 0, and a number beyond the int range its nearest end.
int ParseWeight(const std::string& text)
{
    long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// The missing alias names reported so far, lower-cased: a name is reported once, not at every use (a
// texture alias is resolved at every draw). Loading aliases forgets them, so that a name still missing
// after the aliases changed is reported again.
std::set<std::string>& GetReportedMissingNames()
{
    static std::set<std::string> names;
    return names;
}

} // namespace

bool VornAlias::HasAliasPrefix(const std::string& text)
{
    return text.size() >= ALIAS_PREFIX_LENGTH && ToLowerCase(text.substr(0, ALIAS_PREFIX_LENGTH)) == ALIAS_PREFIX;
}

int VornAlias::LoadAliases(const XMLNode& node, const VornPath& file)
{
    int position = 0;
    XMLNode aliasElement = node.GetChildNodeByName(ALIAS_ELEMENT, &position);
    if (aliasElement.IsEmpty()) {
        return ALIAS_NO_OWNER;
    }
    // The id is taken before reading, so aliases read before a failing one cannot share an id with a
    // later load.
    int ownerId = s_nextOwnerId++;
    GetReportedMissingNames().clear();
    for (; !aliasElement.IsEmpty(); aliasElement = node.GetChildNodeByName(ALIAS_ELEMENT, &position)) {
        auto alias = std::make_unique<VornAlias>(ownerId);
        alias->PopulateFromXML(aliasElement, file);
        RegisterLoadedAlias(std::move(alias));
    }
    return ownerId;
}

void VornAlias::RemoveAliasesForOwner(int ownerId)
{
    if (ownerId == ALIAS_NO_OWNER) {
        return;
    }
    std::vector<std::unique_ptr<VornAlias>>& aliases = GetLoadedAliases();
    auto owned = std::stable_partition(aliases.begin(), aliases.end(),
                                       [ownerId](const auto& alias) { return alias->GetOwnerId() != ownerId; });
    if (owned == aliases.end()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "Request to remove aliases for owner %d, but no aliases found!\n", ownerId);
        return;
    }
    for (auto alias = owned; alias != aliases.end(); ++alias) {
        UnregisterResource((*alias)->GetName(), alias->get());
    }
    aliases.erase(owned, aliases.end());
}

const std::string& VornAlias::ResolveAlias(const std::string& text)
{
    std::string name = ToLowerCase(text.size() >= ALIAS_PREFIX_LENGTH ? text.substr(ALIAS_PREFIX_LENGTH) : "");
    if (VornAlias* alias = FindAliasByName(name)) {
        return alias->GetRandomEntry().value;
    }
    if (!HasAliasPrefix(text)) {
        ReportMissingAlias(name);
        VORN_ERROR("VornAlias::ResolveAlias",
                   Stringf("Called ResolveAlias on a non-aliased string: %s\n", text.c_str()));
    }
    if (GetReportedMissingNames().insert(name).second) {
        ReportMissingAlias(name);
        ReportSystemMessage(Stringf("Unable to find an alias named: %s.\n", name.c_str()),
                            "Error: Missing Alias Definition", nullptr, 0);
    }
    return text;
}

void VornAlias::ReportMissingAlias(const std::string& name)
{
    ConsolePrintfColored(ConsoleColors::ERROR_RED,
                         "ERROR: VornAlias::FindAliasByName() failed for name \"%s\" (%d global, %d contextual "
                         "registered aliases)\n",
                         name.c_str(), GetResourceCount(), 0);
}

VornAlias* VornAlias::FindAliasByName(const std::string& name)
{
    return FindResource(name);
}

void VornAlias::PopulateFromXML(const XMLNode& element, const VornPath& file)
{
    ValidateXMLAttributes(element, ALIAS_ATTRIBUTES, file, ALIAS_REQUIRED_ATTRIBUTES);
    ValidateXMLChildElements(element, "", file, ENTRY_ELEMENT);
    ReadAttributes(element);
    int position = 0;
    for (XMLNode entry = element.GetChildNodeByName(ENTRY_ELEMENT, &position); !entry.IsEmpty();
         entry = element.GetChildNodeByName(ENTRY_ELEMENT, &position)) {
        ReadEntry(entry, file);
    }
    m_remaining = static_cast<int>(m_entries.size());
}

void VornAlias::ReadAttributes(const XMLNode& element)
{
    GetXMLAttributeAsString("name", m_name, element, "");
    m_preload = GetXMLAttributeAsBool("preload", element, m_preload);
    std::string behavior;
    GetXMLAttributeAsString("behavior", behavior, element, "");
    if (behavior.empty()) {
        m_behavior = ALIAS_NO_IMMEDIATE_REPEAT;
    } else if (!FindKeywordCode(BEHAVIOR_KEYWORDS, behavior, m_behavior)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Illegal behavior for VornAlias: %s\n", behavior.c_str());
    }
    std::string type;
    GetXMLAttributeAsString("type", type, element, "");
    if (!type.empty() && !FindKeywordCode(TYPE_KEYWORDS, type, m_type)) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "Illegal data type for VornAlias: %s\n", type.c_str());
    }
}

// An entry's own type attribute is allowed and not read.
void VornAlias::ReadEntry(const XMLNode& entryElement, const VornPath& file)
{
    ValidateXMLAttributes(entryElement, ENTRY_ATTRIBUTES, file, ENTRY_REQUIRED_ATTRIBUTES);
    AliasItem item;
    GetXMLAttributeAsString("name", item.value, entryElement, "");
    std::string weight;
    GetXMLAttributeAsString("weight", weight, entryElement, "");
    if (!weight.empty()) {
        item.weight = ParseWeight(weight);
    }
    PreloadTexture(item.value);
    m_entries.push_back(item);
}

// A texture alias loads its textures now, so the first use does not stall on loading.
void VornAlias::PreloadTexture(const std::string& path) const
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (m_type == ALIAS_TYPE_TEXTURE && m_preload && renderer) {
        renderer->GetOrLoadTextureByDataPath(path, nullptr, PRELOAD_TEXTURE_FILTER, PRELOAD_TEXTURE_FILTER);
    }
}

void VornAlias::MakeEveryEntryAvailable()
{
    for (AliasItem& entry : m_entries) {
        entry.available = true;
    }
    m_remaining = static_cast<int>(m_entries.size());
}

AliasItem& VornAlias::GetRandomEntry()
{
    if (m_remaining == 0 &&
        (m_behavior == ALIAS_NO_IMMEDIATE_REPEAT || m_behavior == ALIAS_PLAY_EACH_ONCE_BEFORE_REPEAT)) {
        MakeEveryEntryAvailable();
    }
    int target = GetRandomIntBelow(GetChoiceRange());
    int selectedEntryIndex = ChooseEntryIndex(target);
    VORN_ASSERT(selectedEntryIndex != INDEX_INVALID, "VornAlias::GetRandomEntry",
                Stringf("Invalid index for selected entry: %d", selectedEntryIndex));
    return m_entries[static_cast<size_t>(selectedEntryIndex)];
}

// Negative weights can pull the total below what a random draw needs, and huge ones past what it can
// take; either is this alias's data error, reported by name.
int VornAlias::GetChoiceRange() const
{
    long long range = 1;
    for (const AliasItem& entry : m_entries) {
        if (entry.available) {
            range += entry.weight;
        }
    }
    if (range < 1 || range > INT_MAX) {
        VORN_ERROR("VornAlias::GetRandomEntry",
                   Stringf("Alias %s cannot choose an entry: the weights of its available entries add up to %lld, "
                           "but they must add up to at least 0 and at most %d.\n",
                           m_name.c_str(), range - 1, INT_MAX - 1));
    }
    return static_cast<int>(range);
}

// The first available entry whose running weight reaches the target wins, so it also wins a target of 0.
// With noImmediateRepeat every entry but the chosen one is available again afterwards.
int VornAlias::ChooseEntryIndex(int target)
{
    bool usesUpEntries = m_behavior == ALIAS_NO_IMMEDIATE_REPEAT || m_behavior == ALIAS_PLAY_EACH_ONCE_BEFORE_REPEAT;
    long long runningTotal = 0;
    int selectedEntryIndex = INDEX_INVALID;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        AliasItem& entry = m_entries[i];
        if (!entry.available) {
            if (m_behavior == ALIAS_NO_IMMEDIATE_REPEAT) {
                entry.available = true;
                ++m_remaining;
            }
            continue;
        }
        if (selectedEntryIndex != INDEX_INVALID) {
            continue;
        }
        runningTotal += entry.weight;
        if (runningTotal >= target) {
            selectedEntryIndex = static_cast<int>(i);
            if (usesUpEntries) {
                entry.available = false;
                --m_remaining;
            }
        }
    }
    return selectedEntryIndex;
}

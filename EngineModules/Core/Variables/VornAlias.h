#pragma once
// Aliases: a name that stands for one of several weighted values. Wherever the engine takes the name of
// a texture, a sound, an effect component's texture or a property animation, "alias:" followed by an
// alias name may stand instead, and each use picks one of the alias's values by weight, optionally
// avoiding an immediate repeat or using every value once per round.
//
// Aliases are declared by Alias elements in effect files and UI layouts. Each load call gives the aliases
// it reads one owner id; the owner keeps the id and removes them all by it when it goes. Until then the
// aliases live here, registered by name in the ContextManagedResource<VornAlias> registry. The choice
// state (which entries are still available) is shared by every user of an alias.
#include "Core/ContextManagedResource.h"

#include <string>
#include <vector>

class VornPath;
class XMLNode;

constexpr int ALIAS_NO_LIMITATIONS = 0;
constexpr int ALIAS_NO_IMMEDIATE_REPEAT = 1;
constexpr int ALIAS_PLAY_EACH_ONCE_BEFORE_REPEAT = 2;

constexpr int ALIAS_TYPE_STRING = 0;
constexpr int ALIAS_TYPE_TEXTURE = 1;

// The owner id that stands for "no aliases".
constexpr int ALIAS_NO_OWNER = -1;

struct AliasItem
{
    std::string value;
    int weight = 1;
    bool available = true;
};

class VornAlias final : public ContextManagedResource<VornAlias>
{
public:
    static constexpr const char* RESOURCE_TYPE_NAME = "Alias";

    explicit VornAlias(int ownerId) : m_ownerId(ownerId) {}

    bool Reload() override { return false; }

    // Reads and registers every Alias child of the node under one new owner id, which it returns; -1 when
    // the node has no Alias child (no id is used up then).
    static int LoadAliases(const XMLNode& node, const VornPath& file);
    // Deletes every alias of the owner; -1 does nothing.
    static void RemoveAliasesForOwner(int ownerId);
    // True when the text begins with "alias:" in any letter case.
    static bool HasAliasPrefix(const std::string& text);
    // text is "alias:" and an alias name (callers check the prefix). Gives one of the alias's values; for
    // an unknown alias, gives the text back unchanged, reported (a red line and a system message) the first
    // time the name is missing since aliases were last loaded. A text without the prefix is a failed check.
    static const std::string& ResolveAlias(const std::string& text);
    static VornAlias* FindAliasByName(const std::string& name);

    // Reads the Alias element; its checks end the load on unknown, mis-cased or missing names.
    void PopulateFromXML(const XMLNode& element, const VornPath& file);
    // Chooses an entry by weight under the alias's behaviour and updates which entries stay available.
    AliasItem& GetRandomEntry();

    const std::string& GetName() const { return m_name; }
    int GetOwnerId() const { return m_ownerId; }
    int GetBehavior() const { return m_behavior; }
    int GetType() const { return m_type; }
    bool IsPreloaded() const { return m_preload; }
    const std::vector<AliasItem>& GetEntries() const { return m_entries; }

private:
    static void ReportMissingAlias(const std::string& name);
    void ReadAttributes(const XMLNode& element);
    void ReadEntry(const XMLNode& entryElement, const VornPath& file);
    void PreloadTexture(const std::string& path) const;
    void MakeEveryEntryAvailable();
    // 1 plus the weights of the available entries, checked to give GetRandomIntBelow a valid range.
    int GetChoiceRange() const;
    int ChooseEntryIndex(int target);

    std::string m_name;
    int m_ownerId;
    std::vector<AliasItem> m_entries;
    int m_behavior = ALIAS_NO_LIMITATIONS;
    int m_remaining = 0;
    int m_type = ALIAS_TYPE_STRING;
    bool m_preload = true;
};

/*
 * Builds a map tile from its Tile element. It reads the cell, copies everything from the named
 * material, adds the element's own properties and turns the result into cached blocking and
 * climbing rules. SetTileProperty refreshes that cache after a change. LetsEntityPass and
 * AllowsClimbingFor only read it, so the properties are looked up and parsed once per change. Tile
 * numbers come from a counter here that only grows.
 */
#include "gamecode/World/QuillonTile.h"

#include "gamecode/Game/QuillonGame.h"
#include "gamecode/World/ObjectElements.h"
#include "gamecode/World/QuillonTileMaterial.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Files/VornPath.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

namespace {

constexpr const char* REQUIRED_ATTRIBUTES = "position,tileMaterial";
constexpr const char* EMPTY_MATERIAL_MESSAGE = "ERROR: required 'tileMaterial' attribute for <Tile> element was empty!";
constexpr const char* INVALID_MATERIAL_CAPTION = "Invalid Tile Material!";
constexpr const char* INVALID_MATERIAL_MESSAGE =
    "Error in map \"%s\"!\n\nINVALID TILE MATERIAL %s at (%i,%i)\n\nThere is no tileMaterial called \"%s\".\n\nYou "
    "can either:\n  1. Change the \"%s\" tile in %s to a valid name\n         or\n  2. Create a new TileMaterial "
    "called \"%s\" in TileMaterials.xml\n\n--------------------\nFile = %s";

int g_nextTileNumber = 1;

// The rules' property names, hashed once.
struct RuleNames
{
    unsigned blocksAllEntities = HashedCaseInsensitiveString::CalculateHash("BlocksAllEntities");
    unsigned blocksEntitiesWithFlags = HashedCaseInsensitiveString::CalculateHash("BlocksEntitiesWithFlags");
    unsigned allowsClimbing = HashedCaseInsensitiveString::CalculateHash("AllowsClimbing");
    unsigned allowsClimbingForEntitiesWithFlags =
        HashedCaseInsensitiveString::CalculateHash("AllowsClimbingForEntitiesWithFlags");
};

const RuleNames& GetRuleNames()
{
    // Made on the first call and kept for the rest of the run.
    static const RuleNames s_names;
    return s_names;
}

// The property as text; false when it is missing or holds something else.
bool GetTextProperty(const NamedProperties& properties, unsigned hash, std::string& text)
{
    return properties.GetByHash(hash, text) == PROPERTY_FETCH_OK;
}

bool IsTextWithoutCase(const NamedProperties& properties, unsigned hash, const char* expected)
{
    std::string text;
    // Any case matches, so "FALSE" counts as "false". A missing property, or one that is not text,
    // matches nothing.
    return GetTextProperty(properties, hash, text) && CompareStringsCaseInsensitive(text, expected) == 0;
}

// A flag requirement list the property holds; false when it has none.
bool GetRequirementsProperty(const NamedProperties& properties, unsigned hash, std::vector<FlagRequirement>& out)
{
    std::string text;
    if (!GetTextProperty(properties, hash, text)) {
        // Cleared so that a list from an earlier reading does not outlive the property's removal.
        out.clear();
        return false;
    }
    // Parsed again on each reading; ReadRules runs only when the properties change.
    out = ParseFlagRequirements(text);
    return true;
}

} // namespace

int GetNextTileNumber()
{
    return g_nextTileNumber;
}

QuillonTile::QuillonTile(const QuillonGame& game, const std::string& mapName, const VornPath& mapFile,
                         const XMLNode& element)
    : m_tileNumber(g_nextTileNumber++)
{
    ValidateXMLAttributes(element, "", mapFile, REQUIRED_ATTRIBUTES);
    ValidateXMLChildElements(element, "Properties", mapFile);
    m_position = GetXMLAttributeAsIntVector2("position", element, IntVector2(0, 0));
    const std::string materialName = GetXMLText(element, "tileMaterial");
    if (materialName.empty()) {
        ReportXMLElementError(mapFile, element, EMPTY_MATERIAL_MESSAGE);
    }
    // After the position, which the missing-material message prints. Before the tile's own
    // properties, because it replaces the whole property set.
    TakeOnMaterial(game, mapName, mapFile, materialName);
    ReadStringProperties(element.GetChildNodeByName("Properties"), mapFile, m_tileProperties);
    // Last, so the rules see the material's properties with the tile's own laid on top.
    ReadRules();
}

void QuillonTile::TakeOnMaterial(const QuillonGame& game, const std::string& mapName, const VornPath& mapFile,
                                 const std::string& materialName)
{
    m_materialIndex = game.FindTileMaterialIndexByName(materialName);
    if (m_materialIndex == -1) {
        const char* name = materialName.c_str();
        VORN_ERROR(INVALID_MATERIAL_CAPTION,
                   Stringf(INVALID_MATERIAL_MESSAGE, mapName.c_str(), name, m_position.x, m_position.y, name, name,
                           mapName.c_str(), name, mapFile.GetFilePath().c_str()));
    }
    const QuillonTileMaterial& material = game.GetTileMaterials()[static_cast<size_t>(m_materialIndex)];
    m_tileProperties = material.m_materialProperties;
    m_flags = material.m_flags;
    m_baseImage = material.m_baseImage;
    m_overlayImage = material.m_overlayImage;
    m_topImage = material.m_topImage;
    m_fullHealth = material.m_fullHealth;
    // A tile starts at the material's full health.
    m_health = material.m_fullHealth;
    m_healthBarStyle = material.m_healthBarStyle;
    // The trigger table is shared with the material, not copied.
    m_triggers = material.m_triggers;
    m_name = material.m_name;
}

void QuillonTile::SetTileProperty(const std::string& name, const std::string& value)
{
    // Stored as text, the kind of value ReadRules fetches.
    m_tileProperties.Set<std::string>(name, value);
    ReadRules();
}

void QuillonTile::ReadRules()
{
    const RuleNames& names = GetRuleNames();
    // A missing property blocks. Only the text "false" opens the tile, so "no" or "0" still block.
    m_rules.blocksAll = !IsTextWithoutCase(m_tileProperties, names.blocksAllEntities, "false");
    m_rules.hasBlockingFlags =
        GetRequirementsProperty(m_tileProperties, names.blocksEntitiesWithFlags, m_rules.blockingFlags);
    // Climbing has the opposite default: only "true" allows it, and a missing property or any
    // other text does not.
    m_rules.allowsClimbing = IsTextWithoutCase(m_tileProperties, names.allowsClimbing, "true");
    m_rules.hasClimbingFlags =
        GetRequirementsProperty(m_tileProperties, names.allowsClimbingForEntitiesWithFlags, m_rules.climbingFlags);
}

bool QuillonTile::LetsEntityPass(const QuillonObject& entity) const
{
    // The flag list is consulted only when blocksAll is false. With blocksAll true, no flag lets
    // an entity through.
    const bool blocks =
        m_rules.blocksAll || (m_rules.hasBlockingFlags && entity.MeetsFlagRequirements(m_rules.blockingFlags));
    return !blocks;
}

bool QuillonTile::AllowsClimbingFor(const QuillonObject& entity) const
{
    // With allowsClimbing true, the flag list is not consulted.
    return m_rules.allowsClimbing || (m_rules.hasClimbingFlags && entity.MeetsFlagRequirements(m_rules.climbingFlags));
}

AABB2 QuillonTile::GetBounds() const
{
    // Cell (3,4) gives the square from (2.5,3.5) to (3.5,4.5).
    const Vector2 center(static_cast<float>(m_position.x), static_cast<float>(m_position.y));
    return AABB2(center - Vector2(0.5f, 0.5f), center + Vector2(0.5f, 0.5f));
}

void QuillonTile::GetDebugTextLines(std::vector<std::string>& lines) const
{
    // These three lines also fix the height GetDebugTextBoxSize gives a tile's box.
    lines.push_back(Stringf("Tile: %s (at %d,%d)", m_name.c_str(), m_position.x, m_position.y));
    lines.push_back(GetHealthLine());
    lines.push_back(GetFlagsLine());
}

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
    TakeOnMaterial(game, mapName, mapFile, materialName);
    ReadStringProperties(element.GetChildNodeByName("Properties"), mapFile, m_tileProperties);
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
    m_health = material.m_fullHealth;
    m_healthBarStyle = material.m_healthBarStyle;
    m_triggers = material.m_triggers;
    m_name = material.m_name;
}

AABB2 QuillonTile::GetBounds() const
{
    const Vector2 center(static_cast<float>(m_position.x), static_cast<float>(m_position.y));
    return AABB2(center - Vector2(0.5f, 0.5f), center + Vector2(0.5f, 0.5f));
}

void QuillonTile::GetDebugTextLines(std::vector<std::string>& lines) const
{
    lines.push_back(Stringf("Tile: %s (at %d,%d)", m_name.c_str(), m_position.x, m_position.y));
    lines.push_back(GetHealthLine());
    lines.push_back(GetFlagsLine());
}

#pragma once
// One tile of a map: a material placed at a grid cell, with the material's images, flags, triggers and
// properties, which the Tile element may add to. Tiles are numbered program-wide in the order they are
// read, from 1, and the map's grid refers to them by number. A map keeps its tiles where they were stored
// (they are registered for events by address) and never removes one.
#include "gamecode/Sprites/SpriteSheet.h"
#include "gamecode/World/QuillonObject.h"

#include "Core/Math/IntVector2.h"

#include <string>
#include <vector>

class QuillonGame;
class VornPath;
class XMLNode;

class QuillonTile : public QuillonObject
{
public:
    // Reads a Tile of a map's tile block; the map places it. The map name (its short name) is for messages.
    QuillonTile(const QuillonGame& game, const std::string& mapName, const VornPath& mapFile, const XMLNode& element);

    // The unit square centred on the tile's cell.
    AABB2 GetBounds() const override;
    void GetDebugTextLines(std::vector<std::string>& lines) const override;

    // A tile blocks every entity unless its property BlocksAllEntities is "false" (in any case); such a
    // tile still blocks the entities that meet its BlocksEntitiesWithFlags list, when it has one.
    bool LetsEntityPass(const QuillonObject& entity) const;
    // AllowsClimbing "true" (in any case) lets everyone climb; AllowsClimbingForEntitiesWithFlags lets the
    // entities that meet it. Whether the tile is dead plays no part.
    bool AllowsClimbingFor(const QuillonObject& entity) const;

    // The material's properties, then the tile's own.
    const NamedProperties& GetTileProperties() const { return m_tileProperties; }
    // Sets a string property of this tile alone; the blocking and climbing rules follow it.
    void SetTileProperty(const std::string& name, const std::string& value);

    int m_tileNumber = 0;
    IntVector2 m_position;
    int m_materialIndex = -1;
    SpriteReference m_baseImage;
    SpriteReference m_overlayImage;
    SpriteReference m_topImage;

private:
    // The rules as the properties say, read once per change of the properties: the update asks them for
    // every cell every entity touches, every frame.
    struct TileRules
    {
        bool blocksAll = true;
        bool hasBlockingFlags = false;
        std::vector<FlagRequirement> blockingFlags;
        bool allowsClimbing = false;
        bool hasClimbingFlags = false;
        std::vector<FlagRequirement> climbingFlags;
    };

    void TakeOnMaterial(const QuillonGame& game, const std::string& mapName, const VornPath& mapFile,
                        const std::string& materialName);
    void ReadRules();

    NamedProperties m_tileProperties;
    TileRules m_rules;
};

// The number the next tile read will get; numbers are never reused, also not across games.
int GetNextTileNumber();

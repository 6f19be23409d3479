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

    int m_tileNumber = 0;
    IntVector2 m_position;
    int m_materialIndex = -1;
    NamedProperties m_tileProperties;
    SpriteReference m_baseImage;
    SpriteReference m_overlayImage;
    SpriteReference m_topImage;

private:
    void TakeOnMaterial(const QuillonGame& game, const std::string& mapName, const VornPath& mapFile,
                        const std::string& materialName);
};

// The number the next tile read will get; numbers are never reused, also not across games.
int GetNextTileNumber();

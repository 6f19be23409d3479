#pragma once
// One level of a game: a rectangle of grid cells, each holding at most one tile, a list of entities,
// display settings, the commands that run each time the map is opened and ten texts placed in the world.
// The game reads every map when it loads and keeps them; a map is built once and keeps its state between
// visits.
//
// Tiles are registered for events by address, so a stored tile never moves: they live in a deque, which
// appending never reallocates, and a cell reaches its tile through the pointer it keeps.
#include "gamecode/World/QuillonEntity.h"
#include "gamecode/World/QuillonTile.h"
#include "gamecode/World/Triggers.h"

#include "Core/Files/VornPath.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QuillonGame;
class XMLNode;

struct MapCell
{
    int x = 0;
    int y = 0;
    int tileNumber = -1;
    QuillonTile* tile = nullptr; // the tile of that number, none for -1
};

struct WorldText
{
    std::string text;
    float height = 1.0f;
    Rgba color = Rgba::WHITE;
    Rgba shadowColor{0, 0, 0, 0};
    Vector2 position;
    HorizontalAlignment alignment = HALIGN_CENTER;
};

class QuillonMap
{
public:
    static constexpr int WORLD_TEXT_COUNT = 10;
    // Larger grids are refused before anything is allocated.
    static constexpr int64_t MAX_CELL_COUNT = 2048 * 2048;

    // Reads the map; its errors end the load with a message naming the file.
    QuillonMap(QuillonGame& game, const XMLNode& element, const VornPath& file);
    ~QuillonMap();
    QuillonMap(const QuillonMap&) = delete;
    QuillonMap& operator=(const QuillonMap&) = delete;

    void ResetWorldTexts();
    // The cells' outer edges.
    AABB2 GetBounds() const;
    // The cell of the point (floor(x + 0.5), floor(y + 0.5)). Callers keep the point within the bounds.
    IntVector2 GetCellAt(const Vector2& point) const;
    // The grid's cell of those coordinates, which must lie within minimum and maximum.
    const MapCell& GetCell(const IntVector2& cell) const;
    // The tile of a number the grid holds; any other number is an error.
    QuillonTile& GetTileByNumber(int tileNumber);
    // The position the text names: "x,y", else the centre of an entity, else of a tile, of that name.
    bool ResolvePosition(const std::string& text, Vector2& out);
    // One of the objects of that name (compared without regard to case), picked at random; none when no
    // object has it. Dead entities count.
    QuillonEntity* FindEntityByName(const std::string& name);
    QuillonTile* FindTileByName(const std::string& name);
    // Every player entity here takes the state of each player entity of the previous map with its name.
    void TransferPlayerStates(const QuillonMap* previousMap);

    bool IsLoaded() const { return m_isLoaded; }
    QuillonGame& GetGame() const { return m_game; }
    const VornPath& GetFile() const { return m_file; }
    const std::string& GetShortName() const { return m_shortName; }
    const std::string& GetOfficialName() const { return m_officialName; }
    const IntVector2& GetMinimum() const { return m_minimum; }
    const IntVector2& GetMaximum() const { return m_maximum; }
    const IntVector2& GetSize() const { return m_size; }
    float GetGravityStrength() const { return m_gravityStrength; }
    bool IsSideView() const { return m_isSideView; }
    float GetTilesInViewVertically() const { return m_tilesInViewVertically; }
    Rgba GetBackgroundTint() const { return m_backgroundTint; }
    const std::deque<QuillonTile>& GetTiles() const { return m_tiles; }
    std::deque<QuillonTile>& GetTiles() { return m_tiles; }
    // Slots may be empty once their entity was removed.
    const std::vector<std::unique_ptr<QuillonEntity>>& GetEntities() const { return m_entities; }
    const std::vector<TriggerCommand>& GetLoadCommands() const { return m_loadCommands; }
    const std::array<WorldText, WORLD_TEXT_COUNT>& GetWorldTexts() const { return m_worldTexts; }

    Rgba m_backgroundTint{0, 0, 0, 255};
    Vector2 m_cursorPosition;
    Vector2 m_cursorWorldPosition;
    std::array<WorldText, WORLD_TEXT_COUNT> m_worldTexts;
    // The pairs of objects overlapping at the last update.
    std::set<std::pair<QuillonEntity*, QuillonEntity*>> m_entityPairs;
    std::set<std::pair<QuillonEntity*, QuillonTile*>> m_tileEntityPairs;

private:
    void ReadAttributes(const XMLNode& element);
    void CreateGrid(const XMLNode& element);
    void ReadTileBlock(const XMLNode& element);
    void PlaceTile(const XMLNode& tileElement);
    void CheckTileCanBePlaced(const QuillonTile& tile) const;
    void ReportTileOutOfBounds(const QuillonTile& tile) const;
    void ReadEntityBlock(const XMLNode& element);
    void ReadEntityBlockChild(const XMLNode& child, const std::string& blockName);
    void ReadLoadCommands(const XMLNode& element);
    MapCell& GetCellForUpdate(const IntVector2& cell);

    QuillonGame& m_game;
    VornPath m_file;
    bool m_isLoaded = false;
    std::string m_shortName;
    std::string m_officialName;
    IntVector2 m_minimum;
    IntVector2 m_maximum;
    IntVector2 m_size;
    float m_gravityStrength = 1.0f;
    bool m_isSideView = false;
    float m_tilesInViewVertically = 24.0f;
    std::deque<QuillonTile> m_tiles;
    std::vector<std::unique_ptr<QuillonEntity>> m_entities;
    std::vector<MapCell> m_grid;
    std::vector<TriggerCommand> m_loadCommands;
};

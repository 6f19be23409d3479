#pragma once
// One level of a game: a rectangle of grid cells, each holding at most one tile, a list of entities,
// display settings, the commands that run each time the map is opened and ten texts placed in the world.
// The game reads every map when it loads and keeps them; a map is built once and keeps its state between
// visits.
//
// Tiles are registered for events by address, so a stored tile never moves: they live in a deque, which
// appending never reallocates, and a cell reaches its tile through the pointer it keeps.
//
// Once a frame the open map's update ages its objects, moves its entities and tracks their overlaps. Trigger
// commands run in the middle of it and may spawn, kill and move entities: the update walks the entity slots
// by index up to the count it took at its start, reading each slot anew (spawning may reallocate the list),
// and holds no reference into a container across a command.
#include "gamecode/Map/EntityPairSearch.h"
#include "gamecode/Map/MapGeometry.h"
#include "gamecode/Map/OverlapPairs.h"
#include "gamecode/Sprites/SpriteBatch.h"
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
    // Slots counted over the map's whole life, emptied ones included.
    static constexpr int MAX_ENTITY_SLOTS = 10000;

    // Reads the map; its errors end the load with a message naming the file.
    QuillonMap(QuillonGame& game, const XMLNode& element, const VornPath& file);
    ~QuillonMap();
    QuillonMap(const QuillonMap&) = delete;
    QuillonMap& operator=(const QuillonMap&) = delete;

    void ResetWorldTexts();
    // The cells' outer edges.
    AABB2 GetBounds() const;
    // The cell of the point (floor(x + 0.5), floor(y + 0.5)), each coordinate clamped as cell ranges are
    // (CELL_COORDINATE_LIMIT); callers test it against minimum and maximum.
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
    // A new entity of the named type at the centre, in a new slot at the end. Without a facing of its own it
    // takes the spawner's (on a side-view map only its horizontal part, unless it flies). An unknown type,
    // and a slot past MAX_ENTITY_SLOTS, end the game with "Game logic error!".
    QuillonEntity& SpawnEntity(const std::string& typeName, const Vector2& center, const QuillonEntity* spawner);

    // One frame of the open map, in nine steps: tile ages, entity ages (removing the dead), intentions,
    // physics, ground and climbing status, then the overlaps of entities with entities and with tiles.
    // Entities spawned meanwhile wait for the next frame.
    void UpdateTilesAndEntities(QuillonGame& game);
    // The tile and the entities under the cursor (virtual-screen units) become the inspected objects.
    void CollectObjectsUnderCursor(const Vector2& cursorPosition);

    // Draws the map in virtual-screen units, in layers: background, tile bases and overlays, entity bases
    // (each with its overhead health bar) and overlays, the game's and the entities' particle effects (in
    // world units), tile tops (each with its tile's bar), world texts, the game's screen texts and the
    // "onhud" health bars at the top left, then the developer's tile grid and the inspector or the inspection
    // overlay. Works out the zoom and the camera and stores them in the game, which converts with them until
    // the next frame's drawing.
    void Render(QuillonGame& game, const Vector2& mousePosition,
                SpriteDrawingMode drawing = SPRITES_CULLED_AND_BATCHED);
    // The average centre of the living entities that the camera follows; (0, 0) for none.
    Vector2 GetCameraTarget() const;

    // Intentions to velocity: acceleration up to the speed limit, braking without intention. An entity held
    // by gravity steers only sideways, and slowly while in the air.
    void ApplyMoveWishes(QuillonGame& game, QuillonEntity& entity);
    // Gravity, the half-step integration, the jump and the collision with tiles and the map's edge.
    void ApplyPhysics(QuillonGame& game, QuillonEntity& entity);
    // Stops the entity where its move since its previous centre first meets a blocking cell, then pushes it
    // out of the blocking cells it still overlaps, once. A move of a tile or more on an axis is taken in
    // equal steps shorter than a tile, so that nothing passes through a tile in one frame.
    void ResolveTileCollisions(QuillonEntity& entity);
    // Whether moving the entity's box by the offset reaches a blocking cell it does not overlap already.
    bool IsBlockedAtOffset(const QuillonEntity& entity, const Vector2& offset) const;
    // Whether a tile of a cell the entity overlaps lets it climb.
    bool CanClimb(const QuillonEntity& entity) const;
    // Ladders: a climbable cell without a climbable cell above it is a ladder's top, a floor for whoever
    // does not wish to go down (MapLadders.cpp).
    bool IsClimbableCell(int x, int y, const QuillonEntity& entity) const;
    bool IsLadderTop(int x, int y, const QuillonEntity& entity) const;
    bool IsStandingOnLadderTop(const QuillonEntity& entity) const;
    // Outside the map, or a living tile that does not let the entity pass.
    bool IsBlockingCell(int x, int y, const QuillonEntity& entity) const;
    bool IsInBounds(int x, int y) const;

    // A dead tile overlaps nothing; otherwise the boxes overlap edges included.
    bool DoesTileOverlapEntity(const QuillonTile& tile, const QuillonEntity& entity) const;
    // Drops every pair with the entity, firing nothing.
    void ForgetOverlapsOf(const QuillonEntity& entity);
    const EntityPairSet& GetEntityPairs() const { return m_entityPairs; }
    const TileEntityPairSet& GetTileEntityPairs() const { return m_tileEntityPairs; }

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

private:
    // The six ways an overlap fires both parties' triggers, in the order of the table in MapOverlaps.cpp.
    enum OverlapFiring
    {
        FIRE_START_EE,
        FIRE_SUSTAIN_EE,
        FIRE_CEASE_EE,
        FIRE_START_TE,
        FIRE_SUSTAIN_TE,
        FIRE_CEASE_TE
    };
    struct UpdateStep;
    static const UpdateStep UPDATE_STEPS[];

    void ReadAttributes(const XMLNode& element);
    void CheckCoordinatesWithinLimit(const XMLNode& element) const;
    void CreateGrid(const XMLNode& element);
    void ReadTileBlock(const XMLNode& element);
    void PlaceTile(const XMLNode& tileElement);
    void CheckTileCanBePlaced(const QuillonTile& tile) const;
    void ReportTileOutOfBounds(const QuillonTile& tile) const;
    void ReadEntityBlock(const XMLNode& element);
    void ReadEntityBlockChild(const XMLNode& child, const std::string& blockName);
    void ReadLoadCommands(const XMLNode& element);
    MapCell& GetCellForUpdate(const IntVector2& cell);

    // The nine steps of the update, each over the first slotCount entity slots.
    void CheckTileAgeTriggers(QuillonGame& game, size_t slotCount);
    void CheckEntityAgeTriggers(QuillonGame& game, size_t slotCount);
    void RunAIAndMoveWishes(QuillonGame& game, size_t slotCount);
    void ApplyPhysicsToEntities(QuillonGame& game, size_t slotCount);
    void UpdateGroundCeilingClimbStatus(QuillonGame& game, size_t slotCount);
    void CheckSustainedEntityOverlaps(QuillonGame& game, size_t slotCount);
    void CheckNewEntityOverlaps(QuillonGame& game, size_t slotCount);
    void CheckSustainedTileOverlaps(QuillonGame& game, size_t slotCount);
    void CheckNewTileOverlaps(QuillonGame& game, size_t slotCount);

    void RunAgeTriggers(QuillonObject& object, double dt);
    void RemoveEntity(size_t slot);
    // Runs the collected commands of the owner (with the other object of an overlap) at once and empties the
    // list; true when there were any.
    bool ExecuteTriggerCommands(std::vector<TriggerCommand>& commands, QuillonObject* owner, QuillonObject* other);

    // Drawing in pieces.
    void PlaceCamera(QuillonGame& game, const Vector2& screenSize) const;
    // The cells whose tiles may show: those in view, or every cell when drawing one by one.
    CellRange GetCellsToDraw(const QuillonGame& game, SpriteDrawingMode drawing) const;
    void RenderTileSprites(const QuillonGame& game, const CellRange& cells, SpriteReference QuillonTile::*sprite) const;
    void RenderEntitySprites(const QuillonGame& game, SpriteReference QuillonEntity::*sprite,
                             bool withHealthBars) const;
    void RenderEmitters(const QuillonGame& game) const;
    void RenderTileTops(const QuillonGame& game, const CellRange& cells) const;
    void RenderWorldTexts(QuillonGame& game) const;
    void RenderHudHealthBars() const;
    void RenderTileGrid(QuillonGame& game, SpriteDrawingMode drawing) const;

    // Physics in pieces: the sweeps of one step of the move, and the push-out after the last.
    void ApplyGravity(QuillonEntity& entity, float dt, Vector2& velocityChange) const;
    void Jump(QuillonEntity& entity, float dt) const;
    void SweepAcrossCells(QuillonEntity& entity, const Vector2& stepStart, bool& stoppedX, bool& stoppedY) const;
    void PushOutOfBlockingCells(QuillonEntity& entity) const;
    bool IsAnyLadderTopInRow(int minX, int maxX, int y, const QuillonEntity& entity) const;
    bool LandsOnLadderTop(const QuillonEntity& entity, int minX, int maxX, int newRow) const;
    void UpdateLadderStatus(QuillonEntity& entity) const;
    void StopAtLadderTop(QuillonEntity& entity) const;
    bool CentreOnLadder(QuillonEntity& entity, float dt) const;
    bool IsHeldByGravity(const QuillonEntity& entity) const;
    bool IsAnyCellBlocking(const CellRange& cells, const QuillonEntity& entity) const;

    // Fires both parties' overlap triggers; true when either had commands to run.
    bool FireOverlap(OverlapFiring firing, QuillonObject& first, QuillonObject& second);
    // A newly found pair joins its set and fires start, then sustain; a known pair fires nothing.
    bool StartEntityOverlap(size_t i, size_t j);
    void StartTileOverlap(QuillonEntity& entity, QuillonTile& tile);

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
    EntityPairSet m_entityPairs;
    TileEntityPairSet m_tileEntityPairs;
    EntityPairSearch m_entityPairSearch;
};

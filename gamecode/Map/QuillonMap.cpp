/*
 * Builds one map from its XML element and answers the lookups the rest of the game makes on it.
 * The constructor runs in a fixed order. The attributes give the minimum and maximum coordinates,
 * CreateGrid sizes a row-major grid of cells from them, tiles are then placed into that grid and
 * linked back to the map, and entities and load commands are read last. Cells are found by one
 * index rule, (y - minimum.y) * width + (x - minimum.x), which CreateGrid's coordinate fill and
 * GetCell share. Name lookups pick at random among same-named objects, and SpawnEntity appends new
 * entities after those read from the file.
 */
#include "gamecode/Map/QuillonMap.h"

#include "gamecode/Game/Players.h"
#include "gamecode/Game/QuillonGame.h"
#include "gamecode/World/ObjectElements.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Math/VornRandom.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr const char* ALLOWED_ATTRIBUTES =
    "officialName,minimumCoordinates,view,numberOfTilesInViewVertically,gravityStrength,backgroundTint";
constexpr const char* REQUIRED_ATTRIBUTES = "maximumCoordinates";
constexpr const char* ALLOWED_CHILDREN = "Tiles,TilesInThisMap,Entities,EntitiesInThisMap,CommandsOnLoad";
constexpr const char* DEFAULT_OFFICIAL_NAME = "Unnamed Map";
constexpr const char* TOP_VIEW = "top";
constexpr float DEFAULT_TILES_IN_VIEW_VERTICALLY = 24.0f;
constexpr float DEFAULT_GRAVITY_STRENGTH = 1.0f;

constexpr const char* MAXIMUM_X_BELOW_MINIMUM_MESSAGE =
    "ERROR: map's maximum X coordinate (%d) was less than its minimum X coordinate (%d)!";
constexpr const char* MAXIMUM_Y_BELOW_MINIMUM_MESSAGE =
    "ERROR: map's maximum Y coordinate (%d) was less than its minimum Y coordinate (%d)!";
constexpr const char* COORDINATES_BEYOND_LIMIT_MESSAGE =
    "ERROR: map's %s (%d,%d) lies beyond the coordinates a map may use (-%d to %d in x and y)!";
constexpr const char* TOO_MANY_CELLS_MESSAGE =
    "ERROR: map is %lld x %lld cells; a map may have at most %lld cells (2048 x 2048)!";
constexpr const char* NO_TILES_IN_VIEW_MESSAGE = "ERROR: numberOfTilesInViewVertically (%g) must be more than 0!";

constexpr const char* TWO_TILES_CAPTION = "More than one Tile in a space!";
constexpr const char* TWO_TILES_MESSAGE =
    "Error in map \"%s\"!\n\nTWO TILES AT COORDINATES (%i,%i)!\n\n  * %s\n        and\n  * %s\n";
constexpr const char* OUT_OF_BOUNDS_CAPTION = "Tile out of bounds!";
constexpr const char* OUT_OF_BOUNDS_HEADING = "Error in map \"%s\"!\n\nTILE OUT OF BOUNDS (%s at %i,%i)\n\nMap \"%s\" "
                                              "only goes from (%i,%i) to (%i,%i).\n\nYou can either:\n  1. Change "
                                              "the Tile position to be within the map, or\n";
constexpr const char* OUT_OF_BOUNDS_MINIMUM = "  2. Change the map's minimumCoordinates to (%i,%i).\n";
constexpr const char* OUT_OF_BOUNDS_MAXIMUM = "  2. Change the map's maximumCoordinates to (%i,%i).\n";
constexpr const char* OUT_OF_BOUNDS_BOTH =
    "  2. Change the map's minimumCoordinates to (%i,%i)\n        AND maximumCoordinates to (%i,%i).\n";
constexpr const char* OUT_OF_BOUNDS_FILE = "\n--------------------\nFile = %s\n";

constexpr const char* TILE_IN_ENTITIES_MESSAGE =
    "<Tile> in entities section!\n\nOnly an <Entity> reference can go in an <%s> block.\n\nMove your <Tile> "
    "reference to the <TilesInThisMap> block instead.";
constexpr const char* ENTITY_TYPE_IN_ENTITIES_MESSAGE =
    "<EntityType> definition in map entities section!\n\nOnly an <Entity> reference can go in an <%s> "
    "block.\n\nPut your <EntityType> definitions in EntityTypes.xml instead.";
constexpr const char* TILE_MATERIAL_IN_ENTITIES_MESSAGE =
    "<TileMaterial> definition in map entities section!\n\nOnly an <Entity> reference can go in an <%s> "
    "block.\n\nPut your <TileMaterial> definitions in TileMaterials.xml instead.";
constexpr const char* GAME_LOGIC_ERROR_CAPTION = "Game logic error!";
constexpr const char* UNKNOWN_SPAWN_TYPE_MESSAGE = "Tried to spawn new entity of type \"%s\" at coordinates (%g,%g), "
                                                   "but there is no such thing as a %s!\n";
constexpr const char* TOO_MANY_ENTITIES_MESSAGE = "TOO MANY ENTITIES!!  Tried to spawn new entity of type \"%s\" at "
                                                  "coordinates (%g,%g), but we are already at our limit of %d "
                                                  "entities!\n";

constexpr const char* OTHER_IN_ENTITIES_MESSAGE =
    "Non-Entity (%s) in map entities section!\n\nOnly an <Entity> reference can go in an <%s> block.\n\nRemove the "
    "<%s> element from your <%s> block.";

// What a misplaced definition in the entity block is told.
struct MisplacedElement
{
    const char* name;
    const char* message; // formatted with the block's name
};
// Elements that are definitions belonging in other files; any other non-Entity child gets
// OTHER_IN_ENTITIES_MESSAGE.
constexpr MisplacedElement MISPLACED_IN_ENTITIES[] = {
    {"Tile", TILE_IN_ENTITIES_MESSAGE},
    {"EntityType", ENTITY_TYPE_IN_ENTITIES_MESSAGE},
    {"TileMaterial", TILE_MATERIAL_IN_ENTITIES_MESSAGE},
};

// The block of the first name present, else of the second; empty when neither is.
XMLNode GetBlock(const XMLNode& element, const char* preferredName, const char* otherName)
{
    XMLNode block = element.GetChildNodeByName(preferredName);
    return block.IsEmpty() ? element.GetChildNodeByName(otherName) : block;
}

// The file name with its last two extensions removed: "Level1.Map.xml" gives "Level1".
std::string GetShortNameOf(const VornPath& file)
{
    VornPath withoutOne(file.kind, file.GetFileNameWithoutExtension());
    return withoutOne.GetFileNameWithoutExtension();
}

// Keeps one of the candidates that carry the name, counting them in matches; a null candidate or a
// different name leaves both the count and the choice unchanged.
template <typename Object>
Object* PickRandomlyByName(const std::string& name, Object* candidate, int& matches, Object* chosen)
{
    if (!candidate || CompareStringsCaseInsensitive(candidate->m_name, name) != 0) {
        return chosen;
    }
    ++matches;
    // Taking the call as uniform over 0 to matches - 1, with three matches the first is kept with
    // chance 1 × 1/2 × 2/3 = 1/3, and so is each of the others.
    return GetRandomIntBelow(matches) == 0 ? candidate : chosen;
}

} // namespace

QuillonMap::QuillonMap(QuillonGame& game, const XMLNode& element, const VornPath& file) : m_game(game), m_file(file)
{
    ValidateXMLAttributes(element, ALLOWED_ATTRIBUTES, file, REQUIRED_ATTRIBUTES);
    ValidateXMLChildElements(element, ALLOWED_CHILDREN, file);
    // Set before tiles are read, since each tile and each tile error is given this name.
    m_shortName = GetShortNameOf(file);
    // ReadAttributes must run before CreateGrid, which sizes the grid from the coordinates it
    // reads, and the grid must exist before tiles are placed into it.
    ReadAttributes(element);
    CreateGrid(element);
    ReadTileBlock(element);
    ReadEntityBlock(element);
    ReadLoadCommands(element);
    m_isLoaded = true;
}

QuillonMap::~QuillonMap() = default;

void QuillonMap::ReadAttributes(const XMLNode& element)
{
    GetXMLAttributeAsString("officialName", m_officialName, element, DEFAULT_OFFICIAL_NAME);
    m_minimum = GetXMLAttributeAsIntVector2("minimumCoordinates", element, IntVector2(0, 0));
    m_maximum = GetXMLAttributeAsIntVector2("maximumCoordinates", element, IntVector2(0, 0));
    std::string view;
    GetXMLAttributeAsString("view", view, element, TOP_VIEW);
    // Any value other than "top" (case ignored) makes a side-view map, an unrecognised value or a
    // typo included.
    m_isSideView = CompareStringsCaseInsensitive(view, TOP_VIEW) != 0;
    m_tilesInViewVertically =
        GetXMLAttributeAsFloat("numberOfTilesInViewVertically", element, DEFAULT_TILES_IN_VIEW_VERTICALLY);
    // The zoom divides by it.
    if (!(m_tilesInViewVertically > 0.0f)) {
        // Written as a negated comparison so that NaN, for which every comparison is false, is
        // reported along with 0 and negative values.
        ReportXMLElementError(m_file, element, Stringf(NO_TILES_IN_VIEW_MESSAGE, m_tilesInViewVertically));
    }
    // The default is the member's own initial value, opaque black, so an absent attribute leaves
    // it as it is.
    m_backgroundTint = GetXMLAttributeAsRgba("backgroundTint", element, m_backgroundTint);
    m_gravityStrength = GetXMLAttributeAsFloat("gravityStrength", element, DEFAULT_GRAVITY_STRENGTH);
}

// Cell coordinates stay within CELL_COORDINATE_LIMIT, where cell ranges are clamped: a map reaching beyond it
// would have cells that no range names, and loops that run up to its edge would overflow.
void QuillonMap::CheckCoordinatesWithinLimit(const XMLNode& element) const
{
    // References to the members, so each corner is reported under the attribute name the file
    // used.
    const struct
    {
        const char* attribute;
        const IntVector2& value;
    } corners[] = {{"minimumCoordinates", m_minimum}, {"maximumCoordinates", m_maximum}};
    for (const auto& corner : corners) {
        const IntVector2& at = corner.value;
        // Widened first: std::abs of the most negative int overflows in int, while in 64 bits it
        // is 2147483648 and compares as too large.
        if (std::abs(int64_t(at.x)) > CELL_COORDINATE_LIMIT || std::abs(int64_t(at.y)) > CELL_COORDINATE_LIMIT) {
            ReportXMLElementError(m_file, element,
                                  Stringf(COORDINATES_BEYOND_LIMIT_MESSAGE, corner.attribute, at.x, at.y,
                                          CELL_COORDINATE_LIMIT, CELL_COORDINATE_LIMIT));
        }
    }
}

// The size is reckoned in 64 bits and refused before anything is allocated when the grid would be too
// large: two attributes would otherwise decide how much memory a map file takes.
void QuillonMap::CreateGrid(const XMLNode& element)
{
    if (m_maximum.x < m_minimum.x) {
        ReportXMLElementError(m_file, element, Stringf(MAXIMUM_X_BELOW_MINIMUM_MESSAGE, m_maximum.x, m_minimum.x));
    }
    if (m_maximum.y < m_minimum.y) {
        ReportXMLElementError(m_file, element, Stringf(MAXIMUM_Y_BELOW_MINIMUM_MESSAGE, m_maximum.y, m_minimum.y));
    }
    // In 64 bits because an int difference can overflow: minimum -2147483648 and maximum
    // 2147483647 give a width of 4294967296. Minimum (0,0) and maximum (3,2) give width 4 and
    // height 3.
    const int64_t width = int64_t(m_maximum.x) - m_minimum.x + 1;
    const int64_t height = int64_t(m_maximum.y) - m_minimum.y + 1;
    // Each side is at most 2^32, so the product is only formed once both sides are known to be small.
    if (width > MAX_CELL_COUNT || height > MAX_CELL_COUNT || width * height > MAX_CELL_COUNT) {
        ReportXMLElementError(m_file, element,
                              Stringf(TOO_MANY_CELLS_MESSAGE, static_cast<long long>(width),
                                      static_cast<long long>(height), static_cast<long long>(MAX_CELL_COUNT)));
    }
    CheckCoordinatesWithinLimit(element);
    m_size = IntVector2(static_cast<int>(width), static_cast<int>(height));
    // Twelve cells for the example above, stored row by row from the minimum corner.
    m_grid.resize(static_cast<size_t>(width * height));
    // By index: a loop up to the maximum coordinate would never end at the top of the int range.
    const size_t rowLength = static_cast<size_t>(width);
    // Index i holds x = minimum.x + i % width and y = minimum.y + i / width, the inverse of
    // GetCell's formula. With width 4 and minimum (-1,5), index 6 is cell (1,6).
    for (size_t index = 0; index < m_grid.size(); ++index) {
        m_grid[index].x = m_minimum.x + static_cast<int>(index % rowLength);
        m_grid[index].y = m_minimum.y + static_cast<int>(index / rowLength);
    }
}

void QuillonMap::ReadTileBlock(const XMLNode& element)
{
    // TilesInThisMap is used when both spellings are present; only one block is ever read.
    const XMLNode block = GetBlock(element, "TilesInThisMap", "Tiles");
    if (block.IsEmpty()) {
        return;
    }
    ValidateXMLChildElements(block, "Tile", m_file);
    // Tiles are placed in document order, so of two tiles at one position the later is the one
    // reported as the second.
    for (int i = 0; i < block.GetChildCount(); ++i) {
        const XMLNode child = block.GetChildNode(i);
        if (IsElementNamed(child, "Tile")) {
            PlaceTile(child);
        }
    }
}

void QuillonMap::PlaceTile(const XMLNode& tileElement)
{
    // Appended before the checks so the tile has its lasting address in the deque; the cell and
    // the event registration keep that address.
    QuillonTile& tile = m_tiles.emplace_back(m_game, m_shortName, m_file, tileElement);
    // Checked before the cell is written, so the duplicate test still sees the tile that was
    // placed there first.
    CheckTileCanBePlaced(tile);
    tile.m_map = this;
    tile.RegisterForEvent();
    MapCell& cell = GetCellForUpdate(tile.m_position);
    cell.tileNumber = tile.m_tileNumber;
    cell.tile = &tile;
}

void QuillonMap::CheckTileCanBePlaced(const QuillonTile& tile) const
{
    const IntVector2& at = tile.m_position;
    // Bounds are inclusive at both corners, matching the cells CreateGrid made.
    const bool isInBounds = at.x >= m_minimum.x && at.y >= m_minimum.y && at.x <= m_maximum.x && at.y <= m_maximum.y;
    if (!isInBounds) {
        ReportTileOutOfBounds(tile);
    }
    const MapCell& cell = GetCell(at);
    if (cell.tile) {
        VORN_ERROR(TWO_TILES_CAPTION, Stringf(TWO_TILES_MESSAGE, m_shortName.c_str(), at.x, at.y,
                                              cell.tile->m_name.c_str(), tile.m_name.c_str()));
    }
}

// The advice names the coordinates that would take the tile in: the smallest minimum, the largest maximum.
void QuillonMap::ReportTileOutOfBounds(const QuillonTile& tile) const
{
    const IntVector2& at = tile.m_position;
    const bool isBelowMinimum = at.x < m_minimum.x || at.y < m_minimum.y;
    const bool isAboveMaximum = at.x > m_maximum.x || at.y > m_maximum.y;
    const IntVector2 minimum(std::min(at.x, m_minimum.x), std::min(at.y, m_minimum.y));
    const IntVector2 maximum(std::max(at.x, m_maximum.x), std::max(at.y, m_maximum.y));
    std::string message = Stringf(OUT_OF_BOUNDS_HEADING, m_shortName.c_str(), tile.m_name.c_str(), at.x, at.y,
                                  m_shortName.c_str(), m_minimum.x, m_minimum.y, m_maximum.x, m_maximum.y);
    // One flag is always set, since this runs only for a tile out of bounds. With the map at (0,0)
    // to (9,9), a tile at (-2,4) gets the minimum advice (-2,0); a tile at (12,-3) lies beyond
    // both corners and gets (0,-3) and (12,9).
    if (!isAboveMaximum) {
        message += Stringf(OUT_OF_BOUNDS_MINIMUM, minimum.x, minimum.y);
    } else if (!isBelowMinimum) {
        message += Stringf(OUT_OF_BOUNDS_MAXIMUM, maximum.x, maximum.y);
    } else {
        message += Stringf(OUT_OF_BOUNDS_BOTH, minimum.x, minimum.y, maximum.x, maximum.y);
    }
    message += Stringf(OUT_OF_BOUNDS_FILE, m_file.GetFilePath().c_str());
    VORN_ERROR(OUT_OF_BOUNDS_CAPTION, message);
}

void QuillonMap::ReadEntityBlock(const XMLNode& element)
{
    // Either spelling may name the block; blockName carries the one found into every message, so
    // the advice quotes what the file wrote.
    const XMLNode block = GetBlock(element, "EntitiesInThisMap", "Entities");
    const std::string blockName = GetElementName(block);
    for (int i = 0; i < block.GetChildCount(); ++i) {
        ReadEntityBlockChild(block.GetChildNode(i), blockName);
    }
}

void QuillonMap::ReadEntityBlockChild(const XMLNode& child, const std::string& blockName)
{
    child.SetUsed(true);
    if (IsElementNamed(child, "Entity")) {
        // Owned through unique_ptr so the entity keeps its address when m_entities reallocates as
        // later entities are spawned.
        auto entity = std::make_unique<QuillonEntity>(m_game, m_file, child);
        entity->m_map = this;
        m_entities.push_back(std::move(entity));
        return;
    }
    const std::string childName = GetElementName(child);
    std::string message =
        Stringf(OTHER_IN_ENTITIES_MESSAGE, childName.c_str(), blockName.c_str(), childName.c_str(), blockName.c_str());
    // The loop does not stop at a match; the names are distinct, so at most one replaces the
    // generic message.
    for (const MisplacedElement& misplaced : MISPLACED_IN_ENTITIES) {
        if (IsElementNamed(child, misplaced.name)) {
            message = Stringf(misplaced.message, blockName.c_str());
        }
    }
    ReportMapError(m_file, DescribeXMLElement(child), m_game.GetFolderName(), m_shortName, message, -1);
}

void QuillonMap::ReadLoadCommands(const XMLNode& element)
{
    const XMLNode commands = element.GetChildNodeByName("CommandsOnLoad");
    for (int i = 0; i < commands.GetChildCount(); ++i) {
        // Every child is read as a command, in document order, with no filter on its element name.
        m_loadCommands.push_back(ReadTriggerCommand(commands.GetChildNode(i), m_file));
    }
}

void QuillonMap::ResetWorldTexts()
{
    // All ten texts return to WorldText's defaults: empty, height 1, white, centred, with a fully
    // transparent shadow.
    m_worldTexts.fill(WorldText());
}

AABB2 QuillonMap::GetBounds() const
{
    // Each cell is a unit square centred on its integer coordinates: minimum (0,0) and maximum
    // (9,4) give a box from (-0.5,-0.5) to (9.5,4.5).
    return AABB2(static_cast<float>(m_minimum.x) - 0.5f, static_cast<float>(m_minimum.y) - 0.5f,
                 static_cast<float>(m_maximum.x) + 0.5f, static_cast<float>(m_maximum.y) + 0.5f);
}

IntVector2 QuillonMap::GetCellAt(const Vector2& point) const
{
    // Adding 0.5 before the floor rounds to the nearest cell, with halves going up: 2.5 gives 3,
    // -0.5 gives 0 and -0.6 gives -1.
    return IntVector2(ToCellCoordinate(std::floor(point.x + 0.5f)), ToCellCoordinate(std::floor(point.y + 0.5f)));
}

const MapCell& QuillonMap::GetCell(const IntVector2& cell) const
{
    // The range check of at() covers the whole grid, not each row, so x must be held within the
    // bounds by the caller. With width 4, an x one past the maximum reaches the first cell of the
    // next row.
    const size_t index = static_cast<size_t>(cell.y - m_minimum.y) * static_cast<size_t>(m_size.x) +
                         static_cast<size_t>(cell.x - m_minimum.x);
    return m_grid.at(index);
}

MapCell& QuillonMap::GetCellForUpdate(const IntVector2& cell)
{
    // The cast removes only the const that GetCell adds; the grid belongs to this non-const map,
    // so writing through the result is allowed.
    return const_cast<MapCell&>(GetCell(cell));
}

// A map's tiles are read one after another, so their numbers follow each other along the list: a number
// leads straight to its place, which must hold it.
QuillonTile& QuillonMap::GetTileByNumber(int tileNumber)
{
    // With tiles numbered from 40, number 43 gives index 3, which must hold tile 43. An empty list
    // gives -1 and goes to the error.
    const int64_t index = m_tiles.empty() ? -1 : int64_t(tileNumber) - m_tiles.front().m_tileNumber;
    if (index < 0 || index >= static_cast<int64_t>(m_tiles.size()) ||
        m_tiles[static_cast<size_t>(index)].m_tileNumber != tileNumber) {
        VORN_ERROR("", "");
    }
    return m_tiles[static_cast<size_t>(index)];
}

bool QuillonMap::ResolvePosition(const std::string& text, Vector2& out)
{
    // Exactly two pieces make coordinates. std::atof gives 0 for a piece that is not a number, so
    // "3,abc" resolves to (3,0), and a name with one comma is never looked up.
    const std::vector<std::string> pieces = SplitString(text, ',', true);
    if (pieces.size() == 2) {
        out =
            Vector2(static_cast<float>(std::atof(pieces[0].c_str())), static_cast<float>(std::atof(pieces[1].c_str())));
        return true;
    }
    // Entities are searched before tiles, so an entity and a tile sharing a name resolve to the
    // entity.
    if (const QuillonEntity* entity = FindEntityByName(text)) {
        out = entity->m_motion.center;
        return true;
    }
    if (const QuillonTile* tile = FindTileByName(text)) {
        out = tile->GetBounds().GetCenter();
        return true;
    }
    return false;
}

// The i-th match replaces the choice with probability 1/i, so each match is equally likely to be chosen.
QuillonEntity* QuillonMap::FindEntityByName(const std::string& name)
{
    QuillonEntity* chosen = nullptr;
    int matches = 0;
    for (const std::unique_ptr<QuillonEntity>& entity : m_entities) {
        chosen = PickRandomlyByName(name, entity.get(), matches, chosen);
    }
    return chosen;
}

QuillonTile* QuillonMap::FindTileByName(const std::string& name)
{
    QuillonTile* chosen = nullptr;
    int matches = 0;
    for (QuillonTile& tile : m_tiles) {
        chosen = PickRandomlyByName(name, &tile, matches, chosen);
    }
    return chosen;
}

// Every matching pair copies, so of two same-named players on the previous map the later one wins.
void QuillonMap::TransferPlayerStates(const QuillonMap* previousMap)
{
    if (!previousMap) {
        return;
    }
    for (const std::unique_ptr<QuillonEntity>& previous : previousMap->m_entities) {
        // Empty slots, left by removed entities, are skipped on both maps.
        if (!previous || !IsPlayerController(previous->m_controller)) {
            continue;
        }
        for (const std::unique_ptr<QuillonEntity>& entity : m_entities) {
            if (entity && IsPlayerController(entity->m_controller) &&
                CompareStringsCaseInsensitive(entity->m_name, previous->m_name) == 0) {
                entity->CopyStateFrom(*previous);
            }
        }
    }
}

QuillonEntity& QuillonMap::SpawnEntity(const std::string& typeName, const Vector2& center, const QuillonEntity* spawner)
{
    const int typeIndex = m_game.FindEntityTypeIndexByName(typeName);
    const double x = center.x;
    const double y = center.y;
    if (typeIndex == -1) {
        VORN_ERROR(GAME_LOGIC_ERROR_CAPTION,
                   Stringf(UNKNOWN_SPAWN_TYPE_MESSAGE, typeName.c_str(), x, y, typeName.c_str()));
    }
    // The entity is built from the game's type at the index found, not from XML.
    auto entity = std::make_unique<QuillonEntity>(m_game.GetEntityTypes()[static_cast<size_t>(typeIndex)], center);
    entity->m_map = this;
    // Only an entity with no facing of its own takes the spawner's. The second argument is true on
    // a side-view map for an entity that does not fly there.
    if (spawner && entity->m_facing == FACING_NONE) {
        entity->SetIntentionsFromFacing(spawner->m_facing, m_isSideView && !entity->m_flyingInSideView);
    }
    // Taken before the move: the unique_ptr keeps the entity at the same address, so this
    // reference stays valid after push_back reallocates the vector.
    QuillonEntity& spawned = *entity;
    m_entities.push_back(std::move(entity));
    // Checked after appending and against every slot, empty ones included. With 10000 slots
    // already present, the next spawn makes 10001 and is reported.
    if (m_entities.size() > static_cast<size_t>(MAX_ENTITY_SLOTS)) {
        VORN_ERROR(GAME_LOGIC_ERROR_CAPTION,
                   Stringf(TOO_MANY_ENTITIES_MESSAGE, typeName.c_str(), x, y, MAX_ENTITY_SLOTS));
    }
    return spawned;
}

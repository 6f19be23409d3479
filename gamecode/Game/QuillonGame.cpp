/*
 * Loads one game from its folder and then serves it while it runs. Construction reads the root
 * element, the players and the sprite sheets. It then reads tile materials and entity types, each
 * from the game folder and then from Global through one table-driven reader, then every map file,
 * and finally runs the load script. Opening a map and answering an event both run trigger commands
 * that can reach back into this class. Each keeps a chain of names under way, pushed and popped by
 * a scoped entry, so that a name already in the chain is refused. Name lookups ignore case and
 * return the first match.
 */
#include "gamecode/Game/QuillonGame.h"

#include "gamecode/Game/Inspection.h"
#include "gamecode/Game/Players.h"
#include "gamecode/Game/QuillonGameHost.h"
#include "gamecode/World/ObjectElements.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornConsoleInterface.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"
#include "Motion/Effects/Emitter.h"

namespace {

// Comma-separated lists handed to the validators in ReadGameElement for the root element.
constexpr const char* GAME_ALLOWED_ATTRIBUTES = "officialName,author";
constexpr const char* GAME_ALLOWED_CHILDREN = "GameLoadScript,Players";
constexpr const char* GLOBAL_FOLDER = "Global";

constexpr const char* SPRITES_FILE_NAME = "Sprites.xml";
constexpr const char* SPRITES_ROOT = "Sprites";
constexpr const char* SPRITE_SHEET_ELEMENT = "SpriteSheet";
constexpr const char* LOADED_SPRITE_SHEETS_MESSAGE = "  Loaded %d sprite sheet(s) referenced in %s\n";

constexpr const char* DUPLICATE_MATERIAL_MESSAGE = "ERROR: TileMaterial \"%s\" had two different definitions!  Do "
                                                   "you have two different <TileMaterial>s called \"%s\" in "
                                                   "TileMaterials.xml?";

constexpr const char* MAPS_FOLDER = "Maps";
constexpr const char* MAP_FILE_PATTERN = "*.xml";
constexpr const char* MAP_ROOT = "Map";
constexpr const char* LOADED_MAP_MESSAGE = "  Loaded map \"%s\" (from file: %s.Map.xml)\n";
constexpr const char* FAILED_MAP_MESSAGE = "  FAILED to load map from file '%s' - the map file had errors in it!\n";

constexpr const char* REOPENING_MAP_MESSAGE = "Re-opening map \"%s\" (%s), so doing nothing...\n";
constexpr const char* CLOSING_MAP_MESSAGE = "Closing map \"%s\" (%s)...\n";
constexpr const char* OPENING_MAP_MESSAGE = "Opening map \"%s\" (%s)...\n";
constexpr const char* NO_SUCH_MAP_MESSAGE = "ERROR: Could not open map \"%s\" - no such map exists!\n";
// The trailing %c gets ':' when PrintNoSuchMap lists maps after it and ' ' when there are none.
constexpr const char* LOADED_MAPS_MESSAGE = "There are %d map(s) loaded for the current game \"%s\" (%s)%c\n";
constexpr const char* LISTED_MAP_MESSAGE = "  %s (%s) - %dx%d (%s view)\n";
constexpr const char* INVALID_MAP_CAPTION = "Invalid map name";

constexpr const char* GAME_DATA_ERROR_CAPTION = "Game data error!";
constexpr const char* MAP_OPENED_IN_A_LOOP_MESSAGE =
    "Opening map \"%s\" FAILED; the load commands of the maps being opened lead back to it: %s\n";
constexpr const char* EVENT_ANSWERED_IN_A_LOOP_MESSAGE =
    "Answering event \"%s\" FAILED; the answers of the events being answered lead back to it: %s\n";
constexpr const char* CHAIN_SEPARATOR = " -> ";
constexpr const char* TELEPORT_FAILED_MESSAGE = "Teleport FAILED; found no entities or tiles named '%s' on map '%s'.";

// Joins with a forward slash: ("Global", "Sprites.xml") gives the data path "Global/Sprites.xml".
VornPath GetDataPath(const std::string& folder, const std::string& fileName)
{
    return VornPath(PATH_KIND_DATA, folder + "/" + fileName);
}

// Linear scan, so the earliest definition wins when a name repeats. The Definition type needs an
// m_name string.
template <typename Definition> int FindIndexByName(const std::vector<Definition>& definitions, const std::string& name)
{
    for (size_t i = 0; i < definitions.size(); ++i) {
        if (CompareStringsCaseInsensitive(definitions[i].m_name, name) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Holds a name in a chain of work under way (maps being opened, events being answered) for as long as its
// work runs, however that ends.
class ChainEntry
{
public:
    // Pushes on construction and pops the last element on destruction, so entries must nest.
    // Copying is deleted because a copy would pop a second time.
    ChainEntry(std::vector<std::string>& chain, const std::string& name) : m_chain(chain) { m_chain.push_back(name); }
    ~ChainEntry() { m_chain.pop_back(); }
    ChainEntry(const ChainEntry&) = delete;
    ChainEntry& operator=(const ChainEntry&) = delete;

private:
    std::vector<std::string>& m_chain;
};

// A name already in the chain (compared without regard to case) would start its own work again inside it,
// without end: "Game data error!" with the message, formatted with the name and the chain leading back to it.
void RefuseNameInChain(const std::vector<std::string>& chain, const std::string& name, const char* message)
{
    // The chain text is built from every link, even after a match, so the message shows the whole
    // path. For example, chain {"town", "cave"} and name "Town" give "town -> cave -> Town".
    std::string text;
    bool isInChain = false;
    for (const std::string& link : chain) {
        isInChain = isInChain || CompareStringsCaseInsensitive(link, name) == 0;
        text += link + CHAIN_SEPARATOR;
    }
    if (isInChain) {
        text += name;
        VORN_ERROR(GAME_DATA_ERROR_CAPTION, Stringf(message, name.c_str(), text.c_str()));
    }
}

} // namespace

// The two kinds of definition file: each is read from the game folder and then from Global, under either
// of two root names, and a missing file is only a warning.
struct QuillonGame::DefinitionFiles
{
    const char* fileName;
    const char* listRoot;
    const char* plainRoot;
    const char* element;
    const char* missingMessage;
    const char* loadedMessage;
    // Called through this->* once for each child element whose name matches element.
    void (QuillonGame::*addDefinition)(const XMLNode& element, const VornPath& file);
};

QuillonGame::LoadedGameRegistration::LoadedGameRegistration(QuillonGame*& location, QuillonGame* game)
    : m_location(location), m_game(game)
{
    // Stored before any loading runs, so code reached from the constructor finds this game through
    // the host.
    m_location = game;
}

QuillonGame::LoadedGameRegistration::~LoadedGameRegistration()
{
    // Cleared only while the location still holds this game, so a game registered there afterwards
    // is left in place.
    if (m_location == m_game) {
        m_location = nullptr;
    }
}

// Everything that runs here is the game's own code: a LoadGame or UnloadGame that the load script asks for
// waits for the frame boundary instead of deleting this controller under its own construction.
QuillonGame::QuillonGame(QuillonGame*& loadedGameLocation, const VornPath& gameFile, const XMLNode& root,
                         const std::string& folderName, Clock* parentClock)
    : m_registration(loadedGameLocation, this), m_gameFile(gameFile), m_folderName(folderName),
      m_officialName(folderName),
      m_clock(parentClock ? std::make_unique<Clock>(parentClock) : std::make_unique<Clock>()),
      m_emitter(std::make_unique<Emitter>(folderName, m_clock.get()))
{
    // The scope lives for the whole constructor body, load script included, and ends on return or
    // on a throw.
    GameCodeScope gameCode;
    ResetScreenTexts();
    ReadGameElement(root);
    // An absent Players child gives an empty node, and the player list then stays empty.
    LoadPlayers(root.GetChildNodeByName("Players"));
    // Sprite sheets come first because materials and entity types are built from m_spriteSheets.
    LoadSpriteSheets();
    LoadTileMaterials();
    LoadEntityTypes();
    // Maps are built with this controller, after every definition is in place.
    LoadMaps();
    // Last, because the script's lines may open a map, which needs the maps loaded.
    RunLoadScript(root);
    // Set only now, so clock steps taken during loading are not capped by it.
    m_clock->m_maxDelta = MAX_CLOCK_STEP_SECONDS;
    // Reached only when every step above returned.
    m_isLoaded = true;
}

// The inspected objects may be this game's tiles and entities.
QuillonGame::~QuillonGame()
{
    m_emitter.reset();
    GetInspectedObjects().clear();
}

void QuillonGame::ReadGameElement(const XMLNode& root)
{
    ValidateXMLAttributes(root, GAME_ALLOWED_ATTRIBUTES, m_gameFile);
    ValidateXMLChildElements(root, GAME_ALLOWED_CHILDREN, m_gameFile);
    GetXMLAttributeAsString("officialName", m_officialName, root, DEFAULT_OFFICIAL_NAME);
    GetXMLAttributeAsString("author", m_author, root, "");
}

void QuillonGame::LoadPlayers(const XMLNode& playersElement)
{
    // Without a Players element, m_players stays empty.
    if (!playersElement.IsEmpty()) {
        m_players = ReadPlayers(playersElement, m_gameFile);
    }
}

// A game always has its Sprites.xml: without one the load ends with the data-file error.
void QuillonGame::LoadSpriteSheets()
{
    const VornPath file = GetDataPath(m_folderName, SPRITES_FILE_NAME);
    XMLNode root;
    LoadXMLDataFile(root, file, SPRITES_ROOT, XML_INCLUDE_TAG);
    ValidateXMLChildElements(root, SPRITE_SHEET_ELEMENT, file);
    for (int i = 0; i < root.GetChildCount(); ++i) {
        const XMLNode child = root.GetChildNode(i);
        child.SetUsed(true);
        // Only SpriteSheet children are read; the validation above has already reported any other
        // name.
        if (IsElementNamed(child, SPRITE_SHEET_ELEMENT)) {
            m_spriteSheets.push_back(ReadSpriteSheet(child, file, m_folderName));
        }
    }
    ConsolePrintfColored(ConsoleColors::PROGRESS_DETAIL, LOADED_SPRITE_SHEETS_MESSAGE,
                         static_cast<int>(m_spriteSheets.size()), file.GetFilePath().c_str());
}

void QuillonGame::LoadTileMaterials()
{
    // A function-local static table, built once and shared by every game loaded afterwards.
    static const DefinitionFiles s_files = {
        "TileMaterials.xml",
        "ListOfTileMaterials",
        "TileMaterials",
        "TileMaterial",
        "  No tile material definitions loaded from missing file at: %s\n",
        "  Loaded %d tile material definition(s) from %s\n",
        &QuillonGame::AddTileMaterial,
    };
    LoadDefinitionFiles(s_files);
}

void QuillonGame::LoadEntityTypes()
{
    static const DefinitionFiles s_files = {
        "EntityTypes.xml",
        "ListOfEntityTypes",
        "EntityTypes",
        "EntityType",
        "  No entity type definitions loaded from missing file at: %s\n",
        "  Loaded %d entity type(s) from %s\n",
        &QuillonGame::AddEntityType,
    };
    LoadDefinitionFiles(s_files);
}

void QuillonGame::LoadDefinitionFiles(const DefinitionFiles& files)
{
    // The game folder is read before Global, so the game's definitions come first in the vectors
    // and win FindIndexByName.
    LoadDefinitionFile(files, GetDataPath(m_folderName, files.fileName));
    LoadDefinitionFile(files, GetDataPath(GLOBAL_FOLDER, files.fileName));
}

void QuillonGame::LoadDefinitionFile(const DefinitionFiles& files, const VornPath& file)
{
    XMLNode root;
    // The trailing true lets a missing file leave root empty instead of failing. The list root
    // name is tried first, then the plain one.
    LoadXMLDataFile(root, file, files.listRoot, XML_INCLUDE_TAG, true);
    if (root.IsEmpty()) {
        LoadXMLDataFile(root, file, files.plainRoot, XML_INCLUDE_TAG, true);
    }
    if (root.IsEmpty()) {
        ConsolePrintfColored(ConsoleColors::WARNING, files.missingMessage, file.GetFilePath().c_str());
        return;
    }
    ValidateXMLChildElements(root, files.element, file);
    // Counts only children named files.element, which is the number the loaded message prints.
    int count = 0;
    for (int i = 0; i < root.GetChildCount(); ++i) {
        const XMLNode child = root.GetChildNode(i);
        if (IsElementNamed(child, files.element)) {
            (this->*files.addDefinition)(child, file);
            ++count;
        }
    }
    ConsolePrintfColored(ConsoleColors::PROGRESS_DETAIL, files.loadedMessage, count, file.GetFilePath().c_str());
}

// A material defined twice, in one file or in the game's and the global one, stops the load.
void QuillonGame::AddTileMaterial(const XMLNode& element, const VornPath& file)
{
    // The material is built before the duplicate check, and the check covers both the earlier
    // files and earlier elements of this file.
    QuillonTileMaterial material(element, file, m_spriteSheets);
    if (FindTileMaterialIndexByName(material.m_name) != -1) {
        const char* name = material.m_name.c_str();
        ReportXMLElementError(file, element, Stringf(DUPLICATE_MATERIAL_MESSAGE, name, name));
    }
    m_tileMaterials.push_back(std::move(material));
}

// Types are not checked for names defined twice: the first definition wins every lookup.
void QuillonGame::AddEntityType(const XMLNode& element, const VornPath& file)
{
    // Constructed in place from the element; later same-named types are stored but never found by
    // name.
    m_entityTypes.emplace_back(element, file, m_spriteSheets);
}

// A map whose short name repeats another's replaces it.
void QuillonGame::LoadMaps()
{
    const VornPath folder = GetDataPath(m_folderName, MAPS_FOLDER);
    // Every "*.xml" file in the game's Maps folder, one map per file.
    for (const VornPath& file : VornPath::FindFilesMatchingPattern(folder, MAP_FILE_PATTERN, "")) {
        XMLNode root;
        LoadXMLDataFile(root, file, MAP_ROOT, XML_INCLUDE_TAG);
        auto map = std::make_unique<QuillonMap>(*this, root, file);
        // A map with errors is reported and dropped, and loading goes on with the next file.
        if (!map->IsLoaded()) {
            ConsolePrintfColored(ConsoleColors::ERROR_RED, FAILED_MAP_MESSAGE, file.GetFilePath().c_str());
            continue;
        }
        map->ResetWorldTexts();
        ConsolePrintfColored(ConsoleColors::PROGRESS_DETAIL, LOADED_MAP_MESSAGE, map->GetOfficialName().c_str(),
                             map->GetShortName().c_str());
        const HashedCaseInsensitiveString shortName(map->GetShortName());
        // Erased first because emplace would keep an existing entry with an equal key and drop the
        // new map.
        m_maps.erase(shortName);
        m_maps.emplace(shortName, std::move(map));
    }
}

// The script's console lines run at once, inside this construction; "Map <name>" opens the first map.
void QuillonGame::RunLoadScript(const XMLNode& root)
{
    const XMLNode script = root.GetChildNodeByName("GameLoadScript");
    VornConsoleInterface* console = VornConsoleInterface::GetCurrentInstance();
    // Without a console instance or a GameLoadScript element, the script is skipped and no map is
    // opened here.
    if (!script.IsEmpty() && console) {
        console->ProcessBindings(script);
    }
}

// ---- Maps ----

QuillonMap* QuillonGame::FindMap(const std::string& shortName) const
{
    // The key ignores case, so "Cave" finds a map stored as "cave".
    auto found = m_maps.find(HashedCaseInsensitiveString(shortName));
    return found == m_maps.end() ? nullptr : found->second.get();
}

// The load commands run inside this call and may open further maps; the chain of maps being opened is kept
// so that a map whose load commands lead back to one of them is refused instead of recursing without end.
void QuillonGame::OpenMap(const std::string& shortName)
{
    QuillonMap* previousMap = m_currentMap;
    // Checked before the chain, so naming the open map never counts as a loop and does not rerun
    // its load commands.
    if (previousMap && CompareStringsCaseInsensitive(previousMap->GetShortName(), shortName) == 0) {
        ConsolePrintfColored(ConsoleColors::PROGRESS_DETAIL, REOPENING_MAP_MESSAGE,
                             previousMap->GetOfficialName().c_str(), previousMap->GetShortName().c_str());
        return;
    }
    // Checked before anything changes, so a refused or unknown name leaves the open map open.
    CheckMapIsNotBeingOpened(shortName);
    QuillonMap* nextMap = FindMap(shortName);
    if (!nextMap) {
        PrintNoSuchMap(shortName);
        VORN_ERROR(INVALID_MAP_CAPTION, Stringf(NO_SUCH_MAP_MESSAGE, shortName.c_str()));
    }
    if (previousMap) {
        CloseMap();
    }
    m_currentMap = nextMap;
    QuillonMap& map = *m_currentMap;
    ConsolePrintfColored(ConsoleColors::PROGRESS, OPENING_MAP_MESSAGE, map.GetOfficialName().c_str(),
                         map.GetShortName().c_str());
    // previousMap is null when no map was open.
    map.TransferPlayerStates(previousMap);
    // Held only while the load commands run and popped when OpenMap returns or throws. For
    // example, town's commands open cave and cave's open town: the current map is cave, the chain
    // is "town", and town is refused.
    ChainEntry opening(m_mapsBeingOpened, map.GetShortName());
    ExecuteCommands(map.GetLoadCommands(), nullptr, nullptr);
}

bool QuillonGame::OpenMapIfItExists(const std::string& shortName)
{
    // Checked here so that an unknown name prints only the listing, without the error OpenMap
    // would raise.
    if (!FindMap(shortName)) {
        PrintNoSuchMap(shortName);
        return false;
    }
    OpenMap(shortName);
    return true;
}

void QuillonGame::CheckMapIsNotBeingOpened(const std::string& shortName) const
{
    // Only names that match a map are checked, and the map's stored short name is the one compared
    // and printed.
    if (const QuillonMap* map = FindMap(shortName)) {
        RefuseNameInChain(m_mapsBeingOpened, map->GetShortName(), MAP_OPENED_IN_A_LOOP_MESSAGE);
    }
}

void QuillonGame::PrintNoSuchMap(const std::string& shortName) const
{
    ConsolePrintfColored(ConsoleColors::ERROR_RED, NO_SUCH_MAP_MESSAGE, shortName.c_str());
    // Lists every loaded map in key order after the count line.
    ConsolePrintfColored(ConsoleColors::NOTE, LOADED_MAPS_MESSAGE, static_cast<int>(m_maps.size()),
                         m_officialName.c_str(), m_folderName.c_str(), m_maps.empty() ? ' ' : ':');
    for (const auto& [name, map] : m_maps) {
        ConsolePrintfColored(ConsoleColors::NOTE, LISTED_MAP_MESSAGE, map->GetOfficialName().c_str(),
                             map->GetShortName().c_str(), map->GetSize().x, map->GetSize().y,
                             map->IsSideView() ? "side" : "top");
    }
}

void QuillonGame::CloseMap()
{
    if (m_currentMap) {
        ConsolePrintfColored(ConsoleColors::PROGRESS_DETAIL, CLOSING_MAP_MESSAGE,
                             m_currentMap->GetOfficialName().c_str(), m_currentMap->GetShortName().c_str());
    }
    // Only the pointer is dropped; the map stays in m_maps with its state and can be opened again.
    m_currentMap = nullptr;
}

void QuillonGame::TeleportEntity(const std::string& destination, QuillonEntity& entity)
{
    Vector2 position;
    // With no map open, the error names the map as an empty string.
    if (!m_currentMap || !m_currentMap->ResolvePosition(destination, position)) {
        const std::string mapName = m_currentMap ? m_currentMap->GetShortName() : "";
        VORN_ERROR(GAME_DATA_ERROR_CAPTION, Stringf(TELEPORT_FAILED_MESSAGE, destination.c_str(), mapName.c_str()));
    }
    // Only the centre moves; the rest of the entity's motion is kept.
    entity.m_motion.center = position;
}

void QuillonGame::TeleportPlayersToNamedObject(const std::string& destination)
{
    if (!m_currentMap) {
        return;
    }
    for (const std::unique_ptr<QuillonEntity>& entity : m_currentMap->GetEntities()) {
        // Null and dead entities and entities with other controllers are skipped. The first
        // failing teleport raises the error, leaving entities earlier in the list already moved.
        if (entity && !entity->m_dead && IsPlayerController(entity->m_controller)) {
            TeleportEntity(destination, *entity);
        }
    }
}

// ---- Events ----

// The chain keeps event names: an answer that leads back to an event being answered is refused whichever
// object answers it, while an event that only reaches objects whose triggers do not hold any more ends
// there by itself.
void QuillonGame::AnswerEvent(const std::string& eventName, const std::vector<TriggerCommand>& commands,
                              QuillonObject& answerer)
{
    // Refused before the push, so only a name further up the chain matches, never the event's own
    // new entry.
    RefuseNameInChain(m_eventsBeingAnswered, eventName, EVENT_ANSWERED_IN_A_LOOP_MESSAGE);
    ChainEntry answering(m_eventsBeingAnswered, eventName);
    // Events have no second party, so other is null.
    ExecuteCommands(commands, &answerer, nullptr);
}

// ---- Lookups and conversions ----

int QuillonGame::FindTileMaterialIndexByName(const std::string& name) const
{
    return FindIndexByName(m_tileMaterials, name);
}

int QuillonGame::FindEntityTypeIndexByName(const std::string& name) const
{
    return FindIndexByName(m_entityTypes, name);
}

Vector2 QuillonGame::WorldToScreen(const Vector2& worldPoint) const
{
    // Equals (world - camera) * zoom. With zoom 32 and camera (2,1), world (3,1) gives screen
    // (32,0).
    return worldPoint * m_zoom - m_camera * m_zoom;
}

Vector2 QuillonGame::ScreenToWorld(const Vector2& screenPoint) const
{
    // Inverse of WorldToScreen: screen / zoom + camera, so (32,0) gives back (3,1). m_zoom must
    // not be 0.
    return (screenPoint + m_camera * m_zoom) / m_zoom;
}

void QuillonGame::ResetScreenTexts()
{
    // Each slot gets an empty text, height 20, white colour, position (1,1) and centred alignment.
    m_screenTexts.fill(ScreenText());
}

void QuillonGame::ClearAllWorldText()
{
    ResetScreenTexts();
    if (m_currentMap) {
        m_currentMap->ResetWorldTexts();
    }
}

bool QuillonGame::WasUnknownActionReported(const std::string& typeName, const std::string& action)
{
    // The pair is inserted lower-cased, and .second is false when it was already there.
    // ("Goblin","Jump") returns false the first time, and ("goblin","JUMP") afterwards returns
    // true.
    return !m_reportedUnknownActions.emplace(ToLowerCase(typeName), ToLowerCase(action)).second;
}

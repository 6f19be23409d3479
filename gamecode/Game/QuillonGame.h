#pragma once
// The game controller: one per loaded game, owned by the game module. It reads the game folder's Game.xml,
// its sprite sheets, the tile materials and entity types of the game and then of the shared Global folder,
// and every map of its Maps folder, and runs the game's load script, whose console lines open the first
// map. It holds the game's definitions and maps, knows which map is open, keeps the on-screen texts that
// trigger commands set, and offers the lookups and conversions the rest of the game uses.
//
// Construction runs to the end or throws. From its start the controller is the host's loaded game, so that
// what runs during loading finds it; a construction that fails, and the controller's deletion, clear that
// again.
#include "gamecode/Game/Players.h"
#include "gamecode/Map/QuillonMap.h"
#include "gamecode/Sprites/SpriteSheet.h"
#include "gamecode/World/QuillonEntityType.h"
#include "gamecode/World/QuillonTileMaterial.h"

#include "Core/Files/VornPath.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Time/Clock.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class BitmapFont;
class Emitter;
class XMLNode;

struct ScreenText
{
    std::string text;
    float height = 20.0f;
    Rgba color = Rgba::WHITE;
    Vector2 position{1.0f, 1.0f};
    int alignment = HALIGN_CENTER; // a HorizontalAlignment, -1 for a keyword not recognised
};

class QuillonGame
{
public:
    static constexpr int SCREEN_TEXT_COUNT = 10;
    // The controller's clock never steps further than this once the game is loaded.
    static constexpr double MAX_CLOCK_STEP_SECONDS = 0.03125;
    static constexpr const char* DEFAULT_OFFICIAL_NAME = "Unnamed Game";

    // Loads the whole game from its Game.xml (the path and its root element) in the data folder's folder of
    // that name. loadedGameLocation is the host's loaded-game pointer; the clock is the parent of the
    // controller's own clock (a root clock when null).
    QuillonGame(QuillonGame*& loadedGameLocation, const VornPath& gameFile, const XMLNode& root,
                const std::string& folderName, Clock* parentClock);
    ~QuillonGame();
    QuillonGame(const QuillonGame&) = delete;
    QuillonGame& operator=(const QuillonGame&) = delete;

    // Makes the named map (compared without regard to case) the current one and runs its load commands;
    // the current map again does nothing. A name no map has ends with the error "Invalid map name" after
    // listing the maps, before the open map is closed.
    void OpenMap(const std::string& shortName);
    // OpenMap for a name the user typed: a name no map has only prints OpenMap's lines about it, without the
    // error, and the open map stays open. False then.
    bool OpenMapIfItExists(const std::string& shortName);
    // The map stays loaded as it is.
    void CloseMap();
    // Moves the entity's centre to what the current map resolves the destination to; a destination that
    // names nothing is the error "Game data error!".
    void TeleportEntity(const std::string& destination, QuillonEntity& entity);
    // Every living player entity of the current map, in list order.
    void TeleportPlayersToNamedObject(const std::string& destination);

    // The index of the first definition of the name, without regard to case; -1 when none has it.
    int FindTileMaterialIndexByName(const std::string& name) const;
    int FindEntityTypeIndexByName(const std::string& name) const;

    Vector2 WorldToScreen(const Vector2& worldPoint) const;
    Vector2 ScreenToWorld(const Vector2& screenPoint) const;
    void ResetScreenTexts();
    // The screen texts, and the current map's world texts.
    void ClearAllWorldText();

    // An input event nobody before the game took, matched against every player's bindings: press bindings
    // act on a key down, release bindings on a key up, hold bindings on any kind. True when a binding that
    // is not fireevent found an entity of its player on the open map; never without an open map.
    bool HandleInputEvent(int kind, int code);
    // The hold bindings, from the keys down now: each sets its intention on the player's entities of the
    // map for exactly as long as its key is down, and a fireevent one fires in every such frame.
    void ProcessPlayerCommands(QuillonMap& map);
    // One frame: with a map open, the players' hold bindings and then the map's update; in every case the
    // inspection mode is worked out for the next frame.
    void Update();
    // Keeps track of the objects under the cursor (in virtual-screen units) while in inspection mode.
    void UpdateCursorVirtualScreenPosition(const Vector2& cursorPosition);

    // Runs the commands in list order, each at once: a later command sees what the earlier ones did. self is
    // the tile or entity whose trigger fired (none for a map's load commands), other the second party of an
    // overlap. A name that is no command ends the program with "Illegal command" once the commands before it
    // have taken effect.
    void ExecuteCommands(const std::vector<TriggerCommand>& commands, QuillonObject* self, QuillonObject* other);
    // Runs the commands of an object's answer to an event, as ExecuteCommands with the object as self. An
    // answer may fire further events, answered inside it; one that leads back to an event being answered
    // further up would answer without end, and is refused with "Game data error!" naming the chain.
    void AnswerEvent(const std::string& eventName, const std::vector<TriggerCommand>& commands,
                     QuillonObject& answerer);
    // The teleport commands' work: "map:destination" on another map opens it and moves every player entity
    // there; otherwise the entity moves to the destination on the current map.
    void ChangeMapOrTeleport(QuillonEntity& entity, const TriggerCommand& command);

    // The open map, the game-over dimming and the two large centre texts, in virtual-screen units.
    void Render();
    // The developer's view of a running map while time is slowed or stopped: the game, the map, the mouse
    // and the time in bars at the top and bottom, the inspected objects outlined and described in a panel.
    void RenderInspectionOverlay(const Vector2& mousePosition);
    // The inspected sprite sheet whole, with the sprite under the mouse magnified and drawn with each tint
    // and colour shift a data file can give it.
    void RenderSpriteSheetInspector(const Vector2& mousePosition);
    // The font the game draws its texts with, "MainFont"; null when the renderer has none.
    BitmapFont* GetMainFont();
    // The ten screen texts that are not empty, in virtual-screen units: each vertically centred on its
    // position and on the side of it that its alignment names, as world texts are, over a shadow like the
    // large centre texts'.
    void RenderScreenTexts();
    // Whether the unknown action of an entity type was reported already; notes it as reported.
    bool WasUnknownActionReported(const std::string& typeName, const std::string& action);

    bool IsLoaded() const { return m_isLoaded; }
    const std::string& GetFolderName() const { return m_folderName; }
    const std::string& GetOfficialName() const { return m_officialName; }
    const std::string& GetAuthor() const { return m_author; }
    Clock& GetClock() const { return *m_clock; }
    const std::vector<QuillonTileMaterial>& GetTileMaterials() const { return m_tileMaterials; }
    const std::vector<QuillonEntityType>& GetEntityTypes() const { return m_entityTypes; }
    const std::vector<SpriteSheet>& GetSpriteSheets() const { return m_spriteSheets; }
    const std::vector<Player>& GetPlayers() const { return m_players; }
    const std::map<HashedCaseInsensitiveString, std::unique_ptr<QuillonMap>>& GetMaps() const { return m_maps; }
    QuillonMap* GetCurrentMap() const { return m_currentMap; }
    // Named after the folder, on the controller's clock: playeffect starts its effects there.
    Emitter& GetEmitter() const { return *m_emitter; }
    // The game's emitter and the open map's entity emitters, each updated once, in that order.
    void UpdateEmitters();
    // Gathers the map's sprites into few draw calls; its buffer is kept from frame to frame.
    SpriteBatch& GetSpriteBatch() const { return m_spriteBatch; }

    std::string m_largeCenterText;
    Rgba m_largeCenterTextColor = Rgba::WHITE;
    float m_largeCenterTextHeight = 76.0f;
    std::string m_secondLargeCenterText;
    Rgba m_secondLargeCenterTextColor{192, 192, 192};
    float m_secondLargeCenterTextHeight = 70.0f;
    std::array<ScreenText, SCREEN_TEXT_COUNT> m_screenTexts;
    bool m_isGameOver = false;
    std::map<HashedCaseInsensitiveString, int> m_soundNames;
    int m_lastSoundId = 0;
    float m_zoom = 32.0f;
    Vector2 m_camera;
    Vector2 m_viewFarCorner{32.0f, 32.0f};
    double m_highlightRestartTime = 0.0;

private:
    // Keeps the host's loaded-game pointer on this controller while it lives, whether its construction
    // finishes or not.
    class LoadedGameRegistration
    {
    public:
        LoadedGameRegistration(QuillonGame*& location, QuillonGame* game);
        ~LoadedGameRegistration();
        LoadedGameRegistration(const LoadedGameRegistration&) = delete;
        LoadedGameRegistration& operator=(const LoadedGameRegistration&) = delete;

    private:
        QuillonGame*& m_location;
        QuillonGame* m_game;
    };

    // One of the two kinds of definition file read from the game folder and then from Global.
    struct DefinitionFiles;

    void ReadGameElement(const XMLNode& root);
    void LoadPlayers(const XMLNode& playersElement);
    // Runs one binding of player number playerNumber: fires its event, or sets the intention of its command
    // on each of that player's entities of the map. True when it reached an entity (fireevent never does).
    bool RunBinding(const ControlBinding& binding, int playerNumber, QuillonMap* map, bool isKeyDown);
    void LoadSpriteSheets();
    void LoadTileMaterials();
    void LoadEntityTypes();
    void LoadDefinitionFiles(const DefinitionFiles& files);
    void LoadDefinitionFile(const DefinitionFiles& files, const VornPath& file);
    void AddTileMaterial(const XMLNode& element, const VornPath& file);
    void AddEntityType(const XMLNode& element, const VornPath& file);
    void LoadMaps();
    void RunLoadScript(const XMLNode& root);
    QuillonMap* FindMap(const std::string& shortName) const;
    void PrintNoSuchMap(const std::string& shortName) const;
    // Map load commands may open other maps: one that is being opened further up the chain would open
    // without end, and is refused.
    void CheckMapIsNotBeingOpened(const std::string& shortName) const;
    void RenderLargeCenterTexts(const Vector2& screenSize);

    LoadedGameRegistration m_registration;
    bool m_isLoaded = false;
    VornPath m_gameFile;
    std::string m_folderName;
    std::string m_officialName;
    std::string m_author;
    // Before the maps: their entities' clocks run under it.
    std::unique_ptr<Clock> m_clock;
    // Made with the clock and deleted first of all, while every clock above its own still exists.
    std::unique_ptr<Emitter> m_emitter;
    std::vector<QuillonTileMaterial> m_tileMaterials;
    std::vector<QuillonEntityType> m_entityTypes;
    std::vector<SpriteSheet> m_spriteSheets;
    std::map<HashedCaseInsensitiveString, std::unique_ptr<QuillonMap>> m_maps;
    std::vector<Player> m_players;
    QuillonMap* m_currentMap = nullptr;
    // The short names of the maps whose opening (with their load commands) is under way, outermost first.
    std::vector<std::string> m_mapsBeingOpened;
    // The names of the events whose answers are running, outermost first.
    std::vector<std::string> m_eventsBeingAnswered;
    // Pairs of an entity type's name and an unknown action, lower-cased, that were reported once.
    std::set<std::pair<std::string, std::string>> m_reportedUnknownActions;
    mutable SpriteBatch m_spriteBatch;
    bool m_hasLookedUpMainFont = false;
    BitmapFont* m_mainFont = nullptr;
};

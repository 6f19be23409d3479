// The game module's games: LoadGame, UnloadGame and the Map command, on a module that is not started (its
// commands registered by hand) with small game folders written for each test.
#include "Application/ApplicationTestSupport.h"
#include "Application/EntityTableFeed.h"
#include "Application/VornGameModule.h"
#include "Core/Diagnostics/VornException.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/VornCore.h"
#include "Input/VornInputBasic_SDL.h"
#include "Motion/Animation/AnimationTestSupport.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/Emitter.h"
#include "gamecode/Game/Inspection.h"
#include "gamecode/Game/QuillonGame.h"
#include "support/ScriptRunningConsole.h"
#include "support/TemporaryFolder.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

namespace {

constexpr int KEY_F2 = 113;
constexpr int KEY_F12 = 123;

std::string GameFile(const std::string& attributes, const std::string& scriptLines = "",
                     const std::string& players = "")
{
    std::string script;
    for (const std::string& line : SplitString(scriptLines, ';', false)) {
        script += line.empty() ? "" : "<Execute>" + line + "</Execute>";
    }
    return "<Game " + attributes + ">" + players + "<GameLoadScript>" + script + "</GameLoadScript></Game>";
}

// Player 1's keys L (pressed) and H (held) fire LoadGame with no folder: the game asks for its own unloading.
constexpr const char* SELF_UNLOADING_PLAYERS =
    "<Players><Player1><Controls>"
    "<Control key=\"L\" action=\"press\" command=\"fireevent\" commandOptions=\"LoadGame\"/>"
    "<Control key=\"H\" action=\"hold\" command=\"fireevent\" commandOptions=\"LoadGame\"/>"
    "</Controls></Player1></Players>";

// An input module on which only the key H is down.
class HoldingH : public RecordingInputModule
{
public:
    bool IsKeyDown(unsigned char key) override { return key == 'H'; }
};

class GameModuleLoadGame : public testing::Test
{
protected:
    void SetUp() override { m_game.RegisterEvents(); }

    // A game folder under data/ with its sprite file, a Cave map (a player standing at 1,1 and a Rock tile at
    // 3,2) and the given Game.xml.
    void AddGame(const std::string& folder, const std::string& gameFile)
    {
        m_folder.AddFile("data/" + folder + "/Game.xml", gameFile);
        m_folder.AddFile("data/" + folder + "/Sprites.xml", "<Sprites/>");
        m_folder.AddFile("data/" + folder + "/TileMaterials.xml",
                         "<TileMaterials><TileMaterial name=\"Rock\"/></TileMaterials>");
        m_folder.AddFile("data/" + folder + "/EntityTypes.xml",
                         "<EntityTypes><EntityType name=\"Hero\"><Controller type=\"player1\"/></EntityType>"
                         "</EntityTypes>");
        m_folder.AddFile("data/" + folder + "/Maps/Cave.Map.xml",
                         "<Map officialName=\"The Cave\" maximumCoordinates=\"5,5\"><Tiles><Tile position=\"3,2\" "
                         "tileMaterial=\"Rock\"/></Tiles><Entities><Entity entityType=\"Hero\" center=\"1,1\"/>"
                         "</Entities></Map>");
    }

    int RunLine(const std::string& line)
    {
        m_console.ExecuteCommandString(line);
        return static_cast<int>(m_console.executedLines.size());
    }

    QuillonMap* GetOpenMap() const
    {
        return m_game.GetLoadedGame() ? m_game.GetLoadedGame()->GetCurrentMap() : nullptr;
    }

    TemporaryFolder m_folder;
    WorkingFolderChange m_workingFolder{m_folder.GetPath()};
    ScriptRunningConsole m_console;
    VornGameModule m_game;
};

} // namespace

TEST_F(GameModuleLoadGame, NamesThePathItLookedForWhenTheFolderHasNoGameFile)
{
    m_folder.AddFolder("data/Empty");

    m_game.LoadGame("Empty");

    ASSERT_EQ(m_console.lines.size(), 2u);
    EXPECT_EQ(m_console.lines[0].text, "Loading game in folder Data/Empty...\n");
    EXPECT_EQ(m_console.lines[1].text, "ERROR: Failed to load game 'Empty'!  Could not find Game.xml game definition "
                                       "file; was looking for it here:\n    data/Empty/Game.xml\n");
    EXPECT_EQ(m_console.lines[1].color.r, 255);
    EXPECT_EQ(m_console.lines[1].color.g, 0);
    EXPECT_EQ(m_game.GetMode(), VornGameModule::GAME_MODE_NONE);
    EXPECT_EQ(m_game.GetLoadedGame(), nullptr);
}

TEST_F(GameModuleLoadGame, SaysWhichGameItLoadedWithItsAuthorWhenItHasOne)
{
    struct Case
    {
        const char* folder;
        const char* attributes;
        const char* line;
    };
    const Case cases[] = {
        {"Quest", "officialName=\"The Quest\" author=\"Ann\"",
         "Loaded game \"The Quest\" by Ann (from folder: Data/Quest).\n"},
        {"Plain", "", "Loaded game \"Unnamed Game\" (from folder: Data/Plain).\n"},
    };
    for (const Case& c : cases) {
        AddGame(c.folder, GameFile(c.attributes));
        m_console.Clear();

        m_game.LoadGame(c.folder);

        ASSERT_FALSE(m_console.lines.empty());
        EXPECT_EQ(m_console.lines.back().text, c.line);
        EXPECT_EQ(m_console.lines.back().color.g, 255);
        EXPECT_EQ(m_game.GetMode(), VornGameModule::GAME_MODE_PLAYING);
        ASSERT_NE(m_game.GetLoadedGame(), nullptr);
        EXPECT_EQ(m_game.GetLoadedGame()->GetFolderName(), c.folder);
    }
}

TEST_F(GameModuleLoadGame, UnloadsTheGameItReplacesAndTheLastOneOnAnEmptyLoadGame)
{
    AddGame("First", GameFile(""));
    AddGame("Second", GameFile(""));
    m_game.LoadGame("First");
    m_console.Clear();

    RunLine("LoadGame Second ignored");

    ASSERT_GE(m_console.lines.size(), 2u);
    EXPECT_EQ(m_console.lines[0].text, "Unloading game First...\n");
    EXPECT_EQ(m_console.lines[0].color.g, 128);
    EXPECT_EQ(m_console.lines[1].text, "Loading game in folder Data/Second...\n");
    EXPECT_EQ(m_game.GetLoadedGame()->GetFolderName(), "Second");

    RunLine("LoadGame");

    EXPECT_EQ(m_console.lines.back().text, "Unloading game Second...\n");
    EXPECT_EQ(m_game.GetLoadedGame(), nullptr);
    EXPECT_EQ(m_game.GetMode(), VornGameModule::GAME_MODE_NONE);
}

// The load script's Map line runs inside the game's construction, before the mode is 1: it asks for the game
// being loaded.
TEST_F(GameModuleLoadGame, OpensTheMapThatTheLoadScriptNames)
{
    AddGame("Quest", GameFile("", "Map cave"));

    m_game.LoadGame("Quest");

    ASSERT_NE(GetOpenMap(), nullptr);
    EXPECT_EQ(GetOpenMap()->GetShortName(), "Cave");
}

TEST_F(GameModuleLoadGame, ClosesOpensAndTeleportsWithTheMapCommand)
{
    AddGame("Quest", GameFile(""));
    RunLine("Map Cave");
    EXPECT_TRUE(m_console.Contains("ERROR: cannot use 'Map' command when no game is loaded!  Use 'LoadGame' first.\n"));
    m_game.LoadGame("Quest");

    RunLine("Map Cave");
    ASSERT_NE(GetOpenMap(), nullptr);
    const QuillonEntity& hero = *GetOpenMap()->GetEntities()[0];
    EXPECT_EQ(hero.m_motion.center, Vector2(1.0f, 1.0f));

    RunLine("Map");
    EXPECT_EQ(GetOpenMap(), nullptr);

    RunLine("Map Cave rock");
    ASSERT_NE(GetOpenMap(), nullptr);
    EXPECT_EQ(hero.m_motion.center, Vector2(3.0f, 2.0f));

    RunLine("Map Cave 4,4 extra");
    EXPECT_EQ(hero.m_motion.center, Vector2(3.0f, 2.0f));
}

// A name typed by mistake leaves what is open as it was: LoadGame of a folder without Game.xml keeps the loaded
// game, a typed Map of a name no map has keeps the open map and prints the map lines once, without the error.
// The same Map line run by a script still ends the program.
TEST_F(GameModuleLoadGame, KeepsTheGameAndTheMapOpenWhenTheirNameIsMistyped)
{
    AddGame("Quest", GameFile("", "Map Cave"));
    m_game.LoadGame("Quest");
    QuillonGame* quest = m_game.GetLoadedGame();
    QuillonMap* cave = GetOpenMap();
    ASSERT_NE(cave, nullptr);
    m_console.Clear();

    RunLine("LoadGame Qeust");

    EXPECT_EQ(m_console.GetAllText(),
              "Loading game in folder Data/Qeust...\nERROR: Failed to load game 'Qeust'!  Could "
              "not find Game.xml game definition file; was looking for it here:\n    "
              "data/Qeust/Game.xml\n");
    EXPECT_EQ(m_game.GetLoadedGame(), quest);
    EXPECT_EQ(m_game.GetMode(), VornGameModule::GAME_MODE_PLAYING);
    EXPECT_EQ(GetOpenMap(), cave);

    m_console.Clear();
    m_console.linesAreTyped = true;
    RunLine("Map Caev rock");
    m_console.linesAreTyped = false;

    EXPECT_EQ(m_console.GetAllText(), "ERROR: Could not open map \"Caev\" - no such map exists!\nThere are 1 map(s) "
                                      "loaded for the current game \"Unnamed Game\" (Quest):\n  The Cave (Cave) - 6x6 "
                                      "(top view)\n");
    EXPECT_EQ(GetOpenMap(), cave);
    EXPECT_EQ(cave->GetEntities()[0]->m_motion.center, Vector2(1.0f, 1.0f));

    const VornException failure = CatchVornFailure([&] { RunLine("Map Caev"); });
    EXPECT_EQ(failure.m_caption, "Invalid map name");
    EXPECT_EQ(GetOpenMap(), cave);
}

// A game whose files are broken ends its load with the failure; the half-built game is no loaded game, and
// the one before it is gone.
TEST_F(GameModuleLoadGame, LeavesNoGameLoadedWhenTheGamesConstructionFails)
{
    AddGame("Good", GameFile(""));
    AddGame("Broken", GameFile("", "Map Cave"));
    m_folder.AddFile("data/Broken/Maps/Cave.Map.xml", "<Map maximumCoordinates=\"1,1\"><Tiles>"
                                                      "<Tile position=\"9,9\" tileMaterial=\"Rock\"/></Tiles></Map>");
    m_game.LoadGame("Good");

    VornException failure = CatchVornFailure([&] { RunLine("LoadGame Broken"); });

    EXPECT_EQ(failure.m_caption, "Tile out of bounds!");
    EXPECT_NE(failure.m_message.find("data/Broken/Maps/Cave.Map.xml"), std::string::npos);
    EXPECT_EQ(m_game.GetLoadedGame(), nullptr);
    EXPECT_EQ(m_game.GetMode(), VornGameModule::GAME_MODE_NONE);
    m_console.Clear();
    RunLine("Map Cave");
    EXPECT_TRUE(m_console.Contains("ERROR: cannot use 'Map' command when no game is loaded!"));
}

// LoadGame asked for by the load script would delete the game under its own construction: it waits for the
// frame boundary, where the last such request is carried out.
TEST_F(GameModuleLoadGame, CarriesOutLoadGameFromTheGamesOwnCodeAtTheFrameBoundary)
{
    AddGame("Menu", GameFile("", "LoadGame Intro;LoadGame Level;Map Cave"));
    AddGame("Intro", GameFile(""));
    AddGame("Level", GameFile("officialName=\"Level One\""));

    m_game.LoadGame("Menu");

    EXPECT_EQ(m_game.GetLoadedGame()->GetFolderName(), "Menu");
    EXPECT_EQ(GetOpenMap()->GetShortName(), "Cave");
    EXPECT_FALSE(m_console.Contains("Data/Intro"));
    EXPECT_FALSE(m_console.Contains("Data/Level"));

    m_game.CarryOutPendingGameRequest();

    EXPECT_EQ(m_game.GetLoadedGame()->GetFolderName(), "Level");
    EXPECT_TRUE(m_console.Contains("Unloading game Menu...\n"));
    EXPECT_FALSE(m_console.Contains("Data/Intro"));
    m_console.Clear();
    m_game.CarryOutPendingGameRequest();
    EXPECT_TRUE(m_console.lines.empty());
}

TEST_F(GameModuleLoadGame, WaitsWithAnUnloadFromTheGamesOwnCodeToo)
{
    AddGame("Short", GameFile("", "LoadGame"));

    m_game.LoadGame("Short");
    EXPECT_EQ(m_game.GetMode(), VornGameModule::GAME_MODE_PLAYING);

    m_game.CarryOutPendingGameRequest();
    EXPECT_EQ(m_game.GetLoadedGame(), nullptr);
    EXPECT_EQ(m_game.GetMode(), VornGameModule::GAME_MODE_NONE);
}

// F12 comes from outside the game's code: the reload runs at once, through no console line (a folder name
// made into one would run whatever else it holds).
TEST_F(GameModuleLoadGame, ReloadsTheLoadedGameWithF12)
{
    VornCore::SetDeveloperFeaturesOn(true);
    AddGame("Quest", GameFile(""));
    m_game.LoadGame("Quest");
    m_console.Clear();

    EXPECT_TRUE(m_game.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_F12));

    VornCore::SetDeveloperFeaturesOn(false);
    EXPECT_TRUE(m_console.executedLines.empty());
    EXPECT_TRUE(m_console.Contains("Unloading game Quest...\n"));
    ASSERT_NE(m_game.GetLoadedGame(), nullptr);
    EXPECT_EQ(m_game.GetLoadedGame()->GetFolderName(), "Quest");
    EXPECT_EQ(m_game.GetMode(), VornGameModule::GAME_MODE_PLAYING);
}

// The reloaded game takes its emitters along, with the effects still playing on them and on its entities;
// the new game has an emitter of its own and nothing else.
TEST_F(GameModuleLoadGame, ReloadingTakesTheGamesEmittersAndTheirEffectsAlong)
{
    VornCore::SetDeveloperFeaturesOn(true);
    const ParsedXml effect("<EffectDefinition name=\"Glow\"><ComponentDefinition name=\"Dots\" "
                           "particleLifeSeconds=\"100\"><Commands><SpawnParticles count=\"2\"/></Commands>"
                           "</ComponentDefinition></EffectDefinition>");
    ASSERT_TRUE(EffectDefinition::LoadEffectDefinition(effect.Root(),
                                                       VornPath(PATH_KIND_DATA, "Global/Effects/Glow.Effect.xml")));
    const size_t emittersBefore = Emitter::s_emitters.size();
    AddGame("Quest", GameFile("", "Map Cave"));
    m_game.LoadGame("Quest");
    ASSERT_NE(GetOpenMap(), nullptr);
    QuillonEntity* hero = GetOpenMap()->GetEntities()[0].get();
    m_game.GetLoadedGame()->ExecuteCommands({{"Glow", "playeffect"}, {"Glow", "playeffectonme"}}, hero, nullptr);
    m_game.Update();
    ASSERT_EQ(Emitter::s_emitters.size(), emittersBefore + 2);

    EXPECT_TRUE(m_game.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_F12));
    m_game.Update();

    VornCore::SetDeveloperFeaturesOn(false);
    EXPECT_EQ(Emitter::s_emitters.size(), emittersBefore + 1);
    EXPECT_TRUE(m_game.GetLoadedGame()->GetEmitter().m_effects.empty());
    m_game.UnloadGame();
    EXPECT_EQ(Emitter::s_emitters.size(), emittersBefore);
    EffectDefinition::UnloadEffectDefinitions();
}

// F2 steps through the game's three sheets and back to none; without a game it takes no key.
TEST_F(GameModuleLoadGame, StepsThroughTheGamesSpriteSheetsWithF2)
{
    VornCore::SetDeveloperFeaturesOn(true);
    SetInspectedSpriteSheet(-1);
    EXPECT_FALSE(m_game.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_F2));
    EXPECT_EQ(GetInspectedSpriteSheet(), -1);
    AddGame("Quest", GameFile(""));
    m_folder.AddFile("data/Quest/Sprites.xml", "<Sprites><SpriteSheet name=\"A\" image=\"\" spriteArray=\"1,1\"/>"
                                               "<SpriteSheet name=\"B\" image=\"\" spriteArray=\"1,1\"/>"
                                               "<SpriteSheet name=\"C\" image=\"\" spriteArray=\"1,1\"/></Sprites>");
    m_game.LoadGame("Quest");

    std::vector<int> sheets;
    for (int press = 0; press < 5; ++press) {
        EXPECT_TRUE(m_game.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_F2));
        sheets.push_back(GetInspectedSpriteSheet());
    }

    VornCore::SetDeveloperFeaturesOn(false);
    EXPECT_EQ(sheets, (std::vector<int>{0, 1, 2, -1, 0}));
    SetInspectedSpriteSheet(-1);
}

// A binding's LoadGame fires without an argument list, which unloads the game from inside its own input
// handling or update: the unloading waits for the frame boundary, and the game lives until then.
TEST_F(GameModuleLoadGame, UnloadsAGameWhoseBindingFiresLoadGameOnlyAtTheFrameBoundary)
{
    AddGame("Quest", GameFile("", "Map Cave", SELF_UNLOADING_PLAYERS));
    {
        VornInputBasic_SDL input(VornGameModule::GetInputEventConsumers());
        input.Startup();
        m_game.LoadGame("Quest");
        const QuillonGame* quest = m_game.GetLoadedGame();

        EXPECT_FALSE(input.ProcessInputEvent(INPUT_EVENT_KEYDOWN, 'L', 0));

        EXPECT_EQ(m_game.GetLoadedGame(), quest);
        EXPECT_FALSE(m_console.Contains("Unloading game Quest"));
        m_game.CarryOutPendingGameRequest();
        EXPECT_EQ(m_game.GetLoadedGame(), nullptr);
        EXPECT_TRUE(m_console.Contains("Unloading game Quest...\n"));
        input.Shutdown();
    }

    HoldingH input;
    m_game.LoadGame("Quest");
    const QuillonGame* quest = m_game.GetLoadedGame();
    m_console.Clear();

    m_game.Update();

    EXPECT_EQ(m_game.GetLoadedGame(), quest);
    EXPECT_EQ(quest->GetCurrentMap()->GetShortName(), "Cave");
    EXPECT_FALSE(m_console.Contains("Unloading game Quest"));
    m_game.CarryOutPendingGameRequest();
    EXPECT_EQ(m_game.GetLoadedGame(), nullptr);
    EXPECT_EQ(m_game.GetMode(), VornGameModule::GAME_MODE_NONE);
}

// A trigger's fireevent LoadGame unloads the game from inside its own command list, from an overlap, from a
// death and from an event: the unloading waits for the frame boundary, and the commands after it still run
// on the living game.
TEST_F(GameModuleLoadGame, UnloadsAGameWhoseTriggerFiresLoadGameOnlyAtTheFrameBoundary)
{
    m_folder.AddFile("data/Doomed/Game.xml", GameFile(""));
    m_folder.AddFile("data/Doomed/Sprites.xml", "<Sprites/>");
    // Tiles block unless they say otherwise: these let the hero stand on them.
    const std::string passable = "<Properties><BlocksAllEntities value=\"false\"/></Properties>";
    m_folder.AddFile("data/Doomed/TileMaterials.xml",
                     "<TileMaterials>"
                     "<TileMaterial name=\"Pit\">" +
                         passable +
                         "<Trigger type=\"startOverlapWithEntity\">"
                         "<fireevent value=\"LoadGame\"/><setworldtext0 value=\"after\"/></Trigger></TileMaterial>"
                         "<TileMaterial name=\"Spikes\">" +
                         passable +
                         "<Trigger type=\"startOverlapWithEntity\">"
                         "<damageother value=\"1000\"/></Trigger></TileMaterial>"
                         "<TileMaterial name=\"Lever\">" +
                         passable +
                         "<Trigger type=\"startOverlapWithEntity\">"
                         "<fireevent value=\"Ring\"/></Trigger></TileMaterial>"
                         "<TileMaterial name=\"Bell\"><Trigger type=\"event\" event=\"Ring\">"
                         "<fireevent value=\"LoadGame\"/><setworldtext0 value=\"after\"/></Trigger></TileMaterial>"
                         "</TileMaterials>");
    m_folder.AddFile(
        "data/Doomed/EntityTypes.xml",
        "<EntityTypes><EntityType name=\"Hero\"><Appearance size=\"0.5,0.5\"/><Controller type=\"player1\"/>"
        "<Trigger type=\"died\"><fireevent value=\"LoadGame\"/><setworldtext0 value=\"after\"/>"
        "</Trigger></EntityType></EntityTypes>");
    for (const char* trap : {"Pit", "Spikes", "Lever"}) {
        m_folder.AddFile(Stringf("data/Doomed/Maps/%s.Map.xml", trap),
                         Stringf("<Map maximumCoordinates=\"5,5\" view=\"top\"><Tiles><Tile position=\"1,1\" "
                                 "tileMaterial=\"%s\"/><Tile position=\"4,4\" tileMaterial=\"Bell\"/></Tiles>"
                                 "<Entities><Entity entityType=\"Hero\" center=\"1,1\"/></Entities></Map>",
                                 trap));
    }
    for (const char* trap : {"Pit", "Spikes", "Lever"}) {
        SCOPED_TRACE(trap);
        m_game.LoadGame("Doomed");
        const QuillonGame* doomed = m_game.GetLoadedGame();
        ASSERT_NE(doomed, nullptr);
        RunLine(Stringf("Map %s", trap));
        const QuillonMap* map = GetOpenMap();
        ASSERT_NE(map, nullptr);
        m_console.Clear();

        m_game.Update();

        EXPECT_EQ(m_game.GetLoadedGame(), doomed);
        EXPECT_EQ(map->m_worldTexts[0].text, "after") << m_console.GetAllText();
        EXPECT_FALSE(m_console.Contains("Unloading game Doomed"));
        m_game.CarryOutPendingGameRequest();
        EXPECT_EQ(m_game.GetLoadedGame(), nullptr);
        EXPECT_TRUE(m_console.Contains("Unloading game Doomed...\n"));
    }
}

// The UI's tables find the open map's entities under "Entities" (the Cave is six tiles wide: 0 to 5):
// registered when a map opens, gone when it closes.
TEST_F(GameModuleLoadGame, OffersTheOpenMapsEntitiesToTablesWhileTheMapIsOpen)
{
    AddGame("Quest", GameFile("", "Map cave"));
    m_game.LoadGame("Quest");
    m_game.Update();

    TableData* entities = FindRegisteredTableData(EntityTableFeed::TABLE_NAME);
    ASSERT_NE(entities, nullptr);
    EXPECT_EQ(entities->m_rowCount, 1);
    const struct
    {
        const char* column;
        const char* text;
    } cells[] = {{"Kind", "Hero"}, {"X", "1.00"}, {"Y", "1.00"}, {"Speed", "0.00"}, {"MapWidth", "6.00"}};
    for (const auto& cell : cells) {
        std::string text;
        ASSERT_NE(FindColumnByName(cell.column, *entities), nullptr) << cell.column;
        EXPECT_TRUE(FindColumnByName(cell.column, *entities)->GetValueAsString(0, &text, DATA_STATISTIC_CURRENT, 0));
        EXPECT_EQ(text, cell.text) << cell.column;
    }

    RunLine("Map");
    m_game.Update();
    EXPECT_EQ(FindRegisteredTableData(EntityTableFeed::TABLE_NAME), nullptr);
}

TEST_F(GameModuleLoadGame, TheEntityTableIsRefreshedFourTimesASecond)
{
    AddGame("Quest", GameFile("", "Map cave"));
    m_game.LoadGame("Quest");
    ASSERT_NE(GetOpenMap(), nullptr);
    {
        EntityTableFeed feed;
        const struct
        {
            double seconds;
            double changeTime;
            int speeds;
        } steps[] = {{10.0, 10.0, 1}, {10.2, 10.0, 1}, {10.25, 10.25, 2}, {10.4, 10.25, 2}, {11.0, 11.0, 3}};
        for (const auto& step : steps) {
            feed.Update(GetOpenMap(), step.seconds);
            EXPECT_EQ(feed.GetData().m_lastChangeTime, step.changeTime) << step.seconds;
            BaseHistoricData* ring = nullptr;
            ASSERT_TRUE(
                FindColumnByName("Speed", feed.GetData())->GetHistoricData(0, &ring, DATA_STATISTIC_CURRENT, 0));
            EXPECT_EQ(ring->GetCount(), step.speeds) << step.seconds;
        }
        EXPECT_EQ(FindRegisteredTableData(EntityTableFeed::TABLE_NAME), &feed.GetData());
    }
    EXPECT_EQ(FindRegisteredTableData(EntityTableFeed::TABLE_NAME), nullptr);
}

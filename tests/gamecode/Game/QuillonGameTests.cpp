/*
 * Tests for QuillonGame built from the fixture folders under data: loading, what the console
 * prints, the clock, the load script, map handling, teleporting, screen conversion and text
 * clearing. Each test gets a game from the GameTest fixture's LoadGame and then checks what it
 * printed through m_console. The fixture's m_game owns the game, and its reset deletes it. Opening
 * a map is a separate step after loading, and the map-based calls (OpenMap, TeleportEntity,
 * TeleportPlayersToNamedObject) need a loaded game first.
 */
#include "gamecode/GameTestSupport.h"

#include "support/TemporaryFolder.h"

#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"

namespace {

// The colour expected for the "  No ... loaded from missing file" lines; the "  Loaded" lines are
// expected in PROGRESS_DETAIL instead.
constexpr Rgba WARNING{255, 128, 0};

bool StartsWith(const std::string& text, const std::string& start)
{
    // rfind starting at position 0 can only match at index 0, so this is a prefix test that never
    // scans the rest of the text; "  Loaded 3 sprite..." against "  Loaded" gives 0, so true.
    return text.rfind(start, 0) == 0;
}

// What a Map line of the load script finds as the loaded game while the game is being built.
class LoadedGameProbe : public EventRecipient
{
public:
    // Registering in the constructor means the probe has to exist before LoadGame for the load
    // script's Map line to reach OnMap.
    LoadedGameProbe() { RegisterEvent("Map", this, &LoadedGameProbe::OnMap); }
    void OnMap(NamedProperties& /*args*/) { seenDuringLoading = GetLoadedGame(); }

    // Stays null if no Map event arrives, so a non-null value proves that the event came during
    // loading.
    QuillonGame* seenDuringLoading = nullptr;
};

} // namespace

// The game's own files are read before the Global folder's, and each missing Global file gets its
// own "  No" line; Sprites.xml has no Global counterpart line.
TEST_F(GameTest, ReadsTheGameFilesInOrderAndSaysWhatEachGave)
{
    LoadGame("gamecode/Basic");

    std::vector<CapturedConsoleLine> fileLines;
    for (const CapturedConsoleLine& line : m_console.lines) {
        // Only the per-file result lines are kept, so other progress output cannot shift the
        // positions compared below.
        if (StartsWith(line.text, "  Loaded") || StartsWith(line.text, "  No ")) {
            fileLines.push_back(line);
        }
    }
    const std::vector<std::string> expected = {
        "  Loaded 3 sprite sheet(s) referenced in data/gamecode/Basic/Sprites.xml\n",
        "  Loaded 5 tile material definition(s) from data/gamecode/Basic/TileMaterials.xml\n",
        "  No tile material definitions loaded from missing file at: data/Global/TileMaterials.xml\n",
        "  Loaded 3 entity type(s) from data/gamecode/Basic/EntityTypes.xml\n",
        "  No entity type definitions loaded from missing file at: data/Global/EntityTypes.xml\n",
        "  Loaded map \"The Hall\" (from file: Hall.Map.xml)\n",
        "  Loaded map \"The Room\" (from file: Room.Map.xml)\n",
    };
    // ASSERT rather than EXPECT, so that the loop never indexes past fileLines; on failure the
    // whole console text is shown.
    ASSERT_EQ(fileLines.size(), expected.size()) << m_console.GetAllText();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fileLines[i].text, expected[i]);
        // The expected colour is chosen from the expected line's prefix, so warning and progress
        // lines are checked in one loop.
        const bool isWarning = StartsWith(expected[i], "  No ");
        EXPECT_TRUE(SameColor(fileLines[i].color, isWarning ? WARNING : PROGRESS_DETAIL)) << expected[i];
    }
}

// Lookups by name ignore case ("LADDER" finds index 1), and an unknown or empty name gives -1;
// loading itself leaves no map current.
TEST_F(GameTest, KeepsTheGameNamesAndDefinitionsInLoadOrder)
{
    QuillonGame& game = LoadGame("gamecode/Basic");

    EXPECT_TRUE(game.IsLoaded());
    EXPECT_EQ(game.GetOfficialName(), "Basic Test Game");
    EXPECT_EQ(game.GetAuthor(), "Tester");
    EXPECT_EQ(game.GetFolderName(), "gamecode/Basic");
    ASSERT_EQ(game.GetTileMaterials().size(), 5u);
    EXPECT_EQ(game.GetTileMaterials()[0].m_name, "Stone");
    EXPECT_EQ(game.GetTileMaterials()[4].m_name, "Gong");
    EXPECT_EQ(game.FindTileMaterialIndexByName("LADDER"), 1);
    EXPECT_EQ(game.FindTileMaterialIndexByName("Lava"), -1);
    EXPECT_EQ(game.FindEntityTypeIndexByName("slime"), 1);
    EXPECT_EQ(game.FindEntityTypeIndexByName(""), -1);
    ASSERT_EQ(game.GetMaps().size(), 2u);
    EXPECT_EQ(game.GetMaps().begin()->second->GetShortName(), "Hall");
    EXPECT_EQ(game.GetCurrentMap(), nullptr);
}

// The game's clock runs under the game module's, and never steps further than 1/32 s once loaded.
TEST_F(GameTest, RunsItsClockUnderTheGameClockWithALimitedStep)
{
    m_host.m_gameClock.m_time = 4.0;
    QuillonGame& game = LoadGame("gamecode/Bare");

    // The game's clock is parented to the host's game clock and copies its time (4.0) at creation.
    EXPECT_EQ(game.GetClock().GetParent(), &m_host.m_gameClock);
    EXPECT_EQ(game.GetClock().m_time, 4.0);
    // 0.03125 is 1/32 s, the largest step the game clock takes per update.
    EXPECT_EQ(game.GetClock().m_maxDelta, 0.03125);
    m_host.m_gameClock.Update(1.0);
    // A 1.0 s parent update advances the game clock by only the capped 0.03125: 4.0 + 0.03125 =
    // 4.03125.
    EXPECT_EQ(game.GetClock().m_time, 4.03125);
}

// Without a name, author, maps or script, the game falls back to "Unnamed Game", an empty author,
// and no executed console lines.
TEST_F(GameTest, LoadsAGameWithoutScriptOrPlayersWithNoMapOpen)
{
    QuillonGame& game = LoadGame("gamecode/Bare");

    EXPECT_TRUE(game.IsLoaded());
    EXPECT_EQ(game.GetOfficialName(), "Unnamed Game");
    EXPECT_EQ(game.GetAuthor(), "");
    EXPECT_TRUE(game.GetMaps().empty());
    EXPECT_EQ(game.GetCurrentMap(), nullptr);
    EXPECT_TRUE(m_console.executedLines.empty());
}

// The script lines run in file order and are echoed as "> line" in yellow; the probe shows that
// GetLoadedGame already returns this game while they run.
TEST_F(GameTest, RunsTheLoadScriptLinesAtTheEndOfLoadingWithTheGameAlreadyLoaded)
{
    LoadedGameProbe probe;

    QuillonGame& game = LoadGame("gamecode/Basic");

    EXPECT_EQ(m_console.executedLines, (std::vector<std::string>{"Map Room", "Echo loaded"}));
    ASSERT_FALSE(LinesContaining("> Map Room\n").empty());
    EXPECT_TRUE(SameColor(LinesContaining("> Map Room\n")[0].color, Rgba::YELLOW));
    EXPECT_EQ(probe.seenDuringLoading, &game);
    EXPECT_EQ(GetLoadedGame(), &game);
    // Game-code scope has ended once loading returns.
    EXPECT_TRUE(GameCodeScope::IsGameCodeRunning() == false);
}

// Both deleting a loaded game and a failed load leave GetLoadedGame null and the game-code scope
// closed.
TEST_F(GameTest, LeavesNoLoadedGameBehindWhenDeletedOrWhenLoadingFails)
{
    LoadGame("gamecode/Bare");
    m_game.reset();
    EXPECT_EQ(GetLoadedGame(), nullptr);

    // The NoSprites fixture has no Sprites.xml, which ends loading with a "XML File Not Found"
    // failure naming that path.
    VornException failure = LoadGameExpectingFailure("gamecode/NoSprites");

    EXPECT_EQ(failure.m_caption, "XML File Not Found");
    EXPECT_NE(failure.m_message.find("data/gamecode/NoSprites/Sprites.xml"), std::string::npos) << failure.m_message;
    EXPECT_EQ(m_game, nullptr);
    EXPECT_EQ(GetLoadedGame(), nullptr);
    EXPECT_FALSE(GameCodeScope::IsGameCodeRunning());
}

TEST_F(GameTest, StopsAtATileMaterialDefinedTwice)
{
    // The failure message quotes the material name and names the file where the second definition
    // was met.
    VornException failure = LoadGameExpectingFailure("gamecode/TwiceStone");

    EXPECT_EQ(failure.m_caption, XML_DATA_FILE_ERROR_CAPTION);
    EXPECT_NE(failure.m_message.find("ERROR: TileMaterial \"STONE\" had two different definitions!  Do you have two "
                                     "different <TileMaterial>s called \"STONE\" in TileMaterials.xml?"),
              std::string::npos)
        << failure.m_message;
    EXPECT_NE(failure.m_message.find("data/gamecode/TwiceStone/TileMaterials.xml"), std::string::npos);
}

// The global files are read after the game's: a material may not be in both, an entity type may, and the
// game's definition wins every lookup.
TEST_F(GameTest, ReadsTheGlobalDefinitionsAfterTheGamesOwn)
{
    TemporaryFolder folder;
    // The temporary folder becomes the working folder, so the relative "data/..." paths resolve to
    // the files written below.
    WorkingFolderChange workingFolder(folder.GetPath());
    folder.AddFile("data/Quest/Game.xml", "<Game/>");
    folder.AddFile("data/Quest/Sprites.xml", "<Sprites/>");
    folder.AddFile("data/Quest/TileMaterials.xml", "<TileMaterials><TileMaterial name=\"Grass\"/></TileMaterials>");
    folder.AddFile("data/Quest/EntityTypes.xml",
                   "<ListOfEntityTypes><EntityType name=\"Bat\" fullHealth=\"5\"/></ListOfEntityTypes>");
    // The root element names differ between files (TileMaterials versus ListOfTileMaterials,
    // EntityTypes versus ListOfEntityTypes), and all of them are read.
    folder.AddFile("data/Global/TileMaterials.xml",
                   "<ListOfTileMaterials><TileMaterial name=\"Water\"/></ListOfTileMaterials>");
    folder.AddFile("data/Global/EntityTypes.xml",
                   "<EntityTypes><EntityType name=\"BAT\" fullHealth=\"9\"/><EntityType name=\"Owl\"/></EntityTypes>");

    QuillonGame& game = LoadGame("Quest");

    ASSERT_EQ(game.GetTileMaterials().size(), 2u);
    // The game's Grass stays at index 0; the global Water is appended at index 1.
    EXPECT_EQ(game.GetTileMaterials()[1].m_name, "Water");
    ASSERT_EQ(game.GetEntityTypes().size(), 3u);
    // Three entity types are kept (Bat, BAT, Owl), and "bat" resolves to index 0, the game's own,
    // with fullHealth 5 rather than the global 9.
    EXPECT_EQ(game.FindEntityTypeIndexByName("bat"), 0);
    EXPECT_EQ(game.GetEntityTypes()[0].m_fullHealth, 5.0f);
    // The global file still reports both of its types, even though BAT repeats a game type.
    EXPECT_EQ(LinesContaining("  Loaded 2 entity type(s) from data/Global/EntityTypes.xml\n").size(), 1u);
    // The first game is deleted before the second load, so only one game is loaded at a time.
    m_game.reset();

    // "grass" now clashes with the game's "Grass" regardless of case, so loading fails; the
    // message gives the global spelling and the global file.
    folder.AddFile("data/Global/TileMaterials.xml", "<TileMaterials><TileMaterial name=\"grass\"/></TileMaterials>");
    VornException failure = LoadGameExpectingFailure("Quest");
    EXPECT_NE(failure.m_message.find("TileMaterial \"grass\" had two different definitions!"), std::string::npos);
    EXPECT_NE(failure.m_message.find("data/Global/TileMaterials.xml"), std::string::npos);
}

TEST_F(GameTest, KeepsTheLaterOfTwoMapsWithOneShortName)
{
    // Both map files of this fixture have the short name cave; one map remains, the one named "The
    // Second Cave".
    QuillonGame& game = LoadGame("gamecode/SameShortName");

    ASSERT_EQ(game.GetMaps().size(), 1u);
    const QuillonMap& map = *game.GetMaps().begin()->second;
    EXPECT_EQ(map.GetShortName(), "cave");
    EXPECT_EQ(map.GetOfficialName(), "The Second Cave");
}

TEST_F(GameTest, OpensAndClosesMapsByShortNameWithoutRegardToCase)
{
    QuillonGame& game = LoadGame("gamecode/Basic");
    struct Step
    {
        const char* open; // null: CloseMap
        std::vector<std::string> lines;
        const char* currentMap; // null: none
    };
    // The steps run in order on one game: open in any case, reopen the current map (nothing done),
    // switch (close then open), close, and close again with nothing open (prints nothing).
    const Step steps[] = {
        {"room", {"Opening map \"The Room\" (Room)...\n"}, "Room"},
        {"ROOM", {"Re-opening map \"The Room\" (Room), so doing nothing...\n"}, "Room"},
        {"Hall", {"Closing map \"The Room\" (Room)...\n", "Opening map \"The Hall\" (Hall)...\n"}, "Hall"},
        {nullptr, {"Closing map \"The Hall\" (Hall)...\n"}, nullptr},
        {nullptr, {}, nullptr},
    };
    for (const Step& step : steps) {
        // Clearing before each step makes PrintedTexts hold only that step's lines.
        m_console.Clear();
        if (step.open) {
            game.OpenMap(step.open);
        } else {
            game.CloseMap();
        }
        EXPECT_EQ(PrintedTexts(), step.lines) << (step.open ? step.open : "CloseMap");
        // ASSERT stops the step before GetShortName would be called on a null map.
        ASSERT_EQ(game.GetCurrentMap() != nullptr, step.currentMap != nullptr);
        if (step.currentMap) {
            EXPECT_EQ(game.GetCurrentMap()->GetShortName(), step.currentMap);
        }
    }
}

TEST_F(GameTest, ColoursOpeningGreenAndClosingDarkGreen)
{
    QuillonGame& game = LoadGame("gamecode/Basic");
    m_console.Clear();

    game.OpenMap("Room");
    game.OpenMap("Hall");

    // Opening Room prints one line and opening Hall prints a closing line and an opening line,
    // three in all; lines[1] is the Room's closing line.
    ASSERT_EQ(m_console.lines.size(), 3u);
    EXPECT_TRUE(SameColor(m_console.lines[0].color, Rgba(0, 255, 0)));
    EXPECT_TRUE(SameColor(m_console.lines[1].color, PROGRESS_DETAIL));
}

// The name is looked up before the open map is closed: OpenMap lists the maps and fails with "Invalid map
// name", OpenMapIfItExists (a name the user typed) lists them only; either way the Room stays open.
TEST_F(GameTest, ListsTheMapsAndFailsWithInvalidMapNameForAMapThatDoesNotExist)
{
    QuillonGame& game = LoadGame("gamecode/Basic");
    game.OpenMap("Room");
    QuillonMap* room = game.GetCurrentMap();
    const std::vector<std::string> expected = {
        "ERROR: Could not open map \"Attic\" - no such map exists!\n",
        "There are 2 map(s) loaded for the current game \"Basic Test Game\" (gamecode/Basic):\n",
        "  The Hall (Hall) - 10x3 (side view)\n",
        "  The Room (Room) - 11x11 (top view)\n",
    };

    m_console.Clear();
    // The expected lines list the maps after the error, each with its size and view; the error
    // line is red and the count line grey.
    VornException failure = CatchVornFailure([&] { game.OpenMap("Attic"); });
    EXPECT_EQ(failure.m_caption, "Invalid map name");
    EXPECT_EQ(failure.m_message, "ERROR: Could not open map \"Attic\" - no such map exists!\n");
    EXPECT_EQ(PrintedTexts(), expected);
    ASSERT_EQ(m_console.lines.size(), expected.size());
    EXPECT_TRUE(SameColor(m_console.lines[0].color, Rgba(255, 0, 0)));
    EXPECT_TRUE(SameColor(m_console.lines[1].color, Rgba(128, 128, 128)));
    EXPECT_EQ(game.GetCurrentMap(), room);

    m_console.Clear();
    // OpenMapIfItExists prints the same lines but returns false instead of throwing.
    EXPECT_FALSE(game.OpenMapIfItExists("Attic"));
    EXPECT_EQ(PrintedTexts(), expected);
    EXPECT_EQ(game.GetCurrentMap(), room);

    EXPECT_TRUE(game.OpenMapIfItExists("hall"));
    EXPECT_EQ(game.GetCurrentMap()->GetShortName(), "Hall");
}

TEST_F(GameTest, EndsTheMapCountLineWithABlankWhenThereAreNoMaps)
{
    QuillonGame& game = LoadGame("gamecode/Bare");

    CatchVornFailure([&] { game.OpenMap("Anywhere"); });

    // With no maps to list, the count line ends in " \n" rather than ":\n".
    EXPECT_EQ(LinesContaining("There are").size(), 1u);
    EXPECT_EQ(LinesContaining("There are")[0].text,
              "There are 0 map(s) loaded for the current game \"Unnamed Game\" (gamecode/Bare) \n");
}

TEST_F(GameTest, TeleportsToPositionsAndToObjectsByName)
{
    QuillonGame& game = LoadGame("gamecode/Basic");
    game.OpenMap("Room");
    QuillonEntity& hero = *game.GetCurrentMap()->GetEntities()[0];
    struct Case
    {
        const char* destination;
        Vector2 center;
    };
    // The cases run in order on one Hero: "x,y" with spaces around the parts is a position,
    // anything else is looked up as a name in any case; "Hero" after "bell" leaves it at the
    // bell's (2, 2).
    const Case cases[] = {
        {"3,4", Vector2(3.0f, 4.0f)},
        {" -1.5 , 2 ", Vector2(-1.5f, 2.0f)},
        {"bell", Vector2(2.0f, 2.0f)},
        {"Hero", Vector2(2.0f, 2.0f)}, // to itself: where it is
    };
    for (const Case& c : cases) {
        game.TeleportEntity(c.destination, hero);
        EXPECT_EQ(hero.m_motion.center, c.center) << c.destination;
    }
}

TEST_F(GameTest, FailsATeleportToANameNothingHasWithGameDataError)
{
    QuillonGame& game = LoadGame("gamecode/Basic");
    game.OpenMap("Room");
    QuillonEntity& hero = *game.GetCurrentMap()->GetEntities()[0];

    // Three numbers are no position: a name, which nothing has.
    VornException failure = CatchVornFailure([&] { game.TeleportEntity("3,4,5", hero); });

    EXPECT_EQ(failure.m_caption, "Game data error!");
    EXPECT_EQ(failure.m_message, "Teleport FAILED; found no entities or tiles named '3,4,5' on map 'Room'.");
    // The Hero is still at its starting (1, 1), so a failed lookup moves nothing.
    EXPECT_EQ(hero.m_motion.center, Vector2(1.0f, 1.0f));
}

TEST_F(GameTest, TeleportsOnlyLivingPlayerEntitiesOfTheOpenMap)
{
    QuillonGame& game = LoadGame("gamecode/Basic");
    // With no map open this returns without effect and without a failure.
    game.TeleportPlayersToNamedObject("Bell"); // no map open: nothing
    game.OpenMap("Room");
    const auto& entities = game.GetCurrentMap()->GetEntities();

    game.TeleportPlayersToNamedObject("Gong");

    // The Hero, a player entity, ends at the Gong's place, (-1, -1).
    EXPECT_EQ(entities[0]->m_motion.center, Vector2(-1.0f, -1.0f));
    EXPECT_EQ(entities[1]->m_motion.center, Vector2(-2.0f, 3.0f));
    EXPECT_EQ(entities[2]->m_motion.center, Vector2(4.0f, -1.0f));

    // 1000 damage is far more than the Hero's health, so it no longer counts as living, and the
    // Bell teleport leaves it at (-1, -1).
    entities[0]->TakeDamage(1000.0f);
    game.TeleportPlayersToNamedObject("Bell");
    EXPECT_EQ(entities[0]->m_motion.center, Vector2(-1.0f, -1.0f));
}

TEST_F(GameTest, ConvertsBetweenWorldAndScreenWithZoomAndCamera)
{
    QuillonGame& game = LoadGame("gamecode/Bare");
    // The default zoom is 32 screen units per world unit: (1, 2) becomes (32, 64).
    EXPECT_EQ(game.WorldToScreen(Vector2(1.0f, 2.0f)), Vector2(32.0f, 64.0f));

    game.m_zoom = 10.0f;
    game.m_camera = Vector2(2.0f, 1.0f);

    // Screen = (world - camera) * zoom: ((5-2)*10, (5-1)*10) = (30, 40); ScreenToWorld inverts
    // this exactly.
    EXPECT_EQ(game.WorldToScreen(Vector2(5.0f, 5.0f)), Vector2(30.0f, 40.0f));
    EXPECT_EQ(game.ScreenToWorld(Vector2(30.0f, 40.0f)), Vector2(5.0f, 5.0f));
}

TEST_F(GameTest, ClearsScreenTextsAndTheOpenMapsWorldTexts)
{
    QuillonGame& game = LoadGame("gamecode/Basic");
    game.OpenMap("Room");
    QuillonMap& room = *game.GetCurrentMap();
    game.m_screenTexts[3] = {"Score", 40.0f, Rgba::RED, Vector2(5.0f, 6.0f), HALIGN_LEFT};
    room.m_worldTexts[9].text = "Exit";
    room.m_worldTexts[9].height = 3.0f;

    // Every screen text goes back to its defaults (empty, height 20, white, at (1, 1), alignment
    // 1), and the open map's world texts go back to empty with height 1.
    game.ClearAllWorldText();

    for (const ScreenText& text : game.m_screenTexts) {
        EXPECT_EQ(text.text, "");
        EXPECT_EQ(text.height, 20.0f);
        EXPECT_TRUE(SameColor(text.color, Rgba::WHITE));
        EXPECT_EQ(text.position, Vector2(1.0f, 1.0f));
        EXPECT_EQ(text.alignment, 1);
    }
    EXPECT_EQ(room.m_worldTexts[9].text, "");
    EXPECT_EQ(room.m_worldTexts[9].height, 1.0f);
}

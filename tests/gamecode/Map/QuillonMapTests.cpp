/*
 * Checks how a QuillonMap is built from inline XML within the Basic game: its attributes and their
 * defaults, the cell grid and where each tile sits in it, the data errors for tiles out of bounds,
 * doubled cells, inverted, oversized or far-off coordinates and stray elements, and the lookups by
 * position and name. The fixture loads the game in SetUp, and ReadMap passes that game, the parsed
 * element and the test map's path to the QuillonMap constructor. ReadMapExpectingFailure wraps the
 * same call and returns the VornException that was caught. Two tests open maps through the game
 * instead, one of them after writing a whole game into a temporary folder.
 */
#include "gamecode/GameTestSupport.h"

#include "gamecode/Map/QuillonMap.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Math/VornRandom.h"

#include "support/TemporaryFolder.h"

#include <algorithm>
#include <cmath>

namespace {

// Maps read inline within the Basic game, as the file data/gamecode/Basic/Maps/Test.Map.xml.
class QuillonMapTest : public GameTest
{
protected:
    // Runs the base fixture's setup before loading, then keeps the address of the Basic game that
    // every ReadMap builds its map against.
    void SetUp() override
    {
        GameTest::SetUp();
        m_basic = &LoadGame("gamecode/Basic");
    }

    // Builds a map from the XML text as if it were read from MAP_FILE; the tests expect the short
    // name "Test", which matches that file's name.
    std::unique_ptr<QuillonMap> ReadMap(const std::string& text)
    {
        return std::make_unique<QuillonMap>(*m_basic, ParseElement(text), TestFile(MAP_FILE));
    }

    // Returns the exception raised by a failing read, so its caption and message can be compared;
    // a map built on success is dropped at once.
    VornException ReadMapExpectingFailure(const std::string& text)
    {
        return CatchVornFailure([&] { ReadMap(text); });
    }

    // Path given to each map; error messages are expected to show it with data/ in front.
    static constexpr const char* MAP_FILE = "gamecode/Basic/Maps/Test.Map.xml";
    QuillonGame* m_basic = nullptr;
};

// Text of a map from (-5,-5) to (5,5), so 11 x 11 cells, holding one Stone tile at the given
// position.
std::string MapWithTile(const std::string& position)
{
    return "<Map minimumCoordinates=\"-5,-5\" maximumCoordinates=\"5,5\"><Tiles><Tile position=\"" + position +
           "\" tileMaterial=\"Stone\"/></Tiles></Map>";
}

// Full expected message for an out-of-bounds Stone tile in the map of MapWithTile; advice is the
// second remedy, naming the corner or corners to widen.
std::string OutOfBoundsMessage(const char* position, const char* advice)
{
    return Stringf("Error in map \"Test\"!\n\nTILE OUT OF BOUNDS (Stone at %s)\n\nMap \"Test\" only goes from (-5,-5) "
                   "to (5,5).\n\nYou can either:\n  1. Change the Tile position to be within the map, or\n  2. %s\n\n"
                   "--------------------\nFile = data/gamecode/Basic/Maps/Test.Map.xml\n",
                   position, advice);
}

} // namespace

TEST_F(QuillonMapTest, ReadsItsAttributesWithTheirDefaults)
{
    std::unique_ptr<QuillonMap> map = ReadMap("<Map maximumCoordinates=\"3,2\"/>");

    EXPECT_TRUE(map->IsLoaded());
    EXPECT_EQ(map->GetShortName(), "Test");
    EXPECT_EQ(map->GetOfficialName(), "Unnamed Map");
    EXPECT_EQ(map->GetMinimum(), IntVector2(0, 0));
    EXPECT_EQ(map->GetSize(), IntVector2(4, 3));
    EXPECT_FALSE(map->IsSideView());
    EXPECT_EQ(map->GetTilesInViewVertically(), 24.0f);
    EXPECT_EQ(map->GetGravityStrength(), 1.0f);
    EXPECT_TRUE(SameColor(map->GetBackgroundTint(), Rgba(0, 0, 0, 255)));
    EXPECT_EQ(map->GetBounds(), AABB2(-0.5f, -0.5f, 3.5f, 2.5f));
    EXPECT_TRUE(map->GetTiles().empty());
    EXPECT_TRUE(map->GetEntities().empty());
}

TEST_F(QuillonMapTest, HasATopViewOnlyWhenItsViewSaysTop)
{
    struct Case
    {
        const char* view;
        bool isSideView;
    };
    // Top in any case and an empty view give a top view, while platformer and side give a side
    // view.
    const Case cases[] = {{"Top", false}, {"TOP", false}, {"platformer", true}, {"side", true}, {"", false}};
    for (const Case& c : cases) {
        std::unique_ptr<QuillonMap> map =
            ReadMap(std::string("<Map maximumCoordinates=\"1,1\" view=\"") + c.view + "\"/>");
        EXPECT_EQ(map->IsSideView(), c.isSideView) << c.view;
    }
}

TEST_F(QuillonMapTest, KeepsEachTilesNumberInTheCellOfItsPosition)
{
    std::unique_ptr<QuillonMap> map = ReadMap(MapWithTile("-5,5"));

    // Cells are looked up by map position, not by offset from the minimum; cell (-5,5) holds the
    // tile's number, a pointer to the tile and its own coordinates, and an empty cell holds tile
    // number -1.
    ASSERT_EQ(map->GetSize(), IntVector2(11, 11));
    const QuillonTile& tile = map->GetTiles().front();
    const MapCell& cell = map->GetCell(IntVector2(-5, 5));
    EXPECT_EQ(cell.tileNumber, tile.m_tileNumber);
    EXPECT_EQ(cell.tile, &tile);
    EXPECT_EQ(cell.x, -5);
    EXPECT_EQ(cell.y, 5);
    EXPECT_EQ(map->GetCell(IntVector2(5, -5)).tileNumber, -1);
    EXPECT_EQ(tile.m_map, map.get());
    EXPECT_EQ(&map->GetTileByNumber(tile.m_tileNumber), &tile);
    // GetCellAt rounds each coordinate to the nearest cell centre: -4.6 goes to -5 and 4.4 to 4,
    // and the halves 0.5 and -0.5 both go up, to 1 and 0.
    EXPECT_EQ(map->GetCellAt(Vector2(-4.6f, 4.4f)), IntVector2(-5, 4));
    EXPECT_EQ(map->GetCellAt(Vector2(0.5f, -0.5f)), IntVector2(1, 0));
}

// A tile number below 0 or one past the only tile is refused with a Vorn failure instead of
// returning a reference.
TEST_F(QuillonMapTest, FailsForATileNumberTheGridDoesNotHold)
{
    std::unique_ptr<QuillonMap> map = ReadMap(MapWithTile("0,0"));

    CatchVornFailure([&] { map->GetTileByNumber(-1); });
    CatchVornFailure([&] { map->GetTileByNumber(map->GetTiles().front().m_tileNumber + 1); });
}

TEST_F(QuillonMapTest, RefusesATileOutsideItsBoundsWithAdviceOnTheCoordinates)
{
    struct Case
    {
        const char* position;
        const char* advice;
    };
    // The advice moves only the corner the tile passes: x -6 lowers minimum x to -6, y 9 raises
    // maximum y to 9, and (-6,7) needs both corners, which the message joins with AND.
    const Case cases[] = {
        {"-6,0", "Change the map's minimumCoordinates to (-6,-5)."},
        {"6,0", "Change the map's maximumCoordinates to (6,5)."},
        {"0,9", "Change the map's maximumCoordinates to (5,9)."},
        {"-6,7", "Change the map's minimumCoordinates to (-6,-5)\n        AND maximumCoordinates to (5,7)."},
    };
    for (const Case& c : cases) {
        VornException failure = ReadMapExpectingFailure(MapWithTile(c.position));
        EXPECT_EQ(failure.m_caption, "Tile out of bounds!");
        EXPECT_EQ(failure.m_message, OutOfBoundsMessage(c.position, c.advice));
    }
}

TEST_F(QuillonMapTest, RefusesTwoTilesInOneCell)
{
    // Tiles are read from TilesInThisMap too; the error names the first and the later material in
    // cell (2,3), and the Ladder read between them is left out.
    VornException failure = ReadMapExpectingFailure("<Map maximumCoordinates=\"5,5\"><TilesInThisMap>"
                                                    "<Tile position=\"2,3\" tileMaterial=\"Stone\"/>"
                                                    "<Tile position=\"1,1\" tileMaterial=\"Ladder\"/>"
                                                    "<Tile position=\"2,3\" tileMaterial=\"Door\"/>"
                                                    "</TilesInThisMap></Map>");

    EXPECT_EQ(failure.m_caption, "More than one Tile in a space!");
    EXPECT_EQ(failure.m_message,
              "Error in map \"Test\"!\n\nTWO TILES AT COORDINATES (2,3)!\n\n  * Stone\n        and\n  * Door\n");
}

TEST_F(QuillonMapTest, RefusesAMaximumBelowItsMinimum)
{
    struct Case
    {
        const char* coordinates;
        const char* message;
    };
    // Each axis is checked on its own, and the message names the axis and both values.
    const Case cases[] = {
        {"minimumCoordinates=\"4,0\" maximumCoordinates=\"3,9\"",
         "ERROR: map's maximum X coordinate (3) was less than its minimum X coordinate (4)!"},
        {"minimumCoordinates=\"0,4\" maximumCoordinates=\"3,-1\"",
         "ERROR: map's maximum Y coordinate (-1) was less than its minimum Y coordinate (4)!"},
    };
    for (const Case& c : cases) {
        VornException failure = ReadMapExpectingFailure(std::string("<Map ") + c.coordinates + "/>");
        EXPECT_NE(failure.m_message.find(c.message), std::string::npos) << failure.m_message;
    }
    // An equal minimum and maximum make a one-cell map, which loads.
    EXPECT_TRUE(ReadMap("<Map minimumCoordinates=\"7,7\" maximumCoordinates=\"7,7\"/>")->IsLoaded());
}

// Two attributes decide the grid's size: it is reckoned in 64 bits and refused before anything is
// allocated past 2048 x 2048 cells.
TEST_F(QuillonMapTest, RefusesAGridOfMoreThanFourMillionCellsBeforeAllocatingIt)
{
    struct Case
    {
        const char* coordinates;
        const char* size;
    };
    // The first case is one column past the limit; the second and third sizes, 4294967296 across
    // and 2147483648 across, lie beyond a 32-bit int yet are shown in full.
    const Case cases[] = {
        {"maximumCoordinates=\"2048,2047\"", "map is 2049 x 2048 cells"},
        {"minimumCoordinates=\"-2147483648,-2147483648\" maximumCoordinates=\"2147483647,2147483647\"",
         "map is 4294967296 x 4294967296 cells"},
        {"minimumCoordinates=\"0,0\" maximumCoordinates=\"2147483647,0\"", "map is 2147483648 x 1 cells"},
    };
    for (const Case& c : cases) {
        VornException failure = ReadMapExpectingFailure(std::string("<Map ") + c.coordinates + "/>");
        // This is an XML data file error, naming the file and the Map element, not a map error.
        EXPECT_EQ(failure.m_caption, XML_DATA_FILE_ERROR_CAPTION);
        EXPECT_NE(failure.m_message.find(std::string("ERROR: ") + c.size +
                                         "; a map may have at most 4194304 cells (2048 x 2048)!"),
                  std::string::npos)
            << failure.m_message;
        EXPECT_NE(failure.m_message.find("data/gamecode/Basic/Maps/Test.Map.xml"), std::string::npos);
        EXPECT_NE(failure.m_message.find("<Map>"), std::string::npos);
    }
    // 2047 - 0 + 1 gives 2048 on each axis, exactly the limit, which still loads.
    EXPECT_EQ(ReadMap("<Map maximumCoordinates=\"2047,2047\"/>")->GetSize(), IntVector2(2048, 2048));
}

// Cell ranges are clamped to 2^30 from the origin; a map reaching beyond that is a data error naming the
// attribute, and one at the limit has its corner cells where they belong.
TEST_F(QuillonMapTest, RefusesCoordinatesBeyondTheCellLimitAndKeepsThoseAtIt)
{
    struct Case
    {
        const char* coordinates;
        const char* corner;
    };
    // Each case fails on one corner: the first two put the minimum far outside, at the int
    // extremes; the third puts minimum x one below -1073741824; the fourth puts maximum y one
    // above 1073741824 while its minimum stays inside, so only maximumCoordinates is named.
    const Case cases[] = {
        {"minimumCoordinates=\"0,2147483647\" maximumCoordinates=\"0,2147483647\"",
         "minimumCoordinates (0,2147483647)"},
        {"minimumCoordinates=\"-2147483648,-2147483648\" maximumCoordinates=\"-2147483648,-2147483648\"",
         "minimumCoordinates (-2147483648,-2147483648)"},
        {"minimumCoordinates=\"-1073741825,0\" maximumCoordinates=\"-1073741824,0\"",
         "minimumCoordinates (-1073741825,0)"},
        {"minimumCoordinates=\"0,1073741820\" maximumCoordinates=\"3,1073741825\"",
         "maximumCoordinates (3,1073741825)"},
    };
    for (const Case& c : cases) {
        VornException failure = ReadMapExpectingFailure(std::string("<Map ") + c.coordinates + "/>");
        EXPECT_EQ(failure.m_caption, XML_DATA_FILE_ERROR_CAPTION) << c.coordinates;
        EXPECT_NE(failure.m_message.find(std::string("ERROR: map's ") + c.corner +
                                         " lies beyond the coordinates a map may use (-1073741824 to 1073741824 in "
                                         "x and y)!"),
                  std::string::npos)
            << failure.m_message;
        EXPECT_NE(failure.m_message.find("data/gamecode/Basic/Maps/Test.Map.xml"), std::string::npos);
    }

    // A 2 x 2 map with corners on both limits, and a tile in the cell at x 1073741824 and y
    // -1073741824.
    std::unique_ptr<QuillonMap> map = ReadMap("<Map minimumCoordinates=\"1073741823,-1073741824\" "
                                              "maximumCoordinates=\"1073741824,-1073741823\"><Tiles><Tile "
                                              "position=\"1073741824,-1073741824\" tileMaterial=\"Stone\"/></Tiles>"
                                              "</Map>");
    ASSERT_EQ(map->GetSize(), IntVector2(2, 2));
    const MapCell& corner = map->GetCell(IntVector2(1073741824, -1073741823));
    EXPECT_EQ(corner.x, 1073741824);
    EXPECT_EQ(corner.y, -1073741823);
    EXPECT_EQ(map->GetCell(IntVector2(1073741824, -1073741824)).tile, &map->GetTiles().front());
    // Points beyond the limit, and points that are not numbers, name the cells at its ends.
    EXPECT_EQ(map->GetCellAt(Vector2(1e20f, -1e20f)), IntVector2(1073741824, -1073741824));
    // A NaN x takes the lower end of the range, while the ordinary 3.0 in y is kept.
    EXPECT_EQ(map->GetCellAt(Vector2(std::nanf(""), 3.0f)), IntVector2(-1073741824, 3));
}

TEST_F(QuillonMapTest, RefusesNoTilesInViewVertically)
{
    // Zero, a negative count and text that is not a number are all refused, with the attribute
    // named.
    for (const char* tiles : {"0", "-3", "none"}) {
        VornException failure = ReadMapExpectingFailure(
            std::string("<Map maximumCoordinates=\"1,1\" numberOfTilesInViewVertically=\"") + tiles + "\"/>");
        EXPECT_NE(failure.m_message.find("numberOfTilesInViewVertically"), std::string::npos) << failure.m_message;
        EXPECT_NE(failure.m_message.find("must be more than 0"), std::string::npos) << failure.m_message;
        EXPECT_NE(failure.m_message.find("data/gamecode/Basic/Maps/Test.Map.xml"), std::string::npos);
    }
}

TEST_F(QuillonMapTest, ReadsOnlyTheFirstBlockOfThePreferredName)
{
    // With both Tiles and TilesInThisMap present, only the first TilesInThisMap block is read and
    // Tiles is ignored; EntitiesInThisMap likewise wins over Entities. CommandsOnLoad keeps each
    // child's element name as written and its value attribute, in order.
    std::unique_ptr<QuillonMap> map =
        ReadMap("<Map maximumCoordinates=\"5,5\">"
                "<Tiles><Tile position=\"0,0\" tileMaterial=\"Door\"/></Tiles>"
                "<TilesInThisMap><Tile position=\"1,1\" tileMaterial=\"Stone\"/></TilesInThisMap>"
                "<TilesInThisMap><Tile position=\"2,2\" tileMaterial=\"Stone\"/></TilesInThisMap>"
                "<Entities><Entity entityType=\"Coin\" center=\"0,0\"/></Entities>"
                "<EntitiesInThisMap><Entity entityType=\"Hero\" center=\"1,1\"/></EntitiesInThisMap>"
                "<CommandsOnLoad><SetBackgroundTint value=\"red\"/><playSound/></CommandsOnLoad>"
                "</Map>");

    ASSERT_EQ(map->GetTiles().size(), 1u);
    EXPECT_EQ(map->GetTiles().front().m_position, IntVector2(1, 1));
    ASSERT_EQ(map->GetEntities().size(), 1u);
    // An entity takes the name of its entity type, and points back at its map.
    EXPECT_EQ(map->GetEntities()[0]->m_name, "Hero");
    EXPECT_EQ(map->GetEntities()[0]->m_map, map.get());
    ASSERT_EQ(map->GetLoadCommands().size(), 2u);
    EXPECT_EQ(map->GetLoadCommands()[0].name, "SetBackgroundTint");
    EXPECT_EQ(map->GetLoadCommands()[0].value, "red");
    EXPECT_EQ(map->GetLoadCommands()[1].name, "playSound");
}

TEST_F(QuillonMapTest, RefusesAnythingButEntitiesInTheEntityBlockAsAMapError)
{
    struct Case
    {
        const char* element;
        const char* message;
    };
    // These are map errors, with the game in the caption and FILE: in the message; each names the
    // stray element and where it belongs. The lowercase tilematerial is reported as TileMaterial.
    const Case cases[] = {
        {"<Tile position=\"0,0\" tileMaterial=\"Stone\"/>",
         "<Tile> in entities section!\n\nOnly an <Entity> reference can go in an <Entities> block.\n\nMove your "
         "<Tile> reference to the <TilesInThisMap> block instead."},
        {"<EntityType name=\"Bat\"/>",
         "<EntityType> definition in map entities section!\n\nOnly an <Entity> reference can go in an <Entities> "
         "block.\n\nPut your <EntityType> definitions in EntityTypes.xml instead."},
        {"<tilematerial name=\"Mud\"/>",
         "<TileMaterial> definition in map entities section!\n\nOnly an <Entity> reference can go in an <Entities> "
         "block.\n\nPut your <TileMaterial> definitions in TileMaterials.xml instead."},
        {"<Spawner/>", "Non-Entity (Spawner) in map entities section!\n\nOnly an <Entity> reference can go in an "
                       "<Entities> block.\n\nRemove the <Spawner> element from your <Entities> block."},
    };
    for (const Case& c : cases) {
        VornException failure = ReadMapExpectingFailure(std::string("<Map maximumCoordinates=\"1,1\"><Entities>") +
                                                        c.element + "</Entities></Map>");
        EXPECT_EQ(failure.m_caption, "Error in map \"Test\" (in game \"gamecode/Basic\")");
        EXPECT_NE(failure.m_message.find(std::string("MAP ERROR: ") + c.message), std::string::npos)
            << failure.m_message;
        EXPECT_NE(failure.m_message.find("FILE:  data/gamecode/Basic/Maps/Test.Map.xml"), std::string::npos);
    }
}

TEST_F(QuillonMapTest, ResolvesPositionsNumbersFirstThenEntitiesThenTiles)
{
    std::unique_ptr<QuillonMap> map = ReadMap("<Map maximumCoordinates=\"9,9\">"
                                              "<Tiles><Tile position=\"4,5\" tileMaterial=\"Bell\"/></Tiles>"
                                              "<Entities><Entity entityType=\"Hero\" center=\"1.5,2\"/></Entities>"
                                              "</Map>");
    struct Case
    {
        const char* text;
        bool found;
        Vector2 position;
    };
    // 3,4 reads as numbers; hero and BELL match without case, the tile giving its cell's
    // whole-number position. x,y is still found, at (0,0), while 3,4,5 with three parts and an
    // unknown name are not.
    const Case cases[] = {
        {"3,4", true, Vector2(3.0f, 4.0f)}, {"hero", true, Vector2(1.5f, 2.0f)}, {"BELL", true, Vector2(4.0f, 5.0f)},
        {"3,4,5", false, Vector2()},        {"Nobody", false, Vector2()},        {"x,y", true, Vector2(0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        // Starts far from every expected result, so a lookup that leaves it unchanged shows as a
        // mismatch.
        Vector2 position(-99.0f, -99.0f);
        EXPECT_EQ(map->ResolvePosition(c.text, position), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(position, c.position) << c.text;
        }
    }
}

// With the generator seeded, the picks among three same-named entities follow GetRandomIntBelow: the first
// match always, then the second when GetRandomIntBelow(2) is 0, the third when GetRandomIntBelow(3) is 0.
TEST_F(QuillonMapTest, PicksOneOfSeveralObjectsOfANameAtRandom)
{
    std::unique_ptr<QuillonMap> map = ReadMap("<Map maximumCoordinates=\"9,9\"><Entities>"
                                              "<Entity entityType=\"Slime\" center=\"1,0\"/>"
                                              "<Entity entityType=\"Slime\" center=\"2,0\"/>"
                                              "<Entity entityType=\"Coin\" center=\"9,9\"/>"
                                              "<Entity entityType=\"Slime\" center=\"3,0\"/>"
                                              "</Entities></Map>");
    // The same seed before both loops gives FindEntityByName and the replay below the same
    // sequence of draws.
    VornSrand(77);
    std::vector<float> picked;
    for (int pick = 0; pick < 20; ++pick) {
        picked.push_back(map->FindEntityByName("slime")->m_motion.center.x);
    }

    std::vector<float> expected;
    VornSrand(77);
    for (int pick = 0; pick < 20; ++pick) {
        GetRandomIntBelow(1); // drawn for the first match too, which it always takes
        float chosen = 1.0f;
        // Each later match takes over when its draw is 0, one chance in the number of matches so
        // far, so each of the three slimes ends up with a third; the Coin between them is not
        // counted.
        chosen = GetRandomIntBelow(2) == 0 ? 2.0f : chosen;
        chosen = GetRandomIntBelow(3) == 0 ? 3.0f : chosen;
        expected.push_back(chosen);
    }
    EXPECT_EQ(picked, expected);
    // With this seed, the first and the last slime each come up at least once in twenty picks.
    EXPECT_NE(std::count(picked.begin(), picked.end(), 1.0f), 0);
    EXPECT_NE(std::count(picked.begin(), picked.end(), 3.0f), 0);
    // An unknown entity name gives null, and so does a tile name on a map with no tiles.
    EXPECT_EQ(map->FindEntityByName("Dragon"), nullptr);
    EXPECT_EQ(map->FindTileByName("Stone"), nullptr);
}

TEST_F(QuillonMapTest, ResetsItsWorldTexts)
{
    std::unique_ptr<QuillonMap> map = ReadMap("<Map maximumCoordinates=\"1,1\"/>");
    // One entry gets non-default values so the reset is seen to overwrite it.
    map->m_worldTexts[2] = {"Hi", 3.0f, Rgba::RED, Rgba::BLUE, Vector2(1.0f, 2.0f), HALIGN_LEFT};

    map->ResetWorldTexts();

    for (const WorldText& text : map->GetWorldTexts()) {
        EXPECT_EQ(text.text, "");
        EXPECT_EQ(text.height, 1.0f);
        EXPECT_TRUE(SameColor(text.color, Rgba::WHITE));
        EXPECT_TRUE(SameColor(text.shadowColor, Rgba(0, 0, 0, 0)));
        EXPECT_EQ(text.position, Vector2());
        EXPECT_EQ(text.alignment, HALIGN_CENTER);
    }
}

TEST_F(QuillonMapTest, CarriesPlayerStatesFromThePreviousMapToPlayersOfTheSameName)
{
    m_basic->OpenMap("Hall");
    QuillonMap& hall = *m_basic->GetCurrentMap();
    hall.GetEntities()[0]->m_flags.AddFlag("Tired");
    // Room is taken from the game's map table before it is opened, so the same object can be
    // checked afterwards.
    QuillonMap& room = *m_basic->GetMaps().at(HashedCaseInsensitiveString("Room"));

    m_basic->OpenMap("Room");

    const QuillonEntity& hero = *room.GetEntities()[0];
    EXPECT_EQ(hero.m_health, 30.0f);
    // The flag set on Hall's first entity just before must reach Room's first entity.
    EXPECT_TRUE(hero.m_flags.HasFlag("Tired"));
    EXPECT_EQ(hero.m_motion.center, Vector2(1.0f, 1.0f));
    EXPECT_EQ(room.GetEntities()[1]->m_health, 50.0f);
}

// Tiles are registered for events by address: the first of 30,001 tiles still answers once all are stored.
TEST_F(GameTest, KeepsTheFirstOfThirtyThousandAndOneTilesWhereItWasStored)
{
    // The working folder moves to the temporary folder for this test, so LoadGame("Big") reads the
    // data/Big files written here.
    TemporaryFolder folder;
    WorkingFolderChange workingFolder(folder.GetPath());
    folder.AddFile("data/Big/Game.xml", "<Game/>");
    folder.AddFile("data/Big/Sprites.xml", "<Sprites/>");
    folder.AddFile("data/Big/TileMaterials.xml",
                   "<TileMaterials><TileMaterial name=\"Bell\"><Trigger type=\"event\" event=\"Ring\"><SetFlagsOnSelf "
                   "value=\"Rung\"/>"
                   "</Trigger></TileMaterial><TileMaterial name=\"Stone\"/></TileMaterials>");
    // A 200 x 151 grid: the loop puts tile i at (i % 200, i / 200), so tile 30000 ends at (0,150)
    // and no two tiles share a cell.
    std::string map = "<Map maximumCoordinates=\"199,150\"><Tiles><Tile position=\"0,0\" tileMaterial=\"Bell\"/>";
    for (int i = 1; i <= 30000; ++i) {
        map += Stringf("<Tile position=\"%d,%d\" tileMaterial=\"Stone\"/>", i % 200, i / 200);
    }
    folder.AddFile("data/Big/Maps/Many.Map.xml", map + "</Tiles></Map>");
    QuillonGame& game = LoadGame("Big");
    game.OpenMap("Many");
    const QuillonMap& many = *game.GetCurrentMap();
    ASSERT_EQ(many.GetTiles().size(), 30001u);
    // Cells point at the first and the last stored tile, checked once every tile is in.
    EXPECT_EQ(many.GetCell(IntVector2(0, 0)).tile, &many.GetTiles().front());
    EXPECT_EQ(many.GetCell(IntVector2(0, 150)).tile, &many.GetTiles().back());
    // Clears the console output from loading, so only what the event prints is compared.
    m_console.Clear();

    NamedProperties args;
    args.Set("eventName", std::string("Ring"));
    // Only the Bell material has a trigger for Ring, so exactly one object reports responding.
    VornEventSystem::GetInstance().FireEvent("Ring", args);

    EXPECT_EQ(PrintedTexts(),
              std::vector<std::string>{"Object Bell is responding to event Ring with 1 trigger commands...\n"});
}

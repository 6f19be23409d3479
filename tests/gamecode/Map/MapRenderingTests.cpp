// The open map drawn on the test window and read back. The game "Paint" is written into a temporary data
// folder with the tests' flat-coloured sprite sheet (cells of 32 pixels inside a 2-pixel transparent margin):
// Ground (139,90,43), Wall (110,110,120), Ladder (230,200,40), Player (50,110,230), Creature (220,50,50).
//
// The window's pixel projection shows virtual units one to a pixel (the virtual screen is 1024 x 768, the
// window its top-left 640 x 480); tests that need the whole screen draw it scaled by 0.625. With 12 tiles in
// view the zoom is 768 / 12 = 64, and with no entity to follow the camera sits at the world box's corner
// (-0.5, -0.5), so the cell (x, y) covers x * 64 to (x + 1) * 64 on both axes.
#include "gamecode/GameTestSupport.h"

#include "gamecode/Game/Inspection.h"

#include "Core/Media/BitmapFont.h"
#include "Motion/Effects/EffectDefinition.h"

#include "Renderer/TextureTestSupport.h"
#include "support/FileBytes.h"

#include <algorithm>

namespace {

constexpr Rgba TINT{20, 24, 40};
constexpr Rgba GROUND_COLOR{139, 90, 43};
constexpr Rgba WALL_COLOR{110, 110, 120};
constexpr Rgba LADDER_COLOR{230, 200, 40};
constexpr Rgba PLAYER_COLOR{50, 110, 230};
constexpr Rgba CREATURE_COLOR{220, 50, 50};

constexpr const char* TILE_MATERIALS =
    "<TileMaterials>"
    "<TileMaterial name=\"Ground\"><BaseImage spriteSheet=\"Demo\" spriteCoords=\"0,0\"/></TileMaterial>"
    "<TileMaterial name=\"Layered\"><BaseImage spriteSheet=\"Demo\" spriteCoords=\"0,0\"/>"
    "<OverlayImage spriteSheet=\"Demo\" spriteCoords=\"1,0\"/></TileMaterial>"
    "<TileMaterial name=\"Topped\"><BaseImage spriteSheet=\"Demo\" spriteCoords=\"0,0\"/>"
    "<TopImage spriteSheet=\"Demo\" spriteCoords=\"2,0\"/></TileMaterial>"
    "</TileMaterials>";

constexpr const char* ENTITY_TYPES =
    "<EntityTypes>"
    "<EntityType name=\"Creature\"><Appearance size=\"1,1\"><BaseImage spriteSheet=\"Demo\" spriteCoords=\"1,1\"/>"
    "</Appearance></EntityType>"
    "<EntityType name=\"Player\"><Appearance size=\"1,1\"><BaseImage spriteSheet=\"Demo\" spriteCoords=\"0,1\"/>"
    "<OverlayImage spriteSheet=\"Demo\" spriteCoords=\"7,3\"/></Appearance></EntityType>"
    "<EntityType name=\"Tiny\" fullHealth=\"10\"><Appearance size=\"0.25,0.25\">"
    "<HealthBar type=\"overheadWhenDamaged\"/></Appearance></EntityType>"
    "<EntityType name=\"Big\"><Appearance size=\"3.125,3.125\"><HealthBar type=\"overheadAlways\"/></Appearance>"
    "</EntityType>"
    "<EntityType name=\"Ghost\" fullHealth=\"0\"><Appearance size=\"1,1\"><HealthBar type=\"overheadAlways\"/>"
    "</Appearance></EntityType>"
    "<EntityType name=\"Badge\"><Appearance size=\"1,1\"><HealthBar type=\"onHUD\"/></Appearance></EntityType>"
    "</EntityTypes>";

std::string MapText(const std::string& attributes, const std::string& tiles, const std::string& entities,
                    const std::string& commands = "")
{
    return "<Map maximumCoordinates=\"19,14\" view=\"top\" numberOfTilesInViewVertically=\"12\" "
           "backgroundTint=\"20,24,40\" " +
           attributes + "><Tiles>" + tiles + "</Tiles><Entities>" + entities + "</Entities><CommandsOnLoad>" +
           commands + "</CommandsOnLoad></Map>";
}

std::string TileAt(const char* material, int x, int y)
{
    return Stringf("<Tile position=\"%d,%d\" tileMaterial=\"%s\"/>", x, y, material);
}

std::string EntityAt(const char* type, float x, float y, const std::string& attributes = "")
{
    return Stringf("<Entity entityType=\"%s\" center=\"%g,%g\" %s/>", type, x, y, attributes.c_str());
}

// Which channel stands out, for the shaded health bars (their corners run from full colour to half).
bool IsGreenish(const Rgba& c)
{
    return c.g > 90 && c.r < 60 && c.b < 60;
}
bool IsReddish(const Rgba& c)
{
    return c.r > 90 && c.g < 60 && c.b < 60;
}

class MapRendering : public TexturesOnWindow
{
protected:
    void SetUp() override
    {
        TexturesOnWindow::SetUp();
        if (!m_isStarted) {
            return;
        }
        m_font = LoadShippedMainFont(m_renderer);
        ASSERT_NE(m_font, nullptr);
        m_folder.AddFile("data/Paint/SpriteSheets/Demo.png",
                         ReadWholeFile(GetRepositoryRoot() + "/tests/data/gamecode/Flat/SpriteSheets/Flat.png"));
        m_folder.AddFile("data/Paint/Game.xml", "<Game officialName=\"Paint\" author=\"Tester\"/>");
        m_folder.AddFile("data/Paint/Sprites.xml",
                         "<Sprites><SpriteSheet name=\"Demo\" image=\"Demo.png\" spriteArray=\"8,4\"/></Sprites>");
        m_folder.AddFile("data/Paint/TileMaterials.xml", TILE_MATERIALS);
        m_folder.AddFile("data/Paint/EntityTypes.xml", ENTITY_TYPES);
        m_workingFolder = std::make_unique<WorkingFolderChange>(m_folder.GetPath());
        const IntVector2 previous = GetTestApplication().GetVirtualScreenSize();
        m_previousVirtualScreenSize = Vector2(static_cast<float>(previous.x), static_cast<float>(previous.y));
        GetTestApplication().SetVirtualScreenSize(Vector2(1024.0f, 768.0f));
    }

    void TearDown() override
    {
        m_game.reset();
        EffectDefinition::UnloadEffectDefinitions();
        SetTileGridShown(false);
        SetInspectionMode(false);
        SetInspectedSpriteSheet(-1);
        GetInspectedObjects().clear();
        m_workingFolder.reset();
        if (m_isStarted) {
            GetTestApplication().SetVirtualScreenSize(m_previousVirtualScreenSize);
        }
        TexturesOnWindow::TearDown();
    }

    // Loads Paint with this map as its only one and opens it.
    QuillonMap& OpenMap(const std::string& mapText)
    {
        m_folder.AddFile("data/Paint/Maps/Canvas.Map.xml", mapText);
        const VornPath gameFile(PATH_KIND_DATA, "Paint/Game.xml");
        XMLNode root;
        LoadXMLDataFile(root, gameFile, "Game", XML_INCLUDE_TAG, true);
        m_game.reset();
        m_game =
            std::make_unique<QuillonGame>(m_host.GetLoadedGameLocation(), gameFile, root, "Paint", &m_host.m_gameClock);
        m_game->OpenMap("Canvas");
        return *m_game->GetCurrentMap();
    }

    void Render(const Vector2& mouse = Vector2(), SpriteDrawingMode drawing = SPRITES_CULLED_AND_BATCHED)
    {
        m_game->GetCurrentMap()->Render(*m_game, mouse, drawing);
        ReadPixels();
    }

    // The whole virtual screen on the window, each unit 0.625 of a pixel.
    void ShowWholeVirtualScreen() { m_renderer.SetOrtho(0.0f, 0.0f, 1024.0f, 768.0f); }

    int CountPixels(int x0, int y0, int x1, int y1, bool (*matches)(const Rgba&)) const
    {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += matches(PixelAt(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    void ExpectPixels(const std::vector<PixelProbe>& probes, int tolerance = 2) const
    {
        for (const PixelProbe& probe : probes) {
            EXPECT_TRUE(IsColorNear(PixelAt(probe.x, probe.y), probe.color, tolerance))
                << "at " << probe.x << "," << probe.y;
        }
    }

    TemporaryFolder m_folder;
    std::unique_ptr<WorkingFolderChange> m_workingFolder;
    BitmapFont* m_font = nullptr;
    Vector2 m_previousVirtualScreenSize;
    TestGameHost m_host;
    std::unique_ptr<QuillonGame> m_game;
};

} // namespace

// Tile bases, tile overlays, entities, then tile tops: the wall overlay covers its ground, the creature its
// ground tile, the ladder top the player standing on it. The cells' transparent margins (4 units at 64 per
// cell) show the background tint.
TEST_F(MapRendering, DrawsTheLayersInOrderOverTheBackgroundTint)
{
    OpenMap(
        MapText("",
                TileAt("Ground", 1, 1) + TileAt("Layered", 2, 1) + TileAt("Ground", 3, 1) + TileAt("Topped", 4, 1) +
                    TileAt("Ground", 5, 1),
                EntityAt("Creature", 3.0f, 1.0f) + EntityAt("Player", 4.0f, 1.0f) + EntityAt("Player", 5.0f, 1.0f)));

    Render();

    EXPECT_EQ(m_game->m_zoom, 64.0f);
    EXPECT_EQ(m_game->m_camera, Vector2(-0.5f, -0.5f));
    ExpectPixels({{32, 32, TINT},
                  {96, 96, GROUND_COLOR},
                  {66, 66, TINT},
                  {160, 96, WALL_COLOR},
                  {224, 96, CREATURE_COLOR},
                  {288, 96, LADDER_COLOR},
                  {352, 96, PLAYER_COLOR},
                  {62, 96, TINT},
                  {400, 96, TINT}});
}

// The effects come after the entities' sprites (overlays included) and before the tile tops, in world
// units: Marker is one particle 0.5 tiles wide of the effects' opaque blue square (a white 1-pixel border
// around (90,160,255)), so at zoom 64 it covers 32 pixels around its emitter. The creature's effect at (2, 1)
// covers the middle of the creature, centred on (160, 96); the player's at (4, 1) is under the tile's top;
// the game's emitter stands at the world's origin, (32, 32) on the screen.
TEST_F(MapRendering, DrawsTheEffectsInWorldUnitsBetweenTheEntitiesAndTheTileTops)
{
    m_folder.AddFile("data/Global/Effects/Textures/Tile.png",
                     ReadWholeFile(GetRepositoryRoot() + "/data/Global/Effects/Textures/Tile.png"));
    ASSERT_TRUE(EffectDefinition::LoadEffectDefinition(
        ParseElement("<EffectDefinition name=\"Marker\"><ComponentDefinition name=\"Square\" size=\"0.5,0.5\" "
                     "texture=\"Global/Effects/Textures/Tile.png\" particleLifeSeconds=\"100\"><Commands>"
                     "<SpawnParticles/></Commands></ComponentDefinition></EffectDefinition>"),
        VornPath(PATH_KIND_DATA, "Global/Effects/Marker.Effect.xml")));
    QuillonMap& map =
        OpenMap(MapText("", TileAt("Topped", 4, 1), EntityAt("Creature", 2.0f, 1.0f) + EntityAt("Player", 4.0f, 1.0f)));
    m_game->ExecuteCommands({{"Marker", "playeffect"}, {"Marker", "playeffectonme"}}, map.GetEntities()[0].get(),
                            nullptr);
    m_game->ExecuteCommands({{"Marker", "playeffectonme"}}, map.GetEntities()[1].get(), nullptr);
    m_host.m_gameClock.Update(0.01);
    m_game->UpdateEmitters();

    Render();

    const Rgba blue{90, 160, 255};
    ExpectPixels({{160, 96, blue},
                  {150, 86, blue},
                  {170, 106, blue},
                  {136, 96, CREATURE_COLOR},
                  {160, 118, CREATURE_COLOR},
                  {288, 96, LADDER_COLOR},
                  {32, 32, blue},
                  {32, 56, TINT}});
}

// The view centres on the followed entities and is then shifted into the world box (-0.5 to 19.5 across,
// -0.5 to 14.5 down): far sides first, then near sides. The view is 16 x 12 tiles.
TEST_F(MapRendering, PlacesTheCameraOnItsTargetClampedIntoTheMap)
{
    struct Case
    {
        std::string followers;
        const char* size;
        Vector2 camera;
    };
    const std::string follow = "followWithCamera=\"true\"";
    const Case cases[] = {
        {"", "19,14", Vector2(-0.5f, -0.5f)},
        {EntityAt("Creature", 10.0f, 7.0f, follow), "19,14", Vector2(2.0f, 1.0f)},
        {EntityAt("Creature", 18.0f, 13.0f, follow), "19,14", Vector2(3.5f, 2.5f)},
        {EntityAt("Creature", 6.0f, 4.0f, follow) + EntityAt("Creature", 10.0f, 8.0f, follow) +
             EntityAt("Creature", 19.0f, 14.0f),
         "19,14", Vector2(0.0f, 0.0f)},
        // Smaller than the view: the map sits at the top-left, whatever the target.
        {EntityAt("Creature", 3.0f, 2.0f, follow), "3,2", Vector2(-0.5f, -0.5f)},
        {EntityAt("Creature", 20.0f, 2.0f, follow), "30,2", Vector2(12.0f, -0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.followers + " " + c.size);
        std::string text = MapText("", TileAt("Ground", 3, 2), c.followers);
        text.replace(text.find("19,14"), 5, c.size);
        OpenMap(text);

        Render();

        EXPECT_EQ(m_game->m_camera, c.camera);
        EXPECT_EQ(m_game->m_viewFarCorner, c.camera + Vector2(16.0f, 12.0f));
    }
    // With the camera at (2, 1), the ground at (3, 2) covers 32 to 96 on both axes. (The follower, a Ghost,
    // draws nothing: no sprite, and no bar without health.)
    OpenMap(MapText("", TileAt("Ground", 3, 2), EntityAt("Ghost", 10.0f, 7.0f, follow)));
    Render();
    ExpectPixels({{64, 64, GROUND_COLOR}, {16, 64, TINT}, {64, 16, TINT}});
}

TEST_F(MapRendering, ZoomsToShowTheMapsTilesInViewVertically)
{
    const struct
    {
        const char* tiles;
        float zoom;
    } cases[] = {{"12", 64.0f}, {"24", 32.0f}, {"16", 48.0f}};
    for (const auto& c : cases) {
        std::string text = MapText("", TileAt("Ground", 1, 1), "");
        text.replace(text.find("\"12\""), 4, Stringf("\"%s\"", c.tiles));
        OpenMap(text);

        Render();

        EXPECT_EQ(m_game->m_zoom, c.zoom) << c.tiles;
        const int center = static_cast<int>(1.5f * c.zoom);
        ExpectPixels({{center, center, GROUND_COLOR}});
    }
}

// Tiny: 16 units wide, its box from 152 to 168 (centre (2, 2) at (160, 160)): a bar 2 high ending 1 above
// the box, rows 149 and 150, green to 160 at half health. Big: 200 wide from 316 to 516, top at 252, centre
// (6, 5): a bar 10 high (25 capped), rows 241 to 250, green to 366 at a quarter. A Tiny at full health, a
// Ghost with no health and a Badge ("onhud") have none.
TEST_F(MapRendering, DrawsOverheadHealthBarsSizedByTheSpriteAndSplitByHealth)
{
    OpenMap(MapText("", "",
                    EntityAt("Tiny", 2.0f, 2.0f, "startingHealth=\"5\"") + EntityAt("Tiny", 4.0f, 2.0f) +
                        EntityAt("Big", 6.0f, 5.0f, "startingHealth=\"25\"") + EntityAt("Ghost", 8.0f, 2.0f) +
                        EntityAt("Badge", 9.0f, 2.0f, "startingHealth=\"50\"")));

    Render();

    for (int y : {149, 150}) {
        EXPECT_TRUE(IsGreenish(PixelAt(153, y)));
        EXPECT_TRUE(IsGreenish(PixelAt(158, y)));
        EXPECT_TRUE(IsReddish(PixelAt(161, y)));
        EXPECT_TRUE(IsReddish(PixelAt(166, y)));
    }
    for (int y = 241; y <= 250; ++y) {
        EXPECT_TRUE(IsGreenish(PixelAt(317, y))) << y;
        EXPECT_TRUE(IsGreenish(PixelAt(364, y))) << y;
        EXPECT_TRUE(IsReddish(PixelAt(368, y))) << y;
        EXPECT_TRUE(IsReddish(PixelAt(514, y))) << y;
    }
    ExpectPixels({{153, 148, TINT},
                  {153, 151, TINT},
                  {151, 150, TINT},
                  {168, 150, TINT},
                  {317, 240, TINT},
                  {317, 251, TINT},
                  {517, 245, TINT},
                  {288, 150, TINT},
                  {544, 123, TINT},
                  {608, 123, TINT}},
                 0);
}

// A world text (height 1 tile: 64 units) with its shadow 5% of the height (3.2 units) right and down, in
// their colours; an empty text draws nothing.
TEST_F(MapRendering, DrawsWorldTextsOverTheirShadowsAndNothingForAnEmptyText)
{
    OpenMap(MapText("", "", "",
                    "<setworldtext0 value=\"WWW\"/><setworldtext0position value=\"3,3\"/>"
                    "<setworldtext0shadowcolor value=\"255,0,0\"/><setworldtext0alignment value=\"left\"/>"
                    "<setworldtext1 value=\"\"/><setworldtext1position value=\"3,6\"/>"
                    "<setworldtext1shadowcolor value=\"255,0,0\"/>"));

    Render();

    // The text starts at x 224 and is centred on y 224.
    auto isWhite = [](const Rgba& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto isRed = [](const Rgba& c) { return c.r > 200 && c.g < 40 && c.b < 40; };
    int whiteMaxX = 0, redMaxX = 0, whiteMaxY = 0, redMaxY = 0, whites = 0, reds = 0;
    for (int y = 180; y < 270; ++y) {
        for (int x = 200; x < 500; ++x) {
            const Rgba pixel = PixelAt(x, y);
            if (isWhite(pixel)) {
                ++whites;
                whiteMaxX = std::max(whiteMaxX, x);
                whiteMaxY = std::max(whiteMaxY, y);
            } else if (isRed(pixel)) {
                ++reds;
                redMaxX = std::max(redMaxX, x);
                redMaxY = std::max(redMaxY, y);
            }
        }
    }
    EXPECT_GT(whites, 200);
    EXPECT_GT(reds, 20);
    EXPECT_NEAR(redMaxX - whiteMaxX, 3, 1);
    EXPECT_NEAR(redMaxY - whiteMaxY, 3, 1);
    EXPECT_EQ(CountPixels(200, 360, 500, 440, [](const Rgba& c) { return !(c.r == TINT.r && c.g == TINT.g); }), 0);
}

// Screen texts in virtual units (here one to a pixel): each vertically centred on its position and, as world
// texts are, on the side of it that its alignment names: "right" starts the text there, "left" ends it
// there, and the default centres it; each over a black shadow 2 units right and down.
TEST_F(MapRendering, DrawsScreenTextsAtTheirPositionsHeightsColoursAndAlignments)
{
    OpenMap(MapText("", "", "",
                    "<setscreentext0 value=\"WWW\"/><setscreentext0position value=\"100,100\"/>"
                    "<setscreentext0height value=\"40\"/><setscreentext0color value=\"255,0,0\"/>"
                    "<setscreentext0alignment value=\"right\"/>"
                    "<setscreentext1 value=\"WWW\"/><setscreentext1position value=\"320,250\"/>"
                    "<setscreentext1height value=\"40\"/><setscreentext1color value=\"0,0,255\"/>"
                    "<setscreentext2 value=\"WWW\"/><setscreentext2position value=\"600,400\"/>"
                    "<setscreentext2height value=\"20\"/><setscreentext2color value=\"0,255,0\"/>"
                    "<setscreentext2alignment value=\"left\"/>"));

    Render();

    struct Ink
    {
        int count = 0, minX = 10000, maxX = -1, minY = 10000, maxY = -1;
        long sumX = 0;
    };
    auto inkOf = [&](bool (*matches)(const Rgba&)) {
        Ink ink;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (matches(PixelAt(x, y))) {
                    ++ink.count;
                    ink.sumX += x;
                    ink.minX = std::min(ink.minX, x);
                    ink.maxX = std::max(ink.maxX, x);
                    ink.minY = std::min(ink.minY, y);
                    ink.maxY = std::max(ink.maxY, y);
                }
            }
        }
        return ink;
    };
    const float wide = CalcTextExtents("WWW", *m_font, 40.0f).x;
    const float narrow = CalcTextExtents("WWW", *m_font, 20.0f).x;
    const Ink red = inkOf([](const Rgba& c) { return c.r > 200 && c.g < 40 && c.b < 40; });
    const Ink blue = inkOf([](const Rgba& c) { return c.b > 200 && c.r < 40 && c.g < 40; });
    const Ink green = inkOf([](const Rgba& c) { return c.g > 200 && c.r < 40 && c.b < 40; });
    ASSERT_GT(red.count, 100);
    ASSERT_GT(blue.count, 100);
    ASSERT_GT(green.count, 30);
    EXPECT_NEAR(red.minX, 100, 3);
    EXPECT_LE(red.maxX, 100 + wide + 1);
    EXPECT_GE(red.minY, 80);
    EXPECT_LE(red.maxY, 120);
    EXPECT_NEAR(static_cast<double>(blue.sumX) / blue.count, 320.0, 4.0);
    EXPECT_NEAR(blue.minX, 320 - wide / 2, 4);
    EXPECT_GE(blue.minY, 230);
    EXPECT_LE(blue.maxY, 270);
    EXPECT_NEAR(green.maxX, 600, 3);
    EXPECT_GE(green.minX, 600 - narrow - 1);
    EXPECT_GE(green.minY, 390);
    EXPECT_LE(green.maxY, 410);
    // The shadow shows past the text's lower right.
    const Ink shadow = inkOf([](const Rgba& c) { return c.r < 8 && c.g < 8 && c.b < 8; });
    EXPECT_GT(shadow.count, 50);
    EXPECT_GT(shadow.maxX, red.maxX);
}

// "onhud" bars stand at the top left, 200 x 16 from (16, 18), one under the other 22 apart on a dark frame,
// green for the share of health left and red for the rest; an entity without one has none there.
TEST_F(MapRendering, DrawsOnHudHealthBarsAtTheTopLeftOneUnderTheOther)
{
    OpenMap(MapText("", "",
                    EntityAt("Badge", 9.0f, 2.0f, "startingHealth=\"50\"") + EntityAt("Creature", 5.0f, 5.0f) +
                        EntityAt("Badge", 9.0f, 4.0f, "startingHealth=\"25\"")));

    Render();

    for (int y : {20, 26, 32}) {
        EXPECT_TRUE(IsGreenish(PixelAt(18, y))) << y;
        EXPECT_TRUE(IsGreenish(PixelAt(113, y))) << y;
        EXPECT_TRUE(IsReddish(PixelAt(119, y))) << y;
        EXPECT_TRUE(IsReddish(PixelAt(214, y))) << y;
        EXPECT_TRUE(IsGreenish(PixelAt(63, y + 22))) << y;
        EXPECT_TRUE(IsReddish(PixelAt(69, y + 22))) << y;
        EXPECT_TRUE(IsReddish(PixelAt(214, y + 22))) << y;
    }
    const Rgba framed(TINT.r * 105 / 255, TINT.g * 105 / 255, TINT.b * 105 / 255);
    ExpectPixels({{15, 26, framed},
                  {217, 26, framed},
                  {100, 17, framed},
                  {100, 35, framed},
                  {100, 37, TINT},
                  {100, 63, TINT},
                  {230, 26, TINT}});
}

// The world box darkened by black at 120/255, magenta lines on the cell boundaries (every 64 units from 0)
// and each cell's coordinates in white.
TEST_F(MapRendering, DrawsTheTileGridWithItsLinesAndLabelsWhileSwitchedOn)
{
    OpenMap(MapText("", "", ""));
    SetTileGridShown(true);

    Render();

    const Rgba darkened(20 * 135 / 255, 24 * 135 / 255, 40 * 135 / 255);
    ExpectPixels({{20, 10, darkened}, {100, 10, darkened}}, 2);
    auto isMagenta = [](const Rgba& c) { return c.r > 200 && c.g < 60 && c.b > 200; };
    for (int boundary : {64, 128, 192}) {
        EXPECT_TRUE(isMagenta(PixelAt(boundary, 10)) || isMagenta(PixelAt(boundary - 1, 10))) << boundary;
        EXPECT_TRUE(isMagenta(PixelAt(10, boundary)) || isMagenta(PixelAt(10, boundary - 1))) << boundary;
    }
    EXPECT_FALSE(isMagenta(PixelAt(96, 10)));
    EXPECT_GT(CountPixels(70, 80, 122, 112, [](const Rgba& c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 10);

    SetTileGridShown(false);
    Render();
    ExpectPixels({{20, 10, TINT}, {64, 10, TINT}});
}

// An inspected ghost (no sprite) at (3, 3) with the set changed long ago: outlined in red (no flash) from 192 to 256;
// the top bar darkened with the title in yellow; the panel (350 wide, centred at (819, 512) with the mouse on
// the left) in black, its lines in red and grey. Drawn at 0.625 pixels a unit.
TEST_F(MapRendering, DrawsTheInspectionOverlayWithOutlinesBarsAndThePanel)
{
    QuillonMap& map = OpenMap(MapText("", "", EntityAt("Ghost", 3.0f, 3.0f)));
    SetInspectionMode(true);
    GetInspectedObjects() = {map.GetEntities()[0].get()};
    m_game->m_highlightRestartTime = -1.0;
    ShowWholeVirtualScreen();

    Render();

    auto isYellow = [](const Rgba& c) { return c.r > 200 && c.g > 200 && c.b < 80; };
    auto isBlack = [](const Rgba& c) { return c.r < 4 && c.g < 4 && c.b < 4; };
    auto isGrey = [](const Rgba& c) { return c.r > 90 && c.r == c.g && c.g == c.b; };
    EXPECT_GT(CountPixels(0, 0, 640, 11, isYellow), 20);
    EXPECT_TRUE(IsColorNear(PixelAt(5, 5), Rgba(20 * 75 / 255, 24 * 75 / 255, 40 * 75 / 255), 2));
    // The outline's left edge runs down x = 192 units (120 pixels), between 192 and 256 units down.
    EXPECT_TRUE(IsReddish(PixelAt(120, 140)) || IsReddish(PixelAt(119, 140)));
    EXPECT_TRUE(IsColorNear(PixelAt(140, 140), TINT, 2));
    EXPECT_GT(CountPixels(410, 300, 610, 340, isBlack), 1000);
    EXPECT_GT(CountPixels(400, 280, 620, 360, IsReddish), 5);
    EXPECT_GT(CountPixels(400, 280, 620, 360, isGrey), 5);
}

class InspectionHighlights : public GameTest
{
};

TEST_F(InspectionHighlights, FlashEachObjectWhiteInItsTurnAndFadeToItsColour)
{
    const struct
    {
        double seconds;
        int index;
        Rgba color;
        float strength;
    } cases[] = {
        // Two objects: slots of 0.5 s; the last (index 1) from 0, the first from 0.5, none from 1.0.
        {0.0, 1, Rgba::WHITE, 1.0f},       {0.1875, 1, Rgba(255, 128, 128), 0.5f},
        {0.375, 1, Rgba::RED, 0.0f},       {0.25, 0, Rgba::RED, 0.0f},
        {0.5, 0, Rgba::WHITE, 1.0f},       {1.25, 0, Rgba::RED, 0.0f},
        {1.5 + 0.5, 0, Rgba::WHITE, 1.0f},
    };
    QuillonEntity entity(LoadGame("gamecode/Basic").GetEntityTypes()[0], Vector2());
    for (const auto& c : cases) {
        const InspectionHighlight highlight = GetInspectionHighlight(&entity, 2, c.index, c.seconds);
        EXPECT_TRUE(IsColorNear(highlight.color, c.color, 1)) << c.seconds << " " << c.index;
        EXPECT_NEAR(highlight.strength, c.strength, 0.001f) << c.seconds << " " << c.index;
    }
    const InspectionHighlight none = GetInspectionHighlight(nullptr, 2, 0, 0.0);
    EXPECT_TRUE(SameColor(none.color, Rgba::GREY));
    EXPECT_EQ(none.strength, 0.0f);
}

TEST(InspectionTimeWords, NameTheMasterClocksScale)
{
    const struct
    {
        float scale;
        const char* word;
    } cases[] = {{20.0f, "VERY FAST"}, {10.0f, "VERY FAST"}, {2.0f, "FAST"},       {1.0f, "NORMAL"}, {0.5f, "SLOW"},
                 {0.06f, "SLOW"},      {0.05f, "VERY SLOW"}, {0.01f, "VERY SLOW"}, {0.0f, "PAUSED"}, {-1.0f, "PAUSED"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(GetTimeStateWord(c.scale), c.word) << c.scale;
    }
}

// The 8 x 4 sheet (256 x 128 pixels) keeps its aspect in the square from 50 to 718: 668 x 334 from its
// top-left corner, cells 83.5 square, the map showing below it. The mouse over cell (0, 0) shows it magnified
// around the mouse (where the sheet itself shows Ground) and drawn in the sample table from x 744: "normal"
// at (744, 80), tint 0,0,0 at (924, 80), tint 255,80,80 at (744, 410); each label shrinks to its column less
// a gap of 10, so no yellow lies between two columns. The game's screen texts and "onhud" bars make way for
// the inspector. Drawn at 0.625 pixels a unit.
TEST_F(MapRendering, ShowsTheInspectedSheetWithTheHoveredSpriteMagnifiedAndSampled)
{
    OpenMap(MapText("", TileAt("Ground", 1, 1), EntityAt("Badge", 9.0f, 9.0f),
                    "<setscreentext0 value=\"WWW\"/><setscreentext0position value=\"400,740\"/>"
                    "<setscreentext0color value=\"255,0,0\"/>"));
    SetInspectedSpriteSheet(0);
    ShowWholeVirtualScreen();

    Render(Vector2(91.0f, 120.0f));

    auto at = [](float x, float y) {
        return std::pair<int, int>(static_cast<int>(x * 0.625f), static_cast<int>(y * 0.625f));
    };
    auto expectAt = [&](float x, float y, const Rgba& color) {
        const auto [px, py] = at(x, y);
        EXPECT_TRUE(IsColorNear(PixelAt(px, py), color, 3)) << x << "," << y;
    };
    expectAt(50.0f + 83.5f * 1.5f, 50.0f + 83.5f * 0.5f, WALL_COLOR);
    expectAt(50.0f + 83.5f * 1.5f, 50.0f + 83.5f * 1.5f, CREATURE_COLOR);
    expectAt(50.0f + 83.5f * 2.5f, 50.0f + 83.5f * 0.5f, LADDER_COLOR);
    expectAt(300.0f, 50.0f + 334.0f + 40.0f, TINT);
    // The magnifier, 160 square around the mouse, shows the cell widened by 0.0625 of the texture: 70 units
    // below the mouse lies the Player's cell under it.
    expectAt(91.0f, 190.0f, PLAYER_COLOR);
    expectAt(744.0f + 30.0f, 110.0f, GROUND_COLOR);
    expectAt(924.0f + 30.0f, 110.0f, Rgba(0, 0, 0));
    expectAt(744.0f + 30.0f, 440.0f, Rgba(139, 90 * 80 / 255, 43 * 80 / 255));
    EXPECT_EQ(CountPixels(0, 0, 640, 480, [](const Rgba& c) { return c.r > 200 && c.g < 40 && c.b < 40; }), 0);
    EXPECT_EQ(CountPixels(0, 0, 640, 480, IsGreenish), 0);
    auto isYellow = [](const Rgba& c) { return c.r > 120 && c.g > 120 && c.b < 60; };
    for (float gapLeft : {744.0f + 80.0f, 834.0f + 80.0f}) {
        const auto [left, top] = at(gapLeft + 1.0f, 80.0f);
        const auto [right, bottom] = at(gapLeft + 9.0f, 80.0f + 110.0f * 5.0f);
        EXPECT_EQ(CountPixels(left, top, right + 1, bottom, isYellow), 0) << gapLeft;
    }
}

// Culled and batched drawing gives the very pixels of drawing every sprite with its own call.
TEST_F(MapRendering, BatchedDrawingMatchesOneByOneDrawingPixelForPixel)
{
    std::string tiles;
    std::string entities;
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 20; ++x) {
            tiles += TileAt((x + y) % 3 == 0 ? "Layered" : ((x * y) % 4 == 0 ? "Topped" : "Ground"), x, y);
        }
    }
    for (int i = 0; i < 40; ++i) {
        entities += EntityAt(i % 2 ? "Player" : "Creature", 0.37f * static_cast<float>(i),
                             0.29f * static_cast<float>(i), i % 5 == 0 ? "startingHealth=\"1\"" : "");
    }
    QuillonMap& map = OpenMap(MapText("", tiles, entities));
    map.GetEntities()[3]->m_baseImage.tint = Rgba(255, 255, 255, 128);
    map.GetEntities()[4]->m_baseImage.destinationFactor = BLEND_ONE;
    map.GetEntities()[5]->m_baseImage.colorShift = 2;
    ShowWholeVirtualScreen();

    Render(Vector2(), SPRITES_ONE_BY_ONE);
    const std::vector<Rgba> oneByOne = m_pixels;
    m_renderer.Clear(BACKGROUND);
    Render(Vector2(), SPRITES_CULLED_AND_BATCHED);

    int differing = 0;
    for (size_t i = 0; i < oneByOne.size(); ++i) {
        differing += IsColorNear(m_pixels[i], oneByOne[i], 0) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(IsColorNear(PixelAt(20, 20), PLAYER_COLOR, 2)); // slot 1 over slot 0, both over (0, 0)
}

// Game over dims the whole frame with black at 160/255; the two centre texts stand one above the other, each
// moved (76 + 70) * 0.25 = 36.5 units from the middle (384): the first around 347.5 in white, the second
// around 420.5 in its grey (192,192,192). Drawn at 0.625 pixels a unit.
TEST_F(MapRendering, DimsTheGameOverFrameAndDrawsTheTwoCentreTexts)
{
    OpenMap(MapText("", "", ""));
    m_game->ExecuteCommands({{"true", "gameover"}, {"OVER", "setlargecentertext"}, {"AGAIN", "setlargecentertext2"}},
                            nullptr, nullptr);
    ShowWholeVirtualScreen();

    m_game->Render();
    ReadPixels();

    const Rgba dimmed(20 * 95 / 255, 24 * 95 / 255, 40 * 95 / 255);
    EXPECT_TRUE(IsColorNear(PixelAt(10, 10), dimmed, 2));
    auto isWhite = [](const Rgba& c) { return c.r > 240 && c.g > 240 && c.b > 240; };
    auto isLightGrey = [](const Rgba& c) { return c.r > 180 && c.r < 200 && c.r == c.g && c.g == c.b; };
    // Rows in pixels: the first text within 347.5 +- 38 units, the second within 420.5 +- 35.
    EXPECT_GT(CountPixels(0, 193, 640, 241, isWhite), 100);
    EXPECT_EQ(CountPixels(0, 241, 640, 480, isWhite), 0);
    EXPECT_GT(CountPixels(0, 241, 640, 285, isLightGrey), 100);
    EXPECT_EQ(CountPixels(0, 0, 640, 193, isWhite), 0);
}

/*
 * Tests how tile materials and tiles are read from the Basic game's data. The fixture loads that
 * game before each test. ReadTile builds a tile of the "Cave" map from XML text, and MaterialNamed
 * finds a material in the game's table by name. The tests check the fields a material carries, how
 * a tile finds its material and keeps its own properties, the running tile numbers, the errors for
 * empty or unknown material names, and how passing and climbing follow the tile's properties and
 * an entity's flags.
 */
#include "gamecode/GameTestSupport.h"

#include "gamecode/World/QuillonEntity.h"
#include "gamecode/World/QuillonTile.h"
#include "gamecode/World/QuillonTileMaterial.h"

namespace {

class QuillonTileTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Every helper dereferences m_basic, so it is set here before any test body runs, after
        // the base setup that LoadGame relies on.
        m_basic = &LoadGame("gamecode/Basic");
    }

    QuillonTile ReadTile(const std::string& text)
    {
        // The map name "Cave" and this file path are what the unknown-material error quotes back,
        // so changing them changes the expected message.
        return QuillonTile(*m_basic, "Cave", TestFile("gamecode/Basic/Maps/Cave.Map.xml"), ParseElement(text));
    }

    const QuillonTileMaterial& MaterialNamed(const std::string& name) const
    {
        // Callers pass only names that Basic defines, because the index returned is used straight
        // away to subscript the material table.
        return m_basic->GetTileMaterials()[static_cast<size_t>(m_basic->FindTileMaterialIndexByName(name))];
    }

    QuillonGame* m_basic = nullptr;
};

std::string PropertyOf(const NamedProperties& properties, const std::string& name)
{
    // Starts as "(none)", so a property that Get leaves unfilled shows up as that marker and not
    // as an empty string.
    std::string value = "(none)";
    properties.Get(name, value);
    return value;
}

} // namespace

TEST_F(QuillonTileTest, ReadsMaterialsWithTheirLaterImagesOverridingEarlierOnes)
{
    const QuillonTileMaterial& door = MaterialNamed("Door");
    const QuillonTileMaterial& ladder = MaterialNamed("Ladder");
    const QuillonTileMaterial& stone = MaterialNamed("Stone");

    // Tiles is 8 x 4: cell (2, 0) is 0.25 to 0.375 across and 0 to 0.25 down, inset by 1/8192.
    EXPECT_EQ(door.m_baseImage.textureMin, Vector2(0.2501220703125f, 0.0001220703125f));
    EXPECT_TRUE(SameColor(door.m_baseImage.tint, Rgba(255, 0, 0)));
    EXPECT_EQ(door.m_topImage.sourceFactor, BLEND_SRC_ALPHA);
    EXPECT_EQ(door.m_topImage.destinationFactor, BLEND_ONE);
    EXPECT_EQ(PropertyOf(ladder.m_materialProperties, "AllowsClimbing"), "true");
    EXPECT_EQ(ladder.m_healthBarStyle, HEALTH_BAR_OVERHEAD_WHEN_DAMAGED);
    EXPECT_EQ(stone.m_flags.ToText(), "Grey,Hard");
    EXPECT_EQ(stone.m_fullHealth, 100.0f);
    EXPECT_TRUE(stone.m_properties.IsEmpty());
    // A material has no position, so asking it for bounds must raise the failure that
    // CatchVornFailure catches.
    CatchVornFailure([&] { stone.GetBounds(); });
}

TEST_F(QuillonTileTest, TakesItsMaterialFoundWithoutRegardToCaseAndItsOwnProperties)
{
    // "STONE" still resolves to the material Stone. The Properties written here belong to the
    // tile, and the material keeps its own values, which the check on the material's
    // BlocksAllEntities shows.
    QuillonTile tile = ReadTile("<Tile position=\"3,-2\" tileMaterial=\"STONE\"><Properties>"
                                "<BlocksAllEntities value=\"false\"/><Glows value=\"yes\"/></Properties></Tile>");

    EXPECT_EQ(tile.m_name, "Stone");
    // Stone is the first entry in Basic's material table.
    EXPECT_EQ(tile.m_materialIndex, 0);
    EXPECT_EQ(tile.m_position, IntVector2(3, -2));
    EXPECT_EQ(PropertyOf(tile.GetTileProperties(), "BlocksAllEntities"), "false");
    EXPECT_EQ(PropertyOf(tile.GetTileProperties(), "Glows"), "yes");
    EXPECT_EQ(PropertyOf(MaterialNamed("Stone").m_materialProperties, "BlocksAllEntities"), "true");
    EXPECT_EQ(tile.m_flags.ToText(), "Grey,Hard");
    EXPECT_EQ(tile.m_baseImage.textureMin, MaterialNamed("Stone").m_baseImage.textureMin);
    // The bounds are a unit box centred on the cell: (3,-2) minus and plus 0.5 gives (2.5,-2.5) to
    // (3.5,-1.5).
    EXPECT_EQ(tile.GetBounds(), AABB2(2.5f, -2.5f, 3.5f, -1.5f));
    std::vector<std::string> lines;
    tile.GetDebugTextLines(lines);
    // The health line uses the material's full health of 100 for both the current and the maximum
    // value.
    EXPECT_EQ(lines, (std::vector<std::string>{"Tile: Stone (at 3,-2)", "health: 100 / 100", "flags: Grey,Hard"}));
}

TEST_F(QuillonTileTest, NumbersTilesInTheOrderTheyAreRead)
{
    // Tile numbers come from a counter shared by the whole process, so the test starts from its
    // current value and not from a fixed one.
    const int next = GetNextTileNumber();

    QuillonTile first = ReadTile("<Tile position=\"0,0\" tileMaterial=\"Ladder\"/>");
    QuillonTile second = ReadTile("<Tile position=\"1,0\" tileMaterial=\"Ladder\"/>");

    EXPECT_EQ(first.m_tileNumber, next);
    EXPECT_EQ(second.m_tileNumber, next + 1);
    EXPECT_EQ(GetNextTileNumber(), next + 2);
}

TEST_F(QuillonTileTest, RefusesAnEmptyOrUnknownMaterialNamingTheMapTheCellAndTheFile)
{
    // An empty name is refused before any lookup, with its own message, which differs from the
    // unknown-name message below.
    VornException empty = CatchVornFailure([&] { ReadTile("<Tile position=\"0,0\" tileMaterial=\"\"/>"); });
    EXPECT_NE(empty.m_message.find("ERROR: required 'tileMaterial' attribute for <Tile> element was empty!"),
              std::string::npos);

    VornException unknown = CatchVornFailure([&] { ReadTile("<Tile position=\"4,7\" tileMaterial=\"Lava\"/>"); });

    EXPECT_EQ(unknown.m_caption, "Invalid Tile Material!");
    // The message names the map, the material, the cell and the data file path under "data/", in
    // this exact layout.
    EXPECT_EQ(unknown.m_message,
              "Error in map \"Cave\"!\n\nINVALID TILE MATERIAL Lava at (4,7)\n\nThere is no tileMaterial called "
              "\"Lava\".\n\nYou can either:\n  1. Change the \"Lava\" tile in Cave to a valid name\n         or\n  2. "
              "Create a new TileMaterial called \"Lava\" in TileMaterials.xml\n\n--------------------\nFile = "
              "data/gamecode/Basic/Maps/Cave.Map.xml");
}

// The blocking and climbing rules read the tile's properties; Door's material has none, so it blocks
// everyone and lets nobody climb until the tile's own properties say otherwise.
TEST_F(QuillonTileTest, BlocksAndLetsClimbAsItsPropertiesSayForTheEntitysFlags)
{
    // Each case gives the XML placed inside Properties, the flag list applied to the entity, and
    // the expected pass and climb results.
    struct Case
    {
        const char* properties;
        const char* flags;
        bool passes;
        bool climbs;
    };
    // Worked cases: "FALSE" counts as false, but "no" does not, so that tile still blocks. "heavy"
    // matches the flag Heavy. An empty flag condition blocks even an entity with no flags.
    // BlocksAllEntities set to true blocks whatever the flag rule says. For climbing only "true"
    // in any case allows it, and a flag rule such as "!Heavy" allows climbing on its own.
    const Case cases[] = {
        {"", "", false, false},
        {"<BlocksAllEntities value=\"false\"/>", "", true, false},
        {"<BlocksAllEntities value=\"FALSE\"/>", "Heavy", true, false},
        {"<BlocksAllEntities value=\"no\"/>", "", false, false},
        {"<BlocksAllEntities value=\"false\"/><BlocksEntitiesWithFlags value=\"heavy\"/>", "Heavy", false, false},
        {"<BlocksAllEntities value=\"false\"/><BlocksEntitiesWithFlags value=\"heavy\"/>", "Light", true, false},
        {"<BlocksAllEntities value=\"false\"/><BlocksEntitiesWithFlags value=\"\"/>", "", false, false},
        {"<BlocksAllEntities value=\"true\"/><BlocksEntitiesWithFlags value=\"!Heavy\"/>", "Heavy", false, false},
        {"<BlocksEntitiesWithFlags value=\"Ghost\"/>", "", false, false},
        {"<AllowsClimbing value=\"TRUE\"/>", "", false, true},
        {"<AllowsClimbing value=\"yes\"/>", "", false, false},
        {"<AllowsClimbing value=\"false\"/><AllowsClimbingForEntitiesWithFlags value=\"Climber\"/>", "Climber", false,
         true},
        {"<AllowsClimbing value=\"false\"/><AllowsClimbingForEntitiesWithFlags value=\"Climber\"/>", "", false, false},
        {"<AllowsClimbingForEntitiesWithFlags value=\"!Heavy\"/>", "", false, true},
    };
    for (const Case& c : cases) {
        QuillonTile tile = ReadTile(std::string("<Tile position=\"0,0\" tileMaterial=\"Door\"><Properties>") +
                                    c.properties + "</Properties></Tile>");
        // Any entity type will do here, because only the flags applied on the next line decide
        // these results.
        QuillonEntity entity(m_basic->GetEntityTypes()[0], Vector2());
        entity.m_flags.ApplyFlagList(c.flags);

        // The streamed text names the failing case, since the loop otherwise reports every case
        // alike.
        EXPECT_EQ(tile.LetsEntityPass(entity), c.passes) << c.properties << " / " << c.flags;
        EXPECT_EQ(tile.AllowsClimbingFor(entity), c.climbs) << c.properties << " / " << c.flags;
    }
}

TEST_F(QuillonTileTest, FollowsItsPropertiesWhenTheyChange)
{
    // Ladder's material sets BlocksAllEntities to false, so a heavy entity passes before any
    // change.
    QuillonTile tile = ReadTile("<Tile position=\"0,0\" tileMaterial=\"Ladder\"/>");
    QuillonEntity heavy(m_basic->GetEntityTypes()[0], Vector2());
    heavy.m_flags.AddFlag("Heavy");
    ASSERT_TRUE(tile.LetsEntityPass(heavy));

    // A key written in lower case still takes effect on the matching property.
    tile.SetTileProperty("blocksentitieswithflags", "Heavy");
    EXPECT_FALSE(tile.LetsEntityPass(heavy));
    // This replaces the value set two lines above under a differently cased key, and Ghost does
    // not match Heavy, so the entity passes again.
    tile.SetTileProperty("BlocksEntitiesWithFlags", "Ghost");
    EXPECT_TRUE(tile.LetsEntityPass(heavy));
    // "True" counts as true and blocks everyone, whatever the flag rule says.
    tile.SetTileProperty("BlocksAllEntities", "True");
    EXPECT_FALSE(tile.LetsEntityPass(heavy));
    tile.SetTileProperty("AllowsClimbing", "never");
    EXPECT_FALSE(tile.AllowsClimbingFor(heavy));
    // Changes made through SetTileProperty stay on the tile, and the shared material is unchanged.
    EXPECT_EQ(PropertyOf(MaterialNamed("Ladder").m_materialProperties, "BlocksAllEntities"), "false");
}

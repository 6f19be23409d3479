/*
 * Checks how the Basic game's sprite sheets divide their images into cells and how
 * ReadSpriteReference fills a SpriteReference from an element: the cell's texture box, blend
 * factors, tint and colour shift. It also checks the errors for an unknown attribute and for
 * sheets without cells or without a required attribute. The fixture loads the game in SetUp and
 * copies its sheets. Read takes a starting reference by value, so a test can see which fields an
 * element leaves as they were.
 */
#include "gamecode/GameTestSupport.h"

#include "gamecode/Sprites/SpriteSheet.h"

namespace {

// The Basic game's sheets: Tiles is 8 x 4, Wide is 2 x 2 with cells of 0.25 x 0.5, Blank has no image.
class SpriteSheetTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Copies the sheets out of the game, so every Read in a test looks up the same three
        // sheets.
        m_sheets = LoadGame("gamecode/Basic").GetSpriteSheets();
    }

    SpriteReference Read(const std::string& element, SpriteReference reference = SpriteReference())
    {
        ReadSpriteReference(TestFile(), m_sheets, ParseElement(element), reference);
        return reference;
    }

    std::vector<SpriteSheet> m_sheets;
};

} // namespace

TEST_F(SpriteSheetTest, DividesTheImageIntoCellsByItsSpriteArray)
{
    ASSERT_EQ(m_sheets.size(), 3u);
    EXPECT_EQ(m_sheets[0].name, "Tiles");
    EXPECT_EQ(m_sheets[0].spriteArray, IntVector2(8, 4));
    // Cell size is the texture's full width and height of 1 divided by the counts: 1/8 across and
    // 1/4 down for Tiles.
    EXPECT_EQ(m_sheets[0].cellSize, Vector2(0.125f, 0.25f));
    EXPECT_EQ(m_sheets[1].cellSize, Vector2(0.25f, 0.5f));
    EXPECT_EQ(m_sheets[2].texture, nullptr);
}

// Each side moves inwards by 1/8192, so neighbouring cells never bleed in.
TEST_F(SpriteSheetTest, GivesACellItsBoxInsetByAnEightThousandOneHundredAndNinetySecond)
{
    SpriteReference reference = Read("<BaseImage spriteSheet=\"tiles\" spriteCoords=\"3,1\"/>");

    // Cell (3,1) of Tiles spans 3/8 to 4/8 across and 1/4 to 2/4 down; moving in by 1/8192 =
    // 0.0001220703125 gives 0.375 + 0.0001220703125 at the minimum and 0.5 - 0.0001220703125 at
    // the maximum.
    EXPECT_EQ(reference.textureMin, Vector2(0.3751220703125f, 0.2501220703125f));
    EXPECT_EQ(reference.textureMax, Vector2(0.4998779296875f, 0.4998779296875f));

    reference = Read("<BaseImage spriteSheet=\"Wide\" spriteCoords=\"1,1\"/>");
    EXPECT_EQ(reference.textureMin, Vector2(0.2501220703125f, 0.5001220703125f));
    EXPECT_EQ(reference.textureMax, Vector2(0.4998779296875f, 0.9998779296875f));
}

TEST_F(SpriteSheetTest, KeepsTheBoxWithoutCellOrKnownSheet)
{
    // A box set earlier must survive a missing cell, a negative cell, an unknown sheet, no
    // attributes, and an empty node.
    SpriteReference earlier;
    earlier.textureMin = Vector2(0.5f, 0.5f);
    for (const char* element : {"<BaseImage spriteSheet=\"Tiles\"/>",
                                "<BaseImage spriteSheet=\"Tiles\" "
                                "spriteCoords=\"-1,2\"/>",
                                "<BaseImage spriteSheet=\"Missing\" spriteCoords=\"1,1\"/>", "<BaseImage/>"}) {
        EXPECT_EQ(Read(element, earlier).textureMin, Vector2(0.5f, 0.5f)) << element;
    }
    SpriteReference untouched = earlier;
    ReadSpriteReference(TestFile(), m_sheets, XMLNode::EmptyNode(), untouched);
    EXPECT_EQ(untouched.textureMin, Vector2(0.5f, 0.5f));
}

TEST_F(SpriteSheetTest, ReadsBlendModeTintAndColourShiftResettingAbsentOnes)
{
    // Every field starts away from its default, so each case shows what an absent attribute
    // resets: tint goes to white and colour shift to 0, while the factors stay BLEND_ZERO without
    // a blendMode.
    SpriteReference before;
    before.tint = Rgba::RED;
    before.colorShift = 5;
    before.sourceFactor = BLEND_ZERO;
    before.destinationFactor = BLEND_ZERO;
    struct Case
    {
        const char* element;
        BlendFactor source;
        BlendFactor destination;
        Rgba tint;
        int colorShift;
    };
    // blendMode is matched with case: add gives additive factors but Add gives ordinary alpha
    // blending. colorShift reads a leading number, so x7 gives 0 and -3 pixels gives -3.
    const Case cases[] = {
        {"<BaseImage/>", BLEND_ZERO, BLEND_ZERO, Rgba::WHITE, 0},
        {"<BaseImage blendMode=\"add\" tint=\"0,128,255\" colorShift=\"12\"/>", BLEND_SRC_ALPHA, BLEND_ONE,
         Rgba(0, 128, 255), 12},
        {"<BaseImage blendMode=\"Add\"/>", BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, Rgba::WHITE, 0},
        {"<BaseImage blendMode=\"multiply\" colorShift=\"x7\"/>", BLEND_ZERO, BLEND_SRC_COLOR, Rgba::WHITE, 0},
        {"<BaseImage colorShift=\"-3 pixels\"/>", BLEND_ZERO, BLEND_ZERO, Rgba::WHITE, -3},
    };
    for (const Case& c : cases) {
        SpriteReference reference = Read(c.element, before);
        EXPECT_EQ(reference.sourceFactor, c.source) << c.element;
        EXPECT_EQ(reference.destinationFactor, c.destination) << c.element;
        EXPECT_TRUE(SameColor(reference.tint, c.tint)) << c.element;
        EXPECT_EQ(reference.colorShift, c.colorShift) << c.element;
    }
}

TEST_F(SpriteSheetTest, RefusesAnAttributeOutsideTheList)
{
    // A reference's attributes are checked against an allowed list, and frame is not on it.
    VornException failure = CatchVornFailure([&] { Read("<BaseImage spriteSheet=\"Tiles\" frame=\"2\"/>"); });

    EXPECT_NE(failure.m_message.find("had illegal attribute \"frame\""), std::string::npos) << failure.m_message;
}

// A sheet of no cells across or down would have cells of infinite size.
TEST(SpriteSheet, RefusesASpriteArrayWithoutCells)
{
    // A count of zero or below on either axis is refused, and so is a lone 0.
    for (const char* spriteArray : {"0,4", "4,-1", "0"}) {
        XMLNode element =
            ParseElement(std::string("<SpriteSheet name=\"Bad\" image=\"\" spriteArray=\"") + spriteArray + "\"/>");

        VornException failure =
            CatchVornFailure([&] { ReadSpriteSheet(element, TestFile("gamecode/Bad/Sprites.xml"), "gamecode/Bad"); });

        EXPECT_EQ(failure.m_caption, XML_DATA_FILE_ERROR_CAPTION);
        EXPECT_NE(failure.m_message.find(std::string("ERROR: spriteArray \"") + spriteArray +
                                         "\" must have at least one cell across and one down!"),
                  std::string::npos)
            << failure.m_message;
        EXPECT_NE(failure.m_message.find("data/gamecode/Bad/Sprites.xml"), std::string::npos);
        EXPECT_NE(failure.m_message.find("<SpriteSheet>"), std::string::npos);
    }
}

TEST(SpriteSheet, RequiresNameImageAndSpriteArray)
{
    // spriteArray is left out, and the message lists it among the required attributes.
    XMLNode element = ParseElement("<SpriteSheet name=\"Half\" image=\"x.png\"/>");

    VornException failure = CatchVornFailure([&] { ReadSpriteSheet(element, TestFile(), "gamecode/Any"); });

    EXPECT_NE(failure.m_message.find("lacks the following required attribute(s): spriteArray"), std::string::npos)
        << failure.m_message;
}

// Sprite references drawn for real on the test window and read back: a cell of a real tileset texel for
// texel, and the tests' flat-coloured sprites (tests/data/gamecode/Flat) found by their colours.
#include "gamecode/GameTestSupport.h"

#include "gamecode/Sprites/SpriteSheet.h"

#include "Renderer/TextureTestSupport.h"

namespace {

constexpr int CELL_PIXELS = 32;

class SpriteDrawing : public TexturesOnWindow
{
protected:
    SpriteReference ReadReference(const std::vector<SpriteSheet>& sheets, const std::string& element)
    {
        SpriteReference reference;
        ReadSpriteReference(TestFile(), sheets, ParseElement(element), reference);
        return reference;
    }
};

} // namespace

// floor.png (from a Debian game's data, see data/Global/SpriteSheets/README.md) is 32 x 30 cells of 32
// pixels; cell (12, 6) drawn 32 pixels wide shows the file's pixels 384..415 across and 192..223 down.
TEST_F(SpriteDrawing, DrawsOneCellOfARealTilesetTexelForTexel)
{
    XMLNode element = ParseElement("<SpriteSheet name=\"Floor\" image=\"GLOBAL:floor.png\" spriteArray=\"32,30\"/>");
    std::vector<SpriteSheet> sheets = {ReadSpriteSheet(element, TestFile(), "gamecode/Unused")};
    ASSERT_NE(sheets[0].texture, nullptr);
    SpriteReference reference = ReadReference(sheets, "<BaseImage spriteSheet=\"floor\" spriteCoords=\"12,6\"/>");

    DrawSpriteReference(reference, AABB2(100.0f, 50.0f, 100.0f + CELL_PIXELS, 50.0f + CELL_PIXELS));
    ReadPixels();

    std::unique_ptr<Image> image = LoadImageOf("Global/SpriteSheets/floor.png");
    ASSERT_NE(image, nullptr);
    int differing = 0;
    for (int y = 0; y < CELL_PIXELS; ++y) {
        for (int x = 0; x < CELL_PIXELS; ++x) {
            Rgba expected = GetBlendedImagePixel(*image, 12 * CELL_PIXELS + x, 6 * CELL_PIXELS + y, BACKGROUND);
            differing += IsColorNear(PixelAt(100 + x, 50 + y), expected, 2) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(IsColorNear(PixelAt(99, 50), BACKGROUND, 0));
    EXPECT_TRUE(IsColorNear(PixelAt(100 + CELL_PIXELS, 50), BACKGROUND, 0));
}

TEST_F(SpriteDrawing, DrawsFlatColouredSpritesInTheirColoursWithTintAndBlendMode)
{
    XMLNode element = ParseElement("<SpriteSheet name=\"Demo\" image=\"Flat.png\" spriteArray=\"8,4\"/>");
    std::vector<SpriteSheet> sheets = {ReadSpriteSheet(element, TestFile(), "gamecode/Flat")};
    ASSERT_NE(sheets[0].texture, nullptr);
    struct Case
    {
        const char* reference;
        Rgba expected;
    };
    const Case cases[] = {
        {"<BaseImage spriteSheet=\"Demo\" spriteCoords=\"0,0\"/>", Rgba(139, 90, 43)},
        {"<BaseImage spriteSheet=\"Demo\" spriteCoords=\"0,1\"/>", Rgba(50, 110, 230)},
        {"<BaseImage spriteSheet=\"Demo\" spriteCoords=\"1,1\" tint=\"255,255,255,128\"/>",
         Rgba((220 * 128 + 10 * 127 + 127) / 255, (50 * 128 + 20 * 127 + 127) / 255,
              (50 * 128 + 30 * 127 + 127) / 255)},
        {"<BaseImage spriteSheet=\"Demo\" spriteCoords=\"2,1\" blendMode=\"add\"/>", Rgba(10, 240, 250)},
        {"<BaseImage spriteSheet=\"Demo\" spriteCoords=\"2,0\" blendMode=\"multiply\"/>",
         Rgba(10 * 230 / 255, 20 * 200 / 255, 30 * 40 / 255)},
        // A cell outside the table is transparent.
        {"<BaseImage spriteSheet=\"Demo\" spriteCoords=\"7,3\"/>", BACKGROUND},
        // No sheet: no texture, nothing drawn.
        {"<BaseImage spriteCoords=\"0,0\"/>", BACKGROUND},
    };
    float x = 10.0f;
    for (const Case& c : cases) {
        DrawSpriteReference(ReadReference(sheets, c.reference), AABB2(x, 300.0f, x + 64.0f, 364.0f));
        x += 70.0f;
    }
    ReadPixels();

    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(IsColorNear(PixelAt(10 + 70 * static_cast<int>(i) + 32, 332), cases[i].expected, 2))
            << cases[i].reference;
    }
}

// An image the renderer cannot load (missing, or no image at all) would leave every sprite of the sheet
// invisible: a data error of the sprite file naming the sheet and the image's path. An empty image text
// stays a sheet without a texture.
TEST_F(SpriteDrawing, RefusesASheetWhoseImageCannotBeLoadedNamingSheetAndImage)
{
    struct Case
    {
        const char* image;
        const char* shownPath;
    };
    const Case cases[] = {
        {"Missing.png", "data/gamecode/Quest/SpriteSheets/Missing.png"},
        {"global:Missing.png", "data/Global/SpriteSheets/Missing.png"},
        {"GLOBAL:README.md", "data/Global/SpriteSheets/README.md"},
    };
    const VornPath spritesFile = TestFile("gamecode/Quest/Sprites.xml");
    for (const Case& c : cases) {
        XMLNode element =
            ParseElement(std::string("<SpriteSheet name=\"Tiles\" image=\"") + c.image + "\" spriteArray=\"4,4\"/>");
        const VornException failure =
            CatchVornFailure([&] { ReadSpriteSheet(element, spritesFile, "gamecode/Quest"); });
        EXPECT_EQ(failure.m_caption, XML_DATA_FILE_ERROR_CAPTION) << c.image;
        EXPECT_NE(failure.m_message.find("data/gamecode/Quest/Sprites.xml"), std::string::npos) << failure.m_message;
        EXPECT_NE(failure.m_message.find(std::string("ERROR: the image of sprite sheet \"Tiles\" could not be "
                                                     "loaded from ") +
                                         c.shownPath + "!"),
                  std::string::npos)
            << failure.m_message;
        EXPECT_NE(failure.m_message.find("<SpriteSheet"), std::string::npos) << failure.m_message;
    }
    XMLNode noImage = ParseElement("<SpriteSheet name=\"Blank\" image=\"\" spriteArray=\"1,1\"/>");
    EXPECT_EQ(ReadSpriteSheet(noImage, spritesFile, "gamecode/Quest").texture, nullptr);
}

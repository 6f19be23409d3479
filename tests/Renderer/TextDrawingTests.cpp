// Text drawn through the OpenGL renderer in window pixels, each glyph quad a solid rectangle in the text's
// colour (TextOnWindowFixture.h), exactly where the layout rules put it, and nothing else coloured. The test
// font (FontTestSupport.h) at height 20: 'a' covers 5..15 of its 20 units, 'b' all 20. The last test draws
// the shipped main font's real glyph pictures.
#include "Core/Files/VornPath.h"
#include "Core/Media/FontDescriptor.h"
#include "Core/Media/Image.h"
#include "Core/VornCore.h"
#include "ImageStudio/VornImageStudioBasic_LibPNG.h"
#include "Renderer/TextLayout.h"

#include "TextOnWindowFixture.h"

#include "support/ManualTimeSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const Rgba TEXT_COLOR{250, 40, 40};

} // namespace

// Bottom and Right: the text's top-left corner at the position.
TEST_F(TextOnWindow, DrawTextPutsEachGlyphWhereThePenWalkSays)
{
    m_renderer.DrawText(&m_font, Vector2(100.0f, 100.0f), "abab", 20.0f, TEXT_COLOR, VALIGN_BOTTOM, HALIGN_RIGHT);
    ExpectOnlyTheQuadsColored(AABB2(80.0f, 80.0f, 200.0f, 140.0f),
                              {AABB2(105.0f, 100.0f, 115.0f, 120.0f), AABB2(120.0f, 100.0f, 140.0f, 120.0f),
                               AABB2(145.0f, 100.0f, 155.0f, 120.0f), AABB2(160.0f, 100.0f, 180.0f, 120.0f)},
                              TEXT_COLOR);
}

// Top and Left: the text ends at the position's x and sits above its y.
TEST_F(TextOnWindow, DrawTextWithTopLeftEndsAboveAndLeftOfThePosition)
{
    m_renderer.DrawText(&m_font, Vector2(300.0f, 200.0f), "ab", 20.0f, TEXT_COLOR, VALIGN_TOP, HALIGN_LEFT);
    ExpectOnlyTheQuadsColored(AABB2(240.0f, 160.0f, 320.0f, 220.0f),
                              {AABB2(265.0f, 180.0f, 275.0f, 200.0f), AABB2(280.0f, 180.0f, 300.0f, 200.0f)},
                              TEXT_COLOR);
}

// A descriptor finds its font through the current renderer, the one on the window; one that found none
// draws nothing.
TEST_F(TextOnWindow, Draw2dTextPutsTheTopLeftCornerAtThePosition)
{
    FontDescriptor tooEarly("Test", 20, false, false);
    m_renderer.AddFontToRegistry("Test", std::make_unique<BitmapFont>(m_font));
    FontDescriptor descriptor("Test", 20, false, false);
    ASSERT_NE(descriptor.GetFont(), nullptr);
    m_renderer.Draw2dText(&descriptor, Vector2(100.0f, 100.0f), "ab", TEXT_COLOR);
    m_renderer.Draw2dText(&tooEarly, Vector2(100.0f, 150.0f), "ab", TEXT_COLOR);
    ExpectOnlyTheQuadsColored(AABB2(80.0f, 80.0f, 200.0f, 200.0f),
                              {AABB2(105.0f, 100.0f, 115.0f, 120.0f), AABB2(120.0f, 100.0f, 140.0f, 120.0f)},
                              TEXT_COLOR);
}

// The default font, "Tahoma" at 18, is asked for when the renderer starts, before any font is loaded: text
// drawn without a font shows nothing until a font of that name is registered, and then uses it.
TEST_F(TextOnWindow, Draw2dTextWithoutAFontUsesTheDefaultFontOnceOneOfItsNameIsRegistered)
{
    m_renderer.Draw2dText(nullptr, Vector2(100.0f, 150.0f), "bb", TEXT_COLOR);
    m_renderer.AddFontToRegistry("Tahoma", std::make_unique<BitmapFont>(m_font));
    m_renderer.Draw2dText(nullptr, Vector2(100.0f, 100.0f), "bb", TEXT_COLOR);
    ExpectOnlyTheQuadsColored(AABB2(80.0f, 80.0f, 200.0f, 200.0f),
                              {AABB2(100.0f, 100.0f, 118.0f, 118.0f), AABB2(118.0f, 100.0f, 136.0f, 118.0f)},
                              TEXT_COLOR);
}

// Twice as wide as the box: drawn at half the height, centred vertically, starting at the box's left.
TEST_F(TextOnWindow, DrawTextInBoxShrinksTheTextToTheBox)
{
    AABB2 cursor(-1.0f, -1.0f, -1.0f, -1.0f);
    m_renderer.DrawTextInBox(&m_font, AABB2(300.0f, 200.0f, 340.0f, 260.0f), "ab", 40.0f, TEXT_COLOR, VALIGN_CENTER,
                             HALIGN_LEFT, TEXT_DRAW_SHRINK, 1, &cursor);
    ExpectOnlyTheQuadsColored(AABB2(280.0f, 180.0f, 360.0f, 280.0f),
                              {AABB2(305.0f, 220.0f, 315.0f, 240.0f), AABB2(320.0f, 220.0f, 340.0f, 240.0f)},
                              TEXT_COLOR);
    EXPECT_EQ(cursor, AABB2(320.0f, 220.0f, 340.0f, 240.0f));

    AABB2 untouched(-1.0f, -1.0f, -1.0f, -1.0f);
    m_renderer.DrawTextInBox(&m_font, AABB2(300.0f, 200.0f, 340.0f, 260.0f), "ab", 40.0f, TEXT_COLOR, VALIGN_CENTER,
                             HALIGN_LEFT, TEXT_DRAW_SHRINK, -1, &untouched);
    EXPECT_EQ(untouched, AABB2(-1.0f, -1.0f, -1.0f, -1.0f));
}

TEST_F(TextOnWindow, DrawTextInBoxClipsGlyphsWhollyOutsideTheBox)
{
    m_renderer.DrawTextInBox(&m_font, AABB2(100.0f, 100.0f, 130.0f, 200.0f), "abab", 20.0f, TEXT_COLOR, VALIGN_TOP,
                             HALIGN_LEFT, TEXT_DRAW_CLIP, -1, nullptr);
    ExpectOnlyTheQuadsColored(AABB2(80.0f, 80.0f, 200.0f, 140.0f),
                              {AABB2(105.0f, 100.0f, 115.0f, 120.0f), AABB2(120.0f, 100.0f, 140.0f, 120.0f)},
                              TEXT_COLOR);
}

// 600 glyphs, one pixel column each, are more than one vertex buffer holds (333 glyphs): every column is
// drawn all the same, by DrawText and by DrawTextInBox alike.
TEST_F(TextOnWindow, TextLongerThanAVertexBufferDrawsEveryGlyph)
{
    const std::string text(600, 'n');
    m_renderer.DrawText(&m_font, Vector2(20.0f, 100.0f), text, 8.0f, TEXT_COLOR, VALIGN_BOTTOM, HALIGN_RIGHT);
    m_renderer.DrawTextInBox(&m_font, AABB2(20.0f, 300.0f, 620.0f, 308.0f), text, 8.0f, TEXT_COLOR, VALIGN_TOP,
                             HALIGN_LEFT, TEXT_DRAW_OVERRUN, -1, nullptr);
    ExpectOnlyTheQuadsColored(AABB2(10.0f, 96.0f, 630.0f, 112.0f), {AABB2(20.0f, 100.0f, 620.0f, 108.0f)}, TEXT_COLOR);
    ExpectOnlyTheQuadsColored(AABB2(10.0f, 296.0f, 630.0f, 312.0f), {AABB2(20.0f, 300.0f, 620.0f, 308.0f)}, TEXT_COLOR);
}

// DrawText leaves out a line that starts below the virtual screen or ends two heights above its top,
// whatever the projection shows.
TEST_F(TextOnWindow, DrawTextSkipsLinesOffTheVirtualScreen)
{
    const float screenBottom = static_cast<float>(GetTestApplication().GetVirtualScreenSize().y);
    m_renderer.SetOrtho(0.0f, screenBottom - 40.0f, 640.0f, screenBottom + 440.0f);
    m_renderer.DrawText(&m_font, Vector2(100.0f, screenBottom + 1.0f), "b", 20.0f, TEXT_COLOR, VALIGN_BOTTOM,
                        HALIGN_RIGHT);
    m_renderer.DrawText(&m_font, Vector2(200.0f, screenBottom), "b", 20.0f, TEXT_COLOR, VALIGN_BOTTOM, HALIGN_RIGHT);
    ExpectOnlyTheQuadsColored(AABB2(80.0f, 0.0f, 240.0f, 100.0f), {AABB2(200.0f, 40.0f, 220.0f, 60.0f)}, TEXT_COLOR);

    m_renderer.Clear(BACKGROUND);
    m_renderer.SetOrtho(0.0f, -60.0f, 640.0f, 420.0f);
    m_renderer.DrawText(&m_font, Vector2(100.0f, -41.0f), "b", 20.0f, TEXT_COLOR, VALIGN_BOTTOM, HALIGN_RIGHT);
    m_renderer.DrawText(&m_font, Vector2(200.0f, -40.0f), "b", 20.0f, TEXT_COLOR, VALIGN_BOTTOM, HALIGN_RIGHT);
    ExpectOnlyTheQuadsColored(AABB2(80.0f, 0.0f, 240.0f, 100.0f), {AABB2(200.0f, 20.0f, 220.0f, 40.0f)}, TEXT_COLOR);
}

// The renderer's start-up makes the default descriptor, which finds no font while none of its name is
// loaded; Draw2dText without a descriptor then draws nothing.
TEST_F(TextOnWindow, StartupMakesATahomaDefaultFontThatFindsNoFontYet)
{
    FontDescriptor* defaultFont = m_renderer.GetDefaultFont();
    ASSERT_NE(defaultFont, nullptr);
    EXPECT_EQ(defaultFont->GetName(), "Tahoma");
    EXPECT_EQ(defaultFont->GetHeight(), 18);
    EXPECT_FALSE(defaultFont->IsBold() || defaultFont->IsItalic());
    EXPECT_EQ(defaultFont->GetFont(), nullptr);
    m_renderer.Draw2dText(nullptr, Vector2(100.0f, 100.0f), "ab", TEXT_COLOR);
    ExpectOnlyTheQuadsColored(AABB2(80.0f, 80.0f, 200.0f, 140.0f), {}, TEXT_COLOR);
}

namespace {

// A core made before the renderer starts, so the renderer registers its "BitmapFont" loader with it.
class RendererWithCore : public TextOnWindow
{
protected:
    VornCore m_core{std::make_unique<ManualTimeSystem>()};
};

} // namespace

TEST_F(RendererWithCore, LoadsBitmapFontFilesThroughTheCore)
{
    TemporaryFolder folder;
    folder.AddFile("Small.Font.xml", "<BitmapFont name=\"Small\"><Character ascii=\"65\" textureSheet=\"0\" "
                                     "B-spacing=\"0.75\"/></BitmapFont>");
    const VornPath file(PATH_KIND_AS_IS, folder.GetPath("Small.Font.xml"));
    EXPECT_TRUE(m_core.LoadXMLFile(file));
    BitmapFont* font = m_renderer.FindFont("small");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetGlyph('A').bSpacing, 0.75f);

    m_console.Clear();
    EXPECT_FALSE(m_core.LoadXMLFile(file));
    EXPECT_EQ(m_renderer.FindFont("small"), font);
    EXPECT_TRUE(m_console.Contains("Failed to load Small because it was already loaded.\n")) << m_console.GetAllText();
}

namespace {

// The colour a sheet texel shows in the text's colour over the background, blended by its alpha.
Rgba BlendTexel(const Image& sheet, int x, int y, const Rgba& color, const Rgba& background)
{
    const int alpha = sheet.GetRow(y)[x * 4 + 3];
    auto blend = [alpha](int source, int destination) {
        return static_cast<unsigned char>((source * alpha + destination * (255 - alpha) + 127) / 255);
    };
    return Rgba(blend(color.r, background.r), blend(color.g, background.g), blend(color.b, background.b));
}

} // namespace

// The shipped main font at its own pixel height (32): the first glyph shows its picture on the sheet texel
// for texel; every glyph with a picture leaves ink, and no ink falls outside the glyph quads.
TEST_F(TextOnWindow, MainFontDrawsItsGlyphPicturesInsideTheirQuads)
{
    m_renderer.textureForEveryTexture = TestRenderer::NO_TEXTURE;
    VornImageStudioBasic_LibPNG imageLoader;
    BitmapFont* font = LoadShippedMainFont(m_renderer);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->GetSheetTexture(0), nullptr);
    std::unique_ptr<Image> sheet =
        imageLoader.LoadImage(VornPath(PATH_KIND_AS_IS, GetRepositoryRoot() + "/data/Global/Fonts/MainFont_EN_00.png"));
    ASSERT_NE(sheet, nullptr);

    const std::string text = "Hi, Quillon!";
    const Vector2 start(100.0f, 100.0f);
    m_renderer.DrawText(font, start, text, 32.0f, Rgba::WHITE, VALIGN_BOTTOM, HALIGN_RIGHT);
    ReadPixels();

    const BitmapFontGlyph& first = font->GetGlyph('H');
    const int left = 100 + static_cast<int>(first.aSpacing * 32.0f);
    const int sheetLeft = static_cast<int>(first.textureMins.x * 512.0f);
    const int sheetTop = static_cast<int>(first.textureMins.y * 256.0f);
    int mismatches = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < static_cast<int>(first.bSpacing * 32.0f); ++x) {
            Rgba expected = BlendTexel(*sheet, sheetLeft + x, sheetTop + y, Rgba::WHITE, BACKGROUND);
            mismatches += !IsColorNear(PixelAt(left + x, 100 + y), expected, 2);
        }
    }
    EXPECT_EQ(mismatches, 0);

    std::vector<std::vector<GlyphQuad>> quads;
    GatherGlyphQuadsBySheet(*font, start, text, 32.0f, quads);
    ASSERT_EQ(quads.size(), 1u);
    auto isInQuad = [&](const GlyphQuad& quad, int x, int y) {
        return x + 0.5f > quad.minX && x + 0.5f < quad.maxX && y + 0.5f > quad.minY && y + 0.5f < quad.maxY;
    };
    int strayInk = 0;
    for (int y = 90; y < 142; ++y) {
        for (int x = 90; x < 400; ++x) {
            bool isInside = false;
            for (const GlyphQuad& quad : quads[0]) {
                isInside = isInside || isInQuad(quad, x, y);
            }
            strayInk += !isInside && !IsColorNear(PixelAt(x, y), BACKGROUND, 0);
        }
    }
    EXPECT_EQ(strayInk, 0);
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] == ' ') {
            continue; // the space's picture is blank
        }
        const GlyphQuad& quad = quads[0][index];
        int ink = 0;
        for (int y = 100; y < 132; ++y) {
            for (int x = static_cast<int>(quad.minX); x < static_cast<int>(quad.maxX) + 1; ++x) {
                ink += isInQuad(quad, x, y) && PixelAt(x, y).r > 128;
            }
        }
        EXPECT_GT(ink, 0) << "'" << text[index] << "' at " << quad.minX;
    }
}

// The shipped default font, loaded as the program's start-up script loads it, is the main font's glyphs under
// the name the overlays ask for: a descriptor made after the load finds it, and its text is the main font's,
// pixel for pixel.
TEST_F(RendererWithCore, ShippedDefaultFontDrawsTheMainFontsGlyphsUnderItsOwnName)
{
    m_renderer.textureForEveryTexture = TestRenderer::NO_TEXTURE;
    VornImageStudioBasic_LibPNG imageLoader; // the glyph sheets' decoder
    BitmapFont* mainFont = LoadShippedMainFont(m_renderer);
    {
        WorkingFolderChange repositoryRoot(GetRepositoryRoot());
        EXPECT_TRUE(m_core.LoadXMLFile(VornPath(PATH_KIND_DATA, "Global/Fonts/Tahoma.BitmapFont.xml")));
        UploadFontSheets(m_renderer.FindFont("Tahoma"));
    }
    ASSERT_NE(mainFont, nullptr);
    const FontDescriptor descriptor("Tahoma", 18, false, false);
    ASSERT_NE(descriptor.GetFont(), nullptr);
    ASSERT_NE(descriptor.GetFont()->GetSheetTexture(0), nullptr);

    const std::string text = "Sounds: 3 playing";
    m_renderer.Draw2dText(const_cast<FontDescriptor*>(&descriptor), Vector2(40.0f, 40.0f), text, Rgba::WHITE);
    m_renderer.DrawText(mainFont, Vector2(40.0f, 140.0f), text, 18.0f, Rgba::WHITE, VALIGN_BOTTOM, HALIGN_RIGHT);
    ReadPixels();

    int ink = 0;
    int differing = 0;
    for (int y = 30; y < 70; ++y) {
        for (int x = 30; x < 260; ++x) {
            ink += PixelAt(x, y).r > 128;
            differing += !IsColorNear(PixelAt(x, y), PixelAt(x, y + 100), 0);
        }
    }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(differing, 0);
}

// Text laid out as glyph quads, without drawing: the pen walk, DrawText's start at a position, and
// DrawTextInBox's placement, shrinking, clipping and cursor rectangle. Every expected number follows by hand
// from the test font's spacings (FontTestSupport.h): at height 10, "a" is the quad 2.5..7.5 and advances 10,
// "b" is 0..10 and advances 10, an undescribed byte advances 5.
#include "Renderer/TextLayout.h"

#include "Core/Text/StringUtilities.h"

#include "FontTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns a glyph quad's corners into an AABB2 so the tests can compare placement with AABB2
// equality; the quad's texture coordinates are dropped here and checked separately where they
// matter.
AABB2 Bounds(const GlyphQuad& quad)
{
    return AABB2(quad.minX, quad.minY, quad.maxX, quad.maxY);
}

// Keeps the quads' order, so an expected list must name the quads in the order the layout produced
// them.
std::vector<AABB2> Bounds(const std::vector<GlyphQuad>& quads)
{
    std::vector<AABB2> bounds;
    for (const GlyphQuad& quad : quads) {
        bounds.push_back(Bounds(quad));
    }
    return bounds;
}

// Builds the failure message for a quad list; %g prints 2.5 rather than 2.500000, so the message
// can be read beside the expected AABB2 values.
std::string Describe(const std::vector<AABB2>& boxes)
{
    std::string text;
    for (const AABB2& box : boxes) {
        text += Stringf("(%g,%g)-(%g,%g) ", box.minX, box.minY, box.maxX, box.maxY);
    }
    return text;
}

// m_sheetSource is declared before m_font, so C++ constructs it first and MakeTestFont can load
// the font's sheets through it; swapping the two declarations would hand MakeTestFont an
// unconstructed renderer.
class TextLayout : public testing::Test
{
protected:
    SheetRecordingRenderer m_sheetSource;
    BitmapFont m_font = MakeTestFont(m_sheetSource);
};

} // namespace

TEST_F(TextLayout, WalksEveryByteWithItsSpacings)
{
    struct Visit
    {
        size_t index;
        AABB2 quad;
        Vector2 textureMins, textureMaxs;
    };
    std::vector<Visit> visits;
    // The return value is the pen's x after the last byte: 100 + 10 ('a') + 10 ('b') + 5 ('c') + 5
    // ('x') = 130. Each quad spans y 50..60, one height down from the start.
    float end = WalkTextLine(
        m_font, Vector2(100.0f, 50.0f), "abcx", 10.0f,
        [&](size_t index, const BitmapFontGlyph&, const GlyphQuad& quad) {
            // The texture corners are recorded as a min and a max pair so the expected table can
            // show that 'a' and 'b' use opposite halves of their sheet and that 'c' and 'x' use
            // the whole 0..1 range.
            visits.push_back({index, Bounds(quad), Vector2(quad.uMin, quad.vMin), Vector2(quad.uMax, quad.vMax)});
        });
    EXPECT_EQ(end, 130.0f);
    const Visit expected[] = {
        {0, AABB2(102.5f, 50.0f, 107.5f, 60.0f), Vector2(0.0f, 0.0f), Vector2(0.5f, 0.5f)},
        {1, AABB2(110.0f, 50.0f, 120.0f, 60.0f), Vector2(0.5f, 0.5f), Vector2(1.0f, 1.0f)},
        {2, AABB2(120.0f, 50.0f, 125.0f, 60.0f), Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f)},
        {3, AABB2(125.0f, 50.0f, 130.0f, 60.0f), Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f)},
    };
    // ASSERT rather than EXPECT, because the loop below indexes expected by the positions in
    // visits.
    ASSERT_EQ(visits.size(), std::size(expected));
    for (size_t i = 0; i < visits.size(); ++i) {
        EXPECT_EQ(visits[i].index, expected[i].index);
        EXPECT_EQ(visits[i].quad, expected[i].quad) << i;
        EXPECT_EQ(visits[i].textureMins, expected[i].textureMins) << i;
        EXPECT_EQ(visits[i].textureMaxs, expected[i].textureMaxs) << i;
    }
}

// A text 20 wide and 10 high at the position (100, 50).
TEST(TextStartAtPosition, FollowsTheAlignmentsAroundThePosition)
{
    struct Case
    {
        VerticalAlignment vertical;
        HorizontalAlignment horizontal;
        Vector2 start;
    };
    // The start is the text's top-left corner. TOP lifts it by the height (50 - 10 = 40) and LEFT
    // moves it left by the width (100 - 20 = 80), so the text ends at the position; CENTER takes
    // half of each (90, 45), and UNALIGNED gives the same result.
    const Case cases[] = {
        {VALIGN_TOP, HALIGN_LEFT, Vector2(80.0f, 40.0f)},      // above, ending at the position
        {VALIGN_BOTTOM, HALIGN_RIGHT, Vector2(100.0f, 50.0f)}, // hanging below, starting at it
        {VALIGN_CENTER, HALIGN_CENTER, Vector2(90.0f, 45.0f)},
        {VALIGN_UNALIGNED, HALIGN_UNALIGNED, Vector2(90.0f, 45.0f)},
        {VALIGN_BOTTOM, HALIGN_LEFT, Vector2(80.0f, 50.0f)},
        {VALIGN_TOP, HALIGN_RIGHT, Vector2(100.0f, 40.0f)},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(GetTextStartAtPosition(Vector2(100.0f, 50.0f), Vector2(20.0f, 10.0f), 10.0f, test.vertical,
                                         test.horizontal),
                  test.start)
            << test.vertical << " " << test.horizontal;
    }
}

TEST(TextLineOffScreen, OnlyBelowTheBottomOrTwoHeightsAboveTheTop)
{
    const IntVector2 screen(1024, 768);
    struct Case
    {
        float y;
        bool isOff;
    };
    // A line is off only when y > screen height, or when y < -2 x height (-20 at height 10): 768
    // and -20 are kept, while 768.5 and -20.5 are dropped.
    for (const Case& test :
         {Case{768.0f, false}, Case{768.5f, true}, Case{-20.0f, false}, Case{-20.5f, true}, Case{300.0f, false}}) {
        EXPECT_EQ(IsTextLineOffScreen(test.y, 10.0f, screen), test.isOff) << test.y;
    }
}

TEST_F(TextLayout, GathersTheQuadsOfEachSheetAndReusesTheLists)
{
    std::vector<std::vector<GlyphQuad>> quadsBySheet;
    // The pen walk for "abcab" gives a 0..10, b 10..20, c 20..25, a 25..35 and b 35..45. The 'a'
    // quads go to list 0 and the 'b' quads to list 1, and 'c' adds no quad to either list.
    GatherGlyphQuadsBySheet(m_font, Vector2(0.0f, 0.0f), "abcab", 10.0f, quadsBySheet);
    ASSERT_EQ(quadsBySheet.size(), 2u);
    EXPECT_EQ(Bounds(quadsBySheet[0]),
              (std::vector<AABB2>{AABB2(2.5f, 0.0f, 7.5f, 10.0f), AABB2(27.5f, 0.0f, 32.5f, 10.0f)}));
    EXPECT_EQ(Bounds(quadsBySheet[1]),
              (std::vector<AABB2>{AABB2(10.0f, 0.0f, 20.0f, 10.0f), AABB2(35.0f, 0.0f, 45.0f, 10.0f)}));

    // The same outer vector is passed again: its lists are emptied rather than removed, so it
    // keeps one entry per sheet even when the text is empty.
    GatherGlyphQuadsBySheet(m_font, Vector2(0.0f, 0.0f), "", 10.0f, quadsBySheet);
    ASSERT_EQ(quadsBySheet.size(), 2u);
    EXPECT_TRUE(quadsBySheet[0].empty());
    EXPECT_TRUE(quadsBySheet[1].empty());
}

// Each row: the quads of sheet 0 ('a') and sheet 1 ('b') that are drawn.
TEST_F(TextLayout, PlacesShrinksAndClipsTextInABox)
{
    struct Case
    {
        const char* name;
        std::string text;
        AABB2 box;
        VerticalAlignment vertical;
        HorizontalAlignment horizontal;
        TextDrawMode mode;
        float height;
        Vector2 start;
        std::vector<AABB2> sheet0, sheet1;
    };
    // The text "ab" is 20 wide at height 10, so it fits the wide box, while the narrow box (15
    // wide) cuts through the second glyph.
    const AABB2 wide(0.0f, 0.0f, 100.0f, 40.0f);
    const AABB2 narrow(0.0f, 0.0f, 15.0f, 40.0f);
    // Unlike GetTextStartAtPosition, the alignments here place the text inside the box. For
    // example, bottom-right gives a start of (100 - 20, 40 - 10) = (80, 30), and centred gives
    // ((100 - 20) / 2, (40 - 10) / 2) = (40, 15).
    const Case cases[] = {
        {"top left",
         "ab",
         wide,
         VALIGN_TOP,
         HALIGN_LEFT,
         TEXT_DRAW_OVERRUN,
         10.0f,
         Vector2(0.0f, 0.0f),
         {AABB2(2.5f, 0.0f, 7.5f, 10.0f)},
         {AABB2(10.0f, 0.0f, 20.0f, 10.0f)}},
        {"bottom right",
         "ab",
         wide,
         VALIGN_BOTTOM,
         HALIGN_RIGHT,
         TEXT_DRAW_OVERRUN,
         10.0f,
         Vector2(80.0f, 30.0f),
         {AABB2(82.5f, 30.0f, 87.5f, 40.0f)},
         {AABB2(90.0f, 30.0f, 100.0f, 40.0f)}},
        {"centred",
         "ab",
         wide,
         VALIGN_CENTER,
         HALIGN_CENTER,
         TEXT_DRAW_OVERRUN,
         10.0f,
         Vector2(40.0f, 15.0f),
         {AABB2(42.5f, 15.0f, 47.5f, 25.0f)},
         {AABB2(50.0f, 15.0f, 60.0f, 25.0f)}},
        {"unaligned is centred",
         "ab",
         wide,
         VALIGN_UNALIGNED,
         HALIGN_UNALIGNED,
         TEXT_DRAW_CLIP,
         10.0f,
         Vector2(40.0f, 15.0f),
         {AABB2(42.5f, 15.0f, 47.5f, 25.0f)},
         {AABB2(50.0f, 15.0f, 60.0f, 25.0f)}},
        {"shrink leaves a fitting text alone",
         "ab",
         wide,
         VALIGN_CENTER,
         HALIGN_CENTER,
         TEXT_DRAW_SHRINK,
         10.0f,
         Vector2(40.0f, 15.0f),
         {AABB2(42.5f, 15.0f, 47.5f, 25.0f)},
         {AABB2(50.0f, 15.0f, 60.0f, 25.0f)}},
        // twice as wide as the box: half the height, centred vertically
        {"shrink to the width",
         "ab",
         AABB2(0.0f, 0.0f, 10.0f, 40.0f),
         VALIGN_CENTER,
         HALIGN_LEFT,
         TEXT_DRAW_SHRINK,
         5.0f,
         Vector2(0.0f, 17.5f),
         {AABB2(1.25f, 17.5f, 3.75f, 22.5f)},
         {AABB2(5.0f, 17.5f, 10.0f, 22.5f)}},
        {"shrink to the height",
         "ab",
         AABB2(0.0f, 0.0f, 100.0f, 5.0f),
         VALIGN_TOP,
         HALIGN_LEFT,
         TEXT_DRAW_SHRINK,
         5.0f,
         Vector2(0.0f, 0.0f),
         {AABB2(1.25f, 0.0f, 3.75f, 5.0f)},
         {AABB2(5.0f, 0.0f, 10.0f, 5.0f)}},
        // the second 'b' straddles the right edge and stays; the glyphs after it start right of the box
        {"clip on the right",
         "abab",
         narrow,
         VALIGN_TOP,
         HALIGN_LEFT,
         TEXT_DRAW_CLIP,
         10.0f,
         Vector2(0.0f, 0.0f),
         {AABB2(2.5f, 0.0f, 7.5f, 10.0f)},
         {AABB2(10.0f, 0.0f, 20.0f, 10.0f)}},
        {"clip on the left",
         "abab",
         narrow,
         VALIGN_TOP,
         HALIGN_RIGHT,
         TEXT_DRAW_CLIP,
         10.0f,
         Vector2(-25.0f, 0.0f),
         {AABB2(-2.5f, 0.0f, 2.5f, 10.0f)},
         {AABB2(5.0f, 0.0f, 15.0f, 10.0f)}},
        {"overrun keeps everything",
         "abab",
         narrow,
         VALIGN_TOP,
         HALIGN_LEFT,
         TEXT_DRAW_OVERRUN,
         10.0f,
         Vector2(0.0f, 0.0f),
         {AABB2(2.5f, 0.0f, 7.5f, 10.0f), AABB2(22.5f, 0.0f, 27.5f, 10.0f)},
         {AABB2(10.0f, 0.0f, 20.0f, 10.0f), AABB2(30.0f, 0.0f, 40.0f, 10.0f)}},
        // 'c' names a sheet the font does not have: it keeps its place, but draws nothing
        {"a glyph without its sheet",
         "cab",
         wide,
         VALIGN_TOP,
         HALIGN_LEFT,
         TEXT_DRAW_OVERRUN,
         10.0f,
         Vector2(0.0f, 0.0f),
         {AABB2(7.5f, 0.0f, 12.5f, 10.0f)},
         {AABB2(15.0f, 0.0f, 25.0f, 10.0f)}},
        {"the empty text", "", wide, VALIGN_TOP, HALIGN_LEFT, TEXT_DRAW_SHRINK, 10.0f, Vector2(0.0f, 0.0f), {}, {}},
    };
    const Rgba color(10, 20, 30, 40);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The last argument asks for a cursor rectangle; it is true here, but index -1 means no
        // rectangle is made.
        TextInBoxLayout layout = LayOutTextInBox(m_font, test.box, test.text, 10.0f, color, test.vertical,
                                                 test.horizontal, test.mode, -1, true);
        EXPECT_EQ(layout.height, test.height);
        EXPECT_EQ(layout.start, test.start);
        // There is one batch per font sheet even when a batch gets no quads, as the empty text and
        // the 'c' case show.
        ASSERT_EQ(layout.batches.size(), 2u);
        EXPECT_EQ(Bounds(layout.batches[0].glyphQuads), test.sheet0) << Describe(Bounds(layout.batches[0].glyphQuads));
        EXPECT_EQ(Bounds(layout.batches[1].glyphQuads), test.sheet1) << Describe(Bounds(layout.batches[1].glyphQuads));
        EXPECT_FALSE(layout.hasCursorRectangle); // index -1
    }
}

TEST_F(TextLayout, MakesOneBatchPerSheetInTheTextsColour)
{
    const Rgba color(10, 20, 30, 40);
    // "ba" reverses the sheet order in the text: 'b' takes 0..10 and 'a' starts at pen 10, drawn
    // at 12.5..17.5. The batches still follow sheet order, not text order.
    TextInBoxLayout layout = LayOutTextInBox(m_font, AABB2(0.0f, 0.0f, 100.0f, 40.0f), "ba", 10.0f, color, VALIGN_TOP,
                                             HALIGN_LEFT, TEXT_DRAW_OVERRUN, -1, false);
    ASSERT_EQ(layout.batches.size(), 2u);
    for (int sheet = 0; sheet < 2; ++sheet) {
        const GlyphBatch& batch = layout.batches[static_cast<size_t>(sheet)];
        EXPECT_EQ(batch.texture, m_font.GetSheetTexture(sheet));
        // The batch carries the text's colour with its alpha (40), not just the RGB part.
        EXPECT_EQ(batch.color.r, 10);
        EXPECT_EQ(batch.color.a, 40);
        ASSERT_EQ(batch.glyphQuads.size(), 1u);
    }
    const GlyphQuad& a = layout.batches[0].glyphQuads[0];
    EXPECT_EQ(Bounds(a), AABB2(12.5f, 0.0f, 17.5f, 10.0f));
    EXPECT_EQ(AABB2(a.uMin, a.vMin, a.uMax, a.vMax), AABB2(0.0f, 0.0f, 0.5f, 0.5f));
}

// A text of zero width draws nothing, even when its glyphs have pictures.
TEST_F(TextLayout, DrawsNoGlyphsOfATextWithoutWidth)
{
    // 'z' gets a full texture rectangle but zero spacings, so each 'z' advances 0 and the text's
    // width is 0.
    m_font.GetGlyph('z') = {'z', 0, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0.0f, 0.0f, 0.0f};
    TextInBoxLayout layout = LayOutTextInBox(m_font, AABB2(0.0f, 0.0f, 100.0f, 40.0f), "zz", 10.0f, Rgba::WHITE,
                                             VALIGN_TOP, HALIGN_LEFT, TEXT_DRAW_OVERRUN, 1, true);
    EXPECT_TRUE(layout.batches[0].glyphQuads.empty());
    EXPECT_TRUE(layout.hasCursorRectangle);
    // The rectangle at index 1 sits at the pen (0, 0); it has zero width but the full line height.
    EXPECT_EQ(layout.cursorRectangle, AABB2(0.0f, 0.0f, 0.0f, 10.0f));
}

TEST_F(TextLayout, FindsTheCursorRectangle)
{
    struct Case
    {
        const char* name;
        std::string text;
        int index;
        AABB2 box;
        VerticalAlignment vertical;
        HorizontalAlignment horizontal;
        TextDrawMode mode;
        AABB2 cursor;
    };
    const AABB2 wide(0.0f, 0.0f, 100.0f, 40.0f);
    // A character's cursor rectangle is its glyph quad (2.5..7.5 for 'a', not its advance of
    // 0..10). An index at or past the end gives a zero-width rectangle at the pen's end, and a
    // character without a picture (the space) gets its advance (0..5). A clipped character keeps
    // its unclipped place (30..40) even though it is not drawn.
    const Case cases[] = {
        {"first character", "ab", 0, wide, VALIGN_TOP, HALIGN_LEFT, TEXT_DRAW_OVERRUN, AABB2(2.5f, 0.0f, 7.5f, 10.0f)},
        {"second character", "ab", 1, wide, VALIGN_TOP, HALIGN_LEFT, TEXT_DRAW_OVERRUN,
         AABB2(10.0f, 0.0f, 20.0f, 10.0f)},
        {"index at the end", "ab", 2, wide, VALIGN_TOP, HALIGN_LEFT, TEXT_DRAW_OVERRUN,
         AABB2(20.0f, 0.0f, 20.0f, 10.0f)},
        {"index past the end", "ab", 7, wide, VALIGN_TOP, HALIGN_LEFT, TEXT_DRAW_OVERRUN,
         AABB2(20.0f, 0.0f, 20.0f, 10.0f)},
        {"a character without a picture", " b", 0, wide, VALIGN_TOP, HALIGN_LEFT, TEXT_DRAW_OVERRUN,
         AABB2(0.0f, 0.0f, 5.0f, 10.0f)},
        {"a clipped character", "abab", 3, AABB2(0.0f, 0.0f, 15.0f, 40.0f), VALIGN_TOP, HALIGN_LEFT, TEXT_DRAW_CLIP,
         AABB2(30.0f, 0.0f, 40.0f, 10.0f)},
        {"the empty text", "", 0, wide, VALIGN_CENTER, HALIGN_CENTER, TEXT_DRAW_SHRINK,
         AABB2(50.0f, 15.0f, 50.0f, 25.0f)},
        {"a shrunk text", "ab", 2, AABB2(0.0f, 0.0f, 10.0f, 40.0f), VALIGN_CENTER, HALIGN_LEFT, TEXT_DRAW_SHRINK,
         AABB2(10.0f, 17.5f, 10.0f, 22.5f)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TextInBoxLayout layout = LayOutTextInBox(m_font, test.box, test.text, 10.0f, Rgba::WHITE, test.vertical,
                                                 test.horizontal, test.mode, test.index, true);
        EXPECT_TRUE(layout.hasCursorRectangle);
        EXPECT_EQ(layout.cursorRectangle, test.cursor) << Describe({layout.cursorRectangle});
    }
    // Index 1 is valid here, but the final false means no rectangle is computed.
    TextInBoxLayout notAsked =
        LayOutTextInBox(m_font, wide, "ab", 10.0f, Rgba::WHITE, VALIGN_TOP, HALIGN_LEFT, TEXT_DRAW_OVERRUN, 1, false);
    EXPECT_FALSE(notAsked.hasCursorRectangle);
}

// A sheet whose picture did not load leaves an empty place: the glyphs of later sheets keep theirs.
TEST(TextLayoutWithAMissingSheet, DrawsTheGlyphsOfTheOtherSheets)
{
    SheetRecordingRenderer sheetSource;
    // Makes the load of the first sheet fail, so the font keeps two sheets and the first one has
    // no texture.
    sheetSource.failingPaths.insert("Fonts/Test_EN_00.png");
    BitmapFont font = MakeTestFont(sheetSource);
    ASSERT_EQ(font.GetSheets().size(), 2u);
    EXPECT_EQ(font.GetSheetTexture(0), nullptr);
    EXPECT_EQ(font.GetSheetTexture(1), GetStandInTexture(1));

    TextInBoxLayout layout = LayOutTextInBox(font, AABB2(0.0f, 0.0f, 100.0f, 40.0f), "ab", 10.0f, Rgba::WHITE,
                                             VALIGN_TOP, HALIGN_LEFT, TEXT_DRAW_OVERRUN, -1, false);
    // 'a' draws nothing, yet it still advances the pen by 10, so 'b' keeps its place at 10..20 on
    // the second sheet's texture.
    ASSERT_EQ(layout.batches.size(), 2u);
    EXPECT_TRUE(layout.batches[0].glyphQuads.empty());
    EXPECT_EQ(layout.batches[1].texture, GetStandInTexture(1));
    EXPECT_EQ(Bounds(layout.batches[1].glyphQuads), (std::vector<AABB2>{AABB2(10.0f, 0.0f, 20.0f, 10.0f)}));

    std::vector<std::vector<GlyphQuad>> quadsBySheet;
    // GatherGlyphQuadsBySheet also leaves the failed sheet's list empty rather than dropping it,
    // so the index of list 1 still matches sheet 1.
    GatherGlyphQuadsBySheet(font, Vector2(0.0f, 0.0f), "ab", 10.0f, quadsBySheet);
    EXPECT_TRUE(quadsBySheet[0].empty());
    EXPECT_EQ(quadsBySheet[1].size(), 1u);
}

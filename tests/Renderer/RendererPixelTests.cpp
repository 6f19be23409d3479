// What the OpenGL renderer draws, read back from the window's back buffer. Expected pixels are worked out from
// the geometry: a filled shape covers the pixels whose centres lie inside it.
#include "RendererTestSupport.h"

#include <functional>

namespace {

// Every channel differs from BACKGROUND, so a probe tells drawn from undrawn. The channels are
// even, so halving them gives exact values: 200, 100, 50 becomes 100, 50, 25 in the
// shaded-rectangle test.
constexpr Rgba PAINT{200, 100, 50};

// One named drawing and the pixels checked after it; the name labels each failure message.
struct DrawCase
{
    const char* name;
    // Called on a renderer that has just been cleared; it must do all of its drawing before the
    // pixels are read.
    std::function<void(VornRendererInterface&)> draw;
    std::vector<PixelProbe> probes;
};

// Pixels are read through pixelAt, so the same check serves every test. Each channel must lie
// within the tolerance, and an empty probe list checks nothing.
void ExpectProbes(const std::vector<PixelProbe>& probes, const std::function<Rgba(int, int)>& pixelAt, int tolerance,
                  const char* caseName)
{
    // EXPECT_TRUE does not stop the test, so every probe is reported, not just the first that
    // fails.
    for (const PixelProbe& probe : probes) {
        EXPECT_TRUE(IsColorNear(pixelAt(probe.x, probe.y), probe.color, tolerance))
            << caseName << " at (" << probe.x << "," << probe.y << ")";
    }
}

// Two triangles per quad in the untextured vertex format.
std::vector<UntexturedVertex> MakeUntexturedQuad(float minX, float minY, float maxX, float maxY, const Rgba& color)
{
    // Every vertex gets the same colour, so the quad is flat, with no shading to interpolate.
    auto vertex = [&color](float x, float y) { return UntexturedVertex{x, y, color.r, color.g, color.b, color.a}; };
    // The two triangles share the diagonal from (maxX, minY) to (minX, maxY), and together they
    // cover the rectangle. The six vertices are handed to DrawUntexturedTriangles with a count of
    // 1.
    return {vertex(minX, minY), vertex(maxX, minY), vertex(minX, maxY),
            vertex(maxX, minY), vertex(minX, maxY), vertex(maxX, maxY)};
}

} // namespace

// Each case clears to BACKGROUND, draws, reads the back buffer and checks its probes exactly, so a
// pixel either lies inside the geometry or is untouched. Example: the rectangle from 100 to 300
// across covers columns 100 to 299, because the centre of column 299 is at 299.5 and that of
// column 300 at 300.5.
TEST_F(RendererOnWindow, ShapesCoverExactlyThePixelsTheirGeometrySays)
{
    // Built outside the case table so that the lambda captures a vector that outlives the loop. It
    // covers x 400 to 450 and y 50 to 100, which is pixels 400..449 and 50..99.
    const std::vector<UntexturedVertex> triangles = MakeUntexturedQuad(400.0f, 50.0f, 450.0f, 100.0f, PAINT);
    const DrawCase cases[] = {
        {"filled rectangle",
         [](VornRendererInterface& r) { r.DrawRect(AABB2(100.0f, 50.0f, 300.0f, 150.0f), PAINT, true, 0.0f, 1.0f, 0); },
         {{100, 50, PAINT},
          {299, 149, PAINT},
          {99, 50, BACKGROUND},
          {300, 100, BACKGROUND},
          {150, 49, BACKGROUND},
          {150, 150, BACKGROUND}}},
        {"filled rectangle at line width 0",
         [](VornRendererInterface& r) { r.DrawRect(AABB2(10.0f, 10.0f, 20.0f, 20.0f), PAINT, true, 0.0f, 0.0f, 0); },
         {{15, 15, PAINT}}},
        {"outline at line width 1",
         [](VornRendererInterface& r) {
             // The edges run through pixel centres at 100.5 and 200.5, so a width-1 outline fills
             // exactly columns 100 and 200 and rows 200 and 300, leaving the inside untouched.
             r.DrawRect(AABB2(100.5f, 200.5f, 200.5f, 300.5f), PAINT, false, 0.0f, 1.0f, 0);
         },
         {{100, 250, PAINT}, {200, 250, PAINT}, {150, 200, PAINT}, {150, 300, PAINT}, {150, 250, BACKGROUND}}},
        {"outline at line width 0",
         [](VornRendererInterface& r) {
             // At width 0 no outline is drawn. The filled case above shows that a fill does not
             // depend on the line width.
             r.DrawRect(AABB2(100.5f, 200.5f, 200.5f, 300.5f), PAINT, false, 0.0f, 0.0f, 0);
         },
         {{100, 250, BACKGROUND}, {150, 200, BACKGROUND}}},
        {"colour of alpha 0",
         [](VornRendererInterface& r) {
             // Clear leaves alpha blending in force (see the blend test's last case), so a source
             // alpha of 0 adds nothing and the background stays.
             r.DrawRect(AABB2(0.0f, 0.0f, 640.0f, 480.0f), Rgba(255, 255, 255, 0), true, 0.5f, 1.0f, 0);
         },
         {{320, 240, BACKGROUND}}},
        {"quad from its corners in order",
         [](VornRendererInterface& r) {
             // The corners go round the square in order, covering columns 500..599 and rows
             // 300..399. All four corner colours are PAINT, so the quad is flat.
             r.DrawQuad(Vector2(500, 300), Vector2(600, 300), Vector2(600, 400), Vector2(500, 400), PAINT, PAINT, PAINT,
                        PAINT, true, 0.0f, 0);
         },
         {{500, 300, PAINT}, {599, 399, PAINT}, {499, 350, BACKGROUND}, {550, 400, BACKGROUND}}},
        {"untextured triangles",
         [&triangles](VornRendererInterface& r) { r.DrawUntexturedTriangles(triangles.data(), 1, 0, 0); },
         {{400, 50, PAINT}, {449, 99, PAINT}, {399, 75, BACKGROUND}, {450, 75, BACKGROUND}}},
    };
    // Each case clears first, so a pixel left over from an earlier case cannot pass a BACKGROUND
    // probe.
    for (const DrawCase& drawCase : cases) {
        m_renderer.Clear(BACKGROUND);
        drawCase.draw(m_renderer);
        // PixelAt answers from the copy that this call makes, so it must follow the draw.
        ReadPixels();
        ExpectProbes(
            drawCase.probes, [this](int x, int y) { return PixelAt(x, y); }, 0, drawCase.name);
    }
}

// The corners take the colour, half of it and none of it (or the reverse); the pixels next to a corner are
// within a few steps of the corner's colour.
TEST_F(RendererOnWindow, ShadedRectangleDarkensAwayFromTheLitCorner)
{
    // PAINT halved per channel: 200/2, 100/2, 50/2.
    const Rgba half{100, 50, 25};
    const Rgba black{0, 0, 0};
    // The sign of shade chooses the lit corner: with 1 the top-left (1,1) shows PAINT and the
    // bottom-right black; with -1 the two are swapped. The other two corners show half either way.
    const struct
    {
        float shade;
        std::vector<PixelProbe> probes;
    } cases[] = {
        {1.0f, {{1, 1, PAINT}, {198, 1, half}, {198, 198, black}, {1, 198, half}}},
        {-1.0f, {{1, 1, black}, {198, 1, half}, {198, 198, PAINT}, {1, 198, half}}},
    };
    for (const auto& shadeCase : cases) {
        m_renderer.Clear(BACKGROUND);
        // The probes sit one pixel in from the corners of the 200 x 200 square, where the colour
        // has already moved a little from the corner's own colour. Tolerance 4 allows for that.
        m_renderer.DrawShadedRect(Vector2(0, 0), Vector2(200, 200), PAINT, true, shadeCase.shade, 1.0f, 0);
        ReadPixels();
        ExpectProbes(
            shadeCase.probes, [this](int x, int y) { return PixelAt(x, y); }, 4,
            shadeCase.shade > 0 ? "shade 1" : "shade -1");
    }
}

// result = source x source factor + destination x destination factor, per channel, in fractions of 255.
TEST_F(RendererOnWindow, BlendFactorsCombineSourceAndDestination)
{
    const struct
    {
        const char* name;
        BlendFactor source, destination;
        Rgba background, color, expected;
        // When true, the blend is set before Clear, so the case checks that Clear restores alpha
        // blending. ONE, ONE would give (255,0,255), but the expected colour is the alpha-blended
        // (128,0,127).
        bool isBlendSetBeforeClear;
    } cases[] = {
        {"alpha blending", BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA, Rgba(0, 0, 255), Rgba(255, 0, 0, 128),
         Rgba(128, 0, 127), false},
        {"adding", BLEND_ONE, BLEND_ONE, Rgba(0, 0, 200), Rgba(100, 50, 0), Rgba(100, 50, 200), false},
        {"multiplying by the source", BLEND_ZERO, BLEND_SRC_COLOR, Rgba(200, 100, 50), Rgba(128, 255, 0),
         Rgba(100, 100, 0), false},
        {"multiplying by the destination", BLEND_DST_COLOR, BLEND_ZERO, Rgba(200, 100, 50), Rgba(128, 255, 0),
         Rgba(100, 100, 0), false},
        {"inverting", BLEND_ONE_MINUS_DST_COLOR, BLEND_ZERO, Rgba(255, 0, 100), Rgba::WHITE, Rgba(0, 255, 155), false},
        {"factor 10 is zero", static_cast<BlendFactor>(10), BLEND_ONE, Rgba(40, 50, 60), Rgba::WHITE, Rgba(40, 50, 60),
         false},
        {"a negative factor is zero", static_cast<BlendFactor>(-1), BLEND_ONE, Rgba(40, 50, 60), Rgba::WHITE,
         Rgba(40, 50, 60), false},
        {"clearing goes back to alpha blending", BLEND_ONE, BLEND_ONE, Rgba(0, 0, 255), Rgba(255, 0, 0, 128),
         Rgba(128, 0, 127), true},
    };
    // Each case clears to its own destination colour. Out-of-range factors such as 10 and -1 act
    // as zero, leaving only the destination (40,50,60).
    for (const auto& blendCase : cases) {
        if (blendCase.isBlendSetBeforeClear) {
            m_renderer.SetBlendFunc(blendCase.source, blendCase.destination);
            m_renderer.Clear(blendCase.background);
        } else {
            m_renderer.Clear(blendCase.background);
            m_renderer.SetBlendFunc(blendCase.source, blendCase.destination);
        }
        m_renderer.DrawRect(AABB2(0.0f, 0.0f, 100.0f, 100.0f), blendCase.color, true, 0.0f, 1.0f, 0);
        ReadPixels();
        // (50,50) lies inside the 100 x 100 rectangle. Tolerance 1 allows for rounding such as 127
        // against 128.
        EXPECT_TRUE(IsColorNear(PixelAt(50, 50), blendCase.expected, 1)) << blendCase.name;
    }
}

// A horizontal line from (100, 100) to (300, 100), 10 wide: a band from y 95 to 105, shading from red to
// blue; with pointed ends its half-width grows from 0 at the ends to 5 at 5 units in.
TEST_F(RendererOnWindow, LinesAreBandsOfTheirWidthWithOptionallyPointedEnds)
{
    const Rgba red = Rgba::RED;
    const Rgba blue = Rgba::BLUE;
    // Square ends: rows 95..104 and columns 100..299 are drawn, red at the start, and (300,100)
    // stays background. Pointed ends: at column 101 (centre 1.5 units in) the half-width is 1.5,
    // so row 100 (0.5 off the axis) is drawn and row 97 (2.5 off) is not. At column 150 the full
    // half-width of 5 reaches row 95, whose colour has moved part way towards blue.
    const struct
    {
        const char* name;
        Vector2 end;
        bool pointedEnds;
        std::vector<PixelProbe> probes;
    } cases[] = {
        {"square ends",
         Vector2(300, 100),
         false,
         {{100, 95, red},
          {100, 104, red},
          {299, 104, blue},
          {100, 94, BACKGROUND},
          {100, 105, BACKGROUND},
          {300, 100, BACKGROUND},
          {101, 97, red}}},
        {"pointed ends",
         Vector2(300, 100),
         true,
         {{101, 100, red}, {150, 95, Rgba(193, 0, 62)}, {101, 97, BACKGROUND}}},
        {"equal end points", Vector2(100, 100), false, {{100, 100, BACKGROUND}, {100, 96, BACKGROUND}}},
    };
    for (const auto& lineCase : cases) {
        m_renderer.Clear(BACKGROUND);
        m_renderer.DrawLine(Vector2(100, 100), lineCase.end, red, blue, 10.0f, lineCase.pointedEnds);
        ReadPixels();
        // Tolerance 3 allows for the colour interpolated along the line.
        ExpectProbes(
            lineCase.probes, [this](int x, int y) { return PixelAt(x, y); }, 3, lineCase.name);
    }
}

TEST_F(RendererOnWindow, NestedClipRectanglesIntersectAndPopBackToTheOuterOne)
{
    const Rgba green = Rgba::GREEN;
    const AABB2 wholeWindow(0.0f, 0.0f, 640.0f, 480.0f);
    m_renderer.PushClipRect(AABB2(100.0f, 100.0f, 300.0f, 300.0f), true);
    // Intersected with (100,100)-(300,300), this clip becomes (200,200)-(300,300), so the
    // full-window rectangle shows only in columns and rows 200..299.
    m_renderer.PushClipRect(AABB2(200.0f, 200.0f, 400.0f, 400.0f), true);
    m_renderer.DrawRect(wholeWindow, green, true, 0.0f, 1.0f, 0);
    ReadPixels();
    ExpectProbes(
        {{200, 200, green},
         {299, 299, green},
         {199, 250, BACKGROUND},
         {300, 250, BACKGROUND},
         {350, 350, BACKGROUND},
         {150, 150, BACKGROUND}},
        [this](int x, int y) { return PixelAt(x, y); }, 0, "inner clip");

    // Only the inner clip's area was green, so the buffer is all background again whether or not
    // Clear itself is clipped.
    m_renderer.Clear(BACKGROUND);
    // Popping returns to (100,100)-(300,300), so the next fill covers 100..299.
    m_renderer.PopClipRect();
    m_renderer.DrawRect(wholeWindow, green, true, 0.0f, 1.0f, 0);
    ReadPixels();
    ExpectProbes(
        {{100, 100, green}, {299, 299, green}, {99, 150, BACKGROUND}, {300, 150, BACKGROUND}},
        [this](int x, int y) { return PixelAt(x, y); }, 0, "outer clip");

    // Disjoint with intersection: an inverted rectangle, which lets nothing through.
    m_renderer.Clear(BACKGROUND);
    // Intersected with (100,100)-(300,300), this clip gives a minimum of (400,400) and a maximum
    // of (300,300). Even (450,420), inside the pushed rectangle, stays background.
    m_renderer.PushClipRect(AABB2(400.0f, 400.0f, 500.0f, 450.0f), true);
    m_renderer.DrawRect(wholeWindow, green, true, 0.0f, 1.0f, 0);
    ReadPixels();
    ExpectProbes(
        {{150, 150, BACKGROUND}, {450, 420, BACKGROUND}}, [this](int x, int y) { return PixelAt(x, y); }, 0,
        "inverted clip");

    // The two pops remove the inverted and the outer rectangle. The stack is then empty and the
    // fill reaches every corner of the window.
    m_renderer.PopClipRect();
    m_renderer.PopClipRect();
    m_renderer.DrawRect(wholeWindow, green, true, 0.0f, 1.0f, 0);
    ReadPixels();
    ExpectProbes(
        {{0, 0, green}, {639, 479, green}}, [this](int x, int y) { return PixelAt(x, y); }, 0, "no clip");
}

// A 640 x 480 window shows the default virtual screen, 1024 x 640 (16:10), in a 640 x 400 viewport with
// bars of 40 pixels above and below: 1.6 units per pixel.
TEST_F(RendererOnWindow, VirtualScreenFillsTheLetterboxedViewport)
{
    const Rgba green = Rgba::GREEN;
    const Rgba red = Rgba::RED;
    m_renderer.SetVirtualScreenProjection();
    // The viewport's pixel = 40 + virtual ÷ 1.6 vertically. The red quarter from 512,320 to
    // 1024,640 lands on columns 320..639 and rows 240..439, since 320 ÷ 1.6 + 40 = 240 and 640 ÷
    // 1.6 + 40 = 440.
    m_renderer.DrawRect(AABB2(0.0f, 0.0f, 1024.0f, 640.0f), green, true, 0.0f, 1.0f, 0);
    m_renderer.DrawRect(AABB2(512.0f, 320.0f, 1024.0f, 640.0f), red, true, 0.0f, 1.0f, 0);
    // A clip rectangle in virtual units: the viewport's top-left quarter.
    m_renderer.PushClipRect(AABB2(0.0f, 0.0f, 512.0f, 320.0f), false);
    m_renderer.DrawRect(AABB2(0.0f, 0.0f, 1024.0f, 640.0f), Rgba::WHITE, true, 0.0f, 1.0f, 0);
    m_renderer.PopClipRect();
    ReadPixels();
    ExpectProbes(
        {{0, 39, BACKGROUND},
         {639, 440, BACKGROUND},
         {0, 40, Rgba::WHITE},
         {319, 239, Rgba::WHITE},
         {320, 40, green},
         {0, 240, green},
         {320, 240, red},
         {639, 439, red},
         {319, 439, green}},
        [this](int x, int y) { return PixelAt(x, y); }, 0, "letterboxed");
}

TEST_F(RendererOnWindow, MatrixStackTransformsAndKeepsItsBaseMatrix)
{
    const Rgba green = Rgba::GREEN;
    // Unpaired pops leave the projection in place.
    m_renderer.PushMatrix();
    m_renderer.Translate(Vector2(300, 0));
    m_renderer.PopMatrix();
    m_renderer.PopMatrix();
    m_renderer.PopMatrix();
    EXPECT_EQ(m_renderer.GetMatrixStackDepth(), 1);
    m_renderer.DrawRect(AABB2(10.0f, 10.0f, 20.0f, 20.0f), green, true, 0.0f, 1.0f, 0);

    m_renderer.PushMatrix();
    m_renderer.ScaleAbout(Vector2(2, 2), Vector2(150, 150)); // (140,140)-(160,160) becomes (130,130)-(170,170)
    m_renderer.DrawRect(AABB2(140.0f, 140.0f, 160.0f, 160.0f), green, true, 0.0f, 1.0f, 0);
    m_renderer.PopMatrix();

    // A quarter turn makes the 100 x 20 rectangle 20 x 100; the matrix is back afterwards.
    m_renderer.DrawRotatedRect(Vector2(400, 300), Vector2(100, 20), 90.0f, green, true);
    m_renderer.DrawRect(AABB2(500.0f, 10.0f, 510.0f, 20.0f), green, true, 0.0f, 1.0f, 0);

    // The projection replaces any transform on the top.
    m_renderer.Translate(Vector2(100, 100));
    // Resetting the projection drops the translation by 100. The rectangle at 600..610 shows at
    // (605,405) rather than off the window at 700..710.
    m_renderer.SetWindowPixelProjection();
    m_renderer.DrawRect(AABB2(600.0f, 400.0f, 610.0f, 410.0f), green, true, 0.0f, 1.0f, 0);

    ReadPixels();
    ExpectProbes(
        {{10, 10, green},
         {310, 15, BACKGROUND},
         {130, 130, green},
         {169, 169, green},
         {129, 150, BACKGROUND},
         {400, 260, green},
         {440, 300, BACKGROUND},
         {505, 15, green},
         {605, 405, green},
         {635, 475, BACKGROUND}},
        [this](int x, int y) { return PixelAt(x, y); }, 0, "transforms");
}

// A 2 x 2 texture whose texels tell the corners apart: every glyph quad shows red at its top-left, green at
// its top-right, blue at its bottom-left and white at its bottom-right.
TEST_F(RendererOnWindow, GlyphBatchesOfAnySizeDrawEveryGlyph)
{
    // A 2 x 2 texture stands in for every texture while this field is set. The test owns it and
    // deletes it at the end.
    m_renderer.textureForEveryTexture =
        m_renderer.CreateTextureForTest(2, 2, {Rgba::RED, Rgba::GREEN, Rgba::BLUE, Rgba::WHITE});
    // 20 x 20 glyphs of 10 x 10 pixels: 400 quads, 2400 vertices, more than one vertex buffer holds.
    constexpr int GLYPHS_PER_SIDE = 20;
    GlyphBatch batch;
    // A white batch colour leaves the texels untinted.
    batch.color = Rgba::WHITE;
    for (int row = 0; row < GLYPHS_PER_SIDE; ++row) {
        for (int column = 0; column < GLYPHS_PER_SIDE; ++column) {
            float x = column * 10.0f;
            float y = row * 10.0f;
            // The last four values run from 0 to 1, so each 10-pixel glyph shows all four texels,
            // each over a 5 x 5 quarter.
            batch.glyphQuads.push_back({x, y, x + 10.0f, y + 10.0f, 0.0f, 0.0f, 1.0f, 1.0f});
        }
    }
    // This guards the premise: 400 quads need more vertices than one text buffer holds, so the
    // batch must be split. If the premise failed, the test would stop rather than pass without
    // testing a split.
    ASSERT_GT(batch.glyphQuads.size() * VornRendererBasic::VERTICES_PER_QUAD,
              static_cast<size_t>(VornRendererBasic::TEXT_VERTEX_BUFFER_SIZE));
    m_renderer.DrawGlyphBatch({batch});
    ReadPixels();
    for (int row = 0; row < GLYPHS_PER_SIDE; ++row) {
        for (int column = 0; column < GLYPHS_PER_SIDE; ++column) {
            int x = column * 10;
            int y = row * 10;
            // Probes at 2 and 7 pixels in sit in the middle of each quarter, away from the texel
            // boundary at 5.
            ExpectProbes(
                {{x + 2, y + 2, Rgba::RED},
                 {x + 7, y + 2, Rgba::GREEN},
                 {x + 2, y + 7, Rgba::BLUE},
                 {x + 7, y + 7, Rgba::WHITE}},
                [this](int px, int py) { return PixelAt(px, py); }, 0, "glyph");
        }
    }
    // Column 205 lies past the last glyph, which ends at 200, so nothing is drawn beyond the
    // batch.
    EXPECT_TRUE(IsColorNear(PixelAt(205, 5), BACKGROUND, 0));
    m_renderer.DeleteTextureForTest(m_renderer.textureForEveryTexture);
}

// The texture's corners land on the rectangle's corners, tinted by the colour; a texture that resolves to
// nothing draws nothing.
TEST_F(RendererOnWindow, TexturedRectangleMapsTheTextureOntoItsCorners)
{
    // With no override set, a null texture resolves through the normal path, and nothing is drawn.
    m_renderer.DrawTexturedRect(nullptr, Vector2(0, 0), Vector2(100, 100), Rgba::WHITE, Vector2(0, 0), Vector2(1, 1),
                                0);
    ReadPixels();
    EXPECT_TRUE(IsColorNear(PixelAt(50, 50), BACKGROUND, 0));

    m_renderer.textureForEveryTexture =
        m_renderer.CreateTextureForTest(2, 2, {Rgba::RED, Rgba::GREEN, Rgba::BLUE, Rgba::WHITE});
    // Now the null texture resolves to the test texture. A white tint shows the texels unchanged.
    m_renderer.DrawTexturedRect(nullptr, Vector2(100, 100), Vector2(200, 200), Rgba(255, 255, 255), Vector2(0, 0),
                                Vector2(1, 1), 0);
    // The tint multiplies each texel: the red texel becomes (128,0,0) and the white one
    // (128,255,255). Tolerance 1 allows for the 128.
    m_renderer.DrawTexturedRect(nullptr, Vector2(300, 100), Vector2(400, 200), Rgba(128, 255, 255), Vector2(0, 0),
                                Vector2(1, 1), 0);
    ReadPixels();
    ExpectProbes(
        {{110, 110, Rgba::RED},
         {190, 110, Rgba::GREEN},
         {110, 190, Rgba::BLUE},
         {190, 190, Rgba::WHITE},
         {310, 110, Rgba(128, 0, 0)},
         {390, 190, Rgba(128, 255, 255)}},
        [this](int x, int y) { return PixelAt(x, y); }, 1, "textured");
    m_renderer.DeleteTextureForTest(m_renderer.textureForEveryTexture);
}

// The two programs hold their own uniforms: a matrix set while one program draws reaches the other when it
// draws next, and the projection back in force reaches both.
TEST_F(RendererOnWindow, AlternatingProgramsEachDrawWithTheMatrixInForce)
{
    // With a single white texel, the drawn colour is exactly the tint, whatever the texture
    // coordinates.
    m_renderer.textureForEveryTexture = m_renderer.CreateTextureForTest(1, 1, {Rgba::WHITE});
    const Vector2 noTextureCoordinates(0, 0);
    m_renderer.DrawTexturedRect(nullptr, Vector2(10, 10), Vector2(30, 30), Rgba::RED, noTextureCoordinates,
                                noTextureCoordinates, 0);
    m_renderer.PushMatrix();
    m_renderer.Translate(Vector2(100, 0));
    m_renderer.DrawRect(AABB2(10.0f, 10.0f, 30.0f, 30.0f), Rgba::GREEN, true, 0.0f, 1.0f, 0);
    // Drawn under the translation by 100: the blue lands at x 110..130, and (20,60) stays
    // background.
    m_renderer.DrawTexturedRect(nullptr, Vector2(10, 50), Vector2(30, 70), Rgba::BLUE, noTextureCoordinates,
                                noTextureCoordinates, 0);
    m_renderer.PopMatrix();
    m_renderer.DrawRect(AABB2(10.0f, 90.0f, 30.0f, 110.0f), Rgba::WHITE, true, 0.0f, 1.0f, 0);
    // After the pop the textured program must draw untranslated: (20,140) is red, and (120,140) is
    // background.
    m_renderer.DrawTexturedRect(nullptr, Vector2(10, 130), Vector2(30, 150), Rgba::RED, noTextureCoordinates,
                                noTextureCoordinates, 0);
    ReadPixels();
    ExpectProbes(
        {{20, 20, Rgba::RED},
         {120, 20, Rgba::GREEN},
         {120, 60, Rgba::BLUE},
         {20, 60, BACKGROUND},
         {20, 100, Rgba::WHITE},
         {120, 100, BACKGROUND},
         {20, 140, Rgba::RED},
         {120, 140, BACKGROUND}},
        [this](int x, int y) { return PixelAt(x, y); }, 0, "alternating programs");
    m_renderer.DeleteTextureForTest(m_renderer.textureForEveryTexture);
}

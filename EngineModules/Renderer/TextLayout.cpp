/*
 * Turns one line of bitmap-font text into glyph quads, with y growing downward. The helpers here
 * place a line's start in a box or at a point and gather quads into one list per font sheet.
 * LayOutTextInBox combines them into per-sheet batches and a cursor rectangle, all through the
 * shared pen walk.
 */
#include "Renderer/TextLayout.h"

namespace {

// Box minX 10, maxX 110, width 40: Left gives 10, Right 70, and anything else gives (10+110-40)/2
// = 40, so the text spans 40..80 around the box's middle at 60.
float GetHorizontalStartInBox(const AABB2& box, float width, HorizontalAlignment alignment)
{
    switch (alignment) {
    case HALIGN_LEFT:
        return box.minX;
    case HALIGN_RIGHT:
        return box.maxX - width;
    default:
        return (box.minX + box.maxX - width) / 2.0f;
    }
}

// A text taller than the box starts above minY unless it is top-aligned. For box 0..20 and height
// 30, centred gives (0+20-30)/2 = -5.
float GetVerticalStartInBox(const AABB2& box, float height, VerticalAlignment alignment)
{
    switch (alignment) {
    case VALIGN_TOP:
        return box.minY;
    case VALIGN_BOTTOM:
        return box.maxY - height;
    default:
        return (box.minY + box.maxY - height) / 2.0f;
    }
}

// The comparisons are strict, so a quad that only touches an edge (quad.minX == box.maxX) counts
// as inside and is kept.
bool IsQuadOutsideBox(const GlyphQuad& quad, const AABB2& box)
{
    return quad.minX > box.maxX || quad.maxX < box.minX || quad.minY > box.maxY || quad.maxY < box.minY;
}

AABB2 GetQuadBounds(const GlyphQuad& quad)
{
    return AABB2(quad.minX, quad.minY, quad.maxX, quad.maxY);
}

std::vector<GlyphBatch> MakeBatchPerSheet(const BitmapFont& font, const Rgba& color)
{
    // Index i matches font sheet i, so glyph.sheet can index the result directly. Every sheet gets
    // a batch, even one that ends up with no quads.
    std::vector<GlyphBatch> batches(font.GetSheets().size());
    for (size_t sheet = 0; sheet < batches.size(); ++sheet) {
        batches[sheet].texture = font.GetSheets()[sheet];
        batches[sheet].color = color;
    }
    return batches;
}

} // namespace

Vector2 GetTextStartAtPosition(const Vector2& position, const Vector2& size, float height,
                               VerticalAlignment verticalAlignment, HorizontalAlignment horizontalAlignment)
{
    Vector2 start;
    // Position (100,50), size (40,10), height 10: Left gives x 60, Right 100, centre 80; Top gives
    // y 40, Bottom 50, centre 45.
    switch (horizontalAlignment) {
    case HALIGN_LEFT:
        start.x = position.x - size.x;
        break;
    case HALIGN_RIGHT:
        start.x = position.x;
        break;
    default:
        start.x = position.x - size.x / 2.0f;
        break;
    }
    switch (verticalAlignment) {
    case VALIGN_TOP:
        start.y = position.y - height;
        break;
    case VALIGN_BOTTOM:
        start.y = position.y;
        break;
    default:
        start.y = position.y - height / 2.0f;
        break;
    }
    return start;
}

bool IsTextLineOffScreen(float y, float height, const IntVector2& screenSize)
{
    // Screen height 600, height 20: y 601 is off; y -41 is off since -41+40 < 0; y -40 is still
    // on.
    return y > static_cast<float>(screenSize.y) || y + 2.0f * height < 0.0f;
}

void GatherGlyphQuadsBySheet(const BitmapFont& font, const Vector2& start, const std::string& text, float height,
                             std::vector<std::vector<GlyphQuad>>& quadsBySheet)
{
    quadsBySheet.resize(font.GetSheets().size());
    for (std::vector<GlyphQuad>& quads : quadsBySheet) {
        quads.clear();
    }
    WalkTextLine(font, start, text, height, [&](size_t, const BitmapFontGlyph& glyph, const GlyphQuad& quad) {
        if (font.GetSheetTexture(glyph.sheet)) {
            quadsBySheet[static_cast<size_t>(glyph.sheet)].push_back(quad);
        }
    });
}

// The numbered steps of DrawTextInBox up to handing the batches over.
TextInBoxLayout LayOutTextInBox(const BitmapFont& font, const AABB2& box, const std::string& text, float height,
                                const Rgba& color, VerticalAlignment verticalAlignment,
                                HorizontalAlignment horizontalAlignment, TextDrawMode mode, int cursorIndex,
                                bool wantsCursorRectangle)
{
    TextInBoxLayout layout;
    Vector2 size = CalcTextExtents(text, font, height);
    // Measured before shrinking, which only scales, so the flag holds afterwards. It blocks quads
    // but not the cursor search in the walk.
    const bool isDrawn = size.x != 0.0f && size.y != 0.0f;
    const Vector2 boxSize = box.GetSize();
    // A text that already fits keeps its height. Otherwise both the size and the height are
    // scaled, so alignment and the walk below use the shrunk values.
    if (mode == TEXT_DRAW_SHRINK && (size.x > boxSize.x || size.y > boxSize.y)) {
        float scale = GetScaleToFit(size, boxSize);
        size = size * scale;
        height *= scale;
    }
    layout.height = height;
    layout.start = Vector2(GetHorizontalStartInBox(box, size.x, horizontalAlignment),
                           GetVerticalStartInBox(box, size.y, verticalAlignment));
    bool isCursorPending = cursorIndex >= 0 && wantsCursorRectangle;
    layout.hasCursorRectangle = isCursorPending;
    // Stays as is when no cursor is wanted; otherwise the match in the walk or the end-of-line
    // step replaces it.
    layout.cursorRectangle = AABB2(layout.start, layout.start + Vector2(0.0f, height));
    layout.batches = MakeBatchPerSheet(font, color);
    float penX = WalkTextLine(font, layout.start, text, height,
                              [&](size_t index, const BitmapFontGlyph& glyph, const GlyphQuad& quad) {
                                  bool isClipped = mode == TEXT_DRAW_CLIP && IsQuadOutsideBox(quad, box);
                                  if (!isClipped && isDrawn && font.GetSheetTexture(glyph.sheet)) {
                                      layout.batches[static_cast<size_t>(glyph.sheet)].glyphQuads.push_back(quad);
                                  }
                                  // Matched by byte index whether or not the glyph was clipped or
                                  // has a loaded sheet, so the cursor still sits on an undrawn
                                  // character.
                                  if (isCursorPending && index == static_cast<size_t>(cursorIndex)) {
                                      layout.cursorRectangle = GetQuadBounds(quad);
                                      isCursorPending = false;
                                  }
                              });
    if (isCursorPending) {
        // Cursor index 5 on a 3-byte text: no byte matches, so the rectangle is zero wide at the
        // pen after the last byte's C spacing. For an empty text penX is start.x.
        layout.cursorRectangle = AABB2(penX, layout.start.y, penX, layout.start.y + height);
    }
    return layout;
}

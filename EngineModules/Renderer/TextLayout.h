#pragma once
// One line of bitmap-font text as glyph quads: the pen walk every text operation shares, where DrawText
// starts a line at a position and where DrawTextInBox places it in a box (shrunk, clipped or overrunning),
// with its cursor rectangle. Pure geometry: the renderer draws what these give.
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Rgba.h"
#include "Core/Media/BitmapFont.h"

#include <string>
#include <vector>

// Walks the text from start (the line's top-left corner): for each byte, the pen moves on by the height
// times A, the glyph quad runs from the pen to the height times B further and one height down, and the pen
// moves on by the height times B and C. visit (index, glyph, quad) sees every byte's quad, whether or not
// the glyph has a picture. Returns the pen's x after the last byte.
template <typename GlyphVisitor>
float WalkTextLine(const BitmapFont& font, const Vector2& start, const std::string& text, float height,
                   GlyphVisitor&& visit)
{
    float x = start.x;
    for (size_t index = 0; index < text.size(); ++index) {
        const BitmapFontGlyph& glyph = font.GetGlyph(static_cast<unsigned char>(text[index]));
        x = x + height * glyph.aSpacing;
        const GlyphQuad quad{x,
                             start.y,
                             x + height * glyph.bSpacing,
                             start.y + height,
                             glyph.textureMins.x,
                             glyph.textureMins.y,
                             glyph.textureMaxs.x,
                             glyph.textureMaxs.y};
        visit(index, glyph, quad);
        x = x + height * glyph.bSpacing + height * glyph.cSpacing;
    }
    return x;
}

// DrawText's line start for a text of that size: Left ends the text at the position's x, Right starts it
// there, anything else centres it; Top puts the text above the position's y, Bottom hangs it below,
// anything else centres it.
Vector2 GetTextStartAtPosition(const Vector2& position, const Vector2& size, float height,
                               VerticalAlignment verticalAlignment, HorizontalAlignment horizontalAlignment);

// A line starting at y lies wholly off a screen of that height when y is below the screen's bottom or y
// plus twice the height above its top.
bool IsTextLineOffScreen(float y, float height, const IntVector2& screenSize);

// The glyph quads of the line, gathered per sheet of the font (quadsBySheet gets one list per sheet);
// glyphs without a loaded sheet take their place on the line but give no quad. The lists are emptied
// first and keep their memory.
void GatherGlyphQuadsBySheet(const BitmapFont& font, const Vector2& start, const std::string& text, float height,
                             std::vector<std::vector<GlyphQuad>>& quadsBySheet);

struct TextInBoxLayout
{
    float height = 0.0f; // the text height after shrinking
    Vector2 start;       // the line's top-left corner
    // One batch per sheet of the font, in sheet order, each in the text's colour.
    std::vector<GlyphBatch> batches;
    // Asked for with a cursor index of 0 or more: the quad of the character at the index, or a zero-wide
    // rectangle at the pen after the last character when the index is at or past the end.
    bool hasCursorRectangle = false;
    AABB2 cursorRectangle;
};

// DrawTextInBox's layout. Shrink scales a text larger than the box down to fit it; Clip leaves out glyphs
// wholly outside the box (one partly inside is kept whole); Overrun keeps every glyph. A text of zero width
// or height gives no quads, but its cursor rectangle still.
TextInBoxLayout LayOutTextInBox(const BitmapFont& font, const AABB2& box, const std::string& text, float height,
                                const Rgba& color, VerticalAlignment verticalAlignment,
                                HorizontalAlignment horizontalAlignment, TextDrawMode mode, int cursorIndex,
                                bool wantsCursorRectangle);

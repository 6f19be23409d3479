#pragma once
// Draws many sprite references the way DrawSpriteReference draws each one, in fewer draw calls: sprites
// whose box misses the view are skipped, and consecutive sprites that share texture, blend factors and colour
// shift go to the renderer as one list of triangles, the tint of each in its vertices. A sprite that differs
// in any of the three, and anything else drawn in between, flushes what was gathered first, so the layers
// and every overlap come out as they do one by one.
//
// One by one (each sprite its own blend change and textured rectangle, none skipped) is kept for comparison.
#include "gamecode/Sprites/SpriteSheet.h"

#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/AABB2.h"

#include <vector>

enum SpriteDrawingMode
{
    SPRITES_CULLED_AND_BATCHED,
    SPRITES_ONE_BY_ONE
};

class SpriteBatch
{
public:
    // Starts gathering for a frame drawn in that way; sprites are culled against the view (in the current
    // projection's units).
    void Begin(SpriteDrawingMode drawing, const AABB2& view);
    // Whether a box meets the view, edges included; always, one by one.
    bool IsInView(const AABB2& box) const;
    // A reference without a texture draws nothing and changes nothing.
    void Add(const SpriteReference& sprite, const AABB2& box);
    // Draws what was gathered. Call it before drawing anything else.
    void Flush();

    SpriteDrawingMode GetDrawing() const { return m_drawing; }

private:
    bool CanJoin(const SpriteReference& sprite) const;
    void AppendQuad(const SpriteReference& sprite, const AABB2& box);

    SpriteDrawingMode m_drawing = SPRITES_CULLED_AND_BATCHED;
    AABB2 m_view;
    Texture* m_texture = nullptr;
    BlendFactor m_sourceFactor = BLEND_SRC_ALPHA;
    BlendFactor m_destinationFactor = BLEND_ONE_MINUS_SRC_ALPHA;
    int m_colorShift = 0;
    // Kept between frames, so a frame allocates nothing once the largest batch has been seen.
    std::vector<TexturedVertex> m_vertices;
};

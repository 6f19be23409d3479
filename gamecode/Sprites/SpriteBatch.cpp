/*
 * Gathers sprite quads into one vertex list per run of matching texture, blend factors and colour
 * shift, and sends each run to the current renderer as triangles. Begin sets the mode and view and
 * empties the list. Add culls, calls Flush to start a new run when the sprite cannot join the
 * current one, and appends six vertices. Flush draws and empties the list. In one-by-one mode Add
 * draws each sprite at once and nothing is gathered.
 */
#include "gamecode/Sprites/SpriteBatch.h"

namespace {

// Two triangles of three corners each; Flush divides the vertex count by this for its count
// argument, so 12 gathered vertices draw as 2.
constexpr int VERTICES_PER_QUAD = 6;

TexturedVertex MakeVertex(float x, float y, float u, float v, const Rgba& tint)
{
    return TexturedVertex{x, y, u, v, tint.r, tint.g, tint.b, tint.a};
}

} // namespace

void SpriteBatch::Begin(SpriteDrawingMode drawing, const AABB2& view)
{
    m_drawing = drawing;
    m_view = view;
    m_vertices.clear();
    // Vertices gathered in a previous frame that were never flushed are dropped here, not drawn.
    m_texture = nullptr;
}

bool SpriteBatch::IsInView(const AABB2& box) const
{
    if (m_drawing == SPRITES_ONE_BY_ONE) {
        return true;
    }
    return box.maxX >= m_view.minX && box.minX <= m_view.maxX && box.maxY >= m_view.minY && box.minY <= m_view.maxY;
}

void SpriteBatch::Add(const SpriteReference& sprite, const AABB2& box)
{
    if (!sprite.texture) {
        return;
    }
    if (m_drawing == SPRITES_ONE_BY_ONE) {
        DrawSpriteReference(sprite, box);
        return;
    }
    if (!IsInView(box)) {
        return;
    }
    // A run continues only while vertices are pending, so the first sprite after a Flush always
    // sets the run's texture, blend factors and colour shift.
    if (!CanJoin(sprite)) {
        Flush();
        m_texture = sprite.texture;
        m_sourceFactor = sprite.sourceFactor;
        m_destinationFactor = sprite.destinationFactor;
        m_colorShift = sprite.colorShift;
    }
    AppendQuad(sprite, box);
}

bool SpriteBatch::CanJoin(const SpriteReference& sprite) const
{
    return !m_vertices.empty() && sprite.texture == m_texture && sprite.sourceFactor == m_sourceFactor &&
           sprite.destinationFactor == m_destinationFactor && sprite.colorShift == m_colorShift;
}

// The two triangles a textured rectangle is drawn as, corner for corner: bottom-left, bottom-right,
// top-left, then bottom-right, top-left, top-right (y grows downward, so the bottom is the box's maximum).
void SpriteBatch::AppendQuad(const SpriteReference& sprite, const AABB2& box)
{
    const Vector2& t0 = sprite.textureMin;
    const Vector2& t1 = sprite.textureMax;
    const Rgba& tint = sprite.tint;
    const TexturedVertex bottomLeft = MakeVertex(box.minX, box.maxY, t0.x, t1.y, tint);
    const TexturedVertex bottomRight = MakeVertex(box.maxX, box.maxY, t1.x, t1.y, tint);
    const TexturedVertex topLeft = MakeVertex(box.minX, box.minY, t0.x, t0.y, tint);
    const TexturedVertex topRight = MakeVertex(box.maxX, box.minY, t1.x, t0.y, tint);
    const TexturedVertex quad[VERTICES_PER_QUAD] = {bottomLeft, bottomRight, topLeft, bottomRight, topLeft, topRight};
    m_vertices.insert(m_vertices.end(), std::begin(quad), std::end(quad));
}

void SpriteBatch::Flush()
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    // With no renderer the gathered vertices are still cleared, so they never carry into the next
    // batch.
    if (m_vertices.empty() || !renderer) {
        m_vertices.clear();
        return;
    }
    renderer->SetBlendFunc(m_sourceFactor, m_destinationFactor);
    renderer->DrawTexturedTriangles(m_texture, m_vertices.data(),
                                    static_cast<int>(m_vertices.size()) / VERTICES_PER_QUAD, 0, m_colorShift);
    m_vertices.clear();
}

/*
 * Draws a component's living particles on each render. Each particle's colour is its own colour
 * scaled channel by channel by its tint and then by its alpha, and its size is the base size times
 * its spawn scale and its program scale. In batched mode each particle becomes a quad of four
 * turned corners, written as two triangles into a file-wide vertex array that ParticleBatch hands
 * to the renderer whenever it fills and once more at the end. Otherwise each particle gets its own
 * rotated quad or rectangle call. Render sets the definition's blending first, restores
 * source-alpha blending last, and reports how many living particles it drew to a profiling
 * counter.
 */
#include "Core/Effects/ParticleRendering.h"

#include "Core/Effects/ComponentDefinition.h"
#include "Core/Effects/ComponentInstance.h"
#include "Core/Effects/ParticleMemorySystem.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/VornCore.h"

#include <algorithm>
#include <cmath>

namespace {

// Two triangles of three vertices make one quad, so the vertex arrays hold this many entries per
// particle.
constexpr int VERTICES_PER_PARTICLE = 6;
// The width and height of an untextured particle whose definition gives no size.
constexpr float UNTEXTURED_PARTICLE_SIZE = 16.0f;
constexpr float DEBUG_CROSS_HALF_SIZE = 5.0f;
constexpr const char* PARTICLE_COUNTER_NAME = "Effects.Particles";

// Shared by every component: filled and drawn within one render.
TexturedVertex s_texturedParticleVertices[TEXTURED_PARTICLES_PER_BATCH * VERTICES_PER_PARTICLE];
UntexturedVertex s_untexturedParticleVertices[UNTEXTURED_PARTICLES_PER_BATCH * VERTICES_PER_PARTICLE];

// The integer product is scaled back to a byte: a channel of 200 with a tint of 128 gives 25600 /
// 255 = 100, and a tint of 255 leaves the channel as it is.
unsigned char ModulateChannel(unsigned char channel, unsigned char tint)
{
    return static_cast<unsigned char>(std::clamp(channel * tint / 255, 0, 255));
}

// The corners A (-w/2, h/2), B (w/2, h/2), C (-w/2, -h/2) and D (w/2, -h/2) of a particle's quad, turned
// about the pivot and moved to its position: a point q lands at position + pivot + rotation(q - pivot).
struct ParticleQuad
{
    Vector2 corners[4];
};

// With no rotation the pivot cancels out (position + pivot + q - pivot), so the corners are only
// moved and no sine or cosine is taken.
ParticleQuad GetParticleQuad(const Vector2& position, const Vector2& size, const Vector2& pivot, float degrees)
{
    const float halfWidth = size.x * 0.5f;
    const float halfHeight = size.y * 0.5f;
    const Vector2 local[4] = {
        {-halfWidth, halfHeight}, {halfWidth, halfHeight}, {-halfWidth, -halfHeight}, {halfWidth, -halfHeight}};
    ParticleQuad quad;
    if (degrees == 0.0f) {
        for (int corner = 0; corner < 4; ++corner) {
            quad.corners[corner] = Vector2(position.x + local[corner].x, position.y + local[corner].y);
        }
        return quad;
    }
    // Degrees become radians, and the rotation turns x toward y: with pivot (0, 0) and 90 degrees,
    // corner B (w/2, h/2) lands near position + (-h/2, w/2), since the float cosine is not exactly
    // zero.
    const float radians = degrees * 0.017453292f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    for (int corner = 0; corner < 4; ++corner) {
        const float x = local[corner].x - pivot.x;
        const float y = local[corner].y - pivot.y;
        quad.corners[corner] =
            Vector2(position.x + pivot.x + cosine * x - sine * y, position.y + pivot.y + sine * x + cosine * y);
    }
    return quad;
}

// The vertex order of one quad: A, B, C, B, C, D.
constexpr int QUAD_VERTEX_CORNERS[VERTICES_PER_PARTICLE] = {0, 1, 2, 1, 2, 3};
// Texture coordinates of A, B, C, D: C is the texture's (0, 0).
constexpr float CORNER_U[4] = {0.0f, 1.0f, 0.0f, 1.0f};
constexpr float CORNER_V[4] = {1.0f, 1.0f, 0.0f, 0.0f};

// One component's quads on their way to the renderer: a full array is drawn and filling goes on, so a
// component may have any number of living particles.
class ParticleBatch
{
public:
    // Textured and untextured quads go to different shared arrays with their own capacities,
    // chosen once by whether a texture is given.
    ParticleBatch(VornRendererInterface& renderer, Texture* texture)
        : m_renderer(renderer), m_texture(texture),
          m_capacity(texture ? TEXTURED_PARTICLES_PER_BATCH : UNTEXTURED_PARTICLES_PER_BATCH)
    {}

    void Add(const ParticleQuad& quad, const Rgba& color)
    {
        // A full array is drawn and emptied before the next quad is written, so writes never go
        // past the capacity.
        if (m_count == m_capacity) {
            Flush();
        }
        if (m_texture) {
            WriteTextured(s_texturedParticleVertices + m_count * VERTICES_PER_PARTICLE, quad, color);
        } else {
            WriteUntextured(s_untexturedParticleVertices + m_count * VERTICES_PER_PARTICLE, quad, color);
        }
        ++m_count;
    }

    void Flush()
    {
        // An empty batch makes no draw call, for example one whose component has no living
        // particle or one that Add has just flushed.
        if (m_count == 0) {
            return;
        }
        if (m_texture) {
            m_renderer.DrawTexturedTriangles(m_texture, s_texturedParticleVertices, m_count, 0, 0);
        } else {
            m_renderer.DrawUntexturedTriangles(s_untexturedParticleVertices, m_count, 0, 0);
        }
        // The shared arrays are then free for the next quads or the next component.
        m_count = 0;
    }

private:
    static void WriteTextured(TexturedVertex* vertices, const ParticleQuad& quad, const Rgba& color)
    {
        for (int vertex = 0; vertex < VERTICES_PER_PARTICLE; ++vertex) {
            const int corner = QUAD_VERTEX_CORNERS[vertex];
            // Each vertex takes its corner's position and texture coordinates, along with the
            // particle's whole colour.
            vertices[vertex] = {quad.corners[corner].x,
                                quad.corners[corner].y,
                                CORNER_U[corner],
                                CORNER_V[corner],
                                color.r,
                                color.g,
                                color.b,
                                color.a};
        }
    }

    static void WriteUntextured(UntexturedVertex* vertices, const ParticleQuad& quad, const Rgba& color)
    {
        for (int vertex = 0; vertex < VERTICES_PER_PARTICLE; ++vertex) {
            const int corner = QUAD_VERTEX_CORNERS[vertex];
            vertices[vertex] = {quad.corners[corner].x, quad.corners[corner].y, color.r, color.g, color.b, color.a};
        }
    }

    VornRendererInterface& m_renderer;
    Texture* m_texture;
    int m_capacity;
    int m_count = 0;
};

// A definition size other than (0, 0) wins; otherwise untextured particles are 16 by 16 and
// textured ones take the texture's pixel dimensions.
Vector2 GetBaseSize(VornRendererInterface& renderer, Texture* texture, const Vector2& definitionSize)
{
    if (definitionSize != Vector2(0.0f, 0.0f)) {
        return definitionSize;
    }
    if (!texture) {
        return Vector2(UNTEXTURED_PARTICLE_SIZE, UNTEXTURED_PARTICLE_SIZE);
    }
    const IntVector2 dimensions = renderer.GetTextureDimensions(texture);
    return Vector2(static_cast<float>(dimensions.x), static_cast<float>(dimensions.y));
}

void DrawDebugCross(VornRendererInterface& renderer, const Vector2& position)
{
    const float d = DEBUG_CROSS_HALF_SIZE;
    renderer.DrawLine(position + Vector2(-d, -d), position + Vector2(d, d), Rgba::WHITE, Rgba::WHITE, 1.0f, false);
    renderer.DrawLine(position + Vector2(-d, d), position + Vector2(d, -d), Rgba::WHITE, Rgba::WHITE, 1.0f, false);
}

} // namespace

// The colour is copied first, so any of its members besides the four channels stay as they were.
Rgba ModulateRgba(const Rgba& color, const Rgba& tint)
{
    Rgba result = color;
    result.r = ModulateChannel(color.r, tint.r);
    result.g = ModulateChannel(color.g, tint.g);
    result.b = ModulateChannel(color.b, tint.b);
    result.a = ModulateChannel(color.a, tint.a);
    return result;
}

// Blending goes back to source alpha, one minus source alpha afterwards.
void ComponentInstance::Render()
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!renderer) {
        return;
    }
    // The counter index is looked up once, on the first render that finds a renderer.
    static const int s_particleCounter = VornProfilingSystem::GetInstance().GetCounterIndex(PARTICLE_COUNTER_NAME);
    // Without a block nothing is drawn, the blending is left untouched and nothing is counted.
    if (!m_block) {
        return;
    }
    const ComponentDefinition& definition = *m_definition;
    renderer->SetBlendFunc(definition.m_blendSource, definition.m_blendDestination);
    if (definition.m_isDebug) {
        DrawDebugCross(*renderer, m_position);
    }
    // An alias definition is asked for its texture through LoadTexture; otherwise the stored
    // texture is used, which is null for untextured particles.
    Texture* texture = definition.m_isTextureAlias ? definition.LoadTexture() : definition.m_texture;
    const Vector2 baseSize = GetBaseSize(*renderer, texture, definition.m_size);
    const bool isBatched = ParticleRenderingMode;
    // The pivot's alignment as a share of the quad's size, for the box from -size/2 to size/2.
    const Vector2 alignment = AABB2(-0.5f, -0.5f, 0.5f, 0.5f).GetPointForAlignment(definition.m_pivotAlignment);
    ParticleBatch batch(*renderer, texture);
    int drawnCount = 0;
    // The block's range is inclusive at both ends and may hold dead particles, which are skipped
    // and not counted.
    for (int index = m_block->m_firstParticle; index <= m_block->m_lastParticle; ++index) {
        const Particle& particle = m_block->GetParticle(index);
        if (!particle.m_isAlive) {
            continue;
        }
        ++drawnCount;
        // The tint is applied first, then the alpha is scaled on the already tinted colour.
        Rgba color = ModulateRgba(particle.m_color, particle.m_tint);
        color.ScaleAlpha(particle.m_alpha);
        const Vector2 size(baseSize.x * particle.m_spawnScale.x * particle.m_programScale.x,
                           baseSize.y * particle.m_spawnScale.y * particle.m_programScale.y);
        // The pivot is relative to the quad's centre: the definition's offset plus the alignment's
        // share of this particle's own size.
        const Vector2 pivot = definition.m_pivotOffset + Vector2(alignment.x * size.x, alignment.y * size.y);
        if (isBatched) {
            batch.Add(GetParticleQuad(particle.m_position, size, pivot, particle.m_orientation), color);
        } else if (texture) {
            renderer->DrawRotatedTexturedQuad(texture, particle.m_position, size, particle.m_orientation, pivot, color,
                                              Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0);
        } else {
            renderer->DrawRotatedRect(particle.m_position, size, particle.m_orientation, color, false);
        }
    }
    // Draws the quads left over after the last full array.
    batch.Flush();
    // Restores the default blending, so this component's blend function does not carry over to
    // later drawing.
    renderer->SetBlendFunc(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
    VornProfilingSystem::GetInstance().AddCounterValue(s_particleCounter, drawnCount);
}

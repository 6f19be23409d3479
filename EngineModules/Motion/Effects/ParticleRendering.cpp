#include "Motion/Effects/ParticleRendering.h"

#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Motion/Effects/ComponentDefinition.h"
#include "Motion/Effects/ComponentInstance.h"
#include "Motion/Effects/ParticleMemorySystem.h"
#include "Platform/PlatformProcessor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

bool ParticleRenderingMode = true;

#if defined(__SSE2__) && defined(__GNUC__)
bool ParticleDrawingUsesAvx512 = PlatformProcessorHas(ProcessorFeature::AVX512F);
#else
bool ParticleDrawingUsesAvx512 = false;
#endif

namespace {

constexpr int VERTICES_PER_PARTICLE = 6;
constexpr float UNTEXTURED_PARTICLE_SIZE = 16.0f;
constexpr float DEBUG_CROSS_HALF_SIZE = 5.0f;
constexpr const char* PARTICLE_COUNTER_NAME = "Effects.Particles";

// Shared by every component: filled and drawn within one render.
TexturedVertex s_texturedParticleVertices[TEXTURED_PARTICLES_PER_BATCH * VERTICES_PER_PARTICLE];
UntexturedVertex s_untexturedParticleVertices[UNTEXTURED_PARTICLES_PER_BATCH * VERTICES_PER_PARTICLE];

// The corners A (-w/2, h/2), B (w/2, h/2), C (-w/2, -h/2) and D (w/2, -h/2) of a particle's quad, turned
// about the pivot and moved to its position: a point q lands at position + pivot + rotation(q - pivot).
struct ParticleQuad
{
    Vector2 corners[4];
};

inline ParticleQuad GetParticleQuad(const Vector2& position, const Vector2& size, const Vector2& pivot, float degrees)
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

// The red, green, blue and alpha bytes of a colour as they lie in a vertex (the first byte lowest), put
// together in a register: read back from the colour's bytes just written, they would stall.
uint32_t GetVertexColorBits(const Rgba& color)
{
    return static_cast<uint32_t>(color.r) | static_cast<uint32_t>(color.g) << 8 | static_cast<uint32_t>(color.b) << 16 |
           static_cast<uint32_t>(color.a) << 24;
}

// Each field written on its own: a vertex built whole on the stack and copied costs a stalled reload
// of its parts at every particle.
void WriteVertex(TexturedVertex& vertex, const Vector2& corner, int cornerIndex, uint32_t color)
{
    vertex.x = corner.x;
    vertex.y = corner.y;
    vertex.u = CORNER_U[cornerIndex];
    vertex.v = CORNER_V[cornerIndex];
    std::memcpy(&vertex.r, &color, sizeof(color));
}

void WriteVertex(UntexturedVertex& vertex, const Vector2& corner, int /*cornerIndex*/, uint32_t color)
{
    vertex.x = corner.x;
    vertex.y = corner.y;
    std::memcpy(&vertex.r, &color, sizeof(color));
}

// The static array a vertex type is batched in, and how a full one is drawn.
template <typename Vertex> struct BatchArray;

template <> struct BatchArray<TexturedVertex>
{
    static constexpr int PARTICLES = TEXTURED_PARTICLES_PER_BATCH;
    static TexturedVertex* Vertices() { return s_texturedParticleVertices; }
    static void Draw(VornRendererInterface& renderer, Texture* texture, int quadCount)
    {
        renderer.DrawTexturedTriangles(texture, s_texturedParticleVertices, quadCount, 0, 0);
    }
};

template <> struct BatchArray<UntexturedVertex>
{
    static constexpr int PARTICLES = UNTEXTURED_PARTICLES_PER_BATCH;
    static UntexturedVertex* Vertices() { return s_untexturedParticleVertices; }
    static void Draw(VornRendererInterface& renderer, Texture* /*texture*/, int quadCount)
    {
        renderer.DrawUntexturedTriangles(s_untexturedParticleVertices, quadCount, 0, 0);
    }
};

// One component's quads on their way to the renderer: a full array is drawn and filling goes on, so a
// component may have any number of living particles.
template <typename Vertex> class ParticleBatch
{
public:
    ParticleBatch(VornRendererInterface& renderer, Texture* texture) : m_renderer(renderer), m_texture(texture) {}

    // The six vertices of the next quad, to be written whole.
    Vertex* NextQuad()
    {
        if (m_count == BatchArray<Vertex>::PARTICLES) {
            Flush();
        }
        return BatchArray<Vertex>::Vertices() + m_count++ * VERTICES_PER_PARTICLE;
    }

    void Add(const ParticleQuad& quad, uint32_t colorBits)
    {
        Vertex* vertices = NextQuad();
        for (int vertex = 0; vertex < VERTICES_PER_PARTICLE; ++vertex) {
            const int corner = QUAD_VERTEX_CORNERS[vertex];
            WriteVertex(vertices[vertex], quad.corners[corner], corner, colorBits);
        }
    }

    void Flush()
    {
        if (m_count > 0) {
            BatchArray<Vertex>::Draw(m_renderer, m_texture, m_count);
            m_drawnCount += m_count;
            m_count = 0;
        }
    }

    // The quads drawn so far.
    int GetDrawnCount() const { return m_drawnCount; }

private:
    VornRendererInterface& m_renderer;
    Texture* m_texture;
    int m_count = 0;
    int m_drawnCount = 0;
};

// What every particle of a component shares when drawn.
struct ParticleLook
{
    Vector2 baseSize;
    Vector2 pivotOffset;
    // The pivot's alignment as a share of the quad's size, for the box from -size/2 to size/2.
    Vector2 alignment;
};

// A particle's colour (its colour times its tint, alpha scaled), size and pivot.
struct ParticleAppearance
{
    ParticleAppearance(const Particle& particle, const ParticleLook& look)
        : color(ModulateRgba(particle.m_color, particle.m_tint)),
          size(look.baseSize.x * particle.m_spawnScale.x * particle.m_programScale.x,
               look.baseSize.y * particle.m_spawnScale.y * particle.m_programScale.y),
          pivot(look.pivotOffset + Vector2(look.alignment.x * size.x, look.alignment.y * size.y))
    {
        color.ScaleAlpha(particle.m_alpha);
    }

    Rgba color;
    Vector2 size;
    Vector2 pivot;
};

// Calls drawOne with each living particle of the block, in index order, and its appearance; gives their count.
template <typename DrawOne> int ForEachLivingParticle(MemoryBlock& block, const ParticleLook& look, DrawOne drawOne)
{
    int drawnCount = 0;
    for (int index = block.m_firstParticle; index <= block.m_lastParticle; ++index) {
        const Particle& particle = block.GetParticle(index);
        if (!particle.m_isAlive) {
            continue;
        }
        ++drawnCount;
        drawOne(particle, ParticleAppearance(particle, look));
    }
    return drawnCount;
}

#if defined(__SSE2__)
// The batched path for unturned particles, the most common kind: one particle's arithmetic and vertex
// writing in SSE2 registers, every value as the plain path computes it (the same products and sums in the
// same order, rounded to float at each step; no fused multiply-add), written as whole 16-byte pieces
// instead of thirty separate fields. Turned particles keep the plain path: their sine and cosine dominate.
class UnturnedQuadWriter
{
public:
    static constexpr bool IS_FAST = true;

    explicit UnturnedQuadWriter(const Vector2& baseSize)
        : m_baseSize(_mm_setr_ps(baseSize.x, baseSize.y, baseSize.x, baseSize.y))
    {}

    void Write(TexturedVertex* vertices, const Particle& particle) const
    {
        const __m128 s = GetCornerCoordinates(particle);
        const __m128 c = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(GetColorBits(particle))));
        // Corner coordinates L(eft), R(ight), T(op), B(ottom); a vertex is x, y, u, v, colour: A (L, T, 0, 1),
        // B (R, T, 1, 1), C (L, B, 0, 0), B, C, D (R, B, 1, 0), thirty floats from these pieces.
        const __m128 cLcR = _mm_unpacklo_ps(c, s);
        const __m128 oneC = _mm_unpacklo_ps(_mm_set1_ps(1.0f), c);
        const __m128 tB11 = _mm_shuffle_ps(s, _mm_set1_ps(1.0f), _MM_SHUFFLE(0, 0, 3, 2));
        const __m128 zero = _mm_setzero_ps();
        float* out = &vertices[0].x;
        _mm_storeu_ps(out, _mm_shuffle_ps(s, _mm_setr_ps(0.0f, 1.0f, 0.0f, 1.0f), _MM_SHUFFLE(1, 0, 2, 0)));
        _mm_storeu_ps(out + 4, _mm_shuffle_ps(cLcR, tB11, _MM_SHUFFLE(2, 0, 3, 0)));
        _mm_storeu_ps(out + 8, _mm_shuffle_ps(oneC, s, _MM_SHUFFLE(3, 0, 1, 0)));
        _mm_storeu_ps(out + 12, _mm_shuffle_ps(zero, cLcR, _MM_SHUFFLE(3, 2, 0, 0)));
        _mm_storeu_ps(out + 16, _mm_shuffle_ps(tB11, oneC, _MM_SHUFFLE(1, 0, 2, 0)));
        _mm_storeu_ps(out + 20, _mm_shuffle_ps(s, zero, _MM_SHUFFLE(0, 0, 3, 0)));
        _mm_storeu_ps(out + 24, _mm_shuffle_ps(cLcR, tB11, _MM_SHUFFLE(2, 1, 3, 0)));
        _mm_storel_pi(reinterpret_cast<__m64*>(out + 28), _mm_unpacklo_ps(zero, c));
    }

    void Write(UntexturedVertex* vertices, const Particle& particle) const
    {
        const __m128 s = GetCornerCoordinates(particle);
        const __m128 c = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(GetColorBits(particle))));
        // A vertex is x, y, colour: A (L, T), B (R, T), C (L, B), B, C, D (R, B), eighteen floats.
        const __m128 cLcR = _mm_unpacklo_ps(c, s);
        const __m128 tcBc = _mm_unpackhi_ps(s, c);
        float* out = &vertices[0].x;
        _mm_storeu_ps(out, _mm_shuffle_ps(s, cLcR, _MM_SHUFFLE(3, 0, 2, 0)));
        _mm_storeu_ps(out + 4, _mm_shuffle_ps(tcBc, s, _MM_SHUFFLE(3, 0, 1, 0)));
        _mm_storeu_ps(out + 8, _mm_shuffle_ps(cLcR, tcBc, _MM_SHUFFLE(1, 0, 3, 0)));
        _mm_storeu_ps(out + 12, _mm_shuffle_ps(s, cLcR, _MM_SHUFFLE(3, 0, 3, 0)));
        _mm_storeh_pi(reinterpret_cast<__m64*>(out + 16), tcBc);
    }

protected:
    // (L, R, T, B): the position plus (-w/2, w/2, h/2, -h/2), the size being the base size times the spawn
    // scale times the program scale.
    __m128 GetCornerCoordinates(const Particle& particle) const
    {
        static_assert(offsetof(Particle, m_programScale) == offsetof(Particle, m_spawnScale) + sizeof(Vector2),
                      "the spawn and program scales lie side by side");
        const __m128 scales = _mm_loadu_ps(&particle.m_spawnScale.x);
        const __m128 size = _mm_mul_ps(_mm_mul_ps(m_baseSize, scales), _mm_movehl_ps(scales, scales));
        const __m128 half = _mm_mul_ps(size, _mm_set1_ps(0.5f));
        const __m128 signs = _mm_castsi128_ps(_mm_setr_epi32(INT32_MIN, 0, 0, INT32_MIN));
        const __m128 local = _mm_xor_ps(_mm_shuffle_ps(half, half, _MM_SHUFFLE(1, 1, 0, 0)), signs);
        const __m128 position =
            _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&particle.m_position.x)));
        return _mm_add_ps(_mm_shuffle_ps(position, position, _MM_SHUFFLE(1, 1, 0, 0)), local);
    }

    // ModulateRgba of the colour and the tint, four channels side by side (x / 255 truncated is
    // x * 0x8081 >> 23 for every product of two bytes), then the alpha scaled as ScaleAlpha does.
    static uint32_t GetColorBits(const Particle& particle)
    {
        uint32_t color;
        uint32_t tint;
        std::memcpy(&color, &particle.m_color.r, sizeof(color));
        std::memcpy(&tint, &particle.m_tint.r, sizeof(tint));
        const __m128i zero = _mm_setzero_si128();
        const __m128i products = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(color)), zero),
                                                 _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(tint)), zero));
        const __m128i quotients = _mm_srli_epi16(_mm_mulhi_epu16(products, _mm_set1_epi16(0x8081 - 0x10000)), 7);
        const auto modulated = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(quotients, quotients)));
        const unsigned char alpha = RgbaBytes::FloatToClampedByte(
            RgbaBytes::ByteToFloat(static_cast<unsigned char>(modulated >> 24)) * particle.m_alpha);
        return (modulated & 0x00FFFFFFu) | static_cast<uint32_t>(alpha) << 24;
    }

    __m128 m_baseSize;
};
#endif

#if defined(__SSE2__) && defined(__GNUC__)
// Where each float of a quad's six vertices comes from in a register holding L, R, T, B, the colour, 0 and 1:
// the vertex order and texture coordinates of the plain path, read from the same tables.
enum QuadSource
{
    LEFT,
    RIGHT,
    TOP,
    BOTTOM,
    COLOR,
    ZERO,
    ONE
};

template <typename Vertex> constexpr std::array<int, VERTICES_PER_PARTICLE * sizeof(Vertex) / 4> MakeQuadSources()
{
    std::array<int, VERTICES_PER_PARTICLE * sizeof(Vertex) / 4> sources{};
    size_t next = 0;
    for (int corner : QUAD_VERTEX_CORNERS) {
        // A and C lie left, A and B on top (the corners' order in GetParticleQuad).
        sources[next++] = corner % 2 == 0 ? LEFT : RIGHT;
        sources[next++] = corner < 2 ? TOP : BOTTOM;
        if constexpr (std::is_same_v<Vertex, TexturedVertex>) {
            sources[next++] = CORNER_U[corner] == 1.0f ? ONE : ZERO;
            sources[next++] = CORNER_V[corner] == 1.0f ? ONE : ZERO;
        }
        sources[next++] = COLOR;
    }
    return sources;
}

// The sixteen sources of the floats from first on.
template <typename Vertex> __attribute__((target("avx512f"))) __m512i QuadSourceIndices(int first)
{
    static constexpr auto SOURCES = MakeQuadSources<Vertex>();
    alignas(64) int indices[16];
    for (int lane = 0; lane < 16; ++lane) {
        indices[lane] = SOURCES[first + lane];
    }
    return _mm512_load_si512(indices);
}

// UnturnedQuadWriter on processors with AVX-512: the quad's floats picked from one register by two
// permutations and written as two 64-byte pieces (the second overlapping the first), instead of eight
// shuffles and eight stores. The arithmetic is the SSE2 writer's own.
template <typename Vertex> class Avx512QuadWriter : public UnturnedQuadWriter
{
public:
    static constexpr int FLOATS = VERTICES_PER_PARTICLE * sizeof(Vertex) / 4;

    __attribute__((target("avx512f"))) explicit Avx512QuadWriter(const Vector2& baseSize)
        : UnturnedQuadWriter(baseSize), m_firstIndices(QuadSourceIndices<Vertex>(0)),
          m_lastIndices(QuadSourceIndices<Vertex>(FLOATS - 16))
    {}

    __attribute__((target("avx512f"))) void Write(Vertex* vertices, const Particle& particle) const
    {
        const __m128 corners = GetCornerCoordinates(particle);
        const __m128 colorZeroOne =
            _mm_or_ps(_mm_castsi128_ps(_mm_cvtsi32_si128(static_cast<int>(GetColorBits(particle)))),
                      _mm_setr_ps(0.0f, 0.0f, 1.0f, 0.0f));
        const __m512 sources = _mm512_insertf32x4(_mm512_insertf32x4(_mm512_setzero_ps(), corners, 0), colorZeroOne, 1);
        float* out = &vertices[0].x;
        _mm512_storeu_ps(out, _mm512_maskz_permutexvar_ps(ALL_LANES, m_firstIndices, sources));
        _mm512_storeu_ps(out + FLOATS - 16, _mm512_maskz_permutexvar_ps(ALL_LANES, m_lastIndices, sources));
    }

private:
    static constexpr __mmask16 ALL_LANES = 0xFFFF;
    __m512i m_firstIndices;
    __m512i m_lastIndices;
};
#endif

template <typename Vertex, typename UnturnedWriter>
int DrawBatchedWith(VornRendererInterface& renderer, Texture* texture, MemoryBlock& block, const ParticleLook& look)
{
    ParticleBatch<Vertex> batch(renderer, texture);
    const UnturnedWriter unturned(look.baseSize);
    // Read once: the vertex writes may alias anything, and would make the compiler read them again.
    const Particle* const records = block.m_particles;
    const int last = block.m_lastParticle;
    for (int index = block.m_firstParticle; index <= last; ++index) {
        const Particle& particle = records[index];
        if (!particle.m_isAlive) {
            continue;
        }
        if (unturned.IS_FAST && particle.m_orientation == 0.0f) {
            unturned.Write(batch.NextQuad(), particle);
            continue;
        }
        const ParticleAppearance appearance(particle, look);
        batch.Add(GetParticleQuad(particle.m_position, appearance.size, appearance.pivot, particle.m_orientation),
                  GetVertexColorBits(appearance.color));
    }
    batch.Flush();
    return batch.GetDrawnCount();
}

#if !defined(__SSE2__)
// Without SSE2 every particle takes the plain path.
struct PlainQuadWriter
{
    static constexpr bool IS_FAST = false;
    explicit PlainQuadWriter(const Vector2& /*baseSize*/) {}
    template <typename Vertex> void Write(Vertex* /*vertices*/, const Particle& /*particle*/) const {}
};
#endif

#if defined(__SSE2__) && defined(__GNUC__)
// The loop compiled for AVX-512, its writer inlined (flatten: a plain inline function may not take in code
// of a wider instruction set).
template <typename Vertex>
__attribute__((target("avx512f"), flatten)) int DrawBatchedAvx512(VornRendererInterface& renderer, Texture* texture,
                                                                  MemoryBlock& block, const ParticleLook& look)
{
    return DrawBatchedWith<Vertex, Avx512QuadWriter<Vertex>>(renderer, texture, block, look);
}
#endif

template <typename Vertex>
int DrawBatched(VornRendererInterface& renderer, Texture* texture, MemoryBlock& block, const ParticleLook& look)
{
#if defined(__SSE2__) && defined(__GNUC__)
    if (ParticleDrawingUsesAvx512) {
        return DrawBatchedAvx512<Vertex>(renderer, texture, block, look);
    }
#endif
#if defined(__SSE2__)
    return DrawBatchedWith<Vertex, UnturnedQuadWriter>(renderer, texture, block, look);
#else
    return DrawBatchedWith<Vertex, PlainQuadWriter>(renderer, texture, block, look);
#endif
}

int DrawSingly(VornRendererInterface& renderer, Texture* texture, MemoryBlock& block, const ParticleLook& look)
{
    return ForEachLivingParticle(block, look, [&](const Particle& particle, const ParticleAppearance& appearance) {
        if (texture) {
            renderer.DrawRotatedTexturedQuad(texture, particle.m_position, appearance.size, particle.m_orientation,
                                             appearance.pivot, appearance.color, Vector2(0.0f, 0.0f),
                                             Vector2(1.0f, 1.0f), 0);
        } else {
            renderer.DrawRotatedRect(particle.m_position, appearance.size, particle.m_orientation, appearance.color,
                                     false);
        }
    });
}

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

// Blending goes back to source alpha, one minus source alpha afterwards.
void ComponentInstance::Render()
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!renderer) {
        return;
    }
    static const int s_particleCounter = VornProfilingSystem::GetInstance().GetCounterIndex(PARTICLE_COUNTER_NAME);
    if (!m_block) {
        return;
    }
    const ComponentDefinition& definition = *m_definition;
    renderer->SetBlendFunc(definition.m_blendSource, definition.m_blendDestination);
    if (definition.m_isDebug) {
        DrawDebugCross(*renderer, m_position);
    }
    Texture* texture = definition.m_isTextureAlias ? definition.LoadTexture() : definition.m_texture;
    const ParticleLook look{GetBaseSize(*renderer, texture, definition.m_size), definition.m_pivotOffset,
                            AABB2(-0.5f, -0.5f, 0.5f, 0.5f).GetPointForAlignment(definition.m_pivotAlignment)};
    int drawnCount = 0;
    if (!ParticleRenderingMode) {
        drawnCount = DrawSingly(*renderer, texture, *m_block, look);
    } else if (texture) {
        drawnCount = DrawBatched<TexturedVertex>(*renderer, texture, *m_block, look);
    } else {
        drawnCount = DrawBatched<UntexturedVertex>(*renderer, texture, *m_block, look);
    }
    renderer->SetBlendFunc(BLEND_SRC_ALPHA, BLEND_ONE_MINUS_SRC_ALPHA);
    VornProfilingSystem::GetInstance().AddCounterValue(s_particleCounter, drawnCount);
}

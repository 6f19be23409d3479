// A seeded busy effect played frame after frame, every particle record and every vertex the renderer
// receives compared, bit for bit, with a plain particle update and a plain quad builder written here the
// straightforward way: the curves through their own evaluation, one particle and one corner at a time.
// The components mix turned and unturned particles, textured and untextured drawing, more particles than
// a batch holds, programs of the common shapes and programs of every member.
#include "Core/Math/AABB2.h"
#include "Core/Math/VornRandom.h"
#include "Core/Media/Image.h"
#include "Core/Time/Clock.h"
#include "Core/VornCore.h"
#include "Motion/Animation/AnimationTestSupport.h"
#include "Motion/Effects/ComponentDefinition.h"
#include "Motion/Effects/ComponentInstance.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/EffectInstance.h"
#include "Motion/Effects/Emitter.h"
#include "Motion/Effects/ParticleMemorySystem.h"
#include "Motion/Effects/ParticleRendering.h"
#include "Motion/Effects/ProgramInstance.h"
#include "Renderer/Texture.h"
#include "Renderer/VornRendererBasic_OpenGL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr int FRAMES = 12;
const VornPath FRAME_EFFECT_FILE(PATH_KIND_DATA, "Global/Effects/Frame.Effect.xml");

// A burst at time 0 of unturned particles and one of turned, spinning ones.
std::string Bursts(int count, const std::string& attributes)
{
    const std::string common = "<SpawnParticles count=\"" + std::to_string(count) + "\" " + attributes +
                               " speed=\"10~90\" direction=\"0~360\" spawnOffsetRelX=\"-200~200\" "
                               "spawnOffsetRelY=\"-150~150\" tint=\"(90,160,30,200)~(255,255,255)\" ";
    return common + "/>" + common + "orientation=\"5~355\" rotationalSpeed=\"-120~120\"/>";
}

// Alpha, tint and uniform scale over the life, and a fall: the particle programs most effects have.
const char* const COMMON_PROGRAM =
    "<ParticleProgram><Alpha><KeyFrame time=\"0\" value=\"1\"/><KeyFrame time=\"1\" value=\"0\"/></Alpha>"
    "<Tint><KeyFrame time=\"0\" value=\"255,255,255\"/><KeyFrame time=\"1\" value=\"255,120,40\"/></Tint>"
    "<ScaleUniform><KeyFrame time=\"0\" value=\"0.5~1\"/><KeyFrame time=\"1\" value=\"3\"/></ScaleUniform>"
    "<Acceleration value=\"0,98\"/></ParticleProgram>";

// Every member, of other timings and shapes.
const char* const EVERY_MEMBER_PROGRAM =
    "<ParticleProgram><Alpha><KeyFrame time=\"0\" value=\"1\"/><KeyFrame time=\"0.3\" value=\"0.2\"/>"
    "<KeyFrame time=\"1\" value=\"0.7\"/></Alpha>"
    "<Tint><KeyFrame time=\"0\" value=\"255,255,255\"/><KeyFrame time=\"0.5\" value=\"20,200,90\"/></Tint>"
    "<ScaleUniform value=\"1.5\"/>"
    "<ScaleXY><KeyFrame time=\"0\" value=\"1,2\"/><KeyFrame time=\"0.75\" value=\"0.5,1.5\"/></ScaleXY>"
    "<Offset><KeyFrame time=\"0\" value=\"0,0\"/><KeyFrame time=\"1\" value=\"30,-20\"/></Offset>"
    "<Rotation><KeyFrame time=\"0.2\" value=\"0\"/><KeyFrame time=\"0.6\" value=\"90\"/></Rotation>"
    "<Acceleration><KeyFrame time=\"0\" value=\"0,-50\"/><KeyFrame time=\"1\" value=\"40,60\"/></Acceleration>"
    "</ParticleProgram>";

std::string Component(const std::string& name, const std::string& attributes, const std::string& commands,
                      const char* program)
{
    return "<ComponentDefinition name=\"" + name + "\" " + attributes + "><Commands>" + commands + "</Commands>" +
           program + "</ComponentDefinition>";
}

// Textured components: more than a batch of 2,500 quads, some with a size and a pivot of their own;
// untextured ones: more than a batch of 833 quads. Lives short enough for particles to die in the run,
// and one of 0, which never dies.
std::string FrameEffectText()
{
    return "<EffectDefinition name=\"Frame\">" +
           Component("Sparks", "particleLifeSeconds=\"0.05~0.4\" particlesToAllocate=\"3200\"", Bursts(1500, ""),
                     COMMON_PROGRAM) +
           Component("Leaves",
                     "particleLifeSeconds=\"0.1~2\" particlesToAllocate=\"700\" size=\"6,14\" "
                     "pivotOffset=\"2,-3\" pivotAlignment=\"TopLeft\"",
                     Bursts(300, "scaleXY=\"(0.5,1)~(2,1.5)\""), EVERY_MEMBER_PROGRAM) +
           Component("Dots", "particleLifeSeconds=\"0.05~3\" particlesToAllocate=\"1200\"", Bursts(500, ""),
                     COMMON_PROGRAM) +
           Component("Ageless", "particleLifeSeconds=\"0\" particlesToAllocate=\"20\" pivotOffset=\"-4,5\"",
                     Bursts(8, "scaleUniform=\"0.5~2\""), EVERY_MEMBER_PROGRAM) +
           "</EffectDefinition>";
}

// Which components draw with the texture; the others draw untextured.
bool IsTextured(const std::string& componentName)
{
    return componentName == "Sparks" || componentName == "Leaves";
}

// Keeps every vertex array handed over, in order; never started, so it touches no OpenGL.
class TriangleRecordingRenderer : public VornRendererBasic_OpenGL
{
public:
    void SetBlendFunc(BlendFactor, BlendFactor) override {}
    void DrawTexturedTriangles(Texture* texture, const void* vertices, int quadCount, int, int) override
    {
        ASSERT_LE(quadCount, TEXTURED_PARTICLES_PER_BATCH);
        const auto* first = static_cast<const TexturedVertex*>(vertices);
        texturedVertices.insert(texturedVertices.end(), first, first + quadCount * 6);
        textures.push_back(texture);
    }
    void DrawUntexturedTriangles(const void* vertices, int quadCount, int, int) override
    {
        ASSERT_LE(quadCount, UNTEXTURED_PARTICLES_PER_BATCH);
        const auto* first = static_cast<const UntexturedVertex*>(vertices);
        untexturedVertices.insert(untexturedVertices.end(), first, first + quadCount * 6);
    }
    void Forget()
    {
        texturedVertices.clear();
        untexturedVertices.clear();
        textures.clear();
    }

    std::vector<TexturedVertex> texturedVertices;
    std::vector<UntexturedVertex> untexturedVertices;
    std::vector<Texture*> textures;
};

template <typename T> void EvaluateCurve(const std::unique_ptr<Animatable<T>>& curve, double time, T& field)
{
    if (curve) {
        curve->GetValueAtTime(time, field, nullptr, 0);
    }
}

// One particle's update by the step its component's local time took, as the engine documents it.
void UpdateParticleTheStraightWay(Particle& particle, const ProgramInstance& program, double deltaSeconds)
{
    if (!particle.m_isAlive) {
        return;
    }
    particle.m_age += deltaSeconds;
    particle.m_lifeFraction =
        particle.m_lifeSeconds == 0.0 ? 1.0f : static_cast<float>(particle.m_age / particle.m_lifeSeconds);
    if (particle.m_lifeFraction > 1.0f) {
        particle.m_lifeFraction = 1.0f;
        particle.m_isAlive = false;
    }
    const double time = particle.m_lifeFraction;
    const Vector2 previousOffset = particle.m_offset;
    EvaluateCurve(program.m_parentMovementInfluenceAnimatable, time, particle.m_parentMovementInfluence);
    EvaluateCurve(program.m_parentRotationInfluenceAnimatable, time, particle.m_parentRotationInfluence);
    EvaluateCurve(program.m_rotationOffsetAnimatable, time, particle.m_rotationOffset);
    EvaluateCurve(program.m_offsetAnimatable, time, particle.m_offset);
    EvaluateCurve(program.m_alphaAnimatable, time, particle.m_alpha);
    EvaluateCurve(program.m_tintAnimatable, time, particle.m_tint);
    float uniformScale = 1.0f;
    Vector2 scaleXY(1.0f, 1.0f);
    EvaluateCurve(program.m_scaleUniformAnimatable, time, uniformScale);
    EvaluateCurve(program.m_scaleXYAnimatable, time, scaleXY);
    particle.m_programScale = Vector2(scaleXY.x * uniformScale, scaleXY.y * uniformScale);
    EvaluateCurve(program.m_accelerationAnimatable, time, particle.m_acceleration);

    const float step = static_cast<float>(deltaSeconds);
    particle.m_position.x += particle.m_offset.x - previousOffset.x;
    particle.m_position.y += particle.m_offset.y - previousOffset.y;
    if (particle.m_rotationOffset != 0.0f) {
        particle.m_orientation = particle.m_rotationOffset;
    }
    particle.m_position.x += particle.m_velocity.x * step;
    particle.m_position.y += particle.m_velocity.y * step;
    particle.m_orientation += particle.m_rotationalSpeed * step;
    particle.m_velocity.x += particle.m_acceleration.x * step;
    particle.m_velocity.y += particle.m_acceleration.y * step;
}

struct PlainVertex
{
    float x, y, u, v;
    unsigned char r, g, b, a;
};

// A particle's six vertices (corners A, B, C, B, C, D) as the drawing rules say: the quad from -size/2 to
// size/2 turned about the pivot by the orientation and moved to the position, C at the texture's (0, 0), in
// the colour times the tint over 255 with the alpha scaled and clamped to a byte.
void AppendQuadTheStraightWay(const Particle& particle, const Vector2& baseSize, const Vector2& pivotOffset,
                              const Vector2& alignment, std::vector<PlainVertex>& out)
{
    const float width = baseSize.x * particle.m_spawnScale.x * particle.m_programScale.x;
    const float height = baseSize.y * particle.m_spawnScale.y * particle.m_programScale.y;
    const float pivotX = pivotOffset.x + alignment.x * width;
    const float pivotY = pivotOffset.y + alignment.y * height;
    const float localX[4] = {-(width * 0.5f), width * 0.5f, -(width * 0.5f), width * 0.5f};
    const float localY[4] = {height * 0.5f, height * 0.5f, -(height * 0.5f), -(height * 0.5f)};
    float xs[4];
    float ys[4];
    for (int corner = 0; corner < 4; ++corner) {
        if (particle.m_orientation == 0.0f) {
            xs[corner] = particle.m_position.x + localX[corner];
            ys[corner] = particle.m_position.y + localY[corner];
        } else {
            const float radians = particle.m_orientation * 0.017453292f;
            const float cosine = std::cos(radians);
            const float sine = std::sin(radians);
            const float x = localX[corner] - pivotX;
            const float y = localY[corner] - pivotY;
            xs[corner] = particle.m_position.x + pivotX + cosine * x - sine * y;
            ys[corner] = particle.m_position.y + pivotY + sine * x + cosine * y;
        }
    }
    const Rgba& color = particle.m_color;
    const Rgba& tint = particle.m_tint;
    const float alpha = static_cast<float>(color.a * tint.a / 255) * 0.003921569f * particle.m_alpha * 255.99f;
    const float clampedAlpha = alpha > 0.0f ? (alpha < 255.0f ? alpha : 255.0f) : 0.0f;
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(color.r * tint.r / 255), static_cast<unsigned char>(color.g * tint.g / 255),
        static_cast<unsigned char>(color.b * tint.b / 255), static_cast<unsigned char>(static_cast<int>(clampedAlpha))};
    const float cornerU[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float cornerV[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    for (int corner : {0, 1, 2, 1, 2, 3}) {
        out.push_back(
            {xs[corner], ys[corner], cornerU[corner], cornerV[corner], bytes[0], bytes[1], bytes[2], bytes[3]});
    }
}

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// The first vertex that differs, its fields side by side; empty when all match.
template <typename Vertex>
std::string FirstDifference(const std::vector<Vertex>& actual, const std::vector<PlainVertex>& expected,
                            bool hasTextureCoordinates)
{
    if (actual.size() != expected.size()) {
        return std::to_string(actual.size()) + " vertices, expected " + std::to_string(expected.size());
    }
    for (size_t index = 0; index < actual.size(); ++index) {
        const Vertex& a = actual[index];
        const PlainVertex& e = expected[index];
        bool same =
            Bits(a.x) == Bits(e.x) && Bits(a.y) == Bits(e.y) && a.r == e.r && a.g == e.g && a.b == e.b && a.a == e.a;
        if constexpr (std::is_same_v<Vertex, TexturedVertex>) {
            same = same && Bits(a.u) == Bits(e.u) && Bits(a.v) == Bits(e.v);
        }
        if (!same) {
            return "vertex " + std::to_string(index) + ": (" + std::to_string(a.x) + ", " + std::to_string(a.y) +
                   ") rgba " + std::to_string(a.r) + "," + std::to_string(a.g) + "," + std::to_string(a.b) + "," +
                   std::to_string(a.a) + " against (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ") rgba " +
                   std::to_string(e.r) + "," + std::to_string(e.g) + "," + std::to_string(e.b) + "," +
                   std::to_string(e.a) + (hasTextureCoordinates ? " (with texture coordinates)" : "");
        }
    }
    return "";
}

// Which record of which component differs first, and in which byte; empty when all match.
std::string FirstRecordDifference(const std::string& component, const std::vector<Particle>& actual,
                                  const std::vector<Particle>& expected)
{
    for (size_t index = 0; index < actual.size(); ++index) {
        const auto* a = reinterpret_cast<const unsigned char*>(&actual[index]);
        const auto* e = reinterpret_cast<const unsigned char*>(&expected[index]);
        for (size_t byte = 0; byte < sizeof(Particle); ++byte) {
            if (a[byte] != e[byte]) {
                return component + " record " + std::to_string(index) + " differs at byte " + std::to_string(byte);
            }
        }
    }
    return "";
}

std::vector<Particle> CopyRecords(const MemoryBlock& block)
{
    const Particle* first = &const_cast<MemoryBlock&>(block).GetParticle(block.m_firstParticle);
    return std::vector<Particle>(first, first + (block.m_lastParticle - block.m_firstParticle + 1));
}

class ParticleFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousUsesAvx512 = ParticleDrawingUsesAvx512;
        m_previousMode = ParticleRenderingMode;
        ParticleRenderingMode = true;
        VornSrand(23);
        ParsedXml xml(FrameEffectText());
        ASSERT_TRUE(EffectDefinition::LoadEffectDefinition(xml.Root(), FRAME_EFFECT_FILE));
        Image image(IntVector2(16, 8), IMAGE_FORMAT_RGBA);
        m_texture.CreateFromImage(&image, 0, 0, 0, 0);
        for (const auto& component : EffectDefinition::FindResource("Frame")->m_components) {
            component->m_texture = IsTextured(component->m_name) ? &m_texture : nullptr;
        }
        m_emitter = std::make_unique<Emitter>("Frame", &m_clock);
        m_emitter->m_position = Vector2(400.0f, 300.0f);
        m_emitter->CreateEffect("Frame");
    }
    void TearDown() override
    {
        m_emitter.reset();
        EffectDefinition::UnloadEffectDefinitions();
        ParticleRenderingMode = m_previousMode;
        ParticleDrawingUsesAvx512 = m_previousUsesAvx512;
    }

    // The SSE2 path always; the AVX-512 path where the processor has it.
    std::vector<bool> DrawingPaths() const
    {
        if (m_previousUsesAvx512) {
            return {false, true};
        }
        return {false};
    }

    const std::vector<std::unique_ptr<ComponentInstance>>& Components()
    {
        return m_emitter->m_effects.front()->m_components;
    }

    // Every block's records, and its component's local time, before an update.
    struct BlockBefore
    {
        std::vector<Particle> records;
        double elapsedSeconds;
    };
    std::vector<BlockBefore> TakeBlocks()
    {
        std::vector<BlockBefore> blocks;
        for (const auto& component : Components()) {
            blocks.push_back({CopyRecords(*component->m_block), component->GetElapsedSeconds()});
        }
        return blocks;
    }

    // Each block's records before the update, each living particle updated the plain way by the step its
    // component took, against the records after it.
    void ExpectRecords(std::vector<BlockBefore>& before, int frame)
    {
        for (size_t index = 0; index < Components().size(); ++index) {
            const ComponentInstance& component = *Components()[index];
            const double deltaSeconds = component.GetElapsedSeconds() - before[index].elapsedSeconds;
            EXPECT_GT(deltaSeconds, 0.0);
            for (Particle& particle : before[index].records) {
                UpdateParticleTheStraightWay(particle, *component.m_particleProgram, deltaSeconds);
            }
            EXPECT_EQ(FirstRecordDifference(component.m_definition->m_name, CopyRecords(*component.m_block),
                                            before[index].records),
                      "")
                << "frame " << frame;
        }
    }

    // Every component's quads in drawing order, textured and untextured apart.
    void ExpectedVertices(std::vector<PlainVertex>& textured, std::vector<PlainVertex>& untextured)
    {
        for (const auto& component : Components()) {
            const ComponentDefinition& definition = *component->m_definition;
            const bool isTextured = IsTextured(definition.m_name);
            Vector2 baseSize = definition.m_size;
            if (baseSize == Vector2(0.0f, 0.0f)) {
                baseSize = isTextured ? Vector2(16.0f, 8.0f) : Vector2(16.0f, 16.0f);
            }
            const Vector2 alignment = AABB2(-0.5f, -0.5f, 0.5f, 0.5f).GetPointForAlignment(definition.m_pivotAlignment);
            for (const Particle& particle : CopyRecords(*component->m_block)) {
                if (particle.m_isAlive) {
                    AppendQuadTheStraightWay(particle, baseSize, definition.m_pivotOffset, alignment,
                                             isTextured ? textured : untextured);
                }
            }
        }
    }

    // A rotation offset left in some records by an earlier program, which a program without one keeps.
    void LeaveRotationOffsets()
    {
        MemoryBlock& block = *Components()[0]->m_block;
        for (int index = block.m_firstParticle; index <= block.m_lastParticle; index += 7) {
            block.GetParticle(index).m_rotationOffset = 30.0f;
        }
    }

    Clock m_clock;
    TriangleRecordingRenderer m_renderer;
    Texture m_texture;
    std::unique_ptr<Emitter> m_emitter;
    bool m_previousMode = false;
    bool m_previousUsesAvx512 = false;
};

} // namespace

TEST_F(ParticleFrame, RecordsAndVerticesMatchThePlainUpdateAndQuadsFrameAfterFrame)
{
    int turnedDrawn = 0;
    size_t mostTexturedVertices = 0;
    size_t mostUntexturedVertices = 0;
    int diedInRun = 0;
    for (int frame = 0; frame < FRAMES; ++frame) {
        const bool hasParticles = frame > 0;
        if (frame == 1) {
            LeaveRotationOffsets();
        }
        std::vector<BlockBefore> before;
        if (hasParticles) {
            before = TakeBlocks();
        }
        m_clock.Update(FRAME_SECONDS);
        m_emitter->Update();
        ASSERT_EQ(m_emitter->m_effects.size(), 1u);
        if (hasParticles) {
            ExpectRecords(before, frame);
        }

        std::vector<PlainVertex> textured;
        std::vector<PlainVertex> untextured;
        ExpectedVertices(textured, untextured);
        for (bool usesAvx512 : DrawingPaths()) {
            ParticleDrawingUsesAvx512 = usesAvx512;
            m_renderer.Forget();
            m_emitter->Render();
            const char* path = usesAvx512 ? "AVX-512" : "SSE2";
            EXPECT_EQ(FirstDifference(m_renderer.texturedVertices, textured, true), "")
                << "frame " << frame << " " << path;
            EXPECT_EQ(FirstDifference(m_renderer.untexturedVertices, untextured, false), "")
                << "frame " << frame << " " << path;
            for (Texture* texture : m_renderer.textures) {
                EXPECT_EQ(texture, &m_texture);
            }
        }
        mostTexturedVertices = std::max(mostTexturedVertices, textured.size());
        mostUntexturedVertices = std::max(mostUntexturedVertices, untextured.size());
        for (const auto& component : Components()) {
            for (const Particle& particle : CopyRecords(*component->m_block)) {
                turnedDrawn += particle.m_isAlive && particle.m_orientation != 0.0f ? 1 : 0;
                diedInRun += !particle.m_isAlive && frame == FRAMES - 1 ? 1 : 0;
            }
        }
    }
    // The run covered what it is meant to: turned particles drawn, particles dying of age, and full batches
    // of both kinds.
    EXPECT_GT(turnedDrawn, 1000);
    EXPECT_GT(diedInRun, 100);
    EXPECT_GT(mostTexturedVertices, 6u * TEXTURED_PARTICLES_PER_BATCH);
    EXPECT_GT(mostUntexturedVertices, 6u * UNTEXTURED_PARTICLES_PER_BATCH);
    EXPECT_GT(Components()[0]->m_block->GetLivingParticleCount(), 0);
}

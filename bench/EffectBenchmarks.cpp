// Particle effects at the sizes a busy game reaches, with the engine's generator seeded:
// - one frame of 50,000 particles in 20 components of 2,500 textured particles whose particle programs fade,
//   tint, scale and accelerate them: the emitter's Update and Render, drawn by a renderer that takes the
//   vertex arrays and hands nothing to OpenGL; beside it bare loops that do the same arithmetic on the same
//   records, in the same two passes (every component's update, then every component's vertices). Goal: at
//   most 0.5 ms a frame, and within 1.5 times the bare loops in the same run;
// - the next particle record of full and 99%-full blocks of 2,500 and 50,000 records. Goal: a 50,000-record
//   block within 2 times a 2,500-record one, per call;
// - making and destroying an effect of 3 components with two event commands each, with 0 and with 1,000
//   effects of the same definition playing. Goal: within 2 times of each other.
#include "Core/Math/VornRandom.h"
#include "Core/Media/Image.h"
#include "Core/Time/Clock.h"
#include "Core/Xml/XMLNode.h"
#include "Motion/Animation/Animatable.h"
#include "Motion/Effects/ComponentDefinition.h"
#include "Motion/Effects/ComponentInstance.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/EffectInstance.h"
#include "Motion/Effects/Emitter.h"
#include "Motion/Effects/ParticleMemorySystem.h"
#include "Motion/Effects/ParticleRendering.h"
#include "Motion/Effects/Pose.h"
#include "Motion/Effects/ProgramInstance.h"
#include "Renderer/Texture.h"
#include "Renderer/VornRendererBasic_OpenGL.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int COMPONENTS = 20;
constexpr int PARTICLES_PER_COMPONENT = 2500;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// Takes the vertex arrays as OpenGL would and draws nothing; never started, so it touches no OpenGL.
class ArrayTakingRenderer : public VornRendererBasic_OpenGL
{
public:
    void SetBlendFunc(BlendFactor, BlendFactor) override {}
    void DrawTexturedTriangles(Texture*, const void* vertices, int quadCount, int, int) override
    {
        benchmark::DoNotOptimize(vertices);
        quadsTaken += quadCount;
    }
    long long quadsTaken = 0;
};

bool LoadEffect(const std::string& text)
{
    XMLResults results;
    XMLNode root = XMLNode::ParseString(text.c_str(), &results);
    const bool loaded =
        EffectDefinition::LoadEffectDefinition(root, VornPath(PATH_KIND_DATA, "Global/Effects/Bench.Effect.xml"));
    XMLNode::DeleteNodeContent(root);
    return loaded;
}

// 20 components of 2,500 particles, born at once, living long enough for any run; the particle program
// fades them out, tints them, scales them up and lets them fall.
std::string BusyEffectText()
{
    std::string text = "<EffectDefinition name=\"Busy\">";
    for (int component = 0; component < COMPONENTS; ++component) {
        text += "<ComponentDefinition name=\"C" + std::to_string(component) +
                "\" particleLifeSeconds=\"100000\" particlesToAllocate=\"2500\"><Commands>"
                "<SpawnParticles count=\"2500\" speed=\"20~80\" direction=\"0~360\" spawnOffsetRelX=\"-300~300\" "
                "spawnOffsetRelY=\"-200~200\" tint=\"(200,200,200)~(255,255,255)\"/></Commands><ParticleProgram>"
                "<Alpha><KeyFrame time=\"0\" value=\"1\"/><KeyFrame time=\"1\" value=\"0\"/></Alpha>"
                "<Tint><KeyFrame time=\"0\" value=\"255,255,255\"/><KeyFrame time=\"1\" value=\"255,120,40\"/></Tint>"
                "<ScaleUniform><KeyFrame time=\"0\" value=\"1\"/><KeyFrame time=\"1\" value=\"3\"/></ScaleUniform>"
                "<Acceleration value=\"0,98\"/></ParticleProgram></ComponentDefinition>";
    }
    return text + "</EffectDefinition>";
}

// The effect playing, every particle born, and a texture the components draw with.
class BusyScene
{
public:
    BusyScene() : m_emitter("Bench", &m_clock)
    {
        VornSrand(17);
        LoadEffect(BusyEffectText());
        Image image(IntVector2(16, 16), IMAGE_FORMAT_RGBA);
        m_texture.CreateFromImage(&image, 0, 0, 0, 0);
        for (const auto& component : EffectDefinition::FindResource("Busy")->m_components) {
            component->m_texture = &m_texture;
        }
        m_emitter.m_position = Vector2(512.0f, 384.0f);
        m_emitter.CreateEffect("Busy");
        Frame();
    }
    ~BusyScene() { EffectDefinition::UnloadEffectDefinitions(); }

    void Frame()
    {
        m_clock.Update(FRAME_SECONDS);
        m_emitter.Update();
        m_emitter.Render();
    }

    EffectInstance& GetEffect() { return *m_emitter.m_effects.front(); }
    ArrayTakingRenderer renderer;

private:
    Clock m_clock;
    Emitter m_emitter;
    Texture m_texture;
};

// The particle program's curves as the bare loops read them: two key frames each (the acceleration one),
// evaluated as a segment of a curve is, the fraction taken in double (times the span's inverse, which is
// exact for these spans of 1) and the ends blended in float.
struct BareCurve
{
    double time0, time1, inverseSpan;
    float value0, value1;

    float Fraction(double time) const { return static_cast<float>((time - time0) * inverseSpan); }

    float At(double time) const
    {
        if (time <= time0) {
            return value0;
        }
        if (time > time1) {
            return value1;
        }
        const float fraction = Fraction(time);
        return (1.0f - fraction) * value0 + fraction * value1;
    }
};

// The tint's ends as channel fractions, blended channel by channel into bytes.
struct BareTint
{
    BareCurve times;
    float channels0[4], channels1[4];

    Rgba At(double time, const Rgba& color0, const Rgba& color1) const
    {
        if (time <= times.time0) {
            return color0;
        }
        if (time > times.time1) {
            return color1;
        }
        const float fraction = times.Fraction(time);
        const float weight = 1.0f - fraction;
        unsigned char bytes[4];
        for (int channel = 0; channel < 4; ++channel) {
            const float blend = weight * channels0[channel] + fraction * channels1[channel];
            bytes[channel] = static_cast<unsigned char>(static_cast<int>(blend * RgbaBytes::FLOAT_TO_BYTE));
        }
        return Rgba(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
};

struct BareProgram
{
    BareCurve alpha;
    BareTint tint;
    Rgba tint0, tint1;
    BareCurve scale;
    Vector2 acceleration;
};

BareCurve ReadBareTimes(const AnimatableBase& curve)
{
    const double time0 = curve.GetKeyFrameTimes()[0];
    const double time1 = curve.GetKeyFrameTimes()[1];
    return {time0, time1, 1.0 / (time1 - time0), 0.0f, 0.0f};
}

BareCurve ReadBareCurve(const Animatable<float>& curve)
{
    BareCurve bare = ReadBareTimes(curve);
    bare.value0 = curve.GetKeyFrameValues()[0];
    bare.value1 = curve.GetKeyFrameValues()[1];
    return bare;
}

BareProgram ReadBareProgram(const ProgramInstance& program)
{
    const Animatable<Rgba>& tint = *program.m_tintAnimatable;
    const Rgba tint0 = tint.GetKeyFrameValues()[0];
    const Rgba tint1 = tint.GetKeyFrameValues()[1];
    BareTint bareTint{ReadBareTimes(tint),
                      {RgbaBytes::ByteToFloat(tint0.r), RgbaBytes::ByteToFloat(tint0.g),
                       RgbaBytes::ByteToFloat(tint0.b), RgbaBytes::ByteToFloat(tint0.a)},
                      {RgbaBytes::ByteToFloat(tint1.r), RgbaBytes::ByteToFloat(tint1.g),
                       RgbaBytes::ByteToFloat(tint1.b), RgbaBytes::ByteToFloat(tint1.a)}};
    return {ReadBareCurve(*program.m_alphaAnimatable),
            bareTint,
            tint0,
            tint1,
            ReadBareCurve(*program.m_scaleUniformAnimatable),
            program.m_accelerationAnimatable->GetKeyFrameValues()[0]};
}

// What a frame must do for the particles of one component, written plainly, in the emitter's two passes:
// the update ages them (dying past the end of life), samples the four curves, keeps the program's offset,
// rotation offset and parent influences as the engine does for a program without them, and moves them.
void BareUpdate(MemoryBlock& block, const BareProgram& program, const Pose& pose)
{
    const float step = static_cast<float>(FRAME_SECONDS);
    for (int index = block.m_firstParticle; index <= block.m_lastParticle; ++index) {
        Particle& p = block.GetParticle(index);
        if (!p.m_isAlive) {
            continue;
        }
        p.m_age += FRAME_SECONDS;
        p.m_lifeFraction = p.m_lifeSeconds == 0.0 ? 1.0f : static_cast<float>(p.m_age / p.m_lifeSeconds);
        if (p.m_lifeFraction > 1.0f) {
            p.m_lifeFraction = 1.0f;
            block.KillParticle(p);
        }
        const double t = p.m_lifeFraction;
        p.m_alpha = program.alpha.At(t);
        p.m_tint = program.tint.At(t, program.tint0, program.tint1);
        const float scale = program.scale.At(t);
        p.m_programScale = Vector2(scale, scale);
        if (t == t) {
            p.m_acceleration = program.acceleration;
        }
        p.m_position = p.m_position + (p.m_offset - p.m_offset);
        if (p.m_rotationOffset != 0.0f) {
            p.m_orientation = p.m_rotationOffset;
        }
        if (p.m_parentMovementInfluence != 0.0f || p.m_parentRotationInfluence != 0.0f) {
            ApplyParentMotion(p.m_position, p.m_orientation, pose, pose, p.m_parentMovementInfluence,
                              p.m_parentRotationInfluence, 1.0f);
        }
        p.m_position = p.m_position + p.m_velocity * step;
        p.m_orientation += p.m_rotationalSpeed * step;
        p.m_velocity = p.m_velocity + p.m_acceleration * step;
    }
}

// The render builds the six vertices (corners A, B, C, B, C, D) of each quad of the 16 x 16 texture,
// turned about its centre when the particle has an orientation.
void BareRender(MemoryBlock& block, std::vector<TexturedVertex>& vertices)
{
    TexturedVertex* out = vertices.data();
    for (int index = block.m_firstParticle; index <= block.m_lastParticle; ++index) {
        const Particle& p = block.GetParticle(index);
        if (!p.m_isAlive) {
            continue;
        }
        Rgba color = ModulateRgba(p.m_color, p.m_tint);
        color.ScaleAlpha(p.m_alpha);
        const uint32_t colorBits = static_cast<uint32_t>(color.r) | static_cast<uint32_t>(color.g) << 8 |
                                   static_cast<uint32_t>(color.b) << 16 | static_cast<uint32_t>(color.a) << 24;
        const float halfWidth = 16.0f * p.m_spawnScale.x * p.m_programScale.x * 0.5f;
        const float halfHeight = 16.0f * p.m_spawnScale.y * p.m_programScale.y * 0.5f;
        const float localX[4] = {-halfWidth, halfWidth, -halfWidth, halfWidth};
        const float localY[4] = {halfHeight, halfHeight, -halfHeight, -halfHeight};
        float xs[4], ys[4];
        if (p.m_orientation == 0.0f) {
            for (int corner = 0; corner < 4; ++corner) {
                xs[corner] = p.m_position.x + localX[corner];
                ys[corner] = p.m_position.y + localY[corner];
            }
        } else {
            const float radians = p.m_orientation * 0.017453292f;
            const float cosine = std::cos(radians);
            const float sine = std::sin(radians);
            for (int corner = 0; corner < 4; ++corner) {
                xs[corner] = p.m_position.x + cosine * localX[corner] - sine * localY[corner];
                ys[corner] = p.m_position.y + sine * localX[corner] + cosine * localY[corner];
            }
        }
        constexpr int CORNERS[6] = {0, 1, 2, 1, 2, 3};
        constexpr float U[4] = {0.0f, 1.0f, 0.0f, 1.0f};
        constexpr float V[4] = {1.0f, 1.0f, 0.0f, 0.0f};
        for (int vertex = 0; vertex < 6; ++vertex) {
            const int corner = CORNERS[vertex];
            out->x = xs[corner];
            out->y = ys[corner];
            out->u = U[corner];
            out->v = V[corner];
            std::memcpy(&out->r, &colorBits, sizeof(colorBits));
            ++out;
        }
    }
    benchmark::DoNotOptimize(vertices.data());
}

void BM_EffectFrame50000Particles(benchmark::State& state)
{
    BusyScene scene;
    for (auto _ : state) {
        scene.Frame();
    }
    state.SetItemsProcessed(state.iterations() * COMPONENTS * PARTICLES_PER_COMPONENT);
}
BENCHMARK(BM_EffectFrame50000Particles)->Unit(benchmark::kMillisecond);

// The bare loops over the scene's particles, in the emitter's two passes.
class BareFrame
{
public:
    explicit BareFrame(BusyScene& scene) : m_scene(scene), m_vertices(PARTICLES_PER_COMPONENT * 6)
    {
        for (const auto& component : scene.GetEffect().m_components) {
            m_programs.push_back(ReadBareProgram(*component->m_particleProgram));
        }
    }

    void Run()
    {
        const auto& components = m_scene.GetEffect().m_components;
        for (size_t index = 0; index < m_programs.size(); ++index) {
            BareUpdate(*components[index]->m_block, m_programs[index], components[index]->GetPose());
        }
        for (const auto& component : components) {
            BareRender(*component->m_block, m_vertices);
        }
    }

private:
    BusyScene& m_scene;
    std::vector<TexturedVertex> m_vertices;
    std::vector<BareProgram> m_programs;
};

void BM_BareLoop50000Particles(benchmark::State& state)
{
    BusyScene scene;
    BareFrame bare(scene);
    for (auto _ : state) {
        bare.Run();
    }
    state.SetItemsProcessed(state.iterations() * COMPONENTS * PARTICLES_PER_COMPONENT);
}
BENCHMARK(BM_BareLoop50000Particles)->Unit(benchmark::kMillisecond);

// The two one after the other in every iteration, so that both meet the same load on the machine; the
// counters give each one's milliseconds a frame and their ratio.
void BM_EffectFrameAgainstBareLoop(benchmark::State& state)
{
    using SteadyClock = std::chrono::steady_clock;
    BusyScene scene;
    BareFrame bare(scene);
    SteadyClock::duration engineTime{};
    SteadyClock::duration bareTime{};
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        scene.Frame();
        const auto middle = SteadyClock::now();
        bare.Run();
        bareTime += SteadyClock::now() - middle;
        engineTime += middle - start;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = std::chrono::duration<double, std::milli>(engineTime).count() / frames;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bareTime).count() / frames;
    state.counters["ratio"] = static_cast<double>(engineTime.count()) / static_cast<double>(bareTime.count());
}
BENCHMARK(BM_EffectFrameAgainstBareLoop)->Unit(benchmark::kMillisecond);

// Each iteration takes a hundredth of the block's records: from a full block, or from one whose every
// hundredth record (from a shifting start) was killed first, which it fills again. The counter gives the
// time of one call.
void BM_GetNextParticle(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const bool isFull = state.range(1) != 0;
    const int callsPerIteration = size / 100;
    ParticleMemorySystem pool;
    MemoryBlock& block = *pool.RequestMemoryBlock(size, "bench");
    for (int index = 0; index < size; ++index) {
        block.GetNextParticle()->Init(1.0);
    }
    int start = 0;
    for (auto _ : state) {
        if (!isFull) {
            for (int index = block.m_firstParticle + start; index <= block.m_lastParticle; index += 100) {
                block.KillParticle(block.GetParticle(index));
            }
            start = (start + 37) % 100;
        }
        for (int call = 0; call < callsPerIteration; ++call) {
            Particle* particle = block.GetNextParticle();
            particle->m_isAlive = true;
            benchmark::DoNotOptimize(particle);
        }
    }
    const double calls = static_cast<double>(state.iterations()) * callsPerIteration;
    state.counters["ns_per_call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetNextParticle)->ArgsProduct({{2500, 50000}, {1, 0}})->ArgNames({"records", "full"});

const char* const TRIPLE_EFFECT =
    "<EffectDefinition name=\"Triple\"><ComponentDefinition name=\"A\" particlesToAllocate=\"10\"><Commands>"
    "<Terminate onEvent=\"TripleStop\"/><FireEvent onEvent=\"TripleEcho\" event=\"Echoed\"/></Commands>"
    "</ComponentDefinition><ComponentDefinition name=\"B\" particlesToAllocate=\"10\"><Commands>"
    "<Terminate onEvent=\"TripleStop\"/><FireEvent onEvent=\"TripleEcho\" event=\"Echoed\"/></Commands>"
    "</ComponentDefinition><ComponentDefinition name=\"C\" particlesToAllocate=\"10\"><Commands>"
    "<Terminate onEvent=\"TripleStop\"/><FireEvent onEvent=\"TripleEcho\" event=\"Echoed\"/></Commands>"
    "</ComponentDefinition></EffectDefinition>";

void BM_CreateAndDestroyEffect(benchmark::State& state)
{
    LoadEffect(TRIPLE_EFFECT);
    Clock clock;
    Emitter playing("Playing", &clock);
    for (int effect = 0; effect < state.range(0); ++effect) {
        playing.CreateEffect("Triple");
    }
    Emitter bench("Bench", &clock);
    for (auto _ : state) {
        bench.CreateEffect("Triple");
        bench.DestroyAllEffects();
    }
    playing.DestroyAllEffects();
    EffectDefinition::UnloadEffectDefinitions();
}
BENCHMARK(BM_CreateAndDestroyEffect)->Arg(0)->Arg(1000)->ArgName("playing")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

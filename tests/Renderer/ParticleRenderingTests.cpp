// Particles drawn for real on the test window, in window pixels over the background: particles are written
// into a component instance's block at known places, the component renders, and the pixels are read back.
// Both drawing modes are compared (batches of triangles, and one renderer call per particle).
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/VornCore.h"
#include "Motion/Animation/AnimationTestSupport.h"
#include "Motion/Effects/ComponentDefinition.h"
#include "Motion/Effects/ComponentInstance.h"
#include "Motion/Effects/EffectDefinition.h"
#include "Motion/Effects/ParticleMemorySystem.h"
#include "Motion/Effects/ParticleRendering.h"
#include "Renderer/Texture_OpenGL.h"
#include "TextureTestSupport.h"

#include <cstdlib>
#include <memory>

namespace {

// These tests build a one-component effect from inline XML, write particles straight into the
// instance's block, clear the window to BACKGROUND, render and read the pixels back. Each result
// is judged in one of three ways: against colours worked out by hand, by counting pixels that
// differ from the background, or against a capture made in the other drawing mode. Tests that loop
// release the component and unload the effect definitions before the next MakeComponent, just as
// TearDown does. RenderingModeScope flips the global ParticleRenderingMode and puts the old value
// back when it leaves scope.
const VornPath EFFECT_FILE(PATH_KIND_DATA, "Renderer/Particles.Effect.xml");

// Where a particle goes and how it looks; the rest of the record keeps Init's values.
struct PlacedParticle
{
    Vector2 position;
    float orientation = 0.0f;
    Rgba color = Rgba::WHITE;
    Vector2 spawnScale = Vector2(1.0f, 1.0f);
    Vector2 programScale = Vector2(1.0f, 1.0f);
};

// Switches the drawing mode for one test and back.
class RenderingModeScope
{
public:
    // Saving the previous value, rather than assuming a default, lets one test change modes part
    // way through and still leave the global as it found it.
    explicit RenderingModeScope(bool batched) : m_previous(ParticleRenderingMode) { ParticleRenderingMode = batched; }
    ~RenderingModeScope() { ParticleRenderingMode = m_previous; }
    RenderingModeScope(const RenderingModeScope&) = delete;
    RenderingModeScope& operator=(const RenderingModeScope&) = delete;

private:
    bool m_previous;
};

// Only r, g and b are compared, alpha is ignored, and each channel may be off by up to the
// tolerance inclusive.
bool IsNear(const Rgba& actual, const Rgba& expected, int tolerance)
{
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

} // namespace

class ParticleRendering : public TexturesOnWindow
{
protected:
    void TearDown() override
    {
        // The instance points at the definition's component, and the definition may point at
        // m_texture through GiveWhiteTexture, so each is released before the thing it points at.
        m_component.reset();
        EffectDefinition::UnloadEffectDefinitions();
        m_texture.reset();
        TexturesOnWindow::TearDown();
    }

    // A component instance of the component element, with a block of blockSize records.
    ComponentInstance& MakeComponent(const std::string& attributes, int blockSize = 16)
    {
        // The attributes are pasted in raw, so callers pass well-formed attribute text. For
        // example, MakeComponent("size=\"4,4\"", 3000) yields particlesToAllocate="3000"
        // size="4,4".
        ParsedXml xml("<EffectDefinition name=\"Drawn\"><ComponentDefinition name=\"Dots\" particlesToAllocate=\"" +
                      std::to_string(blockSize) + "\" " + attributes + "/></EffectDefinition>");
        EXPECT_TRUE(EffectDefinition::LoadEffectDefinition(xml.Root(), EFFECT_FILE));
        EffectDefinition* definition = EffectDefinition::FindResource("Drawn");
        m_component = std::make_unique<ComponentInstance>(definition->m_components[0].get(), Vector2(), 0.0f);
        return *m_component;
    }

    // A plain white texture of the size, which the component draws instead of its own.
    void GiveWhiteTexture(const IntVector2& size)
    {
        Image image(size, IMAGE_FORMAT_RGBA);
        // Four bytes per RGBA pixel, all 255, give opaque white; a 32 by 16 image fills 2048
        // bytes.
        std::fill(image.GetPixels(), image.GetPixels() + size.x * size.y * 4, static_cast<unsigned char>(255));
        m_texture = std::make_unique<Texture_OpenGL>();
        m_texture->CreateFromImage(&image, TEXTURE_WRAP_CLAMP, 0, 0, 0);
        // This replaces the definition's texture with one the fixture owns, which is why TearDown
        // releases m_texture only after the definitions are unloaded.
        m_component->m_definition->m_texture = m_texture.get();
    }

    void Place(const PlacedParticle& placed)
    {
        // Init resets the whole record first, so only the fields of PlacedParticle differ from its
        // defaults.
        Particle& particle = *m_component->m_block->GetNextParticle();
        particle.Init(10.0);
        particle.m_position = placed.position;
        particle.m_orientation = placed.orientation;
        particle.m_color = placed.color;
        particle.m_spawnScale = placed.spawnScale;
        particle.m_programScale = placed.programScale;
    }

    void RenderAndRead()
    {
        // Clearing before every render makes CountDrawn and the comparisons measure this render
        // alone.
        m_renderer.Clear(BACKGROUND);
        m_component->Render();
        ReadPixels();
    }

    // The pixels whose colour differs from the background, counted in a rectangle.
    int CountDrawn(int x0, int y0, int x1, int y1) const
    {
        int drawn = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // A pixel counts as drawn once any channel is more than 3 away from the
                // background.
                drawn += IsNear(PixelAt(x, y), BACKGROUND, 3) ? 0 : 1;
            }
        }
        return drawn;
    }

    std::unique_ptr<ComponentInstance> m_component;
    std::unique_ptr<Texture_OpenGL> m_texture;
};

// The unturned particle shows the image texel for pixel, its top row at the top; turned ones land in the
// same pixels in both modes.
TEST_F(ParticleRendering, TexturedParticlesLookTheSameInBothModes)
{
    ComponentInstance& component = MakeComponent("texture=\"images/real/gtk-logo-rgba.png\"");
    ASSERT_NE(component.m_definition->m_texture, nullptr);
    Place({Vector2(100.0f, 100.0f)});
    Place({Vector2(300.0f, 120.0f), 90.0f, Rgba(255, 200, 100)});
    Place({Vector2(200.0f, 300.0f), 30.0f, Rgba(255, 255, 255, 160), Vector2(2.0f, 1.0f)});
    std::unique_ptr<Image> logo = LoadImageOf("images/real/gtk-logo-rgba.png");
    ASSERT_NE(logo, nullptr);

    RenderAndRead();
    const std::vector<Rgba> batched = m_pixels;
    // The logo is 48 texels square and centred on (100, 100), so its top-left lands at 100 - 24 =
    // 76.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            ASSERT_TRUE(IsColorNear(PixelAt(76 + x, 76 + y), GetBlendedImagePixel(*logo, x, y, BACKGROUND), 2))
                << x << "," << y;
        }
    }
    // The first capture used whatever mode was current; from here to the end of the test the
    // particles are drawn singly.
    RenderingModeScope singly(false);
    RenderAndRead();

    int differing = 0;
    int drawn = 0;
    for (size_t index = 0; index < m_pixels.size(); ++index) {
        differing += IsNear(m_pixels[index], batched[index], 8) ? 0 : 1;
        drawn += IsNear(batched[index], BACKGROUND, 3) ? 0 : 1;
    }
    // More than 2 * 48 * 48 = 4608 drawn pixels shows the turned particles were drawn too, not
    // just the first. Fewer than 1% may then differ by more than 8; for example, 6000 drawn allows
    // at most 59.
    EXPECT_GT(drawn, 2 * 48 * 48);
    EXPECT_LT(differing, drawn / 100) << differing << " of " << drawn;
}

// More than a batch holds used to be written past the end of the static vertex arrays.
TEST_F(ParticleRendering, EveryParticleIsDrawnHoweverManyTheComponentHas)
{
    for (bool isTextured : {false, true}) {
        SCOPED_TRACE(isTextured ? "textured" : "untextured");
        MakeComponent("size=\"4,4\"", 3000);
        if (isTextured) {
            GiveWhiteTexture(IntVector2(4, 4));
        }
        for (int index = 0; index < 3000; ++index) {
            // The grid has 60 columns and 50 rows at an 8 pixel pitch, with centres at 4, 12 and
            // so on; the last centre is (476, 396), inside the window. The red channel cycles from
            // 50 to 249.
            const Vector2 position(8.0f * (index % 60) + 4.0f, 8.0f * (index / 60) + 4.0f);
            Place({position, 0.0f, Rgba(static_cast<unsigned char>(50 + index % 200), 200, 100)});
        }

        RenderAndRead();

        for (int index = 0; index < 3000; ++index) {
            const Rgba expected(static_cast<unsigned char>(50 + index % 200), 200, 100);
            ASSERT_TRUE(IsColorNear(PixelAt(8 * (index % 60) + 4, 8 * (index / 60) + 4), expected, 1)) << index;
        }
        // (80, 8) lies in the gap between column 9 (x 74 to 78) and column 10 (x 82 to 86), and
        // between the first two rows, so it proves the quads stay 4 by 4.
        EXPECT_TRUE(IsColorNear(PixelAt(8 * 10, 8), BACKGROUND, 0));
        m_component.reset();
        EffectDefinition::UnloadEffectDefinitions();
    }
}

TEST_F(ParticleRendering, BlendModesCombineWithTheBackgroundAndAlphaBlendingComesBack)
{
    // (100, 50, 200) at alpha 128 over the background (10, 20, 30), by hand.
    struct Case
    {
        const char* mode;
        Rgba expected;
    };
    // For add, 100 * 128 / 255 is about 50, plus 10 gives 60. Multiply ignores alpha: 10 * 100 /
    // 255 is about 4.
    const Case cases[] = {
        {"alpha", Rgba(55, 35, 115)},
        {"add", Rgba(60, 45, 130)},
        {"multiply", Rgba(4, 4, 24)},
    };
    for (const Case& c : cases) {
        MakeComponent(std::string("size=\"20,20\" blendMode=\"") + c.mode + "\"");
        Place({Vector2(50.0f, 50.0f), 0.0f, Rgba(100, 50, 200, 128)});
        m_renderer.Clear(BACKGROUND);
        m_component->Render();
        // Drawn after the particle, this half-transparent rect must blend normally: 250 * 128 /
        // 255 + 10 * 127 / 255 is about 130. That shows add and multiply do not leave their blend
        // state behind.
        m_renderer.DrawRect(AABB2(100.0f, 100.0f, 110.0f, 110.0f), Rgba(250, 250, 250, 128), true, 0.0f, 1.0f, 0);
        ReadPixels();
        EXPECT_TRUE(IsColorNear(PixelAt(50, 50), c.expected, 2)) << c.mode;
        EXPECT_TRUE(IsColorNear(PixelAt(105, 105), Rgba(130, 135, 140), 2)) << c.mode;
        m_component.reset();
        EffectDefinition::UnloadEffectDefinitions();
    }
}

TEST_F(ParticleRendering, TheQuadTakesTheTexturesSizeTimesBothScales)
{
    for (bool isBatched : {true, false}) {
        RenderingModeScope mode(isBatched);
        MakeComponent("");
        GiveWhiteTexture(IntVector2(32, 16));
        // 32 by 16 texels times (2, 1) times (0.5, 0.5) gives 32 by 8, which is what the row and
        // column counts check.
        Place({Vector2(200.0f, 200.0f), 0.0f, Rgba::WHITE, Vector2(2.0f, 1.0f), Vector2(0.5f, 0.5f)});
        RenderAndRead();
        EXPECT_EQ(CountDrawn(0, 200, 640, 201), 32) << isBatched;
        EXPECT_EQ(CountDrawn(200, 0, 201, 480), 8) << isBatched;
        m_component.reset();
        EffectDefinition::UnloadEffectDefinitions();
    }
}

TEST_F(ParticleRendering, WithoutTextureOrSizeParticlesAreSixteenUnitSquares)
{
    MakeComponent("");
    Place({Vector2(100.0f, 100.0f), 0.0f, Rgba(255, 0, 0)});
    RenderAndRead();
    // 16 by 16 is 256 pixels, covering x and y from 92 to 107 around (100, 100).
    EXPECT_EQ(CountDrawn(0, 0, 640, 480), 16 * 16);
    EXPECT_TRUE(IsColorNear(PixelAt(92, 92), Rgba(255, 0, 0), 1));
    EXPECT_TRUE(IsColorNear(PixelAt(107, 107), Rgba(255, 0, 0), 1));

    // Drawn singly, an untextured particle is its outline.
    RenderingModeScope singly(false);
    RenderAndRead();
    // The centre keeps the background, yet more than 40 pixels of edge are drawn.
    EXPECT_TRUE(IsColorNear(PixelAt(100, 100), BACKGROUND, 0));
    EXPECT_GT(CountDrawn(0, 0, 640, 480), 40);
}

// A texture alias that names no alias used to be loaded as a path, with a message box at every draw.
TEST_F(ParticleRendering, AnAliasThatNamesNoAliasDrawsUntexturedAndIsReportedOnce)
{
    ComponentInstance& component = MakeComponent("texture=\"alias:NoSuchFlames\"");
    EXPECT_TRUE(component.m_definition->m_isTextureAlias);
    Place({Vector2(100.0f, 100.0f), 0.0f, Rgba(0, 255, 0)});
    // Clearing the console first means only messages from the two renders below are counted.
    m_console.Clear();

    RenderAndRead();
    RenderAndRead();

    EXPECT_EQ(CountDrawn(0, 0, 640, 480), 16 * 16);
    EXPECT_TRUE(IsColorNear(PixelAt(100, 100), Rgba(0, 255, 0), 1));
    int reports = 0;
    for (const CapturedConsoleLine& line : m_console.lines) {
        // The report names the alias in lower case; two renders must yield exactly one report.
        reports += line.text.find("failed for name \"nosuchflames\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(ParticleRendering, TheColourIsTheParticlesColourTimesItsTintWithItsAlphaScaled)
{
    MakeComponent("size=\"10,10\"");
    Place({Vector2(50.0f, 50.0f), 0.0f, Rgba(200, 100, 50)});
    Particle& particle = m_component->m_block->GetParticle(m_component->m_block->m_firstParticle);
    // The tint multiplies the colour per channel, so 200 * 128 / 255 is about 100, while green and
    // blue pass through unchanged.
    particle.m_tint = Rgba(128, 255, 255);
    particle.m_alpha = 0.5f;
    RenderAndRead();
    // (100, 100, 50) at alpha 127 over (10, 20, 30).
    EXPECT_TRUE(IsColorNear(PixelAt(50, 50), Rgba(55, 60, 40), 2));
}

TEST_F(ParticleRendering, APivotOffsetTurnsTheParticleAboutThatPoint)
{
    for (bool isBatched : {true, false}) {
        RenderingModeScope mode(isBatched);
        MakeComponent("size=\"20,4\" pivotOffset=\"0,10\"");
        GiveWhiteTexture(IntVector2(4, 4));
        Place({Vector2(100.0f, 100.0f), 90.0f});
        RenderAndRead();
        // Turned about (100, 110), the bar stands at x 108 to 112, y 100 to 120.
        const PixelProbe probes[] = {{110, 102, Rgba::WHITE},
                                     {110, 117, Rgba::WHITE},
                                     {100, 100, BACKGROUND},
                                     {110, 97, BACKGROUND},
                                     {105, 110, BACKGROUND}};
        for (const PixelProbe& probe : probes) {
            EXPECT_TRUE(IsColorNear(PixelAt(probe.x, probe.y), probe.color, 2))
                << probe.x << "," << probe.y << (isBatched ? " batched" : " singly");
        }
        m_component.reset();
        EffectDefinition::UnloadEffectDefinitions();
    }
}

TEST_F(ParticleRendering, BatchesCostOneCallAComponentAndSingleDrawingOneAParticle)
{
    MakeComponent("size=\"4,4\"");
    GiveWhiteTexture(IntVector2(4, 4));
    for (int index = 0; index < 5; ++index) {
        Place({Vector2(20.0f * index + 10.0f, 40.0f)});
    }
    struct Round
    {
        bool isBatched;
        int triangleLists;
        int singleQuads;
    };
    // The call counters accumulate across renders. The singly drawn round adds 5 quads and no
    // triangle list, and the last batched round adds one list, giving 2 and 5.
    const Round rounds[] = {{true, 1, 0}, {false, 1, 5}, {true, 2, 5}};
    for (const Round& round : rounds) {
        RenderingModeScope mode(round.isBatched);
        RenderAndRead();
        EXPECT_EQ(m_renderer.texturedTrianglesCalls, round.triangleLists);
        EXPECT_EQ(m_renderer.rotatedTexturedQuadCalls, round.singleQuads);
        // Five particles of 4 by 4 pixels give 80 drawn pixels between rows 30 and 50, in every
        // round.
        EXPECT_EQ(CountDrawn(0, 30, 640, 50), 5 * 16);
    }
}

TEST_F(ParticleRendering, ParticlesDrawnCountOnTheProfilingCounter)
{
    MakeComponent("size=\"4,4\"");
    for (int index = 0; index < 7; ++index) {
        Place({Vector2(10.0f * index, 10.0f)});
    }
    // This render happens before profiling starts, so it must not be counted.
    m_component->Render();
    VornProfilingSystem& profiling = VornProfilingSystem::GetInstance();
    profiling.StartProfiling("all", VornProfilingSystem::UNTIL_STOPPED, false);

    m_component->Render();
    m_component->Render();

    const ProfileCounter* particles = nullptr;
    // If more than one counter matches, the last match wins.
    for (const ProfileCounter& counter : profiling.GetCounters()) {
        if (counter.m_group == "Effects" && counter.m_name == "Particles") {
            particles = &counter;
        }
    }
    ASSERT_NE(particles, nullptr);
    // 14 is 7 particles times the two renders made while profiling.
    EXPECT_EQ(particles->m_frameValue, 14);
    // Stopping here keeps profiling from staying on into later tests.
    profiling.StopProfiling();
}

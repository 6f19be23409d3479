// Frames of 10,000 quads at the renderer interface, on the real OpenGL renderer in a 1024 x 768 window (run
// under Xvfb with Mesa: xvfb-run -a build/release/bench/RendererBenchmarks, from the repository's root so
// the shaders are found). Each iteration is one frame: clear, the quads, and the present, which waits for
// the drawing. Rectangles and quads go to OpenGL one call each; triangles and glyph batches many per call.
#include "Application/VornApplicationBasic_SDL.h"
#include "Core/Math/VornRandom.h"
#include "Renderer/VornRendererBasic_OpenGL.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int QUADS_PER_FRAME = 10000;
constexpr IntVector2 WINDOW_SIZE{1024, 768};

// Glyph batches draw with a texture; before textures exist every texture resolves to one made here.
class BenchmarkRenderer : public VornRendererBasic_OpenGL
{
public:
    unsigned int textureForEveryTexture = NO_TEXTURE;

protected:
    unsigned int ResolveTextureForDrawing(Texture* /*texture*/) override { return textureForEveryTexture; }
};

// One window and renderer for the whole program, made on first use.
class BenchmarkWindow
{
public:
    static BenchmarkWindow& Get()
    {
        static BenchmarkWindow* window = new BenchmarkWindow;
        return *window;
    }

    BenchmarkRenderer renderer;
    std::vector<AABB2> boxes; // 16 x 16 units each, scattered over the virtual screen
    std::vector<Rgba> colors;

private:
    BenchmarkWindow()
    {
        m_application.Startup();
        m_application.CreateAppWindow(WINDOW_SIZE, 0, 0);
        renderer.SetDeviceContext(m_application.GetDC());
        renderer.Startup();
        renderer.textureForEveryTexture = renderer.CreateTextureForTest(1, 1, {Rgba::WHITE});
        VornSrand(7);
        for (int index = 0; index < QUADS_PER_FRAME; ++index) {
            float x = static_cast<float>(VornRand() % 1008);
            float y = static_cast<float>(VornRand() % 624);
            boxes.emplace_back(x, y, x + 16.0f, y + 16.0f);
            colors.emplace_back(VornRand() % 256, VornRand() % 256, VornRand() % 256, 200);
        }
    }

    VornApplicationBasic_SDL m_application;
};

bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

template <typename DrawFrame> void RunFrames(benchmark::State& state, DrawFrame drawFrame)
{
    if (!HasDisplay()) {
        state.SkipWithError("needs a display: run it under xvfb-run -a");
        return;
    }
    BenchmarkWindow& window = BenchmarkWindow::Get();
    for (auto _ : state) {
        window.renderer.SetVirtualScreenProjection();
        window.renderer.Clear(Rgba::BLACK);
        drawFrame(window);
        window.renderer.EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * QUADS_PER_FRAME);
}

} // namespace

static void BM_FilledRects(benchmark::State& state)
{
    RunFrames(state, [](BenchmarkWindow& window) {
        for (int index = 0; index < QUADS_PER_FRAME; ++index) {
            window.renderer.DrawRect(window.boxes[index], window.colors[index], true, 0.0f, 1.0f, 0);
        }
    });
}
BENCHMARK(BM_FilledRects)->Unit(benchmark::kMillisecond);

static void BM_ShadedRects(benchmark::State& state)
{
    RunFrames(state, [](BenchmarkWindow& window) {
        for (int index = 0; index < QUADS_PER_FRAME; ++index) {
            window.renderer.DrawRect(window.boxes[index], window.colors[index], true, 0.5f, 1.0f, 0);
        }
    });
}
BENCHMARK(BM_ShadedRects)->Unit(benchmark::kMillisecond);

static void BM_Quads(benchmark::State& state)
{
    RunFrames(state, [](BenchmarkWindow& window) {
        for (int index = 0; index < QUADS_PER_FRAME; ++index) {
            const AABB2& box = window.boxes[index];
            const Rgba& color = window.colors[index];
            window.renderer.DrawQuad(box.GetMin(), Vector2(box.maxX, box.minY), box.GetMax(),
                                     Vector2(box.minX, box.maxY), color, color, color, color, true, 1.0f, 0);
        }
    });
}
BENCHMARK(BM_Quads)->Unit(benchmark::kMillisecond);

static void BM_UntexturedTrianglesInOneCall(benchmark::State& state)
{
    std::vector<UntexturedVertex> vertices;
    for (int index = 0; HasDisplay() && index < QUADS_PER_FRAME; ++index) {
        const AABB2& box = BenchmarkWindow::Get().boxes[index];
        const Rgba& c = BenchmarkWindow::Get().colors[index];
        for (const Vector2& corner : {box.GetMin(), Vector2(box.maxX, box.minY), Vector2(box.minX, box.maxY),
                                      Vector2(box.maxX, box.minY), Vector2(box.minX, box.maxY), box.GetMax()}) {
            vertices.push_back({corner.x, corner.y, c.r, c.g, c.b, c.a});
        }
    }
    RunFrames(state, [&vertices](BenchmarkWindow& window) {
        window.renderer.DrawUntexturedTriangles(vertices.data(), QUADS_PER_FRAME, 0, 0);
    });
}
BENCHMARK(BM_UntexturedTrianglesInOneCall)->Unit(benchmark::kMillisecond);

// 10,000 glyph quads in one batch: drawn a vertex buffer (333 quads) at a time.
static void BM_GlyphBatch(benchmark::State& state)
{
    GlyphBatch batch;
    batch.color = Rgba::WHITE;
    for (const AABB2& box : HasDisplay() ? BenchmarkWindow::Get().boxes : std::vector<AABB2>()) {
        batch.glyphQuads.push_back({box.minX, box.minY, box.maxX, box.maxY, 0.0f, 0.0f, 1.0f, 1.0f});
    }
    const std::vector<GlyphBatch> batches = {batch};
    RunFrames(state, [&batches](BenchmarkWindow& window) { window.renderer.DrawGlyphBatch(batches); });
}
BENCHMARK(BM_GlyphBatch)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

#pragma once
// What the UI benchmarks share: a renderer that draws nothing, so that a frame measures the UI alone, and an
// application without a window, each the current module while it lives; the UI's clock, which the frames of a
// benchmark move by hand; and a heap that behaves alike whatever ran before (SteadyHeap.h). The OpenGL window for
// the figures reported beside them is in UIOpenGLFrame.h.
#include "Core/Media/BitmapFont.h"
#include "Core/Time/Clock.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include "bench/CurrentWhileAlive.h"
#include "bench/SteadyHeap.h"
#include "bench/UIOpenGLFrame.h"
#include "tests/support/SilentRenderer.h"
#include "tests/support/StubApplication.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

constexpr IntVector2 UI_BENCHMARK_SCREEN_SIZE = UIOpenGLFrame::WINDOW_SIZE;

// The UI's clock, below which every widget's clock hangs: the frames of a benchmark move it by hand.
inline Clock& GetUIClock()
{
    return *VornUIBasic::GetRootWindow()->GetClock().GetParent();
}

// Texture addresses for the glyph sheet of the no-GL font; never dereferenced.
inline Texture* StandInSheet()
{
    static char sheet;
    return reinterpret_cast<Texture*>(&sheet);
}

// The application without a window that the benchmarks without GL answer from; the current application while
// it lives (see CurrentWhileAlive), not the OpenGL window's of an earlier benchmark.
using NoWindowApplication = CurrentWhileAlive<StubApplication, VornApplicationInterface>;

// Draws nothing: every operation returns at once, so a frame measures the UI alone (text layout included). The
// current renderer while it lives (see CurrentWhileAlive).
class NoGLRenderer : public CurrentWhileAlive<BlankRenderer, VornRendererInterface>
{
public:
    NoGLRenderer()
    {
        std::unique_ptr<BitmapFont> font = MakeHalfHeightWideFont();
        font->SetNumTextureSheets(1);
        font->LoadTextureSheets("Fonts", *this);
        AddFontToRegistry("MainFont", std::move(font));
    }

    Texture* GetOrLoadTextureByDataPath(const std::string&, Clock*, int, int) override { return StandInSheet(); }
    // What the blank renderer still works out before it draws nothing, not worked out here either.
    void DrawLine(const Vector2&, const Vector2&, const Rgba&, const Rgba&, float, bool) override {}
    using BlankRenderer::DrawRect;
    void DrawRect(const AABB2&, const Rgba&, bool, float, float, int) override {}
    void DrawShadedRect(const Vector2&, const Vector2&, const Rgba&, bool, float, float, int) override {}
};

// The properties the factory makes a widget of: its type, name, parent (0 for the root window) and size.
inline NamedProperties MakeBenchmarkWidgetProperties(UIWidgetType type, const std::string& name, int parent,
                                                     const Vector2& size)
{
    NamedProperties properties;
    properties.Set<UIWidgetType>("Type", type);
    properties.Set<std::string>("Name", name);
    if (parent != 0) {
        properties.Set<int>("Parent", parent);
    }
    properties.Set<Vector2>("Size", size);
    return properties;
}

// A widget the factory makes under the parent (0: the root window), sized and placed; more adds properties.
inline BaseWidget& CreateBenchmarkWidget(VornUIBasic& ui, UIWidgetType type, const std::string& name, int parent,
                                         const Vector2& size, const Vector2& offset,
                                         const std::function<void(NamedProperties&)>& more = nullptr)
{
    NamedProperties properties = MakeBenchmarkWidgetProperties(type, name, parent, size);
    properties.Set<Vector2>("Offset", offset);
    if (more) {
        more(properties);
    }
    return *VornUIBasic::FindWidgetByHandle(ui.CreateComponent(properties));
}

// A scene builds its widgets under the started UI module, then runs the benchmark's loop, drawing each frame
// with the function it is given.
using UIBenchmarkScene = void (*)(benchmark::State&, VornUIBasic&, const std::function<void()>&);

// Each frame: the UI clock's step, then the module's frame (update and draw) on the renderer that draws
// nothing.
inline void RunUISceneWithoutGL(benchmark::State& state, UIBenchmarkScene scene, double frameSeconds)
{
    NoWindowApplication application;
    application.virtualScreenSize = UI_BENCHMARK_SCREEN_SIZE;
    application.clientSize = UI_BENCHMARK_SCREEN_SIZE;
    NoGLRenderer renderer;
    VornUIBasic ui;
    ui.Startup();
    scene(state, ui, [&ui, frameSeconds] {
        GetUIClock().Update(frameSeconds);
        ui.BeginFrame();
        ui.EndFrame();
    });
    ui.Shutdown();
}

// The same frames on the OpenGL window, cleared and presented; skipped without a display or the main font.
inline void RunUISceneWithOpenGL(benchmark::State& state, UIBenchmarkScene scene, double frameSeconds)
{
    UIOpenGLFrame* openGL = UIOpenGLFrame::GetOrSkip(state);
    if (!openGL) {
        return;
    }
    UIOpenGLFrame& frame = *openGL;
    VornUIBasic ui;
    ui.Startup();
    scene(state, ui, [&ui, &frame, frameSeconds] {
        GetUIClock().Update(frameSeconds);
        frame.Draw(ui);
    });
    ui.Shutdown();
}

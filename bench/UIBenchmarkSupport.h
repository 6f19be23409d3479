#pragma once
// What the UI benchmarks share: a renderer that draws nothing, so that a frame measures the UI alone, the
// UI's clock, which the frames of a benchmark move by hand, and a window with the OpenGL renderer for the
// figures reported beside.
#include "Application/VornApplicationBasic_SDL.h"
#include "Core/Media/BitmapFont.h"
#include "Core/Time/Clock.h"
#include "Renderer/VornRendererBasic_OpenGL.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include "tests/support/SilentRenderer.h"
#include "tests/support/StubApplication.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

constexpr IntVector2 UI_BENCHMARK_SCREEN_SIZE{1024, 768};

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

// Draws nothing: every operation returns at once, so a frame measures the UI alone (text layout included).
class NoGLRenderer : public SilentRenderer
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
    // What the silent renderer still does, done by nobody here either.
    void SetBlendFunc(BlendFactor, BlendFactor) override {}
    void PushMatrix() override {}
    void PopMatrix() override {}
    void MultMatrix(const Matrix4&) override {}
    void DrawLine(const Vector2&, const Vector2&, const Rgba&, const Rgba&, float, bool) override {}
    void DrawTexturedRect(Texture*, const Vector2&, const Vector2&, const Rgba&, const Vector2&, const Vector2&,
                          int) override
    {}
    void DrawRect(const AABB2&, const Rgba&, bool, float, float, int) override {}
    void DrawRect(const Vector2&, const Vector2&, const Rgba&, const Rgba&, const Rgba&, const Rgba&, bool, float,
                  int) override
    {}
    void DrawShadedRect(const Vector2&, const Vector2&, const Rgba&, bool, float, float, int) override {}
};

inline bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// The window and the renderer with the main font, made once for the whole program (as the other window
// benchmarks do), and the scene under a UI module of its own.
class OpenGLFrame
{
public:
    static OpenGLFrame& Get()
    {
        static OpenGLFrame* frame = new OpenGLFrame;
        return *frame;
    }

    bool HasFont() const { return m_hasFont; }

    // Clear, the UI frame, and the present, which waits for the drawing.
    void Draw(VornUIBasic& ui)
    {
        renderer.SetVirtualScreenProjection();
        renderer.Clear(Rgba::BLACK);
        ui.BeginFrame();
        ui.EndFrame();
        renderer.EndFrame();
    }

    VornRendererBasic_OpenGL renderer;

private:
    OpenGLFrame()
    {
        m_application.Startup();
        m_application.CreateAppWindow(UI_BENCHMARK_SCREEN_SIZE, 0, 0);
        m_application.SetVirtualScreenSize(
            Vector2(static_cast<float>(UI_BENCHMARK_SCREEN_SIZE.x), static_cast<float>(UI_BENCHMARK_SCREEN_SIZE.y)));
        renderer.SetDeviceContext(m_application.GetDC());
        renderer.Startup();
        m_hasFont = renderer.LoadFont("Global/Fonts", "MainFont", "EN") != nullptr;
    }

    VornApplicationBasic_SDL m_application;
    bool m_hasFont = false;
};

// The OpenGL frame, or null after the benchmark was skipped for want of a display or of the main font.
inline OpenGLFrame* GetOpenGLFrameOrSkip(benchmark::State& state)
{
    if (!HasDisplay()) {
        state.SkipWithError("needs a display: run it under xvfb-run -a");
        return nullptr;
    }
    OpenGLFrame& frame = OpenGLFrame::Get();
    if (!frame.HasFont()) {
        state.SkipWithError("run it from the repository's root: the main font was not found");
        return nullptr;
    }
    return &frame;
}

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

// A scene of widgets measured frame by frame; drawFrame moves the UI clock by a frame and runs the UI frame.
using UIBenchmarkScene = void (*)(benchmark::State&, VornUIBasic&, const std::function<void()>& drawFrame);

// The scene under a UI module of its own with a renderer that does no GL work.
inline void RunUISceneWithoutGL(benchmark::State& state, UIBenchmarkScene scene, double frameSeconds)
{
    StubApplication application;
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

// The same on the OpenGL window; skipped without a display or the main font.
inline void RunUISceneWithOpenGL(benchmark::State& state, UIBenchmarkScene scene, double frameSeconds)
{
    OpenGLFrame* openGL = GetOpenGLFrameOrSkip(state);
    if (!openGL) {
        return;
    }
    OpenGLFrame& frame = *openGL;
    VornUIBasic ui;
    ui.Startup();
    scene(state, ui, [&ui, &frame, frameSeconds] {
        GetUIClock().Update(frameSeconds);
        frame.Draw(ui);
    });
    ui.Shutdown();
}

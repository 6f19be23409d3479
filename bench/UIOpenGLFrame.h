#pragma once
// The OpenGL side of the UI frame benchmarks: a 1024 x 768 window and the renderer with the main font, made once
// for the whole program (as the other window benchmarks do); each benchmark puts its scene under a UI module of
// its own and draws it here.
#include "Application/VornApplicationBasic_SDL.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Renderer/VornRendererBasic_OpenGL.h"
#include "UI/VornUIBasic/VornUIBasic.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

class UIOpenGLFrame
{
public:
    static constexpr IntVector2 WINDOW_SIZE{1024, 768};

    // The frame, or null with the benchmark skipped where there is no display or the main font is not found
    // (the benchmark must run under Xvfb from the repository's root).
    static UIOpenGLFrame* GetOrSkip(benchmark::State& state)
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            state.SkipWithError("needs a display: run it under xvfb-run -a");
            return nullptr;
        }
        static UIOpenGLFrame* frame = new UIOpenGLFrame;
        if (!frame->m_hasFont) {
            state.SkipWithError("run it from the repository's root: the main font was not found");
            return nullptr;
        }
        return frame;
    }

    // Clear, the UI frame, and the present, which waits for the drawing.
    void Draw(VornUIBasic& ui)
    {
        m_renderer.SetVirtualScreenProjection();
        m_renderer.Clear(Rgba::BLACK);
        ui.BeginFrame();
        ui.EndFrame();
        m_renderer.EndFrame();
    }

    // The first frame, which lays everything out, then one frame an iteration.
    void DrawFrames(benchmark::State& state, VornUIBasic& ui)
    {
        Draw(ui);
        for (auto _ : state) {
            Draw(ui);
        }
    }

private:
    UIOpenGLFrame()
    {
        m_application.Startup();
        m_application.CreateAppWindow(WINDOW_SIZE, 0, 0);
        m_application.SetVirtualScreenSize(
            Vector2(static_cast<float>(WINDOW_SIZE.x), static_cast<float>(WINDOW_SIZE.y)));
        m_renderer.SetDeviceContext(m_application.GetDC());
        m_renderer.Startup();
        m_hasFont = m_renderer.LoadFont("Global/Fonts", "MainFont", "EN") != nullptr;
    }

    VornRendererBasic_OpenGL m_renderer;
    VornApplicationBasic_SDL m_application;
    bool m_hasFont = false;
};

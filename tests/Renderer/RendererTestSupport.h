#pragma once
// The OpenGL renderer on a real window under the test display (make test runs every test under Xvfb with
// Mesa): the application module creates the window, the renderer starts on it with the shipped shaders,
// draws into the back buffer, and the test reads the pixels back. Pixel positions count from the client
// area's top-left corner, as the window-pixel projection does.
#include "Application/VornApplicationBasic_SDL.h"
#include "Core/Media/BitmapFont.h"
#include "Renderer/Texture_OpenGL.h"
#include "Renderer/VornRendererBasic_OpenGL.h"
#include "support/ConsoleCapture.h"
#include "support/DisplayCheck.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The folder the program runs in: data paths lead to its data folder, where the shaders ship.
inline std::string GetRepositoryRoot()
{
    const char* testData = std::getenv("VORN_TEST_DATA_DIR");
    std::filesystem::path testDataFolder = testData ? testData : "data";
    return std::filesystem::absolute(testDataFolder).parent_path().parent_path().string();
}

// Uploads a font's sheets now, from their data paths as seen from the working folder. Textures outlive the
// renderer that drew them: a sheet that an earlier test of the program loaded is uploaded again at its next
// draw, from the working folder of that moment, which a test may have moved into a folder of its own.
inline void UploadFontSheets(BitmapFont* font)
{
    for (int sheet = 0; font && font->GetSheetTexture(sheet); ++sheet) {
        auto* texture = dynamic_cast<Texture_OpenGL*>(font->GetSheetTexture(sheet));
        if (texture && texture->NeedsUpload()) {
            texture->Reload();
        }
    }
}

// The shipped main font, loaded from the repository's data folder with its sheets uploaded there. Null when
// the font cannot be loaded.
inline BitmapFont* LoadShippedMainFont(VornRendererBasic& renderer)
{
    WorkingFolderChange repositoryRoot(GetRepositoryRoot());
    BitmapFont* font = renderer.LoadFont("Global/Fonts", "MainFont", "EN");
    UploadFontSheets(font);
    return font;
}

// While a test sets textureForEveryTexture, a draw resolves every texture (null included) to that bare
// OpenGL texture; otherwise textures resolve as they always do. The calls that draw many quads at once and
// one turned quad are counted.
class TestRenderer : public VornRendererBasic_OpenGL
{
public:
    unsigned int textureForEveryTexture = NO_TEXTURE;
    int texturedTrianglesCalls = 0;
    int rotatedTexturedQuadCalls = 0;

    void DrawTexturedTriangles(Texture* texture, const void* vertices, int quadCount, int strideBytes,
                               int genericInt) override
    {
        ++texturedTrianglesCalls;
        VornRendererBasic_OpenGL::DrawTexturedTriangles(texture, vertices, quadCount, strideBytes, genericInt);
    }
    void DrawRotatedTexturedQuad(Texture* texture, const Vector2& center, const Vector2& size, float degrees,
                                 const Vector2& rotationCenter, const Rgba& color, const Vector2& textureMin,
                                 const Vector2& textureMax, int genericInt) override
    {
        ++rotatedTexturedQuadCalls;
        VornRendererBasic_OpenGL::DrawRotatedTexturedQuad(texture, center, size, degrees, rotationCenter, color,
                                                          textureMin, textureMax, genericInt);
    }

protected:
    unsigned int ResolveTextureForDrawing(Texture* texture) override
    {
        return textureForEveryTexture != NO_TEXTURE ? textureForEveryTexture
                                                    : VornRendererBasic_OpenGL::ResolveTextureForDrawing(texture);
    }
};

class RendererOnWindow : public testing::Test
{
public:
    static constexpr IntVector2 WINDOW_SIZE{640, 480};
    static constexpr Rgba BACKGROUND{10, 20, 30};

protected:
    void SetUp() override
    {
        if (!HasDisplay()) {
            GTEST_SKIP() << "needs a display; make test runs the tests under Xvfb";
        }
        StartRendererIn(GetRepositoryRoot());
        m_renderer.SetWindowPixelProjection();
        m_renderer.Clear(BACKGROUND);
    }

    void TearDown() override
    {
        if (m_isStarted) {
            m_renderer.Shutdown();
        }
    }

    // Starts the renderer on the window with the data folder of that folder.
    void StartRendererIn(const std::string& folder)
    {
        WorkingFolderChange workingFolder(folder);
        VornApplicationBasic_SDL& application = GetTestApplication();
        ASSERT_EQ(application.GetClientSize(), WINDOW_SIZE);
        m_renderer.SetDeviceContext(application.GetDC());
        m_renderer.Startup();
        m_isStarted = true;
    }

    void ShutdownRenderer()
    {
        m_renderer.Shutdown();
        m_isStarted = false;
    }

    // Reads the whole client area; PixelAt then answers from this copy.
    void ReadPixels()
    {
        m_pixels = m_renderer.ReadBackBufferForTest(0, 0, WINDOW_SIZE.x, WINDOW_SIZE.y, WINDOW_SIZE.y);
    }
    Rgba PixelAt(int x, int y) const { return m_pixels.at(static_cast<size_t>(y) * WINDOW_SIZE.x + x); }

    // One window for the whole test program, never destroyed: closing the display unloads the OpenGL
    // driver, and what the driver keeps until then would show in the leak report without its library's
    // name, where the suppressions cannot recognise it.
    static VornApplicationBasic_SDL& GetTestApplication()
    {
        static VornApplicationBasic_SDL* application = [] {
            auto* created = new VornApplicationBasic_SDL;
            created->Startup();
            created->CreateAppWindow(WINDOW_SIZE, 0, 0);
            return created;
        }();
        return *application;
    }

    ConsoleCapture m_console;
    TestRenderer m_renderer;
    bool m_isStarted = false;
    std::vector<Rgba> m_pixels;
};

// Red, green and blue each within the tolerance (the window has no alpha channel to compare).
inline testing::AssertionResult IsColorNear(const Rgba& actual, const Rgba& expected, int tolerance)
{
    auto isNear = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (isNear(actual.r, expected.r) && isNear(actual.g, expected.g) && isNear(actual.b, expected.b)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "colour (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                       << "), expected (" << int(expected.r) << "," << int(expected.g) << ","
                                       << int(expected.b) << ") within " << tolerance;
}

// A pixel and the colour expected there.
struct PixelProbe
{
    int x;
    int y;
    Rgba color;
};

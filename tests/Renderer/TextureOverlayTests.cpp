// The developer overlays' use of textures: the texture inspector's grid on the test window and the colour of
// the frame-rate overlay's texture memory.
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/VornCore.h"
#include "Renderer/TextureLoading.h"
#include "TextureTestSupport.h"

#include <map>

namespace {

// Only the test's textures are registered while it lives; the registry's own come back afterwards.
class RegistryWithOnly
{
public:
    explicit RegistryWithOnly(const std::map<std::string, Texture*>& textures) : m_textures(textures)
    {
        for (const auto& [key, texture] : Texture::GetAllResources()) {
            m_saved.emplace(key.GetText(), texture);
        }
        for (const auto& [name, texture] : m_saved) {
            Texture::UnregisterResource(name, texture);
        }
        for (const auto& [name, texture] : m_textures) {
            RegisterTexture(name, texture);
        }
    }
    ~RegistryWithOnly()
    {
        for (const auto& [name, texture] : m_textures) {
            Texture::UnregisterResource(name, texture);
        }
        for (const auto& [name, texture] : m_saved) {
            RegisterTexture(name, texture);
        }
    }
    RegistryWithOnly(const RegistryWithOnly&) = delete;
    RegistryWithOnly& operator=(const RegistryWithOnly&) = delete;

private:
    std::map<std::string, Texture*> m_textures;
    std::map<std::string, Texture*> m_saved;
};

// An input module whose mouse stays where the test puts it.
class MouseAt : public VornInputInterface
{
public:
    MouseAt(int x, int y) : m_x(x), m_y(y) {}
    bool ProcessInputEvent(int, int, int) override { return false; }
    bool SetInputParameters(float, float) override { return false; }
    bool IsKeyDown(unsigned char) override { return false; }
    void GetMouseClientPosition(int* x, int* y) override
    {
        *x = m_x;
        *y = m_y;
    }
    void GetMouseVirtualScreenPosition(int* x, int* y) override { GetMouseClientPosition(x, y); }
    void SetMouseCaptured(bool) override {}
    IntVector2 GetMouseDelta() override { return IntVector2(0, 0); }

private:
    int m_x;
    int m_y;
};

std::unique_ptr<Texture> CreateTextureOfColor(const Rgba& color)
{
    Image image(IntVector2(2, 2), IMAGE_FORMAT_RGB);
    for (int i = 0; i < 4; ++i) {
        unsigned char* pixel = image.GetPixels() + i * 3;
        pixel[0] = color.r;
        pixel[1] = color.g;
        pixel[2] = color.b;
    }
    return CreateTextureFromImage(&image, TEXTURE_FILTER_NEAREST, TEXTURE_FILTER_NEAREST);
}

} // namespace

// Two textures over the 1024 x 640 virtual screen, drawn in window pixels: area 984 x 600, cell area
// 590400 x 0.75 / 2 = 221400, cells of 470.53 with squares of 460.53, one to a column. The first square
// runs from 20 to 480.53, the second from 490.53 across; without an input module nothing fades.
TEST_F(TexturesOnWindow, TextureInspectorLaysTheRegisteredTexturesOutInColumns)
{
    ASSERT_EQ(GetTestApplication().GetVirtualScreenSize(), IntVector2(1024, 640));
    std::unique_ptr<Texture> red = CreateTextureOfColor(Rgba::RED);
    std::unique_ptr<Texture> blue = CreateTextureOfColor(Rgba::BLUE);
    RegistryWithOnly registry({{"inspected one", red.get()}, {"inspected two", blue.get()}});
    Texture* first = Texture::GetAllResources().begin()->second;
    Rgba firstColor = first == red.get() ? Rgba::RED : Rgba::BLUE;
    Rgba secondColor = first == red.get() ? Rgba::BLUE : Rgba::RED;

    m_renderer.RenderTextureInspector(); // no core, so the switch reads as off
    ReadPixels();
    EXPECT_TRUE(IsColorNear(PixelAt(100, 100), BACKGROUND, 0));

    VornCore core;
    core.GetProperties().Set("ShowTextureInspector", true);
    m_renderer.RenderTextureInspector();
    ReadPixels();
    const PixelProbe probes[] = {{10, 100, BACKGROUND},  {100, 10, BACKGROUND},  {22, 22, firstColor},
                                 {478, 470, firstColor}, {485, 100, BACKGROUND}, {493, 22, secondColor},
                                 {630, 470, secondColor}};
    for (const PixelProbe& probe : probes) {
        EXPECT_TRUE(IsColorNear(PixelAt(probe.x, probe.y), probe.color, 0)) << probe.x << "," << probe.y;
    }
    // The outline runs one unit outside the square.
    EXPECT_TRUE(IsColorNear(PixelAt(18, 100), Rgba::GREEN, 0) || IsColorNear(PixelAt(19, 100), Rgba::GREEN, 0));
}

// The same grid with the mouse at the first square's centre (250.27, 250.27): that texture is transparent,
// and the second, one cell away (a squared distance of one cell area), is drawn at alpha 80 - 40 = 40.
TEST_F(TexturesOnWindow, TextureInspectorFadesTheTexturesNearTheMouse)
{
    std::unique_ptr<Texture> red = CreateTextureOfColor(Rgba::RED);
    std::unique_ptr<Texture> blue = CreateTextureOfColor(Rgba::BLUE);
    RegistryWithOnly registry({{"inspected one", red.get()}, {"inspected two", blue.get()}});
    Rgba secondColor = Texture::GetAllResources().begin()->second == red.get() ? Rgba::BLUE : Rgba::RED;
    VornCore core;
    core.GetProperties().Set("ShowTextureInspector", true);
    MouseAt mouse(250, 250);

    m_renderer.RenderTextureInspector();
    ReadPixels();
    auto atAlpha40 = [](int source, int under) {
        return static_cast<unsigned char>((source * 40 + under * 215) / 255);
    };
    Rgba faded(atAlpha40(secondColor.r, BACKGROUND.r), atAlpha40(secondColor.g, BACKGROUND.g),
               atAlpha40(secondColor.b, BACKGROUND.b));
    EXPECT_TRUE(IsColorNear(PixelAt(250, 250), BACKGROUND, 1));
    EXPECT_TRUE(IsColorNear(PixelAt(600, 250), faded, 2));
}

TEST(TextureMemoryColor, StepsUpAboveSixtyEightyAndOneHundredMegabytes)
{
    const struct
    {
        float megabytes;
        Rgba color;
    } cases[] = {{0.0f, Rgba::GREEN},   {60.0f, Rgba::GREEN},   {60.5f, Rgba::YELLOW}, {80.0f, Rgba::YELLOW},
                 {80.5f, Rgba::ORANGE}, {100.0f, Rgba::ORANGE}, {100.5f, Rgba::RED}};
    for (const auto& row : cases) {
        EXPECT_TRUE(IsColorNear(VornRendererBasic::GetTextureMemoryColor(row.megabytes), row.color, 0))
            << row.megabytes;
    }
}

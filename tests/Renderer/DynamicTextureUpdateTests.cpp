// Dynamic texture updates on the test window: the event's handler draws new content, which lands in the
// texture's region at the next BeginFrame and shows when the texture is drawn.
#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "ImageStudio/ImageTestSupport.h"
#include "Renderer/TextureLoading.h"
#include "TextureTestSupport.h"

namespace {

const Rgba TEXTURE_BLUE{0, 0, 255};

// Paints the region red in its first half of rows and green in the second, and keeps what it was told.
class RegionPainter : public EventRecipient
{
public:
    explicit RegionPainter(VornRendererInterface& renderer) : m_renderer(renderer) {}

    // The handler's y runs upwards from 0 over (height - 1) units: y below height / 2 - 0.5 covers exactly
    // the first half of the rows.
    void OnPaintRegion(NamedProperties& args)
    {
        ++paintCount;
        args.Get("Texture", texture);
        args.Get("UpdatedRegionBounds", bounds);
        args.Get("UpdatedRegionSize", size);
        NamedProperties passBack;
        args.Get("PassBackProperties", passBack);
        passBack.Get("Note", note);
        float middle = size.y * 0.5f - 0.5f;
        m_renderer.DrawRect(Vector2(-1.0f, -1.0f), Vector2(size.x + 1.0f, middle), Rgba::RED, Rgba::RED, Rgba::RED,
                            Rgba::RED, true, 1.0f, 0);
        m_renderer.DrawRect(Vector2(-1.0f, middle), Vector2(size.x + 1.0f, size.y + 1.0f), Rgba::GREEN, Rgba::GREEN,
                            Rgba::GREEN, Rgba::GREEN, true, 1.0f, 0);
    }

    int paintCount = 0;
    Texture* texture = nullptr;
    AABB2 bounds;
    Vector2 size;
    std::string note;

private:
    VornRendererInterface& m_renderer;
};

class DynamicUpdatesOnWindow : public TexturesOnWindow
{
protected:
    void SetUp() override
    {
        TexturesOnWindow::SetUp();
        VornEventSystem::GetInstance().RegisterEvent("PaintRegion", &m_painter, &RegionPainter::OnPaintRegion);
    }

    // A 64 x 32 texture of one colour.
    std::unique_ptr<Texture> CreateBlueTexture()
    {
        Image image(TEXTURE_SIZE, IMAGE_FORMAT_RGB);
        for (int i = 0; i < TEXTURE_SIZE.x * TEXTURE_SIZE.y; ++i) {
            unsigned char* pixel = image.GetPixels() + i * 3;
            pixel[0] = TEXTURE_BLUE.r;
            pixel[1] = TEXTURE_BLUE.g;
            pixel[2] = TEXTURE_BLUE.b;
        }
        return CreateTextureFromImage(&image, TEXTURE_FILTER_NEAREST, TEXTURE_FILTER_NEAREST);
    }

    static constexpr IntVector2 TEXTURE_SIZE{64, 32};
    RegionPainter m_painter{m_renderer};
};

} // namespace

// The region (16,8)-(48,24): texels 16..47 across, rows 8..23, the red half in rows 8..15.
TEST_F(DynamicUpdatesOnWindow, TheHandlersDrawingReplacesTheRegionAtTheNextFrame)
{
    std::unique_ptr<Texture> texture = CreateBlueTexture();
    NamedProperties passBack;
    passBack.Set("Note", std::string("kept"));
    m_renderer.EnqueueDynamicTextureUpdate(texture.get(), AABB2(16.0f, 8.0f, 48.0f, 24.0f), "PaintRegion", &passBack);
    EXPECT_EQ(m_painter.paintCount, 0);

    m_renderer.BeginFrame();
    EXPECT_EQ(m_painter.paintCount, 1);
    EXPECT_EQ(m_painter.texture, texture.get());
    EXPECT_EQ(m_painter.bounds.GetMin(), Vector2(16.0f, 8.0f));
    EXPECT_EQ(m_painter.size, Vector2(32.0f, 16.0f));
    EXPECT_EQ(m_painter.note, "kept");

    m_renderer.SetWindowPixelProjection();
    m_renderer.Clear(BACKGROUND);
    DrawTextureAt(texture.get(), 100, 100, TEXTURE_SIZE);
    ReadPixels();
    const PixelProbe probes[] = {{100 + 16, 100 + 8, Rgba::RED},    {100 + 47, 100 + 15, Rgba::RED},
                                 {100 + 16, 100 + 16, Rgba::GREEN}, {100 + 47, 100 + 23, Rgba::GREEN},
                                 {100 + 15, 100 + 8, TEXTURE_BLUE}, {100 + 48, 100 + 20, TEXTURE_BLUE},
                                 {100 + 30, 100 + 7, TEXTURE_BLUE}, {100 + 30, 100 + 24, TEXTURE_BLUE},
                                 {100, 100, TEXTURE_BLUE},          {100 + 63, 100 + 31, TEXTURE_BLUE}};
    for (const PixelProbe& probe : probes) {
        EXPECT_TRUE(IsColorNear(PixelAt(probe.x, probe.y), probe.color, 0)) << probe.x << "," << probe.y;
    }
}

TEST_F(DynamicUpdatesOnWindow, ARequestWithoutATextureToUpdateIsSkippedWithARedLine)
{
    m_renderer.EnqueueDynamicTextureUpdate(nullptr, AABB2(0.0f, 0.0f, 8.0f, 8.0f), "PaintRegion", nullptr);
    m_renderer.BeginFrame();
    EXPECT_EQ(m_painter.paintCount, 0);
    EXPECT_EQ(GetRedLines(m_console),
              std::vector<std::string>{
                  "ERROR: Dynamic texture update \"PaintRegion\" has no texture to update; it is skipped.\n"});
}

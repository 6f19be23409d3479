// The scrollbar, the slider and a scrolling region drawn by the OpenGL renderer on the test window and read
// back: the channel filled at half its tint's alpha and outlined, the thumb in its tint, the textured forms,
// and a region's content clipped to the region and moved by a scroll. The window-pixel projection makes
// widget units pixels.
#include "Core/Media/Image.h"
#include "Renderer/TextureLoading.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Controls/ScrollbarWidget.h"
#include "UI/VornUIBasic/Controls/SliderWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetRootOnWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fully opaque pure colours, so each drawn part can be told apart by the pixel read back at its
// position.
constexpr Rgba TRACK_BLUE{0, 0, 255, 255};
constexpr Rgba TRACK_RED{255, 0, 0, 255};
constexpr Rgba TRACK_GREEN{0, 255, 0, 255};
constexpr Rgba TRACK_YELLOW{255, 255, 0, 255};

class ThumbTracksOnWindow : public WidgetRootOnWindow
{
protected:
    // The widget's own box drawn in nothing, so that only the track shows.
    template <typename Track> Track* AddTrack(Track* track, const AABB2& bounds)
    {
        // The track becomes an internal child of the root and is then shown and placed against the
        // window's bounds; the widget units of the bounds are window pixels.
        m_root->AddInternalChild(track);
        // A transparent base and no border mean every pixel checked below comes from the channel,
        // thumb or ends, never from the widget's own box.
        SetOne<Rgba>(*track, "BaseColor", Rgba(0, 0, 0, 0));
        SetOne<int>(*track, "BorderThickness", 0);
        track->Show();
        Place(*track, m_root->GetBounds(), bounds);
        return track;
    }

    // A texture of one colour, 4 by 4 pixels, alive for the test.
    Texture* MakeSolidTexture(const Rgba& color)
    {
        // Each 4-byte step writes one pixel's r, g, b and a in order: 4 by 4 pixels gives 64 bytes
        // and 16 iterations.
        Image image(IntVector2(4, 4), IMAGE_FORMAT_RGBA);
        for (size_t byte = 0; byte < image.GetPixelDataSize(); byte += 4) {
            image.GetPixels()[byte] = color.r;
            image.GetPixels()[byte + 1] = color.g;
            image.GetPixels()[byte + 2] = color.b;
            image.GetPixels()[byte + 3] = color.a;
        }
        // Nearest filtering keeps the solid colour exact at the texture's edges, and the fixture's
        // vector owns the texture so the raw pointer stays valid until the fixture is destroyed.
        m_textures.push_back(CreateTextureFromImage(&image, TEXTURE_FILTER_NEAREST, TEXTURE_FILTER_NEAREST));
        return m_textures.back().get();
    }

    // The background under a fill of the colour at half its alpha (127 of 255).
    static Rgba HalfOver(const Rgba& color)
    {
        // Linear blend toward the value by 127/255, then 0.5 added before the cast: for example a
        // background channel of 0 under 255 gives 127.5, which the cast truncates to 127.
        auto blend = [](int background, int value) {
            return static_cast<unsigned char>(background + (value - background) * 127 / 255.0f + 0.5f);
        };
        // Alpha is 255 because the expectation is the composited window pixel, not the fill.
        return Rgba(blend(BACKGROUND.r, color.r), blend(BACKGROUND.g, color.g), blend(BACKGROUND.b, color.b), 255);
    }

    testing::AssertionResult ColorIs(int x, int y, const Rgba& color, int tolerance = 3)
    {
        // The failure message gets the coordinates appended, so a failed expectation says which
        // pixel was read.
        testing::AssertionResult result = IsColorNear(PixelAt(x, y), color, tolerance);
        return result << " at (" << x << ", " << y << ")";
    }

    // Whether one of the rows holds the colour at the column: a 2-unit outline covers one or two rows.
    bool AnyRowShows(int x, int fromY, int toY, const Rgba& color)
    {
        // Both row bounds are inclusive.
        for (int y = fromY; y <= toY; ++y) {
            if (IsColorNear(PixelAt(x, y), color, 3)) {
                return true;
            }
        }
        return false;
    }

    // Textures made by MakeSolidTexture, freed with the fixture.
    std::vector<std::unique_ptr<Texture>> m_textures;
};

} // namespace

TEST_F(ThumbTracksOnWindow, AScrollbarWithoutTexturesFillsItsChannelAtHalfAlphaOutlinesItAndFillsItsThumb)
{
    // (100, 100)-(300, 120): ends of 20, the channel from 120 to 280, the thumb (0.1 to 0.4) from 136 to 184.
    ScrollbarWidget* bar = AddTrack(new ScrollbarWidget("Bar", m_root.get()), AABB2(100, 100, 300, 120));
    SetOne<Rgba>(*bar, "ScrollbarChannelTint", TRACK_BLUE);
    SetOne<Rgba>(*bar, "ScrollbarThumbTint", TRACK_RED);
    RenderAndRead();
    // Thumb arithmetic: the 160-unit channel times 0.1 is 16 (x 136) and times 0.4 is 64 (x 184),
    // so x 160 is well inside the thumb.
    EXPECT_TRUE(ColorIs(160, 110, TRACK_RED));
    // Just inside the thumb's left edge and below its 2-unit inset from the top.
    EXPECT_TRUE(ColorIs(137, 104, TRACK_RED));
    // The wider tolerance of 4 allows for rounding in the half-alpha blend.
    EXPECT_TRUE(ColorIs(160, 101, HalfOver(TRACK_BLUE), 4)) << "above the thumb's inset of 2: the channel";
    EXPECT_TRUE(ColorIs(250, 110, HalfOver(TRACK_BLUE), 4));
    // The outline may rasterise onto any of rows 99 to 101, so any one of them is accepted.
    EXPECT_TRUE(AnyRowShows(250, 99, 101, TRACK_BLUE)) << "the outline along the channel's top";
    EXPECT_TRUE(AnyRowShows(250, 118, 120, TRACK_BLUE)) << "and its bottom";
    // x 110 lies in the left end (100 to 120), which draws nothing without an end-button texture.
    EXPECT_TRUE(ColorIs(110, 110, BACKGROUND)) << "no end button without its texture";
    EXPECT_TRUE(ColorIs(290, 110, BACKGROUND));
}

TEST_F(ThumbTracksOnWindow, AScrollbarWithTexturesDrawsItsEndsChannelAndThumbFromThem)
{
    ScrollbarWidget* bar = AddTrack(new ScrollbarWidget("Bar", m_root.get()), AABB2(100, 100, 300, 120));
    NamedProperties textures;
    textures.Set<Texture*>("ScrollbarEndButtonTexture", MakeSolidTexture(TRACK_YELLOW));
    textures.Set<Texture*>("ScrollbarChannelTexture", MakeSolidTexture(TRACK_GREEN));
    textures.Set<Texture*>("ScrollbarThumbTexture", MakeSolidTexture(Rgba(255, 255, 255, 255)));
    textures.Set<Rgba>("ScrollbarThumbTint", TRACK_RED);
    // All four properties are applied in one call.
    bar->SetProperties(textures, false);
    RenderAndRead();
    EXPECT_TRUE(ColorIs(110, 110, TRACK_YELLOW));
    EXPECT_TRUE(ColorIs(290, 110, TRACK_YELLOW));
    EXPECT_TRUE(ColorIs(250, 110, TRACK_GREEN));
    // The thumb texture is white, so the red tint alone decides the pixel.
    EXPECT_TRUE(ColorIs(160, 110, TRACK_RED)) << "the white thumb texture in the thumb's tint";
}

TEST_F(ThumbTracksOnWindow, ASliderDrawsItsChannelOverItsWholeBoxAndItsThumbWithAndWithoutTextures)
{
    // (100, 200)-(300, 220): the thumb from 120 to 180.
    SliderWidget* slider = AddTrack(new SliderWidget("Slide", m_root.get()), AABB2(100, 200, 300, 220));
    SetOne<Rgba>(*slider, "SliderChannelTint", TRACK_BLUE);
    SetOne<Rgba>(*slider, "SliderThumbTint", TRACK_RED);
    RenderAndRead();
    EXPECT_TRUE(ColorIs(150, 210, TRACK_RED));
    EXPECT_TRUE(ColorIs(250, 210, HalfOver(TRACK_BLUE), 4));
    // Unlike the scrollbar's ends, x 110 is left of the slider's thumb (120 to 180) and shows
    // channel, because the slider's channel spans its whole box.
    EXPECT_TRUE(ColorIs(110, 210, HalfOver(TRACK_BLUE), 4));

    SetOne<Texture*>(*slider, "SliderChannelTexture", MakeSolidTexture(TRACK_GREEN));
    SetOne<Texture*>(*slider, "SliderThumbTexture", MakeSolidTexture(TRACK_YELLOW));
    // White tints let the textures' own colours show unchanged.
    SetOne<Rgba>(*slider, "SliderChannelTint", Rgba(255, 255, 255, 255));
    SetOne<Rgba>(*slider, "SliderThumbTint", Rgba(255, 255, 255, 255));
    // Cleared so the second read does not see pixels left by the first frame.
    m_renderer.Clear(BACKGROUND);
    RenderAndRead();
    EXPECT_TRUE(ColorIs(150, 210, TRACK_YELLOW));
    EXPECT_TRUE(ColorIs(250, 210, TRACK_GREEN));
}

TEST_F(ThumbTracksOnWindow, ARegionShowsItsContentClippedAndMovedByAScroll)
{
    // Built from the class defaults rather than through AddTrack, so it is placed by hand below.
    auto* region = new ScrollableRegionWidget(UI_WIDGET_TYPE_SCROLLABLE_REGION, "Region",
                                              ClassDefaultsOf("ScrollableRegionWidget"), m_root.get());
    m_root->AddInternalChild(region);
    SetOne<Vector2>(*region, "Size", Vector2(200, 100));
    // With size 200 by 100 at offset (100, 100), the region covers window pixels (100, 100) to
    // (300, 200).
    SetOne<Vector2>(*region, "Offset", Vector2(100, 100));
    region->Show();
    AABB2 window = m_root->GetBounds();
    // The region is given the window's bounds as its parent bounds directly, since it was not
    // placed through AddTrack.
    region->SetParentBounds(window);
    struct Block
    {
        Vector2 offset;
        Rgba color;
    };
    // Red occupies region y 0 to 50 (window 100 to 150); green starts at region y 120 (window
    // 220), below the region's bottom at 200.
    for (const Block& block : {Block{{0, 0}, TRACK_RED}, Block{{0, 120}, TRACK_GREEN}}) {
        auto* widget = new PlainWidget("Block", region);
        region->AddDynamicChild(widget);
        // The block is added as a dynamic child and initialized before its properties are set.
        region->InitializeDynamicChild(widget);
        NamedProperties properties;
        properties.Set<Vector2>("Size", Vector2(150, 50));
        properties.Set<Vector2>("Offset", block.offset);
        properties.Set<Rgba>("BaseColor", block.color);
        // A zero gradient keeps each block a flat colour, so one sample identifies it.
        properties.Set<float>("TintGradient", 0.0f);
        properties.Set<int>("BorderThickness", 0);
        widget->SetProperties(properties, false);
    }
    m_root->Update();
    m_root->Update();
    RenderAndRead();
    EXPECT_TRUE(ColorIs(150, 125, TRACK_RED));
    EXPECT_TRUE(ColorIs(150, 230, BACKGROUND)) << "the green block lies below the region: clipped";

    // Content moves up by 100: red goes to window y 0 to 50, above the region, and green to window
    // y 120 to 170, so (150, 145) is green.
    region->ScrollBy(Vector2(0, -100), true);
    m_root->Update();
    m_renderer.Clear(BACKGROUND);
    RenderAndRead();
    EXPECT_TRUE(ColorIs(150, 145, TRACK_GREEN));
    EXPECT_TRUE(ColorIs(150, 105, BACKGROUND)) << "the red block went above the region";
}

// Widgets rendered by the OpenGL renderer on the test window and read back: fills, feathered edges,
// borders, clipping to the parent's rectangle, and turned and scaled widgets. The window-pixel projection
// makes widget units pixels.
#include "UI/VornUIBasic/Widgets/WidgetRootOnWindow.h"

#include <gtest/gtest.h>

namespace {

constexpr Rgba BLUE{0, 0, 255, 255};
constexpr Rgba RED{255, 0, 0, 255};
constexpr Rgba GREEN{0, 255, 0, 255};

class WidgetsOnWindow : public WidgetRootOnWindow
{
protected:
    // A flat widget of the colour under the parent, shown and placed.
    PlainWidget* Add(BaseWidget& parent, const AABB2& bounds, const Rgba& color)
    {
        auto* widget = new PlainWidget("Widget", &parent);
        parent.AddInternalChild(widget);
        SetOne<Rgba>(*widget, "BaseColor", color);
        SetOne<float>(*widget, "TintGradient", 0.0f);
        SetOne<int>(*widget, "BorderThickness", 0);
        widget->Show();
        Place(*widget, parent.GetBounds(), bounds);
        return widget;
    }

    void ExpectPixels(const std::vector<PixelProbe>& probes, int tolerance = 2)
    {
        for (const PixelProbe& probe : probes) {
            EXPECT_TRUE(IsColorNear(PixelAt(probe.x, probe.y), probe.color, tolerance))
                << "at (" << probe.x << ", " << probe.y << ")";
        }
    }
};

} // namespace

TEST_F(WidgetsOnWindow, AFillCoversTheBoundsAndNothingElse)
{
    Add(*m_root, AABB2(20.0f, 20.0f, 120.0f, 70.0f), BLUE);
    RenderAndRead();
    ExpectPixels({{21, 21, BLUE},
                  {118, 68, BLUE},
                  {70, 45, BLUE},
                  {18, 45, BACKGROUND},
                  {122, 45, BACKGROUND},
                  {70, 72, BACKGROUND}});
}

TEST_F(WidgetsOnWindow, AFeatheredEdgeFadesFromTheBackgroundToTheBaseColour)
{
    // Left half feathered over (200, 20)-(400, 60): clear at x = 200, full white from x = 300 on.
    PlainWidget* widget = Add(*m_root, AABB2(200.0f, 20.0f, 400.0f, 60.0f), Rgba(255, 255, 255, 255));
    SetOne<float>(*widget, "FeatherFractionLeft", 0.5f);
    RenderAndRead();
    // At x = 250 (the pixel's centre 250.5) the band is a little over half way.
    const float alpha = 50.5f / 100.0f;
    auto blend = [alpha](int background) {
        return static_cast<unsigned char>(background + (255 - background) * alpha + 0.5f);
    };
    ExpectPixels({{200, 40, BACKGROUND}, {350, 40, Rgba(255, 255, 255)}, {301, 40, Rgba(255, 255, 255)}});
    ExpectPixels({{250, 40, Rgba(blend(BACKGROUND.r), blend(BACKGROUND.g), blend(BACKGROUND.b))}}, 4);
}

TEST_F(WidgetsOnWindow, ABorderOutlinesAWidgetWithoutFill)
{
    PlainWidget* widget = Add(*m_root, AABB2(100.0f, 100.0f, 200.0f, 160.0f), Rgba(0, 0, 255, 0));
    SetOne<int>(*widget, "BorderThickness", 4);
    SetOne<Rgba>(*widget, "BorderColor", RED);
    RenderAndRead();
    ExpectPixels({{100, 130, RED}, {199, 130, RED}, {150, 100, RED}, {150, 159, RED}, {150, 130, BACKGROUND}});
}

TEST_F(WidgetsOnWindow, AChildClippedToItsParentShowsOnlyInsideTheParentsRectangle)
{
    PlainWidget* parent = Add(*m_root, AABB2(300.0f, 100.0f, 400.0f, 200.0f), GREEN);
    PlainWidget* child = Add(*parent, AABB2(250.0f, 150.0f, 450.0f, 250.0f), RED);
    SetOne<bool>(*child, "IsClippedToParentBounds", true);
    // An unclipped sibling after it draws where it lies.
    Add(*m_root, AABB2(420.0f, 220.0f, 440.0f, 240.0f), BLUE);
    RenderAndRead();
    ExpectPixels({{350, 120, GREEN},
                  {350, 190, RED},
                  {302, 160, RED},
                  {260, 160, BACKGROUND},
                  {350, 210, BACKGROUND},
                  {430, 230, BLUE},
                  {445, 230, BACKGROUND}});
    EXPECT_TRUE(UIContext::Get().GetFrame().clipStack.empty());
    EXPECT_EQ(m_renderer.GetClipRectDepth(), 0);
}

TEST_F(WidgetsOnWindow, TurnedAndScaledWidgetsDrawAboutTheirCentres)
{
    // (100, 300)-(200, 320) turned a quarter about (150, 310) stands as (140, 260)-(160, 360).
    PlainWidget* turned = Add(*m_root, AABB2(100.0f, 300.0f, 200.0f, 320.0f), BLUE);
    SetOne<float>(*turned, "RotationDegrees", 90.0f);
    // (300, 300)-(340, 340) scaled (2, 0.5) about (320, 320) covers (280, 310)-(360, 330).
    PlainWidget* scaled = Add(*m_root, AABB2(300.0f, 300.0f, 340.0f, 340.0f), RED);
    SetOne<float>(*scaled, "ScaleX", 2.0f);
    SetOne<float>(*scaled, "ScaleY", 0.5f);
    RenderAndRead();
    ExpectPixels({{150, 265, BLUE},
                  {150, 355, BLUE},
                  {110, 310, BACKGROUND},
                  {190, 310, BACKGROUND},
                  {283, 320, RED},
                  {357, 320, RED},
                  {320, 305, BACKGROUND},
                  {320, 335, BACKGROUND}});
}

// A dialog first darkens the whole screen with its overlay colour (half-transparent black by default),
// then draws itself; a window that is no dialog, or a dialog without the tint, leaves the screen alone.
TEST_F(WidgetsOnWindow, ADialogTintsTheScreenBehindItself)
{
    struct Case
    {
        const char* name;
        bool dialog;
        bool tint;
        Rgba outside;
    };
    // 128 of 255 black over the background keeps 127/255 of each channel.
    const Case cases[] = {
        {"a dialog", true, true, Rgba(5, 10, 15, 255)},
        {"a dialog without the tint", true, false, BACKGROUND},
        {"a plain window", false, true, BACKGROUND},
    };
    for (const Case& c : cases) {
        m_renderer.Clear(BACKGROUND);
        auto* window = new WindowWidget(UI_WIDGET_TYPE_WINDOW, "Dialog", ClassDefaultsOf("WindowWidget"), m_root.get());
        m_root->AddInternalChild(window);
        SetOne<Rgba>(*window, "BaseColor", BLUE);
        SetOne<float>(*window, "TintGradient", 0.0f);
        SetOne<bool>(*window, "Dialog", c.dialog);
        SetOne<bool>(*window, "DialogShowTintOverlay", c.tint);
        window->Show();
        Place(*window, m_root->GetBounds(), AABB2(200.0f, 150.0f, 400.0f, 300.0f));

        RenderAndRead();

        EXPECT_TRUE(IsColorNear(PixelAt(50, 50), c.outside, 2)) << c.name;
        EXPECT_TRUE(IsColorNear(PixelAt(600, 440), c.outside, 2)) << c.name;
        EXPECT_TRUE(IsColorNear(PixelAt(300, 200), BLUE, 2)) << c.name;
        m_root->RemoveInternalChild(window);
        BaseWidget::Destroy(window);
    }
}

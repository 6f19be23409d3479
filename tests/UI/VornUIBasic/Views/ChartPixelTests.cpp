// Charts drawn by the OpenGL renderer on the test window and read back: a line graph's band shades from its
// bottom colour to its top colour with the value, its newer edges darkened by the tint gradient; a progress
// bar at 50 % fills half its bar, shaded from top to bottom, with the text "50%" beside the fill. The
// window-pixel projection makes widget units pixels.
#include "UI/VornUIBasic/Views/LineGraphWidget.h"
#include "UI/VornUIBasic/Views/ProgressBarWidget.h"
#include "UI/VornUIBasic/Widgets/TextPixelSupport.h"

#include <gtest/gtest.h>

namespace {

class ChartWidgetsOnWindow : public TextWidgetsOnWindowBase
{
protected:
    template <typename Chart> Chart* AddChart(Chart* chart, const AABB2& bounds)
    {
        m_root->AddInternalChild(chart);
        SetOne<Vector2>(*chart, "Size", bounds.GetSize());
        chart->Show();
        Place(*chart, m_root->GetBounds(), bounds);
        chart->Update();
        chart->Update();
        return chart;
    }

    testing::AssertionResult ChartColorIs(int x, int y, const Rgba& color, int tolerance)
    {
        testing::AssertionResult result = IsColorNear(PixelAt(x, y), color, tolerance);
        return result << " at (" << x << ", " << y << ")";
    }
};

// Yellow at the bottom of the range to red at its top: green falls with the value.
Rgba BandColorAt(float fraction)
{
    return Rgba(255, static_cast<unsigned char>(255.0f * (1.0f - fraction)), 0, 255);
}

} // namespace

TEST_F(ChartWidgetsOnWindow, ALineGraphBandShadesFromItsBottomColourToItsTopColour)
{
    // The plot: (130, 120) to (530, 320), 200 high; every column full, from 0 to 100.
    auto* graph = AddChart(new LineGraphWidget("Load", m_root.get()), AABB2(100, 100, 530, 320));
    for (int value = 0; value < 200; ++value) {
        SetOne<float>(*graph, "LineNewFloatValue", 100.0f);
    }
    RenderAndRead();
    ASSERT_EQ(graph->GetGraphGroup().GetAnimatedBounds(), AABB2(130, 120, 530, 320));
    // Rows clear of the division lines (170, 220, 270), at a column's older edge.
    for (int y : {125, 195, 245, 315}) {
        const float fraction = (320.0f - (static_cast<float>(y) + 0.5f)) / 200.0f;
        EXPECT_TRUE(ChartColorIs(330, y, BandColorAt(fraction), 8));
    }
    // The newer edge of a column is darkened by the tint gradient of 0.2.
    const Rgba older = PixelAt(330, 300);
    const Rgba newer = PixelAt(334, 300);
    EXPECT_GT(older.r, newer.r + 30) << "older " << int(older.r) << ", newer " << int(newer.r);
    EXPECT_TRUE(ChartColorIs(90, 200, BACKGROUND, 0)) << "nothing left of the graph";
}

TEST_F(ChartWidgetsOnWindow, AProgressBarAtHalfFillsHalfItsBarAndWritesTheValueBesideTheFill)
{
    // The bar runs from 260 to 460 (40 % to 90 % of 400), the fill to 360, the text from 362.
    auto* bar = AddChart(new ProgressBarWidget("Health", m_root.get()), AABB2(100, 360, 500, 400));
    SetOne<float>(*bar, "ProgressCurrentFloatValue", 0.5f);
    SetOne<float>(*bar, "ProgressValueFontHeight", FONT_HEIGHT);
    RenderAndRead();
    EXPECT_TRUE(ChartColorIs(300, 361, Rgba(255, 252, 0, 255), 8)) << "the fill's top is yellow";
    EXPECT_TRUE(ChartColorIs(300, 398, Rgba(255, 131, 0, 255), 8)) << "its bottom orange";
    EXPECT_TRUE(ChartColorIs(358, 380, Rgba(255, 191, 0, 255), 10));
    EXPECT_TRUE(ChartColorIs(250, 380, BACKGROUND, 0)) << "nothing before the bar";

    // White ink only from the text box's left edge on; its shadow darkens the bar under it.
    EXPECT_GT(CountPixels(AABB2(362, 360, 500, 400), WHITE, 8), 20);
    EXPECT_EQ(CountPixels(AABB2(260, 360, 361, 400), WHITE, 8), 0);
    const std::vector<AABB2> glyphs = GlyphQuads("50%", Vector2(362.0f, 380.0f - FONT_HEIGHT * 0.5f), FONT_HEIGHT);
    EXPECT_EQ(CountWhere(AABB2(362, 360, 500, 400),
                         [&](int x, int y) { return IsColorNear(PixelAt(x, y), WHITE, 8) && !IsInAny(glyphs, x, y); }),
              0)
        << "white ink only inside the glyphs of 50%";
}

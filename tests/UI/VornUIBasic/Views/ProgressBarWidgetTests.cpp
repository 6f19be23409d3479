// The progress bar: its bar, fill and text geometry for values, clamping, an empty range and inversion;
// the text's place and colour beside or over the fill; values and markers from a data source; its label,
// sized before the bar and drawn after the bar's own drawing.
//
// The bar is 200 by 20 at (0, 0): with the default fractions the bar runs from x 80 to 180.
#include "UI/VornUIBasic/DataSources/ChartTestDataSource.h"
#include "UI/VornUIBasic/Views/ChartRecordingRenderer.h"
#include "UI/VornUIBasic/Views/ProgressBarWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ProgressBarPointer = WidgetPointer<ProgressBarWidget>;

// The percentage's colour when it sits beside the fill, which the table below expects while the
// fraction is at most 0.8.
constexpr Rgba PROGRESS_BESIDE_FILL_COLOR{255, 255, 255, 255};
// The percentage's colour once the fill is wide enough for the text to be drawn centred over the
// whole bar, as at 0.85 and 100%.
constexpr Rgba PROGRESS_OVER_FILL_COLOR{0, 0, 128, 255};
// The translucent colour of the shadow text, drawn first and one unit down and right of the
// percentage.
constexpr Rgba PERCENT_SHADOW_COLOR{0, 0, 0, 50};

class ProgressBars : public testing::Test
{
protected:
    // Each call builds a fresh 200 by 20 bar named Health, so no value set in one case carries
    // into the next.
    static ProgressBarPointer MakeBar()
    {
        return ShowChartOnScreen(new ProgressBarWidget("Health", nullptr), Vector2(200, 20));
    }

    // Clears the recorded quads and texts first, so the checks see only this draw. A bar shown
    // with a renderer must answer true; without one it answers false.
    void Draw(ProgressBarWidget& bar)
    {
        m_renderer.ClearCharts();
        EXPECT_TRUE(bar.Draw());
    }

    static std::string BoxText(const AABB2& box)
    {
        return RecordingRenderer::Text(box.GetMin()) + "-" + RecordingRenderer::Text(box.GetMax());
    }
    // Corners 0 and 2 are taken as the opposite ends of the quad; in the expected strings they are
    // its top-left and bottom-right, as in (80,0)-(180,20).
    static std::string QuadBox(const ChartRecordingRenderer::QuadCall& quad)
    {
        return RecordingRenderer::Text(quad.corners[0]) + "-" + RecordingRenderer::Text(quad.corners[2]);
    }

    ConsoleCapture m_console;
    ChartRecordingRenderer m_renderer;
};

} // namespace

TEST_F(ProgressBars, FillAndTextFollowTheClampedFraction)
{
    struct Case
    {
        float current;
        float max;
        bool inverted;
        const char* fill;
        const char* text;
        const char* textBox;
        HorizontalAlignment alignment;
        Rgba color;
    };
    // The fill is 100 wide times the fraction, from x 80. For example, 0.5 of 1 ends at 130, and
    // the text starts 2 later at 132, running to the widget's edge. At 0.85 the fill ends at 165
    // and the text covers the bar centred. A current of 2 is held to 100% and -3 to 0%. Inverted
    // 0.25 fills 25 from the right end, 155 to 180.
    const Case cases[] = {
        {0, 1, false, "(80,0)-(80,20)", "0%", "(82,0)-(200,20)", HALIGN_LEFT, PROGRESS_BESIDE_FILL_COLOR},
        {0.5f, 1, false, "(80,0)-(130,20)", "50%", "(132,0)-(200,20)", HALIGN_LEFT, PROGRESS_BESIDE_FILL_COLOR},
        {0.8f, 1, false, "(80,0)-(160,20)", "80%", "(162,0)-(200,20)", HALIGN_LEFT, PROGRESS_BESIDE_FILL_COLOR},
        {0.85f, 1, false, "(80,0)-(165,20)", "85%", "(80,0)-(180,20)", HALIGN_CENTER, PROGRESS_OVER_FILL_COLOR},
        {2, 1, false, "(80,0)-(180,20)", "100%", "(80,0)-(180,20)", HALIGN_CENTER, PROGRESS_OVER_FILL_COLOR},
        {-3, 1, false, "(80,0)-(80,20)", "0%", "(82,0)-(200,20)", HALIGN_LEFT, PROGRESS_BESIDE_FILL_COLOR},
        {0.25f, 1, true, "(155,0)-(180,20)", "25%", "(135,0)-(200,20)", HALIGN_LEFT, PROGRESS_BESIDE_FILL_COLOR},
        // An empty range gives a fraction of 0, not "nan%".
        {0, 0, false, "(80,0)-(80,20)", "0%", "(82,0)-(200,20)", HALIGN_LEFT, PROGRESS_BESIDE_FILL_COLOR},
    };
    for (const Case& c : cases) {
        ProgressBarPointer bar = MakeBar();
        SetOne<float>(*bar, "ProgressCurrentFloatValue", c.current);
        SetOne<float>(*bar, "ProgressMaxFloatValue", c.max);
        SetOne<bool>(*bar, "ProgressBarInverted", c.inverted);
        Draw(*bar);
        // Two quads: the background over the whole bar, then the fill.
        ASSERT_EQ(m_renderer.quads.size(), 2u) << c.text;
        EXPECT_EQ(QuadBox(m_renderer.quads[0]), "(80,0)-(180,20)");
        EXPECT_EQ(QuadBox(m_renderer.quads[1]), c.fill) << c.current;
        // The shadow text comes first and the percentage second.
        ASSERT_EQ(m_renderer.texts.size(), 2u) << c.current;
        const auto& shadow = m_renderer.texts[0];
        const auto& text = m_renderer.texts[1];
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(BoxText(text.box), c.textBox) << c.current;
        // The shadow is the percentage's box moved one unit right and one down.
        EXPECT_EQ(BoxText(shadow.box),
                  BoxText(AABB2(text.box.minX + 1, text.box.minY + 1, text.box.maxX + 1, text.box.maxY + 1)));
        EXPECT_EQ(ColorText(shadow.color), ColorText(PERCENT_SHADOW_COLOR));
        EXPECT_EQ(ColorText(text.color), ColorText(c.color)) << c.current;
        EXPECT_EQ(text.horizontalAlignment, c.alignment) << c.current;
        EXPECT_EQ(text.verticalAlignment, VALIGN_CENTER);
        EXPECT_EQ(text.mode, TEXT_DRAW_SHRINK);
        EXPECT_EQ(text.height, 12.0f);
        EXPECT_FALSE(text.asksForCursor);
    }
}

TEST_F(ProgressBars, BackgroundAndFillShadeFromTopToBottom)
{
    ProgressBarPointer bar = MakeBar();
    SetOne<float>(*bar, "ProgressCurrentFloatValue", 0.5f);
    Draw(*bar);
    ASSERT_EQ(m_renderer.quads.size(), 2u);
    const auto& background = m_renderer.quads[0];
    const auto& fill = m_renderer.quads[1];
    EXPECT_TRUE(background.filled);
    // Corners 0 and 1 take the top colour and 2 and 3 the bottom one, for both the background and
    // the fill.
    for (int corner : {0, 1}) {
        EXPECT_EQ(ColorText(background.colors[corner]), "0,0,0,255");
        EXPECT_EQ(ColorText(fill.colors[corner]), "255,255,0,255");
    }
    for (int corner : {2, 3}) {
        EXPECT_EQ(ColorText(background.colors[corner]), "80,40,20,255");
        EXPECT_EQ(ColorText(fill.colors[corner]), "255,128,0,255");
    }
}

TEST_F(ProgressBars, ADataSourceGivesTheValuesAndTheMarkersDrawnAfterTheFill)
{
    ChartTestDataSource source;
    ProgressBarPointer bar = MakeBar();
    // Current 3 of Max 4 with Min 0 gives 75%, so the fill ends at 80 + 75 = 155. The source's Min
    // of 2 is never used, because its count is 0.
    source.values[DATA_STATISTIC_CURRENT] = {3};
    source.values[DATA_STATISTIC_MAX] = {4};
    source.values[DATA_STATISTIC_MIN] = {2};
    source.values[DATA_STATISTIC_LOW] = {2.4f};
    source.values[DATA_STATISTIC_AVERAGE] = {3};
    source.values[DATA_STATISTIC_HIGH] = {9};
    // A count of 0 leaves the property in place.
    source.counts[DATA_STATISTIC_MIN] = 0;
    SetOne<float>(*bar, "ProgressMinFloatValue", 0.0f);
    // Every value the bar asks the source for must use this index, as the loop below checks.
    SetOne<int>(*bar, "DataSourceIndex", 4);
    SetOne<DataSource*>(*bar, "DataSource", &source);
    Draw(*bar);
    // Background, fill, then one quad for each of the Low, Average and High markers.
    ASSERT_EQ(m_renderer.quads.size(), 5u);
    EXPECT_EQ(QuadBox(m_renderer.quads[1]), "(80,0)-(155,20)");
    // Low 2.4 at 60 %, Average 3 at 75 %, High 9 held to 100 %, each 4 wide.
    EXPECT_EQ(QuadBox(m_renderer.quads[2]), "(138,0)-(142,20)");
    EXPECT_EQ(QuadBox(m_renderer.quads[3]), "(153,0)-(157,20)");
    EXPECT_EQ(QuadBox(m_renderer.quads[4]), "(178,0)-(182,20)");
    EXPECT_EQ(ColorText(m_renderer.quads[2].colors[0]), "0,0,255,255");
    EXPECT_EQ(ColorText(m_renderer.quads[3].colors[3]), "128,0,0,255");
    EXPECT_EQ(ColorText(m_renderer.quads[4].colors[1]), "0,255,0,255");
    ASSERT_EQ(m_renderer.texts.size(), 2u);
    EXPECT_EQ(m_renderer.texts[1].text, "75%");
    for (int asked : source.valueIndicesAsked) {
        EXPECT_EQ(asked, 4);
    }

    // Without a source the properties rule and no marker is drawn.
    SetOne<DataSource*>(*bar, "DataSource", nullptr);
    Draw(*bar);
    EXPECT_EQ(m_renderer.quads.size(), 2u);
}

// The bar begins at x 80, and the label is sized within that strip at 76 by 20. Its yellow focused
// font colour is stored in its own state properties.
TEST_F(ProgressBars, TheLabelTakesTheStripBeforeTheBarAndIsDrawnAfterTheBar)
{
    ProgressBarPointer bar = MakeBar();
    LabelWidget& label = bar->GetLabel();
    EXPECT_EQ(label.GetName(), "HealthProgressLabel");
    EXPECT_EQ(label.GetParent(), bar.get());
    EXPECT_FLOAT_EQ(Resolve<Vector2>(label, "Size").x, 76.0f);
    EXPECT_EQ(Resolve<Vector2>(label, "Size").y, 20.0f);
    Rgba focused;
    EXPECT_EQ(label.GetPropertyStore().GetOwnStateProperties(UI_STATE_FOCUSED).Get("FontColor", focused),
              PROPERTY_FETCH_OK);
    EXPECT_EQ(ColorText(focused), "255,255,0,255");

    SetOne<std::string>(*bar, "Label", "Health");
    bar->Update();
    m_renderer.ClearCharts();
    bar->Render();
    // The bar's shadow and percentage come first and the label's text last, which shows the label
    // is drawn after the bar's own drawing.
    ASSERT_EQ(m_renderer.texts.size(), 4u);
    EXPECT_EQ(m_renderer.texts[1].text, "0%");
    EXPECT_EQ(m_renderer.texts[3].text, "Health");
}

TEST_F(ProgressBars, HidingTheLabelHidesThePercentageToo)
{
    ProgressBarPointer bar = MakeBar();
    // With the label off, no text is recorded at all, though the background and fill are still
    // drawn.
    SetOne<bool>(*bar, "ProgressBarShowLabel", false);
    Draw(*bar);
    EXPECT_TRUE(m_renderer.texts.empty());
    EXPECT_EQ(m_renderer.quads.size(), 2u);
    EXPECT_FALSE(bar->GetLabel().IsAbleToBeVisible());
}

TEST_F(ProgressBars, AVerticalBarCoversTheWholeWidget)
{
    ProgressBarPointer bar = MakeBar();
    // When vertical, the background, the fill and the text box each cover the whole 200 by 20
    // widget, even at a value of 0.3.
    SetOne<bool>(*bar, "ProgressBarHasVerticalOrientation", true);
    SetOne<float>(*bar, "ProgressCurrentFloatValue", 0.3f);
    Draw(*bar);
    ASSERT_EQ(m_renderer.quads.size(), 2u);
    EXPECT_EQ(QuadBox(m_renderer.quads[0]), "(0,0)-(200,20)");
    EXPECT_EQ(QuadBox(m_renderer.quads[1]), "(0,0)-(200,20)");
    ASSERT_EQ(m_renderer.texts.size(), 2u);
    EXPECT_EQ(BoxText(m_renderer.texts[1].box), "(0,0)-(200,20)");
}

TEST(ProgressBarWithoutRenderer, DrawsNothingAndAnswersFalse)
{
    ConsoleCapture console;
    // This bar never reaches the screen helper, so it has no renderer. Draw answers false and the
    // type and border defaults can still be read.
    WidgetPointer<ProgressBarWidget> bar(new ProgressBarWidget("Health", nullptr));
    EXPECT_FALSE(bar->Draw());
    EXPECT_EQ(bar->GetType(), UI_WIDGET_TYPE_PROGRESS_BAR);
    EXPECT_EQ(Resolve<int>(*bar, "BorderThickness"), 0);
}

// The line graph: its children, its own series fed by LineNewFloatValue, series from a bound data source,
// the range and its extension, the columns, the bands (corners and colours, stacked) and the division
// lines, the range key and the legend, drawn on a call-recording renderer.
//
// The graph is placed at (0, 0) with a height of 120: the legend takes the top 20 and the range key the
// left 30, so the plot is (30, 20) to (width, 120), 100 high.
#include "UI/VornUIBasic/DataSources/ChartTestDataSource.h"
#include "UI/VornUIBasic/Views/ChartRecordingRenderer.h"
#include "UI/VornUIBasic/Views/LegendWidget.h"
#include "UI/VornUIBasic/Views/LineGraphWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using LineGraphPointer = WidgetPointer<LineGraphWidget>;

// These are series 0's colours: red at the top of the range and yellow at the bottom. A band
// corner is blended between them by its value's fraction of the range.
constexpr Rgba SERIES_ZERO_TOP{255, 0, 0, 255};
constexpr Rgba SERIES_ZERO_BOTTOM{255, 255, 0, 255};
// Every series after the first is drawn in these colours, as the stacked test shows.
constexpr Rgba LINE_GRAPH_OTHER_TOP{255, 255, 255, 255};
constexpr Rgba LINE_GRAPH_OTHER_BOTTOM{0, 0, 255, 255};

class LineGraphs : public testing::Test
{
protected:
    // A height of 120 leaves a plot 100 high, from y 20 to 120, and from x 30 to the width. A
    // width of 130 therefore gives a plot 100 wide.
    static LineGraphPointer MakeGraph(float width)
    {
        return ShowChartOnScreen(new LineGraphWidget("Load", nullptr), Vector2(width, 120));
    }

    // Each value is a separate set of LineNewFloatValue, which appends it to the first series.
    void Feed(LineGraphWidget& graph, std::initializer_list<float> values)
    {
        for (float value : values) {
            SetOne<float>(graph, "LineNewFloatValue", value);
        }
    }

    // Clears everything earlier draws recorded, so the checks see only this frame's calls. Draw
    // answers true here because the fixture's renderer exists.
    void Draw(LineGraphWidget& graph)
    {
        m_renderer.ClearCharts();
        EXPECT_TRUE(graph.Draw());
    }

    // Unbinds before the test's data source goes.
    static void Unbind(LineGraphWidget& graph) { SetOne<DataSource*>(graph, "DataSource", nullptr); }

    ConsoleCapture m_console;
    // Every draw in this fixture is read back from here. The last test has no fixture and shows
    // Draw answering false.
    ChartRecordingRenderer m_renderer;
};

// Corners are joined in the order the graph gave them, for example
// (125,110)(130,100)(130,120)(125,120): older top, newer top, newer bottom, older bottom.
std::string LineGraphQuadCorners(const ChartRecordingRenderer::QuadCall& quad)
{
    std::string text;
    for (const Vector2& corner : quad.corners) {
        text += RecordingRenderer::Text(corner);
    }
    return text;
}

} // namespace

// The graph has four internal children in this order. The timeline is hidden by default and the
// min label follows its parent's state. The disabled state holds its own TintGradient, equal to
// the base 0.2.
TEST_F(LineGraphs, BuildsItsDockedChildrenAndRegistersItsDefaults)
{
    LineGraphPointer graph = MakeGraph(130);
    EXPECT_EQ(graph->GetType(), UI_WIDGET_TYPE_LINE_GRAPH);
    EXPECT_EQ(NamesOf(graph->GetInternalChildList()),
              (std::vector<std::string>{"LoadLegend", "LoadTimeline", "LoadRangeKey", "LoadGraph"}));
    EXPECT_EQ(NamesOf(graph->GetRangeKeyGroup().GetInternalChildList()),
              (std::vector<std::string>{"LoadRangeKeyMaxLabel", "LoadRangeKeyMinLabel"}));
    EXPECT_FALSE(graph->GetTimelineGroup().IsAbleToBeVisible());
    EXPECT_TRUE(graph->GetRangeKeyMinLabel().GetInternalChildFlags() & INTERNAL_CHILD_FOLLOWS_STATE);
    EXPECT_EQ(Resolve<HorizontalAlignment>(graph->GetRangeKeyMaxLabel(), "HorizontalTextAlignment"), HALIGN_RIGHT);
    EXPECT_EQ(Resolve<VerticalAlignment>(graph->GetRangeKeyMinLabel(), "VerticalTextAlignment"), VALIGN_BOTTOM);
    EXPECT_EQ(graph->GetGraphGroup().GetAnimatedBounds(), AABB2(30, 20, 130, 120));
    EXPECT_EQ(Resolve<int>(*graph, "BorderThickness"), 0);
    EXPECT_EQ(Resolve<float>(*graph, "TintGradient"), 0.2f);
    float focusedTint = 0.0f;
    EXPECT_EQ(graph->GetPropertyStore().GetOwnStateProperties(UI_STATE_DISABLED).Get("TintGradient", focusedTint),
              PROPERTY_FETCH_OK);
    EXPECT_EQ(focusedTint, 0.2f);
}

// The plural LineNewFloatValues changes no series, and LineClearHistory set to false clears
// nothing. LineClearHistories set to true removes the series itself, so the next value starts a
// new series 0 with it as element 0.
TEST_F(LineGraphs, NewValuesGoToTheFirstSeriesAndClearingRemovesEverySeries)
{
    LineGraphPointer graph = MakeGraph(130);
    Feed(*graph, {1, 2});
    ASSERT_EQ(graph->GetHistories().size(), 1u);
    EXPECT_EQ(graph->GetHistories()[0].GetCount(), 2);
    SetOne<float>(*graph, "LineNewFloatValues", 9.0f);
    EXPECT_EQ(graph->GetHistories()[0].GetCount(), 2);

    SetOne<bool>(*graph, "LineClearHistory", false);
    EXPECT_EQ(graph->GetHistories().size(), 1u);
    SetOne<bool>(*graph, "LineClearHistories", true);
    EXPECT_TRUE(graph->GetHistories().empty());
    Feed(*graph, {5});
    ASSERT_EQ(graph->GetHistories().size(), 1u);
    EXPECT_EQ(graph->GetHistories()[0][0], 5.0f);
}

// With no values, a black filled rect and a grey outline cover the plot, and no bands are drawn.
// Three minor lines split the 100-high plot into quarters (20 + 100/4 = 45, then 70 and 95), and
// the one major line halves it at 70. The second pass's alpha is 128 × 0.3 = 38.4, drawn as 38.
// The range key shows the default 0 to 100.
TEST_F(LineGraphs, WithoutValuesOnlyTheBackgroundBorderAndBothLinePassesAreDrawn)
{
    LineGraphPointer graph = MakeGraph(130);
    Draw(*graph);
    EXPECT_EQ(m_renderer.calls, (std::vector<std::string>{
                                    "Rect (30,20)-(130,120) 0,0,0,255 filled shade 0 width 1",
                                    "Rect (30,20)-(130,120) 128,128,128,255 outline shade 0 width 1",
                                }));
    EXPECT_TRUE(m_renderer.quads.empty());
    // Three minor lines, then one major, twice; the second pass at 0.3 of the alpha.
    const float heights[] = {45, 70, 95, 70};
    ASSERT_EQ(m_renderer.lines.size(), 8u);
    for (size_t index = 0; index < 8; ++index) {
        const auto& line = m_renderer.lines[index];
        EXPECT_EQ(line.start, Vector2(30, heights[index % 4])) << index;
        EXPECT_EQ(line.end, Vector2(130, heights[index % 4])) << index;
        const bool major = index % 4 == 3;
        const int alpha = index < 4 ? 128 : 38;
        EXPECT_EQ(ColorText(line.color), ColorText(major ? Rgba(128, 128, 128, alpha) : Rgba(64, 64, 64, alpha)));
    }
    EXPECT_EQ(Resolve<std::string>(graph->GetRangeKeyMinLabel(), "Label"), "0");
    EXPECT_EQ(Resolve<std::string>(graph->GetRangeKeyMaxLabel(), "Label"), "100");
    EXPECT_EQ(graph->GetLegend().GetEntryCount(), 0);
}

// Counts from a layout are held to one line per pixel of the plot's height on the screen (100 units at a
// scale of 1, half that at 0.5, twice at 2) and to 16384 lines, with one red line per count asked for:
// 2147483647 overflowed the lines' arithmetic, also over a plot 3e9 high, and 100000000 made a frame that
// never ended. Each row is rendered twice, as the frames draw it.
TEST_F(LineGraphs, DivisionLineCountsAreHeldToThePlotsHeightAndReportedOnce)
{
    // requested goes into the named property, and plotHeight and scaleY set the plot's height on
    // screen. minorDrawn and majorDrawn are the counts expected in each pass. message is the one
    // console line expected, or null for silence.
    struct Row
    {
        const char* property;
        int requested;
        float plotHeight;
        float scaleY;
        int minorDrawn;
        int majorDrawn;
        const char* message;
    };
    // When the minor count is capped, the major count stays at its default 1; when the major count
    // is capped, the default 3 minor lines stay. A count of -5 draws no minor lines and logs
    // nothing. A count of 80 at scale 0.5 is capped to the 50 pixels the plot takes. A count of
    // 150 at scale 2 fits in 200 pixels and is kept.
    const Row rows[] = {
        {"LineGraphNumberOfMinorRangeDivisionLines", 2147483647, 100, 1, 100, 1,
         "ERROR: LineGraph Load: LineGraphNumberOfMinorRangeDivisionLines 2147483647 is more than can be drawn; "
         "using 100\n"},
        {"LineGraphNumberOfMinorRangeDivisionLines", 100000000, 100, 1, 100, 1,
         "ERROR: LineGraph Load: LineGraphNumberOfMinorRangeDivisionLines 100000000 is more than can be drawn; "
         "using 100\n"},
        {"LineGraphNumberOfMajorRangeDivisionLines", 2147483647, 100, 1, 3, 100,
         "ERROR: LineGraph Load: LineGraphNumberOfMajorRangeDivisionLines 2147483647 is more than can be drawn; "
         "using 100\n"},
        {"LineGraphNumberOfMinorRangeDivisionLines", 100, 100, 1, 100, 1, nullptr},
        {"LineGraphNumberOfMinorRangeDivisionLines", -5, 100, 1, 0, 1, nullptr},
        {"LineGraphNumberOfMinorRangeDivisionLines", 2147483647, 3e9f, 1, 16384, 1,
         "ERROR: LineGraph Load: LineGraphNumberOfMinorRangeDivisionLines 2147483647 is more than can be drawn; "
         "using 16384\n"},
        {"LineGraphNumberOfMinorRangeDivisionLines", 80, 100, 0.5f, 50, 1,
         "ERROR: LineGraph Load: LineGraphNumberOfMinorRangeDivisionLines 80 is more than can be drawn; "
         "using 50\n"},
        {"LineGraphNumberOfMinorRangeDivisionLines", 150, 100, 2, 150, 1, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.property << " " << row.requested << " over " << row.plotHeight << " at "
                                        << row.scaleY);
        // Under a root over the screen, whose transform (none) the graph's own goes under.
        AABB2 screenRect(0, 0, 1024, 768);
        // Each row builds a new root and graph, so no capped count or logged message carries over
        // to the next row.
        WidgetPointer<PlainWidget> screen = MakeWindowRoot(screenRect);
        auto* graph = new LineGraphWidget("Load", screen.get());
        screen->AddInternalChild(graph);
        // The extra 20 is for the legend on top, so the plot is exactly plotHeight high.
        SetOne<Vector2>(*graph, "Size", Vector2(130, 20 + row.plotHeight));
        SetOne<int>(*graph, row.property, row.requested);
        SetOne<float>(*graph, "ScaleY", row.scaleY);
        graph->Show();
        graph->SetParentBounds(screenRect);
        graph->Update();
        graph->Update();
        const AABB2 plot = graph->GetGraphGroup().GetAnimatedBounds();
        // The console is cleared before the first render. The single line expected across both
        // renders then shows the cap is reported once, not once per frame.
        m_console.Clear();
        screen->Render();
        // Only the second render's lines stay for the checks below.
        m_renderer.ClearCharts();
        screen->Render();
        // Both passes draw the minor lines, then the major ones, across the plot.
        std::vector<float> heights;
        for (const auto& line : m_renderer.lines) {
            // Only lines spanning the plot's full width count as division lines; anything else
            // drawn is ignored.
            if (line.start.x == plot.minX && line.end.x == plot.maxX) {
                heights.push_back(line.start.y);
            }
        }
        ASSERT_EQ(heights.size(), static_cast<size_t>(2 * (row.minorDrawn + row.majorDrawn)));
        // The first line drawn is the first minor line, or the first major line when no minor
        // lines are drawn. It sits at plot top + height / (count + 1), for example 20 + 100/101
        // for 100 minor lines.
        const int first = row.minorDrawn > 0 ? row.minorDrawn : row.majorDrawn;
        EXPECT_EQ(heights[0], plot.minY + plot.GetSize().y / float(first + 1));
        if (!row.message) {
            EXPECT_TRUE(m_console.lines.empty()) << m_console.GetAllText();
            continue;
        }
        // A capped row logs exactly one red error line naming the graph, the property, the count
        // asked for and the count used.
        ASSERT_EQ(m_console.lines.size(), 1u) << m_console.GetAllText();
        EXPECT_EQ(m_console.lines[0].text, row.message);
        EXPECT_EQ(ColorText(m_console.lines[0].color), ColorText(ConsoleColors::ERROR_RED));
    }
}

TEST_F(LineGraphs, ColumnsFitTheirWidthIntoThePlotAndTheNewestValueIsAtTheRightEdge)
{
    struct Case
    {
        float widgetWidth;
        float columnWidth;
        int values;
        size_t segments;
        float pitch;
    };
    // A width of 130 gives a 100-wide plot, which fits 20 segments of width 5. At 132 the plot is
    // 102 wide and the 20 segments stretch to 5.1. Ten values make 9 segments, one per
    // neighbouring pair. A column width of 0.5 draws 100 segments of pitch 1, and a single value
    // draws nothing.
    const Case cases[] = {
        {130, 5, 200, 20, 5}, {132, 5, 200, 20, 5.1f}, {130, 5, 10, 9, 5}, {130, 0.5f, 200, 100, 1}, {130, 5, 1, 0, 5},
    };
    for (const Case& c : cases) {
        LineGraphPointer graph = MakeGraph(c.widgetWidth);
        SetOne<float>(*graph, "LineGraphColumnWidth", c.columnWidth);
        for (int value = 0; value < c.values; ++value) {
            Feed(*graph, {10});
        }
        Draw(*graph);
        ASSERT_EQ(m_renderer.quads.size(), c.segments) << c.widgetWidth << " " << c.columnWidth << " " << c.values;
        if (c.segments == 0) {
            continue;
        }
        const float right = c.widgetWidth;
        // The newest segment is recorded first, with its newer edge on the plot's right edge. That
        // edge equals the widget width because the graph sits at x 0. The last segment recorded
        // reaches segments × pitch to the left.
        EXPECT_FLOAT_EQ(m_renderer.quads[0].corners[1].x, right);
        EXPECT_FLOAT_EQ(m_renderer.quads[0].corners[0].x, right - c.pitch);
        EXPECT_FLOAT_EQ(m_renderer.quads.back().corners[0].x, right - c.pitch * static_cast<float>(c.segments));
    }
}

TEST_F(LineGraphs, TheRangeGrowsBySpansToCoverTheDataAndIsNeverLowered)
{
    struct Case
    {
        float min;
        float max;
        std::initializer_list<float> values;
        const char* minText;
        const char* maxText;
        float expectedMax;
    };
    // 350 over a 0 to 100 range grows the max by whole spans of 100, to 400, while 100 already
    // fits. Over 50 to 100, the span of 50 lifts 180 to 250, and -20 leaves the min at 50. At
    // 16777216, a float cannot hold 16777216 + 1, so the max stays put and growth stops.
    const Case cases[] = {
        {0, 100, {350, 350}, "0", "400", 400},
        {0, 100, {100, 100}, "0", "100", 100},
        {50, 100, {-20, 180}, "50", "250", 250},
        // A maximum of 0 or less is never extended.
        {-10, 0, {50, 60}, "-10", "0", 0},
        // A span too small to move the maximum stops the growth rather than looping for ever.
        {16777215, 16777216, {2e7f, 2e7f}, "16777215", "16777216", 16777216},
    };
    for (const Case& c : cases) {
        LineGraphPointer graph = MakeGraph(130);
        SetOne<float>(*graph, "LineRangeFloatMin", c.min);
        SetOne<float>(*graph, "LineRangeFloatMax", c.max);
        Feed(*graph, c.values);
        // ComputeRange is checked before any draw; the key labels are read only after Draw.
        EXPECT_EQ(graph->ComputeRange().max, c.expectedMax) << c.maxText;
        Draw(*graph);
        EXPECT_EQ(Resolve<std::string>(graph->GetRangeKeyMinLabel(), "Label"), c.minText);
        EXPECT_EQ(Resolve<std::string>(graph->GetRangeKeyMaxLabel(), "Label"), c.maxText);
    }
}

// With min and max both 0, zero values sit half-way down the plot (20 + 100/2 = 70), so the band
// is a flat quad. The older corners take the plain bottom colour. The newer corners take the
// bottom colour scaled by 0.8, which is one minus the tint gradient.
TEST_F(LineGraphs, AnEmptyRangeDrawsMidPlotInTheBottomColours)
{
    LineGraphPointer graph = MakeGraph(130);
    SetOne<float>(*graph, "LineRangeFloatMax", 0.0f);
    Feed(*graph, {0, 0});
    Draw(*graph);
    ASSERT_EQ(m_renderer.quads.size(), 1u);
    const auto& quad = m_renderer.quads[0];
    EXPECT_EQ(LineGraphQuadCorners(quad), "(125,70)(130,70)(130,70)(125,70)");
    const Rgba tintedBottom =
        BlendedColor(SERIES_ZERO_BOTTOM.GetScaledRGB(0.8f), SERIES_ZERO_TOP.GetScaledRGB(0.8f), 0.0f);
    const Rgba bottom = BlendedColor(SERIES_ZERO_BOTTOM, SERIES_ZERO_TOP, 0.0f);
    EXPECT_EQ(ColorText(quad.colors[0]), ColorText(bottom));
    EXPECT_EQ(ColorText(quad.colors[1]), ColorText(tintedBottom));
    EXPECT_EQ(ColorText(quad.colors[2]), ColorText(tintedBottom));
    EXPECT_EQ(ColorText(quad.colors[3]), ColorText(bottom));
}

TEST_F(LineGraphs, TwoStackedSeriesFromADataSourceLiftTheSecondOverTheFirst)
{
    // The range is 0 to 100 over a 100-high plot, so a value v sits at y 120 - v. Series 0 goes
    // from 10 to 20, rising from (125,110) to (130,100). Its older top is 0.1 of the way from
    // bottom colour to top colour, and its newer top is 0.2 and tinted.
    ChartTestDataSource source;
    LineGraphPointer graph = MakeGraph(130);
    source.AddSeries({10, 20});
    source.AddSeries({5, 5});
    source.names = {"Cpu", "Gpu"};
    // Every value read should ask the source with this index, which is checked at the end.
    SetOne<int>(*graph, "DataSourceIndex", 3);
    SetOne<DataSource*>(*graph, "DataSource", &source);
    Draw(*graph);

    ASSERT_EQ(m_renderer.quads.size(), 2u);
    const Rgba tint0Top = SERIES_ZERO_TOP.GetScaledRGB(0.8f);
    const Rgba tint0Bottom = SERIES_ZERO_BOTTOM.GetScaledRGB(0.8f);
    const auto& first = m_renderer.quads[0];
    EXPECT_EQ(LineGraphQuadCorners(first), "(125,110)(130,100)(130,120)(125,120)");
    EXPECT_EQ(ColorText(first.colors[0]), ColorText(BlendedColor(SERIES_ZERO_BOTTOM, SERIES_ZERO_TOP, 0.1f)));
    EXPECT_EQ(ColorText(first.colors[1]), ColorText(BlendedColor(tint0Bottom, tint0Top, 0.2f)));
    EXPECT_EQ(ColorText(first.colors[2]), ColorText(BlendedColor(tint0Bottom, tint0Top, 0.0f)));
    EXPECT_EQ(ColorText(first.colors[3]), ColorText(BlendedColor(SERIES_ZERO_BOTTOM, SERIES_ZERO_TOP, 0.0f)));

    // Series 1 is white over blue whatever the properties, its edges lifted by series 0's values.
    const Rgba tintTop = LINE_GRAPH_OTHER_TOP.GetScaledRGB(0.8f);
    const Rgba tintBottom = LINE_GRAPH_OTHER_BOTTOM.GetScaledRGB(0.8f);
    const auto& second = m_renderer.quads[1];
    // Series 1's 5s stack on series 0, giving tops at 15 and 25 (y 105 and 95). Its bottoms rest
    // on series 0's tops at y 110 and 100.
    EXPECT_EQ(LineGraphQuadCorners(second), "(125,105)(130,95)(130,100)(125,110)");
    EXPECT_EQ(ColorText(second.colors[0]),
              ColorText(BlendedColor(LINE_GRAPH_OTHER_BOTTOM, LINE_GRAPH_OTHER_TOP, 0.15f)));
    EXPECT_EQ(ColorText(second.colors[1]), ColorText(BlendedColor(tintBottom, tintTop, 0.25f)));
    EXPECT_EQ(ColorText(second.colors[2]), ColorText(BlendedColor(tintBottom, tintTop, 0.2f)));
    EXPECT_EQ(ColorText(second.colors[3]),
              ColorText(BlendedColor(LINE_GRAPH_OTHER_BOTTOM, LINE_GRAPH_OTHER_TOP, 0.1f)));

    // The legend is filled once, named by the source, in each series' halfway colour, valued by the newest.
    LegendWidget& legend = graph->GetLegend();
    ASSERT_EQ(legend.GetEntryCount(), 2);
    EXPECT_EQ(Resolve<std::string>(legend.GetEntryNameLabel(0), "Label"), "Cpu");
    EXPECT_EQ(Resolve<std::string>(legend.GetEntryNameLabel(1), "Label"), "Gpu");
    EXPECT_EQ(ColorText(Resolve<Rgba>(legend.GetEntryIcon(1), "BaseColor")),
              ColorText(BlendedColor(LINE_GRAPH_OTHER_BOTTOM, LINE_GRAPH_OTHER_TOP, 0.5f)));
    EXPECT_EQ(Resolve<std::string>(legend.GetEntryValueLabel(0), "Label"), "20");
    EXPECT_EQ(Resolve<std::string>(legend.GetEntryValueLabel(1), "Label"), "5");
    // Renaming the source and adding a third series after the first draw leaves the legend at its
    // two entries.
    source.names = {"Renamed", "Again", "Third"};
    source.AddSeries({1, 1});
    Draw(*graph);
    EXPECT_EQ(legend.GetEntryCount(), 2);
    for (int asked : source.valueIndicesAsked) {
        EXPECT_EQ(asked, 3);
    }
    Unbind(*graph);
}

TEST_F(LineGraphs, ASeriesTheSourceDoesNotSupplyIsSkippedAndKeepsItsIndex)
{
    ChartTestDataSource source;
    LineGraphPointer graph = MakeGraph(130);
    source.AddSeries({10, 20});
    // An empty series between two full ones draws no band, but it keeps entry 1 in the legend,
    // valued 0.
    source.series.emplace_back();
    source.AddSeries({30, 40});
    // These statistics start the range at 10 to 50, a span of 40. The stacked newest column of 20
    // + 40 = 60 needs one more span, reaching 90.
    source.values[DATA_STATISTIC_MAX] = {50};
    source.values[DATA_STATISTIC_MIN] = {10};
    SetOne<DataSource*>(*graph, "DataSource", &source);
    Draw(*graph);
    ASSERT_EQ(m_renderer.quads.size(), 2u);
    // The range comes from the source; stacked columns of 40 and 60 grow it to 90.
    EXPECT_EQ(Resolve<std::string>(graph->GetRangeKeyMinLabel(), "Label"), "10");
    EXPECT_EQ(Resolve<std::string>(graph->GetRangeKeyMaxLabel(), "Label"), "90");
    // The third series is drawn in the other-series colours.
    EXPECT_EQ(ColorText(m_renderer.quads[1].colors[3]),
              ColorText(BlendedColor(LINE_GRAPH_OTHER_BOTTOM, LINE_GRAPH_OTHER_TOP, 0.125f)));
    // Each legend value is its series' newest value, and the skipped series still holds index 1.
    EXPECT_EQ(Resolve<std::string>(graph->GetLegend().GetEntryValueLabel(2), "Label"), "40");
    EXPECT_EQ(Resolve<std::string>(graph->GetLegend().GetEntryValueLabel(1), "Label"), "0");
    Unbind(*graph);
}

TEST_F(LineGraphs, AnUnboundGraphNeverFillsItsLegendAndShowPropertiesToggleItsChildren)
{
    LineGraphPointer graph = MakeGraph(130);
    // Feeding the graph's own series does not fill the legend.
    Feed(*graph, {1, 2, 3});
    Draw(*graph);
    EXPECT_EQ(graph->GetLegend().GetEntryCount(), 0);
    EXPECT_FALSE(graph->IsLegendFilled());

    // Each of the three Show properties sets its child's AbleToBeVisible directly. The timeline
    // turns on from its hidden default.
    SetOne<bool>(*graph, "LineGraphShowLegend", false);
    SetOne<bool>(*graph, "LineGraphShowRangeKey", false);
    SetOne<bool>(*graph, "LineGraphShowTimeline", true);
    EXPECT_FALSE(graph->GetLegend().IsAbleToBeVisible());
    EXPECT_FALSE(graph->GetRangeKeyGroup().IsAbleToBeVisible());
    EXPECT_TRUE(graph->GetTimelineGroup().IsAbleToBeVisible());
}

TEST(LineGraphWithoutRenderer, DrawsNothingAndAnswersFalse)
{
    // There is no fixture here, so there is no recording renderer, and Draw answers false.
    ConsoleCapture console;
    WidgetPointer<LineGraphWidget> graph(new LineGraphWidget("Load", nullptr));
    EXPECT_FALSE(graph->Draw());
}

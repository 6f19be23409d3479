// The stacked bar: segments as shares of the total (summed, or the data source's Max), the white rest, the
// legend filled once and valued each frame, the total label, the divider and the format (refused when it
// is not a format of one real number), the palette past twelve parts, a total of 0, and the layout.
//
// The bar is 200 by 80 at (0, 0): its segments run from x 10 to 190, from y 56 to 76.
#include "UI/VornUIBasic/DataSources/ChartTestDataSource.h"
#include "UI/VornUIBasic/Views/ChartRecordingRenderer.h"
#include "UI/VornUIBasic/Views/LegendWidget.h"
#include "UI/VornUIBasic/Views/StackedBarWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using StackedBarPointer = WidgetPointer<StackedBarWidget>;

// The twelve segment colours in the order parts take them; part n uses entry n % 12.
const char* const STACKED_PALETTE_TEXTS[] = {
    "205,102,153,255", "255,127,102,255", "255,204,102,255", "102,255,127,255", "230,255,102,255", "153,255,102,255",
    "102,255,204,255", "102,230,255,255", "102,153,255,255", "127,102,255,255", "204,102,255,255", "255,102,230,255"};

// Builds the renderer's text for one filled segment on the row from y 56 to 76. Because %g is
// used, 32.5 prints as 32.5 and 55 prints as 55.
std::string SegmentCall(float from, float to, const std::string& color)
{
    return Stringf("Rect (%g,56)-(%g,76) %s filled shade 0.5 width 1", double(from), double(to), color.c_str());
}

class StackedBars : public testing::Test
{
protected:
    static StackedBarPointer MakeBar()
    {
        return ShowChartOnScreen(new StackedBarWidget("Budget", nullptr), Vector2(200, 80));
    }

    // The update after binding is what fills the legend from the source before any draw.
    void Bind(StackedBarWidget& bar, ChartTestDataSource& source)
    {
        SetOne<DataSource*>(bar, "DataSource", &source);
        bar.Update();
    }

    void Draw(StackedBarWidget& bar)
    {
        m_renderer.ClearCharts();
        EXPECT_TRUE(bar.Draw());
    }

    // Collects the value label of each legend entry, in entry order.
    static std::vector<std::string> LegendValues(const StackedBarWidget& bar)
    {
        std::vector<std::string> texts;
        for (int index = 0; index < bar.GetLegend().GetEntryCount(); ++index) {
            texts.push_back(Resolve<std::string>(bar.GetLegend().GetEntryValueLabel(index), "Label"));
        }
        return texts;
    }

    ConsoleCapture m_console;
    ChartRecordingRenderer m_renderer;
};

} // namespace

TEST_F(StackedBars, SegmentsShareTheTotalTheirValuesAndTotalsFollowTheFormatAndDivider)
{
    struct Case
    {
        const char* name;
        bool withMax;
        float divider;
        const char* format;
        std::vector<std::string> segments;
        std::vector<std::string> legend;
        const char* total;
    };
    const std::string p0 = STACKED_PALETTE_TEXTS[0];
    const std::string p1 = STACKED_PALETTE_TEXTS[1];
    const std::string p2 = STACKED_PALETTE_TEXTS[2];
    const std::string white = "255,255,255,255";
    // The three values sum to 4 over 180 units. A share of 1 is 45 wide, giving 10 to 55, and a
    // share of 2 is 90 wide, giving 55 to 145. With Max 8 the shares shrink to 22.5 and 45, and
    // white fills the rest from 100 to 190; the total shows the source's text for Max. A divider
    // of 2 halves the values shown but not the segments. The default format prints 1.00.
    const Case cases[] = {
        {"summed",
         false,
         0,
         "",
         {SegmentCall(10, 55, p0), SegmentCall(55, 145, p1), SegmentCall(145, 190, p2)},
         {"1.00", "2.00", "1.00"},
         "Total: 4.00"},
        {"max 8",
         true,
         0,
         "",
         {SegmentCall(10, 32.5f, p0), SegmentCall(32.5f, 77.5f, p1), SegmentCall(77.5f, 100, p2),
          SegmentCall(100, 190, white)},
         {"1.00", "2.00", "1.00"},
         "Total: eight"},
        {"divider 2",
         false,
         2,
         "",
         {SegmentCall(10, 55, p0), SegmentCall(55, 145, p1), SegmentCall(145, 190, p2)},
         {"0.50", "1.00", "0.50"},
         "Total: 2.00"},
        {"no decimals",
         false,
         0,
         "%.0f",
         {SegmentCall(10, 55, p0), SegmentCall(55, 145, p1), SegmentCall(145, 190, p2)},
         {"1", "2", "1"},
         "Total: 4"},
    };
    for (const Case& c : cases) {
        ChartTestDataSource source;
        StackedBarPointer bar = MakeBar();
        source.values[DATA_STATISTIC_CURRENT] = {1, 2, 1};
        source.names = {"Rent", "Food", "Fun"};
        if (c.withMax) {
            source.values[DATA_STATISTIC_MAX] = {8};
            source.texts[DATA_STATISTIC_MAX] = {"eight"};
        }
        SetOne<float>(*bar, "StackedBarValueDivider", c.divider);
        SetOne<std::string>(*bar, "StackedBarTotalFormatString", c.format);
        // The format and divider are set before binding, so the first update already uses them.
        Bind(*bar, source);
        Draw(*bar);
        EXPECT_EQ(m_renderer.calls, c.segments) << c.name;
        EXPECT_EQ(LegendValues(*bar), c.legend) << c.name;
        EXPECT_EQ(Resolve<std::string>(bar->GetTotalLabel(), "Label"), c.total) << c.name;
        ASSERT_EQ(bar->GetLegend().GetEntryCount(), 3);
        EXPECT_EQ(Resolve<std::string>(bar->GetLegend().GetEntryNameLabel(1), "Label"), "Food");
        EXPECT_EQ(ColorText(Resolve<Rgba>(bar->GetLegend().GetEntryIcon(2), "BaseColor")), p2);
        SetOne<DataSource*>(*bar, "DataSource", nullptr);
    }
}

TEST_F(StackedBars, WithoutADataSourceOrWithATotalOfZeroTheBarIsWhite)
{
    // The white rest alone spans the full segment row, from 10 to 190.
    const std::string whiteBar = SegmentCall(10, 190, "255,255,255,255");
    StackedBarPointer unbound = MakeBar();
    Draw(*unbound);
    EXPECT_EQ(m_renderer.calls, std::vector<std::string>{whiteBar});
    // With no source the total label carries no number and the legend is never filled.
    EXPECT_EQ(Resolve<std::string>(unbound->GetTotalLabel(), "Label"), "Total:");
    EXPECT_FALSE(unbound->IsLegendFilled());

    ChartTestDataSource source;
    StackedBarPointer zero = MakeBar();
    // Values that sum to 0 still print a total of 0.00, but no coloured segment is drawn.
    source.values[DATA_STATISTIC_CURRENT] = {0, 0};
    Bind(*zero, source);
    Draw(*zero);
    EXPECT_EQ(m_renderer.calls, std::vector<std::string>{whiteBar});
    EXPECT_EQ(Resolve<std::string>(zero->GetTotalLabel(), "Label"), "Total: 0.00");
    SetOne<DataSource*>(*zero, "DataSource", nullptr);
}

TEST_F(StackedBars, ThePaletteRepeatsPastItsTwelveColours)
{
    ChartTestDataSource source;
    StackedBarPointer bar = MakeBar();
    // Thirteen parts of 1 each take 180 / 13, about 13.85 units.
    source.values[DATA_STATISTIC_CURRENT] = std::vector<float>(13, 1.0f);
    Bind(*bar, source);
    Draw(*bar);
    // Thirteen shares of 180 may leave a rounding sliver of white at the end.
    ASSERT_GE(m_renderer.calls.size(), 13u);
    ASSERT_LE(m_renderer.calls.size(), 14u);
    for (size_t index = 0; index < 13; ++index) {
        // The thirteenth segment wraps to palette entry 0.
        EXPECT_NE(m_renderer.calls[index].find(STACKED_PALETTE_TEXTS[index % 12]), std::string::npos) << index;
    }
    ASSERT_EQ(bar->GetLegend().GetEntryCount(), 13);
    EXPECT_EQ(ColorText(Resolve<Rgba>(bar->GetLegend().GetEntryIcon(12), "BaseColor")), STACKED_PALETTE_TEXTS[0]);
    SetOne<DataSource*>(*bar, "DataSource", nullptr);
}

TEST_F(StackedBars, AFormatThatIsNotForOneRealNumberIsReportedOnceAndReplaced)
{
    struct Case
    {
        const char* format;
        const char* legendValue;
        bool refused;
    };
    // A refused format falls back to %4.2f, so 1 shows as 1.00. Literal %% is kept, so %%%.1f
    // gives %1.0. The text after a conversion also stays, as in %8.3e kg.
    const Case cases[] = {
        {"%s", "1.00", true},      {"%n", "1.00", true},        {"%d", "1.00", true},
        {"%f%f", "1.00", true},    {"%%%.1f", "%1.0", false},   {"%8.3e kg", "1.000e+00 kg", false},
        {"%99999f", "1.00", true}, {"no number", "1.00", true},
    };
    for (const Case& c : cases) {
        ChartTestDataSource source;
        StackedBarPointer bar = MakeBar();
        source.values[DATA_STATISTIC_CURRENT] = {1};
        SetOne<std::string>(*bar, "StackedBarTotalFormatString", c.format);
        Bind(*bar, source);
        // The console is cleared after binding, so only what the two draws print is counted. One
        // warning over two draws shows it is reported once rather than every frame.
        m_console.Clear();
        Draw(*bar);
        Draw(*bar);
        EXPECT_EQ(LegendValues(*bar), std::vector<std::string>{c.legendValue}) << c.format;
        const std::string warning = Stringf("WARNING: StackedBarWidget \"Budget\": StackedBarTotalFormatString \"%s\" "
                                            "is not a format of one real number; \"%%4.2f\" is used.\n",
                                            c.format);
        const auto warnings = std::count_if(m_console.lines.begin(), m_console.lines.end(), [&](const auto& line) {
            return line.text == warning && ColorText(line.color) == ColorText(ConsoleColors::WARNING);
        });
        EXPECT_EQ(warnings, c.refused ? 1 : 0) << c.format;
        SetOne<DataSource*>(*bar, "DataSource", nullptr);
    }
}

TEST(StackedBarFormat, AcceptsOneRealConversionAmongLiteralTextAndPercentSigns)
{
    struct Case
    {
        const char* format;
        bool accepted;
    };
    // Accepted formats have one e, E, f, F, g or G conversion with flags and a width or precision
    // of up to two digits. Refused are: nothing to convert, a lone or unfinished %, *, three-digit
    // numbers, l and L modifiers, two conversions, positional $, and p, x or a.
    const Case cases[] = {
        {"%f", true},     {"%4.2f", true},  {"%-+ #08.3e", true}, {"%G%%", true},  {"x%.0Fy", true},
        {"", false},      {"%%", false},    {"%", false},         {"%5", false},   {"%*f", false},
        {"%.*f", false},  {"%123f", false}, {"%.123f", false},    {"%Lf", false},  {"%lf", false},
        {"%f %g", false}, {"%p", false},    {"%x", false},        {"%1$f", false}, {"%a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOneRealNumberFormat(c.format), c.accepted) << c.format;
    }
    // The five-character string holds a %s after an embedded null; it is refused, so the check
    // reads past the null.
    EXPECT_FALSE(IsOneRealNumberFormat(std::string("%f\0%s", 5)));
    // %% becomes a literal per cent sign and 2.25 at one decimal prints as 2.2.
    EXPECT_EQ(FormatOneRealNumber("%%%.1f%%", 2.25), "%2.2%");
}

TEST_F(StackedBars, TheLegendAndTotalLabelShareTheirPartOfTheHeight)
{
    StackedBarPointer bar = MakeBar();
    EXPECT_EQ(NamesOf(bar->GetInternalChildList()),
              (std::vector<std::string>{"BudgetGraphGroup", "BudgetTotalLabel", "BudgetLegend"}));
    // A quarter of the 80 height gives the legend its 20. The graph group takes the remaining 60.
    SetOne<float>(*bar, "StackedBarLegendVerticalPercentage", 0.25f);
    bar->Update();
    EXPECT_EQ(Resolve<Vector2>(bar->GetLegend(), "Size"), Vector2(20, 20));
    EXPECT_EQ(Resolve<Vector2>(bar->GetGraphGroup(), "Size"), Vector2(100, 60));
    EXPECT_EQ(Resolve<Vector2>(bar->GetTotalLabel(), "Size"), Vector2(120, 20));
    EXPECT_FALSE(Resolve<bool>(bar->GetTotalLabel(), "ResizeToFitText"));
    EXPECT_TRUE(Resolve<bool>(*bar, "StackedBarDisplayTotal"));
    EXPECT_EQ(Resolve<int>(*bar, "BorderThickness"), 0);

    // In vertical orientation nothing at all is recorded.
    SetOne<bool>(*bar, "StackedBarHasVerticalOrientation", true);
    Draw(*bar);
    EXPECT_TRUE(m_renderer.calls.empty());
}

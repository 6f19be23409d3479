/*
 * Draws one or more value series as filled, colour-graded bands over a plot area, with a legend, a
 * range key and a hidden timeline as internal children made at construction. Series come from a
 * bound data source when there is one, otherwise from local histories fed by LineNewFloatValue;
 * GetSeriesCount and GetSeries hide that choice from the drawing code. Each Draw snapshots the
 * style properties, computes the value range, draws background, division lines, bands and faded
 * lines over them, then writes the range labels and legend values.
 */
#include "UI/VornUIBasic/Views/LineGraphWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/DataSources/DataSourceBinding.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Views/DivisionLines.h"
#include "UI/VornUIBasic/Views/LegendWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace {

constexpr const char* LINE_GRAPH_CLASS_NAME = "LineGraphWidget";
// Each local history that LineNewFloatValue creates is a ring of this many values.
constexpr int LINE_GRAPH_HISTORY_DEPTH = 200;
// Default tint: the newer edge of each band quad has its RGB scaled by 1 - 0.2 = 0.8.
constexpr float LINE_GRAPH_TINT_GRADIENT = 0.2f;
// The division lines drawn over the bands keep this share of their alpha.
constexpr float LINE_GRAPH_OVERLAY_ALPHA = 0.3f;
constexpr const char* LINE_GRAPH_VALUE_FORMAT = "%.0f";
constexpr const char* MISSING_GRAPH_GROUP_MESSAGE = "LineGraphWidget \"%s\" had NULL graph group at render time";
// Series after the first always run from blue at the bottom to white at the top; only series 0
// takes the AtTop and AtBottom colour properties.
constexpr Rgba OTHER_SERIES_TOP_COLOR{255, 255, 255, 255};
constexpr Rgba OTHER_SERIES_BOTTOM_COLOR{0, 0, 255, 255};
constexpr Rgba LINE_GRAPH_WHITE{255, 255, 255, 255};
constexpr const char* MAJOR_LINES_PROPERTY = "LineGraphNumberOfMajorRangeDivisionLines";
constexpr const char* MINOR_LINES_PROPERTY = "LineGraphNumberOfMinorRangeDivisionLines";

// Rows with no callback are not acted on when set; Draw and its helpers read them through
// ReadProperty each frame.
constexpr UIPropertyRow LINE_GRAPH_PROPERTIES[] = {
    {"LineGraph", "LineNewFloatValue", PROPERTY_TYPE_FLOAT, "0", 0, CALLBACK_FLOAT},
    {"LineGraph", "LineNewFloatValues", PROPERTY_TYPE_FLOAT, "0", 0, CALLBACK_FLOAT},
    {"LineGraph", "LineClearHistory", PROPERTY_TYPE_BOOL, "false", PROPERTY_NOT_STORED, CALLBACK_BOOL},
    {"LineGraph", "LineClearHistories", PROPERTY_TYPE_BOOL, "false", PROPERTY_NOT_STORED, CALLBACK_BOOL},
    {"LineGraph", "LineRangeFloatMin", PROPERTY_TYPE_FLOAT, "0", 0, 0},
    {"LineGraph", "LineRangeFloatMax", PROPERTY_TYPE_FLOAT, "100", 0, 0},
    {"LineGraph", "LineGraphShowLegend", PROPERTY_TYPE_BOOL, "true", 0, CALLBACK_BOOL},
    {"LineGraph", "LineGraphShowRangeKey", PROPERTY_TYPE_BOOL, "true", 0, CALLBACK_BOOL},
    {"LineGraph", "LineGraphShowTimeline", PROPERTY_TYPE_BOOL, "false", 0, CALLBACK_BOOL},
    {"LineGraph", "LineGraphColumnWidth", PROPERTY_TYPE_FLOAT, "5", 0, 0},
    {"LineGraph", "LineGraphStackedSeries", PROPERTY_TYPE_BOOL, "true", 0, 0},
    {"LineGraph", "LineForegroundColor", PROPERTY_TYPE_RGBA, "255,180,0,255", 0, 0},
    {"LineGraph", "LineForegroundColorAtTop", PROPERTY_TYPE_RGBA, "255,0,0,255", 0, 0},
    {"LineGraph", "LineForegroundColorAtBottom", PROPERTY_TYPE_RGBA, "255,255,0,255", 0, 0},
    {"LineGraph", "LineGraphBackgroundTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"LineGraph", "LineBackgroundColor", PROPERTY_TYPE_RGBA, "0,0,0,255", 0, 0},
    {"LineGraph", "LineGraphBorderColor", PROPERTY_TYPE_RGBA, "128,128,128,255", 0, 0},
    {"LineGraph", "LineGraphBorderThickness", PROPERTY_TYPE_FLOAT, "1", 0, 0},
    {"LineGraph", MAJOR_LINES_PROPERTY, PROPERTY_TYPE_INT, "1", 0, 0},
    {"LineGraph", MINOR_LINES_PROPERTY, PROPERTY_TYPE_INT, "3", 0, 0},
    {"LineGraph", "LineGraphMajorRangeDivisionLineColor", PROPERTY_TYPE_RGBA, "128,128,128,128", 0, 0},
    {"LineGraph", "LineGraphMinorRangeDivisionLineColor", PROPERTY_TYPE_RGBA, "64,64,64,128", 0, 0},
    {"LineGraph", "LineTopLeftFraction", PROPERTY_TYPE_VECTOR2, "0,0", 0, 0},
    {"LineGraph", "LineBottomRightFraction", PROPERTY_TYPE_VECTOR2, "1,1", 0, 0},
    {"LineGraph", "LineGraphRenderBackground", PROPERTY_TYPE_BOOL, "false", 0, 0},
};

// Names match in any case, so "lineclearhistory" takes the same branch as "LineClearHistory".
bool IsName(const std::string& name, const char* expected)
{
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

// Built with a fresh set of its properties and hung under the parent as an internal child.
template <typename Widget> Widget* AddChartPart(BaseWidget& parent, Widget* part, NamedProperties& properties)
{
    // The part's properties are applied before it joins the parent as an internal child.
    part->SetProperties(properties, false);
    parent.AddInternalChild(part);
    return part;
}

NamedProperties DockedPartProperties(UIDockingStyle docking, const Vector2& size)
{
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", docking);
    properties.Set<Vector2>("Size", size);
    return properties;
}

// Visibility goes through the AbleToBeVisible property rather than through Show or Hide.
void ShowPart(BaseWidget& part, bool visible)
{
    NamedProperties properties;
    properties.Set<bool>("AbleToBeVisible", visible);
    part.SetProperties(properties, false);
}

void SetLabelText(LabelWidget& label, const std::string& text)
{
    NamedProperties properties;
    properties.Set<std::string>("Label", text);
    label.SetProperties(properties, false);
}

Rgba Blend(Rgba from, const Rgba& to, float t)
{
    // The copy is moved toward the second colour and returned; the caller's colours are left
    // untouched.
    from.InterpolateTowards(to, t);
    return from;
}

// The alpha of a division line drawn over the bands.
Rgba FadedLineColor(Rgba color)
{
    color.ScaleAlpha(LINE_GRAPH_OVERLAY_ALPHA);
    return color;
}

// Grows the maximum by the range's span until it covers the data; a step too small to change the float
// (a span below half the maximum's precision) would never end, so the loop stops when a step makes none.
float ExtendedMaximum(float min, float max, float dataMax)
{
    // An empty or inverted range, a maximum at or below zero, or data already within the maximum
    // leaves it as it is. With min 0, max 100 and data 250 the maximum grows to 200, then 300,
    // which is returned.
    if (!(min < max) || max <= 0.0f || !(dataMax > max)) {
        return max;
    }
    while (max < dataMax) {
        const float grown = max + (max - min);
        if (!(grown > max)) {
            break;
        }
        max = grown;
    }
    return max;
}

// Where a value lies on the plot: min at the bottom, max at the top; mid-plot when the range is empty.
struct LineGraphScale
{
    float min;
    float max;
    float scale;
    AABB2 plot;

    float Height(float value) const
    {
        // The empty-range case avoids dividing by zero in the formula below.
        if (max == min) {
            return (plot.minY + plot.maxY) * 0.5f;
        }
        // Min maps to plot.maxY and max to plot.minY; with plot y 0..100 and range 0..200, a value
        // of 50 gives 100 + (0 - 100) * 50 / 200 = 75. Nothing clamps values outside the range, so
        // they fall outside the plot.
        return plot.maxY + (plot.minY - plot.maxY) * (value - min) / (max - min);
    }
    // The colour fraction; 0 (the bottom colours) when the range is empty rather than infinite.
    float Fraction(float value) const { return max == min ? 0.0f : (value - min) * scale; }
};

} // namespace

float LineGraphSeries::ValueAt(int index) const
{
    // A series with no ring reads as 0 at every index.
    float value = 0.0f;
    if (ring) {
        ring->GetValueAsFloat(index, &value);
    }
    return value;
}

// One draw's snapshot of the style properties, read once by ReadPlotStyle so every drawing step of
// that frame uses the same values.
struct LineGraphWidget::PlotStyle
{
    Texture* backgroundTexture = nullptr;
    Rgba backgroundColor;
    Rgba borderColor;
    float borderThickness = 0.0f;
    float columnWidth = 1.0f;
    bool stacked = true;
    float tintGradient = 0.0f;
    int majorLines = 0;
    int minorLines = 0;
    Rgba majorLineColor;
    Rgba minorLineColor;
};

WidgetClassDefaults& LineGraphWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    BaseWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : LINE_GRAPH_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    // The class replaces two base defaults: no base border, and the 0.2 tint.
    record.defaults.Set<int>("BorderThickness", 0);
    record.defaults.Set<float>("TintGradient", LINE_GRAPH_TINT_GRADIENT);
    return record;
}

LineGraphWidget::LineGraphWidget(const std::string& name, BaseWidget* parent)
    : BaseWidget(name, *FindWidgetClassDefaults(LINE_GRAPH_CLASS_NAME), parent, UI_WIDGET_TYPE_LINE_GRAPH)
{
    // The focused, selected and disabled states carry the same tint as the class default in the
    // widget's own state properties.
    for (UIState state : {UI_STATE_FOCUSED, UI_STATE_SELECTED, UI_STATE_DISABLED}) {
        GetPropertyStore().GetOwnStateProperties(state).Set<float>("TintGradient", LINE_GRAPH_TINT_GRADIENT);
    }
    MakeChildren();
}

void LineGraphWidget::MakeChildren()
{
    const std::string& name = GetName();
    const WidgetClassDefaults& groupDefaults = *FindWidgetClassDefaults("GroupWidget");
    // Legend docked at the top 100×20, timeline at the bottom 100×10 and hidden until
    // LineGraphShowTimeline, range key on the left 30×10, and the graph group filling; Draw plots
    // inside the graph group's bounds.
    NamedProperties legend = DockedPartProperties(DOCKING_STYLE_TOP, Vector2(100.0f, 20.0f));
    m_legend = AddChartPart(*this, new LegendWidget(name + "Legend", this), legend);
    NamedProperties timeline = DockedPartProperties(DOCKING_STYLE_BOTTOM, Vector2(100.0f, 10.0f));
    timeline.Set<bool>("AbleToBeVisible", false);
    m_timelineGroup =
        AddChartPart(*this, new GroupWidget(name + "Timeline", groupDefaults, this, UI_WIDGET_TYPE_GROUP), timeline);
    NamedProperties rangeKey = DockedPartProperties(DOCKING_STYLE_LEFT, Vector2(30.0f, 10.0f));
    m_rangeKeyGroup =
        AddChartPart(*this, new GroupWidget(name + "RangeKey", groupDefaults, this, UI_WIDGET_TYPE_GROUP), rangeKey);
    NamedProperties graph = DockedPartProperties(DOCKING_STYLE_FILL, Vector2(100.0f, 10.0f));
    m_graphGroup =
        AddChartPart(*this, new GroupWidget(name + "Graph", groupDefaults, this, UI_WIDGET_TYPE_GROUP), graph);

    struct RangeLabelPlace
    {
        const char* suffix;
        UIDockingStyle docking;
        VerticalAlignment alignment;
        WidgetLink<LabelWidget>* label;
    };
    // Each entry writes its new label into the member its pointer names: the maximum docked and
    // aligned at the top, the minimum at the bottom, both right-aligned.
    const RangeLabelPlace places[] = {
        {"RangeKeyMaxLabel", DOCKING_STYLE_TOP, VALIGN_TOP, &m_rangeKeyMaxLabel},
        {"RangeKeyMinLabel", DOCKING_STYLE_BOTTOM, VALIGN_BOTTOM, &m_rangeKeyMinLabel},
    };
    for (const RangeLabelPlace& place : places) {
        NamedProperties properties = DockedPartProperties(place.docking, Vector2(30.0f, 10.0f));
        properties.Set<HorizontalAlignment>("HorizontalTextAlignment", HALIGN_RIGHT);
        properties.Set<VerticalAlignment>("VerticalTextAlignment", place.alignment);
        auto* label = new LabelWidget(name + place.suffix, m_rangeKeyGroup.Get());
        // The flag is added to the label's existing flags before it joins the range key group.
        label->SetInternalChildFlags(label->GetInternalChildFlags() | INTERNAL_CHILD_FOLLOWS_STATE);
        *place.label = AddChartPart(*m_rangeKeyGroup, label, properties);
    }
}

void LineGraphWidget::BoolCallback(const std::string& name, bool value, const std::string& extension)
{
    // Writing false does nothing; true empties every local history, so the next LineNewFloatValue
    // starts a new one. Series from a data source are not touched.
    if (IsName(name, "LineClearHistory") || IsName(name, "LineClearHistories")) {
        if (value) {
            m_histories.clear();
        }
    } else if (IsName(name, "LineGraphShowLegend")) {
        ShowPart(*m_legend, value);
    } else if (IsName(name, "LineGraphShowRangeKey")) {
        ShowPart(*m_rangeKeyGroup, value);
    } else if (IsName(name, "LineGraphShowTimeline")) {
        ShowPart(*m_timelineGroup, value);
    } else {
        BaseWidget::BoolCallback(name, value, extension);
    }
}

void LineGraphWidget::FloatCallback(const std::string& name, float value)
{
    if (!IsName(name, "LineNewFloatValue")) {
        return;
    }
    // Only the first history ever receives values here, and the first value creates it.
    if (m_histories.empty()) {
        m_histories.emplace_back(LINE_GRAPH_HISTORY_DEPTH);
    }
    m_histories.front().AddValue(value);
}

int LineGraphWidget::GetSeriesCount() const
{
    // With a bound source, its count of current values; -1 when it gives none, which makes every
    // loop over the series run zero times.
    if (const DataSourceBinding binding = GetDataSourceBinding(*this)) {
        int count = 0;
        return binding.source->GetValueCount(DATA_STATISTIC_CURRENT, &count) ? count : -1;
    }
    return static_cast<int>(m_histories.size());
}

LineGraphSeries LineGraphWidget::GetSeries(int index) const
{
    if (const DataSourceBinding binding = GetDataSourceBinding(*this)) {
        BaseHistoricData* ring = nullptr;
        // An empty series when the source has no history for that index or hands back a null ring.
        if (!binding.source->GetHistoricData(binding.valueIndex, &ring, DATA_STATISTIC_CURRENT, index) || !ring) {
            return {};
        }
        return {ring, ring->GetCount()};
    }
    // Local histories are bounds-checked the same way, giving an empty series outside 0 .. size -
    // 1.
    if (index < 0 || index >= static_cast<int>(m_histories.size())) {
        return {};
    }
    const HistoricData<float>& ring = m_histories[static_cast<size_t>(index)];
    return {&ring, ring.GetCount()};
}

Rgba LineGraphWidget::GetSeriesTopColor(int index) const
{
    // The property id is looked up once, on the first call, and kept in the static.
    static const PropertyId s_topId = GetPropertyId("LineForegroundColorAtTop");
    return index == 0 ? ReadProperty<Rgba>(s_topId) : OTHER_SERIES_TOP_COLOR;
}

Rgba LineGraphWidget::GetSeriesBottomColor(int index) const
{
    static const PropertyId s_bottomId = GetPropertyId("LineForegroundColorAtBottom");
    return index == 0 ? ReadProperty<Rgba>(s_bottomId) : OTHER_SERIES_BOTTOM_COLOR;
}

// Tried at every draw until it has run once; a source that gives no count yet is asked again next frame.
void LineGraphWidget::FillLegend()
{
    const DataSourceBinding binding = GetDataSourceBinding(*this);
    // With no data source no entries are ever added. A hidden legend is filled once it is shown,
    // and the flag is set only after the entries, so a legend is filled at most once.
    if (m_legendFilled || !binding || !m_legend->IsVisible()) {
        return;
    }
    int count = 0;
    if (!binding.source->GetValueCount(DATA_STATISTIC_CURRENT, &count)) {
        return;
    }
    for (int index = 0; index < count; ++index) {
        const std::string name = binding.source->GetSourceName(binding.valueIndex, DATA_STATISTIC_CURRENT, index);
        // Each entry starts at "0", in the colour halfway between the series' bottom and top
        // colours.
        m_legend->AddEntry("0", name, Blend(GetSeriesBottomColor(index), GetSeriesTopColor(index), 0.5f));
    }
    m_legendFilled = true;
}

int LineGraphWidget::FindLongestSeries() const
{
    // 0 when no series has a ring.
    int longest = 0;
    for (int index = 0, count = GetSeriesCount(); index < count; ++index) {
        const LineGraphSeries series = GetSeries(index);
        if (series.ring) {
            longest = std::max(longest, series.count);
        }
    }
    return longest;
}

// Series are aligned at their newest value; stacked columns add up, overlaid ones take the largest.
float LineGraphWidget::FindLargestColumn(int longest, bool stacked) const
{
    const int seriesCount = GetSeriesCount();
    std::vector<LineGraphSeries> series;
    for (int index = 0; index < seriesCount; ++index) {
        series.push_back(GetSeries(index));
    }
    // With longest 5, series A holding 5 values and B holding 3, B starts at column 2 (5 - 3):
    // column 2 reads B's value 0 and column 4 its newest. With no columns the result stays
    // -FLT_MAX, which ExtendedMaximum treats as data inside the range.
    float largest = -FLT_MAX;
    for (int column = 0; column < longest; ++column) {
        float value = stacked ? 0.0f : -FLT_MAX;
        for (const LineGraphSeries& one : series) {
            if (!one.ring || column < longest - one.count) {
                continue;
            }
            const float own = one.ValueAt(column - (longest - one.count));
            value = stacked ? value + own : std::max(value, own);
        }
        largest = std::max(largest, value);
    }
    return largest;
}

LineGraphRange LineGraphWidget::ComputeRange() const
{
    static const PropertyId s_minId = GetPropertyId("LineRangeFloatMin");
    static const PropertyId s_maxId = GetPropertyId("LineRangeFloatMax");
    static const PropertyId s_stackedId = GetPropertyId("LineGraphStackedSeries");
    // The property bounds, 0 and 100 by default, are the starting range.
    LineGraphRange range{ReadProperty<float>(s_minId), ReadProperty<float>(s_maxId)};
    if (const DataSourceBinding binding = GetDataSourceBinding(*this)) {
        // A bound source whose MAX and MIN statistics have values replaces each bound with its
        // value 0.
        for (auto [statistic, bound] :
             {std::pair{DATA_STATISTIC_MAX, &range.max}, std::pair{DATA_STATISTIC_MIN, &range.min}}) {
            int count = 0;
            if (binding.source->GetValueCount(statistic, &count) && count != 0) {
                binding.source->GetValueAsFloat(binding.valueIndex, bound, statistic, 0);
            }
        }
    }
    // Only the maximum grows to fit the data; the minimum is never lowered.
    const float dataMax = FindLargestColumn(FindLongestSeries(), ReadProperty<bool>(s_stackedId));
    range.max = ExtendedMaximum(range.min, range.max, dataMax);
    return range;
}

LineGraphWidget::PlotStyle LineGraphWidget::ReadPlotStyle() const
{
    static const PropertyId s_textureId = GetPropertyId("LineGraphBackgroundTexture");
    static const PropertyId s_backgroundId = GetPropertyId("LineBackgroundColor");
    static const PropertyId s_borderColorId = GetPropertyId("LineGraphBorderColor");
    static const PropertyId s_borderThicknessId = GetPropertyId("LineGraphBorderThickness");
    static const PropertyId s_columnWidthId = GetPropertyId("LineGraphColumnWidth");
    static const PropertyId s_stackedId = GetPropertyId("LineGraphStackedSeries");
    static const PropertyId s_tintId = GetPropertyId("TintGradient");
    static const PropertyId s_majorId = GetPropertyId(MAJOR_LINES_PROPERTY);
    static const PropertyId s_minorId = GetPropertyId(MINOR_LINES_PROPERTY);
    static const PropertyId s_majorColorId = GetPropertyId("LineGraphMajorRangeDivisionLineColor");
    static const PropertyId s_minorColorId = GetPropertyId("LineGraphMinorRangeDivisionLineColor");
    PlotStyle style;
    GetProperty<Texture*>(s_textureId, &style.backgroundTexture, false);
    style.backgroundColor = ReadProperty<Rgba>(s_backgroundId);
    style.borderColor = ReadProperty<Rgba>(s_borderColorId);
    style.borderThickness = ReadProperty<float>(s_borderThicknessId);
    // Held at 1 or more so that width / columnWidth in DrawSeriesBand stays finite.
    style.columnWidth = std::max(ReadProperty<float>(s_columnWidthId), 1.0f);
    style.stacked = ReadProperty<bool>(s_stackedId);
    style.tintGradient = ReadProperty<float>(s_tintId);
    style.majorLines = ReadProperty<int>(s_majorId);
    style.minorLines = ReadProperty<int>(s_minorId);
    style.majorLineColor = ReadProperty<Rgba>(s_majorColorId);
    style.minorLineColor = ReadProperty<Rgba>(s_minorColorId);
    return style;
}

bool LineGraphWidget::Draw()
{
    static const PropertyId s_renderBackgroundId = GetPropertyId("LineGraphRenderBackground");
    // Without a renderer nothing is drawn and false is returned.
    if (!VornRendererInterface::GetCurrentInstance()) {
        return false;
    }
    // Filled before drawing, so entries added this frame get their values from
    // ShowRangeAndNewestValues at the end of the same frame.
    FillLegend();
    // The widget's own background is drawn only when LineGraphRenderBackground is true; it is
    // false by default.
    if (ReadProperty<bool>(s_renderBackgroundId)) {
        BaseWidget::Draw();
    }
    const PlotStyle style = ReadPlotStyle();
    VORN_ASSERT_AS(m_graphGroup, "m_graphGroup", "Internal Logic Error",
                   Stringf(MISSING_GRAPH_GROUP_MESSAGE, GetName().c_str()));
    const AABB2 plot = m_graphGroup->GetAnimatedBounds();
    // The plot's height in screen pixels limits how many division lines are both reported and
    // drawn.
    const float plotPixels = GetDrawnPixelHeight(*this, plot);
    // Each bad count is reported once, its last report kept in m_lineReports.
    ReportUndrawableDivisionLines(*this, MINOR_LINES_PROPERTY, style.minorLines, plotPixels, m_lineReports.minor);
    ReportUndrawableDivisionLines(*this, MAJOR_LINES_PROPERTY, style.majorLines, plotPixels, m_lineReports.major);
    const LineGraphRange range = ComputeRange();
    DrawPlotBackground(plot, style);
    // The lines go down at full alpha under the bands, then again faded over them, so they stay
    // visible through the bands without hiding them.
    DrawDivisionLines(plot, plotPixels, style, 1.0f);
    DrawSeriesBands(plot, style, range);
    DrawDivisionLines(plot, plotPixels, style, LINE_GRAPH_OVERLAY_ALPHA);
    ShowRangeAndNewestValues(range);
    return true;
}

void LineGraphWidget::DrawPlotBackground(const AABB2& plot, const PlotStyle& style) const
{
    VornRendererInterface& renderer = *VornRendererInterface::GetCurrentInstance();
    // A texture replaces both the fill and the border: it is stretched over the whole plot with
    // full UVs and a white tint.
    if (style.backgroundTexture) {
        renderer.DrawTexturedRect(style.backgroundTexture, plot.GetMin(), plot.GetMax(), LINE_GRAPH_WHITE,
                                  Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0);
        return;
    }
    renderer.DrawRect(plot, style.backgroundColor, true, 0.0f, 1.0f, 0);
    // The outline is drawn only for a positive thickness; the default is 1.
    if (style.borderThickness > 0.0f) {
        renderer.DrawRect(plot, style.borderColor, false, 0.0f, style.borderThickness, 0);
    }
}

// Minor lines, then major ones, each set evenly between the plot's top and bottom; over the bands their
// alpha is faded.
void LineGraphWidget::DrawDivisionLines(const AABB2& plot, float plotPixels, const PlotStyle& style,
                                        float alphaFactor) const
{
    VornRendererInterface& renderer = *VornRendererInterface::GetCurrentInstance();
    // Any factor other than 1 selects the faded colours.
    const bool faded = alphaFactor != 1.0f;
    for (auto [count, color] :
         {std::pair{style.minorLines, style.minorLineColor}, std::pair{style.majorLines, style.majorLineColor}}) {
        ::DrawDivisionLines(renderer, plot, count, plotPixels, faded ? FadedLineColor(color) : color);
    }
}

void LineGraphWidget::DrawSeriesBands(const AABB2& plot, const PlotStyle& style, const LineGraphRange& range) const
{
    // The longest series is counted once for all bands and used to line up stacked series.
    const int longest = FindLongestSeries();
    for (int index = 0, count = GetSeriesCount(); index < count; ++index) {
        DrawSeriesBand(index, plot, style, range, longest);
    }
}

// One quad per column from the right edge leftwards, joining each value to the one before it. When
// stacked, the earlier series' values (aligned at their newest) lift both edges of the band.
void LineGraphWidget::DrawSeriesBand(int index, const AABB2& plot, const PlotStyle& style, const LineGraphRange& range,
                                     int longest) const
{
    const LineGraphSeries series = GetSeries(index);
    // A band needs at least two values to join.
    if (!series.ring || series.count < 2) {
        return;
    }
    const float width = plot.GetSize().x;
    // The cap keeps the float-to-int conversion in range; a plot 200 wide with columns 5 wide
    // gives 40 columns of pitch 5.
    const int columns = static_cast<int>(std::min(width / style.columnWidth, static_cast<float>(INT_MAX / 2)));
    const float pitch = width / static_cast<float>(columns);
    const LineGraphScale scale{range.min, range.max, 1.0f / (range.max - range.min), plot};
    const Rgba top = GetSeriesTopColor(index);
    const Rgba bottom = GetSeriesBottomColor(index);
    // The newer edge of each quad takes the tinted colours and the older edge the plain ones,
    // shading each quad across its width; with tint 0.2 the tinted RGB is 80%.
    const Rgba tintedTop = top.GetScaledRGB(1.0f - style.tintGradient);
    const Rgba tintedBottom = bottom.GetScaledRGB(1.0f - style.tintGradient);
    std::vector<LineGraphSeries> below;
    // Only when stacked do the earlier series lift this one.
    for (int earlier = 0; style.stacked && earlier < index; ++earlier) {
        below.push_back(GetSeries(earlier));
    }
    VornRendererInterface& renderer = *VornRendererInterface::GetCurrentInstance();
    // At most one quad per column and one fewer than the values; 40 columns and 100 values give 40
    // quads, leaving the oldest 59 values undrawn.
    const int segments = std::min(columns, series.count - 1);
    for (int segment = 0; segment < segments; ++segment) {
        // Segment 0 joins the newest value, count - 1, to the one before it at the plot's right
        // edge.
        const int newer = series.count - 1 - segment;
        float newerTop = series.ValueAt(newer);
        float olderTop = series.ValueAt(newer - 1);
        float newerBottom = range.min;
        float olderBottom = range.min;
        for (const LineGraphSeries& earlier : below) {
            const int offset = longest - earlier.count;
            // An earlier series is read at the same index less its offset from the longest; where
            // either end falls before its start it adds no lift.
            if (!earlier.ring || newer < offset || newer - 1 < offset) {
                continue;
            }
            const float newerLift = earlier.ValueAt(newer - offset);
            const float olderLift = earlier.ValueAt(newer - 1 - offset);
            // Both edges rise by the same amount, so the band's thickness is its own value; with
            // range 0..100, series 0 at 30 and series 1 at 20, series 1 is drawn from 30 to 50.
            newerTop += newerLift;
            newerBottom += newerLift;
            olderTop += olderLift;
            olderBottom += olderLift;
        }
        const float newerX = plot.maxX - pitch * static_cast<float>(segment);
        const float olderX = plot.maxX - pitch * static_cast<float>(segment + 1);
        // Vertices go older top, newer top, newer bottom, older bottom; each colour blends from
        // bottom to top by that vertex's value fraction.
        renderer.DrawQuad(Vector2(olderX, scale.Height(olderTop)), Vector2(newerX, scale.Height(newerTop)),
                          Vector2(newerX, scale.Height(newerBottom)), Vector2(olderX, scale.Height(olderBottom)),
                          Blend(bottom, top, scale.Fraction(olderTop)),
                          Blend(tintedBottom, tintedTop, scale.Fraction(newerTop)),
                          Blend(tintedBottom, tintedTop, scale.Fraction(newerBottom)),
                          Blend(bottom, top, scale.Fraction(olderBottom)), true, 1.0f, 0);
    }
}

void LineGraphWidget::ShowRangeAndNewestValues(const LineGraphRange& range) const
{
    // Values are shown with no decimals, so 99.6 reads "100".
    SetLabelText(*m_rangeKeyMinLabel, Stringf(LINE_GRAPH_VALUE_FORMAT, static_cast<double>(range.min)));
    SetLabelText(*m_rangeKeyMaxLabel, Stringf(LINE_GRAPH_VALUE_FORMAT, static_cast<double>(range.max)));
    for (int index = 0, count = GetSeriesCount(); index < count; ++index) {
        const LineGraphSeries series = GetSeries(index);
        // Each series' newest value goes into its legend entry; SetEntryValue ignores indexes with
        // no entry, as with local histories, for which FillLegend adds none.
        if (series.ring && series.count >= 1) {
            m_legend->SetEntryValue(
                Stringf(LINE_GRAPH_VALUE_FORMAT, static_cast<double>(series.ValueAt(series.count - 1))), index);
        }
    }
}

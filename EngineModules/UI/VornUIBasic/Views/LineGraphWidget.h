#pragma once
// A line graph: up to a few series of float values drawn as filled bands that scroll left as values
// arrive, the newest at the right edge, in a vertical range shown by a range key, with division lines and
// a legend. Values come from LineNewFloatValue (appended to the widget's own first series) or, when the
// widget is bound to a data source, from the source's rings for Current, which also give the series' names
// and may give the range.
//
// Its children, internal and docked: the legend (top), a hidden timeline (bottom), the range key (left,
// holding the two range labels) and the plot group (fill), whose bounds are the plot area.
#include "Core/Math/AABB2.h"
#include "Core/Math/Rgba.h"
#include "UI/VornUIBasic/DataSources/HistoricData.h"
#include "UI/VornUIBasic/Views/DivisionLines.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>
#include <vector>

class GroupWidget;
class LabelWidget;
class LegendWidget;

// One series as the drawing visits it: its ring and how many values it holds.
struct LineGraphSeries
{
    const BaseHistoricData* ring = nullptr;
    int count = 0;

    // The value at the age index; 0 where the ring answers nothing.
    float ValueAt(int index) const;
};

// The vertical range of a frame.
struct LineGraphRange
{
    float min = 0.0f;
    float max = 100.0f;
};

class LineGraphWidget : public BaseWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    LineGraphWidget(const std::string& name, BaseWidget* parent);

    void BoolCallback(const std::string& name, bool value, const std::string& extension) override;
    // LineNewFloatValue appends to the own first series; nothing else is handled.
    void FloatCallback(const std::string& name, float value) override;
    // False without a renderer.
    bool Draw() override;

    // Series k, by the data source when bound, else the own series; a series the source does not supply has
    // no ring. -1 when bound and the source gives no count.
    int GetSeriesCount() const;
    LineGraphSeries GetSeries(int index) const;
    // Series 0 takes the two colour properties; every other series is white at the top and blue at the bottom.
    Rgba GetSeriesTopColor(int index) const;
    Rgba GetSeriesBottomColor(int index) const;
    // The range of this frame: the properties, the data source's Max and Min, then the extension loop.
    LineGraphRange ComputeRange() const;

    const std::vector<HistoricData<float>>& GetHistories() const { return m_histories; }
    LegendWidget& GetLegend() const { return *m_legend; }
    GroupWidget& GetTimelineGroup() const { return *m_timelineGroup; }
    GroupWidget& GetRangeKeyGroup() const { return *m_rangeKeyGroup; }
    GroupWidget& GetGraphGroup() const { return *m_graphGroup; }
    LabelWidget& GetRangeKeyMinLabel() const { return *m_rangeKeyMinLabel; }
    LabelWidget& GetRangeKeyMaxLabel() const { return *m_rangeKeyMaxLabel; }
    bool IsLegendFilled() const { return m_legendFilled; }

protected:
    ~LineGraphWidget() override = default;

private:
    struct PlotStyle;

    void MakeChildren();
    void FillLegend();
    // The largest count among the series the source supplies (0 when none).
    int FindLongestSeries() const;
    float FindLargestColumn(int longest, bool stacked) const;
    PlotStyle ReadPlotStyle() const;
    void DrawPlotBackground(const AABB2& plot, const PlotStyle& style) const;
    // plotPixels: the plot's height on the screen, which the counts are held to.
    void DrawDivisionLines(const AABB2& plot, float plotPixels, const PlotStyle& style, float alphaFactor) const;
    void DrawSeriesBands(const AABB2& plot, const PlotStyle& style, const LineGraphRange& range) const;
    void DrawSeriesBand(int index, const AABB2& plot, const PlotStyle& style, const LineGraphRange& range,
                        int longest) const;
    void ShowRangeAndNewestValues(const LineGraphRange& range) const;

    std::vector<HistoricData<float>> m_histories;
    WidgetLink<LegendWidget> m_legend;
    WidgetLink<GroupWidget> m_timelineGroup;
    WidgetLink<GroupWidget> m_rangeKeyGroup;
    WidgetLink<GroupWidget> m_graphGroup;
    WidgetLink<LabelWidget> m_rangeKeyMinLabel;
    WidgetLink<LabelWidget> m_rangeKeyMaxLabel;
    bool m_legendFilled = false;
    DivisionLineReports m_lineReports;
};

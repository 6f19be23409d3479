#pragma once
// A stacked bar: how a total divides into parts, as one bar of coloured segments side by side, each as long
// as its part's share, with a legend naming the parts and giving their values and a label with the total.
// Everything comes from the bound data source: the Current values are the parts, Max (when it has one) is
// the total, else the parts are summed. The legend is filled once, at the first update that finds the
// widget bound. A vertical stacked bar is not drawn.
//
// Its children, internal: the bar's group (bottom), the total label (right) and the legend (top); the
// legend and the total label share StackedBarLegendVerticalPercentage of the height.
#include "Core/Math/AABB2.h"
#include "Core/Math/Rgba.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>
#include <vector>

class GroupWidget;
class LabelWidget;
class LegendWidget;

// Whether a layout's format may format one real number: exactly one conversion among f F e E g G (flags,
// a width and a precision of at most two digits each allowed), besides literal text and "%%". Anything
// else ("%s", "%n", "%d", two conversions, a '*' width) would read or write what was never passed.
bool IsOneRealNumberFormat(const std::string& format);
// The value through a format that IsOneRealNumberFormat accepted.
std::string FormatOneRealNumber(const std::string& format, double value);

class StackedBarWidget : public BaseWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    StackedBarWidget(const std::string& name, BaseWidget* parent);

    // Fills the legend while it has not been, then the base update.
    void Update() override;
    void LayOutChildren() override;
    // True, with or without a renderer.
    bool Draw() override;

    // The format of the values and the total: StackedBarTotalFormatString, "%4.2f" when it is empty or not a
    // format for one real number (the second case reported once per format in an orange line).
    std::string GetValueFormat();
    // Segment i's colour: the palette repeats past its twelve entries.
    const Rgba& GetSegmentColor(int index) const;

    LegendWidget& GetLegend() const { return *m_legend; }
    GroupWidget& GetGraphGroup() const { return *m_graphGroup; }
    LabelWidget& GetTotalLabel() const { return *m_totalLabel; }
    int GetSegmentCount() const { return m_segmentCount; }
    bool IsLegendFilled() const { return m_legendFilled; }

protected:
    ~StackedBarWidget() override = default;

private:
    void FillLegend();
    void DrawBar();

    WidgetLink<LegendWidget> m_legend;
    WidgetLink<GroupWidget> m_graphGroup;
    WidgetLink<LabelWidget> m_totalLabel;
    int m_segmentCount = 0;
    std::vector<Rgba> m_palette;
    bool m_legendFilled = false;
    // The last format refused, so that a layout's bad format is reported once, not every frame.
    std::string m_refusedFormat;
};

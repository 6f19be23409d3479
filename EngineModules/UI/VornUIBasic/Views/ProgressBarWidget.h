#pragma once
// A progress bar: where a current value lies between a minimum and a maximum, as a bar whose fill grows
// with the value (from the bar's end when inverted), a percentage text beside the fill or, near the end,
// centred over it, and, when a data source gives them, markers at its Low, Average and High. Properties
// give the values unless the bound data source answers for Current, Max and Min. It keeps no value
// between frames.
//
// Its label (named after it with "ProgressLabel") is a labelled widget's label, sized to the strip before the
// bar and drawn after the bar's own drawing and its children. A vertical bar is given no bar geometry:
// background and fill cover the whole widget, and the label keeps the size it had.
#include "Core/Math/AABB2.h"
#include "UI/VornUIBasic/Widgets/LabelledActivatableWidget.h"

#include <string>

// One frame's values as the properties and the data source give them, unclamped: a value is held between
// min and max only where its fraction is taken (FractionOf).
struct ProgressValues
{
    float current = 0.0f;
    float min = 0.0f;
    float max = 1.0f;
    // Low, Average, High: a marker is present only when the data source answered for it.
    float markers[3] = {0.0f, 0.0f, 0.0f};
    bool hasMarker[3] = {false, false, false};

    // Where a value lies between min and max, held to them; 0 when the range is empty.
    float FractionOf(float value) const;
};

class ProgressBarWidget : public LabelledActivatableWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    ProgressBarWidget(const std::string& name, BaseWidget* parent);

    // ProgressBarShowLabel shows or hides the label (and with it the percentage text).
    void BoolCallback(const std::string& name, bool value, const std::string& extension) override;
    void LayOutChildren() override;
    // False without a renderer.
    bool Draw() override;
    // The children, then the label.
    void RenderChildren() override;

    // The properties, replaced by what the bound data source gives.
    ProgressValues ReadValues() const;

protected:
    ~ProgressBarWidget() override = default;

private:
    struct BarStyle;
    struct BarGeometry;

    BarStyle ReadBarStyle() const;
    BarGeometry ComputeGeometry(const AABB2& bounds, const BarStyle& style, const ProgressValues& values) const;
    void DrawBar(const BarGeometry& geometry, const BarStyle& style, float fraction) const;
    void DrawPercentage(const BarGeometry& geometry, const BarStyle& style, float fraction) const;
};

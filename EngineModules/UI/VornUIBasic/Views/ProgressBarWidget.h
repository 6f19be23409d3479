#pragma once
// A progress bar: where a current value lies between a minimum and a maximum, as a bar whose fill grows
// with the value (from the bar's end when inverted), a percentage text beside the fill or, near the end,
// centred over it, and, when a data source gives them, markers at its Low, Average and High. Properties
// give the values unless the bound data source answers for Current, Max and Min. It keeps no value
// between frames.
//
// Its label (named after it with "ProgressLabel") is no child in the lists: the bar styles, sizes, updates,
// shows and hides it, and draws it after its own drawing and its children. A vertical bar is given no bar
// geometry: background and fill cover the whole widget.
#include "Core/Math/AABB2.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include <string>

// One frame's values after the data source and the clamping.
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

class ProgressBarWidget : public ActivatableWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    ProgressBarWidget(const std::string& name, BaseWidget* parent);

    void SetStyle(VornUIBasicStyle* style) override;
    // The label's state first; answers the bar's change.
    bool SetState(UIState state) override;
    void BoolCallback(const std::string& name, bool value, const std::string& extension) override;
    void Update() override;
    void LayOutChildren() override;
    // False without a renderer.
    bool Draw() override;
    // The children, then the label.
    void RenderChildren() override;
    bool Show() override;
    bool Hide() override;
    void GrabFocus() override;
    void ReleaseFocus() override;
    void ScaleSizeAndOffset(float scaleX, float scaleY) override;
    void SetPropertiesOnChildren(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined) override;

    // The properties, replaced by what the bound data source gives.
    ProgressValues ReadValues() const;
    LabelWidget& GetProgressLabel() const { return *m_progressLabel; }

protected:
    // The label goes first.
    ~ProgressBarWidget() override;

private:
    struct BarStyle;
    struct BarGeometry;

    BarStyle ReadBarStyle() const;
    BarGeometry ComputeGeometry(const AABB2& bounds, const BarStyle& style, const ProgressValues& values) const;
    void DrawBar(const BarGeometry& geometry, const BarStyle& style, float fraction) const;
    void DrawPercentage(const BarGeometry& geometry, const BarStyle& style, float fraction) const;

    WidgetPointer<LabelWidget> m_progressLabel;
};

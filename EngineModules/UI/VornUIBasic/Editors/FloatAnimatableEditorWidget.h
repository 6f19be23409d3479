#pragma once
// The float animatable editor: the key frames of one float-interval animatable as vertical bars over a time
// axis, edited in place so that the effect owning the animatable shows each change at once. A click adds a
// key frame, a drag moves one in time and value, the wheel widens or narrows its interval, and the right
// button, backspace or the full stop delete it. The animatable arrives through the widget's data source, an
// AnimatableDataSource (usually from DataSourcePath "effect:..."); the editor only uses it.
//
// Its children are docked strips: a legend on top, a timeline at the bottom, a range key on the left and
// the graph filling the rest; all geometry is taken from the graph's animated bounds.
#include "Core/Math/AABB2.h"
#include "Core/Math/FloatInterval.h"
#include "Core/Math/Vector2.h"
#include "Motion/Animation/Animatable.h"
#include "UI/VornUIBasic/Editors/KeyFrameMark.h"
#include "UI/VornUIBasic/Editors/KeyFrameTrackEditorWidget.h"
#include "UI/VornUIBasic/Views/DivisionLines.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>
#include <vector>

class GroupWidget;
class KeyFrameGraphPainter;
class LegendWidget;

class FloatAnimatableEditorWidget : public KeyFrameTrackEditorWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    FloatAnimatableEditorWidget(const std::string& name, BaseWidget* parent);

    // Binds to the animatable of an AnimatableDataSource, then stores the data source as every widget does.
    void DataSourceCallback(const std::string& name, DataSource* dataSource) override;
    // The range and timeline properties make the marks stale.
    void FloatCallback(const std::string& name, float value) override;
    // The graph with its value scale, a time line per key frame, the bands between them and their markers.
    // False, drawing nothing, for a graph under 10 by 10 or without a renderer.
    bool Draw() override;

    // (0, 0) when nothing, or an animatable of another type, is bound.
    FloatInterval GetFloatIntervalForFrameIndex(int frame) const;
    // At the pointer's share of the graph's width as the time and its height as the value, with nothing
    // hovered; false when no float-interval animatable is bound.
    bool AddKeyFrameAtPointer(const Vector2& point) override;
    // By the pointer's travel since the anchor (anchor minus pointer): later to the right, higher upward.
    bool DragKeyFrame(const Vector2& delta) override;
    // Widens (a positive fraction of the value range) or narrows the hovered key frame's interval.
    bool AdjustKeyFrameRange(float fraction);
    bool DeleteHoveredKeyFrame() override;
    void RebuildKeyFrameMarks() override;
    void FireChangedEvent();

    LegendWidget& GetLegend() const { return *m_legend; }
    GroupWidget& GetTimelineGroup() const { return *m_timelineGroup; }
    GroupWidget& GetRangeKeyGroup() const { return *m_rangeKeyGroup; }

protected:
    ~FloatAnimatableEditorWidget() override = default;
    // The wheel widens and narrows the hovered key frame's interval.
    bool HandleKeyFrameAction(HoveredKeyFrameAction action) override;

private:
    void MakeChildren();
    Animatable<FloatInterval>* GetFloatIntervalAnimatable() const;
    void OnAnimatableChanged();
    void DrawKeyFrames(const KeyFrameGraphPainter& painter) const;

    WidgetLink<LegendWidget> m_legend;
    WidgetLink<GroupWidget> m_timelineGroup;
    WidgetLink<GroupWidget> m_rangeKeyGroup;
    DivisionLineReports m_lineReports;
};

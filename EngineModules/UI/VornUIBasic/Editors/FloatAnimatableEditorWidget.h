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
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <string>
#include <vector>

class GroupWidget;
class KeyFrameGraphPainter;
class LegendWidget;

class FloatAnimatableEditorWidget : public BaseWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    FloatAnimatableEditorWidget(const std::string& name, BaseWidget* parent);

    void SetBounds(const AABB2& bounds) override;
    // Binds to the animatable of an AnimatableDataSource, then stores the data source as every widget does.
    void DataSourceCallback(const std::string& name, DataSource* dataSource) override;
    // The range and timeline properties make the marks stale.
    void FloatCallback(const std::string& name, float value) override;
    // Hovers key frames while idle and drags the pressed one.
    bool HandlePointerMoveEvent(const Vector2& point) override;
    // A click anywhere off the key frames adds one; on a hovered key frame the left button presses and
    // releases it, the right button, backspace and the full stop delete it and the wheel widens or narrows it.
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;
    // The graph with its value scale, a time line per key frame, the bands between them and their markers.
    // False, drawing nothing, for a graph under 10 by 10 or without a renderer.
    bool Draw() override;

    // 0 when nothing is bound.
    int GetNumberOfKeyFrames() const;
    // (0, 0) when nothing, or an animatable of another type, is bound.
    FloatInterval GetFloatIntervalForFrameIndex(int frame) const;
    // At the pointer's share of the graph's width as the time and its height as the value, with nothing
    // hovered; false when no float-interval animatable is bound.
    bool AddKeyFrameAtPointer(const Vector2& point);
    // By the pointer's travel since the anchor (anchor minus pointer): later to the right, higher upward.
    bool DragKeyFrame(const Vector2& delta);
    // Widens (a positive fraction of the value range) or narrows the hovered key frame's interval.
    bool AdjustKeyFrameRange(float fraction);
    bool DeleteHoveredKeyFrame();
    void RebuildKeyFrameMarks();
    void FireChangedEvent();

    AnimatableBase* GetAnimatable() const { return m_animatable; }
    const std::vector<KeyFrameMark>& GetKeyFrameMarks() const { return m_keyFrameMarks; }
    bool AreMarksStale() const { return m_marksStale; }
    int GetHoveredKeyFrame() const { return m_hoveredKeyFrame; }
    int GetInteractionMode() const { return m_interactionMode; }
    LegendWidget& GetLegend() const { return *m_legend; }
    GroupWidget& GetTimelineGroup() const { return *m_timelineGroup; }
    GroupWidget& GetRangeKeyGroup() const { return *m_rangeKeyGroup; }
    GroupWidget& GetGraphGroup() const { return *m_graphGroup; }

protected:
    ~FloatAnimatableEditorWidget() override = default;

private:
    void MakeChildren();
    Animatable<FloatInterval>* GetFloatIntervalAnimatable() const;
    // Marks of another count than the animatable's key frames (rebinding, another editor's change) are
    // rebuilt, and a hovered key frame the animatable lacks is dropped.
    void SyncMarksWithAnimatable();
    bool TrackPointer(const Vector2& point);
    void UpdateHoveredKeyFrame(const Vector2& point);
    void ClearHoveredKeyFrame();
    bool HandleInputOnKeyFrame(int kind, int key);
    void OnAnimatableChanged();
    void DrawKeyFrames(const KeyFrameGraphPainter& painter) const;

    LegendWidget* m_legend = nullptr;
    GroupWidget* m_timelineGroup = nullptr;
    GroupWidget* m_rangeKeyGroup = nullptr;
    GroupWidget* m_graphGroup = nullptr;
    AnimatableBase* m_animatable = nullptr;
    std::vector<KeyFrameMark> m_keyFrameMarks;
    int m_hoveredKeyFrame = -1;
    bool m_marksStale = true;
    int m_interactionMode = EDITOR_MODE_IDLE;
    Vector2 m_dragAnchor;
};

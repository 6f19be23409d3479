#pragma once
// What the float and colour key-frame editors share: one row of key frames over a time axis on a graph
// child, hovered by the pointer while idle, pressed and dragged with the left button, added by a click
// anywhere off the key frames and deleted by the right button, backspace or the full stop. The value type,
// the marks' heights, the drag's effect on the value and what a wheel or a plain click on a key frame does
// belong to the editor.
#include "Core/Math/Vector2.h"
#include "UI/VornUIBasic/Editors/KeyFrameMark.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>
#include <vector>

class AnimatableBase;
class VornRendererInterface;

class KeyFrameTrackEditorWidget : public BaseWidget
{
public:
    void SetBounds(const AABB2& bounds) override;
    // Hovers key frames while idle and drags the pressed one.
    bool HandlePointerMoveEvent(const Vector2& point) override;
    // A click off the key frames adds one; on a hovered key frame the editor's own handling. A press or drag
    // ends at the left release it hears and at whatever else ends the pointer gesture (the pointer leaving
    // the editor takes its focus; a release it never hears; BaseWidget::BeginPointerGesture).
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;

    // 0 when nothing is bound.
    int GetNumberOfKeyFrames() const;
    virtual void RebuildKeyFrameMarks() = 0;
    virtual bool AddKeyFrameAtPointer(const Vector2& point) = 0;
    // By the pointer's travel since the anchor (anchor minus pointer).
    virtual bool DragKeyFrame(const Vector2& delta) = 0;
    virtual bool DeleteHoveredKeyFrame() = 0;

    AnimatableBase* GetAnimatable() const { return m_animatable; }
    const std::vector<KeyFrameMark>& GetKeyFrameMarks() const { return m_keyFrameMarks; }
    bool AreMarksStale() const { return m_marksStale; }
    int GetHoveredKeyFrame() const { return m_hoveredKeyFrame; }
    int GetInteractionMode() const { return m_interactionMode; }
    BaseWidget& GetGraphGroup() const { return *m_graphGroup; }

protected:
    KeyFrameTrackEditorWidget(const std::string& name, const WidgetClassDefaults& classDefaults, BaseWidget* parent,
                              UIWidgetType type);
    ~KeyFrameTrackEditorWidget() override = default;
    void OnPointerGestureEnded() override;

    // Input on the hovered key frame the editor adds to pressing, releasing and deleting; true when taken.
    virtual bool HandleKeyFrameAction(HoveredKeyFrameAction action);
    // A release of the left button on the hovered key frame, after a press that dragged nothing or not.
    virtual void OnKeyFrameReleased(bool dragged);

    // Rebinding leaves marks and a hovered index of the earlier animatable behind; both are dropped so that
    // nothing reads them against the new one.
    void BindAnimatable(AnimatableBase* animatable);
    // Marks of another count than the animatable's key frames (rebinding, another editor's change) are
    // rebuilt, and a hovered key frame the animatable lacks is dropped.
    void SyncMarksWithAnimatable();
    void ClearHoveredKeyFrame();
    // The new time of the hovered key frame after a drag by the pointer's travel across the graph's width:
    // the timeline's share of it, held to the time axis, which runs to the duration when that is longer.
    double GetDraggedTime(float travel, float graphWidth, float timelineMax) const;
    // What every drawing of the graph starts with: null, drawing nothing, for a graph under 10 by 10 or
    // without a renderer; else the renderer, with the marks rebuilt and in step, after the widget's own
    // background when the property asks for it.
    VornRendererInterface* BeginGraphDrawing(AABB2& graph, PropertyId renderBackgroundId);
    // The marks' time axis: the timeline, or the duration when that is longer.
    double GetTimeAxisEnd(float timelineMax) const;

    WidgetLink<BaseWidget> m_graphGroup;
    AnimatableBase* m_animatable = nullptr;
    std::vector<KeyFrameMark> m_keyFrameMarks;
    int m_hoveredKeyFrame = -1;
    bool m_marksStale = true;
    int m_interactionMode = EDITOR_MODE_IDLE;
    Vector2 m_dragAnchor;

private:
    bool TrackPointer(const Vector2& point);
    void UpdateHoveredKeyFrame(const Vector2& point);
    bool HandleInputOnKeyFrame(int kind, int key);
};

#include "UI/VornUIBasic/Editors/KeyFrameTrackEditorWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Motion/Animation/Animatable.h"
#include "UI/VornUIBasic/Context/UIContext.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this size in either direction the graph is not drawn.
constexpr float SMALLEST_DRAWN_TRACK_GRAPH = 10.0f;

} // namespace

KeyFrameTrackEditorWidget::KeyFrameTrackEditorWidget(const std::string& name, const WidgetClassDefaults& classDefaults,
                                                     BaseWidget* parent, UIWidgetType type)
    : BaseWidget(name, classDefaults, parent, type)
{}

void KeyFrameTrackEditorWidget::SetBounds(const AABB2& bounds)
{
    m_marksStale = true;
    BaseWidget::SetBounds(bounds);
}

int KeyFrameTrackEditorWidget::GetNumberOfKeyFrames() const
{
    return m_animatable ? m_animatable->GetKeyFrameCount() : 0;
}

void KeyFrameTrackEditorWidget::BindAnimatable(AnimatableBase* animatable)
{
    m_animatable = animatable;
    m_marksStale = true;
    ClearHoveredKeyFrame();
}

double KeyFrameTrackEditorWidget::GetTimeAxisEnd(float timelineMax) const
{
    const double duration = m_animatable ? m_animatable->GetDuration() : 0.0;
    return std::max(static_cast<double>(timelineMax), duration);
}

double KeyFrameTrackEditorWidget::GetDraggedTime(float travel, float graphWidth, float timelineMax) const
{
    const double timeStep = static_cast<double>(std::abs(timelineMax) * travel / graphWidth);
    return DragKeyFrameTime(m_animatable->GetTimeAtIndex(m_hoveredKeyFrame), timeStep, GetTimeAxisEnd(timelineMax));
}

bool KeyFrameTrackEditorWidget::HandlePointerMoveEvent(const Vector2& point)
{
    if (!IsVisible()) {
        return false;
    }
    return RoutePointerMoveToOwnSpace(point, [this](const Vector2& local) { return TrackPointer(local); });
}

bool KeyFrameTrackEditorWidget::TrackPointer(const Vector2& point)
{
    if (!FollowPointerWithFocus(point) || !HasFocus()) {
        return false;
    }
    SyncMarksWithAnimatable();
    FollowKeyFramePointer(
        point, m_interactionMode, m_dragAnchor, [this](const Vector2& at) { UpdateHoveredKeyFrame(at); },
        [this](const Vector2& travel) { return DragKeyFrame(travel); });
    return true;
}

void KeyFrameTrackEditorWidget::UpdateHoveredKeyFrame(const Vector2& point)
{
    if (m_hoveredKeyFrame >= 0 && m_keyFrameMarks[m_hoveredKeyFrame].hitBox.IsPointInside(point)) {
        return;
    }
    ClearHoveredKeyFrame();
    if (m_marksStale) {
        return;
    }
    if (KeyFrameMark* mark = FindKeyFrameMarkAt(m_keyFrameMarks, point)) {
        mark->highlighted = true;
        m_hoveredKeyFrame = mark->index;
        m_dragAnchor = point;
    }
}

void KeyFrameTrackEditorWidget::ClearHoveredKeyFrame()
{
    if (m_hoveredKeyFrame >= 0 && m_hoveredKeyFrame < static_cast<int>(m_keyFrameMarks.size())) {
        m_keyFrameMarks[m_hoveredKeyFrame].highlighted = false;
    }
    m_hoveredKeyFrame = -1;
}

void KeyFrameTrackEditorWidget::SyncMarksWithAnimatable()
{
    if (!m_animatable) {
        ClearHoveredKeyFrame();
        return;
    }
    const int frames = GetNumberOfKeyFrames();
    if (static_cast<int>(m_keyFrameMarks.size()) != frames) {
        RebuildKeyFrameMarks();
    }
    if (m_hoveredKeyFrame >= frames) {
        ClearHoveredKeyFrame();
    }
}

bool KeyFrameTrackEditorWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    if (!HasFocus()) {
        return false;
    }
    SyncMarksWithAnimatable();
    const bool leftRelease = kind == INPUT_EVENT_KEYUP && key == KEY_LEFT_MOUSE_BUTTON;
    bool consumed = false;
    if (m_hoveredKeyFrame >= 0) {
        consumed = HandleInputOnKeyFrame(kind, key);
    } else if (kind == INPUT_EVENT_KEYDOWN && key == KEY_LEFT_MOUSE_BUTTON && m_interactionMode == EDITOR_MODE_IDLE) {
        m_interactionMode = EDITOR_MODE_GRAPH_PRESSED;
        BeginPointerGesture();
        consumed = true;
    } else if (leftRelease) {
        consumed = m_interactionMode == EDITOR_MODE_GRAPH_PRESSED;
        m_interactionMode = EDITOR_MODE_IDLE;
        if (consumed) {
            AddKeyFrameAtPointer(GetContext().GetFrame().pointerPosition);
        }
    }
    if (leftRelease) {
        EndPointerGesture();
    }
    if (consumed) {
        handledBy = this;
        return true;
    }
    return BaseWidget::HandleInputEvent(kind, key, handledBy, extra);
}

void KeyFrameTrackEditorWidget::OnPointerGestureEnded()
{
    EndKeyFrameGesture(m_interactionMode, m_dragAnchor);
}

bool KeyFrameTrackEditorWidget::HandleInputOnKeyFrame(int kind, int key)
{
    const HoveredKeyFrameAction action = GetHoveredKeyFrameAction(kind, key);
    switch (action) {
    case HoveredKeyFrameAction::PRESS:
        if (m_interactionMode != EDITOR_MODE_IDLE) {
            return false;
        }
        m_interactionMode = EDITOR_MODE_KEY_FRAME_PRESSED;
        m_dragAnchor = GetContext().GetFrame().pointerPosition;
        BeginPointerGesture();
        return true;
    case HoveredKeyFrameAction::RELEASE: {
        const bool dragged = m_interactionMode != EDITOR_MODE_KEY_FRAME_PRESSED;
        m_interactionMode = EDITOR_MODE_IDLE;
        m_dragAnchor = Vector2(0.0f, 0.0f);
        OnKeyFrameReleased(dragged);
        return true;
    }
    case HoveredKeyFrameAction::REMOVE:
        DeleteHoveredKeyFrame();
        return true;
    default:
        return HandleKeyFrameAction(action);
    }
}

bool KeyFrameTrackEditorWidget::HandleKeyFrameAction(HoveredKeyFrameAction /*action*/)
{
    return false;
}

void KeyFrameTrackEditorWidget::OnKeyFrameReleased(bool /*dragged*/) {}

VornRendererInterface* KeyFrameTrackEditorWidget::BeginGraphDrawing(AABB2& graph, PropertyId renderBackgroundId)
{
    VORN_ASSERT(m_graphGroup, "Internal Logic Error", "");
    graph = m_graphGroup->GetAnimatedBounds();
    const Vector2 size = graph.GetSize();
    if (size.x < SMALLEST_DRAWN_TRACK_GRAPH || size.y < SMALLEST_DRAWN_TRACK_GRAPH) {
        return nullptr;
    }
    if (m_marksStale) {
        RebuildKeyFrameMarks();
    }
    SyncMarksWithAnimatable();
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (renderer && ReadProperty<bool>(renderBackgroundId)) {
        BaseWidget::Draw();
    }
    return renderer;
}

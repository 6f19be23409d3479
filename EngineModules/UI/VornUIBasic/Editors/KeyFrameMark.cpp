#include "UI/VornUIBasic/Editors/KeyFrameMark.h"

#include "Core/Interfaces/InputEvent.h"

#include <algorithm>

namespace {

// A marker is this much wider than its line each side, and a flat one this much higher.
constexpr float MARKER_GROWTH = 2.0f;
constexpr float MARKER_MIN_HEIGHT = 4.0f;
constexpr float HIT_GROWTH = 2.0f;
constexpr int KEY_FRAME_RIGHT_MOUSE_BUTTON = 2;
constexpr int KEY_FRAME_CHARACTER_BACKSPACE = 8;
constexpr int KEY_FRAME_CHARACTER_FULL_STOP = 46;

// Between the two ends whichever way round they are given, as std::clamp is not.
float ClampBetween(float value, float low, float high)
{
    return std::max(low, std::min(value, high));
}

float FractionAlong(float offset, float length)
{
    return length > 0.0f ? std::clamp(offset / length, 0.0f, 1.0f) : 0.0f;
}

} // namespace

HoveredKeyFrameAction GetHoveredKeyFrameAction(int kind, int key)
{
    if (kind == INPUT_EVENT_KEYDOWN && key == KEY_LEFT_MOUSE_BUTTON) {
        return HoveredKeyFrameAction::PRESS;
    }
    if (kind == INPUT_EVENT_KEYUP && key == KEY_LEFT_MOUSE_BUTTON) {
        return HoveredKeyFrameAction::RELEASE;
    }
    if ((kind == INPUT_EVENT_KEYUP && key == KEY_FRAME_RIGHT_MOUSE_BUTTON) ||
        (kind == INPUT_EVENT_CHAR && (key == KEY_FRAME_CHARACTER_BACKSPACE || key == KEY_FRAME_CHARACTER_FULL_STOP))) {
        return HoveredKeyFrameAction::REMOVE;
    }
    if (kind == INPUT_EVENT_MOUSEWHEELUP) {
        return HoveredKeyFrameAction::WIDEN;
    }
    if (kind == INPUT_EVENT_MOUSEWHEELDOWN) {
        return HoveredKeyFrameAction::NARROW;
    }
    return HoveredKeyFrameAction::NONE;
}

void EndKeyFrameGesture(int& interactionMode, Vector2& dragAnchor)
{
    if (interactionMode != EDITOR_MODE_EDIT_PANEL) {
        interactionMode = EDITOR_MODE_IDLE;
    }
    dragAnchor = Vector2(0.0f, 0.0f);
}

KeyFrameMark MakeKeyFrameMark(int index, double time, const Vector2& range, const KeyFrameMarkSpace& space)
{
    const AABB2& graph = space.graph;
    const Vector2 graphSize = graph.GetSize();
    const double span = space.timelineEnd - space.timelineStart;
    const double timeFraction = span > 0.0 ? std::clamp(time / span, 0.0, 1.0) : 0.0;
    const float x = graph.minX + static_cast<float>(timeFraction) * graphSize.x;

    const float valueSpan = space.rangeMax - space.rangeMin;
    float top = graph.maxY;
    float bottom = graph.maxY;
    if (valueSpan > 0.0f) {
        top = graph.maxY - (range.y - space.rangeMin) / valueSpan * graphSize.y;
        bottom = graph.maxY - (range.x - space.rangeMin) / valueSpan * graphSize.y;
    }

    KeyFrameMark mark;
    mark.index = index;
    mark.lineBox = AABB2(x, top, x, bottom);
    mark.markerBox = AABB2(x - MARKER_GROWTH, top, x + MARKER_GROWTH, bottom);
    if (mark.markerBox.maxY - mark.markerBox.minY < MARKER_MIN_HEIGHT) {
        mark.markerBox.minY -= MARKER_GROWTH;
        mark.markerBox.maxY += MARKER_GROWTH;
    }
    mark.hitBox = AABB2(mark.markerBox.minX - HIT_GROWTH, mark.markerBox.minY - HIT_GROWTH,
                        mark.markerBox.maxX + HIT_GROWTH, mark.markerBox.maxY + HIT_GROWTH);
    mark.centre = mark.lineBox.GetCenter();
    mark.time = time;
    mark.hasSpread = range.x != range.y;
    return mark;
}

KeyFrameMark* FindKeyFrameMarkAt(std::vector<KeyFrameMark>& marks, const Vector2& point)
{
    for (KeyFrameMark& mark : marks) {
        if (mark.hitBox.IsPointInside(point)) {
            return &mark;
        }
    }
    return nullptr;
}

Vector2 GetGraphFractionAt(const AABB2& graph, const Vector2& point)
{
    const Vector2 size = graph.GetSize();
    return Vector2(FractionAlong(point.x - graph.minX, size.x), FractionAlong(point.y - graph.minY, size.y));
}

bool HasGraphArea(const AABB2& graph)
{
    const Vector2 size = graph.GetSize();
    return size.x > 0.0f && size.y > 0.0f;
}

double DragKeyFrameTime(double time, double timeStep, double axisEnd)
{
    return std::clamp(time - timeStep, 0.0, std::max(axisEnd, 0.0));
}

Vector2 ShiftKeyFrameRange(const Vector2& range, float step, float rangeMin, float rangeMax)
{
    const float low = ClampBetween(range.x + step, rangeMin, rangeMax);
    const float high = ClampBetween(range.y + step, rangeMin, rangeMax);
    return low > high ? Vector2(high, low) : Vector2(low, high);
}

Vector2 WidenKeyFrameRange(const Vector2& range, float step, float rangeMin, float rangeMax)
{
    const float low = std::max(range.x - step, rangeMin);
    const float high = std::min(range.y + step, rangeMax);
    if (low > high) {
        const float middle = (low + high) * 0.5f;
        return Vector2(middle, middle);
    }
    return Vector2(low, high);
}

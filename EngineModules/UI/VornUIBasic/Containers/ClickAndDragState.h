#pragma once
// Where a press-and-drag of a scrolling container stands. The scrollable region glides after the release;
// the gallery uses the last value for the settling that follows a drag. A press or drag holds the pointer
// gesture (BaseWidget::BeginPointerGesture); a glide is none.
#include "Core/Math/Vector2.h"

enum ClickAndDragState
{
    CLICK_AND_DRAG_IDLE = 0,
    // The button is down and the pointer has not yet moved past the threshold.
    CLICK_AND_DRAG_PRESSED = 1,
    CLICK_AND_DRAG_DRAGGING = 2,
    CLICK_AND_DRAG_GLIDING = 3
};

// A new press is taken when nothing is under way, or while the motion after a release goes on.
inline bool TakesNewPress(ClickAndDragState state)
{
    return state == CLICK_AND_DRAG_IDLE || state == CLICK_AND_DRAG_GLIDING;
}

// Thresholds are compared as squared distances.
inline bool IsPastDragThreshold(const Vector2& pressedAt, const Vector2& point, float threshold)
{
    const Vector2 moved = point - pressedAt;
    return moved.x * moved.x + moved.y * moved.y > threshold * threshold;
}

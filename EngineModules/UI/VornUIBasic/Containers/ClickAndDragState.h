#pragma once
// Where a press-and-drag of a scrolling container stands. The scrollable region glides after the release;
// the gallery uses the last value for the settling that follows a drag.
enum ClickAndDragState
{
    CLICK_AND_DRAG_IDLE = 0,
    // The button is down and the pointer has not yet moved past the threshold.
    CLICK_AND_DRAG_PRESSED = 1,
    CLICK_AND_DRAG_DRAGGING = 2,
    CLICK_AND_DRAG_GLIDING = 3
};

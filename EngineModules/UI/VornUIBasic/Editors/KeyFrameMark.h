#pragma once
// What the key-frame editors share: the screen geometry of one key frame in one dimension, which pointer
// input and drawing both read, the modes of a pointer gesture, the text of a key frame's value range, and
// the arithmetic of placing, hovering, dragging and widening key frames on a graph.
#include "Core/Math/AABB2.h"
#include "Core/Math/Vector2.h"
#include "Core/Text/StringUtilities.h"

#include <string>
#include <vector>

enum KeyFrameEditorMode : int
{
    EDITOR_MODE_IDLE = 0,
    EDITOR_MODE_KEY_FRAME_PRESSED = 1,
    EDITOR_MODE_KEY_FRAME_DRAGGED = 2,
    EDITOR_MODE_GRAPH_PRESSED = 3,
    EDITOR_MODE_EDIT_PANEL = 4
};

struct KeyFrameMark
{
    int index = 0;
    // Of the line box.
    Vector2 centre;
    // The vertical segment at the key frame's time from the top to the bottom of its value range.
    AABB2 lineBox;
    // The line box widened by 2 each side, and made 4 higher when it is flatter than 4.
    AABB2 markerBox;
    // The marker box grown by 2 on every side: what the pointer hovers.
    AABB2 hitBox;
    double time = 0.0;
    bool highlighted = false;
    // The key frame's range in this dimension has min != max.
    bool hasSpread = false;
};

// The graph the marks stand on: its box, the time at its left and right edges and the values at its
// bottom and top.
struct KeyFrameMarkSpace
{
    AABB2 graph;
    double timelineStart = 0.0;
    double timelineEnd = 0.0;
    float rangeMin = 0.0f;
    float rangeMax = 0.0f;
};

// What an input event does to the hovered key frame: the left button presses and releases it, the right
// button's release, backspace and the full stop delete it (the Delete key does not), and the wheel widens
// or narrows its range.
enum class HoveredKeyFrameAction
{
    NONE,
    PRESS,
    RELEASE,
    REMOVE,
    WIDEN,
    NARROW
};
HoveredKeyFrameAction GetHoveredKeyFrameAction(int kind, int key);

// What an editor's press or drag coming to rest does (BaseWidget::OnPointerGestureEnded): the mode becomes
// idle and the anchor is cleared, so that a pointer coming back in drags nothing. An open edit panel is no
// gesture and stays open.
void EndKeyFrameGesture(int& interactionMode, Vector2& dragAnchor);

// One pointer move inside an editor that holds the focus, its marks in step: while idle the editor hovers
// what lies under the pointer; while a key frame is pressed or dragged it is dragged by the pointer's travel
// since the anchor (there is no step before the first anchor), and a step that changed it makes the gesture
// a drag.
template <typename Hover, typename Drag>
void FollowKeyFramePointer(const Vector2& point, int& interactionMode, Vector2& dragAnchor, Hover&& hover, Drag&& drag)
{
    if (interactionMode == EDITOR_MODE_IDLE) {
        hover(point);
    } else if (interactionMode == EDITOR_MODE_KEY_FRAME_PRESSED || interactionMode == EDITOR_MODE_KEY_FRAME_DRAGGED) {
        if (dragAnchor != Vector2(0.0f, 0.0f) && drag(dragAnchor - point)) {
            interactionMode = EDITOR_MODE_KEY_FRAME_DRAGGED;
        }
        dragAnchor = point;
    }
}

// The mark of a key frame at the time with the value range (min, max). A timeline whose ends meet puts it
// at the left edge and a value range without span at the bottom, rather than dividing by zero.
KeyFrameMark MakeKeyFrameMark(int index, double time, const Vector2& range, const KeyFrameMarkSpace& space);

// The first mark whose hit box holds the point (edges included); null when none does.
KeyFrameMark* FindKeyFrameMarkAt(std::vector<KeyFrameMark>& marks, const Vector2& point);

// The point's share of the graph's width and of its height from the top, each held to [0, 1]; 0 along a
// side without length.
Vector2 GetGraphFractionAt(const AABB2& graph, const Vector2& point);

// True when the graph has an area: nothing is added or moved on one without.
bool HasGraphArea(const AABB2& graph);

// A key frame's new time after a drag by the time step: never before 0 nor past the end of the time axis,
// which runs to the animatable's duration when that is longer than the timeline.
double DragKeyFrameTime(double time, double timeStep, double axisEnd);

// The range moved by the step, each end held between the value range's ends, and put back in order when
// the ends crossed.
Vector2 ShiftKeyFrameRange(const Vector2& range, float step, float rangeMin, float rangeMax);

// The range widened by the step on each side (narrowed for a negative step), held within the value range;
// ends that cross meet in the middle.
Vector2 WidenKeyFrameRange(const Vector2& range, float step, float rangeMin, float rangeMax);

// "%g" of a single value (min = max), else "%g~%g" of min and max: what the panel shows and the value
// lines read back.
inline std::string FormatKeyFrameRange(const Vector2& range)
{
    return range.x == range.y ? Stringf("%g", range.x) : Stringf("%g~%g", range.x, range.y);
}

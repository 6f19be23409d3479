#pragma once
// What the key-frame editors share: the screen geometry of one key frame in one dimension, which pointer
// input and drawing both read, the modes of a pointer gesture, and the text of a key frame's value range.
#include "Core/Math/AABB2.h"
#include "Core/Math/Vector2.h"
#include "Core/Text/StringUtilities.h"

#include <string>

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

// "%g" of a single value (min = max), else "%g~%g" of min and max: what the panel shows and the value
// lines read back.
inline std::string FormatKeyFrameRange(const Vector2& range)
{
    return range.x == range.y ? Stringf("%g", range.x) : Stringf("%g~%g", range.x, range.y);
}

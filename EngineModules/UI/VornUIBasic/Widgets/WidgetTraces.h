#pragma once
// What the single-frame verbose UI traces of the widgets share: each line is indented by two characters a
// level of the widget's depth, taken from one filler, and printed light blue (white for a tracked widget).
#include "Core/Math/Rgba.h"

#include <algorithm>

inline constexpr Rgba WIDGET_TRACE_COLOR{128, 128, 255, 255};
inline constexpr Rgba TRACKED_WIDGET_TRACE_COLOR{255, 255, 255, 255};
inline constexpr const char* WIDGET_TRACE_INDENTATION =
    " . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .";
inline constexpr int WIDGET_TRACE_INDENTATION_LENGTH = 80;

// Deeper trees print the whole filler.
inline int GetWidgetTraceIndentation(int hierarchyDepth)
{
    return std::min(2 * hierarchyDepth, WIDGET_TRACE_INDENTATION_LENGTH);
}

#pragma once
// What the single-frame verbose UI traces of the widgets share: each line is indented by two characters a
// level of the widget's depth, taken from one filler, and printed light blue (white for a tracked widget).
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"
#include "Core/Text/StringUtilities.h"

#include <algorithm>
#include <string>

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

// A tracked widget's lines are white; a pointer that the widget's transform left as it was prints at half
// brightness.
inline Rgba GetPointerTraceColor(bool tracked, bool transformed)
{
    Rgba color = tracked ? TRACKED_WIDGET_TRACE_COLOR : WIDGET_TRACE_COLOR;
    if (!transformed) {
        color.ScaleRGB(0.5f);
    }
    return color;
}

// "transformed P to L", or "did not transform P" when both coordinates stayed.
inline std::string DescribePointerMapping(const Vector2& point, const Vector2& local)
{
    if (local.x != point.x || local.y != point.y) {
        return Stringf("transformed %g,%g to %g,%g", point.x, point.y, local.x, local.y);
    }
    return Stringf("did not transform %g,%g", point.x, point.y);
}

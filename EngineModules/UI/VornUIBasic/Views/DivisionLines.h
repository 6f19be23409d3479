#pragma once
// Horizontal division lines spread evenly between an area's top and bottom edges, as the line graph and the
// key-frame editors draw them. Their counts come from data (a layout's property), so they are held to what
// the area can show before any loop uses them: 2147483647 lines would overflow the count's arithmetic, and
// 100000000 would make a frame that never ends.
#include "Core/Math/AABB2.h"
#include "Core/Math/Rgba.h"

class BaseWidget;
class VornRendererInterface;

// The count of lines that can be drawn over a height: none for a count below 1, and at most one line per
// whole unit of the height (closer lines would merge).
int GetDrawableDivisionLineCount(int requested, float height);

// The lines i = 1 .. count at y = minY + i * height / (count + 1), from the area's left edge to its right in
// the colour, 1 wide; the count is held to what the area's height can show.
void DrawDivisionLines(VornRendererInterface& renderer, const AABB2& area, int count, const Rgba& color);

// The count each division-line property of a widget last reported as more than can be drawn, so that each
// bad count is reported once rather than at every frame.
struct DivisionLineReports
{
    int minor = 0;
    int major = 0;
};

// A red line naming the widget and the property when the count is more than the height can show, once per
// count asked for.
void ReportUndrawableDivisionLines(const BaseWidget& widget, const char* property, int requested, float height,
                                   int& lastReported);

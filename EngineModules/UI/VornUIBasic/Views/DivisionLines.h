#pragma once
// Horizontal division lines spread evenly between an area's top and bottom edges, as the line graph and the
// key-frame editors draw them. Their counts come from data (a layout's property), so they are held to what
// the area can show on the screen before any loop uses them: 2147483647 lines would overflow the count's
// arithmetic, and 100000000 would make a frame that never ends.
#include "Core/Math/AABB2.h"
#include "Core/Math/Rgba.h"

class BaseWidget;
class VornRendererInterface;

// The most lines an area draws however high it is: more than any screen has pixel rows, and far enough
// from the int range that the lines' arithmetic (count + 1, the loop's last step) cannot overflow.
constexpr int MOST_DIVISION_LINES = 16384;

// The count of lines that can be drawn over an area this many pixels high on the screen: none for a count
// below 1, at most one line per whole pixel (closer lines would merge) and at most MOST_DIVISION_LINES.
int GetDrawableDivisionLineCount(int requested, float pixelHeight);

// How many pixels high the area, in the widget's coordinates, is drawn on the screen: through the widget's
// render transforms (its own and its ancestors' scale, rotation and matrix) into the virtual screen, then at
// the application's virtual units per pixel (one without an application that knows its window).
float GetDrawnPixelHeight(const BaseWidget& widget, const AABB2& area);

// The lines i = 1 .. count at y = minY + i * height / (count + 1), from the area's left edge to its right in
// the colour, 1 wide; the count is held to what the area's pixelHeight on the screen can show.
void DrawDivisionLines(VornRendererInterface& renderer, const AABB2& area, int count, float pixelHeight,
                       const Rgba& color);

// The count each division-line property of a widget last reported as more than can be drawn, so that each
// bad count is reported once rather than at every frame.
struct DivisionLineReports
{
    int minor = 0;
    int major = 0;
};

// A red line naming the widget and the property when the count is more than an area pixelHeight high on
// the screen can show, once per count asked for.
void ReportUndrawableDivisionLines(const BaseWidget& widget, const char* property, int requested, float pixelHeight,
                                   int& lastReported);

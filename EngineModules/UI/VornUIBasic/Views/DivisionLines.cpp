#include "UI/VornUIBasic/Views/DivisionLines.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <cmath>

namespace {

constexpr const char* UNDRAWABLE_LINES_MESSAGE = "ERROR: %s %s: %s %d is more than can be drawn; using %d\n";
constexpr float DIVISION_LINE_WIDTH = 1.0f;

// One unit per pixel unless the application gives a usable scale (a stub or a window not yet sized may not).
float UsableUnitsPerPixel(float unitsPerPixel)
{
    return std::isfinite(unitsPerPixel) && unitsPerPixel > 0.0f ? unitsPerPixel : 1.0f;
}

Vector2 GetVirtualUnitsPerPixel()
{
    VornApplicationInterface* application = VornApplicationInterface::GetCurrentInstance();
    const Vector2 unitsPerPixel = application ? application->GetVirtualUnitsPerPixel() : Vector2(1.0f, 1.0f);
    return Vector2(UsableUnitsPerPixel(unitsPerPixel.x), UsableUnitsPerPixel(unitsPerPixel.y));
}

} // namespace

int GetDrawableDivisionLineCount(int requested, float pixelHeight)
{
    if (requested < 1 || !(pixelHeight >= 1.0f)) {
        return 0;
    }
    // Compared as floats, the height never passes through an int it may not fit.
    const float pixels = std::fmin(std::floor(pixelHeight), static_cast<float>(MOST_DIVISION_LINES));
    return pixels < static_cast<float>(requested) ? static_cast<int>(pixels) : requested;
}

// The area's left edge, from its top to its bottom, measured on the screen.
float GetDrawnPixelHeight(const BaseWidget& widget, const AABB2& area)
{
    const LibMatrix::tmat4<float>& world = widget.GetRenderTransforms().world;
    const Vector2 top = TransformPoint(Vector2(area.minX, area.minY), world);
    const Vector2 bottom = TransformPoint(Vector2(area.minX, area.maxY), world);
    const Vector2 unitsPerPixel = GetVirtualUnitsPerPixel();
    return std::hypot((bottom.x - top.x) / unitsPerPixel.x, (bottom.y - top.y) / unitsPerPixel.y);
}

void DrawDivisionLines(VornRendererInterface& renderer, const AABB2& area, int count, float pixelHeight,
                       const Rgba& color)
{
    const float height = area.GetSize().y;
    const int lines = GetDrawableDivisionLineCount(count, pixelHeight);
    for (int line = 1; line <= lines; ++line) {
        const float y = area.minY + static_cast<float>(line) * height / static_cast<float>(lines + 1);
        renderer.DrawLine(Vector2(area.minX, y), Vector2(area.maxX, y), color, color, DIVISION_LINE_WIDTH, false);
    }
}

void ReportUndrawableDivisionLines(const BaseWidget& widget, const char* property, int requested, float pixelHeight,
                                   int& lastReported)
{
    // A plot squeezed below a pixel (while it is laid out or animated) is no fault of the count.
    const int drawable = GetDrawableDivisionLineCount(requested, pixelHeight);
    if (requested <= drawable || !(pixelHeight >= 1.0f) || requested == lastReported) {
        return;
    }
    lastReported = requested;
    ConsolePrintfColored(ConsoleColors::ERROR_RED, UNDRAWABLE_LINES_MESSAGE, GetUIWidgetTypeName(widget.GetType()),
                         widget.GetName().c_str(), property, requested, drawable);
}

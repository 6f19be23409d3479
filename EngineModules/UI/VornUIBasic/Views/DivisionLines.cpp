#include "UI/VornUIBasic/Views/DivisionLines.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <cmath>

namespace {

constexpr const char* UNDRAWABLE_LINES_MESSAGE = "ERROR: %s %s: %s %d is more than can be drawn; using %d\n";
constexpr float DIVISION_LINE_WIDTH = 1.0f;

} // namespace

int GetDrawableDivisionLineCount(int requested, float height)
{
    if (requested < 1 || !(height >= 1.0f)) {
        return 0;
    }
    // Compared as floats, the height never passes through an int it may not fit.
    const float units = std::floor(height);
    return units < static_cast<float>(requested) ? static_cast<int>(units) : requested;
}

void DrawDivisionLines(VornRendererInterface& renderer, const AABB2& area, int count, const Rgba& color)
{
    const float height = area.GetSize().y;
    const int lines = GetDrawableDivisionLineCount(count, height);
    for (int line = 1; line <= lines; ++line) {
        const float y = area.minY + static_cast<float>(line) * height / static_cast<float>(lines + 1);
        renderer.DrawLine(Vector2(area.minX, y), Vector2(area.maxX, y), color, color, DIVISION_LINE_WIDTH, false);
    }
}

void ReportUndrawableDivisionLines(const BaseWidget& widget, const char* property, int requested, float height,
                                   int& lastReported)
{
    // A plot squeezed below a unit (while it is laid out or animated) is no fault of the count.
    const int drawable = GetDrawableDivisionLineCount(requested, height);
    if (requested <= drawable || !(height >= 1.0f) || requested == lastReported) {
        return;
    }
    lastReported = requested;
    ConsolePrintfColored(ConsoleColors::ERROR_RED, UNDRAWABLE_LINES_MESSAGE, GetUIWidgetTypeName(widget.GetType()),
                         widget.GetName().c_str(), property, requested, drawable);
}

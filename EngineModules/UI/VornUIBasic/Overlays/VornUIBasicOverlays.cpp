// The UI module's two developer overlays, drawn over the interface at the end of every frame while the
// developer features are on: the window-stack overlay (the windows of the root window's stack and the
// layout counters) and the verbose widget overlay (the widgets under the pointer, and the marker of the
// located widget). Both only read the widgets; they change nothing but the counters and their own layout.
#include "UI/VornUIBasic/VornUIBasic.h"

#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Media/FontDescriptor.h"
#include "Core/Text/StringUtilities.h"
#include "Core/VornCore.h"
#include "Motion/Animation/PropertyAnimationInstance.h"
#include "UI/VornUIBasic/Containers/ContainerWidget.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Debugging/WidgetDebugColors.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr Rgba BOX_BACKGROUND{0, 0, 0, 200};
constexpr Rgba DARK_GREY{64, 64, 64, 255};
constexpr Rgba GREEN{0, 255, 0, 255};
constexpr Rgba LIGHT_BLUE{128, 128, 255, 255};
constexpr Rgba RED{255, 0, 0, 255};

// Both boxes ask for this font at the line height of 14, each through a new FontDescriptor;
// without it a box gets its background but no text.
constexpr const char* FONT_NAME = "MainFont";
constexpr float LINE_HEIGHT = 14.0f;
constexpr float COUNTER_LINE_HEIGHT = 12.0f;
// Its x is the width of every box (PlaceOverlayBox reads it), and its y is the top of the first
// box; RenderDeveloperOverlays restores it at the start of each frame.
constexpr Vector2 TEXT_CURSOR_START{500.0f, 0.0f};

// The stack box holds its title, a line per window and the counters: (n + 3) lines of 14 and 96 more.
constexpr float STACK_BOX_EXTRA_HEIGHT = 96.0f;
constexpr int STACK_BOX_EXTRA_LINES = 3;
// The verbose box starts this far below the cursor, which the stack box left at its last line.
constexpr float VERBOSE_BOX_GAP = 40.0f;
constexpr int VERBOSE_BOX_EXTRA_LINES = 3;

// By a window's stack status.
constexpr Rgba STACK_STATUS_COLORS[] = {GREEN, LIGHT_BLUE, RED, DEBUG_GREY};

constexpr const char* STACK_TITLE = "Root Window Stack";
constexpr const char* STACK_WINDOW_LINE = "#%04d %s %s (%s)";
constexpr const char* VERBOSE_HEADER_LINE = "# updated: %d           Cursor at: %3.0f,%3.0f";
constexpr const char* VERBOSE_LEGEND_LINE =
    "(d)isabled, (a)nimating, (t)ransparent=green, (v)irtual=blue, (f)ocused=red";
// Handle, whole update milliseconds, own update milliseconds with three decimals, then the
// ancestor indent, type, name, state and finally the flag letters.
constexpr const char* VERBOSE_WIDGET_LINE = "#%04d %03dms (self: %07.3f) %s%s (%s:%s) %s";
constexpr const char* INDENT_PER_ANCESTOR = "   ";
constexpr const char* INDENT_END = "+-";

// One counter line holds its format and a pointer to the UILayoutCallCounters member it prints, so
// the counters are written by walking LAYOUT_COUNTER_LINES.
struct LayoutCounterLine
{
    const char* format;
    int UILayoutCallCounters::*counter;
};
constexpr LayoutCounterLine LAYOUT_COUNTER_LINES[] = {
    {"%05d calls to SetParentBounds()", &UILayoutCallCounters::setParentBounds},
    {"%05d calls to SetBounds()", &UILayoutCallCounters::setBounds},
    {"%05d calls to ComputeSize()", &UILayoutCallCounters::computeSize},
    {"%05d calls to ComputeBounds()", &UILayoutCallCounters::computeBounds},
    {"%05d calls to CheckBounds()", &UILayoutCallCounters::checkBounds},
    {"%05d calls to LayOutChildren()", &UILayoutCallCounters::layOutChildren},
    {"%05d total dirty widgets", &UILayoutCallCounters::dirtyWidgets},
};

// The located widget's marker: four lines from fixed points of a 1024 x 640 screen to its corners, then
// its outline. The points stay where they are on screens of other sizes.
constexpr float MARKER_LINE_WIDTH = 2.0f;
constexpr float MARKER_OUTLINE_WIDTH = 3.0f;
constexpr Vector2 MARKER_TOP_LEFT_START{0.0f, 0.0f};
constexpr Vector2 MARKER_TOP_RIGHT_START{1024.0f, 0.0f};
constexpr Vector2 MARKER_BOTTOM_RIGHT_START{1024.0f, 640.0f};
constexpr Vector2 MARKER_BOTTOM_LEFT_START{0.0f, 640.0f};

// Writes the lines of one box from its top-left corner down, each line starting at the box's left edge and
// centred on its y (the renderer's "right" alignment starts a text at the position).
class OverlayPen
{
public:
    // The pen starts at the box's top-left corner. The first Write moves down before drawing, so
    // the first line is centred one advance below the top.
    OverlayPen(VornRendererInterface& renderer, BitmapFont* font, const AABB2& box)
        : m_renderer(renderer), m_font(font), m_x(box.minX), m_y(box.minY)
    {}

    // The line's y is the previous one's plus the advance.
    void Write(float advance, const std::string& text, float height, const Rgba& color)
    {
        m_y += advance;
        m_renderer.DrawText(m_font, Vector2(m_x, m_y), text, height, color, VALIGN_CENTER, HALIGN_RIGHT);
    }
    Vector2 GetPosition() const { return Vector2(m_x, m_y); }

private:
    VornRendererInterface& m_renderer;
    BitmapFont* m_font;
    float m_x;
    float m_y;
};

// Returns the part after the whole seconds: 3.75 gives 0.75. Using floor keeps the result in [0,
// 1) for negative times too.
double FractionalPart(double seconds)
{
    return seconds - std::floor(seconds);
}

// White fading to black over the first half of each second of real time, invisible over the second half.
Rgba GetLocatedWidgetMarkerColor()
{
    const double fraction = FractionalPart(GetSecondsNow());
    Rgba color = DEBUG_WHITE;
    if (fraction > 0.5) {
        color.a = 0;
        return color;
    }
    // At fraction 0.25 the level is 1 - 0.5 = 0.5, a mid grey; at exactly 0.5 it reaches black,
    // still opaque.
    const float level = std::clamp(static_cast<float>(1.0 - 2.0 * fraction), 0.0f, 1.0f);
    color.SetFromFloats(level, level, level, 1.0f);
    return color;
}

bool IsAnimationRunning(const BaseWidget& widget)
{
    // Either the playing state animation or the overlay animation counts as running; a null one is
    // skipped.
    const PropertyAnimationInstance* state = widget.GetAnimator().GetPlayingStateAnimation();
    const PropertyAnimationInstance* overlay = widget.GetAnimator().GetOverlayAnimation();
    return (state && state->IsRunning()) || (overlay && overlay->IsRunning());
}

bool IsFocusState(UIState state)
{
    // Covers every state numbered from UI_STATE_GAINING_FOCUS to UI_STATE_ACTIVATED, both
    // included, so this depends on the order of UIState.
    return state >= UI_STATE_GAINING_FOCUS && state <= UI_STATE_ACTIVATED;
}

bool IsVirtualContainer(const BaseWidget& widget)
{
    // The id is looked up once. A container without the Virtual property, or with it set to false,
    // is not virtual, and a widget that is not a ContainerWidget never is.
    static const PropertyId s_virtualId = GetPropertyId("Virtual");
    bool isVirtual = false;
    return dynamic_cast<const ContainerWidget*>(&widget) && widget.GetProperty<bool>(s_virtualId, &isVirtual) &&
           isVirtual;
}

// The colour of a widget's line and its flag letters.
struct WidgetFlags
{
    Rgba color = DEBUG_GREY;
    std::string letters;
};

WidgetFlags GetWidgetFlags(const BaseWidget& widget, const BaseWidget* locatedWidget)
{
    WidgetFlags flags;
    // The widget counts as disabled when either its own flag or enabledByParent is off; dark grey
    // then replaces the base grey before the other flags tint it.
    if (!(widget.GetFlags().enabled && widget.GetFlags().enabledByParent)) {
        flags.color = DARK_GREY;
        flags.letters += "d";
    }
    if (IsAnimationRunning(widget)) {
        // Pulses towards white twice a second of application time.
        const float cycle = static_cast<float>(FractionalPart(2.0 * GetApplicationClockSeconds()));
        // The cycle value is squared, so the pull eases in: three quarters into a half-second
        // cycle, the colour moves 0.5625 of the way to white.
        flags.color.InterpolateTowards(DEBUG_WHITE, cycle * cycle);
        flags.letters += "a";
    }
    // Each flag sets one channel to full and adds its letter. The letters therefore come in the
    // order d, a, t, v, f, W, and a widget with several flags mixes their channels.
    if (widget.IsTransparent()) {
        flags.color.g = 255;
        flags.letters += "t";
    }
    if (IsVirtualContainer(widget)) {
        flags.color.b = 255;
        flags.letters += "v";
    }
    if (IsFocusState(widget.GetState())) {
        flags.color.r = 255;
        flags.letters += "f";
    }
    if (!widget.IsVisible()) {
        flags.color.a = 128;
    }
    if (&widget == locatedWidget) {
        flags.letters += "W";
    }
    return flags;
}

std::string GetAncestorIndent(const BaseWidget& widget)
{
    std::string indent;
    // Adds three spaces per ancestor up to the root, then "+-": a widget with two ancestors gets
    // six spaces before "+-".
    for (const BaseWidget* ancestor = widget.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        indent += INDENT_PER_ANCESTOR;
    }
    return indent + INDENT_END;
}

std::string DescribeWidget(const BaseWidget& widget, const std::string& letters)
{
    // Update times are kept in seconds: an update of 0.0123 s shows as 012ms, and an own update of
    // 0.0123 s as self: 012.300.
    return Stringf(VERBOSE_WIDGET_LINE, widget.GetHandle(),
                   static_cast<int>(widget.GetUpdateTiming().updateSeconds * 1000.0),
                   widget.GetUpdateTiming().ownUpdateSeconds * 1000.0, GetAncestorIndent(widget).c_str(),
                   GetUIWidgetTypeName(widget.GetType()), widget.GetName().c_str(),
                   GetVornUINameForState(widget.GetState()), letters.c_str());
}

void OutlineWidgets(VornRendererInterface& renderer, const std::vector<BaseWidget*>& widgets)
{
    for (const BaseWidget* widget : widgets) {
        // Each outline is drawn in the widget's own space under its world transform, so rotated or
        // scaled widgets are outlined as drawn; the pop restores the caller's matrix.
        renderer.PushMatrix();
        renderer.MultMatrix(widget->GetRenderTransforms().world);
        renderer.DrawRect(widget->GetAnimatedBounds(), RED, false, 0.0f, 1.0f, 0);
        renderer.PopMatrix();
    }
}

void DrawLocatedWidgetMarker(VornRendererInterface& renderer, const BaseWidget& widget, const Rgba& color)
{
    const AABB2 bounds = widget.GetAnimatedBounds();
    const Vector2 ends[] = {Vector2(bounds.minX, bounds.minY), Vector2(bounds.maxX, bounds.minY),
                            Vector2(bounds.maxX, bounds.maxY), Vector2(bounds.minX, bounds.maxY)};
    const Vector2 starts[] = {MARKER_TOP_LEFT_START, MARKER_TOP_RIGHT_START, MARKER_BOTTOM_RIGHT_START,
                              MARKER_BOTTOM_LEFT_START};
    for (int corner = 0; corner < 4; ++corner) {
        renderer.DrawLine(starts[corner], ends[corner], color, color, MARKER_LINE_WIDTH, false);
    }
    renderer.DrawRect(bounds, color, false, 0.0f, MARKER_OUTLINE_WIDTH, 0);
}

void WriteStackWindowLines(OverlayPen& pen, const std::vector<WindowWidget*>& windows)
{
    for (const WindowWidget* window : windows) {
        // The clamp keeps the index within the four STACK_STATUS_COLORS; a status of 7 shows as 3,
        // in DEBUG_GREY.
        const int status = std::clamp(static_cast<int>(window->GetStackStatus()), 0, 3);
        pen.Write(LINE_HEIGHT,
                  Stringf(STACK_WINDOW_LINE, window->GetHandle(), WINDOW_STACK_STATE_NAMES[status],
                          window->GetName().c_str(), GetVornUINameForState(window->GetState())),
                  LINE_HEIGHT, STACK_STATUS_COLORS[status]);
    }
}

void WriteLayoutCounterLines(OverlayPen& pen, const UILayoutCallCounters& counters)
{
    for (const LayoutCounterLine& line : LAYOUT_COUNTER_LINES) {
        pen.Write(COUNTER_LINE_HEIGHT, Stringf(line.format, counters.*line.counter), COUNTER_LINE_HEIGHT, DEBUG_GOLD);
    }
}

void WriteWidgetLines(OverlayPen& pen, const std::vector<BaseWidget*>& widgets, const BaseWidget* locatedWidget)
{
    for (const BaseWidget* widget : widgets) {
        const WidgetFlags flags = GetWidgetFlags(*widget, locatedWidget);
        pen.Write(LINE_HEIGHT, DescribeWidget(*widget, flags.letters), LINE_HEIGHT, flags.color);
    }
}

} // namespace

void VornUIBasic::RenderDeveloperOverlays()
{
    if (!VornCore::AreDeveloperFeaturesOn() || !m_rootWindow) {
        return;
    }
    // The cursor goes back to its start so that each frame's boxes are placed from the same point;
    // the stack box then moves its y down, and the verbose box starts below that.
    m_overlayTextCursor = TEXT_CURSOR_START;
    RenderRootWindowStackOverlay();
    RenderVerboseWidgetOverlay();
}

// The side is chosen anew for every box, so a preference set by event lasts until the next box.
AABB2 VornUIBasic::PlaceOverlayBox(VornRendererInterface& renderer, float top, float height)
{
    const float screenWidth = static_cast<float>(GetUIScreenSize().x);
    const float width = m_overlayTextCursor.x;
    // The box goes to the side away from the pointer. On a 1024-wide screen with the pointer at x
    // 300, 512 > 300 picks the right side and a box from 524 to 1024 for the width of 500; with
    // the pointer at 700 the box spans 0 to 500.
    m_stackOverlayHorizontalAlignment = screenWidth * 0.5f > m_pointerPosition.x ? HALIGN_RIGHT : HALIGN_LEFT;
    const float left = m_stackOverlayHorizontalAlignment == HALIGN_RIGHT ? screenWidth - width : 0.0f;
    const AABB2 box(left, top, left + width, top + height);
    renderer.DrawRect(box, BOX_BACKGROUND, true, 0.0f, 1.0f, 0);
    return box;
}

void VornUIBasic::RenderRootWindowStackOverlay()
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    // A stack overlay mode of 0 leaves out the stack box, and the layout counters go on counting.
    if (!m_rootWindow || m_stackOverlayMode == 0 || !renderer) {
        return;
    }
    std::vector<WindowWidget*> windows;
    m_rootWindow->CollectStackWindows(windows);
    // With 5 windows the box is (5 + 3) * 14 + 96 = 208 high.
    const float height = static_cast<float>(static_cast<int>(windows.size()) + STACK_BOX_EXTRA_LINES) * LINE_HEIGHT +
                         STACK_BOX_EXTRA_HEIGHT;
    const AABB2 box = PlaceOverlayBox(*renderer, m_overlayTextCursor.y, height);
    // Made anew every frame, like the texts.
    FontDescriptor font(FONT_NAME, static_cast<int>(LINE_HEIGHT), false, false);
    // Without the font the box stays empty and the counters are not reset, so they keep counting
    // into the next frame that draws the box.
    if (!font.GetFont()) {
        return;
    }
    OverlayPen pen(*renderer, font.GetFont(), box);
    pen.Write(LINE_HEIGHT, STACK_TITLE, LINE_HEIGHT, DEBUG_WHITE);
    WriteStackWindowLines(pen, windows);
    UILayoutCallCounters& counters = UIContext::Get().GetFrame().layoutCounters;
    WriteLayoutCounterLines(pen, counters);
    m_overlayTextCursor.y += pen.GetPosition().y;
    // The counters are zeroed after they are shown, so each display holds the calls made since the
    // box was last drawn.
    counters = UILayoutCallCounters();
}

void VornUIBasic::RenderVerboseWidgetOverlay()
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!m_rootWindow || !renderer) {
        return;
    }
    renderer->PushMatrix();
    Rgba locateColor = DEBUG_WHITE;
    // A handle whose widget no longer lives gives null, and then no marker is drawn.
    BaseWidget* locatedWidget =
        m_locatedWidgetHandle != UI_HANDLE_NONE ? FindLiveWidgetByHandle(m_locatedWidgetHandle) : nullptr;
    if (locatedWidget) {
        // The marker's colour is taken once, so its lines and its outline blink together.
        locateColor = GetLocatedWidgetMarkerColor();
    }
    // Mode 1 lists and outlines the widgets under the pointer, and a mode above 1 lists them
    // without outlines. The located widget's marker is drawn whatever the mode.
    if (m_stackOverlayMode > 0) {
        DrawWidgetsUnderPointer(*renderer, locatedWidget);
    }
    if (locatedWidget) {
        DrawLocatedWidgetMarker(*renderer, *locatedWidget, locateColor);
    }
    renderer->PopMatrix();
}

void VornUIBasic::DrawWidgetsUnderPointer(VornRendererInterface& renderer, BaseWidget* locatedWidget)
{
    // Only widgets updated this frame are candidates.
    const std::vector<BaseWidget*> widgets = CollectWidgetsUnderPointer(m_pointerPosition);
    // The box holds the header and legend, one line per widget and one spare: 4 widgets give (4 +
    // 3) * 14 = 98.
    const float height = static_cast<float>(static_cast<int>(widgets.size()) + VERBOSE_BOX_EXTRA_LINES) * LINE_HEIGHT;
    const AABB2 box = PlaceOverlayBox(renderer, m_overlayTextCursor.y + VERBOSE_BOX_GAP, height);
    FontDescriptor font(FONT_NAME, static_cast<int>(LINE_HEIGHT), false, false);
    if (!font.GetFont()) {
        return;
    }
    OverlayPen pen(renderer, font.GetFont(), box);
    pen.Write(LINE_HEIGHT,
              Stringf(VERBOSE_HEADER_LINE, static_cast<int>(UIContext::Get().GetFrame().updatedWidgets.size()),
                      m_pointerPosition.x, m_pointerPosition.y),
              LINE_HEIGHT, DEBUG_GOLD);
    pen.Write(LINE_HEIGHT, VERBOSE_LEGEND_LINE, LINE_HEIGHT, DEBUG_WHITE);
    if (m_stackOverlayMode == 1) {
        OutlineWidgets(renderer, widgets);
    }
    WriteWidgetLines(pen, widgets, locatedWidget);
    // The whole cursor, x included, moves to the last line written; the next frame's
    // RenderDeveloperOverlays resets it.
    m_overlayTextCursor = pen.GetPosition();
}

std::vector<BaseWidget*> CollectWidgetsUnderPointer(const Vector2& pointer)
{
    std::vector<BaseWidget*> found;
    // The list keeps the order of updatedWidgets, which is the order in which the widget lines
    // appear.
    for (BaseWidget* widget : UIContext::Get().GetFrame().updatedWidgets) {
        if (WidgetHoldsScreenPoint(*widget, pointer)) {
            found.push_back(widget);
        }
    }
    return found;
}

bool WidgetHoldsScreenPoint(const BaseWidget& widget, const Vector2& point)
{
    // The screen point is taken into the widget's local space by the inverse world transform, so
    // the test matches how the widget was drawn.
    return widget.ContainsPoint(TransformPoint(point, widget.GetRenderTransforms().worldInverse));
}

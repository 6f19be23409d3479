/*
 * Implements the colour picker's layout, input and drawing around one list of points held as hue,
 * saturation, value and alpha. Property callbacks and mouse or key input change that list, then
 * either mark it dirty or rebuild it at once. RebuildColorPoints numbers the points and places
 * every marker and handle from the layout SetBounds computed. Pointer moves go through
 * TrackPointer, which updates the hovered handle or, once HandleInputEvent has started a drag,
 * turns movement into component changes. Changes made by input fire ColorPickerColorChangedEvent,
 * and Draw rebuilds stale points before painting.
 */
#include "UI/VornUIBasic/Editors/ColorPickerWidget.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Properties/TypedProperty.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* COLOR_PICKER_CLASS_NAME = "ColorPickerWidget";
constexpr float COLOR_PICKER_TINT_GRADIENT = 0.2f;
constexpr const char* COLOR_PICKER_FONT_NAME = "MainFont";
constexpr float COLOR_PICKER_TEXT_HEIGHT = 10.0f;
// Below this size in either direction the graph is not drawn.
constexpr float SMALLEST_DRAWN_PICKER_GRAPH = 50.0f;
// A marker's box reaches this far each way; a handle's box this far up and down, and sideways too when
// several points share a bar.
constexpr float PICKER_HANDLE_REACH = 4.0f;
// The handle of a lone point spans this share of the bar's width each side.
constexpr float LONE_HANDLE_WIDTH_SHARE = 0.66f;
// A pointer movement this small in both directions is no drag step.
constexpr float PICKER_DRAG_DEADBAND = 0.0001f;
// When no graph texture is set, the graph is built from this many vertical gradient strips.
constexpr int HUE_STRIPS = 10;
// Guide lines and texts stand this far beyond the graph.
constexpr float GUIDE_OVERHANG = 4.0f;
constexpr int PICKER_RIGHT_MOUSE_BUTTON = 2;
constexpr int PICKER_CHARACTER_BACKSPACE = 8;
constexpr int PICKER_CHARACTER_FULL_STOP = 46;
constexpr Rgba PICKER_WHITE{255, 255, 255, 255};
constexpr Rgba PICKER_YELLOW{255, 255, 0, 255};
constexpr Rgba PICKER_MARKER{100, 14, 39, 255};
constexpr Rgba PICKER_CHECKER{0, 0, 0, 128};
constexpr Rgba PICKER_OPAQUE_BLACK{0, 0, 0, 255};
constexpr Rgba PICKER_CLEAR_BLACK{0, 0, 0, 0};
constexpr Rgba PICKER_MODE_BOX{64, 64, 64, 255};
constexpr Rgba PICKER_GUIDE{128, 128, 128, 160};

// Each row gives a group, name, type, default text, a flag and a callback kind. Only the colour,
// interval and maximum-count rows name a callback; the others are read where they are used.
constexpr UIPropertyRow COLOR_PICKER_PROPERTIES[] = {
    {"ColorPicker", "ColorPickerRgba", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, CALLBACK_RGBA},
    {"ColorPicker", "ColorPickerRgbaInterval", PROPERTY_TYPE_RGBA_INTERVAL, "255,255,255,255~255,255,255,255", 0,
     CALLBACK_RGBA_INTERVAL},
    {"ColorPicker", "ColorPickerMaxNumberOfColors", PROPERTY_TYPE_INT, "1", 0, CALLBACK_INT},
    {"ColorPicker", "ColorPickerColorChangedEvent", PROPERTY_TYPE_STRING, "", 0, 0},
    {"ColorPicker", "ColorPickerForegroundColor", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"ColorPicker", "ColorPickerBackgroundTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"ColorPicker", "ColorPickerHueValueGraphTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"ColorPicker", "ColorPickerBackgroundColor", PROPERTY_TYPE_RGBA, "0,0,0,255", 0, 0},
    {"ColorPicker", "ColorPickerGraphBorderColor", PROPERTY_TYPE_RGBA, "128,128,128,255", 0, 0},
    {"ColorPicker", "ColorPickerGraphBorderThickness", PROPERTY_TYPE_FLOAT, "1", 0, 0},
    {"ColorPicker", "ColorPickerRenderBackground", PROPERTY_TYPE_BOOL, "false", 0, 0},
};

// Seeds the result from opaque white before SetFromHSV writes the hue, saturation and value.
Rgba PickerHsvColor(float hue, float saturation, float value)
{
    Rgba color = PICKER_WHITE;
    color.SetFromHSV(hue, saturation, value);
    return color;
}

// A share along a side held to [0, 1]; 0 along a side without length.
float PickerFraction(float offset, float length)
{
    return length > 0.0f ? std::clamp(offset / length, 0.0f, 1.0f) : 0.0f;
}

// The colour's text form from GetTypeNameAndValueString, sent as the event's
// OnActivationEventNameProperty.
std::string PickerColorText(const Rgba& color)
{
    std::string text;
    GetTypeNameAndValueString(color, nullptr, text);
    return text;
}

void DrawOutline(VornRendererInterface& renderer, const AABB2& box, const Rgba& color)
{
    renderer.DrawRect(box, color, false, 0.0f, 1.0f, 0);
}

// Without a font only the text is skipped; the lines and outlines around it are still drawn.
void DrawPickerText(VornRendererInterface& renderer, BitmapFont* font, const Vector2& point, const std::string& text,
                    const Rgba& color, VerticalAlignment vertical, HorizontalAlignment horizontal)
{
    if (font) {
        renderer.DrawText(font, point, text, COLOR_PICKER_TEXT_HEIGHT, color, vertical, horizontal);
    }
}

// Truncates to an integer on the 0-255 scale, so 0.5 shows as 127 and 1.0 as 255.
std::string ComponentText(float component)
{
    return Stringf("%d", static_cast<int>(component * 255.0f));
}

} // namespace

// Registers the base widget's defaults first, then the picker's rows, then its own TintGradient
// and a 300 by 350 size. With that size SetBounds yields a 150 by 150 graph, above the 50 that
// Draw needs.
WidgetClassDefaults& ColorPickerWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    BaseWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : COLOR_PICKER_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<float>("TintGradient", COLOR_PICKER_TINT_GRADIENT);
    record.defaults.Set<Vector2>("Size", Vector2(300.0f, 350.0f));
    return record;
}

ColorPickerWidget::ColorPickerWidget(const std::string& name, BaseWidget* parent)
    : BaseWidget(name, *FindWidgetClassDefaults(COLOR_PICKER_CLASS_NAME), parent, UI_WIDGET_TYPE_COLOR_PICKER)
{}

// The mode box mirrors the swatch below the graph.
void ColorPickerWidget::SetBounds(const AABB2& bounds)
{
    // Any bounds change invalidates every handle position, so the points are re-placed on the next
    // rebuild.
    BaseWidget::SetBounds(bounds);
    m_colorPointsDirty = true;
    const Vector2 size = bounds.GetSize();
    const Vector2 centre = bounds.GetCenter();
    // Every part is scaled from the shorter side. For the default 300 by 350 this gives side 300,
    // quarter 75, eighth 37.5 and three-sixteenths 56.25. That makes a 150 square graph, bars
    // 18.75 wide and 200 tall, and a 150 by 18.75 swatch and mode box.
    const float side = std::min(size.x, size.y);
    const float quarter = side / 4.0f;
    const float eighth = side / 8.0f;
    const float threeSixteenths = 3.0f * side / 16.0f;
    m_graphBounds = AABB2(centre.x - quarter, centre.y - quarter, centre.x + quarter, centre.y + quarter);
    m_graphSize = m_graphBounds.GetSize();
    // The bars are inset from the widget's left and right edges and span its height minus a
    // quarter of the short side at each end, so on a tall widget they are taller than the graph.
    m_alphaBarBounds =
        AABB2(bounds.minX + eighth, bounds.minY + quarter, bounds.minX + threeSixteenths, bounds.maxY - quarter);
    m_saturationBarBounds =
        AABB2(bounds.maxX - threeSixteenths, bounds.minY + quarter, bounds.maxX - eighth, bounds.maxY - quarter);
    m_barSize = m_saturationBarBounds.GetSize();
    m_swatchBounds = AABB2(centre.x - quarter, bounds.minY + eighth, centre.x + quarter, bounds.minY + threeSixteenths);
    m_modeBoxBounds =
        AABB2(centre.x - quarter, bounds.maxY - threeSixteenths, centre.x + quarter, bounds.maxY - eighth);
}

// The colour's own alpha is not read, so every new point starts fully opaque. Its index stays -1
// until RebuildColorPoints numbers it.
ColorPickerWidget::ColorPoint ColorPickerWidget::MakeColorPoint(const Rgba& color)
{
    ColorPoint point;
    color.GetHSV(point.hue, point.saturation, point.value);
    point.alpha = 1.0f;
    return point;
}

// After the list changes, hover indices could name erased or moved points, so all three are
// cleared and any press or drag is ended.
void ColorPickerWidget::ForgetHoveredPoints()
{
    m_hoveredMarkerIndex = -1;
    m_hoveredAlphaIndex = -1;
    m_hoveredSaturationIndex = -1;
    EndPointerGesture();
}

// A zero last position is what DragHandle reads as no drag under way.
void ColorPickerWidget::OnPointerGestureEnded()
{
    m_dragMode = DragMode::NOT_DRAGGING;
    m_lastPointerPosition = Vector2(0.0f, 0.0f);
}

void ColorPickerWidget::RgbaCallback(const std::string& name, const Rgba& value)
{
    if (name != "ColorPickerRgba") {
        return;
    }
    // Replaces every point with one, whatever the maximum count.
    m_colorPoints.assign(1, MakeColorPoint(value));
    ForgetHoveredPoints();
    m_colorPointsDirty = true;
}

void ColorPickerWidget::RgbaIntervalCallback(const std::string& name, const RgbaInterval& value)
{
    if (name != "ColorPickerRgbaInterval") {
        return;
    }
    // Raises the maximum to two in the widget's own properties, so the interval's second end can
    // be shown or later added by a click.
    GetPropertyStore().GetOwnProperties().Set<int>("ColorPickerMaxNumberOfColors", 2);
    m_colorPoints.assign(1, MakeColorPoint(value.min));
    // Equal ends collapse into one point, which FireColorChangedEvent still reports as an interval
    // holding that colour twice.
    if (!HaveEqualRgbaChannels(value.min, value.max)) {
        m_colorPoints.push_back(MakeColorPoint(value.max));
    }
    ForgetHoveredPoints();
    m_colorPointsDirty = true;
}

void ColorPickerWidget::IntCallback(const std::string& name, int value)
{
    // Only marks the points for a rebuild; no point is added or removed here.
    if (name == "ColorPickerMaxNumberOfColors") {
        m_colorPointsDirty = true;
        return;
    }
    BaseWidget::IntCallback(name, value);
}

Rgba ColorPickerWidget::GetRgbaFromIndex(int colorPointIndex) const
{
    VORN_ASSERT_AS(colorPointIndex >= 0 && colorPointIndex < static_cast<int>(m_colorPoints.size()),
                   "colorPointIndex >= 0 && colorPointIndex < (int)m_colorPoints.size()",
                   "ColorPickerWidget::GetRgbaFromIndex", "Index out of range.");
    const ColorPoint& point = m_colorPoints[colorPointIndex];
    // Converts from HSV on each call; the points themselves never store an Rgba.
    Rgba color = PickerHsvColor(point.hue, point.saturation, point.value);
    color.ScaleAlpha(point.alpha);
    return color;
}

void ColorPickerWidget::UpdateColorPointHandles(ColorPoint& point) const
{
    // A lone point's handles sit in the middle of each bar, with boxes reaching 0.66 of the bar
    // width each way. With two points, the first sits on each bar's min edge and the second on its
    // max edge, with 4-unit boxes. For example, an 18.75-wide bar puts a lone handle at minX +
    // 9.375 with a box about 12.4 each side.
    const bool lone = m_colorPoints.size() == 1;
    const float sideReach = lone ? LONE_HANDLE_WIDTH_SHARE * m_barSize.x : PICKER_HANDLE_REACH;
    const float loneShift = lone ? m_barSize.x / 2.0f : 0.0f;
    // Hue runs left to right across the graph, and value 1 sits at minY while value 0 sits at
    // maxY. So hue 0.5 with value 0.25 on a 150 graph lands 75 across and 112.5 down from minY.
    point.marker.position =
        Vector2(m_graphBounds.minX + m_graphSize.x * point.hue, m_graphBounds.maxY - m_graphSize.y * point.value);
    point.marker.box =
        AABB2(point.marker.position.x - PICKER_HANDLE_REACH, point.marker.position.y - PICKER_HANDLE_REACH,
              point.marker.position.x + PICKER_HANDLE_REACH, point.marker.position.y + PICKER_HANDLE_REACH);
    auto placeOnBar = [&](Handle& handle, const AABB2& bar, float share) {
        const float x = (point.index == 0 ? bar.minX : bar.maxX) + loneShift;
        // Share 1 sits at the bar's minY end, matching the graph's value direction.
        handle.position = Vector2(x, bar.maxY - m_barSize.y * share);
        handle.box = AABB2(x - sideReach, handle.position.y - PICKER_HANDLE_REACH, x + sideReach,
                           handle.position.y + PICKER_HANDLE_REACH);
    };
    placeOnBar(point.alphaHandle, m_alphaBarBounds, point.alpha);
    placeOnBar(point.saturationHandle, m_saturationBarBounds, point.saturation);
}

void ColorPickerWidget::RebuildColorPoints()
{
    // Renumbers the points so each index equals its position, which HoverHandle and the per-index
    // drawing rely on after an erase.
    for (size_t index = 0; index < m_colorPoints.size(); ++index) {
        ColorPoint& point = m_colorPoints[index];
        point.index = static_cast<int>(index);
        UpdateColorPointHandles(point);
        point.hovered = false;
    }
    m_colorPointsDirty = false;
}

void ColorPickerWidget::FireColorChangedEvent()
{
    // The property id is looked up once and shared by every picker.
    static const PropertyId s_maxId = GetPropertyId("ColorPickerMaxNumberOfColors");
    const int maxColors = ReadProperty<int>(s_maxId);
    NamedProperties properties;
    // With a maximum of one, only the first point is reported, as an Rgba. With two, an interval
    // is reported, whose ends are both the first point when only one point exists.
    if (!m_colorPoints.empty() && maxColors == 1) {
        const Rgba color = GetRgbaFromIndex(0);
        properties.Set<Rgba>("Rgba", color);
        properties.Set<std::string>("OnActivationEventNameProperty", PickerColorText(color));
    } else if (!m_colorPoints.empty() && maxColors == 2) {
        const Rgba first = GetRgbaFromIndex(0);
        const RgbaInterval interval(first, m_colorPoints.size() == 2 ? GetRgbaFromIndex(1) : first);
        std::string text;
        GetTypeNameAndValueString(interval, nullptr, text);
        properties.Set<RgbaInterval>("RgbaInterval", interval);
        properties.Set<std::string>("OnActivationEventNameProperty", text);
    }
    // Any other maximum, or an empty list, still fires the event but with no colour keys.
    FireWidgetEventWithPointer("ColorPickerColorChangedEvent", "", properties);
}

bool ColorPickerWidget::AddColorPointAtPointer(const Vector2& point)
{
    static const PropertyId s_maxId = GetPropertyId("ColorPickerMaxNumberOfColors");
    // A click on an existing marker, or one made while the list is full, adds nothing.
    if (m_hoveredMarkerIndex != -1 || static_cast<int>(m_colorPoints.size()) >= ReadProperty<int>(s_maxId)) {
        return false;
    }
    ColorPoint added;
    // The pointer's graph position is turned back into hue and value by inverting the marker
    // placement, clamped so a click on the graph's edge gives exactly 0 or 1. Saturation and alpha
    // keep their default of 1.
    added.hue = PickerFraction(point.x - m_graphBounds.minX, m_graphSize.x);
    added.value = PickerFraction(m_graphBounds.maxY - point.y, m_graphSize.y);
    m_colorPoints.push_back(added);
    // The rebuild matters beyond the new point: going from one point to two moves the first
    // point's handles from the bars' centres to their min edges.
    ForgetHoveredPoints();
    RebuildColorPoints();
    FireColorChangedEvent();
    return true;
}

bool ColorPickerWidget::DeleteHoveredColorPoint()
{
    // The marker hover is cleared even when the deletion is refused.
    const int hovered = m_hoveredMarkerIndex;
    m_hoveredMarkerIndex = -1;
    // The last remaining point is never deleted.
    if (m_colorPoints.size() < 2 || hovered < 0 || hovered >= static_cast<int>(m_colorPoints.size())) {
        return false;
    }
    m_colorPoints.erase(m_colorPoints.begin() + hovered);
    ForgetHoveredPoints();
    RebuildColorPoints();
    FireColorChangedEvent();
    return true;
}

bool ColorPickerWidget::HandlePointerMoveEvent(const Vector2& point)
{
    if (!IsVisible()) {
        return false;
    }
    // Hidden pickers ignore movement; visible ones pass the position, in the picker's own space,
    // to TrackPointer.
    return RoutePointerMoveToOwnSpace(point, [this](const Vector2& local) { return TrackPointer(local); });
}

bool ColorPickerWidget::TrackPointer(const Vector2& point)
{
    // Without focus the picker neither hovers nor drags.
    if (!FollowPointerWithFocus(point)) {
        return false;
    }
    switch (m_dragMode) {
    case DragMode::NOT_DRAGGING:
        // Handles are tried marker first, then alpha, then saturation, and the first hit ends the
        // search. So a marker that overlaps a bar handle wins.
        if (!HoverHandle(HandleKind::MARKER, point) && !HoverHandle(HandleKind::ALPHA, point)) {
            HoverHandle(HandleKind::SATURATION, point);
        }
        break;
    case DragMode::DRAGGING_MARKER:
        DragHandle(HandleKind::MARKER, point);
        break;
    case DragMode::DRAGGING_ALPHA:
        DragHandle(HandleKind::ALPHA, point);
        break;
    case DragMode::DRAGGING_SATURATION:
        DragHandle(HandleKind::SATURATION, point);
        break;
    // While a click on the empty graph is pending, movement changes nothing. The hover indices
    // therefore stay clear, and the release still reaches HandleInputOffPoints.
    case DragMode::PRESS_PENDING:
        break;
    }
    return true;
}

// Returned by reference, so HoverHandle and DragHandle can both read and reset the index kept for
// that handle kind.
int& ColorPickerWidget::HoveredIndexOf(HandleKind kind)
{
    if (kind == HandleKind::MARKER) {
        return m_hoveredMarkerIndex;
    }
    return kind == HandleKind::ALPHA ? m_hoveredAlphaIndex : m_hoveredSaturationIndex;
}

bool ColorPickerWidget::HoverHandle(HandleKind kind, const Vector2& point)
{
    auto boxOf = [kind](const ColorPoint& colorPoint) -> const AABB2& {
        if (kind == HandleKind::MARKER) {
            return colorPoint.marker.box;
        }
        return kind == HandleKind::ALPHA ? colorPoint.alphaHandle.box : colorPoint.saturationHandle.box;
    };
    int& hovered = HoveredIndexOf(kind);
    const int count = static_cast<int>(m_colorPoints.size());
    // Keeping the current hover while the pointer stays in its box stops a point further down the
    // list from taking over where boxes overlap.
    if (hovered >= 0 && hovered < count && boxOf(m_colorPoints[hovered]).IsPointInside(point)) {
        return true;
    }
    if (hovered >= 0 && hovered < count) {
        m_colorPoints[hovered].hovered = false;
    }
    hovered = -1;
    // No new hover is picked from stale boxes until the points are rebuilt.
    if (m_colorPointsDirty) {
        return false;
    }
    // The first point in list order whose box holds the pointer wins.
    for (ColorPoint& colorPoint : m_colorPoints) {
        if (boxOf(colorPoint).IsPointInside(point)) {
            hovered = colorPoint.index;
            // The flag belongs to the point, so hovering any one of its handles highlights the
            // marker and both bar handles when drawn.
            colorPoint.hovered = true;
            return true;
        }
    }
    return false;
}

void ColorPickerWidget::DragHandle(HandleKind kind, const Vector2& point)
{
    // No drag step happens until a press has recorded a start position; OnPointerGestureEnded sets
    // it back to zero.
    if (m_lastPointerPosition == Vector2(0.0f, 0.0f)) {
        return;
    }
    // delta is previous minus current, so moving right gives a negative x and moving toward minY a
    // positive y. Hue takes -x, while value and the bars take +y. For example, on a 150 graph a
    // 15-unit move right raises hue by 0.1. On a 200 bar, a 20-unit move toward minY raises alpha
    // or saturation by 0.1.
    const Vector2 delta = m_lastPointerPosition - point;
    if (std::abs(delta.x) <= PICKER_DRAG_DEADBAND && std::abs(delta.y) <= PICKER_DRAG_DEADBAND) {
        m_lastPointerPosition = point;
        return;
    }
    const int hovered = HoveredIndexOf(kind);
    bool changed = false;
    if (hovered >= 0 && hovered < static_cast<int>(m_colorPoints.size())) {
        ColorPoint& dragged = m_colorPoints[hovered];
        // Each component is clamped to [0, 1] and only a real change counts, so pushing past an
        // end fires no event.
        auto shift = [&changed](float& component, float step) {
            const float moved = std::clamp(component + step, 0.0f, 1.0f);
            changed = changed || moved != component;
            component = moved;
        };
        const float barStep = m_barSize.y > 0.0f ? delta.y / m_barSize.y : 0.0f;
        if (kind == HandleKind::MARKER) {
            shift(dragged.hue, m_graphSize.x > 0.0f ? -delta.x / m_graphSize.x : 0.0f);
            shift(dragged.value, m_graphSize.y > 0.0f ? delta.y / m_graphSize.y : 0.0f);
        } else {
            shift(kind == HandleKind::ALPHA ? dragged.alpha : dragged.saturation, barStep);
        }
    }
    if (changed) {
        RebuildColorPoints();
        FireColorChangedEvent();
    }
    // The start position moves on every step, so each step applies only the movement since the
    // previous one.
    m_lastPointerPosition = point;
}

bool ColorPickerWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    if (!HasFocus()) {
        return false;
    }
    // The pointer comes from the frame, since the event itself carries only a kind and a key.
    const bool release = kind == INPUT_EVENT_KEYUP && key == KEY_LEFT_MOUSE_BUTTON;
    const Vector2 pointer = GetContext().GetFrame().pointerPosition;
    const bool press = kind == INPUT_EVENT_KEYDOWN && key == KEY_LEFT_MOUSE_BUTTON;
    bool consumed = false;
    // With no handle hovered, the event concerns the empty graph, the bars or the mode box.
    if (m_hoveredMarkerIndex < 0 && m_hoveredAlphaIndex < 0 && m_hoveredSaturationIndex < 0) {
        consumed = HandleInputOffPoints(kind, key, pointer);
    } else if (press && m_dragMode == DragMode::NOT_DRAGGING) {
        // A press picks the drag by the same priority hovering used: marker, then alpha, then
        // saturation.
        m_dragMode = m_hoveredMarkerIndex >= 0  ? DragMode::DRAGGING_MARKER
                     : m_hoveredAlphaIndex >= 0 ? DragMode::DRAGGING_ALPHA
                                                : DragMode::DRAGGING_SATURATION;
        // The press position is where the first drag step is measured from.
        m_lastPointerPosition = pointer;
        BeginPointerGesture();
        consumed = true;
    } else if (release) {
        // A release over a hovered handle is swallowed here; the gesture itself is ended below.
        consumed = true;
    } else if (m_hoveredMarkerIndex >= 0 && ((kind == INPUT_EVENT_KEYUP && key == PICKER_RIGHT_MOUSE_BUTTON) ||
                                             (kind == INPUT_EVENT_CHAR && (key == PICKER_CHARACTER_BACKSPACE ||
                                                                           key == PICKER_CHARACTER_FULL_STOP)))) {
        // Deletion follows only a hovered marker, never a bar handle alone. A refused deletion of
        // the last point still consumes the key.
        DeleteHoveredColorPoint();
        consumed = true;
    }
    // Over a point, a bar, the mode box or nothing, a release ends a press or drag.
    if (release) {
        EndPointerGesture();
    }
    if (consumed) {
        handledBy = this;
        return true;
    }
    // Anything the picker did not use goes on to the base widget's handling.
    return BaseWidget::HandleInputEvent(kind, key, handledBy, extra);
}

bool ColorPickerWidget::HandleInputOffPoints(int kind, int key, const Vector2& point)
{
    const bool press = kind == INPUT_EVENT_KEYDOWN && key == KEY_LEFT_MOUSE_BUTTON;
    const bool release = kind == INPUT_EVENT_KEYUP && key == KEY_LEFT_MOUSE_BUTTON;
    // Outside the graph, any event over a bar is swallowed even when no handle is hit there, so
    // clicks on a bar do not fall through.
    if (!m_graphBounds.IsPointInside(point)) {
        if (m_alphaBarBounds.IsPointInside(point) || m_saturationBarBounds.IsPointInside(point)) {
            return true;
        }
        // The mode toggles on release only, so one click toggles it once.
        if (release && m_modeBoxBounds.IsPointInside(point)) {
            m_isRgbMode = !m_isRgbMode;
            return true;
        }
        return false;
    }
    // A press on the empty graph only arms a pending add; the point itself is made on release.
    if (press && m_dragMode == DragMode::NOT_DRAGGING) {
        m_dragMode = DragMode::PRESS_PENDING;
        BeginPointerGesture();
        return true;
    }
    // A release adds a point only after a pending press on the graph. It counts as used whether
    // the add succeeded or was refused.
    if (release) {
        const bool pending = m_dragMode == DragMode::PRESS_PENDING;
        m_dragMode = DragMode::NOT_DRAGGING;
        if (pending) {
            AddColorPointAtPointer(point);
        }
        return pending;
    }
    return false;
}

bool ColorPickerWidget::Draw()
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    // The graph is half the shorter side, so a widget whose shorter side is under 100 draws
    // nothing.
    if (!renderer || m_graphSize.x < SMALLEST_DRAWN_PICKER_GRAPH || m_graphSize.y < SMALLEST_DRAWN_PICKER_GRAPH) {
        return false;
    }
    // Rebuilding here lets callbacks and SetBounds merely mark the points dirty.
    if (m_colorPointsDirty) {
        RebuildColorPoints();
    }
    static const PropertyId s_renderBackgroundId = GetPropertyId("ColorPickerRenderBackground");
    // The base widget's own drawing runs only when ColorPickerRenderBackground is set, and it runs
    // first so the picker's parts lie over it.
    if (ReadProperty<bool>(s_renderBackgroundId)) {
        BaseWidget::Draw();
    }
    // A missing font leaves the picker drawn without its texts.
    BitmapFont* font = renderer->FindFont(COLOR_PICKER_FONT_NAME);
    DrawHueValueGraph(*renderer);
    DrawBars(*renderer);
    DrawSwatch(*renderer);
    // Points are drawn after the graph, bars and swatch so their outlines lie on top; the mode box
    // comes last.
    for (const ColorPoint& point : m_colorPoints) {
        DrawColorPoint(*renderer, font, point);
    }
    DrawModeBox(*renderer, font);
    return true;
}

void ColorPickerWidget::DrawHueValueGraph(VornRendererInterface& renderer) const
{
    static const PropertyId s_graphTextureId = GetPropertyId("ColorPickerHueValueGraphTexture");
    Texture* texture = nullptr;
    // A set ColorPickerHueValueGraphTexture replaces the generated graph and is stretched over the
    // whole graph box.
    GetProperty<Texture*>(s_graphTextureId, &texture, false);
    if (texture) {
        renderer.DrawTexturedRect(texture, m_graphBounds.GetMin(), m_graphBounds.GetMax(), PICKER_WHITE,
                                  Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0);
    } else {
        // Each strip blends from the hue at its left edge to the hue at its right edge, at full
        // value along one side and zero value along the other. With ten strips, strip 3 runs from
        // hue 0.3 to 0.4.
        const float stripWidth = m_graphSize.x / static_cast<float>(HUE_STRIPS);
        for (int strip = 0; strip < HUE_STRIPS; ++strip) {
            const float left = static_cast<float>(strip) / HUE_STRIPS;
            const float right = static_cast<float>(strip + 1) / HUE_STRIPS;
            const float x = m_graphBounds.minX + stripWidth * static_cast<float>(strip);
            renderer.DrawRect(Vector2(x, m_graphBounds.minY), Vector2(x + stripWidth, m_graphBounds.maxY),
                              PickerHsvColor(left, 1, 1), PickerHsvColor(right, 1, 1), PickerHsvColor(right, 1, 0),
                              PickerHsvColor(left, 1, 0), true, 1.0f, 0);
        }
    }
    DrawOutline(renderer, m_graphBounds, PICKER_WHITE);
}

void ColorPickerWidget::DrawBars(VornRendererInterface& renderer) const
{
    // The alpha bar gets a checker of squares half the bar wide, alternating between its two
    // columns and stacked up from maxY. An 18.75 by 200 bar holds 21 whole squares, leaving the
    // last 3.125 bare.
    const float side = m_barSize.x / 2.0f;
    const int squares = side > 0.0f ? static_cast<int>(m_barSize.y / side) : 0;
    for (int square = 0; square < squares; ++square) {
        const float x = square % 2 == 0 ? m_alphaBarBounds.minX : m_alphaBarBounds.minX + side;
        const float bottom = m_alphaBarBounds.maxY - static_cast<float>(square) * side;
        renderer.DrawRect(AABB2(x, bottom - side, x + side, bottom), PICKER_CHECKER, true, 0.0f, 1.0f, 0);
    }
    // A black gradient from opaque to clear is laid over the checker, so the bar shows alpha
    // against it.
    renderer.DrawRect(m_alphaBarBounds.GetMin(), m_alphaBarBounds.GetMax(), PICKER_OPAQUE_BLACK, PICKER_OPAQUE_BLACK,
                      PICKER_CLEAR_BLACK, PICKER_CLEAR_BLACK, true, 1.0f, 0);
    DrawOutline(renderer, m_alphaBarBounds, PICKER_WHITE);
    renderer.DrawRect(m_saturationBarBounds.GetMin(), m_saturationBarBounds.GetMax(), PICKER_WHITE, PICKER_WHITE,
                      PICKER_OPAQUE_BLACK, PICKER_OPAQUE_BLACK, true, 1.0f, 0);
    DrawOutline(renderer, m_saturationBarBounds, PICKER_WHITE);
}

void ColorPickerWidget::DrawSwatch(VornRendererInterface& renderer) const
{
    if (m_colorPoints.empty()) {
        return;
    }
    const Vector2 size = m_swatchBounds.GetSize();
    const float side = size.y / 2.0f;
    // The swatch checker runs along the width in squares half its height, alternating between the
    // top and bottom rows; a 150 by 18.75 swatch holds 16 squares.
    const int squares = side > 0.0f ? static_cast<int>(size.x / side) : 0;
    for (int square = 0; square < squares; ++square) {
        const float x = m_swatchBounds.minX + static_cast<float>(square) * side;
        const float y = square % 2 == 0 ? m_swatchBounds.minY : m_swatchBounds.minY + side;
        renderer.DrawRect(AABB2(x, y, x + side, y + side), PICKER_CHECKER, true, 0.0f, 1.0f, 0);
    }
    const Rgba left = GetRgbaFromIndex(0);
    // With one point the swatch is a single colour; with two it blends from the first on its left
    // to the second on its right.
    const Rgba right = m_colorPoints.size() == 2 ? GetRgbaFromIndex(1) : left;
    renderer.DrawRect(m_swatchBounds.GetMin(), m_swatchBounds.GetMax(), left, right, right, left, true, 1.0f, 0);
    DrawOutline(renderer, m_swatchBounds, PICKER_WHITE);
}

void ColorPickerWidget::DrawColorPoint(VornRendererInterface& renderer, BitmapFont* font, const ColorPoint& point) const
{
    // Hovered points turn their frames and texts yellow; other points use the marker colour and
    // white text.
    const Rgba& frame = point.hovered ? PICKER_YELLOW : PICKER_MARKER;
    const Rgba& text = point.hovered ? PICKER_YELLOW : PICKER_WHITE;
    const Vector2& marker = point.marker.position;
    // The vertical guide crosses the graph through the marker and ends 4 beyond maxY, where the
    // hue text sits. The horizontal guide starts 4 before minX, where the value text sits.
    const Vector2 foot(marker.x, m_graphBounds.maxY + GUIDE_OVERHANG);
    renderer.DrawLine(Vector2(marker.x, m_graphBounds.minY), foot, PICKER_GUIDE, PICKER_GUIDE, 1.0f, false);
    DrawPickerText(renderer, font, foot, ComponentText(point.hue), text, VALIGN_BOTTOM, HALIGN_CENTER);
    const Vector2 side(m_graphBounds.minX - GUIDE_OVERHANG, marker.y);
    renderer.DrawLine(side, Vector2(m_graphBounds.maxX, marker.y), PICKER_GUIDE, PICKER_GUIDE, 1.0f, false);
    DrawPickerText(renderer, font, side, ComponentText(point.value), text, VALIGN_CENTER, HALIGN_LEFT);
    DrawOutline(renderer, point.marker.box, frame);

    // Bar labels stand half a bar width plus 4 off the handle: the first point's toward minX, the
    // second point's toward maxX.
    const float offset = m_barSize.x / 2.0f + GUIDE_OVERHANG;
    auto drawHandle = [&](const Handle& handle, float component) {
        const bool first = point.index == 0;
        const Vector2 at(handle.position.x + (first ? -offset : offset), handle.position.y);
        DrawPickerText(renderer, font, at, ComponentText(component), text, VALIGN_CENTER,
                       first ? HALIGN_LEFT : HALIGN_RIGHT);
        DrawOutline(renderer, handle.box, frame);
    };
    drawHandle(point.saturationHandle, point.saturation);
    drawHandle(point.alphaHandle, point.alpha);
}

void ColorPickerWidget::DrawModeBox(VornRendererInterface& renderer, BitmapFont* font) const
{
    renderer.DrawRect(m_modeBoxBounds, PICKER_MODE_BOX, true, 0.0f, 1.0f, 0);
    DrawOutline(renderer, m_modeBoxBounds, PICKER_YELLOW);
    // The label only reports m_isRgbMode; the point labels show the same 0-255 HSV components in
    // both modes.
    DrawPickerText(renderer, font, m_modeBoxBounds.GetCenter(), Stringf("Mode: %s", m_isRgbMode ? "RGB" : "HSV"),
                   PICKER_WHITE, VALIGN_CENTER, HALIGN_CENTER);
}

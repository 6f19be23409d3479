/*
 * Builds a canvas and two scrollbars as internal children in the constructor, and registers a
 * thumb-moved event named after the widget's handle. Scrolling changes m_scrollOffset, which
 * ScrollBy clamps, writes into the canvas's Offset and applies by moving the canvas bounds.
 * SyncScrollbars turns content size and offset into scrollbar ranges and visibility;
 * LayOutChildren re-runs it only when the region's size changed. Click and drag runs IDLE,
 * PRESSED, DRAGGING, then GLIDING, which Update steps each frame until the velocity dies out.
 * Child add, remove and delete calls go to the canvas.
 */
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Controls/ScrollbarWidget.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

#include <algorithm>
#include <cmath>

namespace {

// RegisterClassDefaults registers every row on the class record. LayoutProperties uses the
// line-set callback, which PropertyLineSetChangedCallback hands to the canvas.
constexpr UIPropertyRow SCROLLABLE_REGION_PROPERTIES[] = {
    {"ScrollableRegion", "ScrollbarThickness", PROPERTY_TYPE_FLOAT, "10.0", 0, 0},
    {"ScrollableRegion", "LayoutProperties", PROPERTY_TYPE_PROPERTIES, "", 0, CALLBACK_PROPERTY_LINE_SET,
     "Layout Properties for the automatically created LayoutWidget."},
    {"ScrollableRegion", "HorizontalMovementEvent", PROPERTY_TYPE_STRING, "", 0, 0,
     "Specifies the event to catch if you want to catch horizontal movement."},
    {"ScrollableRegion", "VerticalMovementEvent", PROPERTY_TYPE_STRING, "", 0, 0,
     "Specifies the event to catch if you want to catch vertical movement."},
    {"ScrollableRegion", "ShowHorizontalScrollbar", PROPERTY_TYPE_BOOL, "true", 0, 0,
     "Show if necessary.  Set to false to prevent ever showing."},
    {"ScrollableRegion", "ShowVerticalScrollbar", PROPERTY_TYPE_BOOL, "true", 0, 0,
     "Show if necessary.  Set to false to prevent ever showing."},
    {"ScrollableRegion", "VirtualScrollableHeight", PROPERTY_TYPE_FLOAT, "0.0", 0, 0,
     "If non-zero, tricks the vertical scrollbar into thinking it is scrolling this much content. Used by "
     "TableWidget."},
    {"ScrollableRegion", "SupportsClickAndDrag", PROPERTY_TYPE_BOOL, "true", 0, 0,
     "If false, disables click and drag support."},
    {"ScrollableRegion", "ClickAndDragMovementThreshold", PROPERTY_TYPE_FLOAT, "10.0", 0, 0,
     "Sets the threshold in virtual units before the scrollable region detects it as a click and drag action."},
    {"ScrollableRegion", "GlideDecayRate", PROPERTY_TYPE_FLOAT, "0.05", 0, 0,
     "Rate at which the delta decays when gliding after a click and drag. 1.0 minus this is the multiplier."},
    {"ScrollableRegion", "UseMaxSize", PROPERTY_TYPE_BOOL, "false", 0, 0,
     "Use the MaxSize property when computing bounds.  Default is false."},
};

// The %d takes the widget's handle, so each region gets its own event name and only its own
// scrollbars reach its handler.
constexpr const char* THUMB_MOVED_EVENT_FORMAT = "ScrollbarThumbMovedForScrollableRegion%dEvent";
// The smoothing of the drag velocity reaches the newest delta fully over this many seconds of frame time.
constexpr double VELOCITY_SMOOTHING_SECONDS = 0.15;

// Property names are matched ignoring case.
bool IsName(const std::string& name, const char* expected)
{
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

// Gives 0 when there is no time system. The drag smoothing weight is then 0, and the smoothed
// velocity keeps its old value.
float LastFrameSeconds()
{
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    return timeSystem ? static_cast<float>(timeSystem->GetMasterClock().m_lastDelta) : 0.0f;
}

// Only the current range is written; the scroll range and visibility stay as they were.
void SetCurrentRange(ScrollbarWidget& scrollbar, float min, float max)
{
    NamedProperties range;
    range.Set<float>("ScrollbarCurrentRangeMin", min);
    range.Set<float>("ScrollbarCurrentRangeMax", max);
    scrollbar.SetProperties(range, false);
}

// The scroll range is 0 to the content length, and the current range is the window shifted by the
// non-positive offset. For example, offset -50, bounds 200 and content 500 give a current range of
// 50 to 250, shown only when show is set and 200 < 500. A null scrollbar is skipped.
void SyncOneScrollbar(ScrollbarWidget* scrollbar, float contentLength, float offset, float boundsLength, bool show)
{
    if (!scrollbar) {
        return;
    }
    NamedProperties properties;
    properties.Set<float>("ScrollbarScrollRangeMin", 0.0f);
    properties.Set<float>("ScrollbarScrollRangeMax", contentLength);
    properties.Set<float>("ScrollbarCurrentRangeMin", -offset);
    properties.Set<float>("ScrollbarCurrentRangeMax", boundsLength - offset);
    properties.Set<bool>("AbleToBeVisible", boundsLength < contentLength && show);
    scrollbar->SetProperties(properties, false);
}

} // namespace

// The base registration runs first, so the rows and the Virtual and Transparent values set after
// it take precedence for this class.
WidgetClassDefaults& ScrollableRegionWidget::RegisterClassDefaults(const std::string& className,
                                                                   WidgetClassDefaults& record)
{
    ContainerWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : SCROLLABLE_REGION_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<bool>("Virtual", false);
    record.defaults.Set<bool>("Transparent", true);
    return record;
}

ScrollableRegionWidget::ScrollableRegionWidget(UIWidgetType type, const std::string& name,
                                               const WidgetClassDefaults& classDefaults, BaseWidget* parent)
    : ContainerWidget(name, classDefaults, parent, type)
{
    // The canvas is padded right and bottom by the thickness, so its content stops short of the
    // scrollbar strips.
    const float thickness = GetScrollbarThickness();
    auto* canvas = new LayoutWidget(name + "ScrollCanvas", this);
    NamedProperties canvasProperties;
    canvasProperties.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    canvasProperties.Set<UILayoutAlgorithm>("LayoutAlgorithm", LAYOUT_ALGORITHM_FREE);
    // The canvas is moved beyond the region when scrolled, so clipping to the parent keeps it
    // inside the region's bounds.
    canvasProperties.Set<bool>("IsClippedToParentBounds", true);
    canvasProperties.Set<float>("InteriorPaddingRight", thickness);
    canvasProperties.Set<float>("InteriorPaddingBottom", thickness);
    canvas->SetProperties(canvasProperties, false);
    // The canvas is an internal child. The dynamic-child overrides below route user children into
    // it instead of into the region.
    AddInternalChild(canvas);
    m_canvas = canvas;

    // The handler is registered, and its name stored in ThumbMovementEvent, before the scrollbars
    // are made, because each scrollbar is given this name to fire.
    const std::string eventName = Stringf(THUMB_MOVED_EVENT_FORMAT, GetHandle());
    RegisterEvent(eventName, this, &ScrollableRegionWidget::OnScrollbarThumbMoved, "");
    GetPlainOwnProperties().Set<std::string>("ThumbMovementEvent", eventName);

    m_horizontalScrollbar = MakeScrollbar("HorizontalScrollbar", true, eventName);
    m_verticalScrollbar = MakeScrollbar("VerticalScrollbar", false, eventName);
}

// Placed in its strip, anchored to follow the region's edges, and hidden until content needs it.
ScrollbarWidget* ScrollableRegionWidget::MakeScrollbar(const std::string& suffix, bool horizontal,
                                                       const std::string& eventName)
{
    // The 0 to 1 ranges hold only until the first SyncScrollbars. Offset puts the horizontal bar
    // below the view and the vertical bar beside it.
    const float thickness = GetScrollbarThickness();
    const Vector2 view = GetGeometry().viewSize;
    auto* scrollbar = new ScrollbarWidget(GetName() + suffix, this);
    NamedProperties properties;
    properties.Set<bool>("ScrollbarIsHorizontal", horizontal);
    properties.Set<float>("ScrollbarScrollRangeMin", 0.0f);
    properties.Set<float>("ScrollbarScrollRangeMax", 1.0f);
    properties.Set<float>("ScrollbarCurrentRangeMin", 0.0f);
    properties.Set<float>("ScrollbarCurrentRangeMax", 1.0f);
    properties.Set<Vector2>("Offset", horizontal ? Vector2(0.0f, view.y) : Vector2(view.x, 0.0f));
    properties.Set<Vector2>("Size", horizontal ? Vector2(view.x, thickness) : Vector2(thickness, view.y));
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_UNDOCKED);
    properties.Set<UIAnchoringType>("AnchoringAtTop", horizontal ? ANCHORING_FREE : ANCHORING_ATTACHED);
    properties.Set<UIAnchoringType>("AnchoringAtLeft", horizontal ? ANCHORING_ATTACHED : ANCHORING_FREE);
    properties.Set<UIAnchoringType>("AnchoringAtBottom", ANCHORING_ATTACHED);
    properties.Set<UIAnchoringType>("AnchoringAtRight", ANCHORING_ATTACHED);
    properties.Set<std::string>("ScrollbarOnThumbMovedEventName", eventName);
    properties.Set<bool>("AbleToBeVisible", false);
    scrollbar->SetProperties(properties, false);
    AddInternalChild(scrollbar);
    return scrollbar;
}

float ScrollableRegionWidget::GetScrollbarThickness() const
{
    // The id is looked up once and cached for every later call.
    static const PropertyId s_thicknessId = GetPropertyId("ScrollbarThickness");
    return ReadProperty<float>(s_thicknessId);
}

ScrollableRegionGeometry ScrollableRegionWidget::GetGeometry() const
{
    const float thickness = GetScrollbarThickness();
    ScrollableRegionGeometry geometry;
    geometry.bounds = GetBounds();
    geometry.boundsSize = geometry.bounds.GetSize();
    // The view is the bounds less the thickness on the max sides. For example, bounds 0,0 to
    // 300,200 with thickness 10 give a view of 290 by 190.
    geometry.viewBox = AABB2(geometry.bounds.minX, geometry.bounds.minY, geometry.bounds.maxX - thickness,
                             geometry.bounds.maxY - thickness);
    geometry.viewSize = geometry.viewBox.GetSize();
    return geometry;
}

bool ScrollableRegionWidget::IsSelectedOrActivated() const
{
    // The region counts as selected or activated when either it or its canvas is.
    return m_canvas->IsSelectedOrActivated() || ContainerWidget::IsSelectedOrActivated();
}

// The region's own name stays its own: handed on, it would rename the canvas after the region.
void ScrollableRegionWidget::StringCallback(const std::string& name, const std::string& value,
                                            const std::string& extension)
{
    if (IsName(name, "Name")) {
        ContainerWidget::StringCallback(name, value, extension);
    } else if (m_canvas) {
        m_canvas->StringCallback(name, value, extension);
    }
}

void ScrollableRegionWidget::PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines)
{
    // Only the LayoutProperties line set is acted on; it is applied to the canvas as a whole.
    if (IsName(name, "LayoutProperties") && m_canvas) {
        m_canvas->SetProperty(lines);
    }
}

void ScrollableRegionWidget::Update()
{
    // The glide moves the canvas before the container's update runs.
    if (m_dragState == CLICK_AND_DRAG_GLIDING) {
        StepGlide();
    }
    ContainerWidget::Update();
}

// Counted in frames: the velocity is in units per frame and decays once a frame.
void ScrollableRegionWidget::StepGlide()
{
    static const PropertyId s_decayId = GetPropertyId("GlideDecayRate");
    // Decay is applied before the move. At rate 0.05, a velocity of 20 scrolls 19, then 18.05, and
    // so on, and it falls below 1 after 59 frames. Each component is zeroed under 1 after the
    // move, and the glide ends when both are zero. A rate of 1 ends it on the first step.
    m_glideVelocity = m_glideVelocity * (1.0f - ReadProperty<float>(s_decayId));
    ScrollBy(m_glideVelocity, true);
    for (float* component : {&m_glideVelocity.x, &m_glideVelocity.y}) {
        if (std::fabs(*component) < 1.0f) {
            *component = 0.0f;
        }
    }
    if (m_glideVelocity.x == 0.0f && m_glideVelocity.y == 0.0f) {
        m_dragState = CLICK_AND_DRAG_IDLE;
    }
}

// The scrollbar strips are re-placed on every layout by writing their own Offset and Size, so they
// follow resizes even when no sync runs.
void ScrollableRegionWidget::LayOutChildren()
{
    const ScrollableRegionGeometry geometry = GetGeometry();
    const float thickness = GetScrollbarThickness();
    NamedProperties& horizontal = m_horizontalScrollbar->GetPropertyStore().GetOwnProperties();
    horizontal.Set<Vector2>("Offset", Vector2(0.0f, geometry.viewSize.y));
    horizontal.Set<Vector2>("Size", Vector2(geometry.viewSize.x, thickness));
    NamedProperties& vertical = m_verticalScrollbar->GetPropertyStore().GetOwnProperties();
    vertical.Set<Vector2>("Offset", Vector2(geometry.viewSize.x, 0.0f));
    vertical.Set<Vector2>("Size", Vector2(thickness, geometry.viewSize.y));
    // A resync happens only when the bounds size differs from the one last synced, and it uses the
    // canvas's current size as the content.
    if (geometry.boundsSize != m_lastSyncedSize) {
        SyncScrollbars(m_canvas->GetBounds().GetSize());
    }
    ContainerWidget::LayOutChildren();
}

// The current range is the full bounds, not the view: the canvas carries the strips as interior padding.
void ScrollableRegionWidget::SyncScrollbars(const Vector2& contentSize)
{
    static const PropertyId s_virtualHeightId = GetPropertyId("VirtualScrollableHeight");
    static const PropertyId s_showHorizontalId = GetPropertyId("ShowHorizontalScrollbar");
    static const PropertyId s_showVerticalId = GetPropertyId("ShowVerticalScrollbar");
    Vector2 content = contentSize;
    // Only a positive VirtualScrollableHeight replaces the content height; 0 or a negative value
    // leaves the canvas height.
    const float virtualHeight = ReadProperty<float>(s_virtualHeightId);
    if (virtualHeight > 0.0f) {
        content.y = virtualHeight;
    }
    const Vector2 boundsSize = GetGeometry().boundsSize;
    SyncOneScrollbar(m_horizontalScrollbar.Get(), content.x, m_scrollOffset.x, boundsSize.x,
                     ReadProperty<bool>(s_showHorizontalId));
    SyncOneScrollbar(m_verticalScrollbar.Get(), content.y, m_scrollOffset.y, boundsSize.y,
                     ReadProperty<bool>(s_showVerticalId));
    // Recorded so that LayOutChildren skips the next sync while the bounds keep this size.
    m_lastSyncedSize = boundsSize;
}

bool ScrollableRegionWidget::ChildResizeRequest(BaseWidget* child, const Vector2& requestedSize)
{
    // Requests from any child other than the one m_canvas leads to are refused with false.
    if (!m_canvas.LeadsTo(child)) {
        return false;
    }
    // The scrollbars are synced to the requested size before the canvas's Size is stored.
    SyncScrollbars(requestedSize);
    m_canvas->GetPropertyStore().GetOwnProperties().Set<Vector2>("Size", requestedSize);
    return true;
}

void ScrollableRegionWidget::FitCanvasToMovedContent()
{
    static const PropertyId s_sizeId = GetPropertyId("Size");
    // Nothing happens when the canvas's desired size already equals its Size property.
    const Vector2 desired = m_canvas->ComputeDesiredSize();
    if (desired == m_canvas->ReadProperty<Vector2>(s_sizeId)) {
        return;
    }
    // Goes through ChildResizeRequest so the scrollbars are synced and Size is stored, then
    // resizes the canvas bounds around the content.
    ChildResizeRequest(m_canvas.Get(), desired);
    m_canvas->ResizeBoundsAroundContent(m_canvas->ComputeBounds(nullptr));
}

void ScrollableRegionWidget::ClampOffset(Vector2& offset, const Vector2& limit)
{
    // Each axis is handled on its own. With a limit of -210, an offset of -250 becomes -210, 5
    // becomes 0, and -100 stays.
    for (auto [value, bound] : {std::pair{&offset.x, limit.x}, std::pair{&offset.y, limit.y}}) {
        if (*value > 0.0f) {
            *value = 0.0f;
        } else if (*value < bound) {
            *value = bound;
        }
    }
}

// ScrollBy shows the view's size as the current range, where SyncScrollbars shows the bounds'.
void ScrollableRegionWidget::ScrollBy(const Vector2& delta, bool syncScrollbars)
{
    static const PropertyId s_offsetId = GetPropertyId("Offset");
    // A zero delta returns at once, with no clamp, scrollbar update or canvas move.
    if (delta.x == 0.0f && delta.y == 0.0f) {
        return;
    }
    const Vector2 view = GetGeometry().viewSize;
    // The limit is the view size less the canvas size. For example, a view 290 wide and a canvas
    // 500 wide give -210, so the offset can go no further than 210 units.
    const Vector2 limit = view - m_canvas->GetBounds().GetSize();
    m_scrollOffset = m_scrollOffset + delta;
    ClampOffset(m_scrollOffset, limit);
    // Thumb events pass false, which leaves the firing scrollbar's range as it reported it.
    if (syncScrollbars) {
        SetCurrentRange(*m_horizontalScrollbar, -m_scrollOffset.x, -m_scrollOffset.x + view.x);
        SetCurrentRange(*m_verticalScrollbar, -m_scrollOffset.y, -m_scrollOffset.y + view.y);
    }
    // The clamped offset is written straight into the canvas's own property store before its
    // bounds are recomputed from it.
    m_canvas->GetPropertyStore().GetOwnProperties().SetValueByHash<Vector2>(s_offsetId, m_scrollOffset);
    // Only the place changes, not the content: the canvas takes its new bounds and its content follows by
    // one translation, with none of it laid out again.
    m_canvas->MoveBounds(m_canvas->ComputeBounds(nullptr));
}

// Without a Delta the arguments are a scrollbar's: its current range says where the content starts, on the
// axis ScrollbarIsHorizontal names, or else the axis of the region's scrollbar that fired the event. Rows of
// no height give no remainder to scroll within: the content then starts at the top.
void ScrollableRegionWidget::OnScrollbarThumbMoved(NamedProperties& args)
{
    static const PropertyId s_virtualHeightId = GetPropertyId("VirtualScrollableHeight");
    Vector2 delta;
    // A Delta gives a relative scroll with the scrollbars synced.
    const int deltaFetch = args.Get<Vector2>("Delta", delta);
    if (deltaFetch == PROPERTY_FETCH_OK) {
        ScrollBy(delta, true);
        return;
    }
    // Any fetch result other than OK or a missing property ends the handler without scrolling.
    if (deltaFetch != PROPERTY_FETCH_NO_SUCH_PROPERTY) {
        return;
    }
    // A scrollbar's own event says nothing of its axis: the one that fired it tells.
    int firedBy = UI_HANDLE_NONE;
    // The axis starts from a handle comparison, and an explicit ScrollbarIsHorizontal in the args
    // overrides it.
    args.Get<int>("UIHandle", firedBy);
    bool horizontal = firedBy == m_horizontalScrollbar->GetHandle();
    float scrollMin = 0.0f;
    float currentMin = 1.0f;
    args.Get<bool>("ScrollbarIsHorizontal", horizontal);
    args.Get<float>("ScrollbarScrollRangeMin", scrollMin);
    args.Get<float>("ScrollbarCurrentRangeMin", currentMin);
    // The target is an absolute offset, and ScrollBy gets the difference from the current one. For
    // example, scroll minimum 0 and current minimum 120 give a target of -120. From an offset of
    // -40 the delta is -80, landing at -120 after clamping.
    float target = scrollMin - currentMin;
    if (horizontal) {
        ScrollBy(Vector2(target - m_scrollOffset.x, 0.0f), false);
        FireMovementEvent("HorizontalMovementEvent", scrollMin, currentMin);
        return;
    }
    if (ReadProperty<float>(s_virtualHeightId) != 0.0f) {
        // With a virtual height the canvas moves only within one row. For example, current minimum
        // 130, scroll minimum 0 and row height 20 give fmod 10, so the target is -10. Which rows
        // to show is left to the movement event's listener.
        target = m_virtualRowHeight > 0.0f ? -std::fmod(currentMin - scrollMin, m_virtualRowHeight) : 0.0f;
    }
    ScrollBy(Vector2(0.0f, target - m_scrollOffset.y), false);
    FireMovementEvent("VerticalMovementEvent", scrollMin, currentMin);
}

// Whoever shows more content than the canvas holds (a table's rows) follows the scrollbar by these events.
void ScrollableRegionWidget::FireMovementEvent(const char* eventProperty, float scrollMin, float currentMin)
{
    std::string eventName;
    // The event name comes from the property that eventProperty names. An empty name means no
    // listener, and nothing is fired.
    GetProperty<std::string>(GetPropertyId(eventProperty), &eventName);
    if (eventName.empty()) {
        return;
    }
    NamedProperties movement;
    movement.Set<float>("ScrollbarScrollRangeMin", scrollMin);
    movement.Set<float>("ScrollbarCurrentRangeMin", currentMin);
    VornEventSystem::GetInstance().FireEvent(eventName, movement);
}

bool ScrollableRegionWidget::IsEitherScrollbarFocused() const
{
    // A focused scrollbar keeps the thumb's own press from also starting a region drag.
    return m_horizontalScrollbar->HasFocus() || m_verticalScrollbar->HasFocus();
}

// A press starts a possible drag and still reaches the children; the release after a drag starts the glide.
bool ScrollableRegionWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    static const PropertyId s_supportsId = GetPropertyId("SupportsClickAndDrag");
    // Captured before the state changes below, so a release that ended a drag is judged by the
    // state it arrived in.
    const bool wasDragging = m_dragState == CLICK_AND_DRAG_DRAGGING;
    // A drag is considered only for the left button, when no scrollbar has focus, the region has
    // focus and SupportsClickAndDrag is set.
    if (key == KEY_LEFT_MOUSE_BUTTON && !IsEitherScrollbarFocused() && HasFocus() && ReadProperty<bool>(s_supportsId)) {
        if (kind == INPUT_EVENT_KEYDOWN && TakesNewPress(m_dragState)) {
            m_dragState = CLICK_AND_DRAG_PRESSED;
            m_glideVelocity = Vector2();
            m_dragPosition = GetContext().GetFrame().pointerPosition;
            BeginPointerGesture();
        } else if (kind == INPUT_EVENT_KEYUP) {
            if (m_dragState == CLICK_AND_DRAG_DRAGGING) {
                SetState(UI_STATE_FOCUSED);
                // OnPointerGestureEnded leaves only GLIDING untouched, so the glide state is set
                // before the gesture ends. The glide starts from the smoothed velocity, not the
                // last raw delta.
                m_dragState = CLICK_AND_DRAG_GLIDING;
                m_glideVelocity = m_smoothedVelocity;
                EndPointerGesture();
                handledBy = this;
                return true;
            }
            m_dragState = CLICK_AND_DRAG_IDLE;
            EndPointerGesture();
        }
    }
    // Events arriving during a drag go neither to the region's children nor to the container, and
    // false is returned.
    if (wasDragging) {
        return false;
    }
    return ContainerWidget::HandleInputEvent(kind, key, handledBy, extra);
}

bool ScrollableRegionWidget::HandlePointerMoveEvent(const Vector2& point)
{
    static const PropertyId s_thresholdId = GetPropertyId("ClickAndDragMovementThreshold");
    if (m_dragState == CLICK_AND_DRAG_PRESSED) {
        // On crossing the threshold the drag position resets to the current point, so the distance
        // moved before the drag started is not scrolled.
        if (IsPastDragThreshold(m_dragPosition, point, ReadProperty<float>(s_thresholdId))) {
            m_dragPosition = point;
            m_dragState = CLICK_AND_DRAG_DRAGGING;
            SetState(UI_STATE_SELECTED);
            m_glideVelocity = Vector2();
            m_smoothedVelocity = Vector2();
            return true;
        }
    } else if (m_dragState == CLICK_AND_DRAG_DRAGGING) {
        const Vector2 delta = point - m_dragPosition;
        m_glideVelocity = delta;
        // The weight is frame time over 0.15 s. At 60 fps, 0.0167 s gives about 0.111, so the new
        // smoothed value is 0.111 of this delta plus 0.889 of the old one. Frames of 0.15 s or
        // more take the newest delta whole.
        const float weight =
            std::clamp(LastFrameSeconds() / static_cast<float>(VELOCITY_SMOOTHING_SECONDS), 0.0f, 1.0f);
        m_smoothedVelocity = delta * weight + m_smoothedVelocity * (1.0f - weight);
        m_dragPosition = point;
        ScrollBy(delta, true);
        return true;
    }
    // A press still under the threshold lets the move reach the container and its children.
    return ContainerWidget::HandlePointerMoveEvent(point);
}

void ScrollableRegionWidget::OnPointerGestureEnded()
{
    // Ends a press or drag, but leaves a glide started by the release running.
    if (m_dragState != CLICK_AND_DRAG_GLIDING) {
        m_dragState = CLICK_AND_DRAG_IDLE;
    }
}

void ScrollableRegionWidget::RemoveChild(BaseWidget* child)
{
    // Children live in the canvas, so removal is asked of it.
    m_canvas->RemoveChild(child);
}

void ScrollableRegionWidget::InitializeDynamicChild(BaseWidget* child)
{
    m_canvas->InitializeDynamicChild(child);
}

void ScrollableRegionWidget::AddDynamicChild(BaseWidget* child)
{
    // The child is attached to the canvas before the canvas adds it, so the canvas, not the
    // region, becomes its parent.
    child->AttachToParent(m_canvas.Get());
    m_canvas->AddDynamicChild(child);
}

void ScrollableRegionWidget::DeleteChildren(const std::string& namePattern)
{
    // The name pattern is applied to the canvas's children.
    m_canvas->DeleteChildren(namePattern);
}

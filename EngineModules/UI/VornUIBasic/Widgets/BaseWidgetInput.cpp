// Pointer and keys in the widget tree. The pointer arrives in the parent's coordinates and goes on to the
// children in the widget's own, mapped through its local inverse; the last-added child, drawn on top, is
// asked first, and the first that answers ends the walk. Keys go to the internal children before the
// widget, which answers only the Escape key. Also the pointer gesture a dragging widget holds.
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTraces.h"

namespace {

constexpr const char* POINTER_MAPPING_TRACE = "%.*s BH %s (#%d %s)\n";
constexpr const char* POINTER_OFF_SCREEN_TRACE = "%.*s BaseWidget Handle... %s (for #%d %s)\n";
constexpr const char* POINTER_BOUNDS_TRACE = "%.*s BH %f,%f %s %s (#%d %s)\n";
constexpr const char* DISAGREEING_HIT_TEST_TRACE = "******* Problem with widget %s\n";

// The verbose dump's pointer-move lines.
void PrintPointerMappingTrace(const BaseWidget& widget, const Vector2& point, const Vector2& local)
{
    const bool transformed = local.x != point.x || local.y != point.y;
    const std::string message = DescribePointerMapping(point, local);
    ConsolePrintfColored(GetPointerTraceColor(widget.IsTracked(), transformed), POINTER_MAPPING_TRACE,
                         GetWidgetTraceIndentation(widget.GetHierarchyDepth()), WIDGET_TRACE_INDENTATION,
                         message.c_str(), widget.GetHandle(), widget.GetName().c_str());
}

void PrintPointerBoundsTrace(const BaseWidget& widget, const Vector2& point, const Vector2& local, bool inside)
{
    const AABB2 bounds = widget.GetAnimatedBounds();
    const std::string boundsText = Stringf("[(%f,%f),(%f,%f)]", bounds.minX, bounds.minY, bounds.maxX, bounds.maxY);
    const bool transformed = local.x != point.x || local.y != point.y;
    ConsolePrintfColored(GetPointerTraceColor(widget.IsTracked(), transformed), POINTER_BOUNDS_TRACE,
                         GetWidgetTraceIndentation(widget.GetHierarchyDepth()), WIDGET_TRACE_INDENTATION, local.x,
                         local.y, inside ? "INSIDE bounds" : "OUTSIDE bounds", boundsText.c_str(), widget.GetHandle(),
                         widget.GetName().c_str());
}

} // namespace

// A widget whose transform has no inverse is hit by nothing: the pointer counts as outside it.
bool BaseWidget::HandlePointerMoveEvent(const Vector2& point)
{
    if (!IsVisible()) {
        return false;
    }
    const bool verbose = GetContext().GetFrame().verboseDump;
    Vector2 local;
    const bool mapped = MapPointFromParent(point, local);
    if (!mapped) {
        if (HasFocus()) {
            ReleaseFocus();
        }
        return false;
    }
    if (verbose) {
        PrintPointerMappingTrace(*this, point, local);
    }
    m_localPointerPosition = local;
    const bool clipped = PushScissor(false);
    if (!IsOnScreen()) {
        if (verbose) {
            ConsolePrintfColored(GetPointerTraceColor(IsTracked(), local.x != point.x || local.y != point.y),
                                 POINTER_OFF_SCREEN_TRACE, GetWidgetTraceIndentation(GetHierarchyDepth()),
                                 WIDGET_TRACE_INDENTATION, "outside parent bounds", m_handle, m_name.c_str());
        }
        if (clipped) {
            PopScissor(false);
        }
        return false;
    }
    const bool childTook = AskLiveWidgetsLastFirst(m_internalChildren, [&local](BaseWidget& child) {
                               return child.IsVisible() && child.IsInteractive() && child.HandlePointerMoveEvent(local);
                           }) != nullptr;
    const bool contains = ContainsPoint(local);
    bool result = false;
    if (childTook || contains) {
        if (verbose && contains) {
            PrintPointerBoundsTrace(*this, point, local, true);
        }
        if (!HasFocus() && IsInteractive()) {
            GrabFocus();
        }
        result = childTook || HasFocus();
    } else {
        if (verbose) {
            if (GetAnimatedBounds().IsPointInside(local)) {
                ConsolePrintfColored(WIDGET_TRACE_COLOR, DISAGREEING_HIT_TEST_TRACE, m_name.c_str());
            }
            PrintPointerBoundsTrace(*this, point, local, false);
        }
        if (HasFocus()) {
            ReleaseFocus();
        }
    }
    if (clipped) {
        PopScissor(false);
    }
    return result;
}

// The Escape key needs no focus: the deepest, last-added visible widget with an EscapeEvent takes it.
bool BaseWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    static const PropertyId s_escapeEventId = GetPropertyId("EscapeEvent");
    static const PropertyId s_escapeCompanionId = GetPropertyId("EscapeEventProperty");
    const bool childTook = AskLiveWidgetsLastFirst(m_internalChildren, [&](BaseWidget& child) {
                               return child.IsVisible() && child.HandleInputEvent(kind, key, handledBy, extra);
                           }) != nullptr;
    if (childTook) {
        return true;
    }
    if (kind != INPUT_EVENT_KEYDOWN || key != KEY_ESCAPE) {
        return false;
    }
    const bool fired = FireWidgetEvent(s_escapeEventId, s_escapeCompanionId, "", EmptyNamedProperties);
    if (fired) {
        handledBy = this;
    }
    return fired;
}

bool BaseWidget::FollowPointerWithFocus(const Vector2& localPoint)
{
    if (!ContainsPoint(localPoint)) {
        if (HasFocus()) {
            ReleaseFocus();
        }
        return false;
    }
    if (!HasFocus() && IsInteractive()) {
        GrabFocus();
    }
    return true;
}

// ---- The pointer gesture ----

bool BaseWidget::HoldsPointerGesture() const
{
    return GetContext().GetPointerGestureWidget() == this;
}

void BaseWidget::BeginPointerGesture()
{
    BaseWidget* holder = GetContext().GetPointerGestureWidget();
    if (holder == this) {
        return;
    }
    if (holder) {
        holder->EndPointerGesture();
    }
    GetContext().SetPointerGestureWidget(this);
}

// The link goes first: whatever the class does as its gesture ends cannot end it a second time.
void BaseWidget::EndPointerGesture()
{
    if (!HoldsPointerGesture()) {
        return;
    }
    GetContext().SetPointerGestureWidget(nullptr);
    OnPointerGestureEnded();
}

#pragma once
// The scrolling container: a canvas (a layout widget that receives every child given to the region) seen
// through the region's bounds and moved under them, with a horizontal and a vertical scrollbar along the
// bottom and right edges that show themselves when the canvas is larger than the region. The strips of the
// scrollbars' thickness are kept for them whether they show or not. The content scrolls by a thumb, by
// pressing anywhere in the region and dragging (it glides on after the release, slowing each frame), and by
// firing the region's own thumb-moved event (its name is in ThumbMovementEvent) with a Delta.
#include "Core/Math/AABB2.h"
#include "Core/Math/Vector2.h"
#include "UI/VornUIBasic/Containers/ClickAndDragState.h"
#include "UI/VornUIBasic/Containers/ContainerWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>

class LayoutWidget;
class ScrollbarWidget;

// The region's rectangles: its bounds, and the view, its bounds less the scrollbar strips.
struct ScrollableRegionGeometry
{
    AABB2 bounds;
    Vector2 boundsSize;
    AABB2 viewBox;
    Vector2 viewSize;
};

class ScrollableRegionWidget : public ContainerWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    ScrollableRegionWidget(UIWidgetType type, const std::string& name, const WidgetClassDefaults& classDefaults,
                           BaseWidget* parent);

    bool IsSelectedOrActivated() const override;
    void StringCallback(const std::string& name, const std::string& value, const std::string& extension) override;
    void PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines) override;
    // The glide's step, then the container's update.
    void Update() override;
    void LayOutChildren() override;
    bool HandlePointerMoveEvent(const Vector2& point) override;
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;
    void RemoveChild(BaseWidget* child) override;
    // Granted for the canvas only, whose new size the scrollbars then show.
    bool ChildResizeRequest(BaseWidget* child, const Vector2& requestedSize) override;
    void InitializeDynamicChild(BaseWidget* child) override;
    void AddDynamicChild(BaseWidget* child) override;
    void DeleteChildren(const std::string& namePattern) override;

    float GetScrollbarThickness() const;
    ScrollableRegionGeometry GetGeometry() const;
    // The scrollbars' ranges and visibility for content of this size.
    void SyncScrollbars(const Vector2& contentSize);
    // Moves the canvas by the delta, kept between the limit and 0.
    void ScrollBy(const Vector2& delta, bool syncScrollbars);
    // Each component above 0 becomes 0; else one below the limit becomes the limit.
    static void ClampOffset(Vector2& offset, const Vector2& limit);
    void OnScrollbarThumbMoved(NamedProperties& args);

    LayoutWidget& GetCanvas() const { return *m_canvas; }
    ScrollbarWidget& GetHorizontalScrollbar() const { return *m_horizontalScrollbar; }
    ScrollbarWidget& GetVerticalScrollbar() const { return *m_verticalScrollbar; }
    const Vector2& GetScrollOffset() const { return m_scrollOffset; }
    ClickAndDragState GetDragState() const { return m_dragState; }
    const Vector2& GetGlideVelocity() const { return m_glideVelocity; }
    // For content its owner moved itself (offsets stored and bounds moved, nothing laid out): the canvas
    // takes the content's new extent and the scrollbars show it, with none of the content placed again.
    void FitCanvasToMovedContent();
    // The row height VirtualScrollableHeight scrolls by (tables give theirs).
    void SetVirtualRowHeight(float height) { m_virtualRowHeight = height; }

protected:
    ~ScrollableRegionWidget() override = default;
    // A press or drag ends (BaseWidget::BeginPointerGesture); a glide the release started goes on.
    void OnPointerGestureEnded() override;

private:
    ScrollbarWidget* MakeScrollbar(const std::string& suffix, bool horizontal, const std::string& eventName);
    void StepGlide();
    bool IsEitherScrollbarFocused() const;
    void FireMovementEvent(const char* eventProperty, float scrollMin, float currentMin);

    WidgetLink<ScrollbarWidget> m_horizontalScrollbar;
    WidgetLink<ScrollbarWidget> m_verticalScrollbar;
    WidgetLink<LayoutWidget> m_canvas;
    Vector2 m_scrollOffset;
    float m_virtualRowHeight = 20.0f;
    ClickAndDragState m_dragState = CLICK_AND_DRAG_IDLE;
    Vector2 m_dragPosition;
    Vector2 m_glideVelocity;
    Vector2 m_smoothedVelocity;
    Vector2 m_lastSyncedSize;
};

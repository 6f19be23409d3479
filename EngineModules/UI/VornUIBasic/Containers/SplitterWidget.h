#pragma once
// Divides its area into panes, one per child, side by side or stacked, between dividers the user drags.
// Each child fills its pane. Where pane i ends is a split fraction of the length left for panes once the
// dividers are taken off; the last pane always ends at 1. With two children SplitFraction is the first
// fraction; every further child's divider also starts at SplitFraction until the fractions are dragged or
// recomputed from the children's sizes (ComputeSplitFractions, which nothing of the splitter calls).
//
// The pane, divider and fraction lists grow as children join and never shrink: the children that remain
// after one leaves keep the fractions at the front.
#include "UI/VornUIBasic/Containers/ContainerWidget.h"

#include <string>
#include <vector>

class SplitterWidget : public ContainerWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    SplitterWidget(const std::string& name, BaseWidget* parent);

    // SplitFraction (any case) with exactly two children; a red line with any other number.
    void FloatCallback(const std::string& name, float value) override;
    void LayOutChildren() override;
    // The outlines of the panes and the dividers, with the developer features on.
    bool Draw() override;
    bool HandlePointerMoveEvent(const Vector2& point) override;
    // A left press on a divider while focused starts a drag; the release ends it, as does whatever ends the
    // pointer gesture (BaseWidget::BeginPointerGesture).
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;
    void InitializeDynamicChild(BaseWidget* child) override;
    void AddDynamicChild(BaseWidget* child) override;

    virtual void ComputeSplitFractions();
    virtual void LayOutPanesAndDividers();

    // The first divider whose rectangle holds the point, borders included; -1 for none.
    int FindDividerAt(const Vector2& point) const;

    int GetDraggedDivider() const { return m_draggedDivider; }
    const std::vector<AABB2>& GetPaneRects() const { return m_paneRects; }
    const std::vector<AABB2>& GetDividerRects() const { return m_dividerRects; }
    const std::vector<float>& GetSplitFractions() const { return m_splitFractions; }

protected:
    ~SplitterWidget() override = default;
    void OnPointerGestureEnded() override;

private:
    // The splitter's axis: x side by side, y stacked.
    bool IsSideBySide() const;
    float GetDividerWidth() const;
    // The two interior paddings along the axis, added together.
    float GetPaddingAlongAxis() const;
    // What is left for panes of the animated bounds' length along the axis once the dividers are taken off.
    float GetLengthForPanes(int childCount) const;
    float GetFractionEndingPane(int pane, int paneCount) const;
    // The rectangle from start to end along the axis, across the whole of the bounds.
    AABB2 MakeSpan(const AABB2& bounds, float start, float end) const;
    void DragDividerTo(const Vector2& point);

    int m_draggedDivider = -1;
    std::vector<AABB2> m_paneRects;
    std::vector<AABB2> m_dividerRects;
    std::vector<float> m_splitFractions;
};

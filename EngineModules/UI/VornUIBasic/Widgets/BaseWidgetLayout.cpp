// Layout: a widget is a rectangle inside the one its parent hands it, computed from its geometry
// properties (size, offset, alignments, margins, paddings, docking, anchoring). It is lazy: whatever can
// change a widget's geometry marks it dirty, and the widget's Update lays it out (CheckBounds) before its
// children are updated.
#include "Core/Diagnostics/ErrorReporting.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Widgets/BaseWidget.h"

#include <algorithm>
#include <cmath>

namespace {

// An inverted axis collapses to its mean, x first.
void CollapseInvertedAxes(AABB2& box)
{
    if (box.minX > box.maxX) {
        box.minX = box.maxX = (box.minX + box.maxX) * 0.5f;
    }
    if (box.minY > box.maxY) {
        box.minY = box.maxY = (box.minY + box.maxY) * 0.5f;
    }
}

// The change one axis's pair of anchorings (near edge, far edge) makes to size and offset.
struct AnchoringRule
{
    UIAnchoringType nearEdge;
    UIAnchoringType farEdge;
    float sizeShare;
    float offsetShare;
};
constexpr AnchoringRule ANCHORING_RULES[] = {{ANCHORING_ATTACHED, ANCHORING_ATTACHED, 1.0f, 0.0f},
                                             {ANCHORING_FREE, ANCHORING_ATTACHED, 0.0f, 1.0f},
                                             {ANCHORING_FREE, ANCHORING_FREE, 0.0f, 0.5f}};

// Adds the axis's shares of delta to size and offset; any other pair (Attached with Free, anything
// Proportional) changes neither.
void ApplyAnchoringRule(UIAnchoringType nearEdge, UIAnchoringType farEdge, float delta, float& size, float& offset)
{
    for (const AnchoringRule& rule : ANCHORING_RULES) {
        if (rule.nearEdge == nearEdge && rule.farEdge == farEdge) {
            size += rule.sizeShare * delta;
            offset += rule.offsetShare * delta;
            return;
        }
    }
}

// Where an undocked widget's minimum lies along one axis of its parent for an alignment within it: the
// near edge, the far edge less the size, or the middle; Unaligned (and anything else) keeps current.
float AlignWithinParent(int alignment, float parentMin, float parentMax, float size, float position, float current)
{
    switch (alignment) {
    case 0:
        return parentMin + position;
    case 1:
        return ((parentMax - parentMin) - size) * 0.5f + parentMin + position;
    case 2:
        return parentMax - size + position;
    default:
        return current;
    }
}

bool IsAnimationLayer(int layer)
{
    return layer == PROPERTY_LAYER_OVERLAY_ANIM || layer == PROPERTY_LAYER_STATE_ANIM;
}

// The four interior paddings as a box's insets: left and top on the minimum corner, right and bottom on the
// maximum corner.
AABB2 GetInteriorPaddings(const BaseWidget& widget)
{
    static const PropertyId s_topId = GetPropertyId("InteriorPaddingTop");
    static const PropertyId s_leftId = GetPropertyId("InteriorPaddingLeft");
    static const PropertyId s_bottomId = GetPropertyId("InteriorPaddingBottom");
    static const PropertyId s_rightId = GetPropertyId("InteriorPaddingRight");
    return AABB2(widget.ReadProperty<float>(s_leftId), widget.ReadProperty<float>(s_topId),
                 widget.ReadProperty<float>(s_rightId), widget.ReadProperty<float>(s_bottomId));
}

} // namespace

void BaseWidget::SetParentBounds(AABB2& rect)
{
    ++GetContext().GetFrame().layoutCounters.setParentBounds;
    m_flags.layoutDirty = true;
    ApplyAnchoring(m_parentBounds, rect);
    m_parentBounds = rect;
    ComputeBounds(&rect);
}

// Only what anchoring changed is written: a Size or Offset that came from a style or a state set stays
// there, unbaked.
void BaseWidget::ApplyAnchoring(const AABB2& oldParentBounds, const AABB2& newParentBounds)
{
    static const PropertyId s_sizeId = GetPropertyId("Size");
    static const PropertyId s_offsetId = GetPropertyId("Offset");
    static const PropertyId s_topId = GetPropertyId("AnchoringAtTop");
    static const PropertyId s_leftId = GetPropertyId("AnchoringAtLeft");
    static const PropertyId s_bottomId = GetPropertyId("AnchoringAtBottom");
    static const PropertyId s_rightId = GetPropertyId("AnchoringAtRight");
    if (oldParentBounds == AABB2()) {
        return;
    }
    const Vector2 delta = newParentBounds.GetSize() - oldParentBounds.GetSize();
    if (delta.x == 0.0f && delta.y == 0.0f) {
        return;
    }
    Vector2 size = ReadProperty<Vector2>(s_sizeId);
    Vector2 offset = ReadProperty<Vector2>(s_offsetId);
    const Vector2 oldSize = size;
    const Vector2 oldOffset = offset;
    ApplyAnchoringRule(ReadProperty<UIAnchoringType>(s_leftId), ReadProperty<UIAnchoringType>(s_rightId), delta.x,
                       size.x, offset.x);
    ApplyAnchoringRule(ReadProperty<UIAnchoringType>(s_topId), ReadProperty<UIAnchoringType>(s_bottomId), delta.y,
                       size.y, offset.y);
    if (size != oldSize) {
        m_propertyStore.GetOwnProperties().Set<Vector2>("Size", size);
    }
    if (offset != oldOffset) {
        m_propertyStore.GetOwnProperties().Set<Vector2>("Offset", offset);
    }
}

AABB2 BaseWidget::ComputeBounds(AABB2* availableRect)
{
    static const PropertyId s_sizeId = GetPropertyId("Size");
    static const PropertyId s_marginTopId = GetPropertyId("ExteriorMarginTop");
    static const PropertyId s_marginLeftId = GetPropertyId("ExteriorMarginLeft");
    static const PropertyId s_marginBottomId = GetPropertyId("ExteriorMarginBottom");
    static const PropertyId s_marginRightId = GetPropertyId("ExteriorMarginRight");
    static const PropertyId s_dockingId = GetPropertyId("DockingStyle");
    static const PropertyId s_offsetId = GetPropertyId("Offset");
    static const PropertyId s_offsetAlignmentId = GetPropertyId("OffsetAlignment");
    static const PropertyId s_horizontalId = GetPropertyId("HorizontalAlignmentWithinParent");
    static const PropertyId s_verticalId = GetPropertyId("VerticalAlignmentWithinParent");
    ++GetContext().GetFrame().layoutCounters.computeBounds;
    const AABB2& parent = m_parentBounds;
    const Vector2 size = ReadProperty<Vector2>(s_sizeId);
    AABB2 out = parent;
    AABB2 remaining = parent;
    switch (ReadProperty<UIDockingStyle>(s_dockingId)) {
    case DOCKING_STYLE_UNDOCKED: {
        const Vector2 position = ComputeAlignedPosition(ReadProperty<Alignment2D>(s_offsetAlignmentId),
                                                        ReadProperty<Vector2>(s_offsetId), size);
        out.minX = AlignWithinParent(ReadProperty<HorizontalAlignment>(s_horizontalId), parent.minX, parent.maxX,
                                     size.x, position.x, parent.minX + position.x);
        out.minY = AlignWithinParent(ReadProperty<VerticalAlignment>(s_verticalId), parent.minY, parent.maxY, size.y,
                                     position.y, parent.minY + position.y);
        out.maxX = out.minX + size.x;
        out.maxY = out.minY + size.y;
        break;
    }
    case DOCKING_STYLE_FILL:
        remaining.maxX = remaining.minX;
        remaining.maxY = remaining.minY;
        break;
    case DOCKING_STYLE_TOP:
        out.maxY = remaining.minY = std::min(parent.maxY, parent.minY + size.y);
        break;
    case DOCKING_STYLE_BOTTOM:
        out.minY = remaining.maxY = std::max(parent.minY, parent.maxY - size.y);
        break;
    case DOCKING_STYLE_LEFT:
        out.maxX = remaining.minX = std::min(parent.minX + size.x, parent.maxX);
        break;
    case DOCKING_STYLE_RIGHT:
        out.minX = remaining.maxX = std::max(parent.maxX - size.x, parent.minX);
        break;
    default:
        break;
    }
    out.minX += ReadProperty<float>(s_marginLeftId);
    out.minY += ReadProperty<float>(s_marginTopId);
    out.maxX -= ReadProperty<float>(s_marginRightId);
    out.maxY -= ReadProperty<float>(s_marginBottomId);
    CollapseInvertedAxes(out);
    if (availableRect && IsVisible()) {
        *availableRect = remaining;
    }
    return out;
}

// Values outside the alignments, the -1 of an unparsable text among them, leave the point where it is.
Vector2 BaseWidget::ComputeAlignedPosition(Alignment2D alignment, const Vector2& point, const Vector2& size) const
{
    const float width = size.x;
    const float height = size.y;
    switch (alignment) {
    case ALIGN2D_TOP_CENTER:
        return Vector2(point.x - width * 0.5f, point.y);
    case ALIGN2D_TOP_RIGHT:
        return Vector2(point.x - width, point.y);
    case ALIGN2D_CENTER_RIGHT:
        return Vector2(point.x - width, point.y - height * 0.5f);
    case ALIGN2D_BOTTOM_RIGHT:
        return Vector2(point.x - width, point.y - height);
    case ALIGN2D_BOTTOM_CENTER:
        return Vector2(point.x - width * 0.5f, point.y - height);
    case ALIGN2D_BOTTOM_LEFT:
        return Vector2(point.x, point.y - height);
    case ALIGN2D_CENTER_LEFT:
        return Vector2(point.x, point.y - height * 0.5f);
    case ALIGN2D_CENTER:
        return Vector2(point.x - width * 0.5f, point.y - height * 0.5f);
    default:
        return point;
    }
}

AABB2 BaseWidget::ComputeInteriorBounds(const AABB2& bounds) const
{
    const AABB2 paddings = GetInteriorPaddings(*this);
    AABB2 out = bounds;
    out.minX += paddings.minX;
    out.minY += paddings.minY;
    out.maxX -= paddings.maxX;
    out.maxY -= paddings.maxY;
    CollapseInvertedAxes(out);
    return out;
}

Vector2 BaseWidget::ComputeDesiredSize()
{
    static const PropertyId s_behaviorId = GetPropertyId("ChildResizeBehavior");
    static const PropertyId s_sizeId = GetPropertyId("Size");
    static const PropertyId s_minSizeId = GetPropertyId("MinSize");
    static const PropertyId s_maxSizeId = GetPropertyId("MaxSize");
    Vector2 minimum;
    switch (ReadProperty<UIChildResizeBehavior>(s_behaviorId)) {
    case CHILD_RESIZE_GROW_AND_SHRINK:
        minimum = ReadProperty<Vector2>(s_minSizeId);
        break;
    case CHILD_RESIZE_GROW_ONLY:
        minimum = ReadProperty<Vector2>(s_sizeId);
        break;
    default:
        return ReadProperty<Vector2>(s_sizeId);
    }
    const Vector2 maximum = ReadProperty<Vector2>(s_maxSizeId);
    WidgetList children;
    GetAllChildren(children);
    return ComputeSize(minimum, maximum, children);
}

Vector2 BaseWidget::ComputeSize(const Vector2& minSize, const Vector2& maxSize, const WidgetList& children)
{
    static const PropertyId s_dockingId = GetPropertyId("DockingStyle");
    static const PropertyId s_offsetId = GetPropertyId("Offset");
    static const PropertyId s_offsetAlignmentId = GetPropertyId("OffsetAlignment");
    ++GetContext().GetFrame().layoutCounters.computeSize;
    const AABB2 paddings = GetInteriorPaddings(*this);
    Vector2 out;
    Vector2 run;
    for (BaseWidget* child : children) {
        if ((child->m_internalChildFlags & INTERNAL_CHILD_NOT_SIZED) || !child->IsVisible()) {
            continue;
        }
        const Vector2 childSize = child->ComputeDesiredSize();
        if (!child->IsDocked()) {
            const Vector2 position = ComputeAlignedPosition(child->ReadProperty<Alignment2D>(s_offsetAlignmentId),
                                                            child->ReadProperty<Vector2>(s_offsetId), childSize);
            out.x = std::max(out.x, position.x + childSize.x);
            out.y = std::max(out.y, position.y + childSize.y);
            continue;
        }
        switch (child->ReadProperty<UIDockingStyle>(s_dockingId)) {
        case DOCKING_STYLE_LEFT:
        case DOCKING_STYLE_RIGHT:
            run.x += childSize.x;
            run.y = std::max(run.y, childSize.y);
            break;
        case DOCKING_STYLE_FILL:
            out.x = std::max(out.x, run.x);
            out.y = std::max(out.y, run.y);
            run = Vector2();
            [[fallthrough]];
        default:
            run.x = std::max(run.x, childSize.x);
            run.y += childSize.y;
            break;
        }
    }
    out.x = std::max(out.x, run.x);
    out.y = std::max(out.y, run.y);
    out.x = (out.x + paddings.minX) + paddings.maxX;
    out.y = (out.y + paddings.minY) + paddings.maxY;
    out.x = std::max(out.x, minSize.x);
    out.y = std::max(out.y, minSize.y);
    if (maxSize.x > 0.0f) {
        out.x = std::min(out.x, maxSize.x);
    }
    if (maxSize.y > 0.0f) {
        out.y = std::min(out.y, maxSize.y);
    }
    return out;
}

void BaseWidget::CheckBounds()
{
    static const PropertyId s_sizeId = GetPropertyId("Size");
    static const PropertyId s_offsetId = GetPropertyId("Offset");
    Vector2 size;
    if (IsAnimationLayer(GetProperty<Vector2>(s_sizeId, &size))) {
        m_flags.layoutDirty = true;
    }
    if (!m_flags.layoutDirty) {
        Vector2 offset;
        if (IsAnimationLayer(GetProperty<Vector2>(s_offsetId, &offset))) {
            m_flags.layoutDirty = true;
        }
        if (!m_flags.layoutDirty) {
            return;
        }
    }
    ++GetContext().GetFrame().layoutCounters.checkBounds;
    const Vector2 desired = ComputeDesiredSize();
    if (desired != size) {
        if (m_parent) {
            m_parent->ChildResizeRequest(this, desired);
        } else {
            m_propertyStore.GetOwnProperties().Set<Vector2>("Size", desired);
        }
    }
    const AABB2 bounds = ComputeBounds(nullptr);
    if (!(bounds == m_bounds) || m_flags.layoutDirty) {
        SetBounds(bounds);
    }
}

void BaseWidget::SetBounds(const AABB2& bounds)
{
    UILayoutCallCounters& counters = GetContext().GetFrame().layoutCounters;
    ++counters.setBounds;
    if (m_flags.layoutDirty) {
        ++counters.dirtyWidgets;
    }
    m_bounds = bounds;
    LayOutChildren();
    if (m_effects.GetEmitter()) {
        UpdateEmitterPositionAndOrientation(false);
    }
    m_flags.layoutDirty = false;
}

// Sizes computed from the same Size at two places may differ in their last bits; a resize is far larger.
void BaseWidget::MoveBounds(const AABB2& bounds)
{
    constexpr float SAME_SIZE_TOLERANCE = 0.01f;
    const Vector2 sizeChange = bounds.GetSize() - m_bounds.GetSize();
    if (std::fabs(sizeChange.x) > SAME_SIZE_TOLERANCE || std::fabs(sizeChange.y) > SAME_SIZE_TOLERANCE) {
        SetBounds(bounds);
        return;
    }
    const Vector2 delta = bounds.GetMin() - m_bounds.GetMin();
    if (delta.x != 0.0f || delta.y != 0.0f) {
        // Through the virtual operation, so that a class's own parts come along; the parent stayed.
        const AABB2 parentBounds = m_parentBounds;
        TranslateLaidOutBounds(delta);
        m_parentBounds = parentBounds;
    }
    m_bounds = bounds;
}

void BaseWidget::ResizeBoundsAroundContent(const AABB2& bounds)
{
    m_bounds = bounds;
    if (m_effects.GetEmitter()) {
        UpdateEmitterPositionAndOrientation(false);
    }
}

void BaseWidget::TranslateLaidOutBounds(const Vector2& delta)
{
    m_parentBounds = m_parentBounds + delta;
    m_bounds = m_bounds + delta;
    if (m_effects.GetEmitter()) {
        UpdateEmitterPositionAndOrientation(false);
    }
    WidgetList children;
    GetAllChildren(children);
    for (BaseWidget* child : children) {
        child->TranslateLaidOutBounds(delta);
    }
}

// Docked children take their strips from what is free; once a Fill child (or children that used the area
// up) leaves less than a unit, the next ones get the whole interior again.
void BaseWidget::LayOutChildren()
{
    ++GetContext().GetFrame().layoutCounters.layOutChildren;
    const AABB2 interior = ComputeInteriorBounds(m_bounds);
    AABB2 free = interior;
    WidgetList children;
    GetAllChildren(children);
    for (BaseWidget* child : children) {
        if (!child->IsDocked()) {
            AABB2 rect = interior;
            child->SetParentBounds(rect);
            continue;
        }
        child->SetParentBounds(free);
        const Vector2 freeSize = free.GetSize();
        if (freeSize.x < 1.0f || freeSize.y < 1.0f) {
            free = interior;
        }
    }
}

void BaseWidget::OnChildShown(BaseWidget* /*child*/)
{
    m_flags.layoutDirty = true;
}

void BaseWidget::OnChildHidden(BaseWidget* /*child*/)
{
    m_flags.layoutDirty = true;
}

// A request climbs the tree while each widget's own size must change, and stops at the first that absorbs
// it, refuses it or has no parent; a refusal puts back the child's old Size at every level it passed.
bool BaseWidget::ChildResizeRequest(BaseWidget* child, const Vector2& requestedSize)
{
    static const PropertyId s_behaviorId = GetPropertyId("ChildResizeBehavior");
    static const PropertyId s_sizeId = GetPropertyId("Size");
    VORN_ASSERT_AS(child != nullptr, "widget", "ChildResizeRequest", "NULL widget requesting a resize.\n");
    if (!m_parent || child->m_parent != this) {
        return false;
    }
    switch (ReadProperty<UIChildResizeBehavior>(s_behaviorId)) {
    case CHILD_RESIZE_DENY:
        return false;
    case CHILD_RESIZE_IGNORE:
        child->m_propertyStore.GetOwnProperties().Set<Vector2>("Size", requestedSize);
        LayOutChildren();
        return true;
    case CHILD_RESIZE_GROW_ONLY:
    case CHILD_RESIZE_GROW_AND_SHRINK: {
        const Vector2 mine = ReadProperty<Vector2>(s_sizeId);
        const Vector2 childOld = child->ReadProperty<Vector2>(s_sizeId);
        child->m_propertyStore.GetOwnProperties().Set<Vector2>("Size", requestedSize);
        const Vector2 desired = ComputeDesiredSize();
        if (desired == mine) {
            LayOutChildren();
            return true;
        }
        if (!m_parent->ChildResizeRequest(this, desired)) {
            child->m_propertyStore.GetOwnProperties().Set<Vector2>("Size", childOld);
            LayOutChildren();
            return false;
        }
        // A parent may take the new size without laying this widget out again: its bounds follow at once, so
        // that the children are placed in them before anything of this frame is drawn.
        SetBounds(ComputeBounds(nullptr));
        m_flags.layoutDirty = true;
        return true;
    }
    default:
        return true;
    }
}

void BaseWidget::ScaleSizeAndOffset(float scaleX, float scaleY)
{
    static const PropertyId s_sizeId = GetPropertyId("Size");
    static const PropertyId s_offsetId = GetPropertyId("Offset");
    AABB2 bounds = m_bounds;
    Vector2 size = ReadProperty<Vector2>(s_sizeId);
    Vector2 offset = ReadProperty<Vector2>(s_offsetId);
    size = Vector2(size.x * scaleX, size.y * scaleY);
    offset = Vector2(offset.x * scaleX, offset.y * scaleY);
    bounds.minX *= scaleX;
    bounds.maxX *= scaleX;
    bounds.minY *= scaleY;
    bounds.maxY *= scaleY;
    m_propertyStore.GetOwnProperties().Set<Vector2>("Size", size);
    m_propertyStore.GetOwnProperties().Set<Vector2>("Offset", offset);
    SetBounds(bounds);
}

bool BaseWidget::HasFocus() const
{
    return m_state >= UI_STATE_GAINING_FOCUS && m_state <= UI_STATE_ACTIVATED;
}

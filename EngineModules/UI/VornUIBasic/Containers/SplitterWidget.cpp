/*
 * Divides the animated bounds along one axis, x when IsSideBySide and otherwise y, among its
 * external children, with a divider of DividerWidth between neighbours. m_splitFractions holds the
 * cumulative end of every pane but the last, as a fraction of the length left after the dividers.
 * LayOutPanesAndDividers turns these fractions into pane and divider rectangles, and
 * LayOutChildren hands each child its pane. ComputeSplitFractions derives the fractions from the
 * children's MinSize and Size. Pressing on a divider and moving the pointer sets SplitFraction,
 * which reaches the first fraction through FloatCallback.
 */
#include "UI/VornUIBasic/Containers/SplitterWidget.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Text/StringUtilities.h"
#include "Core/VornCore.h"
#include "UI/VornUIBasic/Context/UIContext.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

#include <algorithm>

namespace {

// SplitFraction carries a float callback, so setting it goes through FloatCallback.
constexpr UIPropertyRow SPLITTER_PROPERTIES[] = {
    {"Splitter", "IsSideBySide", PROPERTY_TYPE_BOOL, "true", PROPERTY_AFFECTS_LAYOUT, 0},
    {"Splitter", "SplitFraction", PROPERTY_TYPE_FLOAT, "0.5", PROPERTY_AFFECTS_LAYOUT, CALLBACK_FLOAT},
    {"Splitter", "DividerWidth", PROPERTY_TYPE_FLOAT, "3.0", PROPERTY_AFFECTS_LAYOUT, 0},
};

// Printed by FloatCallback when it refuses a SplitFraction value.
constexpr const char* SPLIT_FRACTION_ERROR =
    "ERROR: Cannot change the SplitFraction property with more than 2 children.\n";
constexpr const char* DRAG_STARTED_MESSAGE = "SplitterWidget::HandleInputEvent() : STARTED dragging divider #%d!\n";
// The divider index fills %d, and the pointer coordinates are printed without decimals.
constexpr const char* DRAGGING_MESSAGE =
    "SplitterWidget::HandlePointerMoveEvent() : dragging divider #%d, cursor is at (%.0f,%.0f)\n";
// Both colours are used only by the developer-feature drawing in Draw.
constexpr Rgba PANE_OUTLINE_COLOR{255, 255, 255, 80};
constexpr Rgba DIVIDER_COLOR{80, 80, 80, 255};

float AlongAxis(const Vector2& vector, bool sideBySide)
{
    return sideBySide ? vector.x : vector.y;
}

} // namespace

WidgetClassDefaults& SplitterWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ContainerWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : SPLITTER_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    return record;
}

SplitterWidget::SplitterWidget(const std::string& name, BaseWidget* parent)
    : ContainerWidget(name, *FindWidgetClassDefaults("SplitterWidget"), parent, UI_WIDGET_TYPE_SPLITTER)
{}

bool SplitterWidget::IsSideBySide() const
{
    static const PropertyId s_sideBySideId = GetPropertyId("IsSideBySide");
    return ReadProperty<bool>(s_sideBySideId);
}

float SplitterWidget::GetDividerWidth() const
{
    static const PropertyId s_widthId = GetPropertyId("DividerWidth");
    return ReadProperty<float>(s_widthId);
}

// This padding is added by ComputeSplitFractions to each child's sizes, because every pane
// rectangle is shrunk by the interior padding.
float SplitterWidget::GetPaddingAlongAxis() const
{
    static const PropertyId s_leftId = GetPropertyId("InteriorPaddingLeft");
    static const PropertyId s_rightId = GetPropertyId("InteriorPaddingRight");
    static const PropertyId s_topId = GetPropertyId("InteriorPaddingTop");
    static const PropertyId s_bottomId = GetPropertyId("InteriorPaddingBottom");
    if (IsSideBySide()) {
        return ReadProperty<float>(s_leftId) + ReadProperty<float>(s_rightId);
    }
    return ReadProperty<float>(s_topId) + ReadProperty<float>(s_bottomId);
}

// Each gap between panes costs one divider. For example, 400 long with 3 children and width 3
// leaves 394; zero or one child leaves the full length.
float SplitterWidget::GetLengthForPanes(int childCount) const
{
    const int dividers = std::max(childCount - 1, 0);
    return AlongAxis(GetAnimatedBounds().GetSize(), IsSideBySide()) - static_cast<float>(dividers) * GetDividerWidth();
}

// Pane n - 1 always ends at 1; a fraction the lists lack (a child that joined outside AddDynamicChild) too.
float SplitterWidget::GetFractionEndingPane(int pane, int paneCount) const
{
    // Pane -1 is the start, so the first pane begins at fraction 0.
    if (pane < 0) {
        return 0.0f;
    }
    if (pane >= paneCount - 1 || pane >= static_cast<int>(m_splitFractions.size())) {
        return 1.0f;
    }
    return m_splitFractions[pane];
}

// The span runs from start to end along the axis and spans the full bounds across it.
AABB2 SplitterWidget::MakeSpan(const AABB2& bounds, float start, float end) const
{
    if (IsSideBySide()) {
        return AABB2(start, bounds.minY, end, bounds.maxY);
    }
    return AABB2(bounds.minX, start, bounds.maxX, end);
}

void SplitterWidget::LayOutPanesAndDividers()
{
    const int paneCount = static_cast<int>(m_externalChildren.size());
    // The rectangle lists are only grown here, to at least one pane per child and one divider per
    // gap.
    m_paneRects.resize(std::max(m_paneRects.size(), static_cast<size_t>(paneCount)));
    m_dividerRects.resize(std::max(m_dividerRects.size(), static_cast<size_t>(std::max(paneCount - 1, 0))));
    const AABB2 bounds = GetAnimatedBounds();
    const float available = GetLengthForPanes(paneCount);
    // With no length left, every stored rectangle collapses to a zero-size box at the bounds'
    // minimum corner.
    if (available <= 0.0f) {
        const AABB2 empty(bounds.GetMin(), bounds.GetMin());
        std::fill(m_paneRects.begin(), m_paneRects.end(), empty);
        std::fill(m_dividerRects.begin(), m_dividerRects.end(), empty);
        return;
    }
    const float dividerWidth = GetDividerWidth();
    float position = AlongAxis(bounds.GetMin(), IsSideBySide());
    for (int pane = 0; pane < paneCount; ++pane) {
        // For example, bounds 0 to 400 with 2 panes, divider 3 and fraction 0.5 give 397
        // available. Pane 0 spans 0 to 198.5, the divider 198.5 to 201.5, and pane 1 201.5 to 400.
        const float length =
            (GetFractionEndingPane(pane, paneCount) - GetFractionEndingPane(pane - 1, paneCount)) * available;
        // Panes are shrunk by the interior padding; dividers keep the full span.
        m_paneRects[pane] = ComputeInteriorBounds(MakeSpan(bounds, position, position + length));
        position += length;
        if (pane < paneCount - 1) {
            m_dividerRects[pane] = MakeSpan(bounds, position, position + dividerWidth);
            position += dividerWidth;
        }
    }
}

void SplitterWidget::LayOutChildren()
{
    LayOutPanesAndDividers();
    size_t pane = 0;
    for (BaseWidget* child : m_externalChildren) {
        // Children take pane rectangles in m_externalChildren order; the resize above guarantees
        // one exists for each.
        AABB2 rect = m_paneRects[pane++];
        child->SetParentBounds(rect);
    }
}

void SplitterWidget::ComputeSplitFractions()
{
    static const PropertyId s_minSizeId = GetPropertyId("MinSize");
    static const PropertyId s_sizeId = GetPropertyId("Size");
    const bool sideBySide = IsSideBySide();
    const float padding = GetPaddingAlongAxis();
    std::vector<float> minimums;
    std::vector<float> sizes;
    for (const BaseWidget* child : m_externalChildren) {
        minimums.push_back(AlongAxis(child->ReadProperty<Vector2>(s_minSizeId), sideBySide) + padding);
        sizes.push_back(AlongAxis(child->ReadProperty<Vector2>(s_sizeId), sideBySide) + padding);
    }
    const int paneCount = static_cast<int>(sizes.size());
    const float available = GetLengthForPanes(paneCount);
    float minimumTotal = 0.0f;
    float sizeTotal = 0.0f;
    for (int pane = 0; pane < paneCount; ++pane) {
        minimumTotal += minimums[pane];
        sizeTotal += sizes[pane];
    }
    m_splitFractions.assign(std::max(paneCount - 1, 0), 0.0f);
    float end = 0.0f;
    for (int pane = 0; pane + 1 < paneCount; ++pane) {
        // If the minimums do not fit, fractions follow the minimums. If the sizes fit, they follow
        // the sizes. Otherwise each pane gets its minimum plus the same share of its excess. The
        // last case runs only when the size total exceeds the minimum total, so its divisor is
        // positive.
        if (minimumTotal > available) {
            end += minimums[pane] / minimumTotal;
        } else if (available >= sizeTotal) {
            // Children of no size at all share the length equally rather than dividing by nothing.
            end += sizeTotal > 0.0f ? sizes[pane] / sizeTotal : 1.0f / static_cast<float>(paneCount);
        } else {
            const float share = (available - minimumTotal) / (sizeTotal - minimumTotal);
            // For example, available 397, minimums 50 and 50, sizes 100 and 300 give a share of
            // 297/300 = 0.99. The first end is (50 + 50 × 0.99) / 397, about 0.2506.
            end += (minimums[pane] + (sizes[pane] - minimums[pane]) * share) / available;
        }
        m_splitFractions[pane] = end;
    }
}

void SplitterWidget::AddDynamicChild(BaseWidget* child)
{
    static const PropertyId s_fractionId = GetPropertyId("SplitFraction");
    ContainerWidget::AddDynamicChild(child);
    const AABB2 bounds = GetAnimatedBounds();
    // Every child adds a placeholder pane holding the whole bounds. From the second child on, the
    // current SplitFraction value and a divider placeholder are also appended.
    m_paneRects.push_back(bounds);
    if (m_paneRects.size() >= 2) {
        m_splitFractions.push_back(ReadProperty<float>(s_fractionId));
        m_dividerRects.push_back(bounds);
    }
}

void SplitterWidget::InitializeDynamicChild(BaseWidget* child)
{
    ContainerWidget::InitializeDynamicChild(child);
    MarkLayoutDirty();
    CheckBounds();
    const AABB2 bounds = GetBounds();
    const AABB2 interior = ComputeInteriorBounds(bounds);
    NamedProperties properties;
    properties.Set<Vector2>("Offset", interior.GetMin() - bounds.GetMin());
    properties.Set<Vector2>("Size", interior.GetSize());
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    child->SetProperties(properties, false);
    // Overwrites the last pane rectangle, so it expects AddDynamicChild to have pushed one first.
    m_paneRects.back() = interior;
    MarkLayoutDirty();
}

void SplitterWidget::FloatCallback(const std::string& name, float value)
{
    if (CompareStringsCaseInsensitive(name, "SplitFraction") != 0) {
        ContainerWidget::FloatCallback(name, value);
        return;
    }
    // Only with exactly two children and a stored fraction is the value taken. Layout is not
    // redone here; DragDividerTo lays out right after.
    if (m_externalChildren.size() != 2 || m_splitFractions.empty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, SPLIT_FRACTION_ERROR);
        return;
    }
    m_splitFractions[0] = value;
}

int SplitterWidget::FindDividerAt(const Vector2& point) const
{
    // Returns the first divider containing the point, or -1 when there is none.
    for (size_t divider = 0; divider < m_dividerRects.size(); ++divider) {
        if (m_dividerRects[divider].IsPointInside(point)) {
            return static_cast<int>(divider);
        }
    }
    return -1;
}

bool SplitterWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    // A drag starts only when none is under way, the splitter has focus, and the left press lands
    // on a divider. The release then ends the gesture, and OnPointerGestureEnded clears the index.
    if (m_draggedDivider < 0 && HasFocus() && kind == INPUT_EVENT_KEYDOWN && key == KEY_LEFT_MOUSE_BUTTON) {
        const int divider = FindDividerAt(GetContext().GetFrame().pointerPosition);
        if (divider >= 0) {
            ConsolePrintfColored(ConsoleColors::PROGRESS, DRAG_STARTED_MESSAGE, divider);
            m_draggedDivider = divider;
            BeginPointerGesture();
            handledBy = this;
            return true;
        }
    } else if (m_draggedDivider >= 0 && kind == INPUT_EVENT_KEYUP && key == KEY_LEFT_MOUSE_BUTTON) {
        EndPointerGesture();
        handledBy = this;
        return true;
    }
    return ContainerWidget::HandleInputEvent(kind, key, handledBy, extra);
}

void SplitterWidget::OnPointerGestureEnded()
{
    m_draggedDivider = -1;
}

// Whichever divider is dragged, the value goes to SplitFraction, which moves the first divider only.
void SplitterWidget::DragDividerTo(const Vector2& point)
{
    const AABB2 bounds = GetBounds();
    const float half = GetDividerWidth() * 0.5f;
    const bool sideBySide = IsSideBySide();
    const float start = AlongAxis(bounds.GetMin(), sideBySide) + half;
    const float end = AlongAxis(bounds.GetMax(), sideBySide) - half;
    // Half a divider is trimmed at each end. For example, bounds 0 to 400 with divider 3 give 1.5
    // to 398.5, so a pointer at 200 gives 198.5 / 397 = 0.5, clamped to 0 to 1.
    const float fraction = std::clamp((AlongAxis(point, sideBySide) - start) / (end - start), 0.0f, 1.0f);
    NamedProperties properties;
    properties.Set<float>("SplitFraction", fraction);
    SetProperties(properties, false);
    LayOutChildren();
}

bool SplitterWidget::HandlePointerMoveEvent(const Vector2& point)
{
    // With no divider held, moves go to the container.
    if (m_draggedDivider < 0) {
        return ContainerWidget::HandlePointerMoveEvent(point);
    }
    ConsolePrintfColored(ConsoleColors::PROGRESS_DETAIL, DRAGGING_MESSAGE, m_draggedDivider, point.x, point.y);
    DragDividerTo(point);
    return true;
}

bool SplitterWidget::Draw()
{
    // The base drawing is skipped for virtual splitters.
    if (!IsVirtual()) {
        BaseWidget::Draw();
    }
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!renderer) {
        return false;
    }
    if (VornCore::AreDeveloperFeaturesOn()) {
        // Pane outlines stop at the child count, while every stored divider rectangle is filled.
        const size_t paneCount = std::min(m_externalChildren.size(), m_paneRects.size());
        for (size_t pane = 0; pane < paneCount; ++pane) {
            renderer->DrawRect(m_paneRects[pane], PANE_OUTLINE_COLOR, false, 0.0f, 1.0f, 0);
        }
        for (const AABB2& divider : m_dividerRects) {
            renderer->DrawRect(divider, DIVIDER_COLOR, true, 0.0f, 1.0f, 0);
        }
    }
    return true;
}

// Layout: bounds from size, offset, alignments and margins; docking; anchoring; the resize requests that
// climb the tree; and the counters.
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct PlacementCase
{
    const char* description;
    AABB2 parentBounds;
    std::function<void(BaseWidget&)> setUp;
    AABB2 expected;
};

// Sets the parent rectangle first and then calls CheckBounds, so the bounds read back are the ones
// computed from that rectangle and the widget's own values.
AABB2 PlaceIn(BaseWidget& widget, AABB2 parentBounds)
{
    widget.SetParentBounds(parentBounds);
    widget.CheckBounds();
    return widget.GetBounds();
}

// A shown parent with docked children of the given styles and heights, laid out in (0, 0)-(200, 100).
std::vector<AABB2> DockChildren(const std::vector<std::pair<UIDockingStyle, float>>& children,
                                const std::vector<bool>& hidden = {})
{
    // Child i of children is widgets[i], so hidden[i] names the same child; a hidden list shorter
    // than children leaves the remaining children shown. The width of 10 never shows in the
    // results, because a top, bottom or fill dock spans the parent's full 200 width.
    ProbePointer parent = MakeProbe();
    std::vector<ProbeWidget*> widgets;
    for (const auto& [style, height] : children) {
        ProbeWidget* child = AddExternalProbe(*parent, "Child");
        SetOne<UIDockingStyle>(*child, "DockingStyle", style);
        SetOne<Vector2>(*child, "Size", Vector2(10.0f, height));
        widgets.push_back(child);
    }
    parent->Show();
    // The chosen children are hidden after the parent is shown, so they are still hidden when the
    // parent's bounds are set below.
    for (size_t index = 0; index < hidden.size(); ++index) {
        if (hidden[index]) {
            widgets[index]->Hide();
        }
    }
    // The parent's rectangle is set once, after the whole tree is built; each child's CheckBounds
    // then resolves its strip against it in creation order.
    parent->SetBounds(AABB2(0.0f, 0.0f, 200.0f, 100.0f));
    std::vector<AABB2> bounds;
    for (ProbeWidget* child : widgets) {
        child->CheckBounds();
        bounds.push_back(child->GetBounds());
    }
    return bounds;
}

// True only when the value sits in the widget's own property set, so a test can tell a value that
// layout wrote from one that merely resolves through defaults.
bool OwnHolds(const BaseWidget& widget, const char* name)
{
    return widget.GetOwnProperties().FindByHash(GetPropertyId(name)) != nullptr;
}

} // namespace

TEST(WidgetLayout, PlacesAnUndockedWidgetByItsOffsetAlignmentsAndMargins)
{
    const AABB2 parent(10.0f, 20.0f, 410.0f, 320.0f);
    // With the default 100 by 50 size in the 400 by 300 parent at (10, 20): centred x is 10 + (400
    // - 100) / 2 = 160, right x is 410 - 100 = 310 and bottom y is 320 - 50 = 270.
    const PlacementCase cases[] = {
        {"defaults", parent, [](BaseWidget&) {}, AABB2(10.0f, 20.0f, 110.0f, 70.0f)},
        {"centred", parent,
         [](BaseWidget& w) { SetOne<HorizontalAlignment>(w, "HorizontalAlignmentWithinParent", HALIGN_CENTER); },
         AABB2(160.0f, 20.0f, 260.0f, 70.0f)},
        {"right", parent,
         [](BaseWidget& w) { SetOne<HorizontalAlignment>(w, "HorizontalAlignmentWithinParent", HALIGN_RIGHT); },
         AABB2(310.0f, 20.0f, 410.0f, 70.0f)},
        {"bottom", parent,
         [](BaseWidget& w) { SetOne<VerticalAlignment>(w, "VerticalAlignmentWithinParent", VALIGN_BOTTOM); },
         AABB2(10.0f, 270.0f, 110.0f, 320.0f)},
        {"offset at its bottom right corner", parent,
         [](BaseWidget& w) {
             // The offset (100, 100) from the parent's corner (10, 20) gives the point (110, 120);
             // the 40 by 20 widget puts its bottom right corner there, so it spans (70, 100)-(110,
             // 120).
             SetOne<Alignment2D>(w, "OffsetAlignment", ALIGN2D_BOTTOM_RIGHT);
             SetOne<Vector2>(w, "Offset", Vector2(100.0f, 100.0f));
             SetOne<Vector2>(w, "Size", Vector2(40.0f, 20.0f));
         },
         AABB2(70.0f, 100.0f, 110.0f, 120.0f)},
        {"an unparsable offset alignment counts as unaligned", parent,
         [](BaseWidget& w) {
             // The offset is then simply added to the top left: (10 + 5, 20 + 6) gives (15, 26),
             // with the default 100 by 50 size.
             SetOne<Alignment2D>(w, "OffsetAlignment", ALIGN2D_INVALID);
             SetOne<Vector2>(w, "Offset", Vector2(5.0f, 6.0f));
         },
         AABB2(15.0f, 26.0f, 115.0f, 76.0f)},
        {"margins wider than the widget", AABB2(0.0f, 0.0f, 100.0f, 50.0f),
         [](BaseWidget& w) {
             // 60 + 60 of margin in a 100 wide parent leaves -20, and the horizontal span
             // collapses to the single x = 50 in the middle rather than inverting.
             SetOne<float>(w, "ExteriorMarginLeft", 60.0f);
             SetOne<float>(w, "ExteriorMarginRight", 60.0f);
         },
         AABB2(50.0f, 0.0f, 50.0f, 50.0f)},
    };
    for (const PlacementCase& testCase : cases) {
        // Each case gets a fresh probe, so no setting carries over from one row to the next.
        ProbePointer widget = MakeProbe();
        testCase.setUp(*widget);

        EXPECT_EQ(PlaceIn(*widget, testCase.parentBounds), testCase.expected) << testCase.description;
    }
}

TEST(WidgetLayout, DockedChildrenTakeTheirStripsFromWhatIsFreeAndAFillTakesTheRest)
{
    // Tops take 0-30 and then 30-50, and the fill takes the remaining 50-100. The last top finds
    // nothing free and, as expected below, lands at the parent's top edge with its own height,
    // overlapping the first.
    const std::vector<AABB2> bounds = DockChildren({{DOCKING_STYLE_TOP, 30.0f},
                                                    {DOCKING_STYLE_TOP, 20.0f},
                                                    {DOCKING_STYLE_FILL, 5.0f},
                                                    {DOCKING_STYLE_TOP, 10.0f}});

    EXPECT_EQ(bounds, (std::vector<AABB2>{AABB2(0.0f, 0.0f, 200.0f, 30.0f), AABB2(0.0f, 30.0f, 200.0f, 50.0f),
                                          AABB2(0.0f, 50.0f, 200.0f, 100.0f), AABB2(0.0f, 0.0f, 200.0f, 10.0f)}));
}

TEST(WidgetLayout, AHiddenDockedChildTakesNoSpaceAndATallOneIsCut)
{
    // The hidden 30 high top takes no strip, so the 20 high top starts at 0. The 150 high bottom
    // is cut to the 80 that is left, from 20 to 100.
    const std::vector<AABB2> bounds = DockChildren(
        {{DOCKING_STYLE_TOP, 30.0f}, {DOCKING_STYLE_TOP, 20.0f}, {DOCKING_STYLE_BOTTOM, 150.0f}}, {true, false, false});

    EXPECT_EQ(bounds[1], AABB2(0.0f, 0.0f, 200.0f, 20.0f));
    EXPECT_EQ(bounds[2], AABB2(0.0f, 20.0f, 200.0f, 100.0f));
}

// Free on the left and attached on the right moves; attached on both widens; free on both moves half.
// Only what changed is written into the widget's own values.
TEST(WidgetLayout, AnchoringFollowsAGrowingParent)
{
    // One anchoring pair, the Size and Offset expected after the parent grows from 100 to 120
    // wide, and whether each value ends up in the widget's own properties.
    struct AnchoringCase
    {
        UIAnchoringType left;
        UIAnchoringType right;
        Vector2 size;
        Vector2 offset;
        bool writesSize;
        bool writesOffset;
    };
    // The parent widens by 20. Free left with attached right moves the offset by 20, attached on
    // both sides widens the size to 120, and free on both sides moves the offset by half of that,
    // 10. Attached left with free right changes neither value.
    const AnchoringCase cases[] = {
        {ANCHORING_FREE, ANCHORING_ATTACHED, Vector2(100.0f, 50.0f), Vector2(20.0f, 0.0f), false, true},
        {ANCHORING_ATTACHED, ANCHORING_ATTACHED, Vector2(120.0f, 50.0f), Vector2(0.0f, 0.0f), true, false},
        {ANCHORING_FREE, ANCHORING_FREE, Vector2(100.0f, 50.0f), Vector2(10.0f, 0.0f), false, true},
        {ANCHORING_ATTACHED, ANCHORING_FREE, Vector2(100.0f, 50.0f), Vector2(0.0f, 0.0f), false, false},
    };
    for (const AnchoringCase& testCase : cases) {
        ProbePointer widget = MakeProbe();
        NamedProperties anchoring;
        anchoring.Set<UIAnchoringType>("AnchoringAtLeft", testCase.left);
        anchoring.Set<UIAnchoringType>("AnchoringAtRight", testCase.right);
        anchoring.Set<UIState>("ForState", UI_STATE_HIDDEN);
        widget->SetProperties(anchoring, false);
        AABB2 first(0.0f, 0.0f, 100.0f, 100.0f);
        // This first rectangle replaces one that was never set, so nothing may be written yet;
        // that is captured before the parent rectangle changes.
        widget->SetParentBounds(first);
        const bool firstWroteNothing = !OwnHolds(*widget, "Size") && !OwnHolds(*widget, "Offset");
        AABB2 wider(0.0f, 0.0f, 120.0f, 100.0f);

        widget->SetParentBounds(wider);

        EXPECT_TRUE(firstWroteNothing) << "a parent rectangle never set before is no change";
        EXPECT_EQ(Resolve<Vector2>(*widget, "Size"), testCase.size);
        EXPECT_EQ(Resolve<Vector2>(*widget, "Offset"), testCase.offset);
        EXPECT_EQ(OwnHolds(*widget, "Size"), testCase.writesSize);
        EXPECT_EQ(OwnHolds(*widget, "Offset"), testCase.writesOffset);
    }
}

// Builds the chain Top, Grandparent, Parent, Child. Members initialize in declaration order, so
// each AddInternalProbe receives a parent that already exists.
class ResizeRequests : public testing::Test
{
protected:
    ResizeRequests()
    {
        m_top->Show();
        SetOne<Vector2>(*m_parent, "Size", Vector2(100.0f, 50.0f));
    }

    void SetBehavior(BaseWidget& widget, UIChildResizeBehavior behavior)
    {
        SetOne<UIChildResizeBehavior>(widget, "ChildResizeBehavior", behavior);
    }

    ProbePointer m_top = MakeProbe("Top");
    ProbeWidget* m_grandparent = AddInternalProbe(*m_top, "Grandparent");
    ProbeWidget* m_parent = AddInternalProbe(*m_grandparent, "Parent");
    ProbeWidget* m_child = AddInternalProbe(*m_parent, "Child");
};

// Asked for 150 by 40, the grow-only parent widens to 150 but keeps its height of 50, and the
// granted child takes exactly the size it asked for.
TEST_F(ResizeRequests, AGrowOnlyParentAsksItsOwnParentAndGrowsWhenGranted)
{
    SetBehavior(*m_parent, CHILD_RESIZE_GROW_ONLY);

    EXPECT_TRUE(m_parent->ChildResizeRequest(m_child, Vector2(150.0f, 40.0f)));
    EXPECT_EQ(Resolve<Vector2>(*m_parent, "Size"), Vector2(150.0f, 50.0f));
    EXPECT_EQ(Resolve<Vector2>(*m_child, "Size"), Vector2(150.0f, 40.0f));
}

TEST_F(ResizeRequests, ARefusalLeavesTheChildsSizeAsItWasAtEveryLevel)
{
    // The grow-only parent has to ask the denying grandparent, so the refusal travels back down.
    // The child keeps the default 100 by 50.
    SetBehavior(*m_grandparent, CHILD_RESIZE_DENY);
    SetBehavior(*m_parent, CHILD_RESIZE_GROW_ONLY);
    EXPECT_FALSE(m_parent->ChildResizeRequest(m_child, Vector2(150.0f, 40.0f)));
    EXPECT_EQ(Resolve<Vector2>(*m_child, "Size"), Vector2(100.0f, 50.0f));

    SetBehavior(*m_parent, CHILD_RESIZE_DENY);
    EXPECT_FALSE(m_parent->ChildResizeRequest(m_child, Vector2(150.0f, 40.0f)));
    EXPECT_EQ(Resolve<Vector2>(*m_child, "Size"), Vector2(100.0f, 50.0f));

    // Top is the root of the chain, so it has nowhere to pass the request.
    EXPECT_FALSE(m_top->ChildResizeRequest(m_grandparent, Vector2(1.0f, 1.0f))) << "a widget without parent refuses";
}

// Shrinks back to its children, never below MinSize; a MaxSize component of 0 sets no limit.
TEST_F(ResizeRequests, GrowAndShrinkFollowsTheChildrenBetweenMinAndMaxSize)
{
    SetBehavior(*m_parent, CHILD_RESIZE_GROW_AND_SHRINK);
    // The parent's own Size of 200 by 200 is ignored under grow and shrink. The desired size is
    // the child's 50 by 20, raised per component to MinSize: (max(50, 30), max(20, 30)) gives (50,
    // 30).
    SetOne<Vector2>(*m_parent, "Size", Vector2(200.0f, 200.0f));
    SetOne<Vector2>(*m_parent, "MinSize", Vector2(30.0f, 30.0f));
    SetOne<Vector2>(*m_child, "Size", Vector2(50.0f, 20.0f));
    EXPECT_EQ(m_parent->ComputeDesiredSize(), Vector2(50.0f, 30.0f));

    // MaxSize x of 40 caps the 50 at 40, while y of 0 sets no cap and leaves 30.
    SetOne<Vector2>(*m_parent, "MaxSize", Vector2(40.0f, 0.0f));
    EXPECT_EQ(m_parent->ComputeDesiredSize(), Vector2(40.0f, 30.0f));

    SetOne<Vector2>(*m_parent, "MaxSize", Vector2(0.0f, 0.0f));
    SetBehavior(*m_parent, CHILD_RESIZE_GROW_ONLY);
    EXPECT_EQ(m_parent->ComputeDesiredSize(), Vector2(200.0f, 200.0f)) << "GrowOnly never shrinks below Size";
}

TEST(WidgetLayout, AlignedPositionsPutTheAlignmentPointOnThePoint)
{
    // The point is (100, 100) and the size 40 by 20; the result is the top left corner that puts
    // the named point there, with y growing downward. Centre gives (100 - 20, 100 - 10) = (80,
    // 90); unaligned and invalid both return the point itself.
    const std::pair<Alignment2D, Vector2> cases[] = {
        {ALIGN2D_TOP_LEFT, Vector2(100.0f, 100.0f)},   {ALIGN2D_TOP_CENTER, Vector2(80.0f, 100.0f)},
        {ALIGN2D_TOP_RIGHT, Vector2(60.0f, 100.0f)},   {ALIGN2D_CENTER_RIGHT, Vector2(60.0f, 90.0f)},
        {ALIGN2D_BOTTOM_RIGHT, Vector2(60.0f, 80.0f)}, {ALIGN2D_BOTTOM_CENTER, Vector2(80.0f, 80.0f)},
        {ALIGN2D_BOTTOM_LEFT, Vector2(100.0f, 80.0f)}, {ALIGN2D_CENTER_LEFT, Vector2(100.0f, 90.0f)},
        {ALIGN2D_CENTER, Vector2(80.0f, 90.0f)},       {ALIGN2D_UNALIGNED, Vector2(100.0f, 100.0f)},
        {ALIGN2D_INVALID, Vector2(100.0f, 100.0f)},
    };
    ProbePointer widget = MakeProbe();
    for (const auto& [alignment, expected] : cases) {
        EXPECT_EQ(widget->ComputeAlignedPosition(alignment, Vector2(100.0f, 100.0f), Vector2(40.0f, 20.0f)), expected)
            << alignment;
    }
}

TEST(WidgetLayout, TheInteriorCollapsesAnInvertedAxisToItsMiddle)
{
    ProbePointer widget = MakeProbe();
    for (const char* padding :
         {"InteriorPaddingTop", "InteriorPaddingLeft", "InteriorPaddingBottom", "InteriorPaddingRight"}) {
        SetOne<float>(*widget, padding, 10.0f);
    }

    // Horizontally, 10 of padding on each side of a 15 wide rectangle gives left 10 and right 5.
    // The inverted span collapses to their middle, 7.5. The vertical 10 to 90 stays valid.
    EXPECT_EQ(widget->ComputeInteriorBounds(AABB2(0.0f, 0.0f, 15.0f, 100.0f)), AABB2(7.5f, 10.0f, 7.5f, 90.0f));
}

TEST(WidgetLayout, ACleanWidgetIsNotLaidOutAgain)
{
    ProbePointer widget = MakeProbe();
    // The first CheckBounds lays out the new widget; the counters are read after it, so only the
    // second call is measured.
    widget->CheckBounds();
    const UILayoutCallCounters before = UIContext::Get().GetFrame().layoutCounters;

    widget->CheckBounds();

    EXPECT_EQ(UIContext::Get().GetFrame().layoutCounters.checkBounds, before.checkBounds);
    EXPECT_EQ(UIContext::Get().GetFrame().layoutCounters.setBounds, before.setBounds);
}

TEST(WidgetLayout, ScalingMultipliesSizeOffsetAndBoundsAboutTheOrigin)
{
    ProbePointer widget = MakeProbe();
    // Scaling by 2 about the origin maps (10, 10)-(20, 20) to (20, 20)-(40, 40), the default 100
    // by 50 Size to 200 by 100, and the offset (3, 4) to (6, 8).
    widget->SetBounds(AABB2(10.0f, 10.0f, 20.0f, 20.0f));
    SetOne<Vector2>(*widget, "Offset", Vector2(3.0f, 4.0f));

    widget->ScaleSizeAndOffset(2.0f, 2.0f);

    EXPECT_EQ(widget->GetBounds(), AABB2(20.0f, 20.0f, 40.0f, 40.0f));
    EXPECT_EQ(Resolve<Vector2>(*widget, "Size"), Vector2(200.0f, 100.0f));
    EXPECT_EQ(Resolve<Vector2>(*widget, "Offset"), Vector2(6.0f, 8.0f));
}

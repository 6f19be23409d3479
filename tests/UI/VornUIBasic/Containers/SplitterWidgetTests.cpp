// The splitter: panes and dividers from the split fractions, side by side and stacked, SplitFraction and
// its error, the drag of a divider with its clamps, and the fractions recomputed from the children's sizes.
#include "Core/Interfaces/InputEvent.h"
#include "UI/VornUIBasic/Containers/SplitterWidget.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using SplitterPointer = WidgetPointer<SplitterWidget>;

// Formats a box as "minX,minY-maxX,maxY" with %g, so whole numbers print bare (100.0 gives "100")
// and fractions keep their digits (50.75), which lets the expected spans be written as short
// strings.
std::string SpanText(const AABB2& box)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%g,%g-%g,%g", box.minX, box.minY, box.maxX, box.maxY);
    return text;
}

// Takes at most count boxes; with a count of 9 every list in these tests comes back whole, and a
// shorter list just yields fewer strings instead of reading past its end.
std::vector<std::string> SpansOf(const std::vector<AABB2>& boxes, size_t count)
{
    std::vector<std::string> spans;
    for (size_t i = 0; i < count && i < boxes.size(); ++i) {
        spans.push_back(SpanText(boxes[i]));
    }
    return spans;
}

// A shown splitter filling (0, 0)-(size), with the children hung as the factory hangs them.
SplitterPointer MakeSplitter(const Vector2& size, bool sideBySide, int children)
{
    SplitterPointer splitter(new SplitterWidget("Split", nullptr));
    splitter->Show();
    SetOne<Vector2>(*splitter, "Size", size);
    SetOne<Vector2>(*splitter, "Offset", Vector2());
    SetOne<bool>(*splitter, "IsSideBySide", sideBySide);
    Place(*splitter, AABB2(Vector2(), size));
    for (int child = 0; child < children; ++child) {
        AddExternalProbe(*splitter, "Pane" + std::to_string(child));
    }
    // The children are hung only after size, offset and orientation are set, and one
    // LayOutChildren runs last, so callers get pane and divider rects already computed from the
    // fractions.
    splitter->LayOutChildren();
    return splitter;
}

class Splitters : public testing::Test
{
protected:
    // The pointer position lives in the shared UIContext frame, so the destructor puts it back at
    // the origin after the drag test moves it, and later tests don't start with a stray pointer.
    ~Splitters() override { UIContext::Get().GetFrame().pointerPosition = Vector2(); }

    // Captures console lines for the tests that check messages and their colours.
    ConsoleCapture m_console;
};

} // namespace

TEST(SplitterClassDefaults, SplitSideBySideInHalvesWithDividersThreeUnitsWide)
{
    // The class defaults say side by side, a half split and three-unit dividers; a SplitFraction
    // change goes through a float callback, and DividerWidth is flagged as affecting layout.
    const WidgetClassDefaults& record = ClassDefaultsOf("SplitterWidget");
    bool sideBySide = false;
    float fraction = 0.0f;
    float width = 0.0f;
    ASSERT_EQ(record.defaults.Get("IsSideBySide", sideBySide), PROPERTY_FETCH_OK);
    ASSERT_EQ(record.defaults.Get("SplitFraction", fraction), PROPERTY_FETCH_OK);
    ASSERT_EQ(record.defaults.Get("DividerWidth", width), PROPERTY_FETCH_OK);
    EXPECT_TRUE(sideBySide);
    EXPECT_EQ(fraction, 0.5f);
    EXPECT_EQ(width, 3.0f);
    EXPECT_EQ(FindUIPropertyDefinition(GetPropertyId("SplitFraction"))->callbackFlags, CALLBACK_FLOAT);
    EXPECT_EQ(FindUIPropertyDefinition(GetPropertyId("DividerWidth"))->actionFlags, PROPERTY_AFFECTS_LAYOUT);
}

TEST_F(Splitters, LayPanesAndDividersOutFromTheFractions)
{
    struct Case
    {
        const char* what;
        Vector2 size;
        bool sideBySide;
        int children;
        std::vector<std::string> panes;
        std::vector<std::string> dividers;
    };
    // Width 203 minus one 3-unit divider leaves 200, so 0.5 puts the first pane at 0-100, the
    // divider at 100-103 and the second pane at 103-203. With three children in 206 the room is
    // again 200, both dividers sit at the first fraction's 100, and the middle pane is 103-103,
    // zero wide. Five units can't hold two dividers, so every rect is an empty box.
    const Case cases[] = {
        {"two side by side", {203, 50}, true, 2, {"0,0-100,50", "103,0-203,50"}, {"100,0-103,50"}},
        {"two stacked", {50, 203}, false, 2, {"0,0-50,100", "0,103-50,203"}, {"0,100-50,103"}},
        {"three, every divider at the first fraction",
         {206, 50},
         true,
         3,
         {"0,0-100,50", "103,0-103,50", "106,0-206,50"},
         {"100,0-103,50", "103,0-106,50"}},
        {"one", {80, 50}, true, 1, {"0,0-80,50"}, {}},
        {"no room for panes", {5, 50}, true, 3, {"0,0-0,0", "0,0-0,0", "0,0-0,0"}, {"0,0-0,0", "0,0-0,0"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        SplitterPointer splitter = MakeSplitter(row.size, row.sideBySide, row.children);
        EXPECT_EQ(SpansOf(splitter->GetPaneRects(), 9), row.panes);
        EXPECT_EQ(SpansOf(splitter->GetDividerRects(), 9), row.dividers);
        size_t pane = 0;
        // Each child's parent bounds must equal its pane rect, in child order.
        for (const BaseWidget* child : splitter->GetExternalChildren()) {
            EXPECT_EQ(SpanText(child->GetParentBounds()), row.panes[pane++]) << child->GetName();
        }
    }
}

TEST_F(Splitters, TakeThePaddingsOffEveryPane)
{
    // Made with no children so the paddings are set before any pane is laid out; the split still
    // falls at 100 and 103, and the left 4 and top 2 come off both panes, giving 4,2-100,50 and
    // 107,2-203,50.
    SplitterPointer splitter = MakeSplitter({203, 50}, true, 0);
    SetOne<float>(*splitter, "InteriorPaddingLeft", 4.0f);
    SetOne<float>(*splitter, "InteriorPaddingTop", 2.0f);
    AddExternalProbe(*splitter, "Left");
    AddExternalProbe(*splitter, "Right");
    splitter->LayOutChildren();
    EXPECT_EQ(SpansOf(splitter->GetPaneRects(), 2), (std::vector<std::string>{"4,2-100,50", "107,2-203,50"}));
    const BaseWidget* child = splitter->GetExternalChildren().front();
    // A splitter's children are docked to fill their pane.
    EXPECT_EQ(Resolve<UIDockingStyle>(*child, "DockingStyle"), DOCKING_STYLE_FILL);
}

TEST_F(Splitters, SetTheFirstFractionUnclampedOnlyWithTwoChildren)
{
    SplitterPointer two = MakeSplitter({203, 50}, true, 2);
    // With exactly two children the single fraction is stored as given, even 1.5, and nothing is
    // printed.
    SetOne<float>(*two, "SplitFraction", 1.5f);
    EXPECT_EQ(two->GetSplitFractions(), std::vector<float>{1.5f});
    EXPECT_TRUE(m_console.lines.empty());

    SplitterPointer three = MakeSplitter({206, 50}, true, 3);
    // With three children the setter refuses: both fractions stay 0.5 and one red error line is
    // printed.
    SetOne<float>(*three, "SplitFraction", 0.25f);
    EXPECT_EQ(three->GetSplitFractions(), (std::vector<float>{0.5f, 0.5f}));
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "ERROR: Cannot change the SplitFraction property with more than 2 children.\n");
    EXPECT_EQ(ColorText(m_console.lines[0].color), "255,0,0,255");
}

TEST_F(Splitters, FindDividersWithTheirBordersIncluded)
{
    SplitterPointer splitter = MakeSplitter({203, 50}, true, 2);
    // The divider spans x 100-103 and y 0-50 with all four borders inside, so 100 and 103 hit;
    // 99.9, 103.1 and y 51 miss and give -1.
    const std::pair<Vector2, int> cases[] = {{{99.9f, 25}, -1}, {{100, 25}, 0},     {{101.5f, 0}, 0},
                                             {{103, 50}, 0},    {{103.1f, 25}, -1}, {{101, 51}, -1}};
    for (const auto& [point, divider] : cases) {
        EXPECT_EQ(splitter->FindDividerAt(point), divider) << point.x << "," << point.y;
    }
}

// The fraction runs from half a divider in from one edge to half a divider in from the other.
TEST_F(Splitters, DragTheirDividerWithinTheBoundsWhileFocused)
{
    SplitterPointer splitter = MakeSplitter({203, 50}, true, 2);
    BaseWidget* handledBy = nullptr;
    UIContext::Get().GetFrame().pointerPosition = Vector2(101.0f, 25.0f);
    // A key-down on the divider is ignored until the splitter is in the focused state; once it is
    // focused, a press away from any divider is still refused.
    EXPECT_FALSE(splitter->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false))
        << "not focused";
    splitter->SetState(UI_STATE_FOCUSED);
    UIContext::Get().GetFrame().pointerPosition = Vector2(50.0f, 25.0f);
    EXPECT_FALSE(splitter->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false))
        << "not on a divider";
    UIContext::Get().GetFrame().pointerPosition = Vector2(101.0f, 25.0f);
    ASSERT_TRUE(splitter->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false));
    EXPECT_EQ(handledBy, splitter.get());
    EXPECT_EQ(splitter->GetDraggedDivider(), 0);
    EXPECT_EQ(m_console.lines.back().text, "SplitterWidget::HandleInputEvent() : STARTED dragging divider #0!\n");
    EXPECT_EQ(ColorText(m_console.lines.back().color), "0,255,0,255");

    // The pointer x minus half a divider is the first pane's width out of 200: 51.5 - 1.5 = 50, a
    // fraction of 0.25; 151.5 gives 150, a fraction of 0.75; -40 and 500 are clamped to 0 and 200.
    const std::pair<float, const char*> moves[] = {
        {-40.0f, "0,0-0,50"}, {500.0f, "0,0-200,50"}, {51.5f, "0,0-50,50"}, {151.5f, "0,0-150,50"}};
    for (const auto& [x, firstPane] : moves) {
        EXPECT_TRUE(splitter->HandlePointerMoveEvent(Vector2(x, 10.0f)));
        EXPECT_EQ(SpanText(splitter->GetPaneRects()[0]), firstPane) << x;
    }
    // The trace line shows the last cursor with its coordinates rounded, 151.5 printing as 152.
    EXPECT_EQ(m_console.lines.back().text,
              "SplitterWidget::HandlePointerMoveEvent() : dragging divider #0, cursor is at (152,10)\n");
    EXPECT_EQ(ColorText(m_console.lines.back().color), "0,128,0,255");

    handledBy = nullptr;
    // Key-up ends the drag, puts the dragged divider back to -1 and leaves the last fraction,
    // 0.75, in the SplitFraction property.
    EXPECT_TRUE(splitter->HandleInputEvent(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, handledBy, false));
    EXPECT_EQ(splitter->GetDraggedDivider(), -1);
    EXPECT_EQ(handledBy, splitter.get());
    EXPECT_EQ(Resolve<float>(*splitter, "SplitFraction"), 0.75f);
}

TEST_F(Splitters, ComputeTheirFractionsFromTheChildrensSizes)
{
    struct Case
    {
        const char* what;
        Vector2 minimums;
        Vector2 sizes;
        float padding;
        float fraction;
    };
    // Width 203 leaves 200 for the panes.
    const Case cases[] = {
        {"minimums above the room", {100, 300}, {400, 400}, 0, 0.25f},
        {"sizes within the room", {10, 10}, {30, 90}, 0, 0.25f},
        {"halfway between minimums and sizes", {50, 50}, {100, 200}, 0, 0.375f},
        {"the paddings count with every child", {0, 0}, {40, 140}, 10, 0.25f},
        {"children of no size", {0, 0}, {0, 0}, 0, 0.5f},
    };
    // With 200 of room: minimums of 100 and 300 exceed it, so the split follows them, 100/400 =
    // 0.25. Sizes of 30 and 90 fit, so 30/120 = 0.25. Minimums summing to 100 and sizes summing to
    // 300 put 200 halfway, so each child gets its minimum plus half its extra, 75 and 125, and
    // 75/200 = 0.375. Paddings of 10 on sizes 40 and 140 give 50/200 = 0.25. Zero sizes give the
    // even 0.5.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        SplitterPointer splitter = MakeSplitter({203, 50}, true, 2);
        // The padding is split between left and right, so each child counts the whole row.padding
        // once.
        SetOne<float>(*splitter, "InteriorPaddingLeft", row.padding / 2);
        SetOne<float>(*splitter, "InteriorPaddingRight", row.padding / 2);
        BaseWidget* first = splitter->GetExternalChildren().front();
        BaseWidget* second = splitter->GetExternalChildren().back();
        // Only the x of MinSize and Size matters in a side-by-side splitter; the y values are
        // filler.
        SetOne<Vector2>(*first, "MinSize", Vector2(row.minimums.x, 0));
        SetOne<Vector2>(*second, "MinSize", Vector2(row.minimums.y, 0));
        SetOne<Vector2>(*first, "Size", Vector2(row.sizes.x, 5));
        SetOne<Vector2>(*second, "Size", Vector2(row.sizes.y, 5));
        splitter->ComputeSplitFractions();
        EXPECT_EQ(splitter->GetSplitFractions(), std::vector<float>{row.fraction});
    }
}

TEST_F(Splitters, KeepTheirFractionsWhenAChildLeaves)
{
    SplitterPointer splitter = MakeSplitter({206, 50}, true, 3);
    BaseWidget* last = splitter->GetExternalChildren().back();
    // Removing and destroying the third child still leaves two fractions in the list.
    splitter->RemoveChild(last);
    BaseWidget::Destroy(last);
    EXPECT_EQ(splitter->GetSplitFractions().size(), 2u);
    // With two children the setter takes 0.25 again; the room is now 206 minus one divider, 203,
    // so the first pane ends at 0.25 × 203 = 50.75.
    SetOne<float>(*splitter, "SplitFraction", 0.25f);
    splitter->LayOutChildren();
    EXPECT_EQ(splitter->GetSplitFractions().front(), 0.25f);
    EXPECT_EQ(SpanText(splitter->GetPaneRects()[0]), "0,0-50.75,50");
}

// The layout widget places its children in rows or columns as their Offset: half a padding in from the
// interior's edge, a padding apart, wrapping after a count or when the next would not fit.
#include "UI/VornUIBasic/Containers/LayoutWidget.h"

#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One layout to build and check: stride goes to LayoutRequiredStrideCount, and hiddenChild is the
// index of a child to hide, or -1 for none.
struct LayoutCase
{
    const char* description;
    UILayoutAlgorithm algorithm;
    int stride;
    float interiorWidth;
    std::vector<Vector2> sizes;
    std::vector<Vector2> expectedOffsets;
    int hiddenChild = -1;
};

// The offsets the children get in a layout widget of that interior width, the default padding (10, 10).
std::vector<Vector2> LayOut(const LayoutCase& testCase)
{
    // The layout has no parent; the SetBounds below gives it its interior directly.
    WidgetPointer<LayoutWidget> layout(new LayoutWidget("Layout", nullptr));
    SetOne<UILayoutAlgorithm>(*layout, "LayoutAlgorithm", testCase.algorithm);
    SetOne<int>(*layout, "LayoutRequiredStrideCount", testCase.stride);
    layout->Show();
    std::vector<ProbeWidget*> children;
    for (const Vector2& size : testCase.sizes) {
        ProbeWidget* child = AddExternalProbe(*layout, "Child");
        SetOne<Vector2>(*child, "Size", size);
        children.push_back(child);
    }
    if (testCase.hiddenChild >= 0) {
        children[static_cast<size_t>(testCase.hiddenChild)]->Hide();
    }
    // Setting the bounds lays the children out, and their offsets are read straight afterwards.
    layout->SetBounds(AABB2(0.0f, 0.0f, testCase.interiorWidth, 200.0f));
    std::vector<Vector2> offsets;
    for (const ProbeWidget* child : children) {
        // The value -1, -1 stays when a child has no Offset of its own, which the free-layout test
        // relies on.
        Vector2 offset(-1.0f, -1.0f);
        child->GetOwnProperties().Get("Offset", offset);
        offsets.push_back(offset);
    }
    return offsets;
}

} // namespace

TEST(LayoutWidget, PlacesItsChildrenInLinesThatWrapByCountOrByWidth)
{
    const Vector2 small(20.0f, 10.0f);
    // With padding 10, lines start at 5. Children 20 wide step by 20 + 10 = 30 (5, 35, 65), and
    // rows 10 high step by 10 + 10 = 20 (5, 25, 45). A width of 100 lets a child end at 95: 55 +
    // 40 = 95 fits, while 55 + 41 = 96 wraps. A 150 wide first child leaves an empty first row, so
    // it lands at 5 + 10 = 15.
    const LayoutCase cases[] = {
        {"three to a row",
         LAYOUT_ALGORITHM_LEFT_TO_RIGHT,
         3,
         200.0f,
         std::vector<Vector2>(7, small),
         {{5, 5}, {35, 5}, {65, 5}, {5, 25}, {35, 25}, {65, 25}, {5, 45}}},
        {"a child ending exactly half a padding from the edge stays",
         LAYOUT_ALGORITHM_LEFT_TO_RIGHT,
         0,
         100.0f,
         {{40, 10}, {40, 10}},
         {{5, 5}, {55, 5}}},
        {"a little further opens the next row",
         LAYOUT_ALGORITHM_LEFT_TO_RIGHT,
         0,
         100.0f,
         {{40, 10}, {41, 10}},
         {{5, 5}, {5, 25}}},
        {"a first child too wide leaves the first row empty",
         LAYOUT_ALGORITHM_LEFT_TO_RIGHT,
         0,
         100.0f,
         {{150, 10}},
         {{5, 15}}},
        {"a negative count never wraps",
         LAYOUT_ALGORITHM_LEFT_TO_RIGHT,
         -1,
         100.0f,
         {{60, 10}, {60, 10}, {60, 10}},
         {{5, 5}, {75, 5}, {145, 5}}},
        {"columns", LAYOUT_ALGORITHM_TOP_TO_BOTTOM, 2, 200.0f, {small, small, small}, {{5, 5}, {5, 25}, {35, 5}}},
        {"a hidden child takes its place",
         LAYOUT_ALGORITHM_LEFT_TO_RIGHT,
         0,
         200.0f,
         {small, small, small},
         {{5, 5}, {35, 5}, {65, 5}},
         1},
    };
    // A count of -1 puts 60 wide children at 5, 75 and 145, past the width. Columns of two wrap
    // sideways to 5 + 20 + 10 = 35. A hidden child still takes its place in the line.
    for (const LayoutCase& testCase : cases) {
        EXPECT_EQ(LayOut(testCase), testCase.expectedOffsets) << testCase.description;
    }
}

// Free leaves the children to docking and anchoring: no offsets are given.
TEST(LayoutWidget, FreeLeavesTheChildrenWhereTheirOwnPropertiesPutThem)
{
    // The expected offsets stay empty and are not used; the check compares against the -1, -1 left
    // when no Offset is set.
    const LayoutCase free = {"free", LAYOUT_ALGORITHM_FREE, 0, 200.0f, {{20, 10}, {20, 10}}, {}};

    EXPECT_EQ(LayOut(free), (std::vector<Vector2>{{-1, -1}, {-1, -1}}));
}

TEST(LayoutWidget, IsATransparentContainerThatLaysOutLeftToRight)
{
    WidgetPointer<LayoutWidget> layout(new LayoutWidget("Layout", nullptr));

    EXPECT_EQ(layout->GetType(), UI_WIDGET_TYPE_LAYOUT);
    EXPECT_TRUE(layout->IsTransparent());
    // These are the defaults the cases above rely on: left to right, a padding of 10 by 10, and a
    // stride count of 0.
    EXPECT_EQ(Resolve<UILayoutAlgorithm>(*layout, "LayoutAlgorithm"), LAYOUT_ALGORITHM_LEFT_TO_RIGHT);
    EXPECT_EQ(Resolve<Vector2>(*layout, "LayoutChildPadding"), Vector2(10.0f, 10.0f));
    EXPECT_EQ(Resolve<int>(*layout, "LayoutRequiredStrideCount"), 0);
}

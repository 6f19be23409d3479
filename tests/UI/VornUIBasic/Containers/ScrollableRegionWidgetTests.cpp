// The scrollable region: its canvas and scrollbars, the scrollbars' ranges for content of each size,
// scrolling by a delta and by a thumb (the content carried along without a layout, only the rows in view
// drawn), and click and drag with its glide.
#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Controls/ScrollbarWidget.h"
#include "UI/VornUIBasic/Controls/SpinnerWidget.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/RecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "Core/Interfaces/InputEvent.h"
#include "Core/VornCore.h"
#include "support/ManualTimeSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using RegionPointer = WidgetPointer<ScrollableRegionWidget>;

// A region of 200 by 100 at (0, 0) (its view 190 by 90) holding one block of the given size.
RegionPointer MakeRegionHolding(const Vector2& contentSize)
{
    // Built without a parent; the returned WidgetPointer is its only owner.
    RegionPointer region(new ScrollableRegionWidget(UI_WIDGET_TYPE_SCROLLABLE_REGION, "Region",
                                                    ClassDefaultsOf("ScrollableRegionWidget"), nullptr));
    NamedProperties properties;
    properties.Set<Vector2>("Size", Vector2(200, 100));
    region->SetProperties(properties, false);
    region->Show();
    AABB2 screen(0, 0, 1024, 768);
    region->SetParentBounds(screen);
    ProbeWidget* block = AddExternalProbe(*region, "Block");
    SetOne<Vector2>(*block, "Size", contentSize);
    // Updated twice before returning, because callers read canvas bounds and scrollbar ranges
    // straight away.
    region->Update();
    region->Update();
    return region;
}

// Rows of 180 by 30 added to the region, one every 40 units down from the top, each drawn in its own shade
// of red.
std::vector<ProbeWidget*> AddRegionRows(ScrollableRegionWidget& region, int count)
{
    // Row i spans y from 40i to 40i + 30; for example, Row3 covers 120 to 150, leaving a gap of 10
    // before Row4.
    std::vector<ProbeWidget*> rows;
    for (int index = 0; index < count; ++index) {
        ProbeWidget* row = AddExternalProbe(region, "Row" + std::to_string(index));
        NamedProperties properties;
        properties.Set<Vector2>("Size", Vector2(180, 30));
        properties.Set<Vector2>("Offset", Vector2(0, 40.0f * static_cast<float>(index)));
        // Opaque, so each row draws a filled rect whose red value, 100 + index, the render test
        // uses to tell the rows apart.
        properties.Set<bool>("Transparent", false);
        properties.Set<Rgba>("BaseColor", Rgba(static_cast<unsigned char>(100 + index), 0, 0, 255));
        row->SetProperties(properties, false);
        rows.push_back(row);
    }
    return rows;
}

// The current range is the window of the scroll range in view, measured in content units.
float RegionBarCurrentMin(const ScrollbarWidget& bar)
{
    return Resolve<float>(bar, "ScrollbarCurrentRangeMin");
}

float RegionBarCurrentMax(const ScrollbarWidget& bar)
{
    return Resolve<float>(bar, "ScrollbarCurrentRangeMax");
}

// Captures the console for each test; the fixture holds nothing else.
class ScrollableRegions : public testing::Test
{
protected:
    ConsoleCapture m_console;
};

} // namespace

// A ScrollbarThickness of 10 is what reduces the 200 by 100 region to a 190 by 90 view in the
// tests below.
TEST(ScrollableRegionClassDefaults, RegisterTheRegionsPropertiesAndOverrideVirtualAndTransparent)
{
    const WidgetClassDefaults& record = ClassDefaultsOf("ScrollableRegionWidget");
    bool value = true;
    ASSERT_EQ(record.defaults.Get("Virtual", value), PROPERTY_FETCH_OK);
    EXPECT_FALSE(value);
    ASSERT_EQ(record.defaults.Get("Transparent", value), PROPERTY_FETCH_OK);
    EXPECT_TRUE(value);
    const UIPropertyDefinitionBase* glide = FindUIPropertyDefinition(GetPropertyId("GlideDecayRate"));
    ASSERT_NE(glide, nullptr);
    EXPECT_EQ(glide->category, "ScrollableRegion");
    EXPECT_EQ(glide->description,
              "Rate at which the delta decays when gliding after a click and drag. 1.0 minus this is the multiplier.");
    const UIPropertyDefinitionBase* layout = FindUIPropertyDefinition(GetPropertyId("LayoutProperties"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->callbackFlags, CALLBACK_PROPERTY_LINE_SET);
    float thickness = 0.0f;
    ASSERT_EQ(record.defaults.Get("ScrollbarThickness", thickness), PROPERTY_FETCH_OK);
    EXPECT_EQ(thickness, 10.0f);
}

// The region builds its canvas and both scrollbars as internal children, named from its own name.
// Block, added to the region, lands on the canvas. The canvas uses free layout, clips, may grow
// and shrink, and has a right padding equal to the scrollbar thickness.
TEST_F(ScrollableRegions, MakeACanvasAndTwoHiddenScrollbarsAndHandChildrenToTheCanvas)
{
    RegionPointer region = MakeRegionHolding(Vector2(50, 50));
    EXPECT_EQ(NamesOf(region->GetInternalChildList()),
              (std::vector<std::string>{"RegionScrollCanvas", "RegionHorizontalScrollbar", "RegionVerticalScrollbar"}));
    // The event name embeds the region's handle. For example, handle 7 gives
    // "ScrollbarThumbMovedForScrollableRegion7Event".
    EXPECT_EQ(Resolve<std::string>(*region, "ThumbMovementEvent"),
              Stringf("ScrollbarThumbMovedForScrollableRegion%dEvent", region->GetHandle()));
    LayoutWidget& canvas = region->GetCanvas();
    EXPECT_EQ(NamesOf(canvas.GetExternalChildren()), std::vector<std::string>{"Block"});
    EXPECT_TRUE(region->GetExternalChildren().empty());
    EXPECT_EQ(canvas.GetExternalChildren().front()->GetParent(), &canvas);
    EXPECT_EQ(Resolve<UIChildResizeBehavior>(canvas, "ChildResizeBehavior"), CHILD_RESIZE_GROW_AND_SHRINK);
    EXPECT_EQ(Resolve<UILayoutAlgorithm>(canvas, "LayoutAlgorithm"), LAYOUT_ALGORITHM_FREE);
    EXPECT_TRUE(Resolve<bool>(canvas, "IsClippedToParentBounds"));
    EXPECT_EQ(Resolve<float>(canvas, "InteriorPaddingRight"), 10.0f);
    EXPECT_EQ(Resolve<std::string>(region->GetVerticalScrollbar(), "ScrollbarOnThumbMovedEventName"),
              Resolve<std::string>(*region, "ThumbMovementEvent"));
    // Each strip stops at the other's edge: the horizontal one is at y 90 and 190 wide, and the
    // vertical one is at x 190 and 90 high.
    EXPECT_EQ(Resolve<Vector2>(region->GetHorizontalScrollbar(), "Offset"), Vector2(0, 90));
    EXPECT_EQ(Resolve<Vector2>(region->GetHorizontalScrollbar(), "Size"), Vector2(190, 10));
    EXPECT_EQ(Resolve<Vector2>(region->GetVerticalScrollbar(), "Offset"), Vector2(190, 0));
    EXPECT_EQ(Resolve<Vector2>(region->GetVerticalScrollbar(), "Size"), Vector2(10, 90));
    // Content of 50 by 50 fits the view, so the vertical bar stays hidden.
    EXPECT_FALSE(Resolve<bool>(region->GetVerticalScrollbar(), "AbleToBeVisible"));

    // The canvas name is fixed at construction and does not follow a later rename.
    SetOne<std::string>(*region, "Name", "Renamed");
    EXPECT_EQ(canvas.GetName(), "RegionScrollCanvas") << "the region's name stays its own";
}

// A group docked at the top of the canvas, with a title 14 high docked at its own top.
ProbeWidget* AddTitledGroup(ContainerWidget& parent, const std::string& name)
{
    // The group grows and shrinks to its children, so its height is the title's plus that of
    // whatever else is docked in it.
    ProbeWidget* group = AddExternalProbe(parent, name);
    NamedProperties properties;
    properties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    properties.Set<UIChildResizeBehavior>("ChildResizeBehavior", CHILD_RESIZE_GROW_AND_SHRINK);
    group->SetProperties(properties, false);
    ProbeWidget* title = AddExternalProbe(*group, name + "Title");
    NamedProperties titleProperties;
    titleProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    titleProperties.Set<Vector2>("Size", Vector2(100, 14));
    title->SetProperties(titleProperties, false);
    return group;
}

// A group that grows inside the region asks for room up to the canvas, whose new size the region takes by
// writing it: the canvas is laid out in that size at once, so the groups below the grown one stand under it
// in the very update that grew it, before anything is drawn.
TEST_F(ScrollableRegions, ContentThatGrowsIsLaidOutInTheSameUpdate)
{
    RegionPointer region(new ScrollableRegionWidget(UI_WIDGET_TYPE_SCROLLABLE_REGION, "Region",
                                                    ClassDefaultsOf("ScrollableRegionWidget"), nullptr));
    SetOne<Vector2>(*region, "Size", Vector2(200, 300));
    region->Show();
    AABB2 screen(0, 0, 1024, 768);
    region->SetParentBounds(screen);
    std::vector<ProbeWidget*> groups;
    for (const char* name : {"First", "Second", "Third"}) {
        groups.push_back(AddTitledGroup(*region, name));
    }
    // The 150 by 120 Lines block starts out unable to show. The first layout therefore sees three
    // groups of title height only, with the second at 14 to 28.
    ProbeWidget* lines = AddExternalProbe(*groups[0], "Lines");
    NamedProperties lineProperties;
    lineProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_TOP);
    lineProperties.Set<Vector2>("Size", Vector2(150, 120));
    lineProperties.Set<bool>("AbleToBeVisible", false);
    lines->SetProperties(lineProperties, false);
    region->Update();
    region->Update();
    ASSERT_EQ(groups[1]->GetBounds(), AABB2(0, 14, 100, 28));

    // Once Lines shows, the first group becomes 150 by 134 (14 + 120). The second and third groups
    // restack at 134 and 148 within this single Update.
    SetOne<bool>(*lines, "AbleToBeVisible", true);
    lines->Show();
    region->Update();
    EXPECT_EQ(groups[0]->GetBounds(), AABB2(0, 0, 150, 134));
    EXPECT_EQ(groups[1]->GetBounds(), AABB2(0, 134, 150, 148));
    EXPECT_EQ(groups[2]->GetBounds(), AABB2(0, 148, 150, 162));
    // The canvas is 150 + 10 wide and 162 + 10 high.
    EXPECT_EQ(region->GetCanvas().GetBounds().GetSize(), Vector2(160, 172)) << "its paddings take 10 more";
}

// SyncScrollbars compares the content with the bounds, 200 by 100, not the view. A bar shows only
// when the content is strictly larger on its axis. A nonzero VirtualScrollableHeight replaces the
// content height as the vertical maximum. ShowVerticalScrollbar false keeps that bar hidden while
// its range still updates.
TEST_F(ScrollableRegions, SyncShowsTheScrollbarsOnlyForContentLargerThanTheBounds)
{
    struct Case
    {
        const char* what;
        Vector2 content;
        float virtualHeight;
        bool showVertical;
        bool horizontalShown;
        bool verticalShown;
        float verticalScrollMax;
    };
    const Case cases[] = {
        {"smaller", {100, 50}, 0, true, false, false, 50},
        {"exactly the bounds", {200, 100}, 0, true, false, false, 100},
        {"larger", {400, 300}, 0, true, true, true, 300},
        {"virtual height", {100, 50}, 1000, true, false, true, 1000},
        {"vertical never shown", {400, 300}, 0, false, true, false, 300},
    };
    for (const Case& c : cases) {
        RegionPointer region = MakeRegionHolding(Vector2(10, 10));
        SetOne<float>(*region, "VirtualScrollableHeight", c.virtualHeight);
        SetOne<bool>(*region, "ShowVerticalScrollbar", c.showVertical);
        region->SyncScrollbars(c.content);
        const ScrollbarWidget& horizontal = region->GetHorizontalScrollbar();
        const ScrollbarWidget& vertical = region->GetVerticalScrollbar();
        EXPECT_EQ(Resolve<bool>(horizontal, "AbleToBeVisible"), c.horizontalShown) << c.what;
        EXPECT_EQ(Resolve<bool>(vertical, "AbleToBeVisible"), c.verticalShown) << c.what;
        EXPECT_EQ(Resolve<float>(horizontal, "ScrollbarScrollRangeMax"), c.content.x) << c.what;
        EXPECT_EQ(Resolve<float>(vertical, "ScrollbarScrollRangeMax"), c.verticalScrollMax) << c.what;
        EXPECT_EQ(RegionBarCurrentMin(horizontal), 0.0f) << c.what;
        EXPECT_EQ(RegionBarCurrentMax(horizontal), 200.0f) << c.what << ": the bounds, not the view";
        EXPECT_EQ(RegionBarCurrentMax(vertical), 100.0f) << c.what;
    }
}

// A 410 by 310 canvas in a 190 by 90 view allows offsets from (190 - 410, 90 - 310) = (-220, -220)
// up to 0. Each delta is added, then clamped per axis. For example, (0, 100) from -30 stops at 0,
// and (10, 5) from the floor gives (-210, -215). The canvas Offset follows every step.
TEST_F(ScrollableRegions, ScrollByKeepsTheOffsetBetweenTheLimitAndZero)
{
    RegionPointer region = MakeRegionHolding(Vector2(400, 300));
    const Vector2 canvasSize = region->GetCanvas().GetBounds().GetSize();
    ASSERT_EQ(canvasSize, Vector2(410, 310)) << "the content and the strips' padding";
    struct Step
    {
        Vector2 delta;
        Vector2 offset;
    };
    const Step steps[] = {
        {{0, -30}, {0, -30}}, {{-50, 0}, {-50, -30}},         {{0, 0}, {-50, -30}},
        {{0, 100}, {-50, 0}}, {{-1000, -1000}, {-220, -220}}, {{10, 5}, {-210, -215}},
    };
    for (const Step& step : steps) {
        region->ScrollBy(step.delta, true);
        EXPECT_EQ(region->GetScrollOffset(), step.offset);
        EXPECT_EQ(Resolve<Vector2>(region->GetCanvas(), "Offset"), step.offset);
    }
    // The current ranges become the window in view: 210 to 210 + 190 horizontally and 215 to 215 +
    // 90 vertically.
    EXPECT_EQ(RegionBarCurrentMin(region->GetHorizontalScrollbar()), 210.0f);
    EXPECT_EQ(RegionBarCurrentMax(region->GetHorizontalScrollbar()), 400.0f) << "the view's width, not the bounds'";
    EXPECT_EQ(RegionBarCurrentMin(region->GetVerticalScrollbar()), 215.0f);
    EXPECT_EQ(RegionBarCurrentMax(region->GetVerticalScrollbar()), 305.0f);
    // Since the region sits at the origin, the canvas's laid-out min corner equals the scroll
    // offset.
    region->Update();
    EXPECT_EQ(region->GetCanvas().GetBounds().GetMin(), Vector2(-210, -215));
}

// The content includes a widget nested in a row and a spinner added as a dynamic child. The
// spinner's parts appear in no child list, yet must still move with the scroll.
TEST_F(ScrollableRegions, AScrollCarriesTheWholeContentAlongAndLaysNothingOut)
{
    RegionPointer region = MakeRegionHolding(Vector2(10, 10));
    std::vector<ProbeWidget*> rows = AddRegionRows(*region, 6);
    ProbeWidget* inner = AddExternalProbe(*rows[1], "Inner");
    SetOne<Vector2>(*inner, "Size", Vector2(20, 10));
    SetOne<Vector2>(*inner, "Offset", Vector2(5, 5));
    auto* spinner = new SpinnerWidget("Spin", region.get());
    region->AddDynamicChild(spinner);
    region->InitializeDynamicChild(spinner);
    SetOne<Vector2>(*spinner, "Size", Vector2(200, 20));
    SetOne<Vector2>(*spinner, "Offset", Vector2(0, 250));
    for (int pass = 0; pass < 3; ++pass) {
        region->Update();
    }
    // Every widget of the content, the spinner's parts (which no child list holds) among them.
    std::vector<BaseWidget*> content(rows.begin(), rows.end());
    for (BaseWidget* widget :
         std::initializer_list<BaseWidget*>{inner, spinner, &spinner->GetCaptionLabel(), &spinner->GetValueLabel(),
                                            &spinner->GetIncreaseButton(), &spinner->GetDecreaseButton()}) {
        content.push_back(widget);
    }
    // Inner sits in Row1, at (0, 40) + (5, 5), which gives 45 to 55 down.
    ASSERT_EQ(inner->GetBounds(), AABB2(5, 45, 25, 55));
    ASSERT_EQ(spinner->GetBounds(), AABB2(0, 250, 200, 270));
    std::vector<std::pair<AABB2, AABB2>> before;
    for (const BaseWidget* widget : content) {
        before.emplace_back(widget->GetBounds(), widget->GetParentBounds());
    }

    // The frame's layout counters are zeroed around one scroll and update, then restored for
    // whatever runs after.
    UILayoutCallCounters& counters = UIContext::Get().GetFrame().layoutCounters;
    const UILayoutCallCounters savedCounters = counters;
    counters = UILayoutCallCounters();
    const Vector2 delta(-5, -60);
    region->ScrollBy(delta, true);
    region->Update();
    // A scroll shifts everything directly. The only layout work is computing the canvas's own
    // bounds once, with no layout of children and no size computation.
    EXPECT_EQ(counters.computeBounds, 1) << "the canvas's own bounds only";
    EXPECT_EQ(counters.setParentBounds, 0);
    EXPECT_EQ(counters.layOutChildren, 0);
    EXPECT_EQ(counters.computeSize, 0);
    counters = savedCounters;
    for (size_t index = 0; index < content.size(); ++index) {
        // Every widget's bounds and parent bounds move by exactly (-5, -60).
        EXPECT_EQ(content[index]->GetBounds(), before[index].first + delta) << content[index]->GetName();
        EXPECT_EQ(content[index]->GetParentBounds(), before[index].second + delta) << content[index]->GetName();
    }

    // A full layout from the region down puts everything where the scroll left it.
    AABB2 screen(0, 0, 1024, 768);
    // A full relayout from the region down gives the same positions, so the direct shift agrees
    // with what layout computes.
    region->SetParentBounds(screen);
    for (int pass = 0; pass < 3; ++pass) {
        region->Update();
    }
    for (size_t index = 0; index < content.size(); ++index) {
        EXPECT_EQ(content[index]->GetBounds(), before[index].first + delta) << content[index]->GetName();
    }
}

TEST_F(ScrollableRegions, OnlyTheRowsInViewAreDrawn)
{
    RecordingRenderer renderer;
    RegionPointer region = MakeRegionHolding(Vector2(10, 10));
    AddRegionRows(*region, 6);
    region->Update();
    region->Update();
    // The view (90 high) then shows the content from 75 to 165: rows 2 and 3 whole, row 4 in part.
    region->ScrollBy(Vector2(0, -75), true);
    renderer.calls.clear();
    region->Render();
    std::vector<std::string> drawnRows;
    for (const std::string& call : renderer.calls) {
        for (int index = 0; index < 6; ++index) {
            // A row counts as drawn when a filled Rect call carries its red value, 100 + index.
            if (call.rfind("Rect ", 0) == 0 &&
                call.find(Stringf(" %d,0,0,255 filled", 100 + index)) != std::string::npos) {
                drawnRows.push_back("Row" + std::to_string(index));
            }
        }
    }
    EXPECT_EQ(drawnRows, (std::vector<std::string>{"Row2", "Row3", "Row4"}));
    // Depth 0 after rendering means every matrix push was matched by a pop.
    EXPECT_EQ(renderer.matrixDepth, 0);
}

// A canvas smaller than the view makes the limit, view minus canvas, positive. Any scroll then
// puts the offset at that limit, pushing the content to the far edge.
TEST_F(ScrollableRegions, ContentSmallerThanTheViewGoesToTheFarEdgeOnAnyScroll)
{
    RegionPointer region = MakeRegionHolding(Vector2(50, 40));
    region->ScrollBy(Vector2(-5, 0), false);
    const Vector2 limit = Vector2(190, 90) - region->GetCanvas().GetBounds().GetSize();
    EXPECT_EQ(region->GetScrollOffset(), limit);
}

// The event either carries a Vector2 Delta to scroll by, or scrollbar range fields. With range
// fields, the offset on that axis becomes -(current min - scroll min); for example, 40 - 0 gives
// -40. Without ScrollbarIsHorizontal the vertical axis is used.
TEST_F(ScrollableRegions, TheThumbMovedEventScrollsByADeltaOrToTheScrollbarsRange)
{
    RegionPointer region = MakeRegionHolding(Vector2(400, 300));
    const std::string eventName = Resolve<std::string>(*region, "ThumbMovementEvent");
    NamedProperties byDelta;
    byDelta.Set<Vector2>("Delta", Vector2(0, -30));
    VornEventSystem::GetInstance().FireEvent(eventName, byDelta);
    EXPECT_EQ(region->GetScrollOffset(), Vector2(0, -30));
    // After scrolling by (0, -30), the vertical bar's window starts at 30.
    EXPECT_EQ(RegionBarCurrentMin(region->GetVerticalScrollbar()), 30.0f);

    NamedProperties horizontal;
    horizontal.Set<bool>("ScrollbarIsHorizontal", true);
    horizontal.Set<float>("ScrollbarScrollRangeMin", 0.0f);
    horizontal.Set<float>("ScrollbarCurrentRangeMin", 40.0f);
    VornEventSystem::GetInstance().FireEvent(eventName, horizontal);
    EXPECT_EQ(region->GetScrollOffset(), Vector2(-40, -30));

    NamedProperties withoutCurrent;
    withoutCurrent.Set<float>("ScrollbarScrollRangeMin", 0.0f);
    VornEventSystem::GetInstance().FireEvent(eventName, withoutCurrent);
    EXPECT_EQ(region->GetScrollOffset(), Vector2(-40, -1)) << "a missing current range reads 1";

    // A Delta stored as a float is ignored, and the offset stays where it was.
    NamedProperties wrongDelta;
    wrongDelta.Set<float>("Delta", 5.0f);
    VornEventSystem::GetInstance().FireEvent(eventName, wrongDelta);
    EXPECT_EQ(region->GetScrollOffset(), Vector2(-40, -1));
}

TEST_F(ScrollableRegions, EachScrollbarsThumbScrollsItsOwnAxis)
{
    RegionPointer region = MakeRegionHolding(Vector2(400, 300));
    region->Update();
    ScrollbarWidget& horizontal = region->GetHorizontalScrollbar();
    ScrollbarWidget& vertical = region->GetVerticalScrollbar();
    Place(horizontal, region->GetBounds(), AABB2(0, 90, 190, 100));
    Place(vertical, region->GetBounds(), AABB2(190, 0, 200, 90));
    horizontal.DragThumbTo(Vector2(95, 95)); // channel 10..180, thumb (0..200 of 410) 83 long, centred at 95
    EXPECT_NE(region->GetScrollOffset().x, 0.0f);
    EXPECT_EQ(region->GetScrollOffset().y, 0.0f) << "the horizontal thumb moves nothing vertically";
    const float x = region->GetScrollOffset().x;
    vertical.DragThumbTo(Vector2(195, 45));
    // The vertical thumb leaves the horizontal offset untouched.
    EXPECT_EQ(region->GetScrollOffset().x, x);
    EXPECT_NE(region->GetScrollOffset().y, 0.0f);
}

// With a virtual height set, the canvas moves only by the part of the thumb position left over
// within one virtual row. A position of 250 leaves 10, so the offset is -10.
TEST_F(ScrollableRegions, AVirtualHeightScrollsWithinOneRow)
{
    RegionPointer region = MakeRegionHolding(Vector2(400, 300));
    SetOne<float>(*region, "VirtualScrollableHeight", 1000.0f);
    NamedProperties moved;
    moved.Set<float>("ScrollbarScrollRangeMin", 0.0f);
    moved.Set<float>("ScrollbarCurrentRangeMin", 250.0f);
    region->OnScrollbarThumbMoved(moved);
    EXPECT_EQ(region->GetScrollOffset(), Vector2(0, -10));

    // A zero row height leaves no remainder. The offset goes to 0 and the canvas Offset is checked
    // to be a number, not NaN.
    region->SetVirtualRowHeight(0.0f);
    region->OnScrollbarThumbMoved(moved);
    EXPECT_EQ(region->GetScrollOffset(), Vector2(0, 0)) << "rows of no height give no remainder";
    EXPECT_FALSE(std::isnan(Resolve<Vector2>(region->GetCanvas(), "Offset").y));
}

// Owns a VornCore with a manual time system so that each test chooses its frame lengths. It also
// restores the shared pointer position afterwards.
class ScrollableRegionDrags : public ScrollableRegions
{
protected:
    ScrollableRegionDrags()
    {
        auto time = std::make_unique<ManualTimeSystem>();
        m_time = time.get();
        m_core = std::make_unique<VornCore>(std::move(time));
        // Started before the first BeginFrame in Frame.
        m_core->GetTimeSystem().Startup();
    }
    ~ScrollableRegionDrags() override { UIContext::Get().GetFrame().pointerPosition = m_savedPointer; }

    // One frame of the given length, so that the drag's smoothing sees it.
    void Frame(int milliseconds)
    {
        m_time->Advance(milliseconds);
        m_core->GetTimeSystem().BeginFrame();
    }

    // The press position is passed only through the frame's pointer position, since
    // HandleInputEvent takes no position.
    bool Press(ScrollableRegionWidget& region, const Vector2& at)
    {
        UIContext::Get().GetFrame().pointerPosition = at;
        BaseWidget* handledBy = nullptr;
        return region.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
    }

    bool Release(ScrollableRegionWidget& region)
    {
        BaseWidget* handledBy = nullptr;
        return region.HandleInputEvent(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
    }

    ManualTimeSystem* m_time = nullptr;
    std::unique_ptr<VornCore> m_core;
    Vector2 m_savedPointer = UIContext::Get().GetFrame().pointerPosition;
};

// The region must be focused before a press is taken. The move of exactly 10 stays in PRESSED, so
// the release returns to IDLE without scrolling.
TEST_F(ScrollableRegionDrags, ADragShorterThanTheThresholdScrollsNothing)
{
    RegionPointer region = MakeRegionHolding(Vector2(400, 300));
    region->SetState(UI_STATE_FOCUSED);
    Press(*region, Vector2(100, 50));
    EXPECT_EQ(region->GetDragState(), CLICK_AND_DRAG_PRESSED);
    region->HandlePointerMoveEvent(Vector2(106, 58)); // exactly 10 away: not past the threshold
    EXPECT_EQ(region->GetDragState(), CLICK_AND_DRAG_PRESSED);
    Release(*region);
    EXPECT_EQ(region->GetDragState(), CLICK_AND_DRAG_IDLE);
    EXPECT_EQ(region->GetScrollOffset(), Vector2(0, 0));
}

TEST_F(ScrollableRegionDrags, ADragMovesTheContentAndTheReleaseGlidesFor59Frames)
{
    RegionPointer region = MakeRegionHolding(Vector2(2000, 3000));
    region->SetState(UI_STATE_FOCUSED);
    Press(*region, Vector2(100, 80));
    // This 20-unit move passes the threshold and starts the drag, selecting the region.
    EXPECT_TRUE(region->HandlePointerMoveEvent(Vector2(100, 60)));
    EXPECT_EQ(region->GetDragState(), CLICK_AND_DRAG_DRAGGING);
    EXPECT_EQ(region->GetState(), UI_STATE_SELECTED);
    EXPECT_EQ(region->GetScrollOffset(), Vector2(0, 0)) << "the move that starts the drag scrolls nothing";
    Frame(150); // a frame this long takes the newest delta whole
    EXPECT_TRUE(region->HandlePointerMoveEvent(Vector2(100, 40)));
    EXPECT_EQ(region->GetScrollOffset(), Vector2(0, -20));
    BaseWidget* handledBy = nullptr;
    EXPECT_FALSE(region->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_RETURN, handledBy, false))
        << "events during a drag go nowhere";
    // The release starts a glide whose velocity is the last delta, (0, -20), and returns the
    // region from selected to focused.
    EXPECT_TRUE(Release(*region));
    EXPECT_EQ(region->GetDragState(), CLICK_AND_DRAG_GLIDING);
    EXPECT_EQ(region->GetState(), UI_STATE_FOCUSED);
    EXPECT_EQ(region->GetGlideVelocity(), Vector2(0, -20));

    region->ReleaseFocus();
    EXPECT_EQ(region->GetDragState(), CLICK_AND_DRAG_GLIDING) << "a glide survives the loss of focus";
    int scrollingFrames = 0;
    float lastStep = 0.0f;
    // Each moving frame steps 0.95 times the one before, so the 59th step is 20 × 0.95^59, about
    // 0.97. After that the state turns IDLE. The 100-frame cap ends the loop if the glide never
    // stops.
    for (int frame = 0; frame < 100 && region->GetDragState() == CLICK_AND_DRAG_GLIDING; ++frame) {
        const float before = region->GetScrollOffset().y;
        region->Update();
        const float step = before - region->GetScrollOffset().y;
        if (step != 0.0f) {
            ++scrollingFrames;
            lastStep = step;
        }
    }
    EXPECT_EQ(scrollingFrames, 59);
    EXPECT_NEAR(lastStep, 20.0f * std::pow(0.95f, 59.0f), 1e-3f);
    EXPECT_EQ(region->GetDragState(), CLICK_AND_DRAG_IDLE);
}

// A press during a glide returns to PRESSED and zeroes the velocity, so the following Update
// leaves the offset where it was.
TEST_F(ScrollableRegionDrags, APressWhileGlidingStopsTheGlide)
{
    RegionPointer region = MakeRegionHolding(Vector2(2000, 3000));
    region->SetState(UI_STATE_FOCUSED);
    Press(*region, Vector2(100, 80));
    region->HandlePointerMoveEvent(Vector2(100, 60));
    Frame(150);
    region->HandlePointerMoveEvent(Vector2(100, 40));
    Release(*region);
    region->Update();
    Press(*region, Vector2(100, 40));
    EXPECT_EQ(region->GetDragState(), CLICK_AND_DRAG_PRESSED);
    EXPECT_EQ(region->GetGlideVelocity(), Vector2(0, 0));
    const Vector2 offset = region->GetScrollOffset();
    region->Update();
    EXPECT_EQ(region->GetScrollOffset(), offset);
}

// The gallery: its slots for five and for seven items, where each item stands and how it is scaled, the
// shift by arrow keys and by dragging with its timing, reversal and wrapping, and its children leaving.
#include "UI/VornUIBasic/Containers/GalleryWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "Core/Interfaces/InputEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using GalleryPointer = WidgetPointer<GalleryWidget>;

// A gallery of 1000 by 200 with items of 100 by 50 named "Item0", "Item1" ..., laid out once.
GalleryPointer MakeGallery(int itemCount, int maxVisible = 0, float width = 1000.0f)
{
    // With no parent, the gallery is its own root, and the screen-sized parent bounds below place
    // it at the origin.
    GalleryPointer gallery(new GalleryWidget("Carousel", nullptr));
    NamedProperties properties;
    properties.Set<Vector2>("Size", Vector2(width, 200));
    // Most tests use 0 here; the negative-count test passes negative values through this same
    // property.
    properties.Set<int>("GalleryMaxNumberOfVisibleSlots", maxVisible);
    // Each slot step is 100 pixels of travel, the figure that the shift, drag and clock tests
    // measure against.
    properties.Set<float>("GalleryIntervalDistance", 100.0f);
    gallery->SetProperties(properties, false);
    gallery->Show();
    AABB2 screen(0, 0, 1024, 768);
    gallery->SetParentBounds(screen);
    for (int index = 0; index < itemCount; ++index) {
        ProbeWidget* item = AddExternalProbe(*gallery, "Item" + std::to_string(index));
        SetOne<Vector2>(*item, "Size", Vector2(100, 50));
    }
    gallery->Update(); // places the items, whose size the next update's layout takes
    gallery->Update();
    return gallery;
}

// Reads each item's currentSlot in item order, so index i holds the slot of "Item" i as long as no
// child has left.
std::vector<int> CurrentSlots(const GalleryWidget& gallery)
{
    std::vector<int> slots;
    for (const GalleryItem& item : gallery.GetItems()) {
        slots.push_back(item.currentSlot);
    }
    return slots;
}

void PressGalleryKey(GalleryWidget& gallery, int key)
{
    // Every key in these tests must be consumed; callers set the gallery to UI_STATE_FOCUSED
    // before pressing.
    BaseWidget* handledBy = nullptr;
    EXPECT_TRUE(gallery.HandleInputEvent(INPUT_EVENT_KEYDOWN, key, handledBy, false));
}

class Galleries : public testing::Test
{
protected:
    // The drag test writes the shared frame's pointer position. The destructor puts back the value
    // saved at construction, so later tests see it unchanged.
    ~Galleries() override { UIContext::Get().GetFrame().pointerPosition = m_savedPointer; }

    ConsoleCapture m_console;
    Vector2 m_savedPointer = UIContext::Get().GetFrame().pointerPosition;
};

} // namespace

TEST_F(Galleries, FiveItemsStandCentredWithTheCentreEnlargedAndAloneEnabled)
{
    GalleryPointer gallery = MakeGallery(5);
    ASSERT_FALSE(gallery->IsLayoutNeeded());
    // Five items make slots 0 to 4, with slot 2 in the middle. Item 0 starts on the centre slot,
    // items 1 and 2 stand to its right, and items 3 and 4 stand to its left.
    EXPECT_EQ(gallery->GetCentreSlot(), 2);
    EXPECT_EQ(CurrentSlots(*gallery), (std::vector<int>{2, 3, 4, 0, 1}));
    struct Row
    {
        Vector2 offset;
        float scale;
        float z;
        bool enabled;
    };
    // Centred in a 1000 by 200 gallery, a 100 by 50 item's corner is ((1000 - 100) / 2, (200 - 50)
    // / 2) = (450, 75). Scale steps down 1.2, 1.0, 0.95 and Z steps down by 0.2 per slot away from
    // the centre, and only the centre item is enabled.
    const Row rows[] = {
        {{450, 75}, 1.2f, 1.0f, true},   {{570, 75}, 1.0f, 0.8f, false}, {{650, 75}, 0.95f, 0.6f, false},
        {{250, 75}, 0.95f, 0.6f, false}, {{330, 75}, 1.0f, 0.8f, false},
    };
    for (size_t index = 0; index < gallery->GetItems().size(); ++index) {
        const BaseWidget& child = *gallery->GetItems()[index].m_childWidget;
        EXPECT_EQ(Resolve<Vector2>(child, "Offset"), rows[index].offset) << index;
        EXPECT_FLOAT_EQ(Resolve<float>(child, "ScaleX"), rows[index].scale) << index;
        EXPECT_FLOAT_EQ(Resolve<float>(child, "ScaleY"), rows[index].scale) << index;
        EXPECT_FLOAT_EQ(Resolve<float>(child, "Z"), rows[index].z) << index;
        EXPECT_EQ(Resolve<bool>(child, "Enabled"), rows[index].enabled) << index;
    }
    // The centre slot, scaled by 1.2, is 120 by 60 around the point (500, 100): x 440 to 560 and y
    // 70 to 130.
    EXPECT_EQ(gallery->GetSlots()[2].bounds, AABB2(440, 70, 560, 130));
    // NamesOf lists the external children after the Z sort, so the highest Z, Item0 on the centre,
    // comes last.
    EXPECT_EQ(NamesOf(gallery->GetExternalChildren()).back(), "Item0") << "sorted on Z, the centre on top";
}

TEST_F(Galleries, WithThreeVisibleSevenItemsStackOnTheOutermostPlaces)
{
    // There are seven slots but only three visible, so the extra slots stack on the outermost
    // visible places at x 330 and 570.
    GalleryPointer gallery = MakeGallery(7, 3);
    const std::vector<GallerySlot>& slots = gallery->GetSlots();
    ASSERT_EQ(slots.size(), 7u);
    const float expectedX[] = {330, 330, 330, 450, 570, 570, 570};
    // Each slot further out multiplies the scale by 0.95, so the stacked slots go 0.95 and then
    // 0.9025 even where they share an x. Alpha stays 1 on every slot.
    const float expectedScale[] = {0.9025f, 0.95f, 1.0f, 1.2f, 1.0f, 0.95f, 0.9025f};
    for (int index = 0; index < 7; ++index) {
        EXPECT_EQ(slots[index].position.x, expectedX[index]) << index;
        EXPECT_NEAR(slots[index].scale.x, expectedScale[index], 1e-5f) << index;
        EXPECT_EQ(slots[index].alpha, 1.0f);
    }
    // A 300 wide gallery leaves no room beside the centre item; the only check is that no position
    // becomes NaN.
    GalleryPointer narrow = MakeGallery(3, 3, 300.0f); // one slot a side and no room to spread
    for (const GallerySlot& slot : narrow->GetSlots()) {
        EXPECT_FALSE(std::isnan(slot.position.x));
    }
}

// A negative count divided a side's room by zero: every item's Offset became infinite and left the screen.
TEST_F(Galleries, ANegativeVisibleSlotCountShowsEveryItemAfterARedLine)
{
    GalleryPointer all = MakeGallery(5);
    // Both -2 and -3 are tried, and each must match the layout of the gallery left at 0.
    for (int visible : {-2, -3}) {
        m_console.Clear();
        GalleryPointer gallery = MakeGallery(5, visible);
        ASSERT_EQ(gallery->GetSlots().size(), all->GetSlots().size());
        for (size_t index = 0; index < gallery->GetItems().size(); ++index) {
            const BaseWidget& child = *gallery->GetItems()[index].m_childWidget;
            const BaseWidget& shown = *all->GetItems()[index].m_childWidget;
            EXPECT_EQ(Resolve<Vector2>(child, "Offset"), Resolve<Vector2>(shown, "Offset")) << visible << " " << index;
        }
        // The console is cleared on each pass, so exactly one error line, in ERROR_RED, is counted
        // for this gallery alone.
        ASSERT_EQ(m_console.lines.size(), 1u) << m_console.GetAllText();
        EXPECT_EQ(m_console.lines[0].text, "ERROR: Gallery Carousel: GalleryMaxNumberOfVisibleSlots " +
                                               std::to_string(visible) + " is negative; showing all items\n");
        EXPECT_EQ(ColorText(m_console.lines[0].color), ColorText(ConsoleColors::ERROR_RED));
    }
}

TEST_F(Galleries, AnArrowMovesTheRowOneSlotOverTheShiftTimeThenAnnouncesTheCentre)
{
    GalleryPointer gallery = MakeGallery(5);
    SetOne<std::string>(*gallery, "GalleryItemCenteredEvent", "Centred");
    EventRecorder recorder;
    recorder.Listen("Centred");
    gallery->SetState(UI_STATE_FOCUSED);
    // Left moves items toward lower slots: item 0 goes from slot 2 to slot 1.
    PressGalleryKey(*gallery, KEY_LEFT);
    EXPECT_EQ(gallery->GetShiftDirection(), GALLERY_SHIFT_LEFT);
    gallery->UpdateShift(250);
    const BaseWidget& first = *gallery->GetItems()[0].m_childWidget;
    // At 250 ms the step is half done: x moves from 450 toward 330, and 390 is the midpoint.
    EXPECT_EQ(Resolve<Vector2>(first, "Offset"), Vector2(390, 75)) << "half way from slot 2 to slot 1";
    // The centred event fires only when the step completes, never during it.
    EXPECT_TRUE(recorder.firings.empty());
    gallery->UpdateShift(250);
    EXPECT_EQ(CurrentSlots(*gallery), (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(gallery->GetShiftDirection(), GALLERY_SHIFT_NONE);
    ASSERT_EQ(recorder.firings.size(), 1u);
    VornExpression expression;
    EXPECT_EQ(recorder.firings[0].second.Get("Expression", expression), PROPERTY_FETCH_OK);
    // Item 1 now stands on centre slot 2, and it is the item that is enabled.
    EXPECT_TRUE(Resolve<bool>(*gallery->GetItems()[1].m_childWidget, "Enabled"));

    PressGalleryKey(*gallery, KEY_RIGHT);
    PressGalleryKey(*gallery, KEY_RIGHT);
    // The second press adds a step to the same rightward shift. Two 500 ms updates move every item
    // up two slots, so {1, 2, 3, 4, 0} becomes {3, 4, 0, 1, 2}, and the firings go from 1 to 3.
    gallery->UpdateShift(500);
    gallery->UpdateShift(500);
    EXPECT_EQ(CurrentSlots(*gallery), (std::vector<int>{3, 4, 0, 1, 2}));
    EXPECT_EQ(recorder.firings.size(), 3u) << "two presses: one shift of two steps, announced twice";
}

TEST_F(Galleries, AShiftMovesEachItemWithItsChildrenAndLaysNothingOut)
{
    GalleryPointer gallery = MakeGallery(5);
    auto& first = static_cast<ProbeWidget&>(*gallery->GetItems()[0].m_childWidget);
    // An inner child inside item 0 shows whether children move along with their item during the
    // shift.
    ProbeWidget* inner = AddExternalProbe(first, "Inner");
    SetOne<Vector2>(*inner, "Size", Vector2(20, 20));
    SetOne<Vector2>(*inner, "Offset", Vector2(10, 10));
    gallery->Update();
    gallery->Update();
    // Before the shift, item 0 stands at (450, 75) and is 100 by 50.
    ASSERT_EQ(first.GetBounds(), AABB2(450, 75, 550, 125));
    gallery->SetState(UI_STATE_FOCUSED);
    PressGalleryKey(*gallery, KEY_LEFT);
    // The step's start hides the item that wraps, which lays the gallery out once.
    gallery->UpdateShift(100);
    gallery->Update();

    // The counters are zeroed only for the mid-shift step and restored afterwards, so other tests
    // keep their totals.
    UILayoutCallCounters& counters = UIContext::Get().GetFrame().layoutCounters;
    const UILayoutCallCounters savedCounters = counters;
    counters = UILayoutCallCounters();
    gallery->UpdateShift(150);
    gallery->Update();
    // None of the layout entry points may run: the shift moves the bounds directly.
    EXPECT_EQ(counters.setParentBounds, 0);
    EXPECT_EQ(counters.layOutChildren, 0);
    EXPECT_EQ(counters.computeSize, 0);
    counters = savedCounters;
    EXPECT_EQ(first.GetBounds(), AABB2(390, 75, 490, 125)) << "half way from slot 2 to slot 1";
    // The inner child keeps its (10, 10) from the item's corner: 390 + 10 and 75 + 10, and it is
    // 20 by 20.
    EXPECT_EQ(inner->GetBounds(), AABB2(400, 85, 420, 105));
    EXPECT_EQ(inner->GetParentBounds(), first.GetBounds());
    // Since the gallery stands at the origin, each item's bounds start exactly at its Offset.
    for (const GalleryItem& item : gallery->GetItems()) {
        EXPECT_EQ(item.m_childWidget->GetBounds().GetMin(), Resolve<Vector2>(*item.m_childWidget, "Offset"))
            << item.m_childWidget->GetName() << ": the gallery stands at the origin";
    }
}

TEST_F(Galleries, AnItemWrapsHiddenOnlyWhenItJumpsMoreThanTwoSlots)
{
    struct Case
    {
        int items;
        bool hiddenOnTheWay;
    };
    // With 5 items, a left shift moves slot 0 to slot 4, a jump of 4, so the item is hidden on the
    // way. With 3 items it moves to slot 2, a jump of 2, so it stays visible.
    for (const Case& c : {Case{5, true}, Case{3, false}}) {
        GalleryPointer gallery = MakeGallery(c.items);
        gallery->SetState(UI_STATE_FOCUSED);
        // The item on slot 0 wraps to the last slot on a shift to the left.
        const GalleryItem* wrapping = nullptr;
        for (const GalleryItem& item : gallery->GetItems()) {
            if (item.currentSlot == 0) {
                wrapping = &item;
            }
        }
        ASSERT_NE(wrapping, nullptr);
        const BaseWidget& child = *wrapping->m_childWidget;
        PressGalleryKey(*gallery, KEY_LEFT);
        // 100 ms into the step the hiding must already be in effect; 400 more milliseconds
        // complete the step.
        gallery->UpdateShift(100);
        EXPECT_EQ(Resolve<bool>(child, "AbleToBeVisible"), !c.hiddenOnTheWay) << c.items;
        gallery->UpdateShift(400);
        EXPECT_TRUE(Resolve<bool>(child, "AbleToBeVisible")) << c.items;
        EXPECT_EQ(wrapping->currentSlot, c.items - 1);
    }
}

TEST_F(Galleries, AShortDragSettlesBackAndALongOneCarriesTheRowOn)
{
    struct Case
    {
        float dragTo;
        std::vector<int> slotsAfter;
    };
    // Travel counts from x 490, where dragging began. 460 is 30 to the left, less than half the
    // interval, while 420 is 70, more than half.
    const Case cases[] = {
        {460, {2, 3, 4, 0, 1}}, // 30 of a 100 interval: reversed
        {420, {1, 2, 3, 4, 0}}, // 70: finished
    };
    for (const Case& c : cases) {
        GalleryPointer gallery = MakeGallery(5);
        gallery->SetState(UI_STATE_FOCUSED);
        UIContext::Get().GetFrame().pointerPosition = Vector2(500, 100);
        BaseWidget* handledBy = nullptr;
        // The press lands at the frame's pointer position (500, 100), set just above, and a move
        // of 10 to 490 already starts the drag.
        gallery->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
        EXPECT_TRUE(gallery->HandlePointerMoveEvent(Vector2(490, 103)));
        EXPECT_EQ(gallery->GetDragState(), CLICK_AND_DRAG_DRAGGING);
        EXPECT_TRUE(gallery->HandlePointerMoveEvent(Vector2(c.dragTo, 140)));
        // The gallery itself handles the button release, then settles the partial step.
        EXPECT_TRUE(gallery->HandleInputEvent(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, handledBy, false));
        EXPECT_EQ(handledBy, gallery.get());
        // The settle gets at most 40 frames of 20 ms, 800 ms in all, and the loop stops as soon as
        // nothing is left to shift.
        for (int frame = 0; frame < 40 && gallery->GetShiftRemaining() != 0.0f; ++frame) {
            gallery->UpdateShift(20);
        }
        EXPECT_EQ(gallery->GetDragState(), CLICK_AND_DRAG_IDLE);
        EXPECT_EQ(CurrentSlots(*gallery), c.slotsAfter) << c.dragTo;
        EXPECT_EQ(gallery->GetShiftDirection(), GALLERY_SHIFT_NONE);
    }
}

TEST_F(Galleries, ShiftTimesAndIntervalsThatWouldNeverEndCompleteAtOnceOrShiftNothing)
{
    GalleryPointer gallery = MakeGallery(5);
    gallery->SetState(UI_STATE_FOCUSED);
    // With a shift time of 0, the step must finish at the first update.
    SetOne<int>(*gallery, "GalleryShiftTimeInMS", 0);
    PressGalleryKey(*gallery, KEY_LEFT);
    gallery->UpdateShift(16);
    EXPECT_EQ(CurrentSlots(*gallery), (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(gallery->GetShiftDirection(), GALLERY_SHIFT_NONE);

    // An interval of 0.5 leaves nothing to shift: the press sets no remaining distance, and the
    // slots stay as the first shift left them.
    SetOne<float>(*gallery, "GalleryIntervalDistance", 0.5f);
    PressGalleryKey(*gallery, KEY_LEFT);
    EXPECT_EQ(gallery->GetShiftRemaining(), 0.0f);
    gallery->UpdateShift(16);
    EXPECT_EQ(CurrentSlots(*gallery), (std::vector<int>{1, 2, 3, 4, 0}));
}

TEST_F(Galleries, ChildrenThatLeaveTakeOnlyTheirOwnItems)
{
    GalleryPointer gallery = MakeGallery(5);
    BaseWidget* leaving = gallery->GetItems()[1].m_childWidget.Get();
    // RemoveChild takes the item out and marks the layout as needed; the test then detaches and
    // destroys the widget itself.
    gallery->RemoveChild(leaving);
    leaving->DetachFromParent();
    BaseWidget::Destroy(leaving);
    EXPECT_EQ(gallery->GetItems().size(), 4u);
    EXPECT_TRUE(gallery->IsLayoutNeeded());

    // "item3" still matches Item3 although the case differs.
    gallery->DeleteChildren("item3");
    ASSERT_EQ(gallery->GetItems().size(), 3u);
    std::vector<std::string> names;
    for (const GalleryItem& item : gallery->GetItems()) {
        names.push_back(item.m_childWidget->GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Item0", "Item2", "Item4"}));
    gallery->Update();
    EXPECT_EQ(gallery->GetSlots().size(), 3u);
    // On the next Update the slots are rebuilt for three items, and the remaining items stand on
    // slots 1, 2 and 0.
    EXPECT_EQ(CurrentSlots(*gallery), (std::vector<int>{1, 2, 0})) << "the items that stay still move";
}

TEST_F(Galleries, DebugMessagesOnlyWhileTheSlotsAreDebugged)
{
    GalleryPointer gallery = MakeGallery(5);
    gallery->SetState(UI_STATE_FOCUSED);
    m_console.Clear();
    PressGalleryKey(*gallery, KEY_LEFT);
    // The press alone prints nothing because debugging is off; it is turned on before the step
    // completes.
    EXPECT_TRUE(m_console.lines.empty());
    SetOne<bool>(*gallery, "GalleryDebugSlots", true);
    gallery->UpdateShift(500);
    std::vector<std::string> texts;
    for (const CapturedConsoleLine& line : m_console.lines) {
        texts.push_back(line.text);
    }
    // Completing the 500 ms step prints two lines: the completed interval with nothing remaining,
    // then the stop.
    EXPECT_EQ(texts, (std::vector<std::string>{"Shifting left completed an interval( 0.000000 remaining to shift)\n",
                                               "Stopped shifting left\n"}));
}

TEST_F(Galleries, ItsUpdateShiftsByTheMillisecondsOfItsOwnClock)
{
    GalleryPointer gallery = MakeGallery(5);
    gallery->SetState(UI_STATE_FOCUSED);
    PressGalleryKey(*gallery, KEY_LEFT);
    gallery->GetClock().m_timeScale = 0.5f; // a half-speed clock: 500 ms of its parent's are 250 of its own
    gallery->GetClock().Update(0.5);
    gallery->Update();
    // 250 ms of the clock's own time is half the step, so half of the 100 interval, 50, has been
    // travelled.
    EXPECT_FLOAT_EQ(gallery->GetShiftTravelled(), 50.0f);
    gallery->GetClock().Update(0.5);
    gallery->Update();
    EXPECT_EQ(CurrentSlots(*gallery), (std::vector<int>{1, 2, 3, 4, 0}));
}

// The widget object: handles, a new widget's values, its deletion with its events and its internal
// children, its clock, the expression context it hands down, and the accessors drawing and layout share.
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Sets the name of the event that the given property makes the widget fire.
void SetEventName(BaseWidget& widget, const char* property, const std::string& eventName)
{
    SetOne<std::string>(widget, property, eventName);
}

} // namespace

// Handles grow by one for each widget made: the first gets h and the second h+1. The third gets
// h+2 even though h+1 was freed, and the lookup of a deleted handle yields nullptr.
TEST(BaseWidget, HandlesCountUpInCreationOrderAndAreNeverGivenTwice)
{
    ProbePointer first = MakeProbe();
    ProbePointer second = MakeProbe();
    const UIHandle secondHandle = second->GetHandle();
    second.reset();
    ProbePointer third = MakeProbe();

    EXPECT_EQ(secondHandle, first->GetHandle() + 1);
    EXPECT_EQ(third->GetHandle(), secondHandle + 1);
    EXPECT_EQ(FindLiveWidgetByHandle(secondHandle), nullptr);
    EXPECT_EQ(FindLiveWidgetByHandle(third->GetHandle()), third.get());
}

// The child is made under a parent whose clock reads 5.0. Its clock hangs from the parent's clock
// and starts at that time. Name and ForState are stored among its own properties.
TEST(BaseWidget, ANewWidgetIsHiddenWithItsNameAnEmptyContextAndAClockAtItsParentsTime)
{
    ProbePointer parent = MakeProbe();
    parent->GetClock().m_time = 5.0;
    auto* child = AddInternalProbe(*parent, "Child");

    std::string name;
    UIState forState = UI_STATE_NONE;
    EXPECT_EQ(child->GetState(), UI_STATE_HIDDEN);
    EXPECT_EQ(child->GetOwnProperties().Get("Name", name), PROPERTY_FETCH_OK);
    EXPECT_EQ(name, "Child");
    EXPECT_EQ(child->GetOwnProperties().Get("ForState", forState), PROPERTY_FETCH_OK);
    EXPECT_EQ(forState, UI_STATE_HIDDEN);
    EXPECT_FALSE(child->GetExpressionContext().HasComponents());
    EXPECT_EQ(child->GetClock().GetParent(), &parent->GetClock());
    EXPECT_EQ(child->GetClock().m_time, 5.0);
    EXPECT_EQ(child->GetParent(), parent.get());
}

// The widget owns its clock: it leaves its parent's clock with it.
TEST(BaseWidget, TakesItsClockWithItWhenItIsDeleted)
{
    ProbePointer parent = MakeProbe();
    auto* child = AddInternalProbe(*parent, "Child");
    // This confirms that the child's clock was registered, so the empty list afterwards shows a
    // removal rather than a missing entry.
    ASSERT_EQ(parent->GetClock().GetChildren().size(), 1u);

    // The widget is unlisted before it is destroyed, so the parent never keeps a pointer to a
    // deleted child.
    parent->RemoveInternalChild(child);
    BaseWidget::Destroy(child);

    EXPECT_TRUE(parent->GetClock().GetChildren().empty());
}

TEST(BaseWidget, DeletionFiresTheHideEventOfAVisibleWidgetAndThenItsDeletionEvent)
{
    EventRecorder recorder;
    recorder.Listen("Hid");
    recorder.Listen("Gone");
    // Runs once for a shown widget and once for a hidden one. Only the shown one fires Hid, and it
    // fires before Gone.
    for (bool visible : {true, false}) {
        ProbePointer widget = MakeProbe();
        SetEventName(*widget, "HideEventToFire", "Hid");
        SetEventName(*widget, "DeletionEventToFire", "Gone");
        SetOne<std::string>(*widget, "DeletionEventToFireProperty", "farewell");
        if (visible) {
            widget->Show();
        }
        const UIHandle handle = widget->GetHandle();
        recorder.firings.clear();

        // Resetting the pointer deletes the widget and fires its events.
        widget.reset();

        const std::vector<std::string> expected =
            visible ? std::vector<std::string>{"Hid", "Gone"} : std::vector<std::string>{"Gone"};
        ASSERT_EQ(recorder.GetNames(), expected);
        int firedHandle = 0;
        std::string companion;
        // The deletion event carries the widget's handle and the value of
        // DeletionEventToFireProperty as arguments.
        EXPECT_EQ(recorder.firings.back().second.Get("UIHandle", firedHandle), PROPERTY_FETCH_OK);
        EXPECT_EQ(firedHandle, handle);
        EXPECT_EQ(recorder.firings.back().second.Get("DeletionEventToFireProperty", companion), PROPERTY_FETCH_OK);
        EXPECT_EQ(companion, "farewell");
    }
}

// The events fire while the widget is whole and can still be found; a handler asking for its deletion
// again deletes nothing twice.
TEST(BaseWidget, ItsDeletionEventFindsItWholeAndCannotDeleteItAgain)
{
    EventRecorder recorder;
    recorder.Listen("Gone");
    ProbePointer widget = MakeProbe("Whole");
    SetEventName(*widget, "DeletionEventToFire", "Gone");
    const UIHandle handle = widget->GetHandle();
    std::string foundName;
    // The handler runs while Gone is firing. It looks the widget up by handle, records its name
    // (an empty name would mean it was already gone) and asks for its deletion once more.
    recorder.action = [&](const std::string&, NamedProperties&) {
        auto* found = dynamic_cast<ProbeWidget*>(FindLiveWidgetByHandle(handle));
        foundName = found ? found->GetName() : "";
        BaseWidget::Destroy(found);
    };

    widget.reset();

    EXPECT_EQ(foundName, "Whole");
    EXPECT_EQ(FindLiveWidgetByHandle(handle), nullptr);
}

// The parent's event fires before its children's, and each child fires before its own child. The
// events run from parent to grandchild.
TEST(BaseWidget, DeletesItsInternalChildrenDepthFirstEachWithItsOwnEvents)
{
    EventRecorder recorder;
    ProbePointer parent = MakeProbe();
    auto* child = AddInternalProbe(*parent, "Child");
    auto* grandchild = AddInternalProbe(*child, "Grandchild");
    for (auto [widget, eventName] : {std::pair<BaseWidget*, const char*>{parent.get(), "ParentGone"},
                                     {child, "ChildGone"},
                                     {grandchild, "GrandchildGone"}}) {
        SetEventName(*widget, "DeletionEventToFire", eventName);
        recorder.Listen(eventName);
    }

    parent.reset();

    EXPECT_EQ(recorder.GetNames(), (std::vector<std::string>{"ParentGone", "ChildGone", "GrandchildGone"}));
}

// Listed twice it would be deleted twice.
TEST(BaseWidget, AnInternalChildAddedTwiceIsListedOnce)
{
    ProbePointer parent = MakeProbe();
    auto* child = AddInternalProbe(*parent, "Child");
    ProbePointer stranger = MakeProbe();

    // Adding an already listed child leaves one entry, and removing a widget that was never added
    // changes nothing.
    parent->AddInternalChild(child);
    parent->RemoveInternalChild(stranger.get());

    EXPECT_EQ(parent->GetInternalChildList(), BaseWidget::WidgetList{child});
}

// The walks of a frame over the children (Update, Render) while the first child's event handler deletes
// its siblings or adds one: a deleted child is passed by, the others each get their turn once, and a child
// added on the way waits for the next walk.
TEST(BaseWidget, ChildWalksPassByChildrenDeletedOnTheWayAndOnlyThem)
{
    // The rows trace the walk. Deleting B while A fires leaves A, C. Deleting C and B leaves only
    // A. A child D added during A's event does not fire in the same walk, even though the recorder
    // listens for it.
    struct WalkCase
    {
        const char* eventProperty;
        std::vector<std::string> deleted;
        bool addsChild;
        std::vector<std::string> expected;
    };
    const std::vector<WalkCase> cases = {
        {"UpdateEventToFire", {"B"}, false, {"A", "C"}},    {"UpdateEventToFire", {"C", "B"}, false, {"A"}},
        {"UpdateEventToFire", {}, true, {"A", "B", "C"}},   {"PreRenderEventToFire", {"B"}, false, {"A", "C"}},
        {"PreRenderEventToFire", {"C"}, false, {"A", "B"}}, {"PreRenderEventToFire", {}, true, {"A", "B", "C"}},
    };
    for (const WalkCase& walk : cases) {
        SCOPED_TRACE(std::string(walk.eventProperty) + " deleting " + std::to_string(walk.deleted.size()));
        EventRecorder recorder;
        ProbePointer parent = MakeProbe("Walked");
        parent->Show();
        // Parent and children are shown and given bounds so that all three fire when nothing is
        // deleted.
        Place(*parent, AABB2(0, 0, 200, 200));
        std::map<std::string, BaseWidget*> children;
        for (const char* name : {"A", "B", "C"}) {
            auto* child = new PlainWidget(name, parent.get());
            parent->AddInternalChild(child);
            child->Show();
            Place(*child, AABB2(10, 10, 50, 50));
            SetEventName(*child, walk.eventProperty, name);
            recorder.Listen(name);
            children[name] = child;
        }
        recorder.Listen("D");
        // Acts only on A's event, the first of the walk, so every change happens in the middle of
        // the walk. Children are unlisted and then destroyed, as elsewhere.
        recorder.action = [&](const std::string& eventName, NamedProperties&) {
            if (eventName != "A") {
                return;
            }
            for (const std::string& name : walk.deleted) {
                parent->RemoveInternalChild(children[name]);
                BaseWidget::Destroy(children[name]);
            }
            if (walk.addsChild) {
                auto* late = new PlainWidget("D", parent.get());
                parent->AddInternalChild(late);
                late->Show();
                Place(*late, AABB2(10, 10, 50, 50));
                SetEventName(*late, walk.eventProperty, "D");
            }
        };

        // Update events are driven by Update and pre-render events by Render.
        if (std::string(walk.eventProperty) == "UpdateEventToFire") {
            parent->Update();
        } else {
            parent->Render();
        }

        EXPECT_EQ(recorder.GetNames(), walk.expected);
    }
}

// A context with no components hands nothing down. The variable "Id" set on the parent is found as
// "id" in the child and the grandchild without another call.
TEST(BaseWidget, HandsItsExpressionContextDownOnlyWhileSomethingChanges)
{
    ProbePointer parent = MakeProbe();
    auto* child = AddInternalProbe(*parent, "Child");
    auto* grandchild = AddInternalProbe(*child, "Grandchild");

    parent->InheritExpressionContext(child);
    EXPECT_FALSE(child->GetExpressionContext().HasComponents()) << "an empty context changes nothing";

    SetOne<std::string>(*parent, "ExpressionVariable^Id", "7");
    std::string value;
    EXPECT_TRUE(child->GetExpressionContext().GetVariableValue("id", value));
    EXPECT_EQ(value, "7");
    EXPECT_TRUE(grandchild->GetExpressionContext().GetVariableValue("id", value));

    // The grandchild overrides the value with 8. Handing down again stops at the child, because
    // its values already match the parent's, so the grandchild keeps 8.
    SetOne<std::string>(*grandchild, "ExpressionVariable^Id", "8");
    parent->InheritExpressionContext(child);
    EXPECT_TRUE(grandchild->GetExpressionContext().GetVariableValue("id", value));
    EXPECT_EQ(value, "8") << "the child held the parent's values already, so nothing went further down";
}

// Three inputs. With no Expression key, the merge returns false and leaves the properties
// untouched (one entry). An empty Expression returns false but is still removed. A real one
// returns true, is removed and is merged, so [x] resolves to 4.
TEST(BaseWidget, TakesAnIncomingExpressionIntoItsContext)
{
    ProbePointer widget = MakeProbe();
    NamedProperties withoutExpression;
    withoutExpression.Set<float>("Z", 1.0f);
    NamedProperties emptyExpression;
    emptyExpression.Set<VornExpression>("Expression", VornExpression());
    NamedProperties expression;
    expression.Set<VornExpression>("Expression", VornExpression("[x]=4", EMPTY_EXPRESSION));

    EXPECT_FALSE(widget->MergeExpressionFromProperties(withoutExpression));
    EXPECT_EQ(withoutExpression.GetCount(), 1u);
    EXPECT_FALSE(widget->MergeExpressionFromProperties(emptyExpression));
    EXPECT_TRUE(emptyExpression.IsEmpty());
    EXPECT_TRUE(widget->MergeExpressionFromProperties(expression));
    EXPECT_TRUE(expression.IsEmpty());
    EXPECT_EQ(widget->ResolveExpressionText("[x] apples"), "4 apples");
}

// Depth counts from 1 at the root, so the grandchild is at 3. IsVisible looks only at the widget's
// own state. IsVisibleInHierarchy is false until every ancestor, the hidden grandparent included,
// is shown.
TEST(BaseWidget, KnowsItsDepthAndWhetherItIsVisibleThroughItsAncestors)
{
    ProbePointer grandparent = MakeProbe();
    auto* parent = AddInternalProbe(*grandparent, "Parent");
    auto* child = AddInternalProbe(*parent, "Child");
    parent->Show();

    EXPECT_EQ(grandparent->GetHierarchyDepth(), 1);
    EXPECT_EQ(child->GetHierarchyDepth(), 3);
    EXPECT_TRUE(child->IsVisible());
    EXPECT_FALSE(child->IsVisibleInHierarchy());
    grandparent->Show();
    EXPECT_TRUE(child->IsVisibleInHierarchy());
}

// BaseAlpha scales the stored alpha: 255 × 0.5 = 127.5, reported as 127.
TEST(BaseWidget, ReadsItsDockingAndColoursThroughItsProperties)
{
    ProbePointer widget = MakeProbe();
    EXPECT_FALSE(widget->IsDocked());
    SetOne<UIDockingStyle>(*widget, "DockingStyle", DOCKING_STYLE_FILL);
    EXPECT_TRUE(widget->IsDocked());

    SetOne<Rgba>(*widget, "BaseColor", Rgba(10, 20, 30, 255));
    EXPECT_EQ(ColorText(widget->GetBaseColor()), "10,20,30,255");
    SetOne<float>(*widget, "BaseAlpha", 0.5f);
    EXPECT_EQ(ColorText(widget->GetBaseColor()), "10,20,30,127");
}

// Factors outside 0..1 clamp the alpha instead of wrapping it.
TEST(BaseWidget, ScalesTheAlphaOfBorderAndTintsWithinAByte)
{
    // Each accessor is reached through a member pointer. The stored alpha of 200 times the factor
    // is kept within 0..255: 400 becomes 255, 100 stays 100, −200 becomes 0 and 300 becomes 255.
    // RGB is left as it is.
    struct AlphaCase
    {
        const char* colorProperty;
        const char* alphaProperty;
        Rgba (BaseWidget::*accessor)() const;
        float factor;
        const char* expected;
    };
    const AlphaCase cases[] = {
        {"BorderColor", "BorderAlpha", &BaseWidget::GetBorderColor, 2.0f, "1,2,3,255"},
        {"BorderColor", "BorderAlpha", &BaseWidget::GetBorderColor, 0.5f, "1,2,3,100"},
        {"Tint", "TintAlpha", &BaseWidget::GetTintColor, -1.0f, "1,2,3,0"},
        {"OverlayTint", "OverlayTintAlpha", &BaseWidget::GetOverlayTintColor, 1.5f, "1,2,3,255"},
    };
    for (const AlphaCase& testCase : cases) {
        ProbePointer widget = MakeProbe();
        SetOne<Rgba>(*widget, testCase.colorProperty, Rgba(1, 2, 3, 200));
        SetOne<float>(*widget, testCase.alphaProperty, testCase.factor);

        EXPECT_EQ(ColorText(((*widget).*testCase.accessor)()), testCase.expected)
            << testCase.alphaProperty << " " << testCase.factor;
    }
}

// The bounds are 0,0,100,50. The first pair moves by the offset (0+2, 0+3) and the second pair
// shrinks by the inset (100−4, 50−5). AnimOffsetX does not appear in the animated bounds.
TEST(BaseWidget, ReportsItsBoundsMovedByTheExternalOffsetAndInset)
{
    ProbePointer widget = MakeProbe();
    widget->SetBounds(AABB2(0.0f, 0.0f, 100.0f, 50.0f));
    SetOne<Vector2>(*widget, "ExternalRenderOffset", Vector2(2.0f, 3.0f));
    SetOne<Vector2>(*widget, "ExternalRenderInset", Vector2(4.0f, 5.0f));
    SetOne<float>(*widget, "AnimOffsetX", 9.0f);

    EXPECT_EQ(widget->GetExternalRenderBounds(), AABB2(2.0f, 3.0f, 96.0f, 45.0f));
    EXPECT_EQ(widget->GetAnimatedBounds(), AABB2(0.0f, 0.0f, 100.0f, 50.0f)) << "no animation runs";
}

// A handler of a widget's own update or render event may delete that widget ("UIB.DeleteWidget" bound to
// the event): nothing of it is touched afterwards (the sanitizers watch), the walk goes on to its siblings,
// and the render leaves the frame's clip stack as it found it.
TEST(BaseWidget, AWidgetDeletedByItsOwnEventIsLeftAloneAndTheWalkGoesOn)
{
    // Covers the update walk and both render events. In each case A deletes itself from its own
    // handler, and B must still fire.
    for (const char* eventProperty : {"UpdateEventToFire", "PreRenderEventToFire", "PostRenderEventToFire"}) {
        SCOPED_TRACE(eventProperty);
        EventRecorder recorder;
        ProbePointer parent = MakeProbe("Walked");
        parent->Show();
        Place(*parent, AABB2(0, 0, 200, 200));
        std::map<std::string, BaseWidget*> children;
        for (const char* name : {"A", "B"}) {
            auto* child = new PlainWidget(name, parent.get());
            parent->AddInternalChild(child);
            child->Show();
            Place(*child, AABB2(10, 10, 50, 50));
            SetEventName(*child, eventProperty, name);
            recorder.Listen(name);
            children[name] = child;
        }
        recorder.action = [&](const std::string& eventName, NamedProperties&) {
            if (eventName == "A") {
                parent->RemoveInternalChild(children["A"]);
                BaseWidget::Destroy(children["A"]);
            }
        };
        // The clip stack size is taken before the walk, so the render can be shown to pop
        // everything it pushed, even for the deleted child.
        const size_t clipsBefore = parent->GetContext().GetFrame().clipStack.size();

        if (std::string(eventProperty) == "UpdateEventToFire") {
            parent->Update();
        } else {
            parent->Render();
        }

        EXPECT_EQ(recorder.GetNames(), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(parent->GetContext().GetFrame().clipStack.size(), clipsBefore);
    }
}

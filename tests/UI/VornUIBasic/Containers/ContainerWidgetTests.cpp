// Containers: their external children, deleting them by name, Z order, the focused child, and groups.
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

TEST(ContainerWidget, DeletesTheChildrenWhoseNamesContainThePatternInAnyCase)
{
    ProbePointer container = MakeProbe();
    for (const char* name : {"OkButton", "Label1", "CancelBUTTON"}) {
        AddExternalProbe(*container, name);
    }

    // Matching ignores case, so "But" takes both OkButton and CancelBUTTON and leaves only Label1.
    container->DeleteChildren("But");

    EXPECT_EQ(NamesOf(container->GetExternalChildren()), std::vector<std::string>{"Label1"});
}

TEST(ContainerWidget, DestroyChildrenDeletesEveryExternalChildAndKeepsTheInternalOnes)
{
    ProbePointer container = MakeProbe();
    auto* internal = AddInternalProbe(*container, "Part");
    const UIHandle external = AddExternalProbe(*container, "Child")->GetHandle();

    // Any string value triggers the destruction. The handle lookup then shows that the external
    // child was deleted and not just detached.
    SetOne<std::string>(*container, "DestroyChildren", "anything");

    EXPECT_TRUE(container->GetExternalChildren().empty());
    EXPECT_EQ(FindLiveWidgetByHandle(external), nullptr);
    EXPECT_EQ(container->GetInternalChildList(), BaseWidget::WidgetList{internal});
}

// Stable: equal Z keeps the insertion order; the highest Z ends last, on top. Update sorts when asked.
TEST(ContainerWidget, SortsItsChildrenOnZKeepingTheOrderOfEqualOnes)
{
    ProbePointer container = MakeProbe();
    // Children a and c share Z 2, so a stable sort must keep a before c, giving d (0), b (1), a,
    // c.
    for (auto [name, z] : {std::pair<const char*, float>{"a", 2.0f}, {"b", 1.0f}, {"c", 2.0f}, {"d", 0.0f}}) {
        SetOne<float>(*AddExternalProbe(*container, name), "Z", z);
    }
    SetOne<bool>(*container, "SortChildrenOnZ", true);
    container->Show();

    container->Update();

    EXPECT_EQ(NamesOf(container->GetExternalChildren()), (std::vector<std::string>{"d", "b", "a", "c"}));
    EXPECT_TRUE(container->AreChildrenSortedOnZ());
    AddExternalProbe(*container, "e");
    // Any addition clears the sorted flag.
    EXPECT_FALSE(container->AreChildrenSortedOnZ());
}

TEST(ContainerWidget, DescribesItsChildren)
{
    ProbePointer container = MakeProbe();
    // With no children the text is one fixed sentence, with no colon and no lines after it.
    EXPECT_EQ(container->DumpChildren(), "Total of 0 internal and external children.");

    auto* part = AddInternalProbe(*container, "Part");
    auto* child = AddExternalProbe(*container, "Child");
    // Each child gets a line of four spaces, its kind in parentheses, its handle after # and its
    // name. Internal children are listed first.
    EXPECT_EQ(container->DumpChildren(), "Total of 1 internal children and 1 external children:\n    (internal) #" +
                                             std::to_string(part->GetHandle()) + ": Part\n    (external) #" +
                                             std::to_string(child->GetHandle()) + ": Child");
}

TEST(ContainerWidget, AGroupIsTransparentAndBorderless)
{
    ProbePointer group = MakeProbe();

    // A probe made with no properties has these defaults: transparent, no border and virtual.
    EXPECT_TRUE(group->IsTransparent());
    EXPECT_EQ(Resolve<int>(*group, "BorderThickness"), 0);
    EXPECT_TRUE(Resolve<bool>(*group, "Virtual"));
}

// Focus rises: the container takes it with its child, and a virtual container lets go with it.
TEST(ContainerWidget, KeepsTheFocusedChildAndFollowsItsFocus)
{
    ProbePointer container = MakeProbe();
    auto* first = AddExternalProbe(*container, "First");
    auto* second = AddExternalProbe(*container, "Second");
    container->Show();
    // The first child holds the focus, as it would after a pointer move, before the container
    // records it.
    first->GrabFocus();
    container->SetFocusedChild(first);

    // Switching the focused child makes the old one idle, while the container itself stays
    // focused.
    container->SetFocusedChild(second);
    EXPECT_EQ(first->GetState(), UI_STATE_IDLE);
    EXPECT_EQ(container->GetFocusedChild(), second);
    EXPECT_EQ(container->GetState(), UI_STATE_FOCUSED);

    second->GrabFocus();
    // When the child releases its focus, the container's focused child is cleared. Because the
    // probe container is virtual by default, it goes idle as well.
    second->ReleaseFocus();
    EXPECT_EQ(container->GetFocusedChild(), nullptr);
    EXPECT_EQ(container->GetState(), UI_STATE_IDLE);
}

TEST(ContainerWidget, RemovingAChildDetachesItWithoutDeletingIt)
{
    ProbePointer container = MakeProbe();
    auto* child = AddExternalProbe(*container, "Child");
    container->SetBounds(AABB2());

    container->RemoveChild(child);
    // After RemoveChild the container no longer holds the child, so the test wraps it to delete it
    // at the end.
    ProbePointer detached(child);

    EXPECT_TRUE(container->GetExternalChildren().empty());
    EXPECT_EQ(detached->GetParent(), nullptr);
    // Removing a child marks the container's layout as dirty.
    EXPECT_TRUE(container->GetFlags().layoutDirty);
    EXPECT_FALSE(container->HasChild(child));
}

TEST(ContainerWidget, AChildAddedTwiceIsListedOnce)
{
    ProbePointer container = MakeProbe();
    auto* child = AddExternalProbe(*container, "Child");

    // AddExternalProbe has already added the child, so this second addition must not list it
    // again.
    container->AddDynamicChild(child);

    EXPECT_EQ(container->GetExternalChildren().size(), 1u);
}

// A new child takes the container's visibility and, when the container is disabled, its disabling.
TEST(ContainerWidget, ANewChildFollowsTheContainersVisibilityAndEnabling)
{
    ProbePointer container = MakeProbe();
    container->Show();
    // The container is shown but disabled, so a child added afterwards reports UI_STATE_DISABLED
    // and records that the disabling came from its parent.
    container->SetEnabled(false);

    auto* child = AddExternalProbe(*container, "Child");

    EXPECT_EQ(child->GetState(), UI_STATE_DISABLED);
    EXPECT_FALSE(child->GetFlags().enabledByParent);
}

// What a container does not consume goes to its internal children only: its external children have sets of
// their own.
TEST(ContainerWidget, PassesWhatIsLeftOfASetToItsInternalChildrenOnly)
{
    ProbePointer container = MakeProbe();
    auto* part = AddInternalProbe(*container, "Part");
    auto* child = AddExternalProbe(*container, "Child");
    NamedProperties incoming;
    incoming.Set<float>("TintAlpha", 0.5f);

    container->SetProperties(incoming, false);

    // The container does not take TintAlpha itself, so the value reaches the internal part, while
    // the external child keeps its 1.0.
    EXPECT_EQ(Resolve<float>(*part, "TintAlpha"), 0.5f);
    EXPECT_EQ(Resolve<float>(*child, "TintAlpha"), 1.0f);
}

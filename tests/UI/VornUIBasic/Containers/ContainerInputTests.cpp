// Containers route the pointer and keys to their external children, topmost first, and remember which
// child holds the focus; a virtual container takes nothing itself.
#include "Core/Interfaces/InputEvent.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ContainerInput : public testing::Test
{
protected:
    ContainerInput() : m_container(MakeProbe("Box"))
    {
        m_container->Show();
        Place(*m_container, AREA, AREA);
    }

    ProbeWidget* AddChild(const std::string& name, const AABB2& bounds)
    {
        ProbeWidget* child = AddExternalProbe(*m_container, name);
        SetOne<bool>(*child, "Virtual", false);
        Place(*child, AREA, bounds);
        return child;
    }

    static constexpr AABB2 AREA{0.0f, 0.0f, 400.0f, 300.0f};

    bool Move(float x, float y) { return m_container->HandlePointerMoveEvent(Vector2(x, y)); }

    ConsoleCapture m_console;
    ProbePointer m_container;
};

} // namespace

TEST_F(ContainerInput, TheTopmostChildUnderThePointerBecomesTheFocusedChild)
{
    ProbeWidget* first = AddChild("First", AABB2(10.0f, 10.0f, 100.0f, 100.0f));
    ProbeWidget* second = AddChild("Second", AABB2(50.0f, 50.0f, 150.0f, 150.0f));

    EXPECT_TRUE(Move(60.0f, 60.0f));
    EXPECT_EQ(m_container->GetFocusedChild(), second);
    EXPECT_FALSE(first->HasFocus());
    EXPECT_TRUE(m_container->HasFocus()) << "focus rises with the child";

    SetOne<float>(*first, "Z", 2.0f);
    SetOne<float>(*second, "Z", 1.0f);
    m_container->SortChildrenOnZ();
    Move(60.0f, 60.0f);
    EXPECT_EQ(m_container->GetFocusedChild(), first);
}

// The child that had the focus lets it go; the new one keeps it (and the container too) in the same move.
TEST_F(ContainerInput, AnotherChildClaimingTheFocusMakesTheFirstReleaseIt)
{
    ProbeWidget* left = AddChild("Left", AABB2(10.0f, 10.0f, 100.0f, 100.0f));
    ProbeWidget* right = AddChild("Right", AABB2(200.0f, 10.0f, 300.0f, 100.0f));
    Move(50.0f, 50.0f);
    ASSERT_EQ(m_container->GetFocusedChild(), left);

    Move(250.0f, 50.0f);

    EXPECT_EQ(m_container->GetFocusedChild(), right);
    EXPECT_EQ(left->GetState(), UI_STATE_IDLE);
    EXPECT_EQ(right->GetState(), UI_STATE_FOCUSED);
    EXPECT_EQ(m_container->GetState(), UI_STATE_FOCUSED);
}

// A virtual container lets go with its last focused child; one that is not virtual holds the focus itself.
TEST_F(ContainerInput, OnlyANonVirtualContainerTakesThePointerItself)
{
    AddChild("Child", AABB2(10.0f, 10.0f, 100.0f, 100.0f));
    for (bool isVirtual : {true, false}) {
        SetOne<bool>(*m_container, "Virtual", isVirtual);
        Move(50.0f, 50.0f);

        EXPECT_EQ(Move(350.0f, 250.0f), !isVirtual) << isVirtual;
        EXPECT_EQ(m_container->HasFocus(), !isVirtual) << isVirtual;
        EXPECT_EQ(m_container->GetFocusedChild(), nullptr) << isVirtual;
        m_container->ReleaseFocus();
    }
}

// Keys go to the focused child only; without one to the visible children, topmost first. A container that
// is not virtual answers Escape itself when no child did.
TEST_F(ContainerInput, KeysGoToTheFocusedChildThenToTheContainer)
{
    ProbeWidget* first = AddChild("First", AABB2(10.0f, 10.0f, 100.0f, 100.0f));
    ProbeWidget* second = AddChild("Second", AABB2(200.0f, 10.0f, 300.0f, 100.0f));
    SetOne<std::string>(*first, "EscapeEvent", "FirstEscape");
    SetOne<std::string>(*second, "EscapeEvent", "SecondEscape");
    SetOne<std::string>(*m_container, "EscapeEvent", "BoxEscape");
    EventRecorder recorder;
    for (const char* name : {"FirstEscape", "SecondEscape", "BoxEscape"}) {
        recorder.Listen(name);
    }
    BaseWidget* handledBy = nullptr;

    m_container->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_ESCAPE, handledBy, false);
    Move(50.0f, 50.0f);
    m_container->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_ESCAPE, handledBy, false);
    EXPECT_EQ(handledBy, first);

    SetOne<std::string>(*first, "EscapeEvent", "");
    SetOne<bool>(*m_container, "Virtual", false);
    m_container->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_ESCAPE, handledBy, false);
    SetOne<bool>(*m_container, "Virtual", true);
    EXPECT_FALSE(m_container->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_ESCAPE, handledBy, false));

    EXPECT_EQ(recorder.GetNames(), (std::vector<std::string>{"SecondEscape", "FirstEscape", "BoxEscape"}));
}

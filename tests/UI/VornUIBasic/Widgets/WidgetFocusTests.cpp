// Focus by pointer and keys in a plain widget tree: the last-added child under the pointer takes the focus
// and its interactive ancestors with it, a widget the pointer has left gives it up, hit tests map the
// pointer through the widget's transform, clipped-away widgets are not asked, and the Escape key goes to
// the deepest visible widget with an EscapeEvent.
#include "Core/Interfaces/InputEvent.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

class WidgetFocus : public testing::Test
{
protected:
    WidgetFocus() : m_root(new PlainWidget("Root"))
    {
        m_root->Show();
        Place(*m_root, AABB2(0.0f, 0.0f, 400.0f, 300.0f), AABB2(0.0f, 0.0f, 400.0f, 300.0f));
    }

    PlainWidget* Add(BaseWidget& parent, const std::string& name, const AABB2& bounds)
    {
        auto* widget = new PlainWidget(name, &parent);
        parent.AddInternalChild(widget);
        widget->Show();
        Place(*widget, parent.GetBounds(), bounds);
        return widget;
    }

    bool Move(float x, float y) { return m_root->HandlePointerMoveEvent(Vector2(x, y)); }

    ConsoleCapture m_console;
    WidgetPointer<PlainWidget> m_root;
};

} // namespace

// Each row moves the pointer once over two overlapping siblings, Lower (added first) and Upper, and says
// who then has the focus.
TEST_F(WidgetFocus, TheLastAddedInteractiveChildUnderThePointerTakesTheFocus)
{
    struct Case
    {
        const char* name;
        bool upperDisabled;
        Vector2 pointer;
        bool lowerFocused;
        bool upperFocused;
        bool taken;
    };
    const Case cases[] = {
        {"over both", false, {60.0f, 60.0f}, false, true, true},
        {"on Upper's maximum corner", false, {100.0f, 100.0f}, false, true, true},
        {"over Lower alone", false, {20.0f, 20.0f}, true, false, true},
        {"over both, Upper disabled", true, {60.0f, 60.0f}, true, false, true},
        {"outside both, inside the root", false, {300.0f, 200.0f}, false, false, true},
        {"outside the root", false, {500.0f, 200.0f}, false, false, false},
    };
    for (const Case& c : cases) {
        PlainWidget* lower = Add(*m_root, "Lower", AABB2(10.0f, 10.0f, 80.0f, 80.0f));
        PlainWidget* upper = Add(*m_root, "Upper", AABB2(50.0f, 50.0f, 100.0f, 100.0f));
        if (c.upperDisabled) {
            upper->SetEnabled(false);
        }

        EXPECT_EQ(Move(c.pointer.x, c.pointer.y), c.taken) << c.name;
        EXPECT_EQ(lower->HasFocus(), c.lowerFocused) << c.name;
        EXPECT_EQ(upper->HasFocus(), c.upperFocused) << c.name;
        EXPECT_EQ(m_root->HasFocus(), c.taken) << c.name << ": the root is on the path";

        m_root->ReleaseFocus();
        for (BaseWidget* child : {static_cast<BaseWidget*>(lower), static_cast<BaseWidget*>(upper)}) {
            m_root->RemoveInternalChild(child);
            BaseWidget::Destroy(child);
        }
    }
}

// The sibling the winner lies over is not asked, so it keeps its focus until a move reaches it.
TEST_F(WidgetFocus, ASiblingBeneathTheWinnerKeepsItsFocusUntilAMoveReachesIt)
{
    PlainWidget* lower = Add(*m_root, "Lower", AABB2(10.0f, 10.0f, 80.0f, 80.0f));
    PlainWidget* upper = Add(*m_root, "Upper", AABB2(50.0f, 50.0f, 100.0f, 100.0f));

    Move(20.0f, 20.0f);
    Move(60.0f, 60.0f);
    EXPECT_TRUE(lower->HasFocus());
    EXPECT_TRUE(upper->HasFocus());

    Move(300.0f, 200.0f);
    EXPECT_FALSE(lower->HasFocus());
    EXPECT_FALSE(upper->HasFocus());
    EXPECT_EQ(lower->GetState(), UI_STATE_IDLE);
}

// Scaled by 2 about its centre (50..100 drawn as 25..125), the widget is hit over its whole drawn area.
TEST_F(WidgetFocus, AScaledWidgetIsHitOverItsDrawnArea)
{
    PlainWidget* scaled = Add(*m_root, "Scaled", AABB2(50.0f, 50.0f, 100.0f, 100.0f));
    SetOne<float>(*scaled, "ScaleX", 2.0f);
    SetOne<float>(*scaled, "ScaleY", 2.0f);
    m_root->Render();

    Move(30.0f, 120.0f);
    EXPECT_TRUE(scaled->HasFocus());
    EXPECT_FLOAT_EQ(scaled->GetLocalPointerPosition().x, 52.5f);
    EXPECT_FLOAT_EQ(scaled->GetLocalPointerPosition().y, 97.5f);

    Move(20.0f, 75.0f);
    EXPECT_FALSE(scaled->HasFocus());
}

// A scale of 0 flattens the widget: no point maps back into it, so nothing inside it is hit.
TEST_F(WidgetFocus, AFlattenedWidgetIsHitByNothing)
{
    PlainWidget* flat = Add(*m_root, "Flat", AABB2(50.0f, 50.0f, 100.0f, 100.0f));
    PlainWidget* inside = Add(*flat, "Inside", AABB2(60.0f, 60.0f, 90.0f, 90.0f));
    SetOne<float>(*flat, "ScaleX", 0.0f);
    m_root->Render();

    Move(75.0f, 75.0f);

    EXPECT_FALSE(flat->HasFocus());
    EXPECT_FALSE(inside->HasFocus());
}

// A parent that clips its children hides the part outside its rectangle from the pointer too.
TEST_F(WidgetFocus, AWidgetClippedAwayNeitherTakesNorLosesTheFocus)
{
    PlainWidget* clipper = Add(*m_root, "Clipper", AABB2(0.0f, 0.0f, 100.0f, 100.0f));
    PlainWidget* outside = Add(*clipper, "Outside", AABB2(200.0f, 200.0f, 250.0f, 250.0f));
    SetOne<bool>(*outside, "IsClippedToParentBounds", true);
    Place(*outside, clipper->GetBounds(), AABB2(200.0f, 200.0f, 250.0f, 250.0f));

    Move(220.0f, 220.0f);
    EXPECT_FALSE(outside->HasFocus());

    outside->GrabFocus();
    Move(10.0f, 10.0f);
    EXPECT_TRUE(outside->HasFocus()) << "not asked, so it keeps the focus";
    EXPECT_TRUE(UIContext::Get().GetFrame().clipStack.empty());
}

TEST_F(WidgetFocus, ReleasingFocusLetsTheFocusedChildGoFirst)
{
    PlainWidget* child = Add(*m_root, "Child", AABB2(10.0f, 10.0f, 80.0f, 80.0f));
    SetOne<bool>(*m_root, "Tracked", true);
    SetOne<bool>(*child, "Tracked", true);
    Move(20.0f, 20.0f);
    m_console.Clear();

    m_root->ReleaseFocus();

    const std::string text = m_console.GetAllText();
    const size_t childLine =
        text.find("TRACKED WIDGET: Child (#" + std::to_string(child->GetHandle()) + ") is releasing focus");
    const size_t rootLine =
        text.find("TRACKED WIDGET: Root (#" + std::to_string(m_root->GetHandle()) + ") is releasing focus");
    ASSERT_NE(childLine, std::string::npos) << text;
    ASSERT_NE(rootLine, std::string::npos) << text;
    EXPECT_LT(childLine, rootLine);
}

// Each row offers one key to a root with a child; the child's and the root's EscapeEvent are given.
TEST_F(WidgetFocus, TheEscapeKeyGoesToTheDeepestWidgetWithAnEscapeEvent)
{
    struct Case
    {
        const char* name;
        const char* childEscape;
        const char* rootEscape;
        int kind;
        bool handled;
        std::vector<std::string> fired;
        bool byChild;
    };
    const Case cases[] = {
        {"both have one", "ChildEscape", "RootEscape", INPUT_EVENT_KEYDOWN, true, {"ChildEscape"}, true},
        {"only the root", "", "RootEscape", INPUT_EVENT_KEYDOWN, true, {"RootEscape"}, false},
        {"neither", "", "", INPUT_EVENT_KEYDOWN, false, {}, false},
        {"a key repeat", "ChildEscape", "RootEscape", INPUT_EVENT_KEYREPEAT, false, {}, false},
        {"a key up", "ChildEscape", "RootEscape", INPUT_EVENT_KEYUP, false, {}, false},
    };
    PlainWidget* child = Add(*m_root, "Child", AABB2(10.0f, 10.0f, 80.0f, 80.0f));
    EventRecorder recorder;
    recorder.Listen("ChildEscape");
    recorder.Listen("RootEscape");
    for (const Case& c : cases) {
        SetOne<std::string>(*child, "EscapeEvent", c.childEscape);
        SetOne<std::string>(*m_root, "EscapeEvent", c.rootEscape);
        recorder.firings.clear();
        BaseWidget* handledBy = nullptr;

        EXPECT_EQ(m_root->HandleInputEvent(c.kind, KEY_ESCAPE, handledBy, false), c.handled) << c.name;
        EXPECT_EQ(recorder.GetNames(), c.fired) << c.name;
        BaseWidget* expectedHandler =
            c.handled ? (c.byChild ? static_cast<BaseWidget*>(child) : m_root.get()) : nullptr;
        EXPECT_EQ(handledBy, expectedHandler) << c.name;
    }
}

// A hidden child is not offered the key.
TEST_F(WidgetFocus, AHiddenChildIsNotOfferedKeys)
{
    PlainWidget* child = Add(*m_root, "Child", AABB2(10.0f, 10.0f, 80.0f, 80.0f));
    SetOne<std::string>(*child, "EscapeEvent", "ChildEscape");
    child->Hide();
    BaseWidget* handledBy = nullptr;

    EXPECT_FALSE(m_root->HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_ESCAPE, handledBy, false));
}

// Windows in a stack and input: keys go to the interactive stacked windows from the bottom of the stack,
// the pointer from the top; ESC pops a window that no child answers; a window off every stack takes nothing.
#include "Core/Interfaces/InputEvent.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

class WindowInput : public UIModuleTest
{
protected:
    WindowWidget& AddWindow(const std::string& name, const Vector2& offset, bool dialog, bool modal)
    {
        NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_WINDOW, name);
        properties.Set<Vector2>("Size", Vector2(200.0f, 200.0f));
        properties.Set<Vector2>("Offset", offset);
        properties.Set<bool>("Dialog", dialog);
        properties.Set<bool>("IsModal", modal);
        properties.Set<std::string>("EscapeEvent", name + "Escape");
        properties.Set<bool>("EscapePops", false);
        // Not virtual: the window holds the pointer itself, having no children to hold it.
        properties.Set<bool>("Virtual", false);
        m_recorder.Listen(name + "Escape");
        return CreateStackedWindow(properties);
    }

    bool Escape()
    {
        BaseWidget* handledBy = nullptr;
        return GetRoot().HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_ESCAPE, handledBy, false);
    }

    EventRecorder m_recorder;
};

} // namespace

// Each row puts a window Beneath and a top window Top (dialog, modal as given) on the stack and presses
// ESC once, then moves the pointer over Beneath.
TEST_F(WindowInput, TheTopWindowDecidesWhichStackedWindowsTakeInput)
{
    struct Case
    {
        const char* name;
        bool dialog;
        bool modal;
        std::vector<std::string> escapes;
        bool beneathFocused;
    };
    const Case cases[] = {
        {"a modal dialog", true, true, {"TopEscape"}, false},
        {"a dialog that is not modal", true, false, {"BeneathEscape"}, true},
        {"a plain window", false, true, {"TopEscape"}, false},
    };
    for (const Case& c : cases) {
        WindowWidget& beneath = AddWindow("Beneath", Vector2(0.0f, 0.0f), false, true);
        WindowWidget& top = AddWindow("Top", Vector2(500.0f, 400.0f), c.dialog, c.modal);

        EXPECT_TRUE(Escape()) << c.name;
        GetRoot().HandlePointerMoveEvent(Vector2(50.0f, 50.0f));

        EXPECT_EQ(m_recorder.GetNames(), c.escapes) << c.name;
        EXPECT_EQ(beneath.HasFocus(), c.beneathFocused) << c.name;
        EXPECT_EQ(beneath.IsVisible(), c.dialog) << c.name;
        m_recorder.firings.clear();
        m_ui.DeleteWidget(top.GetHandle());
        m_ui.DeleteWidget(beneath.GetHandle());
    }
}

// The root never pops on ESC; a child window that pops leaves the stack at once, its events fired.
TEST_F(WindowInput, EscapePopsAWindowAndStillFiresItsEscapeEvent)
{
    WindowWidget& window = AddWindow("Options", Vector2(0.0f, 0.0f), false, true);
    SetOne<bool>(window, "EscapePops", true);
    // A window that is not virtual answers ESC as every widget does, before the window's own rule.
    SetOne<bool>(window, "Virtual", true);
    SetOne<std::string>(window, "WindowPopEventToFire", "OptionsPopped");
    m_recorder.Listen("OptionsPopped");

    EXPECT_TRUE(Escape());

    EXPECT_EQ(m_recorder.GetNames(), (std::vector<std::string>{"OptionsPopped", "OptionsEscape"}));
    EXPECT_TRUE(GetRoot().GetWindowStack().empty());
    EXPECT_FALSE(Escape());
}

TEST_F(WindowInput, AWindowOffEveryStackTakesNoInput)
{
    const int handle = Create(UI_WIDGET_TYPE_WINDOW, "Loose");
    WindowWidget& loose = *Find<WindowWidget>(handle);
    SetOne<std::string>(loose, "EscapeEvent", "LooseEscape");
    m_recorder.Listen("LooseEscape");
    BaseWidget* handledBy = nullptr;

    EXPECT_FALSE(loose.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_ESCAPE, handledBy, false));
    EXPECT_TRUE(m_recorder.firings.empty());
}

// The UI's console commands: pushing and popping windows by handle or name, making a widget from a
// definition with its optional words, and the parent word.
#include "UI/Widgets/WidgetTestSupport.h"
#include "support/ConsoleLine.h"

#include <gtest/gtest.h>

namespace {

// Run clears the captured console and fires the text as a console line, so each check sees only
// what that line printed.
class UICommands : public UIModuleTest
{
protected:
    void Run(const std::string& line)
    {
        m_console.Clear();
        FireConsoleLine(VornEventSystem::GetInstance(), line);
    }
};

} // namespace

// Each row runs one line against a window Options and a group Panel; a window the line cannot name is
// refused, never reported as pushed or popped.
TEST_F(UICommands, PushAndPopNameTheirWindowByHandleOrName)
{
    const int options = Create(UI_WIDGET_TYPE_WINDOW, "Options");
    const int panel = Create(UI_WIDGET_TYPE_GROUP, "Panel");
    const std::string optionsHandle = std::to_string(options);
    struct Case
    {
        std::string line;
        std::string printed;
        std::vector<std::string> stackAfter;
    };
    // Push matches a name in any letter case, while pop takes the handle; an unknown number, an
    // unknown name or a group's handle are all refused with the command's name; a missing word
    // gives each command its own message.
    const Case cases[] = {
        {"UIB.PushWindow options", "Window " + optionsHandle + " pushed\n", {"Options"}},
        {"UIB.PopWindow " + optionsHandle, "Window " + optionsHandle + " popped\n", {}},
        {"UIB.PushWindow 7777", "Invalid window handle or name 7777 for UIB.PushWindow.\n", {}},
        {"UIB.PopWindow 7777", "Invalid window handle or name 7777 for UIB.PopWindow.\n", {}},
        {"UIB.PushWindow Nothing", "Invalid window handle or name Nothing for UIB.PushWindow.\n", {}},
        {"UIB.PushWindow " + std::to_string(panel),
         "Invalid window handle or name " + std::to_string(panel) + " for UIB.PushWindow.\n",
         {}},
        {"UIB.PushWindow", "UIB.PushWindow requires a window handle or name.\n", {}},
        {"UIB.PopWindow", "UIB.PopWindow requires a window handle.\n", {}},
    };
    for (const Case& c : cases) {
        Run(c.line);
        GetRoot().Update();
        // Each row's text and the stack are read after the root's Update.
        EXPECT_EQ(m_console.GetAllText(), c.printed) << c.line;
        EXPECT_EQ(StackNames(), c.stackAfter) << c.line;
    }
}

TEST_F(UICommands, PushAndPopWithoutArgumentsSaySo)
{
    // Firing the command as an event with no properties at all, rather than through a console
    // line, gives the message about missing args.
    for (const char* command : {"UIB.PushWindow", "UIB.PopWindow"}) {
        m_console.Clear();
        NamedProperties nothing;
        VornEventSystem::GetInstance().FireEvent(command, nothing);
        EXPECT_EQ(m_console.GetAllText(), std::string(command) + " called without args.\n");
    }
}

TEST_F(UICommands, CreateWidgetFromDefinitionReportsTheWidgetItMade)
{
    AddLayout({"<Widget WidgetName='Panel' widgetType='Group'/>"});
    const int holder = Create(UI_WIDGET_TYPE_GROUP, "Holder");

    // The words are: definition name (matched in any case), parent Holder, size 30,20, offset 5,6
    // and widget name MyPanel.
    Run("UIB.CreateWidgetFromDefinition panel Holder 30,20 5,6 MyPanel");

    BaseWidget* made = VornUIBasic::FindWidgetByNameOrHandle("MyPanel");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(m_console.GetAllText(), "Created widget \"MyPanel\" (#" + std::to_string(made->GetHandle()) +
                                          ") from WidgetDefinition \"panel\"\n");
    EXPECT_EQ(made->GetParent(), Find(holder));
    EXPECT_EQ(Resolve<Vector2>(*made, "Size").x, 30.0f);
    EXPECT_EQ(Resolve<Vector2>(*made, "Offset").y, 6.0f);
}

// The expression word gives the definition's variables their values.
TEST_F(UICommands, CreateWidgetFromDefinitionPassesTheExpressionWord)
{
    AddLayout({"<Widget WidgetName='Panel' widgetType='Group'/>"});

    // Parent word 0 puts the widget under the root, and the last word, [title]=Hello, sets the
    // variable title.
    Run("UIB.CreateWidgetFromDefinition Panel 0 10,10 0,0 Named [title]=Hello");

    BaseWidget* made = VornUIBasic::FindWidgetByNameOrHandle("Named");
    ASSERT_NE(made, nullptr);
    std::string title;
    EXPECT_TRUE(made->GetExpressionContext().GetVariableValue("title", title));
    EXPECT_EQ(title, "Hello");
    EXPECT_EQ(made->GetParent(), &GetRoot());
}

// No widget made, no created line: the failure has said why.
TEST_F(UICommands, CreateWidgetFromDefinitionPrintsNoCreatedLineWithoutAWidget)
{
    // Without a definition name, the command prints only its usage line.
    Run("UIB.CreateWidgetFromDefinition");
    EXPECT_EQ(m_console.GetAllText(), "UIB.CreateWidgetFromDefinition requires <definitionName>\n");

    // An unknown definition prints a red line first and no line about a created widget.
    Run("UIB.CreateWidgetFromDefinition Missing");
    EXPECT_FALSE(m_console.Contains("Created widget")) << m_console.GetAllText();
    ASSERT_FALSE(m_console.lines.empty());
    EXPECT_EQ(ColorText(m_console.lines.front().color), "255,0,0,255");
}

// Each row gives the parent word; the Parent it sets (absent: -2) and the red line it prints.
TEST_F(UICommands, TheParentWordNamesTheRootAHandleOrAContainer)
{
    const int group = Create(UI_WIDGET_TYPE_GROUP, "Box");
    // A plain widget, held by a WidgetPointer, named so the last row can find a widget that is not
    // a container.
    auto* plain = new PlainWidget("Plain");
    WidgetPointer<PlainWidget> plainOwner(plain);
    struct Case
    {
        std::string word;
        int parent;
        std::string printed;
    };
    // An empty word sets nothing; a number takes its leading digits, so "42abc" gives 42 and "-3"
    // stays -3; a name matches a container in any letter case and gives its handle; an unknown
    // name or a widget that is not a container prints an error and sets nothing.
    const Case cases[] = {
        {"", -2, ""},
        {"0", 0, ""},
        {"42abc", 42, ""},
        {"-3", -3, ""},
        {"box", group, ""},
        {"Nowhere", -2,
         "ERROR: SetParentPropertyForParentNameOrHandleAsString() failed to find widget definition named "
         "\"Nowhere\"."},
        {"Plain", -2,
         "ERROR: SetParentPropertyForParentNameOrHandleAsString() widget definition named \"Plain\" is NOT a "
         "container widget!"},
    };
    for (const Case& c : cases) {
        m_console.Clear();
        NamedProperties properties;
        SetParentPropertyForParentNameOrHandleAsString(c.word, properties);
        // The value stays -2 when Parent was never set.
        int parent = -2;
        properties.Get("Parent", parent);
        EXPECT_EQ(parent, c.parent) << c.word;
        EXPECT_EQ(m_console.GetAllText(), c.printed) << c.word;
    }
}

// The UI's console commands: pushing and popping windows by handle or name, making a widget from a
// definition or of a type with their optional words, the parent word, deleting widgets, setting their
// properties from text, and the debugging commands, each line against the exact console lines and colours.
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Sound/VornSoundBasic_SDL.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"
#include "support/ConsoleLine.h"
#include "support/TemporaryFolder.h"
#include "support/WaveFileWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace {

// Adds to the module fixture a colour-aware view of the captured console, and puts back the two
// frame-wide debug fields that the catch and debug-state commands change.
class UICommands : public UIModuleTest
{
protected:
    // UIContext::Get() outlives each test. Without these resets, a test that ran
    // UIB.SetCatchWidget or switched rendering off would hand the next test a caught handle or a
    // frame that does not draw.
    ~UICommands() override
    {
        UIContext::Get().GetFrame().catchWidget = UI_HANDLE_NONE;
        UIContext::Get().GetFrame().renderingEnabled = true;
    }

    // Each line as "colour|text", the colour "default" for the console's own.
    std::vector<std::string> PrintedLines() const
    {
        // Colour and text go into one string, so one EXPECT_EQ checks both. For example, a red
        // "ERROR: x\n" becomes "255,0,0,255|ERROR: x\n". A line printed without a colour of its
        // own gets "default" instead.
        std::vector<std::string> printed;
        for (const CapturedConsoleLine& line : m_console.lines) {
            printed.push_back((line.hasColor ? ColorText(line.color) : "default") + "|" + line.text);
        }
        return printed;
    }
};

// Colour prefix in PrintedLines' form, with the trailing "|" included so text can be appended
// directly. It is used for the not-found errors of the locate, catch and dump commands.
constexpr const char* ORANGE = "255,160,80,255|";

// "{Name}" in a text stands for the handle of the live widget of that name.
std::string WithHandles(std::string text)
{
    // The search resumes at the replacement's start. A handle's digits or "?" hold no '{', so the
    // next find moves past them. Each '{' needs a closing '}'. For example, "#{Panel}" with
    // Panel's handle 5 becomes "#5". A name no live widget has becomes "?", so the expectation
    // then fails visibly.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        const size_t close = text.find('}', open);
        const BaseWidget* widget = VornUIBasic::FindWidgetByNameOrHandle(text.substr(open + 1, close - open - 1));
        text.replace(open, close - open + 1, widget ? std::to_string(widget->GetHandle()) : "?");
    }
    return text;
}

} // namespace

// Each row runs one line against a window Options and a group Panel; a window the line cannot name is
// refused, never reported as pushed or popped.
TEST_F(UICommands, PushAndPopNameTheirWindowByHandleOrName)
{
    // Panel is a group, not a window. Its handle is a real widget's handle that the push must
    // still refuse.
    const int options = Create(UI_WIDGET_TYPE_WINDOW, "Options");
    const int panel = Create(UI_WIDGET_TYPE_GROUP, "Panel");
    const std::string optionsHandle = std::to_string(options);
    struct Case
    {
        std::string line;
        std::string printed;
        std::vector<std::string> stackAfter;
    };
    // Rows run in order and share the stack. The push of options (matched regardless of case)
    // leaves the stack as {Options}, and the pop by handle empties it. Every later row expects the
    // stack to stay empty.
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
    // Each row's output is compared by itself, so the capture is expected to hold only what that
    // row's line printed.
    for (const Case& c : cases) {
        Run(c.line);
        // The stack is read only after the root has run an update following the line.
        GetRoot().Update();
        EXPECT_EQ(m_console.GetAllText(), c.printed) << c.line;
        EXPECT_EQ(StackNames(), c.stackAfter) << c.line;
    }
}

// The events are fired directly with an empty NamedProperties, so no argument list exists at all.
// A typed line with no words gets the "requires" wording instead, as the rows of the previous test
// show.
TEST_F(UICommands, PushAndPopWithoutArgumentsSaySo)
{
    for (const char* command : {"UIB.PushWindow", "UIB.PopWindow"}) {
        // Both commands run in one test, so the first one's line is cleared before the second is
        // checked.
        m_console.Clear();
        NamedProperties nothing;
        VornEventSystem::GetInstance().FireEvent(command, nothing);
        EXPECT_EQ(m_console.GetAllText(), std::string(command) + " called without args.\n");
    }
}

TEST_F(UICommands, CreateWidgetFromDefinitionReportsTheWidgetItMade)
{
    // The layout defines "Panel". The line below asks for "panel", so definition names are matched
    // regardless of case.
    AddLayout({"<Widget WidgetName='Panel' widgetType='Group'/>"});
    const int holder = Create(UI_WIDGET_TYPE_GROUP, "Holder");

    // The words in order are: definition, parent, size, offset, widget name. Here the size is 30
    // by 20 and the offset is 5 by 6.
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

    // The parent word "0" puts the widget under the root window, as the last check shows. The
    // expression word splits at "=" into the format "[title]" and the data "Hello", so the
    // variable title takes "Hello".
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
    // With no words at all, the command prints its usage line and nothing else.
    Run("UIB.CreateWidgetFromDefinition");
    EXPECT_EQ(m_console.GetAllText(), "UIB.CreateWidgetFromDefinition requires <definitionName>\n");

    // A definition no layout has: the first line printed is red, and no widget means no "Created
    // widget" line.
    Run("UIB.CreateWidgetFromDefinition Missing");
    EXPECT_FALSE(m_console.Contains("Created widget")) << m_console.GetAllText();
    ASSERT_FALSE(m_console.lines.empty());
    EXPECT_EQ(ColorText(m_console.lines.front().color), "255,0,0,255");
}

// Each row gives the parent word; the Parent it sets (absent: -2) and the red line it prints.
TEST_F(UICommands, TheParentWordNamesTheRootAHandleOrAContainer)
{
    const int group = Create(UI_WIDGET_TYPE_GROUP, "Box");
    // A plain widget is not a container, so naming it as a parent is refused. The WidgetPointer
    // owns it for the rest of the test.
    auto* plain = new PlainWidget("Plain");
    WidgetPointer<PlainWidget> plainOwner(plain);
    struct Case
    {
        std::string word;
        int parent;
        std::string printed;
    };
    // These rows show how the parent word is read. An empty word sets no Parent. "42abc" gives 42
    // from its leading digits, and "-3" stays negative, with no check that a widget has that
    // handle. A name is looked up regardless of case and gives the widget's handle. The two error
    // messages end without a line end.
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
        // Each row starts from a fresh set, so a Parent left from the previous row cannot be read
        // back.
        NamedProperties properties;
        SetParentPropertyForParentNameOrHandleAsString(c.word, properties);
        // Get leaves the variable unchanged when no Parent was set, so -2 stands for "absent".
        int parent = -2;
        properties.Get("Parent", parent);
        EXPECT_EQ(parent, c.parent) << c.word;
        EXPECT_EQ(m_console.GetAllText(), c.printed) << c.word;
    }
}

// What the console's Help lists: the command names in its order, each with its description.
TEST_F(UICommands, HelpListsTheTwelveCommandsWithTheirDescriptions)
{
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    // This asks for the registered names starting with "UIB.", with their descriptions in the same
    // order and of the same count, since they are indexed together below.
    VornEventSystem::GetInstance().GetRegisteredCommandNames(names, true, "UIB.", &descriptions);

    // The list is in byte order of the names, twelve entries, each already in the form Help
    // prints.
    const std::vector<std::string> expected = {
        "  UIB.CreateWidgetFromDefinition  -  usage: <def> [<parentHandle> <sx,sy> <ox,oy> <name> "
        "<expressionFormat>=<expressionData>] -- Create a UI Widget from a definition\n",
        "  UIB.CreateWidgetFromProperties  -  usage: <type> <name> [<parentHandle> <sx,sy> <ox,oy> "
        "<expressionFormat>=<expressionData>] -- Create a UI Widget of the given type\n",
        "  UIB.DeleteWidget  -  UIB.DeleteWidget <widgetHandle> -- deletes the specified widget and all of its "
        "children.\n",
        "  UIB.DumpWidgetProperties  -  UIB.DumpWidgetProperties <handle or name> [<specificPropertyName>] -- Dump a "
        "widget's current properties to console (from class, style, and/or state)\n",
        "  UIB.ListAllWidgetProperties  -  UIB.ListAllWidgetProperties -- List all possible widget properties in the "
        "console/log\n",
        "  UIB.LocateWidget  -  UIB.LocateWidget <handle or name> -- draw attention to watched widget in UI debug "
        "mode\n",
        "  UIB.PopWindow  -  UIB.PopWindow <handle or name> -- PopWindow off of stack.\n",
        "  UIB.PushWindow  -  UIB.PushWindow <handle or name> -- Push window to top of stack.\n",
        "  UIB.SetCatchWidget  -  UIB.SetCatchWidget <handle or name> -- mark this widget for catching in various "
        "functions (used in debugger)\n",
        "  UIB.SetDebugState  -  UIB.SetDebugState <debugState> <value> (enableRendering bool)\n",
        "  UIB.SetDefaultProperty  -  UIB.SetDefaultProperty <handle> <prop> <value> -- Set property on a widget\n",
        "  UIB.SetStateProperty  -  UIB.SetStateProperty <handle> <state> <prop> <value> -- Set property on a "
        "widget\n"};
    std::vector<std::string> listed;
    for (size_t index = 0; index < names.size(); ++index) {
        // Each line is rebuilt as "  name  -  description\n", the form the expected list holds.
        listed.push_back("  " + names[index] + "  -  " + descriptions[index] + "\n");
    }
    EXPECT_EQ(listed, expected);
}

// Each row runs one line against a group Panel, a group Doomed and a label Tag, in order; the lines it
// prints, each with its colour, "{Name}" standing for a widget's handle before the line runs. No line may
// throw: a typed line that fails prints why.
TEST_F(UICommands, EachLinePrintsItsMessagesInTheirColours)
{
    // The rows share these widgets and run in order. Doomed is deleted part way through, and some
    // rows only make sense after the ones before them.
    Create(UI_WIDGET_TYPE_GROUP, "Panel");
    Create(UI_WIDGET_TYPE_GROUP, "Doomed");
    const int tag = Create(UI_WIDGET_TYPE_LABEL, "Tag");
    // Box is only a definition in a layout, not a live widget. It is the definition for the
    // CreateWidgetFromDefinition row.
    AddLayout({"<Widget WidgetName='Box' widgetType='Group'/>"});
    // Beyond the int range: it saturates, where a number cut to 32 bits would name Tag.
    const std::string tooBig = std::to_string((1LL << 32) + tag);
    // The unknown-state report is one red error line followed by every state name, red and
    // indented, twelve of them in the order the command lists them.
    const std::string unknownState = "ERROR: Unknown state \"Idel\"; the <state> argument must match one of the "
                                     "following:\n";
    std::vector<std::string> stateNames;
    for (const char* name : {"Hidden", "Hiding", "Appearing", "Enabling", "Idle", "GainingFocus", "Focused", "Selected",
                             "Activated", "LosingFocus", "Disabling", "Disabled"}) {
        stateNames.push_back(std::string(LINE_RED) + "  " + name + "\n");
    }
    std::vector<std::string> unknownStateLines = {std::string(LINE_RED) + unknownState};
    unknownStateLines.insert(unknownStateLines.end(), stateNames.begin(), stateNames.end());
    // Shared tail of the refused-expression messages. Two variables with nothing between them, as
    // in "[a][b]", have no text that could split the data between them.
    const std::string unusable = "has two variables with no text between them, so no text can give them values.\n";
    struct Case
    {
        std::string line;
        std::vector<std::string> printed;
    };
    // The expression rows show where each command draws the line. The create commands refuse
    // "[a][b]" with or without data. The default setter refuses "[a][b]=xy" but takes "[a][b]"
    // alone, which the final check reads back as Panel's format. The plain-text rows are the
    // success and usage lines. Red and green mark errors and the deletion.
    const std::vector<Case> cases = {
        // Making widgets of a type
        {"UIB.CreateWidgetFromProperties Label",
         {std::string(LINE_PLAIN) + "UIB.CreateComponent missing required arguments: <type> <name>\n"}},
        {"UIB.CreateWidgetFromProperties Foo w",
         {std::string(LINE_RED) + "UIB.CreateWidgetFromProperties - ERROR: \"Foo\" is no widget type that can be created; "
                             "nothing was created.\n"}},
        {"UIB.CreateWidgetFromProperties BaseWidget w",
         {std::string(LINE_RED) + "UIB.CreateWidgetFromProperties - ERROR: \"BaseWidget\" is no widget type that can be "
                             "created; nothing was created.\n"}},
        {"UIB.CreateWidgetFromProperties Label w Panel 10,10 0,0 [a][b]=xy",
         {std::string(LINE_RED) + "UIB.CreateWidgetFromProperties - ERROR: the expression \"[a][b]\" " + unusable}},
        {"UIB.CreateWidgetFromProperties Label w Panel 10,10 0,0 [a][b]",
         {std::string(LINE_RED) + "UIB.CreateWidgetFromProperties - ERROR: the expression \"[a][b]\" " + unusable}},
        {"UIB.CreateWidgetFromDefinition Box Panel 10,10 0,0 w [a]^[b][c]=x",
         {std::string(LINE_RED) + "UIB.CreateWidgetFromDefinition - ERROR: the expression \"[a]^[b][c]\" " + unusable}},
        // Deleting
        {"UIB.DeleteWidget",
         {std::string(LINE_PLAIN) + "UIB.DeleteWidget takes exactly 1 argument: <handle or name of the widget to "
                               "delete>\n"}},
        {"UIB.DeleteWidget Panel Tag",
         {std::string(LINE_PLAIN) + "UIB.DeleteWidget takes exactly 1 argument: <handle or name of the widget to "
                               "delete>\n"}},
        {"UIB.DeleteWidget Nobody",
         {std::string(LINE_RED) + "ERROR: Could not delete widget; no widget found whose Handle ID# or Name matches "
                             "\"Nobody\"\n"}},
        {"UIB.DeleteWidget " + tooBig,
         {std::string(LINE_RED) + "ERROR: Could not delete widget; no widget found whose Handle ID# or Name matches \"" +
          tooBig + "\"\n"}},
        {"UIB.DeleteWidget doomed", {std::string(LINE_GREEN) + "Deleting Group \"Doomed\" (#{Doomed})...\n"}},
        // Default properties
        {"UIB.SetDefaultProperty", {std::string(LINE_RED) + "UIB.SetDefaultProperty - ERROR: called without args.\n"}},
        {"UIB.SetDefaultProperty Panel",
         {std::string(LINE_RED) + "UIB.SetDefaultProperty - ERROR: <propertyName> was not specified!\n"}},
        {"UIB.SetDefaultProperty Panel BaseColor",
         {std::string(LINE_RED) + "UIB.SetDefaultProperty - ERROR: <propertyValue> was not specified!\n"}},
        {"UIB.SetDefaultProperty Nobody BaseColor 1,2,3",
         {std::string(LINE_RED) + "UIB.SetDefaultProperty - ERROR: could not find any widget with name or ID of "
                             "\"Nobody\"!\n"}},
        {"UIB.SetDefaultProperty panel BaseColor 10,20,30",
         {std::string(LINE_PLAIN) + "Set property \"BaseColor\" to \"10,20,30\" on widget #{Panel}\n"}},
        {"UIB.SetDefaultProperty Panel Nonsense 1",
         {std::string(LINE_RED) + "Unable to find property named Nonsense\n",
          std::string(LINE_PLAIN) + "Unable to set property \"Nonsense\" to \"1\" on widget #{Panel}.  Wrong data type!\n"}},
        {"UIB.SetDefaultProperty Panel Expression [a][b]=xy",
         {std::string(LINE_RED) + "UIB.SetDefaultProperty - ERROR: the expression \"[a][b]=xy\" " + unusable}},
        {"UIB.SetDefaultProperty Panel Expression [a][b]",
         {std::string(LINE_PLAIN) + "Set property \"Expression\" to \"[a][b]\" on widget #{Panel}\n"}},
        // State properties
        {"UIB.SetStateProperty", {std::string(LINE_RED) + "UIB.SetStateProperty - ERROR: called without args.\n"}},
        {"UIB.SetStateProperty Panel",
         {std::string(LINE_RED) + "UIB.SetStateProperty - ERROR: <state> was not specified!\n"}},
        {"UIB.SetStateProperty Panel Idle",
         {std::string(LINE_RED) + "UIB.SetStateProperty - ERROR: <propertyName> was not specified!\n"}},
        {"UIB.SetStateProperty Panel Idle BaseColor",
         {std::string(LINE_RED) + "UIB.SetStateProperty - ERROR: <propertyValue> was not specified!\n"}},
        {"UIB.SetStateProperty Nobody Idle BaseColor 1,2,3",
         {std::string(LINE_RED) + "UIB.SetStateProperty - ERROR: could not find any widget with name or ID of "
                             "\"Nobody\"!\n"}},
        {"UIB.SetStateProperty Panel Idel BaseColor 1,2,3", unknownStateLines},
        {"UIB.SetStateProperty Panel focused BaseColor 1,2,3",
         {std::string(LINE_PLAIN) + "Set state property \"BaseColor\" to \"1,2,3\" on widget #{Panel} for state "
                               "\"focused\"\n"}},
        {"UIB.SetStateProperty Panel Idle Nonsense 1",
         {std::string(LINE_RED) + "Unable to find property named Nonsense\n",
          std::string(LINE_PLAIN) + "Unable to set state property \"Nonsense\" to \"1\" on widget #{Panel} (for state "
                               "\"Idle\").  ERROR: Wrong data type!\n"}},
        {"UIB.SetStateProperty Panel Idle Expression [a][b]=xy",
         {std::string(LINE_RED) + "UIB.SetStateProperty - ERROR: the expression \"[a][b]=xy\" " + unusable}},
        // The debug state
        {"UIB.SetDebugState",
         {std::string(LINE_PLAIN) + "UIB.SetDebugState takes exactly 2 arguments: <debugState> [value]\n"}},
        {"UIB.SetDebugState enableRendering true false",
         {std::string(LINE_PLAIN) + "UIB.SetDebugState takes exactly 2 arguments: <debugState> [value]\n"}},
        {"UIB.SetDebugState Wireframe 1", {std::string(LINE_RED) + "ERROR: Unknown debug state: Wireframe\n"}},
        {"UIB.SetDebugState ENABLERENDERING TRUE", {std::string(LINE_GREEN) + "Setting UI Rendering to TRUE\n"}},
        // Locating
        {"UIB.LocateWidget",
         {std::string(LINE_PLAIN) + "No widget is currently being located.\n",
          std::string(LINE_PLAIN) + "  usage is:   UIB.LocateWidget <handle or name>\n",
          std::string(LINE_PLAIN) + "  to disable: UIB.LocateWidget off\n"}},
        {"UIB.LocateWidget Nobody",
         {std::string(ORANGE) + "ERROR: Could not find a widget whose name or UIHandle matches \"Nobody\"\n",
          std::string(LINE_PLAIN) + "  Use \"UIB.LocateWidget off\" to disable.\n"}},
        {"UIB.LocateWidget " + tooBig,
         {std::string(ORANGE) + "ERROR: Could not find a widget whose name or UIHandle matches \"" + tooBig + "\"\n",
          std::string(LINE_PLAIN) + "  Use \"UIB.LocateWidget off\" to disable.\n"}},
        {"UIB.LocateWidget tag",
         {std::string(LINE_PLAIN) + "  Now locating Label widget #{Tag} - Tag.\n",
          std::string(LINE_PLAIN) + "  Use \"UIB.LocateWidget off\" to disable.\n"}},
        {"UIB.LocateWidget",
         {std::string(LINE_PLAIN) + "  Currently watching Label widget #{Tag} - Tag\n",
          std::string(LINE_PLAIN) + "  usage is:   UIB.LocateWidget <handle or name>\n",
          std::string(LINE_PLAIN) + "  to disable: UIB.LocateWidget off\n"}},
        {"UIB.LocateWidget OFF", {std::string(LINE_PLAIN) + "  Widget location turned off.\n"}},
        // Catching
        {"UIB.SetCatchWidget",
         {std::string(LINE_PLAIN) + "No widget is currently being caught.\n",
          std::string(LINE_PLAIN) + "  usage is:   UIB.SetCatchWidget <handle or name>\n",
          std::string(LINE_PLAIN) + "  to disable: UIB.SetCatchWidget off\n"}},
        {"UIB.SetCatchWidget Nobody",
         {std::string(ORANGE) + "ERROR: Could not find a widget whose name or UIHandle matches \"Nobody\"\n",
          std::string(LINE_PLAIN) + "  Use \"UIB.SetCatchWidget off\" to disable.\n"}},
        {"UIB.SetCatchWidget {Panel}",
         {std::string(LINE_PLAIN) + "  Now catching Group widget #{Panel} - Panel.\n",
          std::string(LINE_PLAIN) + "  Use \"UIB.SetCatchWidget off\" to disable.\n"}},
        {"UIB.SetCatchWidget",
         {std::string(LINE_PLAIN) + "  Currently catching Group widget #{Panel} - Panel\n",
          std::string(LINE_PLAIN) + "  usage is:   UIB.SetCatchWidget <handle or name>\n",
          std::string(LINE_PLAIN) + "  to disable: UIB.SetCatchWidget off\n"}},
        {"UIB.SetCatchWidget Off", {std::string(LINE_PLAIN) + "  Widget catching turned off.\n"}},
        // Dumping
        {"UIB.DumpWidgetProperties", {std::string(LINE_PLAIN) + "UIB.DumpWidgetProperties requires <handle or name>\n"}},
        {"UIB.DumpWidgetProperties Nobody BaseColor",
         {std::string(ORANGE) + "ERROR: Could not find a widget whose name or UIHandle matches \"Nobody\"\n"}},
        {"UIB.DumpWidgetProperties 0",
         {std::string(ORANGE) + "ERROR: Could not find a widget whose name or UIHandle matches \"0\"\n"}},
    };
    // Each row's expectation is built before its line runs. That way "{Doomed}" still finds Doomed
    // and gives its handle, even though that row's line deletes it.
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        for (const std::string& line : c.printed) {
            expected.push_back(WithHandles(line));
        }
        // The line itself can name a widget by "{Name}" too, as the SetCatchWidget row for Panel
        // does.
        const std::string line = WithHandles(c.line);
        // A line that throws would fail here but still be compared, so every row is checked even
        // after a throw.
        EXPECT_NO_THROW(Run(line)) << line;
        EXPECT_EQ(PrintedLines(), expected) << line;
    }
    // Nothing was made by the refused lines, and the refused property values left the panel as it was.
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("w"), nullptr);
    // Deleted by the "doomed" row, named regardless of case.
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("Doomed"), nullptr);
    // Panel and Tag are left under the root. Doomed is gone, and Box never was a widget.
    EXPECT_EQ(GetRoot().GetExternalChildren().size(), 2u);
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("Panel")->GetExpressionContext().GetFormatString(), "[a][b]");
}

// The root window holds every other widget and the window stack: a line naming it, by name or by handle,
// is refused with a red line and leaves the root, its children and its stack as they were.
TEST_F(UICommands, TheRootWindowCannotBeDeletedByACommand)
{
    // Options is pushed first, so the stack has something the refused deletion must leave alone.
    const int options = Create(UI_WIDGET_TYPE_WINDOW, "Options");
    Run("UIB.PushWindow Options");
    WindowWidget* root = &GetRoot();
    // These are the root's name as printed, the same name in lower case, and its handle. All three
    // must be refused alike.
    for (const std::string& word :
         {std::string("RootWindow"), std::string("rootwindow"), std::to_string(root->GetHandle())}) {
        Run("UIB.DeleteWidget " + word);

        EXPECT_EQ(PrintedLines(), std::vector<std::string>{std::string(LINE_RED) + "UIB.DeleteWidget - ERROR: \"" + word +
                                                           "\" is the root window, which cannot be deleted; "
                                                           "nothing was deleted.\n"});
        // ASSERT rather than EXPECT: if the root was replaced, the later checks against it would
        // mean nothing.
        ASSERT_EQ(VornUIBasic::GetRootWindow(), root) << word;
        EXPECT_EQ(FindLiveWidgetByHandle(root->GetHandle()), root) << word;
        EXPECT_EQ(Find(options)->GetParent(), root) << word;
        EXPECT_EQ(StackNames(), std::vector<std::string>{"Options"}) << word;
    }
}

// A word naming a widget: the deleting and setting commands try names first, the debugging commands
// numbers first, so a widget named after another's handle is found by name only by the first.
TEST_F(UICommands, ANumberWordIsANameFirstOnlyForTheSettersAndTheDeletion)
{
    const int first = Create(UI_WIDGET_TYPE_GROUP, "First");
    // This widget's name is the decimal text of First's handle, so one word can name either
    // widget.
    const int named = Create(UI_WIDGET_TYPE_GROUP, std::to_string(first));

    // Tracked is a bool property, so whichever widget the setter reached can be seen afterwards.
    Run("UIB.SetDefaultProperty " + std::to_string(first) + " Tracked true");
    Run("UIB.LocateWidget " + std::to_string(first));
    Run("UIB.SetCatchWidget " + std::to_string(first));

    // The setter found the widget by name: the one named after First's handle, not First.
    EXPECT_TRUE(Find(named)->IsTracked());
    EXPECT_FALSE(Find(first)->IsTracked());
    // The locate and catch commands read the word as a handle first and so reached First.
    EXPECT_EQ(m_ui.GetLocatedWidgetHandle(), first);
    EXPECT_EQ(UIContext::Get().GetFrame().catchWidget, first);
}

// A located widget that is deleted stays located; asked, the command says it has gone and no more.
TEST_F(UICommands, ALocatedWidgetThatVanishedIsReportedWithoutUsageLines)
{
    // The widget is both located and caught before it goes, so each command's "asked with no
    // words" report can be seen with a vanished target.
    const int gone = Create(UI_WIDGET_TYPE_GROUP, "Gone");
    Run("UIB.LocateWidget Gone");
    Run("UIB.SetCatchWidget Gone");
    // This deletes through the module directly, not through a command, so neither handle is
    // touched by the deletion.
    m_ui.DeleteWidget(gone);

    Run("UIB.LocateWidget");
    EXPECT_EQ(PrintedLines(),
              (std::vector<std::string>{std::string(LINE_PLAIN) + "  (Locating non-existent widget handle ID #" +
                                        std::to_string(gone) + " - perhaps it has been deleted?)\n"}));
    // The located handle stays set after the report; only "off" clears it.
    EXPECT_EQ(m_ui.GetLocatedWidgetHandle(), gone);

    Run("UIB.SetCatchWidget");
    // Unlike the locate report, the catch report still adds its two usage lines.
    EXPECT_EQ(PrintedLines(), (std::vector<std::string>{
                                  std::string(LINE_PLAIN) + "  (Unable to find widget matching current catch handle #" +
                                      std::to_string(gone) + " - perhaps it has been deleted?)\n",
                                  std::string(LINE_PLAIN) + "  usage is:   UIB.SetCatchWidget <handle or name>\n",
                                  std::string(LINE_PLAIN) + "  to disable: UIB.SetCatchWidget off\n"}));
}

TEST_F(UICommands, CreateWidgetFromPropertiesMakesTheWidgetWithItsOptionalWords)
{
    // The parent is named Panel here, so the new label goes under it rather than under the root.
    const int panel = Create(UI_WIDGET_TYPE_GROUP, "Panel");

    // The type word "label" is in lower case and the offset is in parentheses; both are accepted.
    // The created line below repeats the type word as typed.
    Run("UIB.CreateWidgetFromProperties label Title Panel 100,20 (5,6) [who]");

    BaseWidget* made = VornUIBasic::FindWidgetByNameOrHandle("Title");
    ASSERT_NE(made, nullptr);
    // Only the created line is printed; the parent was found, so no parent error comes before it.
    EXPECT_EQ(m_console.GetAllText(), "Created label \"Title\" (#" + std::to_string(made->GetHandle()) + ")\n");
    EXPECT_EQ(made->GetType(), UI_WIDGET_TYPE_LABEL);
    EXPECT_EQ(made->GetParent(), Find(panel));
    EXPECT_EQ(Resolve<Vector2>(*made, "Size").x, 100.0f);
    EXPECT_EQ(Resolve<Vector2>(*made, "Size").y, 20.0f);
    EXPECT_EQ(Resolve<Vector2>(*made, "Offset").x, 5.0f);
    EXPECT_EQ(Resolve<Vector2>(*made, "Offset").y, 6.0f);
    // A word without "=" is both the format and the data.
    std::string who;
    EXPECT_TRUE(made->GetExpressionContext().GetVariableValue("who", who));
    EXPECT_EQ(who, "[who]");
}

// The parent's not-found line, and the widget made under the root window without a Parent.
TEST_F(UICommands, CreateWidgetFromPropertiesUnderAParentNoWidgetHasGoesUnderTheRoot)
{
    // Only the type, name and parent words are given; size, offset and expression are left out.
    Run("UIB.CreateWidgetFromProperties Group Orphan Nowhere");

    BaseWidget* made = VornUIBasic::FindWidgetByNameOrHandle("Orphan");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), &GetRoot());
    // The parent helper's red line has no line end. The capture still holds it as a line of its
    // own, before the plain created line.
    EXPECT_EQ(PrintedLines(),
              (std::vector<std::string>{
                  std::string(LINE_RED) + "ERROR: SetParentPropertyForParentNameOrHandleAsString() failed to find widget "
                                     "definition named \"Nowhere\".",
                  std::string(LINE_PLAIN) + "Created Group \"Orphan\" (#" + std::to_string(made->GetHandle()) + ")\n"}));
}

TEST_F(UICommands, DeleteWidgetDeletesTheWidgetAndItsChildren)
{
    const int outer = Create(UI_WIDGET_TYPE_GROUP, "Outer");
    // Inner is made under Outer, so deleting Outer must take it too.
    const int inner = Create(UI_WIDGET_TYPE_LABEL, "Inner", outer);

    // The widget is named by its handle here, not its name.
    Run("UIB.DeleteWidget " + std::to_string(outer));

    EXPECT_EQ(Find(outer), nullptr);
    EXPECT_EQ(Find(inner), nullptr);
    // Nothing else was made in this test, so the root is left with no children.
    EXPECT_TRUE(GetRoot().GetExternalChildren().empty());
}

// The state setter fills only the named state's set; the default setter the state-independent one.
TEST_F(UICommands, ThePropertySettersFillTheWidgetsOwnSets)
{
    const int panel = Create(UI_WIDGET_TYPE_GROUP, "Panel");

    // The state word "Focused" picks the only set the check below expects to be filled.
    Run("UIB.SetStateProperty Panel Focused BaseColor 1,2,3");
    Run("UIB.SetDefaultProperty Panel BaseAlpha 0.5");

    const BaseWidget& widget = *Find(panel);
    Rgba color;
    EXPECT_EQ(widget.GetPropertyStore().GetOwnStateProperties(UI_STATE_FOCUSED).Get("BaseColor", color),
              PROPERTY_FETCH_OK);
    // Three parts were given, and the colour reads back with 255 as its fourth part.
    EXPECT_EQ(ColorText(color), "1,2,3,255");
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        if (state != UI_STATE_FOCUSED) {
            EXPECT_TRUE(widget.GetPropertyStore().GetOwnStateProperties(static_cast<UIState>(state)).IsEmpty())
                << state;
        }
    }
    float alpha = 0.0f;
    // The default setter writes to the widget's own properties, outside every state set.
    EXPECT_EQ(widget.GetOwnProperties().Get("BaseAlpha", alpha), PROPERTY_FETCH_OK);
    EXPECT_EQ(alpha, 0.5f);
}

// Only "True", "true" and "1" switch widget drawing on.
TEST_F(UICommands, SetDebugStateSwitchesWidgetDrawingByTheStrictBoolean)
{
    // Each row's expected value differs from the row before. So after the first row, a line that
    // changed nothing would fail. "TRUE" and "no" count as false, like "0".
    const std::pair<std::string, bool> cases[] = {{"TRUE", false}, {"1", true},  {"no", false},
                                                  {"True", true},  {"0", false}, {"true", true}};
    for (const auto& [value, enabled] : cases) {
        Run("UIB.SetDebugState enableRendering " + value);
        EXPECT_EQ(UIContext::Get().GetFrame().renderingEnabled, enabled) << value;
    }
}

// A widget event's record names the widget by its UIHandle, and dumps all of its properties.
TEST_F(UICommands, DumpWidgetPropertiesTakesTheHandleOfAWidgetEvent)
{
    const int panel = Create(UI_WIDGET_TYPE_GROUP, "Panel");
    NamedProperties args;
    // The record carries both a handle and an argument list. The list's first word names no
    // widget, so a dump of Panel shows the handle was used.
    args.Set<int>("UIHandle", panel);
    args.Set<std::vector<std::string>>("argList", {"Nobody", "BaseColor"});
    m_console.Clear();

    VornEventSystem::GetInstance().FireEvent("UIB.DumpWidgetProperties", args);

    // The header is the second captured line. Finding no "Scanning" line shows the list's property
    // word was not acted on either.
    ASSERT_GT(m_console.lines.size(), 2u);
    EXPECT_EQ(m_console.lines[1].text, "======= Group widget  \"Panel\"  (#" + std::to_string(panel) + ") =======\n");
    EXPECT_FALSE(m_console.Contains("Scanning"));
}

// The listing heads each category once, in byte order (upper case first), with one line per definition.
TEST_F(UICommands, ListAllWidgetPropertiesListsEveryDefinitionUnderItsCategory)
{
    // The listing's first line states the number of definitions, compared below with the
    // registry's size.
    Run("UIB.ListAllWidgetProperties");

    const int count = static_cast<int>(GetUIPropertyRegistry().size());
    ASSERT_FALSE(m_console.lines.empty());
    EXPECT_EQ(PrintedLines().front(),
              "128,128,128,255|\nListing all " + std::to_string(count) + " defined UI Widget properties:\n\n");
    std::vector<std::string> headings;
    int propertyLines = 0;
    std::string lastHeading;
    bool trackedUnderDebugging = false;
    for (const std::string& line : PrintedLines()) {
        // The prefix "255,180,0,255|" is fourteen characters long, so substr(14) keeps just the
        // heading's text with its line end.
        if (line.rfind("255,180,0,255|", 0) == 0) {
            headings.push_back(line.substr(14));
        } else if (line.rfind("192,192,192,255|", 0) == 0) {
            ++propertyLines;
            // The line must come while Debugging is the latest heading, which places Tracked, with
            // its type and default, under that category.
            trackedUnderDebugging |= line == "192,192,192,255|  Tracked (bool=false)   \n" && !headings.empty() &&
                                     headings.back() == "Debugging\n";
        }
    }
    EXPECT_EQ(propertyLines, count);
    EXPECT_TRUE(trackedUnderDebugging);
    // By the category's name: "Menu" before "MenuBar", whatever the line end after it.
    auto byName = [](const std::string& a, const std::string& b) {
        // Dropping the last character of each heading before comparing means the line end plays no
        // part in the order.
        return a.substr(0, a.size() - 1) < b.substr(0, b.size() - 1);
    };
    EXPECT_TRUE(std::is_sorted(headings.begin(), headings.end(), byName)) << ::testing::PrintToString(headings);
    // The headings are sorted, so any repeat would sit next to its twin. Finding no equal
    // neighbours shows each category is headed once.
    EXPECT_TRUE(std::adjacent_find(headings.begin(), headings.end()) == headings.end());
    EXPECT_NE(std::find(headings.begin(), headings.end(), "Core\n"), headings.end());
}

// A sample whose file is missing cannot be played (playing it would end the program): the setter refuses it;
// a sample that is there plays at once.
TEST_F(UICommands, ASoundPropertyNamingASoundThatCannotPlayIsRefused)
{
    TemporaryFolder folder;
    // Only Click is written. "Sounds/Missing" has no file.
    folder.AddFile("data/Sounds/Click.wav", MakeWaveFileBytes(8000, 1, std::vector<int16_t>(800, 1000)));
    // The working folder is moved into the temporary folder, so the relative data path below
    // resolves to the file just written.
    WorkingFolderChange workingFolder(folder.GetPath());
    VornSoundBasic_SDL sound(AUDIO_OUTPUT_NONE);
    // The sound module is started before the setters run, so the Click row can play and the mixer
    // can be asked about channels.
    sound.Startup();
    const int panel = Create(UI_WIDGET_TYPE_GROUP, "Panel");

    Run("UIB.SetDefaultProperty Panel PlaySound Sounds/Missing");
    EXPECT_EQ(PrintedLines().back(), std::string(LINE_RED) + "UIB.SetDefaultProperty - ERROR: property \"PlaySound\" names "
                                                        "the sound \"Sounds/Missing\", which cannot be played.\n");
    // The state setter refuses the same way and leaves Idle's set empty, as the next check
    // confirms.
    Run("UIB.SetStateProperty Panel Idle ActivateSoundName Sounds/Missing");
    EXPECT_EQ(PrintedLines().back(), std::string(LINE_RED) + "UIB.SetStateProperty - ERROR: property \"ActivateSoundName\" "
                                                        "names the sound \"Sounds/Missing\", which cannot be "
                                                        "played.\n");
    EXPECT_TRUE(Find(panel)->GetPropertyStore().GetOwnStateProperties(UI_STATE_IDLE).IsEmpty());
    // Neither refused line started a sound.
    EXPECT_EQ(sound.GetMixer()->GetPlayingChannelCount(), 0);

    // This sample exists, so setting it plays it at once: one playing channel afterwards.
    Run("UIB.SetDefaultProperty Panel PlaySound Sounds/Click");
    EXPECT_EQ(PrintedLines().back(), std::string(LINE_PLAIN) + "Set property \"PlaySound\" to \"Sounds/Click\" on widget #" +
                                         std::to_string(panel) + "\n");
    EXPECT_EQ(sound.GetMixer()->GetPlayingChannelCount(), 1);
    // The module is shut down before the folder and working-folder guards are destroyed.
    sound.Shutdown();
}

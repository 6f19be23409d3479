// The UI's data files: the dispatch on the root element, skins registered by name, layouts read with their
// definitions, skin activation's order of events, and the shipped skin, theme and layout.
#include "Core/Files/ResourceStream.h"
#include "Core/Variables/VornAlias.h"
#include "UI/VornUIBasic/Properties/PropertyLine.h"
#include "UI/VornUIBasic/Skins/VornUIBasicSkin.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/ScriptRunningConsole.h"
#include "support/TemporaryFolder.h"
#include "support/VornFailure.h"

#include "UI/VornUIBasic/Styles/StyleTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

constexpr const char* LOAD_EVENTS[] = {"ClearApplicationFilesForUIEvent", "LoadVornCoreFileEvent",
                                       "LoadVornUIBasicFileEvent",        "LoadApplicationFileEvent",
                                       "RegisterWidgetDefinition",        "SkinCommand"};

// A started module over a console whose lines run as events; what the test loads goes at its end.
class UIFiles : public testing::Test
{
protected:
    UIFiles()
    {
        m_application.virtualScreenSize = IntVector2(1024, 768);
        m_ui.Startup();
    }
    ~UIFiles() override
    {
        ClearLayouts();
        ResetThemes();
        m_ui.Shutdown();
    }

    bool Load(const std::string& file) { return m_ui.LoadXMLFile(UIDataFile(file)); }

    // The event names recorded, each followed by the file name it carried, if any.
    Names Recorded() const
    {
        Names names;
        for (const auto& [name, args] : m_recorder.firings) {
            std::string fileName;
            args.Get("File Name", fileName);
            std::string widgetName;
            args.Get("WidgetName", widgetName);
            names.push_back(name + (fileName.empty() ? "" : " " + fileName) +
                            (widgetName.empty() ? "" : " " + widgetName));
        }
        return names;
    }

    Names ConsoleTexts() const
    {
        Names texts;
        for (const CapturedConsoleLine& line : m_console.lines) {
            texts.push_back(line.text);
        }
        return texts;
    }

    ScriptRunningConsole m_console;
    StubApplication m_application;
    VornUIBasic m_ui;
    EventRecorder m_recorder;
};

} // namespace

// Every root in any case goes to its reader; a root of another name is taken by none, and all its elements
// are reported as never read.
TEST_F(UIFiles, TheRootElementChoosesTheReaderInAnyCase)
{
    EXPECT_TRUE(Load("Skins/Order/First.Theme.xml"));
    EXPECT_TRUE(Load("Files/Mixed.Layout.xml"));
    EXPECT_TRUE(Load("Skins/Order/Order.Tables.xml"));
    EXPECT_TRUE(Load("Files/Unnamed.Skin.xml"));
    m_console.Clear();
    EXPECT_FALSE(Load("Files/Other.xml"));

    EXPECT_EQ(GetThemes().size(), 1u);
    EXPECT_EQ(GetActiveLayouts().size(), 1u);
    EXPECT_NE(FindLookupTable("SkinOrderTable"), nullptr);
    EXPECT_NE(m_console.GetAllText().find("Item"), std::string::npos) << m_console.GetAllText();
}

TEST_F(UIFiles, AFileThatCannotBeReadIsReportedByLoadXMLFileOnlyAndTheEventNeedsItsPath)
{
    EXPECT_FALSE(Load("Files/Missing.xml"));
    EXPECT_FALSE(m_console.lines.empty());
    m_console.Clear();

    NamedProperties withoutPath;
    VornEventSystem::GetInstance().FireEvent("LoadVornUIBasicFileEvent", withoutPath);
    NamedProperties missing;
    missing.Set<VornPath>("FullPath", UIDataFile("Files/Missing.xml"));
    VornEventSystem::GetInstance().FireEvent("LoadVornUIBasicFileEvent", missing);
    NamedProperties theme;
    theme.Set<VornPath>("FullPath", UIDataFile("Skins/Order/First.Theme.xml"));
    VornEventSystem::GetInstance().FireEvent("LoadVornUIBasicFileEvent", theme);

    EXPECT_TRUE(m_console.lines.empty());
    EXPECT_EQ(GetThemes().size(), 1u);
}

// The first load makes the skin and announces it; a second load of the same name, in any case, reads the
// existing skin again.
TEST_F(UIFiles, ASkinIsRegisteredOnceByItsNameInAnyCase)
{
    m_recorder.Listen("RegisterSkin");
    m_console.Clear();
    EXPECT_TRUE(Load("Skins/Order.Skin.xml"));
    const Names first = ConsoleTexts();
    m_console.Clear();
    XMLNode again = ParseXML("<skin Name='ORDER'><ThemeFiles><File Name='a'/></ThemeFiles></skin>");
    EXPECT_FALSE(m_ui.RegisterSkin(again));
    XMLNode::DeleteNodeContent(again);

    EXPECT_EQ(first, (Names{"New skin Order.  Adding...\n", "Creating/Loading skin \"Order\"...\n",
                            "  Executing commands for skin \"Order\"...\n",
                            "  (Finished executing commands for skin \"Order\")\n"}));
    EXPECT_EQ(ColorText(m_console.lines[0].color), "0,255,0,255");
    ASSERT_EQ(m_recorder.firings.size(), 1u);
    std::string author;
    m_recorder.firings[0].second.Get("Author", author);
    EXPECT_EQ(author, "tests");
    VornUIBasicSkin* skin = m_ui.FindSkin("order");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->GetName(), "Order");
    EXPECT_EQ(skin->GetThemeFiles(), (Names{"a"}));
    EXPECT_TRUE(skin->GetLayoutFiles().empty());
    EXPECT_TRUE(skin->ClearsLayoutsWhenActivated());
    EXPECT_NE(ConsoleTexts()[0].find("ORDER"), std::string::npos);
}

TEST_F(UIFiles, ASkinReadsItsListsInDocumentOrderAndOnlyTrueOneOrTrueClearsLayouts)
{
    Load("Skins/Order.Skin.xml");
    Load("Files/Unnamed.Skin.xml");
    const VornUIBasicSkin& order = *m_ui.FindSkin("Order");
    const VornUIBasicSkin& unnamed = *m_ui.FindSkin("unnamed");

    EXPECT_EQ(order.GetThemeFiles(), (Names{"UI/Skins/Order/First.Theme.xml", "UI/Skins/Order/Second.Theme.xml"}));
    EXPECT_EQ(order.GetCommands(), (Names{"SkinCommand"}));
    EXPECT_TRUE(m_console.executedLines.empty());
    EXPECT_FALSE(unnamed.ClearsLayoutsWhenActivated());
    EXPECT_EQ(unnamed.GetName(), "UNNAMED");
    EXPECT_NE(m_console.GetAllText().find("New skin UNNAMED.  Adding...\nCreating/Loading skin \"unnamed skin\""),
              std::string::npos);

    const struct
    {
        const char* element;
        bool clears;
    } cases[] = {{"<skin Name='C' clearLayoutsWhenActivated='true'/>", true},
                 {"<skin Name='C' clearLayoutsWhenActivated='yes'/>", false},
                 {"<skin Name='C'><clearLayoutsWhenActivated>True</clearLayoutsWhenActivated></skin>", true},
                 {"<skin Name='C'/>", true},
                 {"<skin Name='C' clearLayoutsWhenActivated='0'/>", false},
                 {"<skin Name='C'/>", false}};
    for (const auto& row : cases) {
        XMLNode element = ParseXML(row.element);
        m_ui.RegisterSkin(element);
        XMLNode::DeleteNodeContent(element);
        EXPECT_EQ(m_ui.FindSkin("c")->ClearsLayoutsWhenActivated(), row.clears) << row.element;
    }
}

// A layout keeps what its root says, skips a Widget without its name, registers and announces the others,
// the same name and condition again replacing the earlier one.
TEST_F(UIFiles, ALayoutReadsItsRootAndRegistersAndAnnouncesItsDefinitions)
{
    m_recorder.Listen("RegisterWidgetDefinition");
    Load("Files/Mixed.Layout.xml");
    const VornUIBasicLayout& layout = *GetActiveLayouts().back();

    EXPECT_EQ(layout.GetName(), "unnamed");
    EXPECT_EQ(layout.GetOrientation(), "portrait");
    std::string orientation;
    layout.GetProperties().Get("Orientation", orientation);
    EXPECT_EQ(orientation, "Portrait");
    EXPECT_EQ(layout.GetDefinitionIndex().count("panel"), 2u);
    EXPECT_EQ(Recorded(), (Names{"RegisterWidgetDefinition Panel", "RegisterWidgetDefinition panel"}));
    EXPECT_NE(m_console.GetAllText().find(
                  "Unable to create WidgetDefinition: Missing WidgetName attribute for root level widget.\n"),
              std::string::npos);
    EXPECT_NE(VornAlias::FindAliasByName("MixedAlias"), nullptr);
}

// A later layout file shadows a definition of the same name (any case) in an earlier one.
TEST_F(UIFiles, TheNewestLayoutFileGivesADefinitionOfItsName)
{
    Load("Files/Mixed.Layout.xml");
    Load("Files/Shadow.Layout.xml");

    const VornUIBasicWidgetDefinition* found = FindWidgetDefinitionInActiveLayouts("Panel", VornExpression());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetParentName(), "shadow");
}

// The layouts go with their aliases; a widget made from a definition keeps it.
TEST_F(UIFiles, ClearLayoutsLeavesTheDefinitionsToTheWidgetsMadeFromThem)
{
    Load("Files/Mixed.Layout.xml");
    NamedProperties properties;
    const int handle = m_ui.CreateComponentFromActiveLayout("Panel", properties);
    BaseWidget* widget = FindLiveWidgetByHandle(handle);
    ASSERT_NE(widget, nullptr);
    std::weak_ptr<VornUIBasicWidgetDefinition> definition = widget->GetWidgetDefinition()->weak_from_this();

    ClearLayouts();

    EXPECT_TRUE(GetActiveLayouts().empty());
    EXPECT_FALSE(definition.expired());
    EXPECT_EQ(widget->GetWidgetDefinition()->GetName(), "Panel");
    m_console.Clear();
    EXPECT_EQ(VornAlias::FindAliasByName("MixedAlias"), nullptr);
    m_ui.DeleteWidget(handle);
    EXPECT_TRUE(definition.expired());
}

// The files of each list fire their event in a fixed order, the themes are resolved again after the last
// theme file (so First's Fancy takes Second's Button), and the commands run last.
TEST_F(UIFiles, ActivatingASkinLoadsItsFilesInOrderAndRunsItsCommandsLast)
{
    for (const char* name : LOAD_EVENTS) {
        m_recorder.Listen(name);
    }
    Load("Files/Mixed.Layout.xml");
    Load("Skins/Order.Skin.xml");
    m_recorder.firings.clear();
    m_console.Clear();
    NamedProperties settings;
    settings.Set<std::string>("ActiveSkin", "ORDER");

    EXPECT_TRUE(m_ui.ApplySettings(settings));

    EXPECT_EQ(Recorded(),
              (Names{"ClearApplicationFilesForUIEvent", "LoadVornCoreFileEvent Variables.xml",
                     "LoadVornUIBasicFileEvent Order.Tables.xml", "LoadVornCoreFileEvent Anims.xml",
                     "LoadApplicationFileEvent App.xml", "LoadVornUIBasicFileEvent First.Theme.xml",
                     "LoadVornUIBasicFileEvent Second.Theme.xml", "LoadVornUIBasicFileEvent Order.Layout.xml",
                     "RegisterWidgetDefinition OrderPanel", "SkinCommand"}));
    EXPECT_EQ(m_ui.GetActiveSkin(), m_ui.FindSkin("Order"));
    ASSERT_EQ(GetActiveLayouts().size(), 1u);
    EXPECT_EQ(GetActiveLayouts()[0]->GetName(), "Order");
    ASSERT_EQ(GetThemes().size(), 2u);
    EXPECT_EQ(ResolvedValues(FindStyleByName("Fancy")->GetResolvedDefaultLines()), (Names{"2", "3"}));
    const CapturedConsoleLine* warning = nullptr;
    for (const CapturedConsoleLine& line : m_console.lines) {
        if (line.text.rfind("Warning:", 0) == 0) {
            warning = &line;
        }
    }
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text, "Warning: VornUI skin \"Order\" found no matches for file pattern \"*.None.xml\"\n");
    EXPECT_EQ(ColorText(warning->color), "255,0,0,255");
}

TEST_F(UIFiles, AnUnknownSkinNameAppliesNothingAndTheSkinsMadeWidgetsGoAtTheNextFrame)
{
    Load("Skins/Order.Skin.xml");
    NamedProperties unknown;
    unknown.Set<std::string>("ActiveSkin", "Nothing");
    EXPECT_FALSE(m_ui.ApplySettings(unknown));
    EXPECT_EQ(m_ui.GetActiveSkin(), nullptr);

    NamedProperties order;
    order.Set<std::string>("ActiveSkin", "order");
    m_ui.ApplySettings(order);
    NamedProperties properties;
    const int made = m_ui.CreateComponentFromActiveLayout("OrderPanel", properties);
    ASSERT_NE(FindLiveWidgetByHandle(made), nullptr);
    m_ui.ApplySettings(order);
    m_ui.BeginFrame();

    EXPECT_EQ(FindLiveWidgetByHandle(made), nullptr);
}

// The first skin replaces no look: a window made earlier from a layout of its own (as the game's editor
// makes its window before the skins load) stays; the next activation takes it away.
TEST_F(UIFiles, TheFirstSkinLeavesTheWidgetsMadeBeforeIt)
{
    auto layout = std::make_unique<VornUIBasicLayout>();
    XMLNode element = ParseXML("<Widget WidgetName='EarlyWindow' widgetType='Window'/>");
    layout->RegisterWidgetDefinition(std::make_shared<VornUIBasicWidgetDefinition>("EarlyWindow", element));
    UIContext::Get().GetLayouts().push_back(std::move(layout));
    NamedProperties properties;
    const int early = m_ui.CreateComponentFromActiveLayout("EarlyWindow", properties);
    ASSERT_NE(FindLiveWidgetByHandle(early), nullptr);
    Load("Skins/Order.Skin.xml");

    NamedProperties order;
    order.Set<std::string>("ActiveSkin", "Order");
    ASSERT_TRUE(m_ui.ApplySettings(order));
    m_ui.BeginFrame();
    EXPECT_NE(FindLiveWidgetByHandle(early), nullptr);

    m_ui.ApplySettings(order);
    m_ui.BeginFrame();
    EXPECT_EQ(FindLiveWidgetByHandle(early), nullptr);
}

TEST_F(UIFiles, AThemeStyleWithoutKnownParentsEndsTheLoad)
{
    VornException failure = CatchVornFailure([&] { Load("Files/BadParent.Theme.xml"); });

    EXPECT_EQ(failure.m_message, "Unable to resolve Parent Style Missing in Theme unnamed");
}

// The shipped skin, found as the game module finds it, activates with its theme and layout, without a red
// line or an element nobody read.
TEST_F(UIFiles, TheShippedDefaultSkinLoadsItsThemeAndTheDemoWindow)
{
    WorkingFolderChange repository(std::filesystem::current_path().parent_path().string());
    VornPath::FindFilesMatchingPattern(VornPath(PATH_KIND_DATA, "Global/UI"), "*.Skin.xml", "LoadVornUIBasicFileEvent");
    NamedProperties settings;
    settings.Set<std::string>("ActiveSkin", "Default");

    ASSERT_TRUE(m_ui.ApplySettings(settings));

    for (const CapturedConsoleLine& line : m_console.lines) {
        EXPECT_NE(ColorText(line.color), "255,0,0,255") << line.text;
        EXPECT_NE(ColorText(line.color), ColorText(ConsoleColors::UNREAD_ELEMENT)) << line.text;
    }
    EXPECT_NE(FindWidgetDefinitionInActiveLayouts("demowindow", VornExpression()), nullptr);
    for (const char* name : {"Console", "Quit"}) {
        bool found = false;
        for (const auto& child : FindWidgetDefinitionInActiveLayouts("DemoWindow", VornExpression())->GetChildren()) {
            found |= child->GetName() == name;
        }
        EXPECT_TRUE(found) << name;
    }
    EXPECT_NE(FindWidgetDefinitionInActiveLayouts("EntityTableWindow", VornExpression()), nullptr);
    for (const char* style :
         {"WindowWidget", "GroupWidget", "LabelWidget", "ButtonWidget", "TableHeaderStyle", "TableRowBodyStyle",
          "TableBodyStyle", "TableProgressBarStyle", "TableStackedBarStyle", "TableLineGraphStyle"}) {
        ASSERT_EQ(GetThemes().size(), 1u);
        EXPECT_NE(GetThemes()[0]->FindStyle(style), nullptr) << style;
    }
    const VornUIBasicStyle& button = *FindStyleByName("ButtonWidget");
    for (UIState state : {UI_STATE_FOCUSED, UI_STATE_SELECTED, UI_STATE_DISABLED}) {
        EXPECT_FALSE(button.GetResolvedStateLines(state).GetLines().empty()) << state;
    }
}

// The tab view: its pages and buttons in step, switching by button, index, name, console event and a request
// to make a page visible, the automatic switch to new tabs, associated buttons, the button container's
// look-up with its console lines, hiding and showing, and deletions that keep the lists and indices in step.
#include "UI/VornUIBasic/Containers/TabViewWidget.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"
#include "support/ConsoleLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The colour the tab view's cyan notices are expected in, compared through ColorText against
// captured lines.
constexpr Rgba TAB_TEST_CYAN{0, 255, 255, 255};

// Builds a tab view under the UI module with a button strip, adds pages as its children, and reads
// back which pages show and which style each button wears.
class TabViews : public UIModuleTest
{
public:
    // A button strip and a tab view under the root window, both shown; the tab view's buttons go to the strip.
    TabViews()
    {
        // The theme holds the two styles named below, both empty, so buttons can be given them by
        // name and ButtonStyles can read the names back.
        AddTheme(ParseXML("<theme><Style Name='TabViewButtonSelected'/><Style Name='TabViewButtonUnselected'/>"
                          "</theme>"));
    }

    // Each call makes a fresh "Strip" group and then a "Tabs" tab view. Tests that call it in a
    // loop delete both at the end of each pass so the names stay unique. An empty containerName
    // leaves the container property unset altogether.
    TabViewWidget& MakeTabView(bool autoSwitch = true, const std::string& containerName = "Strip")
    {
        m_strip = Create(UI_WIDGET_TYPE_GROUP, "Strip");
        NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_TAB_VIEW, "Tabs");
        properties.Set<bool>("TabViewAutoSwitchToNewTab", autoSwitch);
        if (!containerName.empty()) {
            properties.Set<std::string>("TabViewButtonContainerName", containerName);
        }
        // Only handles are kept; Tabs and Strip look the widgets up again on each call.
        m_tabs = m_ui.CreateComponent(properties);
        return Tabs();
    }

    TabViewWidget& Tabs() { return *Find<TabViewWidget>(m_tabs); }
    ContainerWidget& Strip() { return *Find<ContainerWidget>(m_strip); }

    BaseWidget& AddPage(const std::string& name, const std::string& associated = "")
    {
        // Each page is a group created with the tab view as parent, which makes it a tab;
        // AssociatedWidgetName, when given, names an existing widget to serve as that tab's
        // button.
        NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_GROUP, name, m_tabs);
        if (!associated.empty()) {
            properties.Set<std::string>("AssociatedWidgetName", associated);
        }
        return *Find(m_ui.CreateComponent(properties));
    }

    void AddPages(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            AddPage(name);
        }
    }

    // The pages whose AbleToBeVisible is on.
    std::vector<std::string> ShownPages()
    {
        std::vector<std::string> shown;
        for (BaseWidget* page : Tabs().GetTabs()) {
            if (Resolve<bool>(*page, "AbleToBeVisible")) {
                shown.push_back(page->GetName());
            }
        }
        return shown;
    }

    std::vector<std::string> ButtonStyles()
    {
        std::vector<std::string> styles;
        for (ActivatableWidget* button : Tabs().GetTabButtons()) {
            const VornUIBasicStyle* style = button ? button->GetStyle() : nullptr;
            // A null entry in the button list shows as "(none)" and a button without a style as an
            // empty string, so expectations can tell the two apart.
            styles.push_back(!button ? "(none)" : style ? style->GetName() : "");
        }
        return styles;
    }

    // at() throws on an index past the button list instead of reading beyond it.
    void ClickButtonOfTab(int index) { Tabs().GetTabButtons().at(index)->Activate(false, false); }

    void FireWithArgument(const std::string& eventName, const std::string& argument, const std::string& value)
    {
        NamedProperties args;
        // The event carries one string argument under the given key, so tests choose which key the
        // tab view has to read the name from.
        args.Set<std::string>(argument, value);
        VornEventSystem::GetInstance().FireEvent(eventName, args);
    }

    bool PrintedIn(const std::string& text, const Rgba& color)
    {
        // Only the first captured line with matching text is checked; it must carry a colour, and
        // colours are compared in their text form.
        for (const CapturedConsoleLine& line : m_console.lines) {
            if (line.text == text) {
                return line.hasColor && ColorText(line.color) == ColorText(color);
            }
        }
        return false;
    }

    // Handles stay 0 until MakeTabView runs.
    int m_strip = 0;
    int m_tabs = 0;
};

// These must match the style names in the fixture's theme.
const std::string TAB_BUTTON_SELECTED_STYLE = "TabViewButtonSelected";
const std::string TAB_BUTTON_UNSELECTED_STYLE = "TabViewButtonUnselected";

} // namespace

TEST(TabViewClassDefaults, RegisterTheTabViewsPropertiesAndDenyChildResizing)
{
    // Every TabView property must sit in the TabView category with no action flags. The active
    // index defaults to -1, the container handle to -1, buttons dock left by default, and the tab
    // view denies child resizing.
    const WidgetClassDefaults& record = ClassDefaultsOf("TabViewWidget");
    struct Row
    {
        const char* name;
        UIPropertyType type;
        uint32_t callbacks;
    };
    const Row rows[] = {
        {"TabViewActiveTabIndex", PROPERTY_TYPE_INT, CALLBACK_INT},
        {"TabViewButtonContainerName", PROPERTY_TYPE_STRING, 0},
        {"TabViewButtonContainerHandle", PROPERTY_TYPE_WIDGET_HANDLE, 0},
        {"TabViewButtonSelectedStyle", PROPERTY_TYPE_STRING, CALLBACK_STRING},
        {"TabViewButtonUnselectedStyle", PROPERTY_TYPE_STRING, CALLBACK_STRING},
        {"TabViewButtonDockingStyle", PROPERTY_TYPE_DOCKING_STYLE, 0},
        {"TabViewButtonProperties", PROPERTY_TYPE_PROPERTIES, CALLBACK_PROPERTY_LINE_SET},
        {"TabViewAutoSwitchToNewTab", PROPERTY_TYPE_BOOL, 0},
        {"TabViewSetTabByNameEvent", PROPERTY_TYPE_STRING, CALLBACK_STRING},
        {"TabViewDeleteTabByNameEvent", PROPERTY_TYPE_STRING, CALLBACK_STRING},
        {"TabViewDeleteActiveTabEvent", PROPERTY_TYPE_STRING, CALLBACK_STRING},
    };
    for (const Row& row : rows) {
        const UIPropertyDefinitionBase* definition = FindUIPropertyDefinition(GetPropertyId(row.name));
        ASSERT_NE(definition, nullptr) << row.name;
        EXPECT_EQ(definition->category, "TabView") << row.name;
        EXPECT_EQ(definition->typeCode, row.type) << row.name;
        EXPECT_EQ(definition->callbackFlags, row.callbacks) << row.name;
        EXPECT_EQ(definition->actionFlags, 0u) << row.name;
    }
    int index = 0;
    ASSERT_EQ(record.defaults.Get("TabViewActiveTabIndex", index), PROPERTY_FETCH_OK);
    EXPECT_EQ(index, -1);
    // The container handle is read into the same int; -1 stands for no handle set.
    ASSERT_EQ(record.defaults.Get("TabViewButtonContainerHandle", index), PROPERTY_FETCH_OK);
    EXPECT_EQ(index, -1);
    UIDockingStyle docking = DOCKING_STYLE_FILL;
    ASSERT_EQ(record.defaults.Get("TabViewButtonDockingStyle", docking), PROPERTY_FETCH_OK);
    EXPECT_EQ(docking, DOCKING_STYLE_LEFT);
    UIChildResizeBehavior resize = CHILD_RESIZE_IGNORE;
    ASSERT_EQ(record.defaults.Get("ChildResizeBehavior", resize), PROPERTY_FETCH_OK);
    EXPECT_EQ(resize, CHILD_RESIZE_DENY);
    std::string style;
    ASSERT_EQ(record.defaults.Get("TabViewButtonSelectedStyle", style), PROPERTY_FETCH_OK);
    EXPECT_EQ(style, TAB_BUTTON_SELECTED_STYLE);
}

TEST_F(TabViews, MakeOneButtonPerTabInTheContainerInTabOrderDockedLeftAndNamedAfterTheTab)
{
    // Three pages give three ButtonWidgets in the strip, in tab order and named after their tabs.
    TabViewWidget& tabs = MakeTabView();
    AddPages({"Alpha", "Beta", "Gamma"});

    EXPECT_EQ(NamesOf(Strip().GetExternalChildren()), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    ASSERT_EQ(tabs.GetTabButtons().size(), 3u);
    for (int index = 0; index < 3; ++index) {
        ActivatableWidget& button = *tabs.GetTabButtons()[index];
        EXPECT_NE(dynamic_cast<ButtonWidget*>(&button), nullptr);
        EXPECT_EQ(Resolve<std::string>(*dynamic_cast<ButtonWidget&>(button).GetLabel(), "Label"),
                  tabs.GetTabs()[index]->GetName());
        EXPECT_EQ(Resolve<UIDockingStyle>(button, "DockingStyle"), DOCKING_STYLE_LEFT);
        EXPECT_EQ(Resolve<UIChildResizeBehavior>(button, "ChildResizeBehavior"), CHILD_RESIZE_GROW_AND_SHRINK);
        // Every button fires the same event, named with the tab view's handle; only the int
        // property, equal to the tab index, tells the tab view which tab was pressed.
        EXPECT_EQ(Resolve<std::string>(button, "OnActivationEventName"),
                  "TabView" + std::to_string(tabs.GetHandle()) + "ButtonSelectedEvent");
        EXPECT_EQ(Resolve<int>(button, "OnActivationEventNameProperty"), index);
        // Pages fill the tab view.
        EXPECT_EQ(Resolve<UIDockingStyle>(*tabs.GetTabs()[index], "DockingStyle"), DOCKING_STYLE_FILL);
    }
    // Once the name has been looked up, the handle property holds the strip's handle.
    EXPECT_EQ(Resolve<int>(tabs, "TabViewButtonContainerHandle"), m_strip) << "found by name once, kept by handle";
}

TEST_F(TabViews, TheFirstTabBecomesActiveAndLaterOnesFollowTheAutomaticSwitch)
{
    struct Row
    {
        bool autoSwitch;
        int active;
        int previous;
        std::vector<std::string> shown;
        std::vector<std::string> styles;
    };
    // The first page becomes active with or without auto switch. With it, Beta takes over and
    // Alpha becomes previous; without it, Alpha stays active and previous stays -1. The selected
    // style follows the active tab in both cases.
    const Row rows[] = {
        {true, 1, 0, {"Beta"}, {TAB_BUTTON_UNSELECTED_STYLE, TAB_BUTTON_SELECTED_STYLE}},
        {false, 0, -1, {"Alpha"}, {TAB_BUTTON_SELECTED_STYLE, TAB_BUTTON_UNSELECTED_STYLE}},
    };
    for (const Row& row : rows) {
        MakeTabView(row.autoSwitch);
        AddPage("Alpha");
        EXPECT_EQ(Tabs().GetActiveTabIndex(), 0);
        EXPECT_EQ(ShownPages(), std::vector<std::string>{"Alpha"});
        EXPECT_EQ(ButtonStyles(), std::vector<std::string>{TAB_BUTTON_SELECTED_STYLE});

        AddPage("Beta");
        EXPECT_EQ(Tabs().GetActiveTabIndex(), row.active) << row.autoSwitch;
        EXPECT_EQ(Tabs().GetPreviousTabIndex(), row.previous) << row.autoSwitch;
        EXPECT_EQ(ShownPages(), row.shown) << row.autoSwitch;
        EXPECT_EQ(ButtonStyles(), row.styles) << row.autoSwitch;
        // Both are deleted so the next pass can make fresh widgets with the same names.
        m_ui.DeleteWidget(m_tabs);
        m_ui.DeleteWidget(m_strip);
    }
}

// Every road to another tab shows its page, selects its button and records the tab left as the previous one.
TEST_F(TabViews, SwitchByButtonIndexNameEventAndVisibilityRequest)
{
    struct Way
    {
        const char* name;
        std::function<void(TabViews&, int)> select;
    };
    // The five ways are pressing a button, setting the index property, firing the name event,
    // firing the button event with the index argument, and asking the page's parent to make the
    // page visible.
    const Way ways[] = {
        {"button", [](TabViews& test, int index) { test.ClickButtonOfTab(index); }},
        {"index property", [](TabViews& test, int index) { SetOne<int>(test.Tabs(), "TabViewActiveTabIndex", index); }},
        {"name",
         [](TabViews& test, int index) {
             test.FireWithArgument("ShowTabNamed", "TabName", test.Tabs().GetTabs()[index]->GetName());
         }},
        {"console event",
         [](TabViews& test, int index) {
             NamedProperties args;
             args.Set<int>("OnActivationEventNameProperty", index);
             VornEventSystem::GetInstance().FireEvent(test.Tabs().GetButtonSelectedEventName(), args);
         }},
        {"visibility request",
         [](TabViews& test, int index) {
             test.Tabs().GetTabs()[index]->GetParent()->MakeChildVisible(test.Tabs().GetTabs()[index]);
         }},
    };
    for (const Way& way : ways) {
        // Auto switch is off so Alpha stays active while pages are added, and the first switch has
        // to record 0 as previous.
        TabViewWidget& tabs = MakeTabView(false);
        SetOne<std::string>(tabs, "TabViewSetTabByNameEvent", "ShowTabNamed");
        AddPages({"Alpha", "Beta", "Gamma"});

        // Going to Gamma from Alpha gives active 2, only Gamma shown, only the third button
        // selected and previous 0; going on to Beta then makes 2 the previous index.
        way.select(*this, 2);
        EXPECT_EQ(Tabs().GetActiveTabIndex(), 2) << way.name;
        EXPECT_EQ(ShownPages(), std::vector<std::string>{"Gamma"}) << way.name;
        EXPECT_EQ(ButtonStyles(), (std::vector<std::string>{TAB_BUTTON_UNSELECTED_STYLE, TAB_BUTTON_UNSELECTED_STYLE,
                                                            TAB_BUTTON_SELECTED_STYLE}))
            << way.name;
        EXPECT_EQ(Tabs().GetPreviousTabIndex(), 0) << way.name;

        way.select(*this, 1);
        EXPECT_EQ(ShownPages(), std::vector<std::string>{"Beta"}) << way.name;
        EXPECT_EQ(Tabs().GetPreviousTabIndex(), 2) << way.name;
        m_ui.DeleteWidget(m_tabs);
        m_ui.DeleteWidget(m_strip);
    }
}

TEST_F(TabViews, AnInvalidIndexChangesNothingAndTheStoredIndexStaysTheShownOne)
{
    TabViewWidget& tabs = MakeTabView();
    AddPages({"Alpha", "Beta"});
    m_console.Clear();

    // Auto switch made Beta active; 5 is out of range, so a line is printed and Beta stays active
    // and shown.
    SetOne<int>(tabs, "TabViewActiveTabIndex", 5);

    EXPECT_TRUE(m_console.Contains("Invalid tab index 5 for TabView Tabs.\n"));
    EXPECT_EQ(tabs.GetActiveTabIndex(), 1);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"Beta"});
    // SetActiveTab returns false when the tab asked for is already active.
    EXPECT_FALSE(tabs.SetActiveTab(1)) << "already active";
}

TEST_F(TabViews, ActivatingTheActiveTabByButtonChangesNothingButByNameGoesBackToThePreviousTab)
{
    TabViewWidget& tabs = MakeTabView();
    SetOne<std::string>(tabs, "TabViewSetTabByNameEvent", "ShowTabNamed");
    AddPages({"Alpha", "Beta"});
    // Beta is already active through auto switch, so pressing its button leaves active 1 and
    // previous 0 as they were.
    ClickButtonOfTab(1);
    EXPECT_EQ(tabs.GetActiveTabIndex(), 1);
    EXPECT_EQ(tabs.GetPreviousTabIndex(), 0);

    // The name arrives under OnActivationEventNameProperty and in lower case, yet still matches
    // Beta. Because Beta is active, the tab view goes back to the previous tab, 0, and prints a
    // cyan notice.
    FireWithArgument("ShowTabNamed", "OnActivationEventNameProperty", "beta");

    EXPECT_TRUE(PrintedIn("Tab beta already active, switching to last tab: 0\n", TAB_TEST_CYAN));
    EXPECT_EQ(tabs.GetActiveTabIndex(), 0);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"Alpha"});
}

TEST_F(TabViews, ByNameReportsAMissingOrUnknownNameInRed)
{
    TabViewWidget& tabs = MakeTabView();
    SetOne<std::string>(tabs, "TabViewSetTabByNameEvent", "ShowTabNamed");
    SetOne<std::string>(tabs, "TabViewDeleteTabByNameEvent", "DropTabNamed");
    AddPages({"Alpha", "Beta"});
    m_console.Clear();

    // Under an unrelated key no name is found; a name under EscapeEventProperty is read but Delta
    // matches no tab; the delete event behaves the same. Each case prints in red and leaves both
    // tabs and the active index alone.
    FireWithArgument("ShowTabNamed", "Unrelated", "Alpha");
    FireWithArgument("ShowTabNamed", "EscapeEventProperty", "Delta");
    FireWithArgument("DropTabNamed", "Unrelated", "Alpha");
    FireWithArgument("DropTabNamed", "TabName", "Delta");

    // The set-by-name fetch message is expected without a trailing newline, unlike the other
    // three.
    EXPECT_TRUE(PrintedIn("SetTabByNameEvent: Unable to fetch tab name from properties.", ConsoleColors::ERROR_RED));
    EXPECT_TRUE(PrintedIn("SetTabByNameEvent: Could not find a tab named Delta.\n", ConsoleColors::ERROR_RED));
    EXPECT_TRUE(
        PrintedIn("DeleteTabByNameEvent: Unable to fetch tab name from properties.\n", ConsoleColors::ERROR_RED));
    EXPECT_TRUE(PrintedIn("DeleteTabByNameEvent: Could not find a tab named Delta.\n", ConsoleColors::ERROR_RED));
    EXPECT_EQ(tabs.GetTabs().size(), 2u);
    EXPECT_EQ(tabs.GetActiveTabIndex(), 1);
}

TEST_F(TabViews, HidingShowsTheActiveButtonUnselectedAndShowingSelectsItAgain)
{
    TabViewWidget& tabs = MakeTabView();
    AddPages({"Alpha", "Beta"});

    // Hiding the tab view leaves every button unselected; showing it gives the active tab's button
    // the selected style again.
    tabs.Hide();
    EXPECT_EQ(ButtonStyles(), (std::vector<std::string>{TAB_BUTTON_UNSELECTED_STYLE, TAB_BUTTON_UNSELECTED_STYLE}));

    tabs.Show();
    EXPECT_EQ(ButtonStyles(), (std::vector<std::string>{TAB_BUTTON_UNSELECTED_STYLE, TAB_BUTTON_SELECTED_STYLE}));
}

TEST_F(TabViews, PressingATabsButtonMakesTheHiddenTabViewVisible)
{
    TabViewWidget& tabs = MakeTabView();
    AddPages({"Alpha", "Beta"});
    tabs.Hide();
    ASSERT_FALSE(tabs.IsVisible());

    // Pressing a button of a hidden tab view shows the tab view again, with that tab active.
    ClickButtonOfTab(0);

    EXPECT_TRUE(tabs.IsVisible());
    EXPECT_EQ(tabs.GetActiveTabIndex(), 0);
}

TEST_F(TabViews, AnAssociatedWidgetServesAsButtonAndAMissingOneLeavesANullEntry)
{
    // Made before the tab view so both names can be found when the pages are added.
    const int outside = Create(UI_WIDGET_TYPE_BUTTON, "OutsideButton");
    Create(UI_WIDGET_TYPE_GROUP, "NotActivatable");
    TabViewWidget& tabs = MakeTabView();
    AddPage("Alpha");
    // Beta's associated button becomes its button and is given index 1. Gamma's associated group
    // can't be activated, so its entry is null and a red line names it. Only Alpha gets a button
    // made in the strip.
    AddPage("Beta", "OutsideButton");
    AddPage("Gamma", "NotActivatable");

    ASSERT_EQ(tabs.GetTabButtons().size(), 3u);
    EXPECT_EQ(tabs.GetTabButtons()[1], Find(outside));
    EXPECT_EQ(tabs.GetTabButtons()[2], nullptr);
    EXPECT_TRUE(PrintedIn("TabView Tabs: Unable to find widget NotActivatable, or it is not an Activatable widget.\n",
                          ConsoleColors::ERROR_RED));
    EXPECT_EQ(NamesOf(Strip().GetExternalChildren()), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(Resolve<int>(*Find(outside), "OnActivationEventNameProperty"), 1);

    ClickButtonOfTab(1);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"Beta"});
    // Gamma has no button but can still be chosen by index; its entry shows as "(none)".
    SetOne<int>(tabs, "TabViewActiveTabIndex", 2);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"Gamma"});
    EXPECT_EQ(ButtonStyles(),
              (std::vector<std::string>{TAB_BUTTON_UNSELECTED_STYLE, TAB_BUTTON_UNSELECTED_STYLE, "(none)"}));
}

TEST_F(TabViews, WithoutAContainerPropertyTheMissingContainerLinesPrintOnceAndNoOwnButtonIsMade)
{
    // With no container property, the missing-property line prints once over three pages, and the
    // name look-up reports an empty name, hence the two spaces. Buttons are disabled and none are
    // made, while auto switch still moves to each new page and ends on Gamma.
    TabViewWidget& tabs = MakeTabView(true, "");
    AddPages({"Alpha", "Beta", "Gamma"});

    const std::string text = m_console.GetAllText();
    const std::string missing =
        "Neither ButtonContainerHandle nor ButtonContainerName property is set for TabView Tabs.\n";
    EXPECT_NE(text.find(missing), std::string::npos);
    EXPECT_EQ(text.find(missing), text.rfind(missing)) << "once";
    EXPECT_TRUE(m_console.Contains("No widget named  for ButtonContainer for TabView Tabs.\n"));
    EXPECT_FALSE(tabs.AreButtonsEnabled());
    EXPECT_TRUE(tabs.GetTabButtons().empty());
    EXPECT_EQ(tabs.GetActiveTabIndex(), 2);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"Gamma"});
}

TEST_F(TabViews, AContainerThatIsMissingOrNoContainerIsReportedInTheDefaultColour)
{
    struct Row
    {
        const char* property;
        std::string value;
        std::string line;
    };
    // The label is made once, outside the loop, to serve as a widget that is not a container.
    const int label = Create(UI_WIDGET_TYPE_LABEL, "PlainLabel");
    const Row rows[] = {
        {"TabViewButtonContainerName", "Nowhere", "No widget named Nowhere for ButtonContainer for TabView Tabs.\n"},
        {"TabViewButtonContainerHandle", "999999",
         "No widget with handle 999999 for ButtonContainer for TabView Tabs.\n"},
        {"TabViewButtonContainerHandle", std::to_string(label),
         "ButtonContainerWidget PlainLabel is not a ContainerWidget for TabView Tabs.\n"},
    };
    for (const Row& row : rows) {
        NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_TAB_VIEW, "Tabs");
        // The handle rows keep the handle as text and set it as an int through stoi.
        if (std::string(row.property) == "TabViewButtonContainerName") {
            properties.Set<std::string>(row.property, row.value);
        } else {
            properties.Set<int>(row.property, std::stoi(row.value));
        }
        m_tabs = m_ui.CreateComponent(properties);
        // Cleared after creation, so the first captured line is the one printed while the page is
        // added.
        m_console.Clear();
        AddPage("Alpha");
        ASSERT_FALSE(m_console.lines.empty()) << row.line;
        EXPECT_EQ(m_console.lines[0].text, row.line);
        // These lines carry no colour, unlike the red errors.
        EXPECT_FALSE(m_console.lines[0].hasColor) << row.line;
        EXPECT_TRUE(Tabs().AreButtonsEnabled()) << "a named container may come later";
        m_ui.DeleteWidget(m_tabs);
    }
}

// After each deletion entry i of both lists belongs to tab i, every button selects its own tab, and the active
// and previous indices name the same tabs as before (or the tab handed over to).
TEST_F(TabViews, DeletionsKeepPagesButtonsAndIndicesInStep)
{
    struct Row
    {
        const char* label;
        std::vector<std::string> clicks; // tabs selected before the deletion, in order
        std::string deleted;
        std::vector<std::string> remaining;
        std::string active;
        std::string previous; // "" for none
        bool cyanLine;
    };
    // Auto switch is off, so Alpha starts active with no previous, and pressing Alpha again
    // changes nothing. In "active, previous after it", Delta then Beta leaves Beta active and
    // Delta previous. Deleting Beta then hands over to Delta, now at index 2, prints the cyan line
    // and leaves no previous. "active first tab, no previous" hands over to Beta without the cyan
    // line.
    const Row rows[] = {
        {"first, Delta active", {"Delta"}, "Alpha", {"Beta", "Gamma", "Delta"}, "Delta", "", false},
        {"middle, Gamma before Delta",
         {"Gamma", "Delta"},
         "Beta",
         {"Alpha", "Gamma", "Delta"},
         "Delta",
         "Gamma",
         false},
        {"last, not active", {"Beta"}, "Delta", {"Alpha", "Beta", "Gamma"}, "Beta", "Alpha", false},
        {"active, previous after it", {"Delta", "Beta"}, "Beta", {"Alpha", "Gamma", "Delta"}, "Delta", "", true},
        {"active, previous before it", {"Alpha", "Gamma"}, "Gamma", {"Alpha", "Beta", "Delta"}, "Alpha", "", true},
        {"active first tab, no previous", {}, "Alpha", {"Beta", "Gamma", "Delta"}, "Beta", "", false},
    };
    for (const Row& row : rows) {
        TabViewWidget& tabs = MakeTabView(false);
        AddPages({"Alpha", "Beta", "Gamma", "Delta"});
        for (const std::string& name : row.clicks) {
            ClickButtonOfTab(tabs.FindTabByName(name));
        }
        m_console.Clear();

        ASSERT_TRUE(Tabs().DeleteTab(Tabs().FindTabByName(row.deleted))) << row.label;

        TabViewWidget& after = Tabs();
        const std::vector<BaseWidget*> pages = after.GetTabs();
        // The pages, the strip's buttons and the tab view's children must all keep the same names
        // in the same order.
        EXPECT_EQ(NamesOf(BaseWidget::WidgetList(pages.begin(), pages.end())), row.remaining) << row.label;
        EXPECT_EQ(NamesOf(Strip().GetExternalChildren()), row.remaining) << row.label;
        EXPECT_EQ(NamesOf(after.GetExternalChildren()), row.remaining) << row.label;
        ASSERT_EQ(after.GetTabButtons().size(), row.remaining.size()) << row.label;
        EXPECT_EQ(after.GetActiveTabIndex(), after.FindTabByName(row.active)) << row.label;
        EXPECT_EQ(ShownPages(), std::vector<std::string>{row.active}) << row.label;
        EXPECT_EQ(after.GetPreviousTabIndex(), row.previous.empty() ? -1 : after.FindTabByName(row.previous))
            << row.label;
        EXPECT_EQ(m_console.Contains("Tab to delete is active, switching to last tab:"), row.cyanLine) << row.label;
        // Each remaining button's index property is renumbered to its position, and pressing it
        // shows the page at that position.
        for (int index = 0; index < static_cast<int>(row.remaining.size()); ++index) {
            EXPECT_EQ(Resolve<int>(*after.GetTabButtons()[index], "OnActivationEventNameProperty"), index) << row.label;
            ClickButtonOfTab(index);
            EXPECT_EQ(ShownPages(), std::vector<std::string>{row.remaining[index]}) << row.label;
        }
        // Page and button share the tab's name, so no widget by that name may remain.
        EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle(row.deleted), nullptr) << "page and button gone";
        m_ui.DeleteWidget(m_tabs);
        m_ui.DeleteWidget(m_strip);
    }
}

TEST_F(TabViews, DeletingTheActiveTabWithAPreviousTabPrintsTheCyanLineWithItsNewIndex)
{
    TabViewWidget& tabs = MakeTabView(false);
    AddPages({"Alpha", "Beta", "Gamma"});
    // Gamma then Beta leaves Beta active and Gamma previous at index 2.
    ClickButtonOfTab(2);
    ClickButtonOfTab(1);
    m_console.Clear();

    SetOne<std::string>(tabs, "TabViewDeleteActiveTabEvent", "DropActiveTab");
    NamedProperties noArguments;
    // Deleting Beta moves Gamma to index 1, the number the cyan line prints before Gamma is shown.
    VornEventSystem::GetInstance().FireEvent("DropActiveTab", noArguments);

    EXPECT_TRUE(PrintedIn("Tab to delete is active, switching to last tab: 1\n", TAB_TEST_CYAN));
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"Gamma"});
}

TEST_F(TabViews, DeletingTheLastRemainingTabLeavesNoActiveTab)
{
    TabViewWidget& tabs = MakeTabView();
    AddPage("Alpha");

    // Deleting the only tab leaves active -1 and empties pages, buttons and strip; a second
    // DeleteTab(0) finds nothing and returns false.
    EXPECT_TRUE(tabs.DeleteTab(0));

    EXPECT_EQ(tabs.GetActiveTabIndex(), -1);
    EXPECT_TRUE(tabs.GetTabs().empty());
    EXPECT_TRUE(tabs.GetTabButtons().empty());
    EXPECT_TRUE(Strip().GetExternalChildren().empty());
    EXPECT_FALSE(tabs.DeleteTab(0));
    AddPage("Beta");
    EXPECT_EQ(tabs.GetActiveTabIndex(), 0) << "a new first tab is active again";
}

TEST_F(TabViews, ADeletedTabsAssociatedWidgetStaysButNoLongerSelectsATab)
{
    const int outside = Create(UI_WIDGET_TYPE_BUTTON, "OutsideButton");
    TabViewWidget& tabs = MakeTabView();
    AddPage("Alpha", "OutsideButton");
    AddPage("Beta");

    // The outside button survives the deletion, but its activation event name is cleared so it no
    // longer selects a tab, and Beta's own button is renumbered to 0.
    tabs.DeleteTab(0);

    ASSERT_NE(Find(outside), nullptr);
    EXPECT_EQ(Resolve<std::string>(*Find(outside), "OnActivationEventName"), "");
    EXPECT_EQ(tabs.GetTabButtons().size(), 1u);
    EXPECT_EQ(Resolve<int>(*tabs.GetTabButtons()[0], "OnActivationEventNameProperty"), 0);
}

TEST_F(TabViews, APageDeletedFromOutsideLeavesTheListsToo)
{
    TabViewWidget& tabs = MakeTabView();
    AddPages({"Alpha", "Beta", "Gamma"});
    // Auto switch left Gamma active at 2. Beta is deleted through the UI by handle and Gamma
    // through DeleteChildren with "gam"; both leave the tab lists, and the active index falls back
    // to Alpha at 0.
    const int beta = tabs.GetTabs()[1]->GetHandle();

    m_ui.DeleteWidget(beta);
    tabs.DeleteChildren("gam");

    EXPECT_EQ(tabs.GetTabs().size(), 1u);
    EXPECT_EQ(NamesOf(Strip().GetExternalChildren()), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(tabs.GetActiveTabIndex(), 0);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"Alpha"});
}

TEST_F(TabViews, ButtonPropertiesReachEveryButtonNowAndLater)
{
    TabViewWidget& tabs = MakeTabView();
    AddPage("Alpha");
    PropertyLineSet lines;
    // A line set of BorderThickness 3 is handed over by pointer and must reach Alpha's existing
    // button and Beta's later one.
    lines.PopulateFromXML(ParseXML("<Set><BorderThickness value='3'/></Set>"));
    NamedProperties properties;
    properties.Set<PropertyLineSet*>("TabViewButtonProperties", &lines);
    tabs.SetProperties(properties, false);

    AddPage("Beta");

    for (ActivatableWidget* button : tabs.GetTabButtons()) {
        EXPECT_EQ(Resolve<int>(*button, "BorderThickness"), 3) << button->GetName();
    }
    NamedProperties none;
    // The property is set back to null before the local line set goes out of scope.
    none.Set<PropertyLineSet*>("TabViewButtonProperties", nullptr);
    tabs.SetProperties(none, false);
}

TEST_F(TabViews, HandlersOfEarlierEventNamesStayRegistered)
{
    TabViewWidget& tabs = MakeTabView();
    AddPages({"Alpha", "Beta"});
    // Changing the event name twice leaves both names wired: FirstName and SecondName each switch
    // tabs.
    SetOne<std::string>(tabs, "TabViewSetTabByNameEvent", "FirstName");
    SetOne<std::string>(tabs, "TabViewSetTabByNameEvent", "SecondName");

    FireWithArgument("FirstName", "TabName", "Alpha");
    EXPECT_EQ(tabs.GetActiveTabIndex(), 0);
    FireWithArgument("SecondName", "TabName", "Beta");
    EXPECT_EQ(tabs.GetActiveTabIndex(), 1);
}

// A button made in the tab view itself became a tab, which made a button, until the stack overflowed; two tab
// views naming each other did the same. Such a container, or a page, is refused in red, naming both, and the
// tab view goes on as one with no container: its pages switch without buttons.
TEST_F(TabViews, AButtonContainerTheButtonsWouldComeBackFromIsRefusedInRedAndTheTabsSwitchWithoutButtons)
{
    struct Row
    {
        const char* label;
        // The other tab view's container, when there is one: "Other" names the first tab view.
        std::string container;
        std::string otherContainer;
        std::string named;
    };
    // The container named is the tab view itself, its first page, or Other. Other and Third are
    // made for the last two rows only; Third always names Tabs, and Other names Tabs directly or
    // through Third.
    const Row rows[] = {
        {"the tab view itself", "Tabs", "", "Tabs"},
        {"its first page", "Alpha", "", "Alpha"},
        {"a tab view naming it back", "Other", "Tabs", "Other"},
        {"a tab view naming it back at one remove", "Other", "Third", "Other"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        std::vector<int> others;
        if (!row.otherContainer.empty()) {
            NamedProperties other = MakeWidgetProperties(UI_WIDGET_TYPE_TAB_VIEW, "Other");
            other.Set<std::string>("TabViewButtonContainerName", row.otherContainer);
            others.push_back(m_ui.CreateComponent(other));
            NamedProperties third = MakeWidgetProperties(UI_WIDGET_TYPE_TAB_VIEW, "Third");
            third.Set<std::string>("TabViewButtonContainerName", "Tabs");
            others.push_back(m_ui.CreateComponent(third));
        }
        TabViewWidget& tabs = MakeTabView(true, row.container);
        // Cleared before the pages are added, so the refusal counted comes from adding two pages
        // and must appear exactly once.
        m_console.Clear();
        AddPages({"Alpha", "Beta"});

        const std::string refusal = "ERROR: TabView Tabs cannot keep its tab buttons in " + row.named +
                                    ": that is the tab view, one of its pages, or a tab view whose buttons come "
                                    "back to it. It makes no tab buttons.\n";
        EXPECT_TRUE(PrintedIn(refusal, ConsoleColors::ERROR_RED)) << m_console.GetAllText();
        EXPECT_EQ(m_console.GetAllText().find(refusal), m_console.GetAllText().rfind(refusal)) << "once";
        EXPECT_FALSE(tabs.AreButtonsEnabled());
        EXPECT_TRUE(tabs.GetTabButtons().empty());
        EXPECT_EQ(tabs.GetTabs().size(), 2u);
        // Auto switch left Beta active, so switching to Alpha returns true and shows it even
        // though there are no buttons.
        EXPECT_TRUE(tabs.SetActiveTab(0));
        EXPECT_EQ(ShownPages(), std::vector<std::string>{"Alpha"});
        for (int other : others) {
            // The other tab views end with no children either.
            EXPECT_TRUE(Find<TabViewWidget>(other)->GetExternalChildren().empty());
            m_ui.DeleteWidget(other);
        }
        m_ui.DeleteWidget(m_tabs);
        m_ui.DeleteWidget(m_strip);
    }
}

// The lines of a console session that once overflowed the stack.
TEST_F(TabViews, ATabViewTypedAsItsOwnButtonContainerTakesAPageWithoutAButton)
{
    // The three lines make tab view V, name V as V's own button container, and put group P in V.
    for (const char* line :
         {"UIB.CreateWidgetFromProperties TabView V", "UIB.SetDefaultProperty V TabViewButtonContainerName V",
          "UIB.CreateWidgetFromProperties Group P V"}) {
        FireConsoleLine(VornEventSystem::GetInstance(), line);
    }
    auto& tabs = dynamic_cast<TabViewWidget&>(*VornUIBasic::FindWidgetByNameOrHandle("V"));
    // P becomes the only page and is active, and no button is made.
    EXPECT_EQ(NamesOf(tabs.GetExternalChildren()), std::vector<std::string>{"P"});
    EXPECT_TRUE(tabs.GetTabButtons().empty());
    EXPECT_EQ(tabs.GetActiveTabIndex(), 0);
}

// A tab's own button goes from the container it stands in, though the property names another one by now.
TEST_F(TabViews, AnOwnButtonLeavesTheContainerItStandsInWhateverThePropertyNamesNow)
{
    TabViewWidget& tabs = MakeTabView();
    AddPages({"Alpha", "Beta"});
    const int other = Create(UI_WIDGET_TYPE_GROUP, "OtherStrip");
    // The container handle moves to OtherStrip after Alpha's and Beta's buttons are already in
    // Strip.
    SetOne<int>(tabs, "TabViewButtonContainerHandle", other);

    // Alpha's button leaves Strip, where it stands, and OtherStrip stays empty; Gamma's new button
    // then goes to OtherStrip.
    ASSERT_TRUE(tabs.DeleteTab(0));

    EXPECT_EQ(NamesOf(Strip().GetExternalChildren()), std::vector<std::string>{"Beta"});
    EXPECT_TRUE(Find<ContainerWidget>(other)->GetExternalChildren().empty());
    AddPage("Gamma");
    EXPECT_EQ(NamesOf(Find<ContainerWidget>(other)->GetExternalChildren()), std::vector<std::string>{"Gamma"});
    // One frame runs before the tab view is deleted, and the deletion takes each remaining button
    // out of whichever container holds it.
    RunFrames(1);
    m_ui.DeleteWidget(m_tabs);
    EXPECT_TRUE(Strip().GetExternalChildren().empty());
    EXPECT_TRUE(Find<ContainerWidget>(other)->GetExternalChildren().empty());
}

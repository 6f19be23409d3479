// Menus and the menu bar: the menu's two parts, its items and sub-menus docked in the popup, the checks on
// what may join a menu or a bar, and the open, close and switch sequences driven through the input module's
// routing into a window on the root window's stack.
#include "Application/VornGameModule.h"
#include "Core/Interfaces/InputEvent.h"
#include "Input/VornInputBasic_SDL.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Controls/MenuBarWidget.h"
#include "UI/VornUIBasic/Controls/MenuWidget.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MenuPointer = WidgetPointer<MenuWidget>;

// The real input module, with the pointer where the test puts it.
class MenuPointerInput : public VornInputBasic_SDL
{
public:
    // Hands the base class the consumers registered with VornGameModule, so ProcessInputEvent in
    // Send routes presses and releases through those consumers rather than through a hand-made
    // list.
    MenuPointerInput() : VornInputBasic_SDL(VornGameModule::GetInputEventConsumers()) {}
    // Replaces the real mouse position with the test's pointer field, so a test moves the pointer
    // by assigning pointer and starting a frame; x and y must point at writable ints.
    void GetMouseVirtualScreenPosition(int* x, int* y) override
    {
        *x = pointer.x;
        *y = pointer.y;
    }
    // Integer virtual-screen coordinates read by the override above; PointAt writes it, and tests
    // assign it directly to move the pointer away from the menus.
    IntVector2 pointer;
};

// A window at (100, 100) holding a bar with the menus File (two items) and Edit (one item and a sub-menu).
class MenuBars : public UIModuleTest
{
protected:
    // The build order follows the handles: the window comes first because the bar is created with
    // the window's handle, and menus come before their items. The final root Update lays
    // everything out, so GetBounds is meaningful before the first PointAt.
    MenuBars()
    {
        NamedProperties windowProperties = MakeWidgetProperties(UI_WIDGET_TYPE_WINDOW, "Main");
        windowProperties.Set<Vector2>("Size", Vector2(600.0f, 400.0f));
        windowProperties.Set<Vector2>("Offset", Vector2(100.0f, 100.0f));
        // A modeless window, so the clicks in these tests reach the bar without any modal handling
        // in between.
        windowProperties.Set<bool>("IsModal", false);
        // A window that is not virtual keeps the focus while the pointer is over it, menus or not.
        windowProperties.Set<bool>("Virtual", false);
        // CreateStackedWindow puts the window on the root window's stack, which is where the input
        // routing looks; only its handle is used afterwards.
        WindowWidget& window = CreateStackedWindow(windowProperties);
        NamedProperties barProperties = MakeWidgetProperties(UI_WIDGET_TYPE_MENU_BAR, "Bar", window.GetHandle());
        barProperties.Set<Vector2>("Size", Vector2(500.0f, 24.0f));
        // CreateComponent returns a handle, and Find turns it into the typed widget; later calls
        // rely on the result being non-null.
        m_bar = Find<MenuBarWidget>(m_ui.CreateComponent(barProperties));
        // File sits at x 0 and Edit at x 120, and each menu is 100 wide, so a 20-unit gap
        // separates the titles and the centre of one title never lies over the other.
        m_file = AddMenu("File", m_bar->GetHandle(), 0.0f);
        m_edit = AddMenu("Edit", m_bar->GetHandle(), 120.0f);
        m_open = AddItem("Open", m_file->GetHandle());
        AddItem("Close", m_file->GetHandle());
        AddItem("Undo", m_edit->GetHandle());
        // More's parent is the Edit menu rather than the bar, which is what the docking test
        // expects to make IsSubMenu true.
        m_more = AddMenu("More", m_edit->GetHandle(), 0.0f);
        AddItem("Redo", m_more->GetHandle());
        // Only these three activation events are recorded, so CloseChosen never shows up in
        // m_recorder even if Close were activated.
        for (const char* name : {"OpenChosen", "UndoChosen", "RedoChosen"}) {
            m_recorder.Listen(name);
        }
        GetRoot().Update();
    }

    // Every menu gets a 100 by 20 size and an x offset only; the label equals the name. The parent
    // handle may be the bar or another menu.
    MenuWidget* AddMenu(const std::string& name, int parent, float x)
    {
        NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_MENU, name, parent);
        properties.Set<Vector2>("Size", Vector2(100.0f, 20.0f));
        properties.Set<Vector2>("Offset", Vector2(x, 0.0f));
        properties.Set<std::string>("Label", name);
        return Find<MenuWidget>(m_ui.CreateComponent(properties));
    }

    // The activation event is the name plus "Chosen", so "Open" fires "OpenChosen", matching what
    // the constructor listens for. No offset is set because the menu docks its items.
    ButtonWidget* AddItem(const std::string& name, int menu)
    {
        NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_BUTTON, name, menu);
        properties.Set<Vector2>("Size", Vector2(100.0f, 20.0f));
        properties.Set<std::string>("OnActivationEventName", name + "Chosen");
        return Find<ButtonWidget>(m_ui.CreateComponent(properties));
    }

    // Uses the centre of the widget's bounds truncated to ints; for example a centre of (150.5,
    // 112.0) becomes (150, 112). BeginFrame is where the tests expect hover, focus and menu
    // switching to take effect.
    void PointAt(const BaseWidget& widget)
    {
        const Vector2 center = widget.GetBounds().GetCenter();
        m_input.pointer = IntVector2(static_cast<int>(center.x), static_cast<int>(center.y));
        m_ui.BeginFrame();
    }

    // The third argument is always 0 here; the return value is ignored by Click.
    bool Send(int kind, int code) { return m_input.ProcessInputEvent(kind, code, 0); }

    // A press and a release of the left button where the pointer is, with the frame's update after it.
    void Click()
    {
        // The press comes before the release, and the root Update runs after both, because the
        // open and close results are checked only after that update.
        Send(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
        Send(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON);
        GetRoot().Update();
    }

    // Declared before the raw widget pointers and constructed before the fixture body runs, so
    // routing exists when the widgets are created.
    MenuPointerInput m_input;
    EventRecorder m_recorder;
    // These are plain non-owning pointers filled in by Find; the fixture never deletes them.
    MenuBarWidget* m_bar = nullptr;
    MenuWidget* m_file = nullptr;
    MenuWidget* m_edit = nullptr;
    MenuWidget* m_more = nullptr;
    ButtonWidget* m_open = nullptr;
};

} // namespace

// The menu's children may both grow and shrink it, while the bar's children may only grow it.
TEST(MenuClassDefaults, AddIsSubMenuAndMenuPropertiesWithTheirResizeBehaviours)
{
    const WidgetClassDefaults& menu = ClassDefaultsOf("MenuWidget");
    UIChildResizeBehavior behavior = CHILD_RESIZE_DENY;
    ASSERT_EQ(menu.defaults.Get("ChildResizeBehavior", behavior), PROPERTY_FETCH_OK);
    EXPECT_EQ(behavior, CHILD_RESIZE_GROW_AND_SHRINK);
    const UIPropertyDefinitionBase* subMenu = FindUIPropertyDefinition(GetPropertyId("IsSubMenu"));
    ASSERT_NE(subMenu, nullptr);
    EXPECT_EQ(subMenu->category, "Menu");
    EXPECT_EQ(subMenu->actionFlags, 1u);

    const WidgetClassDefaults& bar = ClassDefaultsOf("MenuBarWidget");
    ASSERT_EQ(bar.defaults.Get("ChildResizeBehavior", behavior), PROPERTY_FETCH_OK);
    EXPECT_EQ(behavior, CHILD_RESIZE_GROW_ONLY);
    const UIPropertyDefinitionBase* lines = FindUIPropertyDefinition(GetPropertyId("MenuProperties"));
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->description, "Menu Properties for child Menus");
    // MenuProperties is handled as a line set, through the line-set callback rather than a single
    // value.
    EXPECT_EQ(lines->callbackFlags, CALLBACK_PROPERTY_LINE_SET);
}

TEST(Menus, AreATitleButtonAndAHiddenPopupNamedAfterThem)
{
    ConsoleCapture console;
    // A menu with no parent still builds two internal children named from it, name + "Button" and
    // name + "Popup", and the button's event names are derived the same way: "File" gives
    // "SelectedFileMenuEvent".
    MenuPointer menu(new MenuWidget("File", nullptr));
    ASSERT_EQ(NamesOf(menu->GetInternalChildList()), (std::vector<std::string>{"FileButton", "FilePopup"}));
    ButtonWidget* button = menu->GetButton();
    EXPECT_EQ(Resolve<std::string>(*button, "OnSelectionEventName"), "SelectedFileMenuEvent");
    EXPECT_EQ(Resolve<std::string>(*button, "OnActivationEventName"), "ActivationFileMenuEvent");
    GroupWidget* popup = menu->GetPopup();
    EXPECT_FALSE(Resolve<bool>(*popup, "AbleToBeVisible"));
    EXPECT_FALSE(Resolve<bool>(*popup, "Virtual"));
    // The popup is flagged as not sized, which lets the menu keep its button's size in the
    // open-below test.
    EXPECT_TRUE(popup->GetInternalChildFlags() & INTERNAL_CHILD_NOT_SIZED);
    EXPECT_FALSE(menu->IsOpen());

    // Show alone does not reveal the popup; only the button's selection event does, and each
    // firing toggles the open state.
    menu->Show();
    EXPECT_FALSE(popup->IsVisible()) << "the popup waits for the button";
    NamedProperties none;
    // The event is fired straight through the event system with no input at all, which shows the
    // toggle is driven by the event name alone.
    VornEventSystem::GetInstance().FireEvent("SelectedFileMenuEvent", none);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(popup->IsVisible());
    VornEventSystem::GetInstance().FireEvent("SelectedFileMenuEvent", none);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(popup->IsVisible());
}

TEST(Menus, WithTheSameNameToggleTogether)
{
    ConsoleCapture console;
    // Both menus listen to the same name-derived event, so a single firing opens every menu with
    // that name, not just one instance.
    MenuPointer first(new MenuWidget("Same", nullptr));
    MenuPointer second(new MenuWidget("Same", nullptr));
    first->Show();
    second->Show();
    NamedProperties none;
    VornEventSystem::GetInstance().FireEvent("SelectedSameMenuEvent", none);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_TRUE(second->IsOpen());
}

TEST(Menus, TakeOnlyMenusAndButtons)
{
    ConsoleCapture console;
    MenuPointer menu(new MenuWidget("File", nullptr));
    WidgetPointer<LabelWidget> label(new LabelWidget("Caption", nullptr));
    // The menu rejects the label in AddDynamicChild, and the popup stays empty afterwards, so a
    // refused child is never left attached.
    const VornException failure = CatchVornFailure([&] { menu->AddDynamicChild(label.get()); });
    EXPECT_EQ(failure.m_message,
              "Widget Caption is of type Label; only MenuWidgets and ButtonWidgets can parent to a MenuWidget.");
    EXPECT_EQ(std::string(failure.m_file), std::string("MenuWidget.cpp"));
    EXPECT_TRUE(menu->GetPopup()->GetExternalChildren().empty());

    WidgetPointer<MenuBarWidget> bar(new MenuBarWidget("Bar", nullptr));
    // The bar, by contrast, makes its check in InitializeDynamicChild; ConditionLine builds the
    // expected trailing line naming the failed condition.
    const VornException barFailure = CatchVornFailure([&] { bar->InitializeDynamicChild(label.get()); });
    EXPECT_EQ(barFailure.m_caption, "MenuBarWidget::InitializeDynamicChild");
    EXPECT_EQ(barFailure.m_message, "Only MenuWidgets can be added to MenuBarWidgets.\n" + ConditionLine("menuWidget"));
}

TEST_F(MenuBars, DockItemsAndSubMenusAtTheTopOfThePopupInTheOrderAdded)
{
    // Items and sub-menus are moved into the popup in the order they were added, and the menu
    // keeps no external children of its own.
    EXPECT_EQ(NamesOf(m_file->GetPopup()->GetExternalChildren()), (std::vector<std::string>{"Open", "Close"}));
    EXPECT_EQ(NamesOf(m_edit->GetPopup()->GetExternalChildren()), (std::vector<std::string>{"Undo", "More"}));
    EXPECT_TRUE(m_file->GetExternalChildren().empty());
    EXPECT_EQ(m_open->GetParent(), m_file->GetPopup());
    EXPECT_EQ(Resolve<UIDockingStyle>(*m_open, "DockingStyle"), DOCKING_STYLE_TOP);
    // ResizeToFitText is read from the item's label, not from the button itself.
    EXPECT_TRUE(Resolve<bool>(*m_open->GetLabel(), "ResizeToFitText")) << "passed on to the label";
    EXPECT_TRUE(Resolve<bool>(*m_more, "IsSubMenu"));
    EXPECT_EQ(Resolve<UIDockingStyle>(*m_more, "DockingStyle"), DOCKING_STYLE_TOP);
    EXPECT_FALSE(Resolve<bool>(*m_file, "IsSubMenu"));
}

TEST_F(MenuBars, OpenBelowTheTitleWithTheLeftEdgesAlignedAndTheMenuKeepingItsButtonsSize)
{
    PointAt(*m_file->GetButton());
    Click();
    ASSERT_TRUE(m_file->IsOpen());
    const AABB2 menu = m_file->GetBounds();
    const AABB2 popup = m_file->GetPopup()->GetBounds();
    // The popup's left edge matches the menu's and its top sits at the menu's bottom, so y grows
    // downward here.
    EXPECT_EQ(popup.minX, menu.minX);
    EXPECT_EQ(popup.minY, menu.maxY);
    // The menu's own bounds stay at the button's size, yet ContainsPoint also covers the open
    // popup's centre, so hit-testing spans title and popup.
    EXPECT_EQ(menu.GetSize(), m_file->GetButton()->GetBounds().GetSize());
    // Two items at 20 each give the minimum of 40.
    EXPECT_GE(popup.GetSize().y, 40.0f) << "the popup grows to hold both items";
    EXPECT_TRUE(m_file->ContainsPoint(popup.GetCenter()));
    // The first item docked at the top starts exactly one top padding below the popup's top.
    EXPECT_EQ(m_open->GetBounds().minY, popup.minY + Resolve<float>(*m_file->GetPopup(), "InteriorPaddingTop"));
}

TEST_F(MenuBars, OpenOnAClickOnTheTitleAndCloseOnTheNext)
{
    PointAt(*m_file->GetButton());
    // Hovering the title gives the menu focus before any click.
    EXPECT_TRUE(m_file->HasFocus());
    Click();
    EXPECT_TRUE(m_file->IsOpen());
    EXPECT_TRUE(m_bar->IsChildMenuOpen());
    // A click on the title of an open menu closes it, and the third click opens it again.
    Click();
    EXPECT_FALSE(m_file->IsOpen());
    EXPECT_FALSE(m_file->GetPopup()->IsVisible());
    Click();
    EXPECT_TRUE(m_file->IsOpen());
}

TEST_F(MenuBars, RunAnItemsEventAndCloseWhenTheItemIsReleased)
{
    PointAt(*m_file->GetButton());
    Click();
    ASSERT_TRUE(m_file->IsOpen());
    // Moving onto an item of the open menu leaves the menu open and gives the item focus.
    PointAt(*m_open);
    EXPECT_TRUE(m_open->HasFocus());
    EXPECT_TRUE(m_file->IsOpen());
    Click();
    // Only OpenChosen is recorded; the release both runs the item's event and closes the menu, so
    // the bar reports no open child.
    EXPECT_EQ(m_recorder.GetNames(), std::vector<std::string>{"OpenChosen"});
    EXPECT_FALSE(m_file->IsOpen());
    EXPECT_FALSE(m_bar->IsChildMenuOpen());
    EXPECT_FALSE(m_file->GetPopup()->IsVisible());

    PointAt(*m_file->GetButton());
    Click();
    EXPECT_TRUE(m_file->IsOpen()) << "a menu closed by an item opens again on the next click";
}

TEST_F(MenuBars, StayOpenWhenThePointerLeavesAndSwitchWhenItReachesAnotherMenu)
{
    PointAt(*m_file->GetButton());
    Click();
    // The point (650, 450) lies off the bar and its menus; an open menu keeps both its open state
    // and the focus there.
    m_input.pointer = IntVector2(650, 450);
    m_ui.BeginFrame();
    EXPECT_TRUE(m_file->IsOpen());
    EXPECT_TRUE(m_file->HasFocus());

    // With File open, merely hovering Edit's title switches menus without a click, and the bar's
    // focused child follows.
    PointAt(*m_edit->GetButton());
    EXPECT_FALSE(m_file->IsOpen());
    EXPECT_TRUE(m_edit->IsOpen());
    EXPECT_EQ(m_bar->GetFocusedChild(), m_edit);
    // The update between the two hovers lets the switch settle before the pointer returns to File,
    // which switches back.
    GetRoot().Update();
    PointAt(*m_file->GetButton());
    EXPECT_TRUE(m_file->IsOpen());
    EXPECT_FALSE(m_edit->IsOpen());
}

TEST_F(MenuBars, LoseTheFocusWhenThePointerLeavesAClosedMenu)
{
    PointAt(*m_file->GetButton());
    EXPECT_EQ(m_bar->GetFocusedChild(), m_file);
    // A closed menu drops the focus when the pointer leaves, leaving the bar with no focused
    // child.
    m_input.pointer = IntVector2(650, 450);
    m_ui.BeginFrame();
    EXPECT_FALSE(m_file->HasFocus());
    EXPECT_EQ(m_bar->GetFocusedChild(), nullptr);
}

// The press opens the sub-menu; its release, taken by the sub-menu's title, leaves both open, and so does
// the pointer on the sub-menu's popup, which hangs outside the outer one. A click on its item closes both.
TEST_F(MenuBars, OpenASubMenuBelowItsEntryInsideTheOpenPopupThatStaysOpenUntilItsItemIsChosen)
{
    PointAt(*m_edit->GetButton());
    Click();
    ASSERT_TRUE(m_edit->IsOpen());
    PointAt(*m_more->GetButton());
    EXPECT_TRUE(m_more->HasFocus());
    // Only the press is sent here, because the sub-menu opens on the press while the outer menu
    // stays open.
    Send(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON);
    GetRoot().Update();
    EXPECT_TRUE(m_more->IsOpen());
    EXPECT_TRUE(m_edit->IsOpen());
    // The sub-menu's popup hangs under its own title, aligned on the left edge, just as a
    // top-level menu does.
    EXPECT_EQ(m_more->GetPopup()->GetBounds().minY, m_more->GetBounds().maxY);
    EXPECT_EQ(m_more->GetPopup()->GetBounds().minX, m_more->GetBounds().minX);

    Send(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON);
    GetRoot().Update();
    EXPECT_TRUE(m_edit->IsOpen());
    ASSERT_TRUE(m_more->IsOpen());
    // Redo is the only entry in More's popup, so front() is that item.
    const BaseWidget* redo = m_more->GetPopup()->GetExternalChildren().front();
    ASSERT_GE(redo->GetBounds().minY, m_edit->GetPopup()->GetBounds().maxY) << "below the outer popup";
    PointAt(*redo);
    EXPECT_TRUE(m_edit->IsOpen());
    EXPECT_TRUE(m_more->IsOpen());
    EXPECT_TRUE(redo->HasFocus());

    // One click on the inner item records RedoChosen and closes both the sub-menu and the outer
    // menu.
    Click();
    EXPECT_EQ(m_recorder.GetNames(), std::vector<std::string>{"RedoChosen"});
    EXPECT_FALSE(m_more->IsOpen());
    EXPECT_FALSE(m_edit->IsOpen());
}

// Hiding an open menu closes it, whether it has the focus or not: shown again with its window, it stays
// closed.
TEST_F(MenuBars, CloseWhenHiddenAndStayClosedWhenShownAgain)
{
    PointAt(*m_file->GetButton());
    Click();
    ASSERT_TRUE(m_file->IsOpen());
    // Hide returns true when it actually hid the menu, and it also clears AbleToBeVisible on the
    // popup.
    EXPECT_TRUE(m_file->Hide());
    EXPECT_FALSE(m_file->IsOpen());
    EXPECT_FALSE(Resolve<bool>(*m_file->GetPopup(), "AbleToBeVisible"));
    EXPECT_FALSE(m_file->Hide()) << "already hiding";

    // After Show and an update, the pointer still rests on File's title from the first PointAt, so
    // Click reaches it without another PointAt.
    m_file->Show();
    GetRoot().Update();
    EXPECT_FALSE(m_file->GetPopup()->IsVisible());
    Click();
    EXPECT_TRUE(m_file->IsOpen()) << "the next click on its title opens it";
    EXPECT_TRUE(m_file->GetPopup()->IsVisible());
}

TEST_F(MenuBars, CloseWithTheirWindowAndStayClosedWhenItShowsAgain)
{
    PointAt(*m_file->GetButton());
    Click();
    ASSERT_TRUE(m_file->IsOpen());
    // The bar's parent is the window made in the fixture.
    BaseWidget* window = m_bar->GetParent();
    ASSERT_NE(window, nullptr);
    m_input.pointer = IntVector2(650, 450);
    m_ui.BeginFrame();
    ASSERT_TRUE(m_file->IsOpen()) << "the pointer away leaves an open menu open";
    // Each visibility change is followed by an update; after the window is hidden and shown again,
    // the menu is closed and its popup is hidden.
    window->Hide();
    GetRoot().Update();
    window->Show();
    GetRoot().Update();
    EXPECT_FALSE(m_file->IsOpen());
    EXPECT_FALSE(m_file->GetPopup()->IsVisible());
}

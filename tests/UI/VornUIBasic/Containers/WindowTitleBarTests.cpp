// A window's title bar: made when first asked for, it reads the window's name unless the window gives a
// label; the window's children move into a children group, and children made later go there too.
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The fixture adds only a look-up that dereferences what Find returns, so callers pass handles of
// windows they have just made.
class WindowTitleBar : public UIModuleTest
{
protected:
    WindowWidget& Window(int handle) { return *Find<WindowWidget>(handle); }
};

} // namespace

TEST_F(WindowTitleBar, MovesTheChildrenIntoAGroupAndReadsTheWindowsName)
{
    // Both children exist before the title bar is turned on, so this test checks that children
    // already present are moved into the group.
    const int options = Create(UI_WIDGET_TYPE_WINDOW, "Options");
    const int first = Create(UI_WIDGET_TYPE_GROUP, "First", options);
    const int second = Create(UI_WIDGET_TYPE_GROUP, "Second", options);
    WindowWidget& window = Window(options);

    // Turning the bar on is what makes both the bar and the children group here.
    SetOne<bool>(window, "WindowShowTitleBar", true);

    LabelWidget* bar = window.GetTitleBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetName(), "OptionsTitleBar");
    EXPECT_EQ(Resolve<std::string>(*bar, "Label"), "Options");
    // The bar is the window's only internal child, while the group becomes its only external
    // child.
    EXPECT_EQ(window.GetInternalChildList(), BaseWidget::WidgetList{bar});
    GroupWidget* group = window.GetChildrenGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), "OptionsChildrenGroup");
    EXPECT_EQ(NamesOf(window.GetExternalChildren()), std::vector<std::string>{"OptionsChildrenGroup"});
    EXPECT_EQ(NamesOf(group->GetExternalChildren()), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Find(first)->GetParent(), group);
    EXPECT_EQ(Find(second)->GetParent(), group);
    // The bar docks at the top and the group fills what is left below it.
    EXPECT_EQ(Resolve<UIDockingStyle>(*group, "DockingStyle"), DOCKING_STYLE_FILL);
    EXPECT_EQ(Resolve<UIDockingStyle>(*bar, "DockingStyle"), DOCKING_STYLE_TOP);

    // Turning the bar off keeps both widgets and only marks the bar as unable to be visible.
    SetOne<bool>(window, "WindowShowTitleBar", false);
    EXPECT_FALSE(Resolve<bool>(*bar, "AbleToBeVisible"));
    EXPECT_EQ(window.GetChildrenGroup(), group) << "the group stays";
}

// The label is read once, when the bar is made.
TEST_F(WindowTitleBar, ShowsTheWindowsLabelAsItWasWhenTheBarWasMade)
{
    const int options = Create(UI_WIDGET_TYPE_WINDOW, "Options");
    WindowWidget& window = Window(options);
    // The label is set before the bar is turned on, because the bar reads it only when it is made.
    SetOne<std::string>(window, "WindowTitleBarLabel", "Settings");
    SetOne<bool>(window, "WindowShowTitleBar", true);

    // This change comes after the bar was made, so the bar still reads "Settings".
    SetOne<std::string>(window, "WindowTitleBarLabel", "Other");

    EXPECT_EQ(Resolve<std::string>(*window.GetTitleBar(), "Label"), "Settings");
}

// Children made, removed and deleted afterwards are the group's.
TEST_F(WindowTitleBar, LaterChildrenGoIntoTheGroup)
{
    const int options = Create(UI_WIDGET_TYPE_WINDOW, "Options");
    WindowWidget& window = Window(options);
    // The bar is turned on before any child exists, so both children below are made while the
    // group is already there.
    SetOne<bool>(window, "WindowShowTitleBar", true);

    const int later = Create(UI_WIDGET_TYPE_GROUP, "Later", options);
    Create(UI_WIDGET_TYPE_GROUP, "Other", options);
    EXPECT_EQ(Find(later)->GetParent(), window.GetChildrenGroup());
    EXPECT_EQ(NamesOf(window.GetChildrenGroup()->GetExternalChildren()), (std::vector<std::string>{"Later", "Other"}));

    // The name is given in lower case yet still removes "Later", so this deletion matches names
    // regardless of case.
    window.DeleteChildren("later");
    EXPECT_EQ(Find(later), nullptr);
    EXPECT_EQ(NamesOf(window.GetChildrenGroup()->GetExternalChildren()), std::vector<std::string>{"Other"});

    // Deleting the window also removes the group and the child still inside it, so neither name is
    // found afterwards.
    m_ui.DeleteWidget(options);
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("Other"), nullptr);
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("OptionsChildrenGroup"), nullptr);
}

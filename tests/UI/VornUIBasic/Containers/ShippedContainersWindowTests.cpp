// The shipped containers demo window (data/Global/UI/Containers.Layout.xml) made as the console makes it, with
// no error on the way: its tab view's three pages with two buttons in the strip and the Notes button as the
// third, switching by each, and its two rollups, the plain one folded and the scrolling one open, keeping its
// own size over its twenty rows.
#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Containers/RollupWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Containers/TabViewWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class ShippedContainersWindow : public UIModuleTest
{
protected:
    ShippedContainersWindow() : m_repository(std::filesystem::current_path().parent_path().string()) {}

    void OpenWindow()
    {
        m_window = OpenShippedWindow("Global/UI/Containers.Layout.xml", "ContainersDemoWindow");
        ASSERT_NE(m_window, -1);
    }

    WorkingFolderChange m_repository;
    int m_window = -1;
};

} // namespace

TEST_F(ShippedContainersWindow, SwitchesItsThreePagesByTheStripButtonsAndTheNotesButton)
{
    OpenWindow();
    EXPECT_FALSE(m_console.Contains("ERROR")) << m_console.GetAllText();
    TabViewWidget& tabs = Named<TabViewWidget>("ContainersDemoTabs");
    std::vector<std::string> pages;
    for (const BaseWidget* page : tabs.GetTabs()) {
        pages.push_back(page->GetName());
    }
    ASSERT_EQ(pages, (std::vector<std::string>{"Rollups", "Text", "Notes"}));
    ASSERT_EQ(tabs.GetTabButtons().size(), 3u);
    EXPECT_EQ(NamesOf(Named<ContainerWidget>("ContainersDemoTabStrip").GetExternalChildren()),
              (std::vector<std::string>{"Rollups", "Text"}));
    EXPECT_EQ(tabs.GetTabButtons()[2], &Named<ActivatableWidget>("ContainersDemoNotesButton"));
    EXPECT_EQ(tabs.GetActiveTabIndex(), 0);

    for (int index : {1, 2, 0}) {
        tabs.GetTabButtons()[index]->Activate(false, false);
        m_ui.BeginFrame();
        m_ui.EndFrame();
        EXPECT_EQ(tabs.GetActiveTabIndex(), index);
        for (int page = 0; page < 3; ++page) {
            EXPECT_EQ(tabs.GetTabs()[page]->IsVisible(), page == index) << index << " " << page;
        }
    }
}

TEST_F(ShippedContainersWindow, HoldsAFoldedPlainRollupAndAnOpenOneScrollingItsTwentyRows)
{
    OpenWindow();
    RollupWidget& plain = Named<RollupWidget>("ContainersDemoPlainRollup");
    EXPECT_TRUE(plain.IsRolledUp());
    RollupWidget& scrolling = Named<RollupWidget>("ContainersDemoScrollingRollup");
    EXPECT_FALSE(scrolling.IsRolledUp());
    auto* region = dynamic_cast<ScrollableRegionWidget*>(scrolling.GetRegion());
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->GetCanvas().GetExternalChildren().size(), 20u);
    EXPECT_EQ(region->ComputeDesiredSize(), Vector2(250, 160)) << "its own size, whatever it holds";
    EXPECT_GT(region->GetCanvas().ComputeDesiredSize().y, 20 * 26.0f);

    NamedProperties none;
    VornEventSystem::GetInstance().FireEvent(plain.GetToggleEventName(), none);
    EXPECT_TRUE(Named<BaseWidget>("ContainersDemoPlainLine1").IsVisible());
}

// A widget a composite makes is one of its parts and goes only with it: "UIB.DeleteWidget" of a part is
// refused with a red line naming the composite, and the composite goes on working with every part it made.
// Every composite kind is made and each of its parts asked to go by console line; then the tree runs frames
// (updated and drawn), lays out, restyles and is torn down. The parts are the widgets that came with the
// composite: whatever one makes must be marked as its part. Run under AddressSanitizer, a part freed under
// its owner is read in one of those steps. A part that goes with the container it stands in (a tab view's
// button in another group) leaves its composite working without it.
#include "UI/VornUIBasic/Containers/TabViewWidget.h"
#include "UI/VornUIBasic/DataSources/TableTestData.h"
#include "UI/VornUIBasic/Editors/VornUIBasicEditor.h"
#include "UI/VornUIBasic/Views/LegendWidget.h"
#include "UI/VornUIBasic/Views/TableWidget.h"
#include "UI/VornUIBasic/Views/TreeViewWidget.h"
#include "UI/VornUIBasic/Widgets/RecordingRenderer.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"
#include "support/ConsoleLine.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* PARTS_TABLE_HEADER = "<TableHeader Name='Crew'><Output><DisplayColumn Name='Name'/>"
                                           "<DisplayColumn Name='Score'/></Output></TableHeader>";

// The outermost composite the widget is a part of; null for a widget that is nobody's part.
const BaseWidget* OutermostOwnerOf(const BaseWidget& widget)
{
    const BaseWidget* owner = widget.GetPartOwner();
    while (owner && owner->GetPartOwner()) {
        owner = owner->GetPartOwner();
    }
    return owner;
}

class CompositeParts : public UIModuleTest
{
protected:
    CompositeParts()
    {
        m_tableData = std::make_unique<TableTestData>(std::vector<TableTestRow>{{"Ann", 3, 1.5f}, {"Bob", 5, 2.0f}});
        XMLNode root = ParseXML(PARTS_TABLE_HEADER);
        m_tableHeader = std::make_unique<TableHeader>(root);
        XMLNode::DeleteNodeContent(root);
        m_tableHeader->m_tableData = &m_tableData->data;
    }
    // The widgets go while the header they show is still there.
    ~CompositeParts() override { GetRoot().DeleteChildren(""); }

    // Every live part whose outermost composite is the widget, oldest first.
    static std::vector<BaseWidget*> PartsOf(const BaseWidget& composite)
    {
        std::vector<BaseWidget*> parts;
        for (BaseWidget* widget : BaseWidget::GetLiveInstances()) {
            if (OutermostOwnerOf(*widget) == &composite) {
                parts.push_back(widget);
            }
        }
        return parts;
    }

    int MakeOfType(UIWidgetType type, const std::string& name)
    {
        NamedProperties properties = MakeWidgetProperties(type, name);
        properties.Set<Vector2>("Size", Vector2(300.0f, 200.0f));
        return m_ui.CreateComponent(properties);
    }

    int MakeTable()
    {
        const int handle = MakeOfType(UI_WIDGET_TYPE_TABLE, "PartsTable");
        SetOne<TableHeader*>(*Find(handle), "TableHeader", m_tableHeader.get());
        return handle;
    }

    // Two pages whose buttons the tab view makes in a group of the root window.
    int MakeTabView()
    {
        m_tabStrip = Create(UI_WIDGET_TYPE_GROUP, "PartsTabStrip");
        NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_TAB_VIEW, "PartsTabs");
        properties.Set<std::string>("TabViewButtonContainerName", "PartsTabStrip");
        const int tabs = m_ui.CreateComponent(properties);
        Create(UI_WIDGET_TYPE_GROUP, "PartsPageOne", tabs);
        Create(UI_WIDGET_TYPE_GROUP, "PartsPageTwo", tabs);
        return tabs;
    }

    int MakeTreeView()
    {
        const int tree = MakeOfType(UI_WIDGET_TYPE_TREE_VIEW, "PartsTree");
        Create(UI_WIDGET_TYPE_LABEL, "PartsTreeRow", tree);
        return tree;
    }

    int MakeLegend()
    {
        const int legend = MakeOfType(UI_WIDGET_TYPE_LEGEND, "PartsLegend");
        Find<LegendWidget>(legend)->AddEntry("7", "Seven", Rgba(255, 0, 0, 255));
        return legend;
    }

    // The property editor's dialog, with its groups and lines.
    int MakePropertyEditor()
    {
        m_ui.GetEditor()->ConstructorPropertyEditor();
        return m_ui.GetEditor()->GetDialog()->GetHandle();
    }

    RecordingRenderer m_renderer;
    int m_tabStrip = -1;
    std::unique_ptr<TableTestData> m_tableData;
    std::unique_ptr<TableHeader> m_tableHeader;
};

struct CompositeKind
{
    std::string label;
    std::function<int()> make;
    // What the test makes beside the composite: the container of a tab view's buttons, its pages, a tree's row.
    std::vector<std::string> madeByTheTest;
};

bool IsIn(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

TEST_F(CompositeParts, EveryPartOfEveryCompositeIsRefusedAloneAndGoesWithItsComposite)
{
    std::vector<CompositeKind> kinds;
    for (int type = UI_WIDGET_TYPE_BUTTON; type <= UI_WIDGET_TYPE_GALLERY; ++type) {
        const std::string name = std::string("Parts") + GetUIWidgetTypeName(static_cast<UIWidgetType>(type));
        kinds.push_back({name, [this, type, name] { return MakeOfType(static_cast<UIWidgetType>(type), name); }, {}});
    }
    kinds.push_back({"a table with a header", [this] { return MakeTable(); }, {}});
    kinds.push_back({"a tab view with two pages",
                     [this] { return MakeTabView(); },
                     {"PartsTabStrip", "PartsPageOne", "PartsPageTwo"}});
    kinds.push_back({"a tree view with a row", [this] { return MakeTreeView(); }, {"PartsTreeRow"}});
    kinds.push_back({"a legend with an entry", [this] { return MakeLegend(); }, {}});
    kinds.push_back({"the property editor", [this] { return MakePropertyEditor(); }, {}});

    std::vector<int> composites;
    // Each composite's parts, by handle, in the order of the composites.
    std::vector<std::vector<UIHandle>> partsMade;
    int partsTried = 0;
    for (const CompositeKind& kind : kinds) {
        const std::vector<BaseWidget*> before(BaseWidget::GetLiveInstances().begin(),
                                              BaseWidget::GetLiveInstances().end());
        const int handle = kind.make();
        ASSERT_NE(Find(handle), nullptr) << kind.label;
        composites.push_back(handle);
        RunFrames(2);
        const BaseWidget& composite = *Find(handle);
        // The tab view's buttons are named after their pages: they are told apart by their parent.
        std::vector<BaseWidget*> parts;
        for (BaseWidget* widget : BaseWidget::GetLiveInstances()) {
            const bool madeByTheTest =
                IsIn(kind.madeByTheTest, widget->GetName()) && widget->GetParent() != Find(m_tabStrip);
            if (widget == &composite || madeByTheTest ||
                std::find(before.begin(), before.end(), widget) != before.end()) {
                continue;
            }
            if (OutermostOwnerOf(*widget) == &composite) {
                parts.push_back(widget);
            } else {
                ADD_FAILURE() << kind.label << " made " << widget->GetName() << " but does not own it as a part";
            }
        }
        for (BaseWidget* part : parts) {
            const UIHandle partHandle = part->GetHandle();
            const std::string partName = part->GetName();
            const std::string ownerName = part->GetPartOwner()->GetName();
            Run("UIB.DeleteWidget " + std::to_string(partHandle));
            EXPECT_EQ(Find(partHandle), part) << kind.label << ": " << partName;
            EXPECT_EQ(m_console.GetAllText(), "ERROR: " + partName + " is a part of " + ownerName + "; delete " +
                                                  composite.GetName() + " instead.\n")
                << kind.label;
            ++partsTried;
            RunFrames(1);
        }
        EXPECT_EQ(PartsOf(composite).size(), parts.size()) << kind.label;
        partsMade.emplace_back();
        for (const BaseWidget* part : parts) {
            partsMade.back().push_back(part->GetHandle());
        }
    }
    EXPECT_GT(partsTried, 100) << "the kinds above make well over a hundred parts between them";

    GetRoot().MarkLayoutDirty();
    GetRoot().CheckBounds();
    for (int handle : composites) {
        BaseWidget& composite = *Find(handle);
        composite.SetStyle(composite.GetStyle());
    }
    RunFrames(2);
    for (size_t index = 0; index < composites.size(); ++index) {
        const int handle = composites[index];
        ASSERT_NE(Find(handle), nullptr);
        const std::vector<UIHandle>& parts = partsMade[index];
        Run("UIB.DeleteWidget " + std::to_string(handle));
        for (UIHandle part : parts) {
            EXPECT_EQ(FindLiveWidgetByHandle(part), nullptr)
                << FindLiveWidgetByHandle(part)->GetName() << " outlived its composite " << handle;
        }
    }
    RunFrames(1);
}

// The three lines once left an edit line holding its freed label.
TEST_F(CompositeParts, AnEditLinesLabelStaysUntilTheEditLineGoes)
{
    Run("UIB.CreateWidgetFromProperties Editline Entry");
    Run("UIB.DeleteWidget EntryLabel");
    EXPECT_EQ(m_console.GetAllText(), "ERROR: EntryLabel is a part of Entry; delete Entry instead.\n");
    ASSERT_NE(VornUIBasic::FindWidgetByNameOrHandle("EntryLabel"), nullptr);
    RunFrames(2);
    Run("UIB.DeleteWidget Entry");
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("Entry"), nullptr);
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("EntryLabel"), nullptr);
    RunFrames(1);
}

// A part of a part names the composite it belongs to and the outermost one to delete.
TEST_F(CompositeParts, APartOfAPartNamesItsOwnerAndTheOutermostComposite)
{
    Create(UI_WIDGET_TYPE_CHECKBOX, "Agree");
    Run("UIB.DeleteWidget AgreeButtonLabel");
    EXPECT_EQ(m_console.GetAllText(), "ERROR: AgreeButtonLabel is a part of AgreeButton; delete Agree instead.\n");
}

// Deleting the group that holds a tab view's own buttons takes them along; the tab view then switches its
// pages without them. The layout is the one that once had the tab view read its freed buttons.
TEST_F(CompositeParts, ATabViewWorksOnWhenTheGroupHoldingItsButtonsGoes)
{
    AddLayout({"<Widget WidgetName='S' widgetType='Group'/>",
               "<Widget WidgetName='V' widgetType='TabView'><TabViewButtonContainerName value='S'/>"
               "<Widget WidgetName='P' widgetType='Group'/><Widget WidgetName='Q' widgetType='Group'/></Widget>"});
    for (const char* name : {"S", "V"}) {
        NamedProperties properties;
        properties.Set<std::string>("WidgetDefinitionName", name);
        ASSERT_NE(m_ui.CreateWidgetFromDefinition(properties), -1) << name;
    }
    auto& tabs = Named<TabViewWidget>("V");
    ASSERT_EQ(tabs.GetTabButtons().size(), 2u);
    RunFrames(1);

    Run("UIB.DeleteWidget S");
    RunFrames(1);
    EXPECT_EQ(tabs.GetTabButtons(), (std::vector<ActivatableWidget*>{nullptr, nullptr}));

    Run("UIB.SetDefaultProperty V TabViewActiveTabIndex 1");
    RunFrames(1);
    EXPECT_EQ(tabs.GetActiveTabIndex(), 1);
    EXPECT_TRUE(Named<BaseWidget>("Q").IsVisible());
    EXPECT_TRUE(tabs.DeleteTab(0));
    RunFrames(1);
    EXPECT_EQ(tabs.GetTabs(), std::vector<BaseWidget*>{&Named<BaseWidget>("Q")});
    Run("UIB.DeleteWidget V");
    RunFrames(1);
}

// A tab's associated button is no part of the tab view: it may go, and the tab view then selects that tab
// without it. It once restyled the freed button.
TEST_F(CompositeParts, AShippedTabViewSwitchesToATabWhoseAssociatedButtonWent)
{
    const WorkingFolderChange repository(std::filesystem::current_path().parent_path().string());
    ASSERT_NE(OpenShippedWindow("Global/UI/Containers.Layout.xml", "ContainersDemoWindow"), -1);
    Run("UIB.DeleteWidget ContainersDemoNotesButton");
    ASSERT_EQ(VornUIBasic::FindWidgetByNameOrHandle("ContainersDemoNotesButton"), nullptr);
    RunFrames(1);

    Run("UIB.SetDefaultProperty ContainersDemoTabs TabViewActiveTabIndex 2");
    RunFrames(2);
    EXPECT_EQ(Named<TabViewWidget>("ContainersDemoTabs").GetActiveTabIndex(), 2);
    EXPECT_EQ(Named<TabViewWidget>("ContainersDemoTabs").GetTabButtons()[2], nullptr);
    Run("UIB.SetDefaultProperty ContainersDemoTabs TabViewActiveTabIndex 0");
    RunFrames(1);
    EXPECT_EQ(Named<TabViewWidget>("ContainersDemoTabs").GetActiveTabIndex(), 0);
}

// A container asked to delete its children keeps those that are parts of another composite.
TEST_F(CompositeParts, DestroyChildrenKeepsThePartsOfOtherComposites)
{
    MakeTabView();
    Create(UI_WIDGET_TYPE_LABEL, "PartsStripNote", VornUIBasic::FindWidgetByNameOrHandle("PartsTabStrip")->GetHandle());
    Run("UIB.SetDefaultProperty PartsTabStrip DestroyChildren yes");
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("PartsStripNote"), nullptr);
    EXPECT_EQ(Named<TabViewWidget>("PartsTabs").GetTabButtons().size(), 2u);
    for (ActivatableWidget* button : Named<TabViewWidget>("PartsTabs").GetTabButtons()) {
        EXPECT_NE(button, nullptr);
    }
    EXPECT_NE(m_console.GetAllText().find("ERROR: PartsPageOne is a part of PartsTabs; delete PartsTabs instead.\n"),
              std::string::npos);
    RunFrames(1);
}

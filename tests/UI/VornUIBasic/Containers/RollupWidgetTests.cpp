// The rollup: its title bar, button and region, rolling up and down by button, console event and
// RollupStartsUp, the region's content moving both ways when scrolling turns on and off, the region
// properties applied to every new region, widgets made in the title bar, and pulling the rollup away.
#include "UI/VornUIBasic/Containers/LayoutWidget.h"
#include "UI/VornUIBasic/Containers/RollupWidget.h"
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "Core/Interfaces/InputEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The colour that the drag tests expect on the rollup's "Would have undocked" and "Would have
// docked" console lines. Both sides go through ColorText before they are compared.
constexpr Rgba ROLLUP_TEST_BLUE_GREY{128, 128, 255, 255};

// Each test makes its rollup through Create and keeps only the handle. The widget is looked up
// again through Rollup() whenever a test needs it. The fixture also keeps the shared frame's
// pointer position for the length of the test.
class Rollups : public UIModuleTest
{
protected:
    // Puts back the pointer position saved at construction, because the drag test writes it
    // straight into the shared frame.
    ~Rollups() override { UIContext::Get().GetFrame().pointerPosition = m_savedPointer; }

    // Creates a rollup and stores its handle in m_rollup. A later call overwrites the handle, so
    // Rollup(), ContentNames and RegionShown then refer only to the newest rollup.
    RollupWidget& MakeRollup(const std::string& name = "Fold")
    {
        m_rollup = Create(UI_WIDGET_TYPE_ROLLUP, name);
        return Rollup();
    }

    // Finds the rollup by handle on every call and dereferences the result unchecked. It may only
    // be called while the rollup from MakeRollup or CreateComponent still exists.
    RollupWidget& Rollup() { return *Find<RollupWidget>(m_rollup); }

    // Returns the content widgets' names in order. A ScrollableRegionWidget keeps its content on
    // its canvas, not as its own external children, so that case reads the canvas. A plain region
    // is read directly.
    std::vector<std::string> ContentNames()
    {
        ContainerWidget* region = Rollup().GetRegion();
        if (auto* scrolling = dynamic_cast<ScrollableRegionWidget*>(region)) {
            return NamesOf(scrolling->GetCanvas().GetExternalChildren());
        }
        return NamesOf(region->GetExternalChildren());
    }

    // The rolled-up state is checked through the region's resolved AbleToBeVisible property, not
    // through any rollup flag.
    bool RegionShown() { return Resolve<bool>(*Rollup().GetRegion(), "AbleToBeVisible"); }

    // Looks only at the first captured line whose text matches exactly, trailing newline included.
    // It is true only if that line was printed with a colour equal to ROLLUP_TEST_BLUE_GREY. A
    // missing line gives false.
    bool PrintedInBlueGrey(const std::string& text)
    {
        for (const CapturedConsoleLine& line : m_console.lines) {
            if (line.text == text) {
                return line.hasColor && ColorText(line.color) == ColorText(ROLLUP_TEST_BLUE_GREY);
            }
        }
        return false;
    }

    // Handle of the rollup under test; 0 until MakeRollup or CreateComponent sets it.
    int m_rollup = 0;
    // Read when the fixture is built, before any test body moves the pointer.
    Vector2 m_savedPointer = UIContext::Get().GetFrame().pointerPosition;
};

} // namespace

// Each table row must resolve to a definition in category "Rollup" with the listed type, action
// flags and callback flags. The two property-set entries carry no action flags, while the other
// three affect layout.
TEST(RollupClassDefaults, RegisterTheRollupsPropertiesWithLayoutFlagsAndItsGroupDefaults)
{
    struct Row
    {
        const char* name;
        UIPropertyType type;
        uint32_t flags;
        uint32_t callbacks;
    };
    const Row rows[] = {
        {"RollupButtonProperties", PROPERTY_TYPE_PROPERTIES, 0, CALLBACK_PROPERTY_LINE_SET},
        {"RollupRegionProperties", PROPERTY_TYPE_PROPERTIES, 0, CALLBACK_PROPERTY_LINE_SET},
        {"RollupStartsUp", PROPERTY_TYPE_BOOL, PROPERTY_AFFECTS_LAYOUT, CALLBACK_BOOL},
        {"RollupTitleBarDefinition", PROPERTY_TYPE_STRING, PROPERTY_AFFECTS_LAYOUT, CALLBACK_STRING},
        {"RollupIsInternallyScrolling", PROPERTY_TYPE_BOOL, PROPERTY_AFFECTS_LAYOUT, CALLBACK_BOOL},
    };
    for (const Row& row : rows) {
        const UIPropertyDefinitionBase* definition = FindUIPropertyDefinition(GetPropertyId(row.name));
        // ASSERT stops the test at the first missing definition, so the lines below never
        // dereference a null definition.
        ASSERT_NE(definition, nullptr) << row.name;
        EXPECT_EQ(definition->category, "Rollup") << row.name;
        EXPECT_EQ(definition->typeCode, row.type) << row.name;
        EXPECT_EQ(definition->actionFlags, row.flags) << row.name;
        EXPECT_EQ(definition->callbackFlags, row.callbacks) << row.name;
    }
    // The class defaults checked next: transparent, not virtual, starting rolled up, and children
    // allowed to grow and shrink the rollup.
    const WidgetClassDefaults& record = ClassDefaultsOf("RollupWidget");
    bool value = false;
    ASSERT_EQ(record.defaults.Get("Transparent", value), PROPERTY_FETCH_OK);
    EXPECT_TRUE(value);
    ASSERT_EQ(record.defaults.Get("Virtual", value), PROPERTY_FETCH_OK);
    EXPECT_FALSE(value);
    ASSERT_EQ(record.defaults.Get("RollupStartsUp", value), PROPERTY_FETCH_OK);
    EXPECT_TRUE(value);
    // Starts at a value other than the expected one, so a fetch that wrote nothing would fail the
    // check.
    UIChildResizeBehavior resize = CHILD_RESIZE_DENY;
    ASSERT_EQ(record.defaults.Get("ChildResizeBehavior", resize), PROPERTY_FETCH_OK);
    EXPECT_EQ(resize, CHILD_RESIZE_GROW_AND_SHRINK);
}

// RollupStartsUp defaults to true, so a fresh rollup is rolled up. The title bar and the region
// are its internal children, named from the rollup's name plus a suffix. The button is the title
// bar's only external child and fills it.
TEST_F(Rollups, StartRolledUpWithTheTitleBarTheButtonAndAHiddenGroupRegion)
{
    RollupWidget& rollup = MakeRollup();

    EXPECT_TRUE(rollup.IsRolledUp());
    ASSERT_NE(rollup.GetTitleBar(), nullptr);
    EXPECT_EQ(rollup.GetTitleBar()->GetName(), "FoldTitleBar");
    EXPECT_EQ(rollup.GetButton()->GetName(), "FoldButton");
    EXPECT_EQ(rollup.GetRegion()->GetName(), "FoldShowHide");
    EXPECT_EQ(rollup.GetRegion()->GetType(), UI_WIDGET_TYPE_GROUP);
    EXPECT_EQ(NamesOf(rollup.GetInternalChildList()), (std::vector<std::string>{"FoldTitleBar", "FoldShowHide"}));
    EXPECT_EQ(NamesOf(rollup.GetTitleBar()->GetExternalChildren()), std::vector<std::string>{"FoldButton"});
    EXPECT_EQ(rollup.GetButton()->GetParent(), rollup.GetTitleBar()) << "the container that lists it";
    EXPECT_EQ(Resolve<UIDockingStyle>(*rollup.GetTitleBar(), "DockingStyle"), DOCKING_STYLE_TOP);
    EXPECT_EQ(Resolve<UIDockingStyle>(*rollup.GetButton(), "DockingStyle"), DOCKING_STYLE_FILL);
    EXPECT_EQ(Resolve<UIDockingStyle>(*rollup.GetRegion(), "DockingStyle"), DOCKING_STYLE_TOP);
    // The toggle event name embeds the rollup's handle, so each rollup listens for its own event.
    // For example, handle 42 gives "Rollup_42_InternalToggle".
    EXPECT_EQ(Resolve<std::string>(*rollup.GetButton(), "OnActivationEventName"),
              "Rollup_" + std::to_string(rollup.GetHandle()) + "_InternalToggle");
    // Rolled up means the region may not show and is not visible, while the title bar stays
    // visible.
    EXPECT_FALSE(RegionShown());
    EXPECT_FALSE(rollup.GetRegion()->IsVisible());
    EXPECT_TRUE(rollup.GetTitleBar()->IsVisible());
}

// Content created with the rollup as parent lands in the region, so its visibility follows the
// region through both toggles.
TEST_F(Rollups, TheButtonAndTheConsoleEventToggleTheRegion)
{
    RollupWidget& rollup = MakeRollup();
    const int content = Create(UI_WIDGET_TYPE_BUTTON, "Inside", m_rollup);

    rollup.GetButton()->Activate(false, false);
    EXPECT_FALSE(rollup.IsRolledUp());
    EXPECT_TRUE(RegionShown());
    EXPECT_TRUE(Find(content)->IsVisible());

    NamedProperties none;
    // Fired by name through the event system with empty properties. The rollup reacts without its
    // button being touched.
    VornEventSystem::GetInstance().FireEvent(rollup.GetToggleEventName(), none);
    EXPECT_TRUE(rollup.IsRolledUp());
    EXPECT_FALSE(RegionShown());
    EXPECT_FALSE(Find(content)->IsVisible());
}

// Row 1 shows that on a shown rollup, RollupStartsUp = false does not unroll it. Rows 2 and 3 show
// that on a hidden rollup the property decides the state. Each pass deletes its rollup before the
// next pass makes another one named Fold.
TEST_F(Rollups, StartsUpRollsOnlyAHiddenRollup)
{
    struct Row
    {
        bool hidden;
        bool startsUp;
        bool rolledUp;
    };
    const Row rows[] = {{false, false, true}, {true, false, false}, {true, true, true}};
    for (const Row& row : rows) {
        RollupWidget& rollup = MakeRollup();
        if (row.hidden) {
            rollup.Hide();
        }
        SetOne<bool>(rollup, "RollupStartsUp", row.startsUp);
        EXPECT_EQ(rollup.IsRolledUp(), row.rolledUp) << row.hidden << row.startsUp;
        EXPECT_EQ(RegionShown(), !row.rolledUp) << row.hidden << row.startsUp;
        m_ui.DeleteWidget(m_rollup);
    }
}

// Children handed to the rollup never become its external children; they go into the region.
// Turning scrolling on swaps in a ScrollableRegionWidget that keeps the name FoldShowHide and
// moves the content, in order, onto its canvas. Setting scrolling to true a second time keeps that
// same region.
TEST_F(Rollups, ChildrenGoToTheRegionAndMoveInOrderWhenScrollingTurnsOnAndOff)
{
    RollupWidget& rollup = MakeRollup();
    const std::vector<std::string> names{"RowA", "RowB", "RowC"};
    for (const std::string& name : names) {
        Create(UI_WIDGET_TYPE_BUTTON, name, m_rollup);
    }
    EXPECT_TRUE(rollup.GetExternalChildren().empty());
    EXPECT_EQ(ContentNames(), names);

    SetOne<bool>(rollup, "RollupIsInternallyScrolling", true);
    auto* scrolling = dynamic_cast<ScrollableRegionWidget*>(rollup.GetRegion());
    ASSERT_NE(scrolling, nullptr);
    EXPECT_EQ(scrolling->GetName(), "FoldShowHide");
    EXPECT_EQ(ContentNames(), names);
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("RowB")->GetParent(), &scrolling->GetCanvas());
    SetOne<bool>(rollup, "RollupIsInternallyScrolling", true);
    EXPECT_EQ(rollup.GetRegion(), scrolling) << "no second region";

    // RowD is added while scrolling is on. It must still come back, last in order, when the plain
    // group region returns.
    Create(UI_WIDGET_TYPE_BUTTON, "RowD", m_rollup);
    SetOne<bool>(rollup, "RollupIsInternallyScrolling", false);
    EXPECT_EQ(rollup.GetRegion()->GetType(), UI_WIDGET_TYPE_GROUP);
    EXPECT_EQ(ContentNames(), (std::vector<std::string>{"RowA", "RowB", "RowC", "RowD"}));
    EXPECT_EQ(VornUIBasic::FindWidgetByNameOrHandle("RowD")->GetParent(), rollup.GetRegion());
    // The swapped region takes the old one's place in the internal list instead of being added
    // beside it.
    EXPECT_EQ(NamesOf(rollup.GetInternalChildList()), (std::vector<std::string>{"FoldTitleBar", "FoldShowHide"}));

    // The lowercase "rowb" removes RowB, so deleting by name here ignores case.
    rollup.DeleteChildren("rowb");
    EXPECT_EQ(ContentNames(), (std::vector<std::string>{"RowA", "RowC", "RowD"}));
}

// Region properties given once to the rollup are applied again to each region built when scrolling
// toggles. BorderThickness 4 therefore survives both swaps.
TEST_F(Rollups, RegionPropertiesReachEveryNewRegion)
{
    RollupWidget& rollup = MakeRollup();
    PropertyLineSet lines;
    lines.PopulateFromXML(ParseXML("<Set><BorderThickness value='4'/></Set>"));
    NamedProperties properties;
    properties.Set<PropertyLineSet*>("RollupRegionProperties", &lines);
    rollup.SetProperties(properties, false);
    EXPECT_EQ(Resolve<int>(*rollup.GetRegion(), "BorderThickness"), 4);

    for (bool scrolling : {true, false}) {
        SetOne<bool>(rollup, "RollupIsInternallyScrolling", scrolling);
        EXPECT_EQ(Resolve<int>(*rollup.GetRegion(), "BorderThickness"), 4) << scrolling;
    }
    // Deleted here, while the local PropertyLineSet whose address the rollup received is still
    // alive.
    m_ui.DeleteWidget(m_rollup);
}

// Button properties reach only the title button. The region's BorderThickness stays something
// other than 5.
TEST_F(Rollups, ButtonPropertiesReachTheTitleButton)
{
    RollupWidget& rollup = MakeRollup();
    PropertyLineSet lines;
    lines.PopulateFromXML(ParseXML("<Set><BorderThickness value='5'/></Set>"));
    NamedProperties properties;
    properties.Set<PropertyLineSet*>("RollupButtonProperties", &lines);
    rollup.SetProperties(properties, false);

    EXPECT_EQ(Resolve<int>(*rollup.GetButton(), "BorderThickness"), 5);
    EXPECT_NE(Resolve<int>(*rollup.GetRegion(), "BorderThickness"), 5);
    m_ui.DeleteWidget(m_rollup);
}

// Each set of RollupTitleBarDefinition instantiates the named layout into the title bar, even when
// the name repeats. The empty string adds nothing. Three children result: the button first, then
// two labels.
TEST_F(Rollups, EachTitleBarDefinitionAddsOneMoreWidgetToTheTitleBar)
{
    AddLayout({"<Widget WidgetName='RollupBadge' widgetType='Label'><Label value='New'/></Widget>"});
    RollupWidget& rollup = MakeRollup();

    SetOne<std::string>(rollup, "RollupTitleBarDefinition", "RollupBadge");
    SetOne<std::string>(rollup, "RollupTitleBarDefinition", "RollupBadge");
    SetOne<std::string>(rollup, "RollupTitleBarDefinition", "");

    const BaseWidget::WidgetList& bar = rollup.GetTitleBar()->GetExternalChildren();
    ASSERT_EQ(bar.size(), 3u);
    EXPECT_EQ(bar.front()->GetName(), "FoldButton");
    EXPECT_EQ(bar.back()->GetType(), UI_WIDGET_TYPE_LABEL);
}

// Pressed on its title bar while focused, a move of more than 10 units frees the rollup where it stands; the
// release reports where it would dock and goes no further.
TEST_F(Rollups, PullingAwayByTheTitleBarUndocksOnceAMoveExceedsTenUnits)
{
    // Built through CreateComponent so that its size and centred alignment are in place from
    // creation.
    NamedProperties properties = MakeWidgetProperties(UI_WIDGET_TYPE_ROLLUP, "Fold");
    properties.Set<Vector2>("Size", Vector2(200, 100));
    properties.Set<HorizontalAlignment>("HorizontalAlignmentWithinParent", HALIGN_CENTER);
    properties.Set<VerticalAlignment>("VerticalAlignmentWithinParent", VALIGN_CENTER);
    m_rollup = m_ui.CreateComponent(properties);
    RollupWidget& rollup = Rollup();
    // A 20-high title bar covers the point 5,5 in from the rollup's min corner, which the ASSERT
    // below confirms.
    SetOne<Vector2>(*rollup.GetTitleBar(), "Size", Vector2(200, 20));
    AABB2 screen = GetScreenRect();
    // Laid out against the screen so that GetBounds gives the centred position used as the
    // expected offset.
    rollup.SetParentBounds(screen);
    rollup.Update();
    const AABB2 bounds = rollup.GetBounds();
    const Vector2 onTitle = bounds.GetMin() + Vector2(5, 5);
    ASSERT_TRUE(rollup.GetTitleBar()->ContainsPoint(onTitle));

    BaseWidget* handledBy = nullptr;
    UIContext::Get().GetFrame().pointerPosition = onTitle;
    // This press comes before the rollup has focus, so no drag starts.
    rollup.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
    EXPECT_EQ(rollup.GetDragState(), 0) << "no focus, no press";

    // A pointer move over the title bar gives the rollup focus; only then does a press enter drag
    // state 1.
    rollup.HandlePointerMoveEvent(onTitle);
    ASSERT_TRUE(rollup.HasFocus());
    rollup.HandleInputEvent(INPUT_EVENT_KEYDOWN, KEY_LEFT_MOUSE_BUTTON, handledBy, false);
    EXPECT_EQ(rollup.GetDragState(), 1);

    // The step (6, 8) is exactly 10 long, and the threshold must be exceeded, not just reached.
    rollup.HandlePointerMoveEvent(onTitle + Vector2(6, 8)); // exactly 10: not yet
    EXPECT_EQ(rollup.GetDragState(), 1);
    EXPECT_FALSE(m_console.Contains("Would have undocked"));
    rollup.HandlePointerMoveEvent(onTitle + Vector2(6, 19)); // 11 from the last move
    EXPECT_EQ(rollup.GetDragState(), 3);
    EXPECT_TRUE(PrintedInBlueGrey("Would have undocked: Fold from " + GetRoot().GetName() + "\n"));
    // Undocking pins the rollup where it stood. Its offset becomes its old min corner and both
    // alignments become unaligned, so it no longer follows centring.
    EXPECT_EQ(Resolve<Vector2>(rollup, "Offset"), bounds.GetMin());
    EXPECT_EQ(Resolve<HorizontalAlignment>(rollup, "HorizontalAlignmentWithinParent"), HALIGN_UNALIGNED);
    EXPECT_EQ(Resolve<VerticalAlignment>(rollup, "VerticalAlignmentWithinParent"), VALIGN_UNALIGNED);

    handledBy = nullptr;
    // The release is handled by the rollup itself. It only prints where the rollup would dock and
    // returns the drag state to 0 without moving it.
    EXPECT_TRUE(rollup.HandleInputEvent(INPUT_EVENT_KEYUP, KEY_LEFT_MOUSE_BUTTON, handledBy, false));
    EXPECT_EQ(handledBy, &rollup);
    EXPECT_TRUE(PrintedInBlueGrey("Would have docked: Fold from " + GetRoot().GetName() + "\n"));
    EXPECT_EQ(rollup.GetDragState(), 0);
}

// When Undock is called directly, the offset set beforehand, (7, 9), keeps its value and only the
// report is printed.
TEST_F(Rollups, ARollupAlreadyUnalignedOnlyReportsTheUndocking)
{
    RollupWidget& rollup = MakeRollup();
    SetOne<Vector2>(rollup, "Offset", Vector2(7, 9));

    rollup.Undock();

    EXPECT_TRUE(m_console.Contains("Would have undocked: Fold from"));
    EXPECT_EQ(Resolve<Vector2>(rollup, "Offset"), Vector2(7, 9));
}

// A widget is listed by its parent for as long as it lives: a child its container refuses is deleted with the
// refusal, and a widget that is deleted leaves the list of the parent that actually holds it, whoever deletes
// it. Under AddressSanitizer a widget left behind in a list, or a refused child left alive with a parent that
// does not list it, is read after it is freed by one of the frames or deletions that follow.
#include "UI/VornUIBasic/Containers/ScrollableRegionWidget.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Controls/RadioBoxWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"
#include "support/ConsoleLine.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class WidgetParents : public UIModuleTest
{
protected:
    static bool Lists(const BaseWidget& parent, const BaseWidget* child)
    {
        BaseWidget::WidgetList children;
        parent.GetAllChildren(children);
        return std::find(children.begin(), children.end(), child) != children.end();
    }

    static BaseWidget* Live(const std::string& name) { return VornUIBasic::FindWidgetByNameOrHandle(name); }
};

struct RefusingContainer
{
    const char* containerType;
    const char* childType;
    std::string refusal;
};

const RefusingContainer REFUSING_CONTAINERS[] = {
    {"RadioBox", "Button",
     "You cannot add a non-radio button to a RadioBox widget." + ConditionLine("radioButtonWidget")},
    {"Menu", "Label", "Widget Kept is of type Label; only MenuWidgets and ButtonWidgets can parent to a MenuWidget."},
};

} // namespace

// The lines once left the refused child alive, pointing at its freed container: deleting it called into the
// container.
TEST_F(WidgetParents, AChildItsContainerRefusesIsDeletedWithTheRefusal)
{
    for (const RefusingContainer& row : REFUSING_CONTAINERS) {
        SCOPED_TRACE(row.containerType);
        Run(std::string("UIB.CreateWidgetFromProperties ") + row.containerType + " Keeper");
        ASSERT_NE(Live("Keeper"), nullptr);
        const int liveBefore = BaseWidget::GetLiveInstanceCount();

        const VornException refusal = CatchVornFailure(
            [&] { Run(std::string("UIB.CreateWidgetFromProperties ") + row.childType + " Kept Keeper"); });

        EXPECT_EQ(refusal.m_message, row.refusal);
        EXPECT_EQ(Live("Kept"), nullptr);
        EXPECT_EQ(BaseWidget::GetLiveInstanceCount(), liveBefore);
        RunFrames(1);
        Run("UIB.DeleteWidget Keeper");
        Run("UIB.DeleteWidget Kept");
        EXPECT_EQ(Live("Keeper"), nullptr);
        RunFrames(1);
    }
}

// The same refusal written in a layout: the child's creation fails with it and leaves nothing behind.
TEST_F(WidgetParents, ARefusedChildWrittenInALayoutIsNotLeftAlive)
{
    AddLayout({"<Widget WidgetName='R' widgetType='RadioBox'><Size value='100,60'/>"
               "<Widget WidgetName='B' widgetType='Button'/></Widget>"});
    NamedProperties properties;
    properties.Set<std::string>("WidgetDefinitionName", "R");

    CatchVornFailure([&] { m_ui.CreateWidgetFromDefinition(properties); });

    EXPECT_EQ(Live("B"), nullptr);
    ASSERT_NE(Live("R"), nullptr);
    EXPECT_TRUE(dynamic_cast<RadioBoxWidget&>(*Live("R")).GetExternalChildren().empty());
    RunFrames(1);
    Run("UIB.DeleteWidget R");
    RunFrames(1);
}

// Each way of deleting a widget outside its parent's own deletion: the parent lists it no more, also where
// the list is that of a region's canvas or of a widget's internal children, and the frames that follow read
// nothing freed.
TEST_F(WidgetParents, ADeletedWidgetLeavesTheListOfTheParentThatHoldsItWhoeverDeletesIt)
{
    struct Case
    {
        const char* label;
        // Makes the widget to delete; its handle.
        std::function<int()> make;
    };
    const Case cases[] = {
        {"a group's child",
         [this] { return Create(UI_WIDGET_TYPE_LABEL, "Item", Create(UI_WIDGET_TYPE_GROUP, "Box")); }},
        {"a scrollable region's child, held by its canvas",
         [this] { return Create(UI_WIDGET_TYPE_LABEL, "Item", Create(UI_WIDGET_TYPE_SCROLLABLE_REGION, "Box")); }},
        {"a radio box's button",
         [this] { return Create(UI_WIDGET_TYPE_RADIO_BUTTON, "Item", Create(UI_WIDGET_TYPE_RADIO_BOX, "Box")); }},
        {"a button's label, an internal child",
         [this] {
             Create(UI_WIDGET_TYPE_BUTTON, "Box");
             return Live("BoxLabel")->GetHandle();
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        const int handle = row.make();
        BaseWidget* widget = Find(handle);
        ASSERT_NE(widget, nullptr);
        BaseWidget* parent = widget->GetParent();
        ASSERT_NE(parent, nullptr);
        ASSERT_TRUE(Lists(*parent, widget));
        RunFrames(1);

        BaseWidget::Destroy(widget);

        EXPECT_EQ(Find(handle), nullptr);
        EXPECT_FALSE(Lists(*parent, widget));
        if (auto* radioBox = dynamic_cast<RadioBoxWidget*>(Live("Box"))) {
            EXPECT_TRUE(radioBox->GetButtons().empty());
        }
        RunFrames(1);
        Run("UIB.DeleteWidget Box");
        EXPECT_EQ(Live("Box"), nullptr);
        RunFrames(1);
    }
}

// A layout's index of widget definitions: names in any case, several definitions of one name told apart by
// their conditions, and the newest layout first among the active ones.
#include "UI/VornUIBasic/Layouts/VornUIBasicLayout.h"

#include "UI/VornUIBasic/Properties/VornUIBasicWidgetDefinition.h"

#include "UI/VornUIBasic/UITestSupport.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<VornUIBasicWidgetDefinition> MakeLayoutDefinition(const std::string& name, const std::string& marker,
                                                            const std::string& condition = "")
{
    const std::string ifAttribute = condition.empty() ? "" : " if='" + condition + "'";
    return std::make_shared<VornUIBasicWidgetDefinition>(
        name, ParseXML("<Widget widgetType='Group' parentName='" + marker + "'" + ifAttribute + "/>"));
}

// Which definition the name finds where x is 1, told by its marker.
std::string FoundMarker(const VornUIBasicLayout& layout, const std::string& name)
{
    VornUIBasicWidgetDefinition* found = FindWidgetDefinition(VornExpression("[x]=1", EMPTY_EXPRESSION), layout, name);
    return found ? found->GetParentName() : "none";
}

} // namespace

// The first entry of a name that applies wins, whatever the order of the conditions.
TEST(VornUIBasicLayout, TheFirstDefinitionOfANameThatAppliesIsFound)
{
    VornUIBasicLayout plainFirst;
    plainFirst.RegisterWidgetDefinition(MakeLayoutDefinition("Panel", "plain"));
    plainFirst.RegisterWidgetDefinition(MakeLayoutDefinition("Panel", "when x", "[x] == 1"));
    VornUIBasicLayout conditionalFirst;
    conditionalFirst.RegisterWidgetDefinition(MakeLayoutDefinition("Panel", "when x", "[x] == 1"));
    conditionalFirst.RegisterWidgetDefinition(MakeLayoutDefinition("Panel", "plain"));
    conditionalFirst.RegisterWidgetDefinition(nullptr);

    EXPECT_EQ(FoundMarker(plainFirst, "Panel"), "plain");
    EXPECT_EQ(FoundMarker(conditionalFirst, "PANEL"), "when x");
    EXPECT_EQ(FoundMarker(conditionalFirst, "Other"), "none");
}

// The same condition again replaces the earlier definition and goes after the others of that name.
TEST(VornUIBasicLayout, ADefinitionWithTheSameConditionReplacesTheEarlierOne)
{
    VornUIBasicLayout layout;
    layout.RegisterWidgetDefinition(MakeLayoutDefinition("Panel", "old", "[x] == 1"));
    layout.RegisterWidgetDefinition(MakeLayoutDefinition("Panel", "plain"));
    layout.RegisterWidgetDefinition(MakeLayoutDefinition("panel", "new", "[X] == 1"));

    EXPECT_EQ(layout.GetDefinitionIndex().size(), 2u);
    EXPECT_EQ(FoundMarker(layout, "Panel"), "plain");
}

TEST(VornUIBasicLayout, TheNewestActiveLayoutIsSearchedFirst)
{
    for (const char* marker : {"older", "newer"}) {
        auto layout = std::make_unique<VornUIBasicLayout>();
        layout->RegisterWidgetDefinition(MakeLayoutDefinition("Menu", marker));
        GetActiveLayouts().push_back(std::move(layout));
    }

    VornUIBasicWidgetDefinition* found = FindWidgetDefinitionInActiveLayouts("menu", EMPTY_EXPRESSION);
    const std::string marker = found ? found->GetParentName() : "none";
    GetActiveLayouts().clear();

    EXPECT_EQ(marker, "newer");
}

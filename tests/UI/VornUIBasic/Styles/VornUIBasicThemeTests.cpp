// Themes: the styles of each theme file by name, the newest theme first, styles made on demand in the
// oldest, the fatal parent error, and styles shared by the themes and the widgets that use them.
#include "UI/VornUIBasic/Properties/PropertyLine.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/VornFailure.h"

#include "UI/VornUIBasic/Styles/StyleTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class VornUIBasicThemes : public testing::Test
{
protected:
    ~VornUIBasicThemes() override { ResetThemes(); }

    // Loads a theme whose styles are given as the inner XML of the root.
    VornUIBasicTheme& Load(const std::string& styles)
    {
        XMLNode root = ParseXML("<theme>" + styles + "</theme>");
        VornUIBasicTheme& theme = AddTheme(root);
        XMLNode::DeleteNodeContent(root);
        return theme;
    }

    ConsoleCapture m_console;
};

// A style element of the name and parents whose default set holds one BorderThickness of the value.
std::string StyleElement(const std::string& name, const std::string& parent, int value)
{
    const std::string parentAttribute = parent.empty() ? "" : " Parent='" + parent + "'";
    return "<Style Name='" + name + "'" + parentAttribute + "><DefaultProperties><BorderThickness value='" +
           std::to_string(value) + "'/></DefaultProperties></Style>";
}

Names StyleValuesOf(const VornUIBasicStyle& style)
{
    return ResolvedValues(style.GetResolvedDefaultLines());
}

} // namespace

TEST(SplitStyleNames, DropsEmptyPieces)
{
    const struct
    {
        const char* text;
        Names pieces;
    } cases[] = {{"", {}}, {"A", {"A"}}, {"A..B.", {"A", "B"}}, {".Base.Large", {"Base", "Large"}}, {"...", {}}};
    for (const auto& row : cases) {
        EXPECT_EQ(SplitStyleNames(row.text), row.pieces) << row.text;
    }
}

TEST_F(VornUIBasicThemes, ReadsStylesByNameInAnyCaseTheLaterOfANameWinning)
{
    XMLNode root = ParseXML("<Theme default='x'><style><DefaultProperties><Z value='1'/></DefaultProperties></style>"
                            "<Style Name='Button'/>" +
                            StyleElement("BUTTON", "", 7) + "</Theme>");
    VornUIBasicTheme theme(root);

    EXPECT_EQ(theme.GetName(), "unnamed");
    ASSERT_EQ(theme.GetStyles().size(), 2u);
    ASSERT_NE(theme.FindStyle("UNNAMED"), nullptr);
    EXPECT_EQ(theme.FindStyle("button")->GetName(), "BUTTON");
    EXPECT_EQ(theme.FindStyle("Button")->GetDefaultLines().GetLines().size(), 1u);
    EXPECT_TRUE(root.GetChildNode(0).IsUsed());
    XMLNode::DeleteNodeContent(root);
}

// The later theme's Button is found, and a style naming Button as parent is linked to it.
TEST_F(VornUIBasicThemes, TheNewestThemeThatHasAStyleGivesIt)
{
    Load(StyleElement("Button", "", 1));
    Load(StyleElement("button", "", 2));
    Load(StyleElement("Big", "Button", 3));

    VornUIBasicStyle* button = FindStyleByName("BUTTON");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(StyleValuesOf(*button), (Names{"2"}));
    EXPECT_EQ(StyleValuesOf(*FindStyleByName("Big")), (Names{"2", "3"}));
}

// Pieces of a parent list that no theme has are left out; the found ones become the parents.
TEST_F(VornUIBasicThemes, APartlyFoundParentListKeepsTheFoundParents)
{
    Load(StyleElement("Base", "", 1) + StyleElement("Large", "Missing.Base..Base", 2));

    EXPECT_EQ(StyleValuesOf(*FindStyleByName("Large")), (Names{"1", "1", "2"}));
    EXPECT_TRUE(m_console.lines.empty());
}

TEST_F(VornUIBasicThemes, AParentThatNoThemeHasIsFatalAndLinksNothing)
{
    Load(StyleElement("Base", "", 1));
    XMLNode root =
        ParseXML("<theme>" + StyleElement("A", "Base", 2) + StyleElement("B", "Missing..Gone", 3) + "</theme>");

    VornException failure = CatchVornFailure([&] { AddTheme(root); });
    XMLNode::DeleteNodeContent(root);

    EXPECT_EQ(failure.m_caption, "VornUIBasicTheme::Resolve");
    EXPECT_EQ(failure.m_message, "Unable to resolve Parent Style Missing..Gone in Theme unnamed");
    ASSERT_EQ(GetThemes().size(), 2u);
    EXPECT_TRUE(GetThemes().back()->FindStyle("A")->GetParents().empty());
}

TEST_F(VornUIBasicThemes, AStyleAskedForByNameIsMadeOnceInTheOldestTheme)
{
    EXPECT_EQ(FindStyleByName("ButtonWidget"), nullptr);
    VornUIBasicTheme& oldest = Load(StyleElement("Panel", "", 1) + StyleElement("Large", "", 2));
    Load(StyleElement("Panel", "", 5));

    VornUIBasicStyle* empty = FindStyleByName("ButtonWidget");
    VornUIBasicStyle* composed = FindStyleByName("Panel.Large");

    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(oldest.FindStyle("buttonwidget").get(), empty);
    EXPECT_EQ(FindStyleByName("BUTTONWIDGET"), empty);
    EXPECT_TRUE(StyleValuesOf(*empty).empty());
    // The parents of a composed name come from the oldest theme only.
    EXPECT_EQ(StyleValuesOf(*composed), (Names{"1", "2"}));
    EXPECT_EQ(GetThemes().back()->FindStyle("Panel.Large"), nullptr);
}

// Throwing the themes away leaves a widget's style with it, lines and ancestors included; the style goes
// with the widget. Under the address sanitizer a freed line read here would end the test.
TEST_F(VornUIBasicThemes, AStyleInUseOutlivesItsThemesAndGoesWithItsLastWidget)
{
    Load(StyleElement("Base", "", 4) + StyleElement("Fancy", "Base", 6));
    ProbePointer widget = MakeProbe();
    SetOne<std::string>(*widget, "Style", "fancy");
    std::weak_ptr<VornUIBasicStyle> watchedStyle = widget->GetStyle()->weak_from_this();
    std::weak_ptr<VornUIBasicStyle> watchedBase = FindStyleByName("Base")->weak_from_this();

    ResetThemes();
    ASSERT_FALSE(watchedStyle.expired());
    EXPECT_FALSE(watchedBase.expired());
    widget->SetStyle(widget->GetStyle());

    EXPECT_EQ(Resolve<int>(*widget, "BorderThickness"), 6);
    widget.reset();
    EXPECT_TRUE(watchedStyle.expired());
    EXPECT_TRUE(watchedBase.expired());
}

// A new widget takes the style of its class name; SetStyle makes its thirteen calls with the resolved sets.
TEST_F(VornUIBasicThemes, AWidgetTakesItsClassStyleAndAStyleReachesItInThirteenCalls)
{
    Load("<Style Name='GroupWidget'><DefaultProperties><BorderThickness value='3'/></DefaultProperties>"
         "<StateProperties ForState='Focused'><BorderThickness value='9'/></StateProperties></Style>" +
         StyleElement("Fancy", "GroupWidget", 5));
    ProbePointer widget = MakeProbe();
    ASSERT_NE(widget->GetStyle(), nullptr);
    EXPECT_EQ(widget->GetStyle()->GetName(), "GroupWidget");
    EXPECT_EQ(Resolve<int>(*widget, "BorderThickness"), 3);
    const int callsBefore = widget->setPropertiesCalls;

    widget->SetStyle(FindStyleByName("Fancy"));

    EXPECT_EQ(widget->setPropertiesCalls - callsBefore, 13);
    EXPECT_EQ(Resolve<int>(*widget, "BorderThickness"), 5);
    int focused = 0;
    EXPECT_EQ(widget->GetPropertyStore().GetStyleStateProperties(UI_STATE_FOCUSED).Get("BorderThickness", focused),
              PROPERTY_FETCH_OK);
    EXPECT_EQ(focused, 9);
}

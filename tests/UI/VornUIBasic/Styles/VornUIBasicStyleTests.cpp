// Styles: their line sets read from XML, and resolution, which puts the parents' lines before the style's
// own, farthest ancestor first, and reports a recursive chain.
#include "UI/VornUIBasic/Properties/PropertyLine.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/VornUIBasic/Widgets/WidgetTestSupport.h"

#include "support/ConsoleCapture.h"

#include "UI/VornUIBasic/Styles/StyleTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A style of the name whose default set holds one BorderThickness line of the value, and whose Focused
// set holds one line of ten times it.
std::shared_ptr<VornUIBasicStyle> MakeStyle(const std::string& name, const std::string& parents, int value)
{
    XMLNode element =
        ParseXML("<Style Parent='" + parents + "'><DefaultProperties><BorderThickness value='" + std::to_string(value) +
                 "'/></DefaultProperties><StateProperties ForState='Focused'><BorderThickness value='" +
                 std::to_string(value * 10) + "'/></StateProperties></Style>");
    return std::make_shared<VornUIBasicStyle>(name, element);
}

} // namespace

TEST(VornUIBasicStyle, ReadsItsSetsInDocumentOrderAndSkipsAStateWithoutName)
{
    ConsoleCapture console;
    XMLNode element = ParseXML("<Style Parent='Base..Large'>"
                               "<defaultproperties><BorderThickness value='1'/></defaultproperties>"
                               "<StateProperties ForState='disabled'><BorderThickness value='2'/></StateProperties>"
                               "<StateProperties><BorderThickness value='3'/></StateProperties>"
                               "<StateProperties ForState='NoSuchState'><BorderThickness value='4'/></StateProperties>"
                               "<DefaultProperties><Name value='n'/></DefaultProperties>"
                               "</Style>");
    VornUIBasicStyle style("Panel", element);
    EXPECT_EQ(style.GetParentNames(), "Base..Large");
    ASSERT_EQ(style.GetDefaultLines().GetLines().size(), 2u);
    EXPECT_EQ(style.GetDefaultLines().GetLines()[0]->GetPropertyName(), "BorderThickness");
    EXPECT_EQ(style.GetDefaultLines().GetLines()[1]->GetPropertyName(), "Name");
    ASSERT_EQ(style.GetStateLines(UI_STATE_DISABLED).GetLines().size(), 1u);
    EXPECT_EQ(style.GetStateLines(UI_STATE_DISABLED).GetLines()[0]->GetValueText(), "2");
    for (int state = 0; state < NUM_UI_STATES; ++state) {
        if (state != UI_STATE_DISABLED) {
            EXPECT_TRUE(style.GetStateLines(static_cast<UIState>(state)).IsEmpty()) << state;
        }
    }
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text, "Empty State Name in Style Panel\n");
    EXPECT_TRUE(element.GetChildNode(0).IsUsed());
}

TEST(VornUIBasicStyle, ResolutionPutsTheFarthestAncestorFirstAndRepeatsADiamondsRoot)
{
    ConsoleCapture console;
    auto a = MakeStyle("A", "", 1);
    auto b = MakeStyle("B", "A", 2);
    auto c = MakeStyle("C", "A", 3);
    auto d = MakeStyle("D", "B.C", 4);
    b->SetParents({a});
    c->SetParents({a});
    d->SetParents({b, c});
    std::vector<VornUIBasicStyle*> chain;
    d->Resolve(chain);
    EXPECT_TRUE(chain.empty());
    EXPECT_EQ(ResolvedValues(d->GetResolvedDefaultLines()), (Names{"1", "2", "1", "3", "4"}));
    EXPECT_EQ(ResolvedValues(d->GetResolvedStateLines(UI_STATE_FOCUSED)), (Names{"10", "20", "10", "30", "40"}));
    EXPECT_TRUE(d->GetResolvedStateLines(UI_STATE_IDLE).GetLines().empty());
    EXPECT_TRUE(console.lines.empty());
    // The lines are the parents' own objects, not copies.
    EXPECT_EQ(d->GetResolvedDefaultLines().GetLines()[0], a->GetDefaultLines().GetLines()[0].get());

    // Resolving again once marked out of date gives the same sets.
    d->SetParents({b, c});
    d->Resolve(chain);
    EXPECT_EQ(ResolvedValues(d->GetResolvedDefaultLines()), (Names{"1", "2", "1", "3", "4"}));
}

TEST(VornUIBasicStyle, ARecursiveChainIsReportedAndCutWithTheStylesOwnLinesKeptOnce)
{
    ConsoleCapture console;
    auto a = MakeStyle("A", "A", 1);
    a->SetParents({a});
    std::vector<VornUIBasicStyle*> chain;
    a->Resolve(chain);
    EXPECT_EQ(ResolvedValues(a->GetResolvedDefaultLines()), (Names{"1"}));
    EXPECT_EQ(ResolvedValues(a->GetResolvedStateLines(UI_STATE_FOCUSED)), (Names{"10"}));
    const std::string rule(66, '-');
    std::vector<std::string> texts;
    for (const CapturedConsoleLine& line : console.lines) {
        texts.push_back(line.text);
        EXPECT_EQ(ColorText(line.color), "255,0,0,255");
    }
    EXPECT_EQ(texts, (Names{"Recursive Style definition found.  Stopping early while resolving:\n", rule + "\n", "A\n",
                            " A", rule + "\n"}));
}

TEST(VornUIBasicStyle, TheRecursionReportIndentsEachStyleOfTheChainOneMore)
{
    ConsoleCapture console;
    auto a = MakeStyle("Alpha", "Beta", 1);
    auto b = MakeStyle("Beta", "Alpha", 2);
    a->SetParents({b});
    b->SetParents({a});
    std::vector<VornUIBasicStyle*> chain;
    a->Resolve(chain);
    ASSERT_EQ(console.lines.size(), 6u);
    EXPECT_EQ(console.lines[2].text, "Beta\n");
    EXPECT_EQ(console.lines[3].text, " Beta");
    EXPECT_EQ(console.lines[4].text, "  Alpha");
    // The inner Alpha stopped at the repetition with nothing merged; Beta took that, and the outer Alpha
    // takes Beta's lines before its own.
    EXPECT_EQ(ResolvedValues(b->GetResolvedDefaultLines()), (Names{"2"}));
    EXPECT_EQ(ResolvedValues(a->GetResolvedDefaultLines()), (Names{"2", "1"}));
}

// A style keeps its ancestors, whose lines its resolved sets point to, for as long as it lives.
TEST(VornUIBasicStyle, AStyleKeepsItsAncestorsAlive)
{
    auto grandparent = MakeStyle("A", "", 1);
    auto parent = MakeStyle("B", "A", 2);
    auto child = MakeStyle("C", "B", 3);
    parent->SetParents({grandparent});
    child->SetParents({parent});
    std::vector<VornUIBasicStyle*> chain;
    child->Resolve(chain);
    std::weak_ptr<VornUIBasicStyle> watchedGrandparent = grandparent;
    grandparent.reset();
    parent.reset();

    EXPECT_FALSE(watchedGrandparent.expired());
    EXPECT_EQ(ResolvedValues(child->GetResolvedDefaultLines()), (Names{"1", "2", "3"}));
    child.reset();
    EXPECT_TRUE(watchedGrandparent.expired());
}

// The link that closes a loop holds nothing and gives no lines, so the loop's styles go with their last
// holder outside it, and no resolved set points into a style that may be gone.
TEST(VornUIBasicStyle, ALoopOfParentsKeepsNoStyleAlive)
{
    ConsoleCapture console;
    auto a = MakeStyle("A", "B", 1);
    auto b = MakeStyle("B", "C", 2);
    auto c = MakeStyle("C", "A", 3);
    a->SetParents({b});
    b->SetParents({c});
    c->SetParents({a});
    std::vector<VornUIBasicStyle*> chain;
    a->Resolve(chain);
    std::vector<VornUIBasicStyle*> parentsOfC;
    for (const auto& parent : c->GetParents()) {
        parentsOfC.push_back(parent.get());
    }
    EXPECT_EQ(parentsOfC, (std::vector<VornUIBasicStyle*>{a.get()}));
    EXPECT_FALSE(c->HoldsAncestor(*a));
    EXPECT_TRUE(a->HoldsAncestor(*c));
    EXPECT_EQ(ResolvedValues(a->GetResolvedDefaultLines()), (Names{"3", "2", "1"}));
    EXPECT_FALSE(console.lines.empty());

    std::weak_ptr<VornUIBasicStyle> watched[] = {a, b, c};
    a.reset();
    b.reset();
    c.reset();
    for (const auto& style : watched) {
        EXPECT_TRUE(style.expired());
    }
}

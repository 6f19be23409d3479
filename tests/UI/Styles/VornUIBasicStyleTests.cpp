// Styles: their line sets read from XML, and resolution, which puts the parents' lines before the style's
// own, farthest ancestor first, and reports a recursive chain.
#include "UI/VornUIBasic/Properties/PropertyLine.h"
#include "UI/VornUIBasic/Styles/VornUIBasicStyle.h"
#include "UI/Widgets/WidgetTestSupport.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A style of the name whose default set holds one BorderThickness line of the value, and whose Focused
// set holds one line of ten times it.
std::unique_ptr<VornUIBasicStyle> MakeStyle(const std::string& name, const std::string& parents, int value)
{
    // The parent text goes into the element unchanged; the tests link the real parents through
    // SetParents.
    XMLNode element =
        ParseXML("<Style Parent='" + parents + "'><DefaultProperties><BorderThickness value='" + std::to_string(value) +
                 "'/></DefaultProperties><StateProperties ForState='Focused'><BorderThickness value='" +
                 std::to_string(value * 10) + "'/></StateProperties></Style>");
    return std::make_unique<VornUIBasicStyle>(name, element);
}

// Collects each resolved line's value text, in order, for comparison with the expected lists.
Names ValuesOf(const ResolvedPropertyLines& lines)
{
    Names values;
    for (const PropertyLineBase* line : lines.GetLines()) {
        values.push_back(line->GetValueText());
    }
    return values;
}

} // namespace

TEST(VornUIBasicStyle, ReadsItsSetsInDocumentOrderAndSkipsAStateWithoutName)
{
    ConsoleCapture console;
    // This element mixes several cases: the "Base..Large" parent text is kept as written, the
    // lowercase defaultproperties tag is still read, "disabled" names UI_STATE_DISABLED, a
    // StateProperties element without ForState is skipped with a console line, an unknown state
    // name is dropped silently, and a second DefaultProperties set adds to the first.
    XMLNode element = ParseXML("<Style Parent='Base..Large'>"
                               "<defaultproperties><BorderThickness value='1'/></defaultproperties>"
                               "<StateProperties ForState='disabled'><BorderThickness value='2'/></StateProperties>"
                               "<StateProperties><BorderThickness value='3'/></StateProperties>"
                               "<StateProperties ForState='NoSuchState'><BorderThickness value='4'/></StateProperties>"
                               "<DefaultProperties><Name value='n'/></DefaultProperties>"
                               "</Style>");
    VornUIBasicStyle style("Panel", element);
    EXPECT_EQ(style.GetParentNames(), "Base..Large");
    // Both DefaultProperties sets merge into one, in document order.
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
    // Only the nameless state prints a line; the unknown state name prints nothing.
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].text, "Empty State Name in Style Panel\n");
    // Reading the style marks its first child element as used.
    EXPECT_TRUE(element.GetChildNode(0).IsUsed());
}

TEST(VornUIBasicStyle, ResolutionPutsTheFarthestAncestorFirstAndRepeatsADiamondsRoot)
{
    ConsoleCapture console;
    auto a = MakeStyle("A", "", 1);
    auto b = MakeStyle("B", "A", 2);
    auto c = MakeStyle("C", "A", 3);
    // The text "B.C" is only stored; D's real parents come from SetParents below.
    auto d = MakeStyle("D", "B.C", 4);
    b->SetParents({a.get()});
    c->SetParents({a.get()});
    d->SetParents({b.get(), c.get()});
    std::vector<VornUIBasicStyle*> chain;
    // The chain holds the styles being resolved, and it is empty again once a resolve finds no
    // recursion.
    d->Resolve(chain);
    EXPECT_TRUE(chain.empty());
    // Each parent brings its whole resolved set, so A's line comes in through both B and C: 1 and
    // 2 from B, then 1 and 3 from C, then D's own 4.
    EXPECT_EQ(ValuesOf(d->GetResolvedDefaultLines()), (Names{"1", "2", "1", "3", "4"}));
    EXPECT_EQ(ValuesOf(d->GetResolvedStateLines(UI_STATE_FOCUSED)), (Names{"10", "20", "10", "30", "40"}));
    // No style has Idle lines, so the merged Idle set is empty.
    EXPECT_TRUE(d->GetResolvedStateLines(UI_STATE_IDLE).GetLines().empty());
    EXPECT_TRUE(console.lines.empty());
    // The lines are the parents' own objects, not copies.
    EXPECT_EQ(d->GetResolvedDefaultLines().GetLines()[0], a->GetDefaultLines().GetLines()[0].get());

    // Resolving again once marked out of date gives the same sets.
    d->SetParents({b.get(), c.get()});
    // SetParents marks D out of date, and resolving again rebuilds the set rather than appending a
    // second copy.
    d->Resolve(chain);
    EXPECT_EQ(ValuesOf(d->GetResolvedDefaultLines()), (Names{"1", "2", "1", "3", "4"}));
}

TEST(VornUIBasicStyle, ARecursiveChainIsReportedAndCutWithTheStylesOwnLinesKeptOnce)
{
    ConsoleCapture console;
    auto a = MakeStyle("A", "A", 1);
    a->SetParents({a.get()});
    std::vector<VornUIBasicStyle*> chain;
    a->Resolve(chain);
    // The self-reference is cut: A's own lines appear once, with nothing added from the repeated
    // parent.
    EXPECT_EQ(ValuesOf(a->GetResolvedDefaultLines()), (Names{"1"}));
    EXPECT_EQ(ValuesOf(a->GetResolvedStateLines(UI_STATE_FOCUSED)), (Names{"10"}));
    // A rule of 66 dashes opens and closes the report.
    const std::string rule(66, '-');
    std::vector<std::string> texts;
    for (const CapturedConsoleLine& line : console.lines) {
        texts.push_back(line.text);
        EXPECT_EQ(ColorText(line.color), "255,0,0,255");
    }
    // The report gives a heading, a rule, the style's name, the repeated style indented one space
    // with no newline, and a closing rule, all in red.
    EXPECT_EQ(texts, (Names{"Recursive Style definition found.  Stopping early while resolving:\n", rule + "\n", "A\n",
                            " A", rule + "\n"}));
}

TEST(VornUIBasicStyle, TheRecursionReportIndentsEachStyleOfTheChainOneMore)
{
    ConsoleCapture console;
    auto a = MakeStyle("Alpha", "Beta", 1);
    auto b = MakeStyle("Beta", "Alpha", 2);
    a->SetParents({b.get()});
    b->SetParents({a.get()});
    std::vector<VornUIBasicStyle*> chain;
    a->Resolve(chain);
    // There are six lines: the heading, the rule, three chain lines and the closing rule.
    ASSERT_EQ(console.lines.size(), 6u);
    EXPECT_EQ(console.lines[2].text, "Beta\n");
    EXPECT_EQ(console.lines[3].text, " Beta");
    EXPECT_EQ(console.lines[4].text, "  Alpha");
    // The inner Alpha stopped at the repetition with nothing merged; Beta took that, and the outer Alpha
    // takes Beta's lines before its own.
    EXPECT_EQ(ValuesOf(b->GetResolvedDefaultLines()), (Names{"2"}));
    // The outer Alpha puts Beta's merged lines before its own, so the result is 2 then 1.
    EXPECT_EQ(ValuesOf(a->GetResolvedDefaultLines()), (Names{"2", "1"}));
}

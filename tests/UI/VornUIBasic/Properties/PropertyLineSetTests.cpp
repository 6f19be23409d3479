// Line sets: every applying line into one target, the last line of a name winning, and the periodic lines
// they hand over.
#include "PropertyLineTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds a set on the heap and fills it from the root element of the XML text, so each test starts
// from one freshly read set.
std::unique_ptr<PropertyLineSet> MakeSet(const std::string& xml)
{
    auto set = std::make_unique<PropertyLineSet>();
    set->PopulateFromXML(ParseXML(xml));
    return set;
}

} // namespace

TEST(PropertyLineSet, AnEmptySetEvaluatesToNothingAndCollectsNothing)
{
    std::unique_ptr<PropertyLineSet> set = MakeSet("<Set/>");
    NamedProperties target;
    // An empty context is enough here because a set with no lines has nothing to resolve, and the
    // target must stay empty.
    set->UpdateAndSet(target, EMPTY_EXPRESSION);
    EXPECT_TRUE(target.IsEmpty());
    std::vector<PeriodicPropertyLine> periodic;
    // A state index of -1 is passed through unchanged; with no lines the output vector must stay
    // empty.
    set->CollectPeriodicPropertyLines(-1, periodic, EMPTY_EXPRESSION);
    EXPECT_TRUE(periodic.empty());
}

TEST(PropertyLineSet, TheLastApplyingLineOfANameWins)
{
    // With mode 0 the third line's condition fails, so only the two unconditional lines apply and
    // the later one (2) wins. With mode 1 all three apply and 3 wins, because lines apply in
    // document order.
    std::unique_ptr<PropertyLineSet> set = MakeSet("<Set><BorderThickness value='1'/><BorderThickness value='2'/>"
                                                   "<BorderThickness value='3' if='[mode] == 1'/></Set>");
    NamedProperties target;
    set->UpdateAndSet(target, MakeContext({{"mode", "0"}}));
    EXPECT_EQ(DescribeProperty(target, "BorderThickness"), (StoredText{"int", "2"}));
    set->UpdateAndSet(target, MakeContext({{"mode", "1"}}));
    EXPECT_EQ(DescribeProperty(target, "BorderThickness"), (StoredText{"int", "3"}));
}

TEST(PropertyLineSet, ItsOwnConditionIsLeftToItsHolder)
{
    // The set parses and reports its own condition, but UpdateAndSet does not check it: the fixed
    // value 5 is stored even though Applies returns false.
    std::unique_ptr<PropertyLineSet> set = MakeSet("<Set if='0'><BorderThickness value='5'/></Set>");
    EXPECT_EQ(set->GetConditionText(), "0");
    EXPECT_FALSE(set->Applies(EMPTY_EXPRESSION));
    NamedProperties target;
    set->UpdateAndSet(target, EMPTY_EXPRESSION);
    EXPECT_EQ(DescribeProperty(target, "BorderThickness"), (StoredText{"int", "5"}));
}

TEST(PropertyLineSet, InputTypesChooseTheKeyAndOthersMakeNoLine)
{
    // InputType matching ignores case ("Float", "STRING"), but "double" is not a key type, so that
    // element makes no line. A "Sound" type element makes no line either. That leaves two lines,
    // in document order.
    std::unique_ptr<PropertyLineSet> set = MakeSet("<Set><BaseAlpha InputType='Float' value='1'/>"
                                                   "<BaseAlpha InputType='double' value='2'/>"
                                                   "<Sounds type='Sound' value='x'/>"
                                                   "<Name InputType='STRING' value='n'/></Set>");
    ASSERT_EQ(set->GetLines().size(), 2u);
    EXPECT_NE((dynamic_cast<const UIPropertyLine<float, float>*>(set->GetLines()[0].get())), nullptr);
    EXPECT_NE((dynamic_cast<const UIPropertyLine<std::string, std::string>*>(set->GetLines()[1].get())), nullptr);
}

TEST(PropertyLineSet, ReadingASecondElementAppendsItsLines)
{
    PropertyLineSet set;
    // A second element read into the same set appends its lines after the earlier ones. The
    // condition text reported afterwards is the one from the element read later.
    set.PopulateFromXML(ParseXML("<A><Name value='a'/></A>"));
    set.PopulateFromXML(ParseXML("<B if='[x] == 2'><BorderThickness value='1'/></B>"));
    ASSERT_EQ(set.GetLines().size(), 2u);
    EXPECT_EQ(set.GetLines()[1]->GetPropertyName(), "BorderThickness");
    EXPECT_EQ(set.GetConditionText(), "[x] == 2");
}

TEST(PropertyLineSet, CollectsThePeriodicLinesWhoseConditionHoldsNow)
{
    // Only lines with a secondsPerUpdate of zero or more whose condition holds now are collected.
    // "never" has no period, "negative" is below zero, and "off" fails while [on] is 0. That
    // leaves "once" (period 0) and "two" (period 2).
    std::unique_ptr<PropertyLineSet> set = MakeSet("<Set><Name value='never'/>"
                                                   "<Name value='once' secondsPerUpdate='0'/>"
                                                   "<Name value='two' secondsPerUpdate='2'/>"
                                                   "<Name value='negative' secondsPerUpdate='-0.5'/>"
                                                   "<Name value='off' secondsPerUpdate='1' if='[on] == 1'/></Set>");
    std::vector<PeriodicPropertyLine> periodic;
    set->CollectPeriodicPropertyLines(UI_STATE_FOCUSED, periodic, MakeContext({{"on", "0"}}));
    ASSERT_EQ(periodic.size(), 2u);
    EXPECT_EQ(periodic[0].line, set->GetLines()[1].get());
    EXPECT_EQ(periodic[0].stateIndex, UI_STATE_FOCUSED);
    EXPECT_EQ(periodic[0].period, 0.0);
    // A collected entry starts with lastUpdate at 0 and carries the state index it was collected
    // under.
    EXPECT_EQ(periodic[0].lastUpdate, 0.0);
    EXPECT_EQ(periodic[1].line, set->GetLines()[2].get());
    EXPECT_EQ(periodic[1].period, 2.0);
    // Collecting again appends to the vector rather than clearing it. With [on] now 1 the three
    // qualifying lines are added after the first two, so "off" lands at index 4 with the new state
    // index -1.
    set->CollectPeriodicPropertyLines(-1, periodic, MakeContext({{"on", "1"}}));
    ASSERT_EQ(periodic.size(), 5u);
    EXPECT_EQ(periodic[4].line, set->GetLines()[4].get());
    EXPECT_EQ(periodic[4].stateIndex, -1);
}

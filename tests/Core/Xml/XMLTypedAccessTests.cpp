/*
 * Tests the typed readers over XML nodes, with most cases parsed from inline text by ParseXML and
 * one set loaded from a data file. GetXMLValue looks for a value first in an attribute, then in
 * the first child of that name, then in a nested Value. The tests check that lookup order and the
 * used marks the readers set on the nodes they descend through. They also cover the child
 * iterator, the attribute getters with their defaults and failures, and
 * SetXMLAttributeIfNotDefault. The GetXMLPropertyWithVariableLookup tests fill the global
 * substitution table and clear it again on both sides, because that table is shared by every test.
 */
#include "Core/Xml/XMLTypedAccess.h"

#include "Core/Diagnostics/VornException.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/SubstitutionVariables.h"

#include "support/VornFailure.h"
#include "support/XMLText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every attribute as name=value, in order.
std::string ListAttributes(const XMLNode& element)
{
    // Entries are joined with single spaces, and the first entry gets no leading space because the
    // list is still empty at that point.
    std::string list;
    // Attributes are walked by index, so the expected strings also check the order in which they
    // were written.
    for (int i = 0; i < element.GetAttributeCount(); ++i) {
        XMLAttribute attribute = element.GetAttributeByIndex(i);
        list += std::string(list.empty() ? "" : " ") + attribute.name + "=" + attribute.value;
    }
    return list;
}

} // namespace

// Each case is read under the name "Speed". The comments on the cases give the precedence rule
// that the case shows.
TEST(GetXMLValue, ReadsTheAttributeElseTheChildsTextElseItsValue)
{
    struct Case
    {
        const char* document;
        const char* expected;
    };
    const Case cases[] = {
        {"<E Speed='3'><Speed>4</Speed></E>", "3"}, // the attribute wins
        {"<E sPEED='3'/>", "3"},                    // names compare without case
        {"<E><Speed>4</Speed></E>", "4"},
        {"<E><speed>  4  </speed></E>", "4"},
        {"<E><Speed Value='5'/></E>", "5"},
        {"<E><Speed><Value>6</Value></Speed></E>", "6"},
        {"<E><Speed><Value><Value Value='7'/></Value></Speed></E>", "7"}, // to any depth
        {"<E><Speed/><Speed>8</Speed></E>", ""},                          // only the first child counts
        {"<E Speed><Speed>9</Speed></E>", "9"},                           // an attribute without a value is no value
        {"<E Speed=''><Speed>9</Speed></E>", ""},                         // an empty value is a value
        {"<E><Speed/></E>", ""},
        {"<E/>", ""},
    };
    for (const Case& c : cases) {
        // Streaming the document text names the failing case in the test output.
        EXPECT_EQ(GetXMLValue(ParseXML(c.document), "Speed"), c.expected) << c.document;
    }
    // An empty node gives an empty string rather than a failure.
    EXPECT_EQ(GetXMLValue(XMLNode::EmptyNode(), "Speed"), "");
}

// Only the nodes on the path that produced the value become used.
TEST(GetXMLValue, MarksWhereItFoundTheValueAndLeavesTheLosingChildUnread)
{
    XMLNode both = ParseXML("<E Speed='3'><Speed>4</Speed></E>");
    GetXMLValue(both, "Speed");
    EXPECT_TRUE(both.IsUsed());
    // The same-named child lost to the attribute, so it stays unmarked.
    EXPECT_FALSE(both.GetChildNode(0).IsUsed());

    XMLNode nested = ParseXML("<E><Speed><Value>6</Value></Speed></E>");
    GetXMLValue(nested, "Speed");
    // Every node passed through on the way down to the nested Value is marked, from the element to
    // the innermost child.
    EXPECT_TRUE(nested.IsUsed());
    EXPECT_TRUE(nested.GetChildNode(0).IsUsed());
    EXPECT_TRUE(nested.GetChildNode(0).GetChildNode(0).IsUsed());

    XMLNode missing = ParseXML("<E><Other/></E>");
    GetXMLValue(missing, "Speed");
    // A lookup that finds nothing marks nothing, not even the element it searched.
    EXPECT_FALSE(missing.IsUsed());
    EXPECT_FALSE(missing.GetChildNode(0).IsUsed());
}

TEST(GetNextXMLChildElement, WalksTheChildrenOfOneNameAndMarksThem)
{
    // The Entity child is skipped, and the lowercase tile still matches because names compare
    // without case.
    XMLNode map = ParseXML("<Map><Tile n='1'/><Entity/><Tile n='2'/><tile n='3'/></Map>");
    std::vector<std::string> found;
    // The index is an in-out cursor. After the loop it is 4, one past the last of the four
    // children.
    int index = 0;
    // The call overwrites this node each time, and the call that returns false leaves it empty.
    XMLNode tile;
    while (GetNextXMLChildElement(index, "Tile", tile, map)) {
        found.push_back(tile.GetAttribute("n"));
        EXPECT_TRUE(tile.IsUsed());
    }
    EXPECT_EQ(found, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(index, 4);
    EXPECT_TRUE(tile.IsEmpty());
    EXPECT_TRUE(map.IsUsed());
    // The parent is marked, but the Entity child at index 1 never matched and stays unread.
    EXPECT_FALSE(map.GetChildNode(1).IsUsed());
}

TEST(XMLTypedGetters, GiveTheDefaultOnlyWhenTheTextIsEmpty)
{
    XMLNode e = ParseXML("<E Word='abc' Half='2.5xyz' Empty='' Upper='TRUE' One='1' Name='MiXed' List='a,,b,'"
                         " Red='255,0,0' Range='1~3' Box='(0,0)~(10,5)' TwoTildes='1~2~3'"
                         " Fade='255,0,0~0,0,255' At='3,4' Cell='(1, 2)'/>");

    // A text that does not start with a number reads as 0, not as the default.
    EXPECT_EQ(GetXMLAttributeAsFloat("Word", e, 7.0f), 0.0f); // text without a number is 0, not the default
    // The leading number is read and the trailing letters are ignored.
    EXPECT_EQ(GetXMLAttributeAsFloat("Half", e, 7.0f), 2.5f);
    EXPECT_EQ(GetXMLAttributeAsFloat("Empty", e, 7.0f), 7.0f);
    EXPECT_EQ(GetXMLAttributeAsFloat("Missing", e, 7.0f), 7.0f);

    // This reader takes TRUE as false, although the variable-lookup reader further down accepts
    // it.
    EXPECT_FALSE(GetXMLAttributeAsBool("Upper", e, true));
    EXPECT_TRUE(GetXMLAttributeAsBool("One", e, false));
    EXPECT_TRUE(GetXMLAttributeAsBool("Missing", e, true));

    std::string text;
    GetXMLAttributeAsString("Name", text, e, "Default");
    EXPECT_EQ(text, "MiXed");
    // With the lowercase flag set, the read text is folded; the next call shows the default is
    // folded too.
    GetXMLAttributeAsString("Name", text, e, "Default", true);
    EXPECT_EQ(text, "mixed");
    GetXMLAttributeAsString("Missing", text, e, "DeFault", true);
    EXPECT_EQ(text, "default");

    std::vector<std::string> list;
    // Splitting on commas keeps empty entries, including the trailing one, so 'a,,b,' gives four
    // items.
    GetXMLAttributeAsStringList("List", {"x"}, list, e);
    EXPECT_EQ(list, (std::vector<std::string>{"a", "", "b", ""}));
    GetXMLAttributeAsStringList("Missing", {"x"}, list, e);
    EXPECT_EQ(list, (std::vector<std::string>{"x"}));

    Rgba red = GetXMLAttributeAsRgba("Red", e, Rgba::WHITE);
    // Three components are given, and alpha comes out as 255.
    EXPECT_EQ(std::vector<int>({red.r, red.g, red.b, red.a}), std::vector<int>({255, 0, 0, 255}));
    EXPECT_EQ(GetXMLAttributeAsRgba("Missing", e, Rgba::BLUE).b, 255);

    // The tilde splits the text into min 1 and max 3.
    FloatInterval range = GetXMLAttributeAsFloatInterval("Range", e, FloatInterval(9, 9));
    EXPECT_EQ(range.min, 1.0f);
    EXPECT_EQ(range.max, 3.0f);
    EXPECT_EQ(GetXMLAttributeAsFloatInterval("Missing", e, FloatInterval(9, 9)).min, 9.0f);

    // Each end of the interval is written as a parenthesised pair.
    Vector2Interval box = GetXMLAttributeAsVector2Interval("Box", e, Vector2Interval());
    EXPECT_EQ(box.min, Vector2(0, 0));
    EXPECT_EQ(box.max, Vector2(10, 5));
    // A text the interval reader refuses gives a fresh interval, not the default.
    Vector2Interval refused = GetXMLAttributeAsVector2Interval("TwoTildes", e, Vector2Interval({1, 1}, {2, 2}));
    // Both ends are zero even though the default was (1,1)~(2,2).
    EXPECT_EQ(refused.min, Vector2(0, 0));
    EXPECT_EQ(refused.max, Vector2(0, 0));

    // Each end is a full colour, and both are read as RGB rather than HSV.
    RgbaInterval fade = GetXMLAttributeAsRgbaInterval("Fade", e, RgbaInterval());
    EXPECT_EQ(std::vector<int>({fade.min.r, fade.min.b, fade.max.r, fade.max.b}), std::vector<int>({255, 0, 0, 255}));
    EXPECT_FALSE(fade.min.IsHSV());
    RgbaInterval refusedColours = GetXMLAttributeAsRgbaInterval("TwoTildes", e, RgbaInterval(Rgba::WHITE));
    // The refused text gives zero for red, alpha and colour space instead of white.
    EXPECT_EQ(std::vector<int>({refusedColours.min.r, refusedColours.min.a, refusedColours.min.colorSpace}),
              std::vector<int>({0, 0, 0}));

    // A vector reads with or without parentheses, and the Cell text shows spaces after the comma
    // are accepted.
    EXPECT_EQ(GetXMLAttributeAsVector2("At", e, Vector2(9, 9)), Vector2(3, 4));
    EXPECT_EQ(GetXMLAttributeAsVector2("Missing", e, Vector2(9, 9)), Vector2(9, 9));
    EXPECT_EQ(GetXMLAttributeAsIntVector2("Cell", e, IntVector2(9, 9)), IntVector2(1, 2));
    EXPECT_EQ(GetXMLAttributeAsIntVector2("Missing", e, IntVector2(9, 9)), IntVector2(9, 9));
}

// Bad values in a data file end in the value type's own failure, never in a crash.
TEST(XMLTypedGetters, PassOnTheFailuresOfTheValueReaders)
{
    XMLNode root;
    // The root element is expected to be named Emitter, and its attributes hold deliberately bad
    // texts.
    LoadXMLDataFile(root, VornPath(PATH_KIND_DATA, "XMLDataFile/bad-values.xml"), "Emitter", "");
    struct Case
    {
        // Each read is wrapped in a callable so that CatchVornFailure can run it and capture the
        // exception.
        std::function<void()> read;
        const char* caption;
        // The message is a std::string because one expected message is built by appending
        // ConditionLine.
        std::string message;
    };
    const Case cases[] = {
        {[&] { GetXMLAttributeAsRgba("Color", root, Rgba::WHITE); }, "Rgba::SetFromStringDescription",
         "Unknown colorspace: cmyk in cmyk:1,2,3,4\n"},
        {[&] { GetXMLAttributeAsFloatInterval("Spread", root, FloatInterval()); }, "Illegal FloatInterval",
         "The FloatInterval text \"0.000000000000000000000000001~2\" is too long: an interval text holds at most 30 "
         "characters." +
             ConditionLine("intervalString.length() < 31")},
    };
    for (const Case& c : cases) {
        // Each reader's own failure reaches the test with its caption and message unchanged.
        VornException failure = CatchVornFailure(c.read);
        EXPECT_EQ(failure.m_caption, c.caption);
        EXPECT_EQ(failure.m_message, c.message);
    }
    // Bad float and bool texts do not fail: they read as 0 and false, not as the defaults.
    EXPECT_EQ(GetXMLAttributeAsFloat("Life", root, 5.0f), 0.0f);
    EXPECT_FALSE(GetXMLAttributeAsBool("Loop", root, true));
}

TEST(SetXMLAttributeIfNotDefault, WritesOnlyValuesWhoseTextDiffersFromTheDefault)
{
    struct Case
    {
        std::function<void(const XMLNode&)> set;
        const char* written; // "" when nothing is
    };
    // Values are compared by their written text. So 1.0f and 1.0000001f count as equal, floats are
    // written with six decimals, and doubles in their short form.
    const Case cases[] = {
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", std::string("a"), std::string("a")); }, ""},
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", std::string("a"), std::string("b")); }, "v=a"},
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", "yes", "no"); }, "v=yes"}, // not the bool form
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", 1.0f, 1.0000001f); }, ""},
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", 1.5f, 1.0f); }, "v=1.500000"},
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", 0.1, 0.2); }, "v=0.1"},
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", 0.25, 0.25); }, ""},
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", 0); }, ""},
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", -7); }, "v=-7"},
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", true, true); }, ""},
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", false, true); }, "v=false"},
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", Vector2(0, 0)); }, ""},
        {[](const XMLNode& e) { SetXMLAttributeIfNotDefault(e, "v", Vector2(1.5f, -2)); }, "v=1.5,-2"},
    };
    // Each case gets a fresh element, so attributes never carry over from one case to the next.
    for (size_t i = 0; i < std::size(cases); ++i) {
        XMLNode element = XMLNode::CreateSplineDefinitionRoot();
        cases[i].set(element);
        // The case index identifies the failing row, because the lambdas cannot be printed.
        EXPECT_EQ(ListAttributes(element), cases[i].written) << "case " << i;
    }
}

TEST(GetXMLPropertyWithVariableLookup, ConvertsTheAttributeOrChildTextByType)
{
    // Count and Off have a leading space, Count has trailing letters, and Nested is child text
    // rather than an attribute.
    XMLNode row = ParseXML("<Row Count=' -12x' Ratio='2.5e1' On='TRUE' Off=' true' Where='(1.5, -2)' Tint='1,2,3,4'"
                           " Text=' as is '><Nested>7</Nested></Row>");
    // The name matches Count without case, and the leading space and trailing letters are ignored.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<int>("count", row), -12);
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<int>("Nested", row), 7);
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<int>("Missing", row), 0);
    // The exponent form is read, so 2.5e1 gives 25.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<float>("Ratio", row), 25.0f);
    EXPECT_TRUE(GetXMLPropertyWithVariableLookup<bool>("On", row));
    // A leading space makes the bool false, while TRUE in capitals reads as true.
    EXPECT_FALSE(GetXMLPropertyWithVariableLookup<bool>("Off", row));
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<Vector2>("Where", row), Vector2(1.5f, -2.0f));
    Rgba tint = GetXMLPropertyWithVariableLookup<Rgba>("Tint", row);
    EXPECT_EQ(tint.a, 4);
    // A missing colour reads as black with alpha 255.
    Rgba none = GetXMLPropertyWithVariableLookup<Rgba>("Missing", row);
    EXPECT_EQ(none.r + none.g + none.b, 0);
    EXPECT_EQ(none.a, 255);
    // Strings keep their surrounding spaces.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<std::string>("Text", row), " as is ");
}

TEST(GetXMLPropertyWithVariableLookup, KeywordsReadInAnyCaseAndEmptyAlignmentsAreRefused)
{
    // The keywords appear in mixed case, and Blank is empty.
    XMLNode row = ParseXML("<Row H='RIGHT' V='middle' A='centerLeft' Mode='overrun' Blank=''/>");
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<HorizontalAlignment>("H", row), HALIGN_RIGHT);
    // middle is not accepted as a vertical keyword, so it gives the invalid value rather than a
    // failure.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<VerticalAlignment>("V", row), VALIGN_INVALID);
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<Alignment2D>("A", row), ALIGN2D_CENTER_LEFT);
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<TextDrawMode>("Mode", row), TEXT_DRAW_OVERRUN);
    // An empty text gives the shrink mode for TextDrawMode, but the same empty text fails for
    // VerticalAlignment below.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<TextDrawMode>("Blank", row), TEXT_DRAW_SHRINK);
    VornException failure =
        CatchVornFailure([&] { GetXMLPropertyWithVariableLookup<VerticalAlignment>("Blank", row); });
    // The failure carries no caption, and its message names the attribute.
    EXPECT_EQ(failure.m_caption, "");
    EXPECT_EQ(failure.m_message, "XML VerticalAlignment property had empty string for attribute \"Blank\"!");
}

TEST(GetXMLPropertyWithVariableLookup, ReplacesSubstitutionVariablesFirst)
{
    // The variable table is global, so it is cleared before the test and again at the end to keep
    // other tests independent of it.
    SubstitutionVariables::Clear();
    SubstitutionVariables::LoadFromXML(
        ParseXML("<SubstitutionVariables><Variable name='$Side$' value='Left'/></SubstitutionVariables>"),
        VornPath(PATH_KIND_AS_IS, "test.xml"));
    XMLNode row = ParseXML("<Row H='$Side$' Text='[$Side$]' Unknown='$Nothing$'/>");
    // The variable is replaced before the keyword is read, so $Side$ becomes Left.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<HorizontalAlignment>("H", row), HALIGN_LEFT);
    // Replacement also works inside a longer text.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<std::string>("Text", row), "[Left]");
    // An unknown variable is left as it is and then reads as 0.
    EXPECT_EQ(GetXMLPropertyWithVariableLookup<int>("Unknown", row), 0);
    SubstitutionVariables::Clear();
}

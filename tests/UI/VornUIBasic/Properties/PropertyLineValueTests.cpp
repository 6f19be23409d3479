// What each value type makes of its text and of a number, and what the target receives.
#include "PropertyLineTestSupport.h"

#include "Core/Xml/SubstitutionVariables.h"

#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The fixed value a line of the type stores for the value text, as the target reports it.
StoredText FixedValueOf(const std::string& type, const std::string& valueAttributes)
{
    // Each line is a TestValue element with an explicit type. With an empty context, only the
    // fixed value parsed at load can reach the target.
    std::unique_ptr<PropertyLineBase> line = MakeLine("<TestValue type='" + type + "' " + valueAttributes + "/>");
    NamedProperties target;
    EXPECT_TRUE(line->UpdateAndSet(target, EMPTY_EXPRESSION));
    return DescribeProperty(target, "TestValue");
}

StoredText FromFloat(const std::string& type, float number, const std::string& value = "Fixed")
{
    // The fixed value text defaults to "Fixed", so anything stored comes from the number alone.
    std::unique_ptr<PropertyLineBase> line = MakeLine("<TestValue type='" + type + "' value='" + value + "'/>");
    NamedProperties target;
    line->SetValueFromFloat(number, target);
    return DescribeProperty(target, "TestValue");
}

} // namespace

TEST(PropertyLineValues, PlainAndCompositeTextsConvertByTheirType)
{
    struct Case
    {
        const char* type;
        const char* attributes;
        StoredText stored;
    };
    // Ints keep the leading number after spaces and fall back to 0. Bools are true only for "1" or
    // any-case "true". Vector2 fills a missing y with 0. Matrix4 reads up to 16 "|" parts over the
    // identity and drops any extra. RgbaInterval splits on "~", keeps two colours and prints a
    // single colour without brackets.
    const Case cases[] = {
        {"int", "value='12abc'", {"int", "12"}},
        {"int", "value=' -7'", {"int", "-7"}},
        {"int", "value='abc'", {"int", "0"}},
        {"int", "", {"int", "0"}},
        {"float", "value='2.5x'", {"float", "2.5"}},
        {"double", "value='1e-3'", {"double", "0.001"}},
        {"string", "value=' a b '", {"string", " a b "}},
        {"Texture", "value='images/real/a.png'", {"string", "images/real/a.png"}},
        {"bool", "value='1'", {"bool", "true"}},
        {"bool", "value='true'", {"bool", "true"}},
        {"bool", "value='TRUE'", {"bool", "true"}},
        {"bool", "value='True'", {"bool", "true"}},
        {"bool", "value='yes'", {"bool", "false"}},
        {"bool", "value='on'", {"bool", "false"}},
        {"bool", "value='01'", {"bool", "false"}},
        {"bool", "value='1.0'", {"bool", "false"}},
        {"bool", "", {"bool", "false"}},
        {"Vector2", "value='3'", {"Vector2", "3,0"}},
        {"Vector2", "value='(1.5, -2)'", {"Vector2", "1.5,-2"}},
        {"Matrix4", "value='1|0|0|0|0|1|0|0|0|0|1|0|10|20|30|1'", {"Matrix4", "1|0|0|0|0|1|0|0|0|0|1|0|10|20|30|1"}},
        {"Matrix4", "value='1|0|0|0|0|1|0|0|0|0|1|0|0|0|0|1|17'", {"Matrix4", "1|0|0|0|0|1|0|0|0|0|1|0|0|0|0|1"}},
        {"Matrix4", "", {"Matrix4", "1|0|0|0|0|1|0|0|0|0|1|0|0|0|0|1"}},
        {"Matrix4", "value='2| 3'", {"Matrix4", "2|3|0|0|0|1|0|0|0|0|1|0|0|0|0|1"}},
        {"Rgba", "value='255,128,0'", {"Rgba", "255,128,0"}},
        {"Rgba", "", {"Rgba", "0,0,0"}},
        {"Rgba", "value='hsv:0,255,255,128'", {"Rgba", "HSV:0,255,255,128"}},
        {"RgbaInterval", "value='0,0,0~255,255,255'", {"RgbaInterval", "(0,0,0)~(255,255,255)"}},
        {"RgbaInterval", "value='10,20,30'", {"RgbaInterval", "10,20,30"}},
        {"RgbaInterval", "", {"RgbaInterval", "0,0,0"}},
        {"RgbaInterval", "value='1,1,1~2,2,2~3,3,3'", {"RgbaInterval", "(1,1,1)~(2,2,2)"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedValueOf(c.type, c.attributes), c.stored) << c.type << " " << c.attributes;
    }
}

TEST(PropertyLineValues, KeywordsConvertWithTheirTypesFallbacks)
{
    struct Case
    {
        const char* type;
        const char* value;
        StoredText stored;
    };
    // Keyword matching ignores case but not spaces, so " left" fails. A miss gives each type's own
    // fallback, and these differ: INVALID, INVALID!, ONE, Free, or Shrink for TextDrawMode even on
    // empty text.
    const Case cases[] = {
        {"HorizontalAlignment", "LEFT", {"HorizontalAlignment", "Left"}},
        {"HorizontalAlignment", " left", {"HorizontalAlignment", "INVALID"}},
        {"VerticalAlignment", "Center", {"VerticalAlignment", "Center"}},
        {"Alignment2D", "center", {"Alignment2D", "Center"}},
        {"Alignment2D", "centerleft", {"Alignment2D", "CenterLeft"}},
        {"DockingStyle", "fill", {"DockingStyle", "Fill"}},
        {"DockingStyle", "Filled", {"DockingStyle", "INVALID!"}},
        {"AnchoringType", "free", {"AnchoringType", "Free"}},
        {"ChildResizeBehavior", "Deny", {"ChildResizeBehavior", "Deny"}},
        {"BlendFactor", "src_alpha", {"BlendFactor", "SRC_ALPHA"}},
        {"BlendFactor", "SOURCE_ALPHA", {"BlendFactor", "ONE"}},
        {"LayoutAlgorithm", "LeftToRight", {"LayoutAlgorithm", "LeftToRight"}},
        {"LayoutAlgorithm", "RightToLeft", {"LayoutAlgorithm", "Free"}},
        {"TextDrawMode", "clip", {"TextDrawMode", "Clip"}},
        {"TextDrawMode", "", {"TextDrawMode", "Shrink"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixedValueOf(c.type, std::string("value='") + c.value + "'"), c.stored) << c.type << " " << c.value;
    }
}

TEST(PropertyLineValues, AnEmptyKeywordEndsTheLoadNamingTheValueItWasReadUnder)
{
    // A missing or empty keyword value throws. The message names the keyword type, not the
    // element: BorderBlendFactorDst reads as BlendFactor and OffsetAlignment as Alignment2D. An
    // empty defaultValue names that attribute instead.
    VornException missing = CatchVornFailure([] { MakeLine("<DockingStyle/>"); });
    EXPECT_EQ(missing.m_message, "GetXMLPropertyWithVariableLookup did not find the DockingStyle property \"value\"");
    VornException emptyDefault =
        CatchVornFailure([] { MakeLine("<OffsetAlignment value='Center' defaultValue=''/>"); });
    EXPECT_EQ(emptyDefault.m_message, "XML Alignment2D property had empty string for attribute \"defaultValue\"!");
    VornException blend = CatchVornFailure([] { MakeLine("<BorderBlendFactorDst value=''/>"); });
    EXPECT_EQ(blend.m_message, "GetXMLPropertyWithVariableLookup did not find the BlendFactor property \"value\"");
}

TEST(PropertyLineValues, AnUnknownColourSpaceEndsTheLoad)
{
    // An unknown colour-space prefix throws from the colour parser, including when it appears in
    // the second half of an interval.
    VornException failure = CatchVornFailure([] { MakeLine("<BaseColor value='cmyk:1,2,3'/>"); });
    EXPECT_EQ(failure.m_caption, "Rgba::SetFromStringDescription");
    VornException range = CatchVornFailure([] { MakeLine("<BaseColorInterval value='1,2,3~xyz:1,2,3'/>"); });
    EXPECT_EQ(range.m_caption, "Rgba::SetFromStringDescription");
}

TEST(PropertyLineValues, SubstitutionVariablesAreReplacedInEveryType)
{
    // The substitution variables are global, so they are cleared before and after the test to keep
    // other tests from seeing them.
    SubstitutionVariables::Clear();
    SubstitutionVariables::LoadFromXML(ParseXML("<SubstitutionVariables><Variable name='$Accent$' value='10,20,30'/>"
                                                "<Variable name='$Dock$' value='Top'/></SubstitutionVariables>"),
                                       VornPath(PATH_KIND_AS_IS, "test.xml"));
    EXPECT_EQ(FixedValueOf("Rgba", "value='$Accent$'"), (StoredText{"Rgba", "10,20,30"}));
    // The substituted "10,20,30" read as a Vector2 keeps only its first two numbers.
    EXPECT_EQ(FixedValueOf("Vector2", "value='$Accent$'"), (StoredText{"Vector2", "10,20"}));
    EXPECT_EQ(FixedValueOf("DockingStyle", "value='$Dock$'"), (StoredText{"DockingStyle", "Top"}));
    EXPECT_EQ(FixedValueOf("string", "value='$Dock$ side'"), (StoredText{"string", "Top side"}));
    // An expression-valued line resolves the text as written: substitution is for fixed values.
    EXPECT_EQ(FixedValueOf("string", "value='[$Dock$]'"), (StoredText{"string", "[$dock$]"}));
    SubstitutionVariables::Clear();
}

TEST(PropertyLineValues, SetValueFromFloatConvertsTheNumberByTheType)
{
    struct Case
    {
        const char* type;
        float number;
        StoredText stored;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Ints round half up: 2.5 gives 3, -2.5 gives -2, and -0.7 gives -1. Rgba truncates into red
    // and wraps, so 300 gives 44. Bool is true for anything not equal to zero, NaN included, while
    // -0.0 counts as zero. Keywords give their fallback, and Expression stores "0.5=0.5".
    const Case cases[] = {
        {"int", 2.5f, {"int", "3"}},
        {"int", -2.5f, {"int", "-2"}},
        {"int", -0.7f, {"int", "-1"}},
        {"float", 2.5f, {"float", "2.5"}},
        {"double", 0.1234567f, {"double", "0.123457"}},
        {"string", 0.5f, {"string", "0.500000"}},
        {"string", 2.5f, {"string", "2.500000"}},
        {"bool", 2.5f, {"bool", "true"}},
        {"bool", 0.0f, {"bool", "false"}},
        {"bool", -0.0f, {"bool", "false"}},
        {"bool", nan, {"bool", "true"}},
        {"Vector2", 2.5f, {"Vector2", "2.5,0"}},
        {"Matrix4", 2.0f, {"Matrix4", "2|0|0|0|0|1|0|0|0|0|1|0|0|0|0|1"}},
        {"Rgba", 2.5f, {"Rgba", "2,0,0"}},
        {"Rgba", 200.7f, {"Rgba", "200,0,0"}},
        {"Rgba", 0.5f, {"Rgba", "0,0,0"}},
        {"Rgba", 300.0f, {"Rgba", "44,0,0"}},
        {"Rgba", 1000000.0f, {"Rgba", "1,0,0"}},
        {"RgbaInterval", 300.0f, {"RgbaInterval", "44,0,0"}},
        {"HorizontalAlignment", 0.0f, {"HorizontalAlignment", "INVALID"}},
        {"Alignment2D", 8.0f, {"Alignment2D", "INVALID"}},
        {"DockingStyle", 1.0f, {"DockingStyle", "INVALID!"}},
        {"AnchoringType", 1.0f, {"AnchoringType", "INVALID!"}},
        {"ChildResizeBehavior", 1.0f, {"ChildResizeBehavior", "INVALID!"}},
        {"BlendFactor", 4.0f, {"BlendFactor", "ONE"}},
        {"LayoutAlgorithm", 1.0f, {"LayoutAlgorithm", "Free"}},
        {"TextDrawMode", 1.0f, {"TextDrawMode", "Shrink"}},
        {"Expression", 0.5f, {"Expression", "0.5=0.5"}},
        {"DataSource", 3.0f, {"DataSource", ""}},
        {"Properties", 3.0f, {"Properties", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromFloat(c.type, c.number), c.stored) << c.type << " " << c.number;
    }
}

TEST(PropertyLineValues, SetValueFromFloatLeavesTheLinesOwnValue)
{
    std::unique_ptr<PropertyLineBase> line = MakeLine("<BorderThickness value='5'/>");
    NamedProperties target;
    // SetValueFromFloat writes only to the target. The line keeps 5, so the next update puts 5
    // back.
    line->SetValueFromFloat(2.5f, target);
    EXPECT_EQ(DescribeProperty(target, "BorderThickness"), (StoredText{"int", "3"}));
    line->UpdateAndSet(target, EMPTY_EXPRESSION);
    EXPECT_EQ(DescribeProperty(target, "BorderThickness"), (StoredText{"int", "5"}));
    EXPECT_EQ((AsLine<int, int>)(line)->GetValue(), 5);
}

TEST(ExpressionLines, HoldTheirExpressionAndAreSetWholeAgainAfterANumber)
{
    std::unique_ptr<PropertyLineBase> line = MakeLine("<Expression value='Slot [n]=Slot 4'/>");
    const auto* typed = (AsLine<int, VornExpression>)(line);
    ASSERT_NE(typed, nullptr);
    std::string n;
    // The held expression is parsed at load: "Slot 4" matched against "Slot [n]" sets n to "4".
    EXPECT_TRUE(typed->GetValue().GetVariableValue("n", n));
    EXPECT_EQ(n, "4");

    NamedProperties target;
    // After a number, the target holds an expression whose format is just the number's text. The
    // following update stores the line's whole held expression again.
    line->SetValueFromFloat(2.5f, target);
    VornExpression stored;
    ASSERT_EQ(target.Get("Expression", stored), PROPERTY_FETCH_OK);
    EXPECT_EQ(stored.GetFormatString(), "2.5");
    EXPECT_TRUE(line->UpdateAndSet(target, EMPTY_EXPRESSION));
    ASSERT_EQ(target.Get("Expression", stored), PROPERTY_FETCH_OK);
    EXPECT_EQ(stored.GetFormatString(), "Slot [n]");
    EXPECT_TRUE(stored.GetVariableValue("n", n));
    EXPECT_EQ(n, "4");
}

TEST(ReferenceLines, TableHeadersDataSourcesAndObjectInterfacesHoldNullUntilTheyExist)
{
    NamedProperties target;
    // The marker gives a non-null pointer to start from, so reading null afterwards proves that
    // Get overwrote it.
    int marker = 0;
    auto* notNull = reinterpret_cast<TableHeader*>(&marker);
    TableHeader* header = notNull;
    std::unique_ptr<PropertyLineBase> headerLine =
        MakeLine("<Header type='TableHeader' Name='Scores'><Output/></Header>");
    EXPECT_TRUE(headerLine->UpdateAndSet(target, EMPTY_EXPRESSION));
    ASSERT_EQ(target.Get("Header", header), PROPERTY_FETCH_OK);
    EXPECT_EQ(header, nullptr);

    // Whatever the text, whether empty, a path with a prefix, a registered name or bracketed, a
    // DataSource line stores null, and it describes as an empty string.
    for (const char* value : {"", "effect:Sparks.Color", "Health", "effect:[name].Color"}) {
        std::unique_ptr<PropertyLineBase> line = MakeLine(std::string("<DataSource value='") + value + "'/>");
        DataSource* source = reinterpret_cast<DataSource*>(&marker);
        EXPECT_TRUE(line->UpdateAndSet(target, EMPTY_EXPRESSION)) << value;
        ASSERT_EQ(target.Get("DataSource", source), PROPERTY_FETCH_OK) << value;
        EXPECT_EQ(source, nullptr) << value;
        EXPECT_EQ(DescribeProperty(target, "DataSource"), (StoredText{"DataSource", ""}));
    }
    // None of these paths produces a source here, whichever flag is given.
    EXPECT_EQ(CreateDataSourceFromPath("effect:Sparks.Color", true), nullptr);
    EXPECT_EQ(CreateDataSourceFromPath("Effects:Sparks.Color", false), nullptr);
    EXPECT_EQ(CreateDataSourceFromPath("no colon", false), nullptr);
}

namespace {

TestObjectInterface g_crate;

// Gives back the crate only for exactly "Crate 3", so the test can only pass if the bracketed id
// was resolved first.
VornUIBasicObjectInterface* MakeCrateInterface(const std::string& text)
{
    return text == "Crate 3" ? &g_crate : nullptr;
}

} // namespace

TEST(ReferenceLines, AnObjectInterfaceTextGoesToTheInstalledFactory)
{
    std::unique_ptr<PropertyLineBase> line = MakeLine("<Thing type='ObjectInterface' value='Crate [id]'/>");
    VornExpression context = MakeContext({{"id", "3"}});
    NamedProperties target;
    // This starts non-null so that the first read can prove null was stored while no factory was
    // installed.
    VornUIBasicObjectInterface* held = &g_crate;
    line->UpdateAndSet(target, context);
    ASSERT_EQ(target.Get("Thing", held), PROPERTY_FETCH_OK);
    EXPECT_EQ(held, nullptr);

    UIContext::Get().SetObjectInterfaceFactory(&MakeCrateInterface);
    line->UpdateAndSet(target, context);
    // The factory is removed straight away so that later tests run without it.
    UIContext::Get().SetObjectInterfaceFactory(nullptr);
    ASSERT_EQ(target.Get("Thing", held), PROPERTY_FETCH_OK);
    EXPECT_EQ(held, &g_crate);
}

TEST(PropertiesLines, HoldANestedSetOfTheirChildElementsWithTheLinesCondition)
{
    // The child elements become a nested set that shares the line's condition text. The line's
    // name joins the element and its name attribute with "^".
    std::unique_ptr<PropertyLineBase> line = MakeLine("<FireEvent name='Clicked' if='[armed] == 1'>"
                                                      "<Label type='string' value='first'/><BorderThickness value='2'/>"
                                                      "<Label type='string' value='third'/></FireEvent>");
    const auto* typed = (AsLine<int, PropertyLineSet*>)(line);
    ASSERT_NE(typed, nullptr);
    PropertyLineSet* set = typed->GetValue();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetLines().size(), 3u);
    EXPECT_EQ(set->GetLines()[0]->GetValueText(), "first");
    EXPECT_EQ(set->GetLines()[1]->GetPropertyName(), "BorderThickness");
    EXPECT_EQ(set->GetLines()[2]->GetValueText(), "third");
    EXPECT_EQ(set->GetConditionText(), "[armed] == 1");
    EXPECT_EQ(line->GetConditionText(), "[armed] == 1");
    EXPECT_EQ(line->GetPropertyName(), "FireEvent^Clicked");

    NamedProperties target;
    EXPECT_TRUE(line->UpdateAndSet(target, EMPTY_EXPRESSION));
    PropertyLineSet* stored = nullptr;
    ASSERT_EQ(target.Get("FireEvent^Clicked", stored), PROPERTY_FETCH_OK);
    EXPECT_EQ(stored, set);
    NamedProperties arguments;
    // The nested set applies its lines in order, so the later Label ("third") wins over "first".
    stored->UpdateAndSet(arguments, EMPTY_EXPRESSION);
    EXPECT_EQ(DescribeProperty(arguments, "Label"), (StoredText{"string", "third"}));
    EXPECT_EQ(DescribeProperty(arguments, "BorderThickness"), (StoredText{"int", "2"}));
}

TEST(PropertiesLines, ACloneSharesTheNestedSetAndKeepsItAfterTheLineIsGone)
{
    std::unique_ptr<PropertyLineBase> line =
        MakeLine("<OnEvent name='Go'><Label type='string' value='kept'/></OnEvent>");
    // The clone holds the same nested set pointer, not a copy.
    std::unique_ptr<PropertyLineBase> clone = line->Clone();
    PropertyLineSet* set = (AsLine<int, PropertyLineSet*>)(line)->GetValue();
    EXPECT_EQ((AsLine<int, PropertyLineSet*>)(clone)->GetValue(), set);
    // The set is still used after the original line is destroyed while the clone lives, so the set
    // must not go away with the first line that held it.
    line.reset();
    NamedProperties arguments;
    set->UpdateAndSet(arguments, EMPTY_EXPRESSION);
    EXPECT_EQ(DescribeProperty(arguments, "Label"), (StoredText{"string", "kept"}));
}

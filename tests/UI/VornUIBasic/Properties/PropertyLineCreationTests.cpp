// Property lines made from their elements: the class picked by type name and key type, what the base reads
// from the element, and the failures of a line without a usable type or name.
#include "PropertyLineTestSupport.h"

#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

namespace {

// True when the line is a UIPropertyLine with key K and value V, or a class derived from one.
template <typename K, typename V> bool IsLineOf(const PropertyLineBase* line)
{
    return dynamic_cast<const UIPropertyLine<K, V>*>(line) != nullptr;
}

// Every type name (in a letter case of its own) makes exactly its class for the key type.
template <typename K> void ExpectEveryTypeNameMakesItsClass(const std::string& inputType)
{
    struct Row
    {
        const char* typeName;
        bool (*isClass)(const PropertyLineBase* line);
    };
    // "texture" makes a string line just as "string" does, and "Sound" makes no line at all,
    // marked by a null check.
    const Row rows[] = {{"int", &IsLineOf<K, int>},
                        {"FLOAT", &IsLineOf<K, float>},
                        {"Double", &IsLineOf<K, double>},
                        {"string", &IsLineOf<K, std::string>},
                        {"bool", &IsLineOf<K, bool>},
                        {"vector2", &IsLineOf<K, Vector2>},
                        {"Matrix4", &IsLineOf<K, LibMatrix::tmat4<float>>},
                        {"RGBA", &IsLineOf<K, Rgba>},
                        {"RgbaInterval", &IsLineOf<K, RgbaInterval>},
                        {"texture", &IsLineOf<K, std::string>},
                        {"HorizontalAlignment", &IsLineOf<K, HorizontalAlignment>},
                        {"verticalalignment", &IsLineOf<K, VerticalAlignment>},
                        {"Alignment2D", &IsLineOf<K, Alignment2D>},
                        {"DockingStyle", &IsLineOf<K, UIDockingStyle>},
                        {"AnchoringType", &IsLineOf<K, UIAnchoringType>},
                        {"ChildResizeBehavior", &IsLineOf<K, UIChildResizeBehavior>},
                        {"BlendFactor", &IsLineOf<K, BlendFactor>},
                        {"TableHeader", &IsLineOf<K, TableHeader*>},
                        {"DataSource", &IsLineOf<K, DataSource*>},
                        {"LayoutAlgorithm", &IsLineOf<K, UILayoutAlgorithm>},
                        {"Sound", nullptr},
                        {"properties", &IsLineOf<K, PropertyLineSet*>},
                        {"ObjectInterface", &IsLineOf<K, VornUIBasicObjectInterface*>},
                        {"Expression", &IsLineOf<K, VornExpression>},
                        {"TextDrawMode", &IsLineOf<K, TextDrawMode>}};
    for (const Row& row : rows) {
        // UnregisteredTestLine has no registered type, so the type attribute alone picks the
        // class, and the element's name becomes the property name.
        std::string xml = "<UnregisteredTestLine InputType='" + inputType + "' type='" + row.typeName + "' value='x'/>";
        std::unique_ptr<PropertyLineBase> line = MakeLine(xml);
        if (!row.isClass) {
            EXPECT_EQ(line, nullptr) << xml;
            continue;
        }
        ASSERT_NE(line, nullptr) << xml;
        EXPECT_TRUE(row.isClass(line.get())) << xml;
        EXPECT_EQ(line->GetPropertyName(), "UnregisteredTestLine");
    }
}

} // namespace

TEST(CreatePropertyLine, EveryTypeNameMakesItsClassForEachKeyType)
{
    // The InputType values are in mixed case too: "int", "Float", "STRING".
    ExpectEveryTypeNameMakesItsClass<int>("int");
    ExpectEveryTypeNameMakesItsClass<float>("Float");
    ExpectEveryTypeNameMakesItsClass<std::string>("STRING");
}

TEST(CreatePropertyLine, AnAbsentInputTypeIsIntAndAnUnknownOneMakesNoLine)
{
    // Without InputType the key is int; "double" is not a key type, and " int" with a leading
    // space does not match, so both give null.
    EXPECT_NE((AsLine<int, float>)(MakeLine("<UnregisteredTestLine type='float'/>")), nullptr);
    EXPECT_EQ(MakeLine("<UnregisteredTestLine InputType='double' type='float'/>"), nullptr);
    EXPECT_EQ(MakeLine("<UnregisteredTestLine InputType=' int' type='float'/>"), nullptr);
}

TEST(CreatePropertyLine, TheRegisteredTypeWinsOverTheElementsType)
{
    // BorderThickness is registered as int, so the element's float type is ignored and 2.5 is read
    // as 2.
    std::unique_ptr<PropertyLineBase> line = MakeLine("<BorderThickness type='float' value='2.5'/>");
    const auto* thickness = (AsLine<int, int>)(line);
    ASSERT_NE(thickness, nullptr);
    EXPECT_EQ(thickness->GetValue(), 2);
    // A texture property carries the texture's name.
    EXPECT_NE((AsLine<int, std::string>)(MakeLine("<BaseTexture value='images/a.png'/>")), nullptr);
}

TEST(CreatePropertyLine, ALineWithoutAUsableTypeFails)
{
    // An unregistered element with no type attribute throws, with the failed condition appended to
    // the message.
    VornException untyped = CatchVornFailure([] { MakeLine("<NoSuchWidgetProperty value='1'/>"); });
    EXPECT_EQ(untyped.m_caption, "PropertyLineBase::CreatePropertyLine");
    EXPECT_EQ(untyped.m_message,
              "Unable to determine property type for NoSuchWidgetProperty" + ConditionLine("!propertyType.empty()"));
    EXPECT_STREQ(untyped.m_file, "PropertyLine.cpp");

    // A type name with no line class throws a failure whose caption is empty.
    VornException illegal = CatchVornFailure([] { MakeLine("<NoSuchWidgetProperty type='Texture2D'/>"); });
    EXPECT_EQ(illegal.m_caption, "");
    EXPECT_EQ(illegal.m_message, "Illegal Property type: Texture2D");

    // A property whose values have no text form has no line type either.
    VornException state = CatchVornFailure([] { MakeLine("<ForState value='Idle'/>"); });
    // ForState is registered with type UIState, which the message reports as an unknown 4-byte
    // type.
    EXPECT_EQ(state.m_message, "Illegal Property type: Unknown 4-byte type \"UIState\"");
}

TEST(PropertyLineBase, NamesOfExtensiblePropertiesTakeTheirNameAttribute)
{
    struct Case
    {
        const char* xml;
        const char* propertyName;
    };
    // OnEvent, FireEventArgs and SubscribeEvent append '^' and the name attribute, even an absent
    // one ("OnEvent^"); Name and the unregistered line ignore it.
    const Case cases[] = {{"<OnEvent name='Clicked'/>", "OnEvent^Clicked"},
                          {"<OnEvent/>", "OnEvent^"},
                          {"<FireEventArgs name='Go' value='a'/>", "FireEventArgs^Go"},
                          {"<SubscribeEvent name='Tick' value='Tick'/>", "SubscribeEvent^Tick"},
                          {"<Name name='Other' value='x'/>", "Name"},
                          {"<UnregisteredTestLine type='int' name='x'/>", "UnregisteredTestLine"}};
    for (const Case& c : cases) {
        std::unique_ptr<PropertyLineBase> line = MakeLine(c.xml);
        ASSERT_NE(line, nullptr) << c.xml;
        EXPECT_EQ(line->GetPropertyName(), c.propertyName) << c.xml;
    }
}

TEST(PropertyLineBase, ReadsItsPeriodAndItsDebugSwitch)
{
    struct Case
    {
        const char* attributes;
        double period;
        bool periodic;
        bool debug;
    };
    // Without secondsPerUpdate the period is -1; a line is periodic only for a period of zero or
    // more, so -0.5 is kept but not periodic. "TRUE" and "yes" do not switch debugging on.
    const Case cases[] = {{"", -1.0, false, false},
                          {"secondsPerUpdate='0'", 0.0, true, false},
                          {"secondsPerUpdate='2.5'", 2.5, true, false},
                          {"secondsPerUpdate='-0.5'", -0.5, false, false},
                          {"debug='TRUE'", -1.0, false, false},
                          {"debug='yes'", -1.0, false, false}};
    for (const Case& c : cases) {
        std::unique_ptr<PropertyLineBase> line =
            MakeLine(std::string("<Z type='int' value='1' ") + c.attributes + "/>");
        EXPECT_EQ(line->GetSecondsPerUpdate(), c.period) << c.attributes;
        EXPECT_EQ(line->IsPeriodic(), c.periodic) << c.attributes;
        EXPECT_EQ(line->IsDebugging(), c.debug) << c.attributes;
    }
}

TEST(PropertyLineBase, ADebuggingLinePrintsWhenItIsMadeAndEachTimeItIsEvaluated)
{
    // These three spellings switch debugging on, unlike "TRUE" and "yes" above.
    for (const char* debug : {"True", "true", "1"}) {
        ConsoleCapture console;
        std::unique_ptr<PropertyLineBase> line = MakeLine(std::string("<OnEvent name='Go' debug='") + debug + "'/>");
        EXPECT_TRUE(line->IsDebugging()) << debug;
        // On creation the line is printed as name=extension.
        EXPECT_EQ(console.GetAllText(), "PropertyLineBase::Initialize -- Debugging PropertyLine OnEvent=Go\n");
        console.Clear();
        NamedProperties target;
        line->UpdateAndSet(target, EMPTY_EXPRESSION);
        // On each evaluation it is printed under its full name, OnEvent^Go, with its empty value.
        EXPECT_EQ(console.GetAllText(), "PropertyLine::UpdateAndSet -- Debugging PropertyLine OnEvent^Go=\n");
    }
}

TEST(PropertyLineBase, DefaultValueWinsOverValueAndAChildElementCanHoldTheText)
{
    // With both attributes, defaultValue is taken for the text and for the typed value.
    std::unique_ptr<PropertyLineBase> both = MakeLine("<Name value='a' defaultValue='b'/>");
    EXPECT_EQ(both->GetValueText(), "b");
    EXPECT_EQ((AsLine<int, std::string>)(both)->GetValue(), "b");

    // The text can also come from a child element named value.
    std::unique_ptr<PropertyLineBase> child = MakeLine("<BorderThickness><value>4</value></BorderThickness>");
    EXPECT_EQ(child->GetValueText(), "4");
    EXPECT_EQ((AsLine<int, int>)(child)->GetValue(), 4);

    // The typed value is read under "defaultValue" only when that is an attribute.
    std::unique_ptr<PropertyLineBase> defaultChild =
        MakeLine("<BorderThickness><defaultValue>3</defaultValue></BorderThickness>");
    EXPECT_EQ(defaultChild->GetValueText(), "3");
    EXPECT_EQ((AsLine<int, int>)(defaultChild)->GetValue(), 0);
}

TEST(PropertyLineBase, KeepsItsConditionControllerAndBindingNames)
{
    ConsoleCapture console;
    // An empty controller attribute still counts as having a controller; only its absence gives
    // none.
    std::unique_ptr<PropertyLineBase> line =
        MakeLine("<Name if='[a] == 1' controller='' binding='Nowhere' LookupTable='NoTable' value='x'/>");
    EXPECT_EQ(line->GetConditionText(), "[a] == 1");
    EXPECT_TRUE(line->HasController());
    EXPECT_EQ(line->GetController(), "");
    EXPECT_EQ(line->GetBinding(), "Nowhere");
    EXPECT_EQ(line->GetLookupTableName(), "NoTable");
    EXPECT_FALSE(MakeLine("<Name value='x'/>")->HasController());
    EXPECT_EQ(MakeLine("<Name controller='Inventory' value='x'/>")->GetController(), "Inventory");
}

TEST(PropertyLineBase, ValuesWithABracketAreExpressionValuedExceptForExpressionLines)
{
    // A '[' makes a value expression-valued; Expression in any letter case and PassAsExpression
    // never are.
    EXPECT_TRUE(MakeLine("<Name value='Score [score]'/>")->IsExpressionValued());
    EXPECT_FALSE(MakeLine("<Name value='Score'/>")->IsExpressionValued());
    EXPECT_FALSE(MakeLine("<Expression value='[a]=1'/>")->IsExpressionValued());
    EXPECT_FALSE(MakeLine("<EXPRESSION type='string' value='[a]'/>")->IsExpressionValued());
    EXPECT_FALSE(MakeLine("<PassAsExpression value='a=[b]'/>")->IsExpressionValued());
}

TEST(PropertyLineBase, ALineMadeAtRunTimeTakesTheValuesTextForm)
{
    // The run-time constructor takes name, value and extension, and builds the text form from the
    // value; an Rgba is written without its alpha, as 1,2,3.
    UIPropertyLine<int, int> thickness("BorderThickness", 4, "");
    EXPECT_EQ(thickness.GetValueText(), "4");
    UIPropertyLine<int, Rgba> color("BaseColor", Rgba(1, 2, 3), "");
    EXPECT_EQ(color.GetValueText(), "1,2,3");
    EXPECT_FALSE(color.IsPeriodic());
    // A non-empty extension is appended after '^'.
    UIPropertyLine<int, std::string> onEvent("FireEventArgs", "a", "Go");
    EXPECT_EQ(onEvent.GetPropertyName(), "FireEventArgs^Go");
    NamedProperties target;
    // Evaluating stores the value under its name as an Rgba and returns true.
    EXPECT_TRUE(color.UpdateAndSet(target, EMPTY_EXPRESSION));
    EXPECT_EQ(DescribeProperty(target, "BaseColor"), (StoredText{"Rgba", "1,2,3"}));

    // An empty name throws at construction.
    VornException unnamed = CatchVornFailure([] { UIPropertyLine<int, float> line("", 1.0f, ""); });
    EXPECT_EQ(unnamed.m_caption, "Data error in XML");
    EXPECT_EQ(unnamed.m_message, "Property had no name!" + ConditionLine("!m_propertyName.empty()"));
}

// The value types of animatables: which factory name makes which type, what each reads from its texts,
// writes back, and how it goes from one key frame to the next.
#include "AnimationTestSupport.h"

#include "Motion/Animation/Animatable.h"
#include "Motion/Animation/AnimatableValueTypes.h"

namespace {

struct WrittenKeyFrame
{
    std::string time;
    std::string value;
    std::string fromClient;
};

struct WrittenAnimatable
{
    std::string elementName;
    std::string name;
    std::string type;
    std::string style;
    std::string source;
    std::vector<WrittenKeyFrame> keyFrames;
    std::string xml;
};

std::string AttributeText(const XMLNode& element, const char* name)
{
    const char* value = element.GetAttribute(name);
    return value ? value : "(none)";
}

// What WriteXML appends, read back attribute by attribute.
WrittenAnimatable Write(const AnimatableBase& animatable)
{
    XMLNode parent = XMLNode::CreateSplineDefinitionRoot();
    animatable.WriteXML(parent);
    WrittenAnimatable written;
    XMLNode element = parent.GetChildNode(0);
    written.xml = element.CreateXMLString();
    written.elementName = element.GetName() ? element.GetName() : "";
    written.name = AttributeText(element, "name");
    written.type = AttributeText(element, "type");
    written.style = AttributeText(element, "style");
    written.source = AttributeText(element, "source");
    for (int index = 0; index < element.GetChildCount(); ++index) {
        XMLNode keyFrame = element.GetChildNode(index);
        written.keyFrames.push_back(
            {AttributeText(keyFrame, "time"), AttributeText(keyFrame, "value"), AttributeText(keyFrame, "fromClient")});
    }
    XMLNode::DeleteNodeContent(parent);
    return written;
}

std::unique_ptr<AnimatableBase> Create(const std::string& text)
{
    ParsedXml xml(text);
    return AnimatableBase::CreateAnimatableFromXMLNode(xml.Root(), "float");
}

} // namespace

class AnimatableValueTypes : public AnimationTest
{
};

// Without key frames an element gets two, at 0 and 1, valued by the type's reading of "1".
TEST_F(AnimatableValueTypes, EachFactoryNameMakesItsTypeWithTheDefaultKeyFramesOfTheTextOne)
{
    struct Case
    {
        const char* factoryName;
        const char* writtenType;
        const char* valueOfOne;
    };
    const Case cases[] = {
        {"int", "int", "1"},
        {"bool", "bool", "true"},
        {"float", "float", "1"},
        {"double", "double", "1"},
        {"string", "string", "1"},
        {"vector2", "Vector2", "1,0"},
        {"Vector3", "Vector2", "1,0"},
        {"RGBA", "Rgba", "1,0,0"},
        {"intvector2", "IntVector2", "1,0"},
        {"intvector3", "IntVector3", "1,0,0"},
        {"alignment2d", "Alignment2D", "INVALID"},
        {"floatinterval", "FloatInterval", "1"},
        {"vector2interval", "Vector2Interval", "1,0"},
        {"RgbaInterval", "RgbaInterval", "1,0,0"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<AnimatableBase> animatable =
            Create(std::string("<Animatable name=\"a\" type=\"") + c.factoryName + "\"/>");
        ASSERT_NE(animatable, nullptr) << c.factoryName;
        EXPECT_EQ(animatable->GetKeyFrameTimes(), (std::vector<double>{0.0, 1.0})) << c.factoryName;
        WrittenAnimatable written = Write(*animatable);
        EXPECT_EQ(written.type, c.writtenType) << c.factoryName;
        ASSERT_EQ(written.keyFrames.size(), 2u) << c.factoryName;
        EXPECT_EQ(written.keyFrames[0].value, c.valueOfOne) << c.factoryName;
        EXPECT_EQ(written.keyFrames[1].time, "1.000000") << c.factoryName;
        EXPECT_EQ(written.keyFrames[1].value, c.valueOfOne) << c.factoryName;
    }
}

// Written, read again and written again, every type gives the same text; the texts are the types' own
// forms ("%g" keeps six significant digits).
TEST_F(AnimatableValueTypes, EveryTypeReadsWritesAndReadsBackTheSameTexts)
{
    struct Case
    {
        const char* type;
        const char* first;
        const char* second;
        const char* firstWritten;
        const char* secondWritten;
    };
    const Case cases[] = {
        {"int", "3", "-7", "3", "-7"},
        {"bool", "TRUE", "0", "true", "false"},
        {"float", "0.1", "0.333333333", "0.1", "0.333333"},
        {"double", "2.5", "1e-7", "2.5", "1e-07"},
        {"string", "hello world", "", "hello world", "(none)"},
        {"vector2", "(3, 4)", "3", "3,4", "3,0"},
        {"rgba", "1,2,3,4", "10,20,30", "1,2,3,4", "10,20,30"},
        {"intvector2", "(5,-6)", "7", "5,-6", "7,0"},
        {"intvector3", "1,2,3", "(4, 5, 6)", "1,2,3", "4,5,6"},
        {"alignment2d", "bottomright", "nonsense", "BottomRight", "INVALID"},
        {"floatinterval", "(0.5 ~ 2)", "0.5", "0.5~2", "0.5"},
        {"vector2interval", "1,2~3,4", "3,4", "(1,2)~(3,4)", "3,4"},
        {"rgbainterval", "1,2,3~4,5,6", "7,8,9", "(1,2,3)~(4,5,6)", "7,8,9"},
    };
    for (const Case& c : cases) {
        std::string text = std::string("<Animatable name=\"n\" type=\"") + c.type +
                           "\" style=\"bounceOnce\"><KeyFrame value=\"" + c.first +
                           "\"/><KeyFrame time=\"0.5\" value=\"" + c.second + "\" fromClient=\"true\"/></Animatable>";
        std::unique_ptr<AnimatableBase> animatable = Create(text);
        ASSERT_NE(animatable, nullptr) << c.type;
        WrittenAnimatable written = Write(*animatable);
        ASSERT_EQ(written.keyFrames.size(), 2u) << c.type;
        EXPECT_EQ(written.keyFrames[0].value, c.firstWritten) << c.type;
        EXPECT_EQ(written.keyFrames[1].value, c.secondWritten) << c.type;
        EXPECT_EQ(written.keyFrames[0].time, "(none)") << c.type;
        EXPECT_EQ(written.keyFrames[1].time, "0.500000") << c.type;
        EXPECT_EQ(written.keyFrames[0].fromClient, "(none)") << c.type;
        EXPECT_EQ(written.keyFrames[1].fromClient, "true") << c.type;
        EXPECT_EQ(written.style, "bounceOnce") << c.type;

        std::unique_ptr<AnimatableBase> readBack = Create(written.xml);
        ASSERT_NE(readBack, nullptr) << c.type;
        EXPECT_EQ(readBack->GetStyle(), ANIMATABLE_STYLE_BOUNCE_ONCE) << c.type;
        EXPECT_EQ(Write(*readBack).xml, written.xml) << c.type;
    }
}

TEST_F(AnimatableValueTypes, EmptyTextsReadAsTheTypesEmptyValues)
{
    auto rgba = Create("<Animatable name=\"c\" type=\"rgba\"><KeyFrame/></Animatable>");
    auto vector = Create("<Animatable name=\"v\" type=\"vector2\"><KeyFrame/></Animatable>");
    auto alignment = Create("<Animatable name=\"a\" type=\"alignment2d\"><KeyFrame/></Animatable>");
    auto flag = Create("<Animatable name=\"b\" type=\"bool\"><KeyFrame/></Animatable>");
    EXPECT_EQ(Write(*rgba).keyFrames[0].value, "0,0,0");
    EXPECT_EQ(Write(*vector).keyFrames[0].value, "0,0");
    EXPECT_EQ(Write(*alignment).keyFrames[0].value, "INVALID");
    EXPECT_EQ(Write(*flag).keyFrames[0].value, "false");
}

// Rounded blends of integers: w = 1 - f, s = w a + f b, floor(s + 0.5), all in float.
TEST_F(AnimatableValueTypes, IntegerBlendsRoundHalvesUp)
{
    struct Case
    {
        int a;
        int b;
        float fraction;
        int expected;
    };
    const Case cases[] = {
        {0, 3, 0.5f, 2},     // 1.5
        {-3, 0, 0.5f, -1},   // -1.5
        {0, 5, 0.5f, 3},     // 2.5
        {0, -5, 0.5f, -2},   // -2.5
        {10, 20, 0.25f, 13}, // 12.5
        {10, 20, 1.0f, 20},  {7, 7, 0.3f, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InterpolateAnimatableValues<int>(c.a, c.b, c.fraction), c.expected) << c.a << " " << c.b;
    }
    EXPECT_EQ(InterpolateIntVector2(IntVector2(0, 0), IntVector2(1, -1), 0.5f), IntVector2(1, 0));
    EXPECT_EQ(InterpolateIntVector3(IntVector3(0, 0, 4), IntVector3(3, -3, 4), 0.5f), IntVector3(2, -1, 4));
}

// Fractions far outside 0 to 1 saturate at the ends of the int range; one that is not a number gives 0.
TEST_F(AnimatableValueTypes, IntegerBlendsBeyondTheIntRangeSaturate)
{
    EXPECT_EQ(InterpolateRoundedInt(0, 1000, 1e30f), 2147483647);
    EXPECT_EQ(InterpolateRoundedInt(0, 1000, -1e30f), -2147483647 - 1);
    EXPECT_EQ(InterpolateRoundedInt(0, 1000, std::nanf("")), 0);
}

TEST_F(AnimatableValueTypes, FloatVectorDoubleAndColourBlendByTheFraction)
{
    EXPECT_FLOAT_EQ(InterpolateAnimatableValues<float>(2.0f, 10.0f, 0.25f), 4.0f);
    EXPECT_DOUBLE_EQ(InterpolateAnimatableValues<double>(1.0, 3.0, 0.75f), 2.5);
    EXPECT_EQ(InterpolateAnimatableValues<Vector2>(Vector2(0.0f, 4.0f), Vector2(2.0f, 0.0f), 0.5f),
              Vector2(1.0f, 2.0f));
    Rgba colour = InterpolateAnimatableValues<Rgba>(Rgba(0, 0, 0, 255), Rgba(255, 255, 255, 255), 0.5f);
    EXPECT_EQ(colour.r, 127); // 0.5 of 1.0, times 255.99, truncated
    EXPECT_EQ(colour.a, 255);
}

// The step rule switches at half of the segment, for every type that does not blend.
TEST_F(AnimatableValueTypes, TypesThatDoNotBlendSwitchAtHalfOfTheSegment)
{
    EXPECT_FALSE(InterpolateAnimatableValues<bool>(false, true, 0.49f));
    EXPECT_TRUE(InterpolateAnimatableValues<bool>(false, true, 0.5f));
    EXPECT_EQ(InterpolateAnimatableValues<std::string>("a", "b", 0.49f), "a");
    EXPECT_EQ(InterpolateAnimatableValues<std::string>("a", "b", 0.5f), "b");
    EXPECT_EQ(InterpolateAnimatableValues<Alignment2D>(ALIGN2D_TOP_LEFT, ALIGN2D_CENTER, 0.5f), ALIGN2D_CENTER);
    EXPECT_EQ(InterpolateAnimatableValues<FloatInterval>(FloatInterval(1, 2), FloatInterval(5, 6), 0.49f).max, 2.0f);
    EXPECT_EQ(InterpolateAnimatableValues<std::string>("a", "b", std::nanf("")), "a");
}

TEST_F(AnimatableValueTypes, NumbersBecomeValuesThroughTheirText)
{
    EXPECT_EQ(ValueFromNumber<int>(1.0), 1);
    EXPECT_EQ(ValueFromNumber<int>(2.5), 2);
    EXPECT_EQ(ValueFromNumber<float>(1.0), 1.0f);
    EXPECT_EQ(ValueFromNumber<double>(0.1234567), 0.123457);
    EXPECT_EQ(ValueFromNumber<std::string>(1.0), "1");
    EXPECT_EQ(ValueFromNumber<std::string>(2.5), "2.5");
    Rgba colour = ValueFromNumber<Rgba>(1.0);
    EXPECT_EQ(colour.r, 1);
    EXPECT_EQ(colour.g, 0);
    EXPECT_EQ(colour.a, 255);
    EXPECT_EQ(ValueFromNumber<IntVector3>(1.0), IntVector3(1, 0, 0));
    FloatInterval interval = ValueFromNumber<FloatInterval>(1.0);
    EXPECT_EQ(interval.min, 1.0f);
    EXPECT_EQ(interval.max, 1.0f);
}

// The XML form of animatables: what an element reads into, the data errors of its source, what is
// written back, the factory and the registry of global animatables.
#include "AnimationTestSupport.h"

#include "Motion/Animation/Animatable.h"

#include "support/VornFailure.h"

namespace {

Animatable<float> ReadFloat(const std::string& text)
{
    ParsedXml xml(text);
    return Animatable<float>(xml.Root());
}

std::string WriteToText(const AnimatableBase& animatable)
{
    XMLNode parent = XMLNode::CreateSplineDefinitionRoot();
    animatable.WriteXML(parent);
    std::string text = parent.GetChildCount() > 0 ? parent.GetChildNode(0).CreateXMLString() : "";
    XMLNode::DeleteNodeContent(parent);
    return text;
}

} // namespace

class AnimatableXml : public AnimationTest
{
};

TEST_F(AnimatableXml, KeyFramesComeFromTheValueAndTheKeyFrameElements)
{
    struct Case
    {
        const char* text;
        std::vector<double> times;
        std::vector<float> values;
        double duration;
    };
    const Case cases[] = {
        {"<Animatable name=\"a\"/>", {0.0, 1.0}, {1.0f, 1.0f}, 1.0},
        {"<Animatable name=\"a\" value=\"5\"/>", {0.0}, {5.0f}, 0.0},
        {"<Animatable name=\"a\" value=\"5\"><KeyFrame time=\"2\" value=\"7\"/></Animatable>",
         {0.0, 2.0},
         {5.0f, 7.0f},
         2.0},
        // A first key frame after 0 gets a copy of itself at 0 in front.
        {"<Animatable name=\"a\"><KeyFrame time=\"0.5\" value=\"3\"/><KeyFrame time=\"1\" value=\"4\"/></Animatable>",
         {0.0, 0.5, 1.0},
         {3.0f, 3.0f, 4.0f},
         1.0},
        // A negative time reads as 0, so the times never run backwards.
        {"<Animatable name=\"a\"><KeyFrame time=\"-1\" value=\"3\"/><KeyFrame time=\"2\" value=\"4\"/></Animatable>",
         {0.0, 2.0},
         {3.0f, 4.0f},
         2.0},
        // KeyFrame children win over AddKeyFrame children.
        {"<Animatable name=\"a\"><AddKeyFrame value=\"9\"/><KeyFrame value=\"1\"/></Animatable>", {0.0}, {1.0f}, 0.0},
        {"<Animatable name=\"a\"><addkeyframe value=\"9\"/><AddKeyFrame time=\"1\" value=\"8\"/></Animatable>",
         {0.0, 1.0},
         {9.0f, 8.0f},
         1.0},
        // A time that is no number reads as 0; "0.1" is the float nearest 0.1.
        {"<Animatable name=\"a\"><KeyFrame time=\"abc\" value=\"2\"/><KeyFrame time=\"0.1\"/></Animatable>",
         {0.0, static_cast<double>(0.1f)},
         {2.0f, 0.0f},
         static_cast<double>(0.1f)},
    };
    for (const Case& c : cases) {
        Animatable<float> animatable = ReadFloat(c.text);
        EXPECT_EQ(animatable.GetKeyFrameTimes(), c.times) << c.text;
        EXPECT_EQ(animatable.GetKeyFrameValues(), c.values) << c.text;
        EXPECT_EQ(animatable.GetDuration(), c.duration) << c.text;
    }
}

TEST_F(AnimatableXml, OnlyKeyFrameElementsAreMarkedReadWhenBothKindsArePresent)
{
    ParsedXml xml("<Animatable name=\"a\"><AddKeyFrame value=\"9\"/><KeyFrame value=\"1\"/></Animatable>");
    Animatable<float> animatable(xml.Root());
    EXPECT_TRUE(xml.Root().IsUsed());
    EXPECT_FALSE(xml.Root().GetChildNode(0).IsUsed());
    EXPECT_TRUE(xml.Root().GetChildNode(1).IsUsed());
}

TEST_F(AnimatableXml, FromClientAcceptsOnlyTheDataSpellingsAndTheInsertedKeyFrameCopiesIt)
{
    struct Case
    {
        const char* flag;
        bool fromClient;
    };
    const Case cases[] = {{"True", true}, {"true", true}, {"1", true}, {"TRUE", false}, {"yes", false}};
    for (const Case& c : cases) {
        Animatable<float> animatable = ReadFloat(
            std::string("<Animatable name=\"a\"><KeyFrame time=\"1\" fromClient=\"") + c.flag + "\"/></Animatable>");
        ASSERT_EQ(animatable.GetKeyFrameCount(), 2) << c.flag;
        EXPECT_EQ(animatable.IsKeyFrameFromClient(0), c.fromClient) << c.flag;
        EXPECT_EQ(animatable.IsKeyFrameFromClient(1), c.fromClient) << c.flag;
        EXPECT_EQ(animatable.UsesClientInterface(), c.fromClient) << c.flag;
    }
}

TEST_F(AnimatableXml, StyleAndPermanentKeywords)
{
    struct Case
    {
        const char* attributes;
        int style;
        bool permanent;
    };
    const Case cases[] = {
        {"", ANIMATABLE_STYLE_ONCE, false},
        {"style=\"Looping\" permanent=\"True\"", ANIMATABLE_STYLE_LOOP, true},
        {"style=\"loop\" permanent=\"1\"", ANIMATABLE_STYLE_LOOP, true},
        {"style=\"BOUNCEONCE\" permanent=\"TRUE\"", ANIMATABLE_STYLE_BOUNCE_ONCE, false},
        {"style=\"bouncing\"", ANIMATABLE_STYLE_BOUNCING, false},
        {"style=\"sometimes\"", ANIMATABLE_STYLE_ONCE, false},
    };
    for (const Case& c : cases) {
        Animatable<float> animatable = ReadFloat(std::string("<Animatable name=\"a\" ") + c.attributes + "/>");
        EXPECT_EQ(animatable.GetStyle(), c.style) << c.attributes;
        EXPECT_EQ(animatable.IsPermanent(), c.permanent) << c.attributes;
    }
}

TEST_F(AnimatableXml, AnElementWithoutANameAttributeIsNamedAfterItselfAndWrittenBackSo)
{
    Animatable<float> animatable = ReadFloat("<Alpha value=\"0.5\" permanent=\"true\"/>");
    EXPECT_EQ(animatable.GetName(), "Alpha");
    EXPECT_TRUE(animatable.IsNameElementName());
    EXPECT_EQ(WriteToText(animatable), "<Alpha type=\"float\">\n\t<KeyFrame value=\"0.5\"/>\n</Alpha>\n");
}

TEST_F(AnimatableXml, AnElementWithNoNameAtAllIsAFailedCheck)
{
    XMLNode parent = XMLNode::CreateSplineDefinitionRoot();
    XMLNode nameless = parent.AddChild("");
    VornException failure = CatchVornFailure([&] { Animatable<float> animatable(nameless); });
    XMLNode::DeleteNodeContent(parent);
    EXPECT_EQ(failure.m_caption, "Animatable::PopulateFromXMLNode");
    EXPECT_EQ(failure.m_message, "Animatable did not have a name." + std::string(ConditionLine("!m_name.empty()")));
}

// Each attribute is written only where it differs from its default; permanent never is.
TEST_F(AnimatableXml, WritesItsAttributesOnlyWhereTheyDifferFromTheirDefaults)
{
    LoadSpline(ARC_SPLINE);
    struct Case
    {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"<Animatable name=\"s\" type=\"string\" permanent=\"true\"><KeyFrame/></Animatable>",
         "<Animatable name=\"s\" type=\"string\">\n\t<KeyFrame/>\n</Animatable>\n"},
        {"<Animatable name=\"f\" style=\"loop\"><KeyFrame time=\"0\" value=\"2\" fromClient=\"1\"/></Animatable>",
         "<Animatable name=\"f\" type=\"float\" style=\"looping\">\n\t<KeyFrame value=\"2\" "
         "fromClient=\"true\"/>\n</Animatable>\n"},
        {"<Offset source=\"spline:arc.X\" value=\"3\"/>",
         "<Offset type=\"float\" source=\"spline:Arc.x\">\n\t<KeyFrame value=\"3\"/>\n</Offset>\n"},
        {"<Animatable name=\"f\" source=\"key-frames\" value=\"0\"/>",
         "<Animatable name=\"f\" type=\"float\">\n\t<KeyFrame value=\"0\"/>\n</Animatable>\n"},
    };
    for (const Case& c : cases) {
        ParsedXml xml(c.text);
        std::unique_ptr<AnimatableBase> animatable = AnimatableBase::CreateAnimatableFromXMLNode(xml.Root(), "float");
        EXPECT_EQ(WriteToText(*animatable), c.written) << c.text;
    }
}

TEST_F(AnimatableXml, AnAnimatableWithoutKeyFramesWritesNothing)
{
    Animatable<float> animatable(1.0f);
    animatable.RemoveKeyFrame(0);
    XMLNode parent = XMLNode::CreateSplineDefinitionRoot();
    animatable.WriteXML(parent);
    EXPECT_EQ(parent.GetChildCount(), 0);
    XMLNode::DeleteNodeContent(parent);
}

// Every problem with a source is a data error (a system message) and reading goes on.
TEST_F(AnimatableXml, SourcesNameASplineAndAChannelInAnyCaseOrReportWhatIsWrong)
{
    SplineDefinition2D* arc = LoadSpline(ARC_SPLINE);
    struct Case
    {
        const char* source;
        SplineDefinition2D* spline;
        int channel;
        const char* message; // "" when there is none
    };
    const Case cases[] = {
        {"SPLINE:Arc.XY", arc, SPLINE_CHANNEL_XY, ""},
        {"spline: arc . yaw ", arc, SPLINE_CHANNEL_YAW, ""},
        {"Key-Frames", nullptr, SPLINE_CHANNEL_NONE, ""},
        {"spline:arc.z", arc, SPLINE_CHANNEL_NONE,
         "ERROR: Animatable \"a\" had valid spline source \"arc\", but \"z\" is an invalid spline channel (must be "
         "MySpline.x, MySpline.y, or MySpline.xy)."},
        {"spline:Arc", arc, SPLINE_CHANNEL_NONE,
         "ERROR: Animatable \"a\" had valid spline source \"Arc\", but failed to specify channel to use from spline "
         "(e.g. MySpline.x).\n"},
        {"spline:Nope.x", nullptr, SPLINE_CHANNEL_NONE,
         "ERROR: Animatable \"a\" had source=\"spline:Nope.x\", but no spline named \"Nope\" has been loaded!\n"},
        {"spline:", nullptr, SPLINE_CHANNEL_NONE,
         "ERROR: Animatable \"a\" had source=\"spline:\", but no spline named \"\" has been loaded!\n"},
        {"splines", nullptr, SPLINE_CHANNEL_NONE,
         "ERROR: unknown source type \"splines\" in animatable source attribute \"splines\" for animatable \"a\"."},
    };
    for (const Case& c : cases) {
        m_console.Clear();
        Animatable<float> animatable = ReadFloat(std::string("<Animatable name=\"a\" source=\"") + c.source + "\"/>");
        EXPECT_EQ(animatable.GetSpline(), c.spline) << c.source;
        EXPECT_EQ(animatable.GetSplineChannel(), c.channel) << c.source;
        EXPECT_EQ(animatable.GetKeyFrameCount(), 2) << c.source;
        if (*c.message) {
            EXPECT_TRUE(Printed("SYSTEM MESSAGE:  XML Data Error in Animatable")) << c.source;
            EXPECT_TRUE(Printed(c.message)) << c.source << "\n" << m_console.GetAllText();
        } else {
            EXPECT_FALSE(Printed("SYSTEM MESSAGE")) << c.source << "\n" << m_console.GetAllText();
        }
    }
}

TEST_F(AnimatableXml, ALookUpOfAnUnknownSplinePrintsItsOwnRedLineFirst)
{
    ReadFloat("<Animatable name=\"a\" source=\"spline:Nope.x\"/>");
    ASSERT_FALSE(m_console.lines.empty());
    EXPECT_EQ(m_console.lines[0].text, "ERROR: SplineDefinition2D::FindSplineDefinitionByName() failed for name "
                                       "\"Nope\" (0 global, 0 contextual registered splines total)\n");
    EXPECT_EQ(m_console.lines[0].color.r, 255);
    EXPECT_EQ(m_console.lines[0].color.g, 0);
}

TEST_F(AnimatableXml, TheFactoryLowerCasesTheTypeAndWarnsAboutTypesItDoesNotKnow)
{
    ParsedXml vector("<Animatable name=\"v\" type=\"Vector3\" value=\"1,2\"/>");
    EXPECT_NE(
        dynamic_cast<Animatable<Vector2>*>(AnimatableBase::CreateAnimatableFromXMLNode(vector.Root(), "float").get()),
        nullptr);
    ParsedXml untyped("<Animatable name=\"i\"/>");
    EXPECT_NE(dynamic_cast<Animatable<int>*>(AnimatableBase::CreateAnimatableFromXMLNode(untyped.Root(), "INT").get()),
              nullptr);

    ParsedXml matrix("<Animatable name=\"m\" type=\"Matrix\"/>");
    EXPECT_EQ(AnimatableBase::CreateAnimatableFromXMLNode(matrix.Root(), "float"), nullptr);
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "WARNING: Animation type Matrix is not yet being handled...add support to "
                                       "Animatable\n");
    EXPECT_EQ(m_console.lines[0].color.g, 0);
}

TEST_F(AnimatableXml, GlobalAnimatablesAreKeptByLowerCasedNameAndALaterOneReplacesAnEarlier)
{
    ParsedXml set("<AnimationSet>"
                  "<Animatable name=\"Fade\" value=\"1\"/>"
                  "<Animatable name=\"Unknown\" type=\"matrix\"/>"
                  "<Animatable name=\"FADE\" type=\"int\" value=\"2\"/>"
                  "<Animation Name=\"ignored here\"/>"
                  "</AnimationSet>");
    AnimatableBase::LoadGlobalAnimatables(set.Root());
    ASSERT_EQ(AnimatableBase::s_globalAnimatables.size(), 1u);
    EXPECT_EQ(AnimatableBase::s_globalAnimatables.begin()->first, "fade");
    auto* fade = dynamic_cast<Animatable<int>*>(AnimatableBase::FindGlobalAnimatable("fAdE"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetKeyFrameValues(), std::vector<int>{2});
    EXPECT_EQ(AnimatableBase::FindGlobalAnimatable("Unknown"), nullptr);
    EXPECT_FALSE(set.Root().GetChildNode(3).IsUsed());
}

// Animatables of ranges, as effect programs read and play them.
#include "AnimationTestSupport.h"

#include "Motion/Animation/IntervalAnimatables.h"

namespace {

struct ProgramXml
{
    explicit ProgramXml(const std::string& children) : xml("<Program>" + children + "</Program>") {}
    ParsedXml xml;
};

} // namespace

class IntervalAnimatables : public AnimationTest
{
};

// An interval animatable never blends between key frames. Before the middle of a segment it holds
// the earlier interval. From the middle on it holds the later one. Past the last key frame it
// keeps the last one. The first key frame has no time attribute and reads as time 0, so the
// segment runs from 0 to 1.
TEST_F(IntervalAnimatables, IntervalsStepToTheLaterOneAtHalfOfTheSegmentAndNeverBlend)
{
    ParsedXml xml("<Alpha><KeyFrame value=\"1~2\"/><KeyFrame time=\"1\" value=\"5~6\"/></Alpha>");
    FloatIntervalAnimatable alpha(xml.Root());
    struct Case
    {
        double time;
        FloatInterval expected;
    };
    // The segment is 0 to 1, so its middle is 0.5. At 0.49 the value is still 1~2. At 0.5 it is
    // already 5~6. At 2.0, past the last frame, it holds 5~6.
    const Case cases[] = {{0.49, {1, 2}}, {0.5, {5, 6}}, {2.0, {5, 6}}};
    for (const Case& c : cases) {
        FloatInterval value;
        EXPECT_TRUE(alpha.GetValueAtTime(c.time, value, nullptr, 0));
        // Exact equality holds because stepped values are copied from a key frame, never computed.
        EXPECT_EQ(value.min, c.expected.min) << c.time;
        EXPECT_EQ(value.max, c.expected.max) << c.time;
    }
}

// More than one "~" makes no interval: the key frame gets what the empty text gives.
TEST_F(IntervalAnimatables, ATextOfMoreThanTwoPartsReadsAsTheEmptyText)
{
    // The first key frame's text has three parts. The second is empty, so it shows what the empty
    // text reads as.
    ParsedXml xml("<Offset><KeyFrame value=\"1,2~3,4~5,6\"/><KeyFrame time=\"1\" value=\"\"/></Offset>");
    Vector2IntervalAnimatable offset(xml.Root());
    const std::vector<Vector2Interval>& values = offset.GetKeyFrameValues();
    ASSERT_EQ(values.size(), 2u);
    // The values are compared with the empty frame's, not with a constant, so any parse of the
    // empty text passes.
    EXPECT_EQ(values[0].min, values[1].min);
    EXPECT_EQ(values[0].max, values[1].max);
    EXPECT_EQ(values[0].min, Vector2::ZERO);
}

// The member is asked for as "Tint" but found as the child "tint". The match ignores case, and the
// animatable keeps the element's own spelling as its name.
TEST_F(IntervalAnimatables, AProgramMemberIsReadFromItsChildAndNamedAfterIt)
{
    ProgramXml program("<tint value=\"10,20,30~40,50,60\"/><Alpha/><Scale>2</Scale>");
    std::unique_ptr<RgbaIntervalAnimatable> tint;
    // The returned pointer is the one the slot now owns.
    RgbaIntervalAnimatable* read = CreateIntervalAnimatableFromChild(program.xml.Root(), "Tint", tint);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read, tint.get());
    EXPECT_EQ(tint->GetName(), "tint");
    EXPECT_TRUE(tint->IsNameElementName());
    // The second interval of "10,20,30~40,50,60" is 40,50,60, so its green is 50.
    EXPECT_EQ(tint->GetKeyFrameValues()[0].max.g, 50);

    // A member the program does not mention, or one that says nothing, clears the slot.
    std::unique_ptr<FloatIntervalAnimatable> alpha =
        std::make_unique<FloatIntervalAnimatable>(FloatInterval(1, 1), "Alpha");
    // "Alpha" exists but has neither a value nor key frames. The slot that held a default
    // animatable is emptied, not left as it was.
    EXPECT_EQ(CreateIntervalAnimatableFromChild(program.xml.Root(), "Alpha", alpha), nullptr);
    EXPECT_EQ(alpha, nullptr);
    EXPECT_EQ(CreateIntervalAnimatableFromChild<FloatInterval>(program.xml.Root(), "Rotation"), nullptr);
    // "Scale" gives its value as element text, not as a value attribute, and that is still read.
    EXPECT_NE(CreateIntervalAnimatableFromChild<FloatInterval>(program.xml.Root(), "Scale"), nullptr);
}

TEST_F(IntervalAnimatables, AMemberMadeWithItsDefaultIsWrittenAsItsElement)
{
    // A member built from one default value has a single key frame and no duration.
    Vector2IntervalAnimatable offset(Vector2Interval(Vector2(1, 2), Vector2(3, 4)), "Offset");
    EXPECT_EQ(offset.GetKeyFrameCount(), 1);
    EXPECT_EQ(offset.GetDuration(), 0.0);
    // The spline root is only a parent node to write under. No ParsedXml owns it, so it is freed
    // by hand below.
    XMLNode parent = XMLNode::CreateSplineDefinitionRoot();
    offset.WriteXML(parent);
    // The element is named after the member and carries its interval type. Each vector is written
    // in parentheses, and the two ends are joined by "~".
    EXPECT_EQ(parent.GetChildNode(0).CreateXMLString(),
              "<Offset type=\"Vector2Interval\">\n\t<KeyFrame value=\"(1,2)~(3,4)\"/>\n</Offset>\n");
    XMLNode::DeleteNodeContent(parent);
}

TEST_F(IntervalAnimatables, IntervalsNeitherReachAClientNorFollowASpline)
{
    SplineDefinition2D* spline = LoadSpline("<SplineDefinition name=\"Arc\"><CurveSections><HermiteCurve "
                                            "startPos=\"0,0\" endPos=\"5,0\"/></CurveSections></SplineDefinition>");
    // The source names the Arc spline's x. The value gives the interval that is actually played.
    ParsedXml xml("<Rotation source=\"spline:Arc.x\" value=\"3~4\"/>");
    FloatIntervalAnimatable rotation(xml.Root());
    // The spline is resolved by name when the element is read, yet the value below still comes
    // from the interval's 3~4.
    EXPECT_EQ(rotation.GetSpline(), spline);
    FloatInterval value;
    EXPECT_TRUE(rotation.GetValueAtTime(0.5, value, nullptr, 0));
    EXPECT_EQ(value.min, 3.0f);

    RecordingClient client;
    // A range has nothing to push, so the client records no call at all.
    rotation.SetValueOnClient(0.5, &client, 1);
    EXPECT_TRUE(client.calls.empty());
}

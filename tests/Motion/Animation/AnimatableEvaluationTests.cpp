// Animatables evaluated at a time: plainly and through a cursor, with and without a client, from key
// frames and from splines.
#include "AnimationTestSupport.h"

#include "Core/Math/AABB2.h"
#include "Motion/Animation/AnimatableInstance.h"

#include "support/VornFailure.h"

#include <cmath>

namespace {

// A straight line from (0,0) to (3,4) of length 5: the natural parameter p lies at (0.6 p, 0.8 p).
constexpr const char* LINE_SPLINE =
    "<SplineDefinition name=\"Line\"><CurveSections><HermiteCurve startPos=\"0,0\" endPos=\"3,4\" "
    "startVelocity=\"0.6,0.8\" endVelocity=\"0.6,0.8\" parametricLength=\"5\"/></CurveSections></SplineDefinition>";

// Builds an animatable whose key frames are exactly the given pairs. The constructor needs a first
// value and makes a key frame of it, which RemoveKeyFrame(0) drops before the pairs are appended
// in order. The list must not be empty, since front() is read first.
template <typename T> Animatable<T> MakeAnimatable(const std::vector<std::pair<double, T>>& keyFrames)
{
    Animatable<T> animatable(keyFrames.front().second);
    animatable.RemoveKeyFrame(0);
    for (const auto& [time, value] : keyFrames) {
        animatable.AppendKeyFrame(value, time, false);
    }
    return animatable;
}

// Two key frames for the property Alpha: 2 at time 0, marked fromClient, and 4 at time 1. The
// animatable's name is what a client is asked for.
Animatable<float> MakeClientAnimatable()
{
    ParsedXml xml("<Animatable name=\"Alpha\"><KeyFrame value=\"2\" fromClient=\"true\"/><KeyFrame time=\"1\" "
                  "value=\"4\"/></Animatable>");
    return Animatable<float>(xml.Root());
}

} // namespace

// The fixture's m_console collects the console lines that the warning tests read.
class AnimatableEvaluation : public AnimationTest
{
};

TEST_F(AnimatableEvaluation, FloatKeyFramesBlendInsideAndHoldTheirEndsOutside)
{
    Animatable<float> animatable = MakeAnimatable<float>({{0.0, 0.0f}, {2.0, 10.0f}});
    struct Case
    {
        double time;
        float expected;
    };
    // Over the segment 0 to 2, time 0.5 is a quarter of the way, so 0 + 0.25 × 10 gives 2.5. Times
    // before the first key frame or after the last hold that key frame's value.
    const Case cases[] = {{0.5, 2.5f}, {2.0, 10.0f}, {3.0, 10.0f}, {-1.0, 0.0f}, {0.0, 0.0f}, {1.0, 5.0f}};
    for (const Case& c : cases) {
        float value = -99.0f;
        EXPECT_TRUE(animatable.GetValueAtTime(c.time, value, nullptr, 0)) << c.time;
        EXPECT_FLOAT_EQ(value, c.expected) << c.time;
    }
}

TEST_F(AnimatableEvaluation, AKeyFrameAtATimeEndsTheSegmentAndTheFirstOfEqualTimesWins)
{
    Animatable<float> animatable = MakeAnimatable<float>({{0.0, 0.0f}, {1.0, 10.0f}, {1.0, 20.0f}, {2.0, 30.0f}});
    float value = 0.0f;
    // Time 1.0 ends the segment from 0, giving the first of the two key frames at time 1 (10), not
    // the second (20).
    animatable.GetValueAtTime(1.0, value, nullptr, 0);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // Halfway through the segment that starts at the second key frame at time 1: 20 + 0.5 × 10
    // gives 25.
    animatable.GetValueAtTime(1.5, value, nullptr, 0);
    EXPECT_FLOAT_EQ(value, 25.0f);
}

TEST_F(AnimatableEvaluation, IntegerKeyFramesRoundTheirBlendHalfUp)
{
    int value = 0;
    // Halfway from 0 to 3 is 1.5, which rounds up to 2.
    MakeAnimatable<int>({{0.0, 0}, {1.0, 3}}).GetValueAtTime(0.5, value, nullptr, 0);
    EXPECT_EQ(value, 2);
    // Halfway from -3 to 0 is -1.5, which rounds up to -1, towards the greater value and not away
    // from zero.
    MakeAnimatable<int>({{0.0, -3}, {1.0, 0}}).GetValueAtTime(0.5, value, nullptr, 0);
    EXPECT_EQ(value, -1);
}

TEST_F(AnimatableEvaluation, SteppingTypesSwitchAtHalfOfTheSegment)
{
    Animatable<bool> flag = MakeAnimatable<bool>({{0.0, false}, {1.0, true}});
    Animatable<std::string> text = MakeAnimatable<std::string>({{0.0, "a"}, {1.0, "b"}});
    struct Case
    {
        double time;
        bool flag;
        const char* text;
    };
    // 0.49 still gives the first key frame's value; from exactly 0.5 on, the second key frame's
    // value is given.
    const Case cases[] = {{0.49, false, "a"}, {0.5, true, "b"}, {1.0, true, "b"}};
    for (const Case& c : cases) {
        // Starts from the opposite of the expected flag, so an output left unwritten would fail
        // the check.
        bool flagValue = !c.flag;
        std::string textValue;
        EXPECT_TRUE(flag.GetValueAtTime(c.time, flagValue, nullptr, 0));
        EXPECT_TRUE(text.GetValueAtTime(c.time, textValue, nullptr, 0));
        EXPECT_EQ(flagValue, c.flag) << c.time;
        EXPECT_EQ(textValue, c.text) << c.time;
    }
}

TEST_F(AnimatableEvaluation, NoKeyFrameOrATimeThatIsNotANumberGivesNoValue)
{
    Animatable<float> empty(1.0f);
    // Removing the constructor's key frame leaves no key frame at all.
    empty.RemoveKeyFrame(0);
    float value = -99.0f;
    EXPECT_FALSE(empty.GetValueAtTime(0.5, value, nullptr, 0));
    Animatable<float> animatable = MakeAnimatable<float>({{0.0, 0.0f}, {2.0, 10.0f}});
    EXPECT_FALSE(animatable.GetValueAtTime(std::nan(""), value, nullptr, 0));
    // The value keeps its -99 when no value is given, so the output is written only when the call
    // succeeds.
    EXPECT_EQ(value, -99.0f);

    // The cursor path refuses a NaN time just as the plain path does.
    AnimatableInstance cursor(&animatable);
    EXPECT_FALSE(cursor.GetValueAtTime(std::nan(""), value, nullptr, 0));
    EXPECT_EQ(value, -99.0f);
}

TEST_F(AnimatableEvaluation, OneKeyFrameGivesItsValueAtEveryTime)
{
    Animatable<float> animatable(7.0f);
    AnimatableInstance cursor(&animatable);
    for (double time : {-1.0, 0.0, 0.5, 100.0}) {
        float value = 0.0f;
        EXPECT_TRUE(animatable.GetValueAtTime(time, value, nullptr, 0));
        EXPECT_EQ(value, 7.0f) << time;
    }
    float value = 0.0f;
    EXPECT_TRUE(cursor.GetValueAtTime(0.0, value, nullptr, 0));
    EXPECT_EQ(value, 7.0f);
    // A single key frame leaves the cursor inactive, as a cursor that has reached its duration is.
    EXPECT_FALSE(cursor.active);
}

// Once key frame 0 is gone, a time before the new first key frame gives that key frame's value.
TEST_F(AnimatableEvaluation, ATimeBeforeTheFirstKeyFrameGivesItsValueOnBothPaths)
{
    Animatable<float> animatable = MakeAnimatable<float>({{0.0, 0.0f}, {1.0, 10.0f}, {2.0, 20.0f}});
    // The key frames left are 10 at time 1 and 20 at time 2, so times 0.5 and 1.0 both give 10,
    // and time 1.5 gives 15.
    animatable.RemoveKeyFrame(0);
    AnimatableInstance cursor(&animatable);
    for (double time : {0.5, 1.0}) {
        float plain = 0.0f;
        float throughCursor = 0.0f;
        EXPECT_TRUE(animatable.GetValueAtTime(time, plain, nullptr, 0));
        EXPECT_TRUE(cursor.GetValueAtTime(time, throughCursor, nullptr, 0));
        EXPECT_EQ(plain, 10.0f) << time;
        EXPECT_EQ(throughCursor, 10.0f) << time;
    }
    float value = 0.0f;
    cursor.GetValueAtTime(1.5, value, nullptr, 0);
    EXPECT_FLOAT_EQ(value, 15.0f);
}

TEST_F(AnimatableEvaluation, GetValueAtIndexOutsideTheKeyFramesIsAFailedCheck)
{
    Animatable<float> animatable(1.0f);
    // The animatable holds only key frame 0, so index 1 fails the range check; the failure's
    // message ends with the condition that failed.
    VornException failure = CatchVornFailure([&] { animatable.GetValueAtIndex(1, nullptr, 0); });
    EXPECT_EQ(failure.m_caption, "Animatable::GetValueAtIndex");
    EXPECT_EQ(failure.m_message, "Index out of range.\n" +
                                     std::string(ConditionLine("index >= 0 && index < (int)m_keyFrameValues.size()")));
}

TEST_F(AnimatableEvaluation, AFromClientKeyFrameTakesTheClientsValueOfThePropertyNamedLikeTheAnimatable)
{
    Animatable<float> animatable = MakeClientAnimatable();
    RecordingClient client;
    client.floats["Alpha"] = 6.0f;
    float value = 0.0f;
    // Time 0.5 blends the client's 6 at time 0 with the stored 4 at time 1: (6 + 4) / 2 gives 5.
    // The client is asked once, with the animatable's name and the property id that was passed.
    EXPECT_TRUE(animatable.GetValueAtTime(0.5, value, &client, 42));
    EXPECT_FLOAT_EQ(value, 5.0f); // between the client's 6 and the stored 4
    ASSERT_EQ(client.calls.size(), 1u);
    EXPECT_EQ(client.calls[0].operation, "GetFloat");
    EXPECT_EQ(client.calls[0].propertyName, "Alpha");
    EXPECT_EQ(client.calls[0].propertyId, 42);

    client.floats.clear(); // a client without the property leaves the stored value
    // Time 0 reads the fromClient key frame directly, and with no value from the client the stored
    // 2 is used without a warning.
    EXPECT_TRUE(animatable.GetValueAtTime(0.0, value, &client, 42));
    EXPECT_EQ(value, 2.0f);
    EXPECT_TRUE(m_console.lines.empty());
}

TEST_F(AnimatableEvaluation, WithoutAClientAFromClientAnimatableWarnsAtEveryCallAndUsesItsStoredValues)
{
    Animatable<float> animatable = MakeClientAnimatable();
    float value = 0.0f;
    // Each call without a client warns once and names the step that needed the client: time 0
    // reads a key frame by index, time 0.5 blends two of them to give (2 + 4) / 2 = 3, and time 2,
    // past the last key frame, reads that key frame by index.
    EXPECT_TRUE(animatable.GetValueAtTime(0.0, value, nullptr, 0));
    EXPECT_EQ(value, 2.0f);
    EXPECT_TRUE(animatable.GetValueAtTime(0.5, value, nullptr, 0));
    EXPECT_FLOAT_EQ(value, 3.0f);
    animatable.RemoveKeyFrame(0); // the flag stays set
    EXPECT_TRUE(animatable.GetValueAtTime(2.0, value, nullptr, 0));

    ASSERT_EQ(m_console.lines.size(), 3u);
    const std::string warning =
        "Warning: Animatable Alpha uses the AnimatableClientInterface, but one wasn't passed to ";
    EXPECT_EQ(m_console.lines[0].text, warning + "GetValueAtIndex.\n");
    EXPECT_EQ(m_console.lines[1].text, warning + "GetInterpolatedValueBetweenIndices.\n");
    EXPECT_EQ(m_console.lines[2].text, warning + "GetValueAtIndex.\n");
    // Red 255 with green 128 makes the warning orange.
    EXPECT_EQ(m_console.lines[0].color.r, 255);
    EXPECT_EQ(m_console.lines[0].color.g, 128);
}

TEST_F(AnimatableEvaluation, TypesWithoutAClientGetterKeepTheirStoredValues)
{
    ParsedXml doubleXml("<Animatable name=\"d\" type=\"double\" value=\"2\"><KeyFrame time=\"1\" value=\"4\" "
                        "fromClient=\"true\"/></Animatable>");
    ParsedXml vectorXml("<Animatable name=\"v\" type=\"intvector2\" value=\"2,2\"><KeyFrame time=\"1\" value=\"4,4\" "
                        "fromClient=\"true\"/></Animatable>");
    Animatable<double> doubles(doubleXml.Root());
    Animatable<IntVector2> vectors(vectorXml.Root());
    RecordingClient client;
    double doubleValue = 0.0;
    IntVector2 vectorValue;
    // At time 1 both animatables reach their fromClient key frames, yet the client is never asked,
    // and the stored 4 and (4,4) are given.
    doubles.GetValueAtTime(1.0, doubleValue, &client, 0);
    vectors.GetValueAtTime(1.0, vectorValue, &client, 0);
    EXPECT_EQ(doubleValue, 4.0);
    EXPECT_EQ(vectorValue, IntVector2(4, 4));
    EXPECT_TRUE(client.calls.empty());
}

TEST_F(AnimatableEvaluation, FloatAndVectorAnimatablesFollowTheirSplineChannels)
{
    SplineDefinition2D* line = LoadSpline(LINE_SPLINE);
    struct Case
    {
        int channel;
        float expected;
    };
    // Without key frames: a spline channel needs none.
    const Case cases[] = {{SPLINE_CHANNEL_X, 1.2f}, {SPLINE_CHANNEL_Y, 1.6f}, {SPLINE_CHANNEL_YAW, 53.130102f}};
    for (const Case& c : cases) {
        Animatable<float> animatable(0.0f);
        animatable.RemoveKeyFrame(0);
        animatable.SetSplineSource(line, c.channel);
        float value = 0.0f;
        EXPECT_TRUE(animatable.GetValueAtTime(2.0, value, nullptr, 0)) << c.channel;
        EXPECT_NEAR(value, c.expected, 1e-4) << c.channel;
    }

    Animatable<float> xyFloat(9.0f);
    // A float following the two-dimensional XY channel takes nothing from the spline and keeps its
    // key frame's 9.
    xyFloat.SetSplineSource(line, SPLINE_CHANNEL_XY);
    float floatValue = 0.0f;
    xyFloat.GetValueAtTime(2.0, floatValue, nullptr, 0);
    EXPECT_EQ(floatValue, 9.0f);

    Animatable<Vector2> xFollowing(Vector2(7.0f, 7.0f));
    // A Vector2 following the single X channel takes nothing from the spline and keeps its key
    // frame's (7,7).
    xFollowing.SetSplineSource(line, SPLINE_CHANNEL_X);
    Vector2 vectorValue;
    xFollowing.GetValueAtTime(2.0, vectorValue, nullptr, 0);
    EXPECT_EQ(vectorValue, Vector2(7.0f, 7.0f));
}

// The position goes through "%g,%g": (0.2, 0.2666667) comes out as (0.2, 0.266667).
TEST_F(AnimatableEvaluation, AVectorFollowingASplineKeepsSixSignificantDigits)
{
    Animatable<Vector2> animatable(Vector2(7.0f, 7.0f));
    animatable.SetSplineSource(LoadSpline(LINE_SPLINE), SPLINE_CHANNEL_XY);
    Vector2 value;
    EXPECT_TRUE(animatable.GetValueAtTime(1.0 / 3.0, value, nullptr, 0));
    EXPECT_EQ(value.x, 0.2f);
    EXPECT_EQ(value.y, 0.266667f);

    // The cursor gives the same rounded position and stays active.
    AnimatableInstance cursor(&animatable);
    Vector2 throughCursor;
    EXPECT_TRUE(cursor.GetValueAtTime(1.0 / 3.0, throughCursor, nullptr, 0));
    EXPECT_EQ(throughCursor, value);
    EXPECT_TRUE(cursor.active);
}

TEST_F(AnimatableEvaluation, ACursorMovesItsSegmentForwardsAndRestartsForAnEarlierTime)
{
    // Key frames at 0, 0.4, 0.8 and 1.0 make three segments; the cursor keeps the one it last
    // used.
    Animatable<float> animatable = MakeAnimatable<float>({{0.0, 0.0f}, {0.4, 4.0f}, {0.8, 8.0f}, {1.0, 10.0f}});
    AnimatableInstance cursor(&animatable);
    struct Step
    {
        double time;
        float expected;
        int start;
        int end;
    };
    // 0.5 and 0.7 both lie in segment 1 to 2 (0.4 to 0.8). 0.2 is earlier, so the search restarts
    // and finds segment 0 to 1. 0.9 moves forwards to segment 2 to 3: 8 + 0.5 × 2 gives 9.
    const Step steps[] = {{0.5, 5.0f, 1, 2}, {0.7, 7.0f, 1, 2}, {0.2, 2.0f, 0, 1}, {0.9, 9.0f, 2, 3}};
    for (const Step& step : steps) {
        float value = 0.0f;
        EXPECT_TRUE(cursor.GetValueAtTime(step.time, value, nullptr, 0));
        EXPECT_FLOAT_EQ(value, step.expected) << step.time;
        EXPECT_EQ(cursor.segmentStartIndex, step.start) << step.time;
        EXPECT_EQ(cursor.segmentEndIndex, step.end) << step.time;
        EXPECT_TRUE(cursor.active);
    }
}

TEST_F(AnimatableEvaluation, ACursorThatReachedTheDurationGivesTheLastValueUntilReset)
{
    Animatable<float> animatable = MakeAnimatable<float>({{0.0, 0.0f}, {1.0, 10.0f}});
    AnimatableInstance cursor(&animatable);
    float value = 0.0f;
    // Time 1.0 is the last key frame's time, so the cursor stops being active and from then on
    // gives 10 for any time, even an earlier one.
    cursor.GetValueAtTime(1.0, value, nullptr, 0);
    EXPECT_FALSE(cursor.active);
    cursor.GetValueAtTime(0.5, value, nullptr, 0);
    EXPECT_EQ(value, 10.0f);
    cursor.GetValueAtTime(-1.0, value, nullptr, 0);
    EXPECT_EQ(value, 10.0f);
    // Reset makes the cursor evaluate again, so time 0.5 gives 5.
    cursor.Reset();
    cursor.GetValueAtTime(0.5, value, nullptr, 0);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(AnimatableEvaluation, ACursorAskedForAnotherTypeGivesNoValue)
{
    Animatable<float> animatable(1.0f);
    AnimatableInstance cursor(&animatable);
    int wrongType = 5;
    AABB2 noAnimatableType;
    // A float animatable asked for an int, or for an AABB2, which has no animatable type, gives no
    // value and leaves the output untouched.
    EXPECT_FALSE(cursor.GetValueAtTime(0.0, wrongType, nullptr, 0));
    EXPECT_FALSE(cursor.GetValueAtTime(0.0, noAnimatableType, nullptr, 0));
    EXPECT_EQ(wrongType, 5);
    // A cursor made without an animatable gives no value.
    AnimatableInstance nothing;
    float value = 0.0f;
    EXPECT_FALSE(nothing.GetValueAtTime(0.0, value, nullptr, 0));
}

// Key frames of an animatable: appending, moving and removing them, copies, the source text and the push
// of a value into a client.
#include "AnimationTestSupport.h"

#include "Motion/Animation/Animatable.h"

#include "support/VornFailure.h"

namespace {

// Key frames at the given times, valued 10 times their index.
Animatable<float> MakeFloatAnimatable(const std::vector<double>& times)
{
    Animatable<float> animatable(0.0f);
    animatable.RemoveKeyFrame(0);
    for (size_t index = 0; index < times.size(); ++index) {
        animatable.AppendKeyFrame(10.0f * static_cast<float>(index), times[index], false);
    }
    return animatable;
}

} // namespace

class AnimatableKeyFrames : public AnimationTest
{
};

TEST_F(AnimatableKeyFrames, AppendingAnEarlierTimeStillGoesLastAndBecomesTheDuration)
{
    Animatable<float> animatable = MakeFloatAnimatable({0.0, 2.0});
    EXPECT_TRUE(animatable.AppendKeyFrame(5.0f, 1.0, false));
    EXPECT_EQ(animatable.GetKeyFrameTimes(), (std::vector<double>{0.0, 2.0, 1.0}));
    EXPECT_EQ(animatable.GetKeyFrameValues().back(), 5.0f);
    EXPECT_EQ(animatable.GetDuration(), 1.0);
}

TEST_F(AnimatableKeyFrames, AFromClientKeyFrameSetsTheClientFlagWhichSurvivesItsRemoval)
{
    Animatable<float> animatable(1.0f);
    EXPECT_FALSE(animatable.UsesClientInterface());
    animatable.AppendKeyFrame(2.0f, 1.0, true);
    EXPECT_TRUE(animatable.UsesClientInterface());
    EXPECT_TRUE(animatable.IsKeyFrameFromClient(1));
    EXPECT_TRUE(animatable.RemoveKeyFrame(1));
    EXPECT_TRUE(animatable.UsesClientInterface());
}

TEST_F(AnimatableKeyFrames, SetTimeAtIndexClampsToZeroThenToThePreviousThenToTheNextKeyFrame)
{
    struct Case
    {
        int index;
        double time;
        bool changed;
        std::vector<double> times;
        double duration;
    };
    const Case cases[] = {
        {2, -5.0, true, {0.0, 1.0, 1.0}, 1.0}, // raised to 0, then to key frame 1
        {1, 7.0, true, {0.0, 2.0, 2.0}, 2.0},  // lowered to key frame 2
        {1, 0.5, true, {0.0, 0.5, 2.0}, 2.0},
        {2, 3.5, true, {0.0, 1.0, 3.5}, 3.5},  // the last key frame has no next one
        {1, 1.0, false, {0.0, 1.0, 2.0}, 2.0}, // unchanged
        {0, 0.5, false, {0.0, 1.0, 2.0}, 2.0}, // the first key frame never moves
    };
    for (const Case& c : cases) {
        Animatable<float> animatable = MakeFloatAnimatable({0.0, 1.0, 2.0});
        EXPECT_EQ(animatable.SetTimeAtIndex(c.index, c.time), c.changed) << c.index << " " << c.time;
        EXPECT_EQ(animatable.GetKeyFrameTimes(), c.times) << c.index << " " << c.time;
        EXPECT_EQ(animatable.GetDuration(), c.duration) << c.index << " " << c.time;
    }
}

TEST_F(AnimatableKeyFrames, SetTimeAtIndexTwiceToTheSameTimeChangesOnlyOnce)
{
    Animatable<float> animatable = MakeFloatAnimatable({0.0, 1.0, 2.0});
    EXPECT_TRUE(animatable.SetTimeAtIndex(1, 7.0));
    EXPECT_FALSE(animatable.SetTimeAtIndex(1, 7.0));
}

TEST_F(AnimatableKeyFrames, RemovingKeepsTheSequencesInStepAndTheLastTimeAsDuration)
{
    Animatable<float> animatable = MakeFloatAnimatable({0.0, 1.0, 2.0});
    EXPECT_TRUE(animatable.RemoveKeyFrame(2));
    EXPECT_EQ(animatable.GetKeyFrameTimes(), (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(animatable.GetKeyFrameValues(), (std::vector<float>{0.0f, 10.0f}));
    EXPECT_EQ(animatable.GetDuration(), 1.0);
    EXPECT_FALSE(animatable.RemoveKeyFrame(2));
    EXPECT_FALSE(animatable.RemoveKeyFrame(-1));
    EXPECT_EQ(animatable.GetKeyFrameCount(), 2);
}

TEST_F(AnimatableKeyFrames, RemovingTheOnlyKeyFrameKeepsItsTimeAsDuration)
{
    Animatable<float> animatable = MakeFloatAnimatable({3.0});
    EXPECT_TRUE(animatable.RemoveKeyFrame(0));
    EXPECT_EQ(animatable.GetKeyFrameCount(), 0);
    EXPECT_EQ(animatable.GetDuration(), 3.0);
}

TEST_F(AnimatableKeyFrames, GetTimeAtIndexOutsideTheKeyFramesIsAFailedCheck)
{
    Animatable<float> animatable = MakeFloatAnimatable({0.0, 1.0});
    EXPECT_EQ(animatable.GetTimeAtIndex(1), 1.0);
    VornException failure = CatchVornFailure([&] { animatable.GetTimeAtIndex(2); });
    EXPECT_EQ(failure.m_caption, "Animatable::GetTimeAtIndex");
    EXPECT_EQ(failure.m_message, "Index out of range.\n" +
                                     std::string(ConditionLine("index >= 0 && index < (int)m_keyFrameTimes.size()")));
}

TEST_F(AnimatableKeyFrames, ACloneHasItsOwnKeyFramesAndTheSameSpline)
{
    SplineDefinition2D* spline = LoadSpline(ARC_SPLINE);
    Animatable<float> original = MakeFloatAnimatable({0.0, 1.0});
    original.SetSplineSource(spline, SPLINE_CHANNEL_X);

    std::unique_ptr<AnimatableBase> clone = original.Clone();
    auto* typedClone = dynamic_cast<Animatable<float>*>(clone.get());
    ASSERT_NE(typedClone, nullptr);
    typedClone->AppendKeyFrame(99.0f, 5.0, false);
    original.SetTimeAtIndex(1, 0.5);

    EXPECT_EQ(original.GetKeyFrameTimes(), (std::vector<double>{0.0, 0.5}));
    EXPECT_EQ(typedClone->GetKeyFrameTimes(), (std::vector<double>{0.0, 1.0, 5.0}));
    EXPECT_EQ(typedClone->GetSpline(), spline);
    EXPECT_EQ(typedClone->GetSplineChannel(), SPLINE_CHANNEL_X);
}

TEST_F(AnimatableKeyFrames, SourceStringNamesKeyFramesOrTheSplineAndItsChannel)
{
    SplineDefinition2D* spline = LoadSpline(ARC_SPLINE);
    struct Case
    {
        SplineDefinition2D* spline;
        int channel;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, SPLINE_CHANNEL_X, "key-frames"},      {spline, SPLINE_CHANNEL_X, "spline:Arc.x"},
        {spline, SPLINE_CHANNEL_Y, "spline:Arc.y"},     {spline, SPLINE_CHANNEL_XY, "spline:Arc.xy"},
        {spline, SPLINE_CHANNEL_YAW, "spline:Arc.yaw"}, {spline, SPLINE_CHANNEL_NONE, "spline:Arc."},
    };
    for (const Case& c : cases) {
        Animatable<float> animatable(1.0f);
        animatable.SetSplineSource(c.spline, c.channel);
        EXPECT_EQ(animatable.GetSourceString(), c.expected);
    }
}

// Only int, float, Vector2 and Rgba reach the client, by id and without a name; the other types are
// evaluated and dropped.
TEST_F(AnimatableKeyFrames, SetValueOnClientPushesOnlyTheFourClientTypesByIdWithoutAName)
{
    RecordingClient client;
    Animatable<int>(7).SetValueOnClient(0.0, &client, 11);
    Animatable<float>(1.5f).SetValueOnClient(0.0, &client, 12);
    Animatable<Vector2>(Vector2(1.0f, 2.0f)).SetValueOnClient(0.0, &client, 13);
    Animatable<Rgba>(Rgba(1, 2, 3, 4)).SetValueOnClient(0.0, &client, 14);
    Animatable<bool>(true).SetValueOnClient(0.0, &client, 15);
    Animatable<double>(2.0).SetValueOnClient(0.0, &client, 16);
    Animatable<std::string>(std::string("text")).SetValueOnClient(0.0, &client, 17);
    Animatable<IntVector2>(IntVector2(1, 2)).SetValueOnClient(0.0, &client, 18);
    Animatable<Alignment2D>(ALIGN2D_CENTER).SetValueOnClient(0.0, &client, 19);

    ASSERT_EQ(client.calls.size(), 4u);
    const char* operations[] = {"SetInt", "SetFloat", "SetVector2", "SetRgba"};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(client.calls[index].operation, operations[index]);
        EXPECT_EQ(client.calls[index].propertyName, "(null)");
        EXPECT_EQ(client.calls[index].propertyId, 11 + index);
    }
    EXPECT_EQ(client.ints[RecordingClient::KeyForId(11)], 7);
    EXPECT_EQ(client.floats[RecordingClient::KeyForId(12)], 1.5f);
    EXPECT_EQ(client.vectors[RecordingClient::KeyForId(13)], Vector2(1.0f, 2.0f));
    EXPECT_EQ(client.rgba[RecordingClient::KeyForId(14)].a, 4);
}

TEST_F(AnimatableKeyFrames, SetValueOnClientWithoutAClientIsAFailedCheck)
{
    Animatable<float> animatable(1.0f);
    VornException failure = CatchVornFailure([&] { animatable.SetValueOnClient(0.0, nullptr, 0); });
    EXPECT_EQ(failure.m_caption, "Animatable::SetValueOnClient");
    EXPECT_EQ(failure.m_message, "NULL AnimatableClientInterface: Unable to set value on client." +
                                     std::string(ConditionLine("animatableClientInterface")));
}

// A time that is not a number has no value: nothing reaches the client.
TEST_F(AnimatableKeyFrames, SetValueOnClientAtATimeThatIsNotANumberPushesNothing)
{
    RecordingClient client;
    Animatable<float> animatable = MakeFloatAnimatable({0.0, 1.0});
    animatable.SetValueOnClient(std::nan(""), &client, 3);
    EXPECT_TRUE(client.calls.empty());
}

TEST_F(AnimatableKeyFrames, InsertKeyFramePutsItInTimeOrderBehindEqualTimes)
{
    struct Case
    {
        const char* what;
        std::vector<double> times;
        double time;
        std::vector<double> expectedTimes;
        std::vector<float> expectedValues;
        double expectedDuration;
    };
    // The existing key frames are valued 10 times their index; the new one is 99.
    const Case cases[] = {
        {"empty", {}, 1.5, {1.5}, {99.0f}, 1.5},
        {"equal time", {0.0, 1.0, 1.0, 2.0}, 1.0, {0.0, 1.0, 1.0, 1.0, 2.0}, {0.0f, 10.0f, 20.0f, 99.0f, 30.0f}, 2.0},
        {"before all", {0.5, 2.0}, 0.25, {0.25, 0.5, 2.0}, {99.0f, 0.0f, 10.0f}, 2.0},
        {"after all", {0.0, 2.0}, 3.0, {0.0, 2.0, 3.0}, {0.0f, 10.0f, 99.0f}, 3.0},
        {"equal to the last", {0.0, 2.0}, 2.0, {0.0, 2.0, 2.0}, {0.0f, 10.0f, 99.0f}, 2.0},
        {"between", {0.0, 2.0}, 1.0, {0.0, 1.0, 2.0}, {0.0f, 99.0f, 10.0f}, 2.0},
    };
    for (const Case& c : cases) {
        Animatable<float> animatable = MakeFloatAnimatable(c.times);
        EXPECT_TRUE(animatable.InsertKeyFrame(99.0f, c.time, false)) << c.what;
        EXPECT_EQ(animatable.GetKeyFrameTimes(), c.expectedTimes) << c.what;
        EXPECT_EQ(animatable.GetKeyFrameValues(), c.expectedValues) << c.what;
        EXPECT_EQ(animatable.GetDuration(), c.expectedDuration) << c.what;
        EXPECT_EQ(animatable.GetKeyFrameCount(), static_cast<int>(c.expectedTimes.size())) << c.what;
    }
}

TEST_F(AnimatableKeyFrames, InsertKeyFrameKeepsTheFlagsInStepAndTheClientFlagTheirOr)
{
    Animatable<float> animatable = MakeFloatAnimatable({0.0, 2.0});
    animatable.InsertKeyFrame(5.0f, 1.0, false);
    EXPECT_FALSE(animatable.UsesClientInterface());
    animatable.InsertKeyFrame(6.0f, 0.5, true);
    EXPECT_TRUE(animatable.UsesClientInterface());
    const bool expectedFlags[] = {false, true, false, false};
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(animatable.IsKeyFrameFromClient(index), expectedFlags[index]) << index;
    }
    // Appended at the end, the flag goes there too.
    Animatable<float> appended = MakeFloatAnimatable({0.0});
    appended.InsertKeyFrame(1.0f, 4.0, true);
    EXPECT_TRUE(appended.UsesClientInterface());
    EXPECT_TRUE(appended.IsKeyFrameFromClient(1));
}

namespace {

// Key frame 1 of a two-key-frame animatable starting at initial: an equal value stores nothing, each of
// the changed values is stored.
template <typename T>
void ExpectKeyFrameCompareAndStore(const char* what, const T& initial, const T& equal, const std::vector<T>& changed)
{
    for (const T& value : changed) {
        Animatable<T> animatable(initial);
        animatable.AppendKeyFrame(initial, 1.0, false);
        EXPECT_FALSE(animatable.SetValueAtIndex(1, equal)) << what;
        EXPECT_TRUE(AreKeyFrameValuesEqual<T>(animatable.GetKeyFrameValues()[1], initial)) << what;
        EXPECT_TRUE(animatable.SetValueAtIndex(1, value)) << what;
        EXPECT_TRUE(AreKeyFrameValuesEqual<T>(animatable.GetKeyFrameValues()[1], value)) << what;
        EXPECT_TRUE(AreKeyFrameValuesEqual<T>(animatable.GetKeyFrameValues()[0], initial)) << what;
        EXPECT_FALSE(animatable.SetValueAtIndex(1, value)) << what;
    }
}

Rgba MakeHsvColor(const Rgba& channels, unsigned char hue)
{
    Rgba color = channels;
    color.h = hue;
    color.colorSpace = 1;
    return color;
}

} // namespace

TEST_F(AnimatableKeyFrames, SetValueAtIndexComparesEveryComponentOfEachEditedType)
{
    ExpectKeyFrameCompareAndStore<float>("float", 0.5f, 0.5f, {0.25f, -0.5f});
    ExpectKeyFrameCompareAndStore<FloatInterval>("FloatInterval", {0.2f, 0.8f}, {0.2f, 0.8f},
                                                 {{0.3f, 0.8f}, {0.2f, 0.9f}});
    ExpectKeyFrameCompareAndStore<Vector2>("Vector2", {0.1f, 0.7f}, {0.1f, 0.7f}, {{0.3f, 0.7f}, {0.1f, 0.6f}});
    ExpectKeyFrameCompareAndStore<Vector2Interval>(
        "Vector2Interval", {{1, 2}, {3, 4}}, {{1, 2}, {3, 4}},
        {{{0, 2}, {3, 4}}, {{1, 0}, {3, 4}}, {{1, 2}, {0, 4}}, {{1, 2}, {3, 0}}});
    ExpectKeyFrameCompareAndStore<int>("int", 7, 7, {8, -7});
    ExpectKeyFrameCompareAndStore<IntVector2>("IntVector2", {1, 2}, {1, 2}, {{0, 2}, {1, 0}});
    ExpectKeyFrameCompareAndStore<IntVector3>("IntVector3", {1, 2, 3}, {1, 2, 3}, {{0, 2, 3}, {1, 0, 3}, {1, 2, 0}});
    // A single colour compares all eight bytes: the same channels given in HSV are a change.
    const Rgba red = Rgba::RED;
    ExpectKeyFrameCompareAndStore<Rgba>("Rgba", red, red,
                                        {Rgba(254, 0, 0), Rgba(255, 1, 0), Rgba(255, 0, 1), Rgba(255, 0, 0, 254),
                                         MakeHsvColor(red, 0), MakeHsvColor(red, 3)});
    // A colour interval compares the red, green, blue and alpha bytes of its ends only.
    ExpectKeyFrameCompareAndStore<RgbaInterval>("RgbaInterval", RgbaInterval(red, Rgba::BLUE),
                                                RgbaInterval(MakeHsvColor(red, 9), MakeHsvColor(Rgba::BLUE, 4)),
                                                {RgbaInterval(Rgba(255, 0, 0, 0), Rgba::BLUE),
                                                 RgbaInterval(red, Rgba(0, 0, 254)), RgbaInterval(Rgba::BLUE, red)});
}

TEST_F(AnimatableKeyFrames, SetValueAtIndexOutsideTheKeyFramesStoresNothing)
{
    for (int index : {-1, 2, 100}) {
        Animatable<float> animatable = MakeFloatAnimatable({0.0, 1.0});
        EXPECT_FALSE(animatable.SetValueAtIndex(index, 5.0f)) << index;
        EXPECT_EQ(animatable.GetKeyFrameValues(), (std::vector<float>{0.0f, 10.0f})) << index;
    }
}

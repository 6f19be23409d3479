// Program instances: each key frame's range drawn into one value, the first key frame moved to 0, spline
// sources kept, and one member redrawn at a time. The generator is seeded, so every draw is known.
#include "EffectTestSupport.h"

#include "Motion/Effects/ProgramDefinition.h"
#include "Motion/Effects/ProgramInstance.h"

namespace {

// The draw the generator makes next, as a fraction.
float NextFraction()
{
    // It reads the same seeded generator the instance draws from, so calling it after a reseed
    // predicts the instance's draws in order.
    return static_cast<float>(VornRand()) / 32767.0f;
}

} // namespace

class ProgramInstances : public EffectTest
{
protected:
    // Parses the members into the fixture's m_program, so the definition outlives the call and the
    // test can take its curves.
    ProgramDefinition& Read(const std::string& members)
    {
        ParsedXml xml("<ParticleProgram>" + members + "</ParticleProgram>");
        m_program.PopulateFromXML(xml.Root(), TEST_EFFECT_FILE);
        return m_program;
    }

    ProgramDefinition m_program;
};

TEST_F(ProgramInstances, EachKeyFramesRangeIsDrawnOnceAtItsTime)
{
    ProgramDefinition& program = Read("<Alpha><KeyFrame time=\"0\" value=\"0~1\"/><KeyFrame time=\"0.5\" value=\"2\"/>"
                                      "<KeyFrame time=\"1\" value=\"3~5\"/></Alpha>");
    // Seed 42 is set, three draws are recorded, and the generator is reseeded, so
    // SampleIntervalAnimatable makes those same three draws.
    VornSrand(42);
    const float first = NextFraction();
    const float second = NextFraction();
    const float third = NextFraction();
    VornSrand(42);

    std::unique_ptr<Animatable<float>> curve = SampleIntervalAnimatable(program.m_alpha.get());

    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetKeyFrameTimes(), (std::vector<double>{0.0, 0.5, 1.0}));
    const std::vector<float>& values = curve->GetKeyFrameValues();
    // A range of 0~1 becomes its low end plus its width times a draw: 0 + 1 * first.
    EXPECT_EQ(values[0], 0.0f + 1.0f * first);
    EXPECT_EQ(values[1], 2.0f);
    // The range 3~5 takes the third draw, not the second, so the middle key frame's fixed 2 still
    // uses up a draw: 3 + 2 * third.
    EXPECT_EQ(values[2], 3.0f + 2.0f * third);
    EXPECT_NE(second, 0.0f);
}

// A key frame of 1 at time 0 comes first in the source (the reader puts a copy at 0 in front); a curve
// drawn from a source made in code starts at 0 all the same.
TEST_F(ProgramInstances, TheFirstKeyFrameStandsAtZeroWhateverTheSourcesFirstTime)
{
    // Every interval has zero width, so the drawn values are exactly 4, 6 and 8 whatever the
    // generator gives.
    FloatIntervalAnimatable source(FloatInterval(4.0f, 4.0f));
    source.RemoveKeyFrame(0);
    source.AppendKeyFrame(FloatInterval(6.0f, 6.0f), 0.25, false);
    source.AppendKeyFrame(FloatInterval(8.0f, 8.0f), 0.75, false);

    std::unique_ptr<Animatable<float>> curve = SampleIntervalAnimatable(&source);

    ASSERT_NE(curve, nullptr);
    // The source's key frames stand at 0.25 and 0.75; the drawn curve moves the first to 0 and
    // keeps 0.75, with values 6 and 8.
    EXPECT_EQ(curve->GetKeyFrameTimes(), (std::vector<double>{0.0, 0.75}));
    EXPECT_EQ(curve->GetKeyFrameValues(), (std::vector<float>{6.0f, 8.0f}));
}

TEST_F(ProgramInstances, ASourceFollowingASplineKeepsItBehindAZeroKeyFrame)
{
    ParsedXml spline("<SplineDefinition name=\"Arc\" version=\"1\" totalParametricLength=\"1\"><CurveSections>"
                     "<HermiteCurve parametricLength=\"1\" startPos=\"0,0\" endPos=\"10,0\" startVelocity=\"1,0\" "
                     "endVelocity=\"1,0\"/></CurveSections></SplineDefinition>");
    ASSERT_TRUE(SplineDefinition2D::LoadSplineDefinition(spline.Root(), VornPath(PATH_KIND_DATA, "Arc.Spline.xml")));
    Vector2IntervalAnimatable source(Vector2Interval(Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f)));
    source.AppendKeyFrame(Vector2Interval(Vector2(2.0f, 2.0f), Vector2(2.0f, 2.0f)), 1.0, false);
    source.SetSplineSource(SplineDefinition2D::FindSplineDefinitionByName("Arc"), SPLINE_CHANNEL_XY);

    std::unique_ptr<Animatable<Vector2>> curve = SampleIntervalAnimatable(&source);

    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetSpline(), source.GetSpline());
    EXPECT_EQ(curve->GetSplineChannel(), SPLINE_CHANNEL_XY);
    // Times 0, 0, 1: a key frame of (0,0) stands in front of the source's own at 0 and 1, and the
    // zero-width intervals make the last value exactly (2, 2).
    EXPECT_EQ(curve->GetKeyFrameTimes(), (std::vector<double>{0.0, 0.0, 1.0}));
    EXPECT_EQ(curve->GetKeyFrameValues()[0], Vector2(0.0f, 0.0f));
    EXPECT_EQ(curve->GetKeyFrameValues()[2], Vector2(2.0f, 2.0f));
    // Unloaded so that later tests find no spline named Arc.
    SplineDefinition2D::UnloadSplineDefinitions();
}

TEST_F(ProgramInstances, MissingMembersAndEmptySourcesGiveNoCurve)
{
    // A single fixed tint still becomes a curve, and its first key frame holds the value read,
    // with 20 in green.
    ProgramDefinition& program = Read("<Tint value=\"10,20,30\"/>");
    ProgramInstance instance(&program);
    EXPECT_NE(instance.m_tintAnimatable, nullptr);
    EXPECT_EQ(instance.m_tintAnimatable->GetKeyFrameValues()[0].g, 20);
    EXPECT_EQ(instance.m_alphaAnimatable, nullptr);
    EXPECT_EQ(instance.m_accelerationAnimatable, nullptr);
    // A null source gives no curve rather than an empty one.
    EXPECT_EQ(SampleIntervalAnimatable(static_cast<const Animatable<FloatInterval>*>(nullptr)), nullptr);
}

TEST_F(ProgramInstances, RebuildingAPropertyRedrawsThatMemberAlone)
{
    // Both members are ranges, so a redraw of the scale will almost surely give a new value.
    ProgramDefinition& program = Read("<ScaleXY value=\"(0,0)~(100,100)\"/><Alpha value=\"0~1\"/>");
    ProgramInstance instance(&program);
    // The alpha curve's address is kept, to show that rebuilding the scale neither replaces it nor
    // redraws it.
    const Animatable<float>* alpha = instance.m_alphaAnimatable.get();
    const float alphaValue = alpha->GetKeyFrameValues()[0];
    const Vector2 scale = instance.m_scaleXYAnimatable->GetKeyFrameValues()[0];

    instance.RebuildProperty("ScaleXY");

    EXPECT_NE(instance.m_scaleXYAnimatable->GetKeyFrameValues()[0], scale);
    EXPECT_EQ(instance.m_alphaAnimatable.get(), alpha);
    EXPECT_EQ(instance.m_alphaAnimatable->GetKeyFrameValues()[0], alphaValue);

    const Vector2 redrawn = instance.m_scaleXYAnimatable->GetKeyFrameValues()[0];
    // Names other than ScaleXY, here "rotation" and the shorter "scale", leave the scale curve as
    // it was and the alpha curve in place.
    instance.RebuildProperty("rotation");
    instance.RebuildProperty("scale");
    EXPECT_EQ(instance.m_scaleXYAnimatable->GetKeyFrameValues()[0], redrawn);
    EXPECT_EQ(instance.m_alphaAnimatable.get(), alpha);
}

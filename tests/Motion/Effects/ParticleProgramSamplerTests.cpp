// The particle program read once per block: every sampled value is the curve's own GetValueAtTime,
// bit for bit, whatever the curve's shape and the time (fields left alone where the curve leaves them), and
// a program samples into a particle the values worked out by hand.
#include "EffectTestSupport.h"

#include "Motion/Effects/ParticleProgramSampler.h"
#include "Motion/Effects/ProgramDefinition.h"
#include "Motion/Effects/ProgramInstance.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr float UNTOUCHED = 12345.0f;

// A single straight Hermite section from (0,0) to (3,4), its velocities the unit direction (0.6,
// 0.8) and its parametric length 5; the float case below follows its X channel.
constexpr const char* SAMPLER_LINE_SPLINE =
    "<SplineDefinition name=\"SamplerLine\"><CurveSections><HermiteCurve startPos=\"0,0\" endPos=\"3,4\" "
    "startVelocity=\"0.6,0.8\" endVelocity=\"0.6,0.8\" parametricLength=\"5\"/></CurveSections></SplineDefinition>";

// Key frames at the given times (the first replacing the one at 0 a curve starts with).
template <typename T>
std::unique_ptr<Animatable<T>> MakeKeyFrameCurve(const std::vector<std::pair<double, T>>& keyFrames)
{
    // The constructor gives the curve one key frame, which MakeKeyFrameCurve takes to stand at
    // time 0 and to hold the first value.
    auto curve = std::make_unique<Animatable<T>>(keyFrames.front().second);
    // When the first time is not 0, say 0.25, the constructor's key frame is removed and the value
    // appended at 0.25, so the curve's first time is the case's own.
    if (keyFrames.front().first != 0.0) {
        curve->RemoveKeyFrame(0);
        curve->AppendKeyFrame(keyFrames.front().second, keyFrames.front().first, false);
    }
    // The rest are appended in the order given, unsorted, so "backwards in time" hands
    // AppendKeyFrame a time of -1 after 0, and the curve decides what that means.
    for (size_t index = 1; index < keyFrames.size(); ++index) {
        curve->AppendKeyFrame(keyFrames[index].second, keyFrames[index].first, false);
    }
    return curve;
}

// Times at and around every key-frame time the curves use, the ends of the range, not-a-number, and a
// sweep of 2,000 times over -0.5 to 1.5 in steps that are not powers of two.
std::vector<double> TimesToTry()
{
    // -0.0 and 1e-300 probe the edge at the first key frame, and nextafter(1.0, 2.0) is the
    // smallest double above 1, just past the usual last key frame.
    std::vector<double> times = {std::nan(""), -INF, -1.0, -0.0, 0.0,
                                 1e-300,       0.1,  0.25, 0.3,  1.0 / 3.0,
                                 0.5,          0.7,  0.75, 1.0,  std::nextafter(1.0, 2.0),
                                 2.0,          INF};
    for (int step = 0; step < 2000; ++step) {
        // Step 0 gives -0.5 and step 1999 gives -0.5 + 1999 * (2 / 1999), about 1.5; the steps of
        // about 0.0010005 land between key frames rather than on them.
        times.push_back(-0.5 + step * (2.0 / 1999.0));
    }
    return times;
}

// The values are compared by their bits, so an identical NaN counts as equal and -0 differs from
// +0. The float's 32 bits are widened so that all three overloads return one type.
uint64_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}
// std::bit_cast needs equal sizes, so this and the Rgba overload compile only while the type is
// exactly 8 bytes.
uint64_t Bits(const Vector2& value)
{
    return std::bit_cast<uint64_t>(value);
}
uint64_t Bits(const Rgba& value)
{
    return std::bit_cast<uint64_t>(value);
}

// The sampled value and the curve's own, both written over the same starting value, at every time.
template <typename T> void ExpectSameAsCurve(const Animatable<T>* curve, const T& start, const char* label)
{
    // The curve may be null; SampledCurve is built from the pointer as it stands.
    const SampledCurve<T> sampled(curve);
    for (double time : TimesToTry()) {
        // Both results start from the same value, so a curve that writes nothing into its output,
        // or a missing one, still compares equal.
        T expected = start;
        // With no curve, the expected value stays the start value, so the sampled value must be
        // left alone too.
        if (curve) {
            curve->GetValueAtTime(time, expected, nullptr, 0);
        }
        T value = start;
        sampled.EvaluateInto(time, value);
        // ASSERT_EQ returns from this helper at the first time that differs, so a broken case
        // reports one time rather than thousands, and the test goes on to its next case.
        ASSERT_EQ(Bits(value), Bits(expected)) << label << " at time " << time;
    }
}

} // namespace

class ParticleProgramSampling : public AnimationTest
{
};

TEST_F(ParticleProgramSampling, FloatCurvesOfEveryShapeGiveTheCurvesOwnValue)
{
    // Three key frames ending at 1, with the last then removed, leave the curve's last key frame
    // at 0.5.
    auto removedLast = MakeKeyFrameCurve<float>({{0.0, 1.0f}, {0.5, 3.0f}, {1.0, 7.0f}});
    removedLast->RemoveKeyFrame(2); // the duration stays 1, past the last key frame
    // One key frame of 2 whose values then come from the spline's X channel.
    auto spline = MakeKeyFrameCurve<float>({{0.0, 2.0f}});
    spline->SetSplineSource(LoadSpline(SAMPLER_LINE_SPLINE), SPLINE_CHANNEL_X);
    struct Case
    {
        const char* label;
        std::unique_ptr<Animatable<float>> curve;
    };
    // A missing curve, a constant, spans that start late, end early or run past 1, a span going
    // backwards, two key frames at one time, three key frames, a duration past the last key frame
    // and a spline, each tried at every time.
    Case cases[] = {
        {"none", nullptr},
        {"one key frame", MakeKeyFrameCurve<float>({{0.0, 2.5f}})},
        {"0 to 1", MakeKeyFrameCurve<float>({{0.0, 1.0f}, {1.0, 0.0f}})},
        {"0 to 0.3, divided", MakeKeyFrameCurve<float>({{0.0, 2.0f}, {0.3, 5.0f}})},
        {"0.25 to 0.75", MakeKeyFrameCurve<float>({{0.25, -1.0f}, {0.75, 1.0f}})},
        {"0 to 2", MakeKeyFrameCurve<float>({{0.0, 4.0f}, {2.0, -4.0f}})},
        {"backwards in time", MakeKeyFrameCurve<float>({{0.0, 1.0f}, {-1.0, 2.0f}})},
        {"both at 0", MakeKeyFrameCurve<float>({{0.0, 1.0f}, {0.0, 2.0f}})},
        {"three key frames", MakeKeyFrameCurve<float>({{0.0, 0.0f}, {0.5, 10.0f}, {1.0, 4.0f}})},
        {"duration past the last key frame", std::move(removedLast)},
        {"following a spline", std::move(spline)},
    };
    for (const Case& c : cases) {
        // UNTOUCHED is the start value, so a value the curve never writes stays visible.
        ExpectSameAsCurve<float>(c.curve.get(), UNTOUCHED, c.label);
    }
}

TEST_F(ParticleProgramSampling, VectorAndColourCurvesGiveTheCurvesOwnValue)
{
    ExpectSameAsCurve<Vector2>(
        MakeKeyFrameCurve<Vector2>({{0.0, Vector2(1.0f, 2.0f)}, {1.0, Vector2(3.0f, -2.0f)}}).get(),
        Vector2(UNTOUCHED, UNTOUCHED), "vector 0 to 1");
    ExpectSameAsCurve<Vector2>(MakeKeyFrameCurve<Vector2>({{0.0, Vector2(0.0f, 98.0f)}}).get(),
                               Vector2(UNTOUCHED, UNTOUCHED), "constant vector");

    // Colours made by SetFromHSV must sample as the curve samples them, both on their own and
    // beside a plain colour.
    Rgba hsvRed;
    hsvRed.SetFromHSV(0.0f, 1.0f, 1.0f);
    Rgba hsvBlue;
    hsvBlue.SetFromHSV(0.66f, 1.0f, 1.0f);
    auto rgbRemovedLast =
        MakeKeyFrameCurve<Rgba>({{0.0, Rgba(0, 0, 0, 0)}, {0.5, Rgba(255, 255, 255)}, {1.0, Rgba::RED}});
    rgbRemovedLast->RemoveKeyFrame(2);
    struct Case
    {
        const char* label;
        std::unique_ptr<Animatable<Rgba>> curve;
    };
    Case cases[] = {
        {"white to orange", MakeKeyFrameCurve<Rgba>({{0.0, Rgba(255, 255, 255)}, {1.0, Rgba(255, 120, 40)}})},
        {"clear to opaque over 0.3",
         MakeKeyFrameCurve<Rgba>({{0.0, Rgba(0, 10, 20, 0)}, {0.3, Rgba(250, 240, 230, 255)}})},
        {"both HSV", MakeKeyFrameCurve<Rgba>({{0.0, hsvRed}, {1.0, hsvBlue}})},
        {"one HSV", MakeKeyFrameCurve<Rgba>({{0.0, hsvRed}, {1.0, Rgba::BLUE}})},
        {"duration past the last key frame", std::move(rgbRemovedLast)},
        {"three key frames", MakeKeyFrameCurve<Rgba>({{0.0, Rgba::RED}, {0.5, Rgba::GREEN}, {1.0, Rgba::BLUE}})},
    };
    for (const Case& c : cases) {
        // The start colour (1, 2, 3, 4) is not one of the cases' key frames.
        ExpectSameAsCurve<Rgba>(c.curve.get(), Rgba(1, 2, 3, 4), c.label);
    }
}

class ParticleProgramSamplerEffects : public EffectTest
{
};

// Alpha 1 to 0, tint white to (255, 120, 40), uniform scale 1 to 3, scale XY (2, 4), acceleration (0, 98).
// At the life fraction 0.5: alpha 0.5; tint per channel (0.5 f(255) + 0.5 f(c)) * 255.99 truncated, where
// f(c) = c * 0.003921569: green 0.7352942 * 255.99 = 188.23, blue 0.5784314 * 255.99 = 148.07; scale 2,
// times (2, 4). The influences, rotation offset and offset are not in the program: their fields stay.
TEST_F(ParticleProgramSamplerEffects, SamplesEachMemberAtTheLifeFraction)
{
    ParsedXml xml("<ParticleProgram><Alpha><KeyFrame time=\"0\" value=\"1\"/><KeyFrame time=\"1\" value=\"0\"/></Alpha>"
                  "<Tint><KeyFrame time=\"0\" value=\"255,255,255\"/><KeyFrame time=\"1\" value=\"255,120,40\"/></Tint>"
                  "<ScaleUniform><KeyFrame time=\"0\" value=\"1\"/><KeyFrame time=\"1\" value=\"3\"/></ScaleUniform>"
                  "<ScaleXY value=\"2,4\"/><Acceleration value=\"0,98\"/></ParticleProgram>");
    ProgramDefinition definition;
    definition.PopulateFromXML(xml.Root(), TEST_EFFECT_FILE);
    const ProgramInstance program(&definition);
    const ParticleProgramSampler sampler(program);
    Particle particle{};
    particle.Init(2.0);
    // The sampler evaluates every curve at the life fraction, so 0.5 is the time behind the
    // expected values.
    particle.m_lifeFraction = 0.5f;
    // Set to UNTOUCHED because the program has no curves for these fields, so the sampler must not
    // write them.
    particle.m_offset = Vector2(UNTOUCHED, UNTOUCHED);
    particle.m_rotationOffset = UNTOUCHED;
    particle.m_parentMovementInfluence = UNTOUCHED;
    particle.m_parentRotationInfluence = UNTOUCHED;

    sampler.Sample(particle);

    EXPECT_EQ(particle.m_alpha, 0.5f);
    // Compared by bits because the tint's channels are truncated, and the red 255 and the alpha
    // 255 are checked along with green and blue.
    EXPECT_EQ(Bits(particle.m_tint), Bits(Rgba(255, 188, 148, 255)));
    EXPECT_EQ(particle.m_programScale, Vector2(4.0f, 8.0f));
    EXPECT_EQ(particle.m_acceleration, Vector2(0.0f, 98.0f));
    EXPECT_EQ(particle.m_offset, Vector2(UNTOUCHED, UNTOUCHED));
    EXPECT_EQ(particle.m_rotationOffset, UNTOUCHED);
    EXPECT_EQ(particle.m_parentMovementInfluence, UNTOUCHED);
    EXPECT_EQ(particle.m_parentRotationInfluence, UNTOUCHED);
}

namespace {

// Each member's curve evaluated on its own, as a particle program is defined to be sampled.
void SampleByTheCurves(const ProgramInstance& program, Particle& particle)
{
    // The life fraction, widened to double, is the time for every curve.
    const double time = particle.m_lifeFraction;
    // A member the program lacks has a null curve and leaves its field as it was.
    const auto into = [time](const auto& curve, auto& field) {
        if (curve) {
            curve->GetValueAtTime(time, field, nullptr, 0);
        }
    };
    into(program.m_parentMovementInfluenceAnimatable, particle.m_parentMovementInfluence);
    into(program.m_parentRotationInfluenceAnimatable, particle.m_parentRotationInfluence);
    into(program.m_alphaAnimatable, particle.m_alpha);
    into(program.m_rotationOffsetAnimatable, particle.m_rotationOffset);
    into(program.m_tintAnimatable, particle.m_tint);
    // Each scale factor defaults to 1, so a program with only one of them still gives that one:
    // uniform 2 alone makes (2, 2), and neither makes (1, 1), written over whatever the field
    // held.
    float uniformScale = 1.0f;
    Vector2 scaleXY(1.0f, 1.0f);
    into(program.m_scaleUniformAnimatable, uniformScale);
    into(program.m_scaleXYAnimatable, scaleXY);
    particle.m_programScale = scaleXY * uniformScale;
    into(program.m_offsetAnimatable, particle.m_offset);
    into(program.m_accelerationAnimatable, particle.m_acceleration);
}

// Gathered into one vector so that a failure prints every field at once.
std::vector<uint64_t> FieldBits(const Particle& particle)
{
    return {Bits(particle.m_alpha),
            Bits(particle.m_tint),
            Bits(particle.m_programScale),
            Bits(particle.m_acceleration),
            Bits(particle.m_offset),
            Bits(particle.m_rotationOffset),
            Bits(particle.m_parentMovementInfluence),
            Bits(particle.m_parentRotationInfluence)};
}

} // namespace

// Programs whose alpha, tint and uniform scale share their key-frame times and programs whose curves differ
// in times or shape, with and without the seldom members.
TEST_F(ParticleProgramSamplerEffects, AProgramSamplesAsItsCurvesEachEvaluatedOnItsOwn)
{
    // The first program's curves share the times 0 and 1; the second's alpha ends at 0.3 and it
    // adds a ScaleXY curve; the third has three alpha key frames, an offset, a rotation, both
    // influences and an acceleration.
    const char* const programs[] = {
        "<Alpha><KeyFrame time=\"0\" value=\"1\"/><KeyFrame time=\"1\" value=\"0\"/></Alpha>"
        "<Tint><KeyFrame time=\"0\" value=\"255,255,255\"/><KeyFrame time=\"1\" value=\"255,120,40\"/></Tint>"
        "<ScaleUniform><KeyFrame time=\"0\" value=\"1\"/><KeyFrame time=\"1\" value=\"3\"/></ScaleUniform>",
        "<Alpha><KeyFrame time=\"0\" value=\"1\"/><KeyFrame time=\"0.3\" value=\"0\"/></Alpha>"
        "<Tint><KeyFrame time=\"0\" value=\"0,0,0,0\"/><KeyFrame time=\"1\" value=\"255,120,40\"/></Tint>"
        "<ScaleUniform><KeyFrame time=\"0\" value=\"2\"/><KeyFrame time=\"1\" "
        "value=\"1\"/></ScaleUniform><ScaleXY><KeyFrame time=\"0\" value=\"1,2\"/><KeyFrame time=\"1\" value=\"3,1\"/>"
        "</ScaleXY>",
        "<Alpha><KeyFrame time=\"0\" value=\"1\"/><KeyFrame time=\"0.5\" value=\"0.2\"/><KeyFrame time=\"1\" "
        "value=\"0\"/></Alpha><Offset><KeyFrame time=\"0\" value=\"0,0\"/><KeyFrame time=\"1\" "
        "value=\"5,-5\"/></Offset>"
        "<Rotation value=\"45\"/><ParentMovementInfluence value=\"0.5\"/><ParentRotationInfluence><KeyFrame "
        "time=\"0\" value=\"1\"/><KeyFrame time=\"0.5\" value=\"0\"/></ParentRotationInfluence>"
        "<Acceleration value=\"0,98\"/>",
    };
    for (const char* members : programs) {
        ParsedXml xml(std::string("<ParticleProgram>") + members + "</ParticleProgram>");
        ProgramDefinition definition;
        definition.PopulateFromXML(xml.Root(), TEST_EFFECT_FILE);
        const ProgramInstance program(&definition);
        const ParticleProgramSampler sampler(program);
        for (double time : TimesToTry()) {
            Particle expected{};
            expected.Init(1.0);
            // Cast to float as the field stores it: 1e-300 becomes 0 and nextafter(1.0, 2.0)
            // becomes 1, while NaN and the infinities stay as they are.
            expected.m_lifeFraction = static_cast<float>(time);
            // The offset gets a value no program writes, so the first two programs, which have no
            // offset, must leave it.
            expected.m_offset = Vector2(UNTOUCHED, -UNTOUCHED);
            // A copy, so both particles start from identical fields.
            Particle sampled = expected;

            SampleByTheCurves(program, expected);
            sampler.Sample(sampled);

            ASSERT_EQ(FieldBits(sampled), FieldBits(expected)) << members << " at time " << time;
        }
    }
}

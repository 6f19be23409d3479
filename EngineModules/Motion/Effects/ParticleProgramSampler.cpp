/*
 * Classifies each of a particle program's curves once as none, constant, one straight segment or
 * general, and copies the ends and timing of the simple shapes so particles skip the curve's
 * general search. SegmentTiming decides once whether a segment's fraction can use an exact inverse
 * instead of a division. The sampler's constructor then checks whether alpha, tint and uniform
 * scale share one timing, and whether the program has the common shape that the blend paths serve.
 */
#include "Motion/Effects/ParticleProgramSampler.h"

#include "Motion/Effects/ProgramInstance.h"

#include <cmath>

namespace {

// True when 1 / span is a float64 of its own exactly (a power of two, neither end of the range), so that
// offset * (1 / span) rounds to the same value as offset / span.
bool HasExactInverse(double span)
{
    // Zero, subnormal, infinite and NaN spans keep the division.
    if (!std::isnormal(span)) {
        return false;
    }
    int exponent = 0;
    // frexp gives a mantissa in [0.5, 1); exactly 0.5 marks a power of two, e.g. span 0.25 gives
    // 0.5 with exponent -1, and 1 / 0.25 is exactly 4.
    if (std::frexp(span, &exponent) != 0.5) {
        return false;
    }
    // The inverse of the largest powers of two is subnormal, so those spans keep dividing.
    return std::isnormal(1.0 / span);
}

} // namespace

SegmentTiming::SegmentTiming(double time0, double time1, double duration)
    : time0(time0), time1(time1), duration(duration), span(time1 - time0), inverseSpan(0.0),
      isSpanInvertible(HasExactInverse(span))
{
    if (isSpanInvertible) {
        inverseSpan = 1.0 / span;
    }
}

template <typename T> SampledCurve<T>::SampledCurve(const Animatable<T>* curve) : m_curve(curve)
{
    // A null curve keeps the NONE shape, so every evaluation leaves its field alone.
    if (!curve) {
        return;
    }
    const int count = curve->GetKeyFrameCount();
    // Splines, client-driven curves, empty curves and curves with more than two key frames go
    // through GetValueAtTime.
    if (curve->GetSpline() || curve->UsesClientInterface() || count == 0 || count > 2) {
        m_shape = Shape::GENERAL;
        return;
    }
    const std::vector<double>& times = curve->GetKeyFrameTimes();
    const std::vector<T>& values = curve->GetKeyFrameValues();
    // With one key frame, front and back are the same value, so both ends hold it.
    m_value0 = values.front();
    m_value1 = values.back();
    m_timing = SegmentTiming(times.front(), times.back(), curve->GetDuration());
    m_shape = count == 1 ? Shape::CONSTANT : Shape::SEGMENT;
    // Called after the shape is set, since the colour version tests for SEGMENT.
    PrepareRgbBytes();
}

// Only colours blend bytes.
template <typename T> void SampledCurve<T>::PrepareRgbBytes() {}

// The segment's fractions stay within 0 to 1 when it ends at the duration after its start: any time
// blended lies after the start and not past the duration.
template <> void SampledCurve<Rgba>::PrepareRgbBytes()
{
    const bool endsAtDuration = m_timing.time1 == m_timing.duration && m_timing.time1 > m_timing.time0;
    // When both ends are HSV, the general interpolation is kept.
    m_blendsRgbBytesWithin = m_shape == Shape::SEGMENT && endsAtDuration && !(m_value0.IsHSV() && m_value1.IsHSV());
    const unsigned char* ends[2][4] = {{&m_value0.r, &m_value0.g, &m_value0.b, &m_value0.a},
                                       {&m_value1.r, &m_value1.g, &m_value1.b, &m_value1.a}};
    for (int channel = 0; channel < 4; ++channel) {
        m_channels0[channel] = RgbaBytes::ByteToFloat(*ends[0][channel]);
        m_channels1[channel] = RgbaBytes::ByteToFloat(*ends[1][channel]);
    }
}

// The constructor and PrepareRgbBytes are defined only here, so only these three types can be
// used.
template class SampledCurve<float>;
template class SampledCurve<Vector2>;
template class SampledCurve<Rgba>;

ParticleProgramSampler::ParticleProgramSampler(const ProgramInstance& program)
    : m_parentMovementInfluence(program.m_parentMovementInfluenceAnimatable.get()),
      m_parentRotationInfluence(program.m_parentRotationInfluenceAnimatable.get()),
      m_alpha(program.m_alphaAnimatable.get()), m_rotationOffset(program.m_rotationOffsetAnimatable.get()),
      m_tint(program.m_tintAnimatable.get()), m_scaleUniform(program.m_scaleUniformAnimatable.get()),
      m_scaleXY(program.m_scaleXYAnimatable.get()), m_offset(program.m_offsetAnimatable.get()),
      m_acceleration(program.m_accelerationAnimatable.get()),
      m_hasSeldomMembers(!m_parentMovementInfluence.IsNone() || !m_parentRotationInfluence.IsNone() ||
                         !m_rotationOffset.IsNone() || !m_offset.IsNone()),
      m_sharesTiming(false), m_hasCommonShape(false), m_canSampleFourAtOnce(false),
      m_hasAcceleration(m_acceleration.IsConstant()), m_constantAcceleration(m_acceleration.GetFirstValue())
{
    const SegmentTiming* alpha = m_alpha.GetSegmentTiming();
    const SegmentTiming* tint = m_tint.GetSegmentTiming();
    const SegmentTiming* scale = m_scaleUniform.GetSegmentTiming();
    // One Place serves all three only when each is a segment with equal key times and duration.
    m_sharesTiming = alpha && tint && scale && *alpha == *tint && *alpha == *scale;
    if (m_sharesTiming) {
        m_sharedTiming = *alpha;
    }
    // No seldom members, no XY scale, and no acceleration or a constant one: SampleBlend then
    // writes every field Sample would.
    m_hasCommonShape = m_sharesTiming && !m_hasSeldomMembers && m_scaleXY.IsNone() &&
                       (m_acceleration.IsNone() || m_acceleration.IsConstant());
    m_canSampleFourAtOnce = m_hasCommonShape && m_tint.BlendsWithin();
}

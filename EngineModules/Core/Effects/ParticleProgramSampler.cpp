/*
 * Prepares a particle program's animated curves for fast sampling. SegmentTiming caches a two-key
 * segment's span and, when that is exact, its inverse. SampledCurve sorts each curve into
 * constant, segment or general, and for colours also keeps both ends as float channels. The
 * sampler's constructor decides whether alpha, tint and uniform scale share one segment timing
 * with no other curves to sample; only then may SampleBlendFour blend four particles at once with
 * SSE2.
 */
#include "Core/Effects/ParticleProgramSampler.h"

#include "Core/Effects/ProgramInstance.h"

#include <cmath>

namespace {

// True when 1 / span is a float64 of its own exactly (a power of two, neither end of the range), so that
// offset * (1 / span) rounds to the same value as offset / span.
bool HasExactInverse(double span)
{
    if (!std::isnormal(span)) {
        return false;
    }
    int exponent = 0;
    // frexp gives a mantissa of exactly 0.5 only for powers of two: 4.0 gives 0.5 with exponent 3,
    // while 3.0 gives 0.75.
    if (std::frexp(span, &exponent) != 0.5) {
        return false;
    }
    // A power of two so large or so small that its inverse would be subnormal or infinite still
    // divides.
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
    if (!curve) {
        return;
    }
    const int count = curve->GetKeyFrameCount();
    // Only one or two plain keys get a fast shape. Splines, client-driven curves, curves with no
    // keys and curves with three or more keys are sampled the general way.
    if (curve->GetSpline() || curve->UsesClientInterface() || count == 0 || count > 2) {
        m_shape = Shape::GENERAL;
        return;
    }
    const std::vector<double>& times = curve->GetKeyFrameTimes();
    const std::vector<T>& values = curve->GetKeyFrameValues();
    m_value0 = values.front();
    m_value1 = values.back();
    // With one key, time0 equals time1, so the span is 0 and is never inverted.
    m_timing = SegmentTiming(times.front(), times.back(), curve->GetDuration());
    m_shape = count == 1 ? Shape::CONSTANT : Shape::SEGMENT;
    // This runs last because the colour version reads the m_shape and m_timing set just above.
    PrepareRgbBytes();
}

// Only colours blend bytes.
template <typename T> void SampledCurve<T>::PrepareRgbBytes() {}

// The segment's fractions stay within 0 to 1 when it ends at the duration after its start: any time
// blended lies after the start and not past the duration.
template <> void SampledCurve<Rgba>::PrepareRgbBytes()
{
    // For example, keys at 0 and 1 with duration 1 qualify. Keys at 0 and 0.8 with duration 1 do
    // not, since times past 0.8 would fall outside the segment.
    const bool endsAtDuration = m_timing.time1 == m_timing.duration && m_timing.time1 > m_timing.time0;
    m_blendsRgbBytesWithin = m_shape == Shape::SEGMENT && endsAtDuration && !(m_value0.IsHSV() && m_value1.IsHSV());
    const unsigned char* ends[2][4] = {{&m_value0.r, &m_value0.g, &m_value0.b, &m_value0.a},
                                       {&m_value1.r, &m_value1.g, &m_value1.b, &m_value1.a}};
    for (int channel = 0; channel < 4; ++channel) {
        m_channels0[channel] = RgbaBytes::ByteToFloat(*ends[0][channel]);
        m_channels1[channel] = RgbaBytes::ByteToFloat(*ends[1][channel]);
    }
}

// The template's members are defined only in this file, so these three are the instantiations
// other files can link against.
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
    // Timing is shared only when all three curves have a segment timing and all three compare
    // equal, e.g. each keyed at 0 and 1 with duration 1.
    m_sharesTiming = alpha && tint && scale && *alpha == *tint && *alpha == *scale;
    if (m_sharesTiming) {
        m_sharedTiming = *alpha;
    }
    // This matches exactly what SampleBlendFour writes: alpha, tint, uniform scale, and an
    // acceleration that is either absent or constant.
    m_hasCommonShape = m_sharesTiming && !m_hasSeldomMembers && m_scaleXY.IsNone() &&
                       (m_acceleration.IsNone() || m_acceleration.IsConstant());
    m_canSampleFourAtOnce = m_hasCommonShape && m_tint.BlendsWithin();
}

#if defined(__SSE2__)
namespace {

// Which of two times (in double) a segment blends: after its start, past 0 and not past the duration.
int BlendingLanes(__m128d times, const SegmentTiming& timing)
{
    // A lane counts only when its time is > 0, ≤ duration and > time0, all compared in double. Bit
    // 0 of the mask is the low time and bit 1 the high time.
    const __m128d blends =
        _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(times, _mm_setzero_pd()), _mm_cmple_pd(times, _mm_set1_pd(timing.duration))),
                   _mm_cmpgt_pd(times, _mm_set1_pd(timing.time0)));
    return _mm_movemask_pd(blends);
}

// SegmentTiming::Fraction of two times, rounded to float in the low lanes.
__m128 SegmentFractions(__m128d times, const SegmentTiming& timing)
{
    const __m128d offsets = _mm_sub_pd(times, _mm_set1_pd(timing.time0));
    // The cached inverse is used only when multiplying rounds the same as dividing, so both ways
    // give identical fractions. The conversion to float zeroes the two high lanes.
    return _mm_cvtpd_ps(timing.isSpanInvertible ? _mm_mul_pd(offsets, _mm_set1_pd(timing.inverseSpan))
                                                : _mm_div_pd(offsets, _mm_set1_pd(timing.span)));
}

// weight * from + fraction * to, lane by lane.
__m128 BlendLanes(__m128 weights, __m128 fractions, float from, float to)
{
    return _mm_add_ps(_mm_mul_ps(weights, _mm_set1_ps(from)), _mm_mul_ps(fractions, _mm_set1_ps(to)));
}

} // namespace

bool ParticleProgramSampler::SampleBlendFour(Particle* const* particles) const
{
    // Life fractions serve as segment times. They are widened to double two at a time, so the
    // tests and fractions follow SegmentTiming's double arithmetic.
    const __m128 lifeFractions = _mm_setr_ps(particles[0]->m_lifeFraction, particles[1]->m_lifeFraction,
                                             particles[2]->m_lifeFraction, particles[3]->m_lifeFraction);
    const __m128d lowTimes = _mm_cvtps_pd(lifeFractions);
    const __m128d highTimes = _mm_cvtps_pd(_mm_movehl_ps(lifeFractions, lifeFractions));
    // Both masks must be 3, so all four particles must blend. Otherwise false returns before any
    // particle is written.
    if ((BlendingLanes(lowTimes, m_sharedTiming) & BlendingLanes(highTimes, m_sharedTiming)) != 3) {
        return false;
    }
    const __m128 fractions =
        _mm_movelh_ps(SegmentFractions(lowTimes, m_sharedTiming), SegmentFractions(highTimes, m_sharedTiming));
    const __m128 weights = _mm_sub_ps(_mm_set1_ps(1.0f), fractions);
    alignas(16) float alphas[4];
    alignas(16) float scales[4];
    _mm_store_ps(alphas, BlendLanes(weights, fractions, m_alpha.GetFirstValue(), m_alpha.GetLastValue()));
    _mm_store_ps(scales, BlendLanes(weights, fractions, m_scaleUniform.GetFirstValue(), m_scaleUniform.GetLastValue()));
    // The tint's channels of the four, channel by channel, truncated to bytes as BlendRgbBytes does, then
    // gathered from R0 R1 R2 R3 G0 .. A3 into R0 G0 B0 A0 R1 ...
    __m128i channels[4];
    for (int channel = 0; channel < 4; ++channel) {
        const __m128 blend =
            BlendLanes(weights, fractions, m_tint.GetChannels(0)[channel], m_tint.GetChannels(1)[channel]);
        channels[channel] = _mm_cvttps_epi32(_mm_mul_ps(blend, _mm_set1_ps(RgbaBytes::FLOAT_TO_BYTE)));
    }
    const __m128i bytes =
        _mm_packus_epi16(_mm_packs_epi32(channels[0], channels[1]), _mm_packs_epi32(channels[2], channels[3]));
    // Interleaving the low 8 bytes with the high 8 gives R0 B0 R1 B1 .. G0 A0 .. G3 A3.
    // Interleaving once more yields R0 G0 B0 A0 R1 G1 ...
    const __m128i halves = _mm_unpacklo_epi8(bytes, _mm_srli_si128(bytes, 8));
    alignas(16) uint32_t tints[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(tints), _mm_unpacklo_epi8(halves, _mm_srli_si128(halves, 8)));
    for (int index = 0; index < 4; ++index) {
        Particle& particle = *particles[index];
        particle.m_alpha = alphas[index];
        // bit_cast needs equal sizes, so each 32-bit word is first widened to Rgba's 64 bits, with
        // its upper half zero.
        particle.m_tint = std::bit_cast<Rgba>(static_cast<uint64_t>(tints[index]));
        particle.m_programScale = Vector2(scales[index], scales[index]);
        // Only a constant acceleration is written. Without one, the particle's acceleration is
        // left as it was.
        if (m_hasAcceleration) {
            particle.m_acceleration = m_constantAcceleration;
        }
    }
    return true;
}
#endif

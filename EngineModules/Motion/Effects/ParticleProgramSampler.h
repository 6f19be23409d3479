#pragma once
// A particle program's drawn curves read once for a whole block of particles. A component evaluates its
// particle program for every living particle at every update, and nearly every curve is one of a few
// shapes: none, one key frame, or one straight segment (most often over the life fraction 0 to 1). Reading
// each curve's shape and ends once per update spares every particle the curve's general search, and a
// segment whose length is a power of two takes its fraction by a multiplication that gives the very same
// float as the division. Every value is the one the curve's GetValueAtTime gives, bit for bit, including
// the cases it leaves the field alone (no curve, a time that is not a number); curves that follow a spline
// or have more key frames still go through the curve itself or its full search.
//
// The sampler points into the program's curves: it is made for one pass over a block and must not outlive
// a change of the program.
#include "Motion/Animation/Animatable.h"
#include "Motion/Effects/Particle.h"

#include <bit>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class ProgramInstance;

static_assert(sizeof(Rgba) == 8 && std::endian::native == std::endian::little,
              "a colour's channels lie in its first bytes, red lowest");

// Where a time falls on a two-key-frame curve, by the curve's own branches: on its first value (before
// the segment, or at or before its start), blended at a fraction, on its last value (past the duration), or
// nowhere (a time that is not a number leaves the value alone).
struct SegmentPlace
{
    enum Where : unsigned char
    {
        FIRST,
        BLEND,
        LAST,
        NOWHERE
    };
    Where where;
    float fraction;
};

// The key-frame times t0 and t1 and the duration of a two-key-frame curve. Curves of the same timing
// place a time alike, so a particle's curves of one timing share the placing.
struct SegmentTiming
{
    explicit SegmentTiming(double time0 = 0.0, double time1 = 0.0, double duration = 0.0);

    bool operator==(const SegmentTiming& other) const
    {
        return time0 == other.time0 && time1 == other.time1 && duration == other.duration;
    }

    SegmentPlace Place(double time) const
    {
        if (time > 0.0 && time <= duration) {
            return time <= time0 ? SegmentPlace{SegmentPlace::FIRST, 0.0f}
                                 : SegmentPlace{SegmentPlace::BLEND, Fraction(time)};
        }
        if (time > duration) {
            return {SegmentPlace::LAST, 0.0f};
        }
        return {time <= 0.0 ? SegmentPlace::FIRST : SegmentPlace::NOWHERE, 0.0f};
    }

    // From t0 (0) to t1 (1), computed in double and rounded to float, as the curve does.
    float Fraction(double time) const
    {
        const double offset = time - time0;
        return static_cast<float>(isSpanInvertible ? offset * inverseSpan : offset / span);
    }

    double time0, time1, duration, span, inverseSpan;
    bool isSpanInvertible;
};

template <typename T> class SampledCurve
{
public:
    explicit SampledCurve(const Animatable<T>* curve);

    bool IsNone() const { return m_shape == Shape::NONE; }
    bool IsConstant() const { return m_shape == Shape::CONSTANT; }
    // A segment whose blends stay within its ends (colours: their bytes blended as fractions).
    bool BlendsWithin() const { return m_blendsRgbBytesWithin; }
    // The channels of a colour segment's ends as fractions.
    const float* GetChannels(int end) const { return end == 0 ? m_channels0 : m_channels1; }
    // The first and the last key frame's values.
    const T& GetFirstValue() const { return m_value0; }
    const T& GetLastValue() const { return m_value1; }
    // The timing of a two-key-frame curve; null for any other shape.
    const SegmentTiming* GetSegmentTiming() const { return m_shape == Shape::SEGMENT ? &m_timing : nullptr; }

    // As EvaluateInto, for a time placed by a timing equal to this curve's own.
    void EvaluateAt(const SegmentPlace& place, T& field) const
    {
        if (place.where == SegmentPlace::BLEND) {
            field = Blend(place.fraction);
        } else if (place.where == SegmentPlace::FIRST) {
            field = m_value0;
        } else if (place.where == SegmentPlace::LAST) {
            field = m_value1;
        }
    }

    // As curve->GetValueAtTime(time, field, nullptr, 0). Tested in order of how often particle programs
    // have each shape.
    void EvaluateInto(double time, T& field) const
    {
        if (m_shape == Shape::SEGMENT) {
            EvaluateSegment(time, field);
        } else if (m_shape == Shape::CONSTANT) {
            // One key frame: every time that is a number gives it.
            if (time == time) {
                field = m_value0;
            }
        } else if (m_shape == Shape::GENERAL) {
            m_curve->GetValueAtTime(time, field, nullptr, 0);
        }
    }

private:
    void PrepareRgbBytes();

    enum class Shape : unsigned char
    {
        NONE,
        CONSTANT,
        SEGMENT,
        GENERAL
    };

    void EvaluateSegment(double time, T& field) const { EvaluateAt(m_timing.Place(time), field); }

    T Blend(float fraction) const
    {
        if constexpr (std::is_same_v<T, Rgba>) {
            if (m_blendsRgbBytesWithin) {
                return BlendRgbBytes(fraction);
            }
        }
        return InterpolateAnimatableValues<T>(m_value0, m_value1, fraction);
    }

    // Interpolate<Rgba> of two RGB colours, their channels turned to fractions beforehand. Only for a
    // segment whose fractions stay within 0 to 1: each blend then lies within 0 to 255.99 and truncates to
    // its byte without the range checks.
    Rgba BlendRgbBytes(float fraction) const
    {
        const float weight = 1.0f - fraction;
#if defined(__SSE2__)
        // The four channels side by side: the same products, sum and truncation per lane.
        const __m128 blend = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(weight), _mm_loadu_ps(m_channels0)),
                                        _mm_mul_ps(_mm_set1_ps(fraction), _mm_loadu_ps(m_channels1)));
        const __m128i integers = _mm_cvttps_epi32(_mm_mul_ps(blend, _mm_set1_ps(RgbaBytes::FLOAT_TO_BYTE)));
        const __m128i words = _mm_packs_epi32(integers, integers);
        // Red, green, blue and alpha as the colour's first four bytes; its HSV bytes and colour space 0.
        const uint64_t bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
        return std::bit_cast<Rgba>(bytes);
#else
        unsigned char bytes[4];
        for (int channel = 0; channel < 4; ++channel) {
            const float blend = weight * m_channels0[channel] + fraction * m_channels1[channel];
            bytes[channel] = static_cast<unsigned char>(static_cast<int>(blend * RgbaBytes::FLOAT_TO_BYTE));
        }
        return Rgba(bytes[0], bytes[1], bytes[2], bytes[3]);
#endif
    }

    Shape m_shape = Shape::NONE;
    bool m_blendsRgbBytesWithin = false;
    SegmentTiming m_timing;
    T m_value0{};
    T m_value1{};
    float m_channels0[4] = {};
    float m_channels1[4] = {};
    const Animatable<T>* m_curve = nullptr;
};

// The nine members of a particle program, sampled for one particle after another.
class ParticleProgramSampler
{
public:
    explicit ParticleProgramSampler(const ProgramInstance& program);

    // Each member's value at the particle's life fraction into its field (the members write fields of their
    // own, so their order is free); the program scale is the uniform scale times the XY scale (1 for a
    // member the program lacks).
    // Inlined into the particle loops, which call it for every particle.
    [[gnu::always_inline]] void Sample(Particle& particle) const
    {
        const double time = particle.m_lifeFraction;
        if (m_hasSeldomMembers) {
            m_parentMovementInfluence.EvaluateInto(time, particle.m_parentMovementInfluence);
            m_parentRotationInfluence.EvaluateInto(time, particle.m_parentRotationInfluence);
            m_rotationOffset.EvaluateInto(time, particle.m_rotationOffset);
            m_offset.EvaluateInto(time, particle.m_offset);
        }
        float uniformScale = 1.0f;
        if (m_sharesTiming) {
            const SegmentPlace place = m_sharedTiming.Place(time);
            m_alpha.EvaluateAt(place, particle.m_alpha);
            m_tint.EvaluateAt(place, particle.m_tint);
            m_scaleUniform.EvaluateAt(place, uniformScale);
        } else {
            m_alpha.EvaluateInto(time, particle.m_alpha);
            m_tint.EvaluateInto(time, particle.m_tint);
            m_scaleUniform.EvaluateInto(time, uniformScale);
        }
        if (m_scaleXY.IsNone()) {
            particle.m_programScale = Vector2(uniformScale, uniformScale);
        } else {
            Vector2 scaleXY(1.0f, 1.0f);
            m_scaleXY.EvaluateInto(time, scaleXY);
            particle.m_programScale = scaleXY * uniformScale;
        }
        m_acceleration.EvaluateInto(time, particle.m_acceleration);
    }

    // True for the shape most particle programs have: alpha, tint and uniform scale segments of one timing,
    // at most a constant acceleration, and nothing else.
    bool HasCommonShape() const { return m_hasCommonShape; }

    // For a program of the common shape: Sample for a particle whose life fraction falls inside the
    // segments, which blends every member; false, writing nothing, for any other fraction.
    [[gnu::always_inline]] bool SampleBlend(Particle& particle) const
    {
        const SegmentPlace place = m_sharedTiming.Place(particle.m_lifeFraction);
        if (place.where != SegmentPlace::BLEND) {
            return false;
        }
        m_alpha.EvaluateAt(place, particle.m_alpha);
        m_tint.EvaluateAt(place, particle.m_tint);
        float uniformScale = 1.0f;
        m_scaleUniform.EvaluateAt(place, uniformScale);
        particle.m_programScale = Vector2(uniformScale, uniformScale);
        // A blended time is a number, which a constant takes.
        if (m_hasAcceleration) {
            particle.m_acceleration = m_constantAcceleration;
        }
        return true;
    }

#if defined(__SSE2__)
    // True for a program of the common shape whose tint blends bytes within its ends: SampleBlendFour serves it.
    bool CanSampleFourAtOnce() const
    {
        return m_canSampleFourAtOnce;
    }

    // SampleBlend for four particles side by side, each value computed as SampleBlend computes it; false,
    // writing nothing, unless the life fraction of every one of the four falls inside the segments.
    // Inlined into the particle loop, which calls it for every four particles.
    [[gnu::always_inline]] bool SampleBlendFour(Particle* const* particles) const;
#endif

private:
    SampledCurve<float> m_parentMovementInfluence;
    SampledCurve<float> m_parentRotationInfluence;
    SampledCurve<float> m_alpha;
    SampledCurve<float> m_rotationOffset;
    SampledCurve<Rgba> m_tint;
    SampledCurve<float> m_scaleUniform;
    SampledCurve<Vector2> m_scaleXY;
    SampledCurve<Vector2> m_offset;
    SampledCurve<Vector2> m_acceleration;
    // Any of the influences, the rotation offset or the offset: most programs have none of them.
    bool m_hasSeldomMembers;
    // Alpha, tint and uniform scale all of two key frames at the same times (most often life fractions 0
    // and 1): the time is placed once for the three.
    bool m_sharesTiming;
    SegmentTiming m_sharedTiming;
    bool m_hasCommonShape;
    bool m_canSampleFourAtOnce;
    bool m_hasAcceleration;
    Vector2 m_constantAcceleration;
};

#if defined(__SSE2__)
namespace ParticleSampling {

// Which of two times (in double) a segment blends: after its start, past 0 and not past the duration.
inline int BlendingLanes(__m128d times, const SegmentTiming& timing)
{
    const __m128d blends =
        _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(times, _mm_setzero_pd()), _mm_cmple_pd(times, _mm_set1_pd(timing.duration))),
                   _mm_cmpgt_pd(times, _mm_set1_pd(timing.time0)));
    return _mm_movemask_pd(blends);
}

// SegmentTiming::Fraction of two times, rounded to float in the low lanes.
inline __m128 SegmentFractions(__m128d times, const SegmentTiming& timing)
{
    const __m128d offsets = _mm_sub_pd(times, _mm_set1_pd(timing.time0));
    return _mm_cvtpd_ps(timing.isSpanInvertible ? _mm_mul_pd(offsets, _mm_set1_pd(timing.inverseSpan))
                                                : _mm_div_pd(offsets, _mm_set1_pd(timing.span)));
}

// weight * from + fraction * to, lane by lane.
inline __m128 BlendLanes(__m128 weights, __m128 fractions, float from, float to)
{
    return _mm_add_ps(_mm_mul_ps(weights, _mm_set1_ps(from)), _mm_mul_ps(fractions, _mm_set1_ps(to)));
}

} // namespace ParticleSampling

inline bool ParticleProgramSampler::SampleBlendFour(Particle* const* particles) const
{
    const __m128 lifeFractions = _mm_setr_ps(particles[0]->m_lifeFraction, particles[1]->m_lifeFraction,
                                             particles[2]->m_lifeFraction, particles[3]->m_lifeFraction);
    const __m128d lowTimes = _mm_cvtps_pd(lifeFractions);
    const __m128d highTimes = _mm_cvtps_pd(_mm_movehl_ps(lifeFractions, lifeFractions));
    if ((ParticleSampling::BlendingLanes(lowTimes, m_sharedTiming) &
         ParticleSampling::BlendingLanes(highTimes, m_sharedTiming)) != 3) {
        return false;
    }
    const __m128 fractions = _mm_movelh_ps(ParticleSampling::SegmentFractions(lowTimes, m_sharedTiming),
                                           ParticleSampling::SegmentFractions(highTimes, m_sharedTiming));
    const __m128 weights = _mm_sub_ps(_mm_set1_ps(1.0f), fractions);
    alignas(16) float alphas[4];
    alignas(16) float scales[4];
    _mm_store_ps(alphas,
                 ParticleSampling::BlendLanes(weights, fractions, m_alpha.GetFirstValue(), m_alpha.GetLastValue()));
    _mm_store_ps(scales, ParticleSampling::BlendLanes(weights, fractions, m_scaleUniform.GetFirstValue(),
                                                      m_scaleUniform.GetLastValue()));
    // The tint's channels of the four, channel by channel, truncated to bytes as BlendRgbBytes does, then
    // gathered from R0 R1 R2 R3 G0 .. A3 into R0 G0 B0 A0 R1 ...
    __m128i channels[4];
    for (int channel = 0; channel < 4; ++channel) {
        const __m128 blend = ParticleSampling::BlendLanes(weights, fractions, m_tint.GetChannels(0)[channel],
                                                          m_tint.GetChannels(1)[channel]);
        channels[channel] = _mm_cvttps_epi32(_mm_mul_ps(blend, _mm_set1_ps(RgbaBytes::FLOAT_TO_BYTE)));
    }
    const __m128i bytes =
        _mm_packus_epi16(_mm_packs_epi32(channels[0], channels[1]), _mm_packs_epi32(channels[2], channels[3]));
    const __m128i halves = _mm_unpacklo_epi8(bytes, _mm_srli_si128(bytes, 8));
    alignas(16) uint32_t tints[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(tints), _mm_unpacklo_epi8(halves, _mm_srli_si128(halves, 8)));
    for (int index = 0; index < 4; ++index) {
        Particle& particle = *particles[index];
        particle.m_alpha = alphas[index];
        particle.m_tint = std::bit_cast<Rgba>(static_cast<uint64_t>(tints[index]));
        particle.m_programScale = Vector2(scales[index], scales[index]);
        if (m_hasAcceleration) {
            particle.m_acceleration = m_constantAcceleration;
        }
    }
    return true;
}
#endif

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
#include "Core/Animation/Animatable.h"
#include "Core/Effects/Particle.h"

#include <bit>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class ProgramInstance;

static_assert(sizeof(Rgba) == 8 && std::endian::native == std::endian::little,
              "a colour's channels lie in its first bytes, red lowest");

template <typename T> class SampledCurve
{
public:
    explicit SampledCurve(const Animatable<T>* curve);

    bool IsNone() const { return m_shape == Shape::NONE; }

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

    // Two key frames, times t0 and t1, the duration t1: the curve's own branches, in its order.
    void EvaluateSegment(double time, T& field) const
    {
        if (time > 0.0 && time <= m_duration) {
            field = time <= m_time0 ? m_value0 : Blend(Fraction(time));
        } else if (time > m_duration) {
            field = m_value1;
        } else if (time <= 0.0) {
            field = m_value0;
        }
    }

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

    float Fraction(double time) const
    {
        const double offset = time - m_time0;
        return static_cast<float>(m_isSpanInvertible ? offset * m_inverseSpan : offset / m_span);
    }

    Shape m_shape = Shape::NONE;
    bool m_isSpanInvertible = false;
    bool m_blendsRgbBytesWithin = false;
    double m_time0 = 0.0;
    double m_time1 = 0.0;
    double m_duration = 0.0;
    double m_span = 0.0;
    double m_inverseSpan = 0.0;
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
    void Sample(Particle& particle) const
    {
        const double time = particle.m_lifeFraction;
        if (m_hasSeldomMembers) {
            m_parentMovementInfluence.EvaluateInto(time, particle.m_parentMovementInfluence);
            m_parentRotationInfluence.EvaluateInto(time, particle.m_parentRotationInfluence);
            m_rotationOffset.EvaluateInto(time, particle.m_rotationOffset);
            m_offset.EvaluateInto(time, particle.m_offset);
        }
        m_alpha.EvaluateInto(time, particle.m_alpha);
        m_tint.EvaluateInto(time, particle.m_tint);
        float uniformScale = 1.0f;
        m_scaleUniform.EvaluateInto(time, uniformScale);
        if (m_scaleXY.IsNone()) {
            particle.m_programScale = Vector2(uniformScale, uniformScale);
        } else {
            Vector2 scaleXY(1.0f, 1.0f);
            m_scaleXY.EvaluateInto(time, scaleXY);
            particle.m_programScale = scaleXY * uniformScale;
        }
        m_acceleration.EvaluateInto(time, particle.m_acceleration);
    }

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
};

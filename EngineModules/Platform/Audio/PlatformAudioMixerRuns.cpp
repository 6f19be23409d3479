#include "Platform/Audio/PlatformAudioMixerRuns.h"

#include "Platform/PlatformProcessor.h"

#include <atomic>
#include <cmath>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VORN_AUDIO_VECTOR_PATHS 1
#endif

namespace {

// One frame of a run as every path computes it. The position comes from the run's start rather than from
// adding up steps, so a frame's position does not depend on how many frames were computed together.
template <int CHANNELS> inline void MixRunFrame(const AudioMixRun& run, int k, float* output)
{
    double position = run.start + static_cast<double>(k) * run.step;
    auto index = static_cast<int64_t>(position);
    float fraction = static_cast<float>(position - static_cast<double>(index));
    const float* here = run.frames + index * CHANNELS;
    const float* there = here + CHANNELS;
    float valueLeft = here[0] + (there[0] - here[0]) * fraction;
    float valueRight = CHANNELS == 2 ? here[1] + (there[1] - here[1]) * fraction : valueLeft;
    output[k * 2] += valueLeft * run.left;
    output[k * 2 + 1] += valueRight * run.right;
}

template <int CHANNELS> void MixRunScalar(const AudioMixRun& run, float* output, int count)
{
    for (int k = 0; k < count; ++k) {
        MixRunFrame<CHANNELS>(run, k, output);
    }
}

// A sound played at the mixing rate from a whole frame: every position is whole, so the frames follow one
// another in memory and every fraction is 0.
inline bool IsWholeForward(const AudioMixRun& run)
{
    return run.step == 1.0 && run.start == static_cast<double>(static_cast<int64_t>(run.start));
}

#ifdef VORN_AUDIO_VECTOR_PATHS

// value = here + (there - here) * fraction, the same operations as MixRunFrame's.
inline __m128 Interpolate(__m128 here, __m128 there, __m128 fraction)
{
    return _mm_add_ps(here, _mm_mul_ps(_mm_sub_ps(there, here), fraction));
}

inline void AddScaled(float* output, __m128 values, __m128 gains)
{
    _mm_storeu_ps(output, _mm_add_ps(_mm_loadu_ps(output), _mm_mul_ps(values, gains)));
}

// Four mono frames from whole positions on.
inline void MixFourWholeMono(const float* frames, __m128 fraction, __m128 gains, float* output)
{
    __m128 values = Interpolate(_mm_loadu_ps(frames), _mm_loadu_ps(frames + 1), fraction);
    AddScaled(output, _mm_unpacklo_ps(values, values), gains);
    AddScaled(output + 4, _mm_unpackhi_ps(values, values), gains);
}

// Two stereo frames from whole positions on.
inline void MixTwoWholeStereo(const float* frames, __m128 fraction, __m128 gains, float* output)
{
    AddScaled(output, Interpolate(_mm_loadu_ps(frames), _mm_loadu_ps(frames + 2), fraction), gains);
}

// The indices and fractions of four positions, computed as MixRunFrame does.
inline __m128 GetFractions(__m128d positions01, __m128d positions23, int32_t* indices)
{
    __m128i indices01 = _mm_cvttpd_epi32(positions01);
    __m128i indices23 = _mm_cvttpd_epi32(positions23);
    indices[0] = _mm_cvtsi128_si32(indices01);
    indices[1] = _mm_cvtsi128_si32(_mm_shuffle_epi32(indices01, 1));
    indices[2] = _mm_cvtsi128_si32(indices23);
    indices[3] = _mm_cvtsi128_si32(_mm_shuffle_epi32(indices23, 1));
    __m128 fractions01 = _mm_cvtpd_ps(_mm_sub_pd(positions01, _mm_cvtepi32_pd(indices01)));
    __m128 fractions23 = _mm_cvtpd_ps(_mm_sub_pd(positions23, _mm_cvtepi32_pd(indices23)));
    return _mm_movelh_ps(fractions01, fractions23);
}

// A frame and the next of a mono sound: [here, there, 0, 0].
inline __m128 LoadMonoPair(const float* frames, int32_t index)
{
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(frames + index)));
}

inline void MixFourMono(const float* frames, const int32_t* indices, __m128 fractions, __m128 gains, float* output)
{
    __m128 pairs01 = _mm_movelh_ps(LoadMonoPair(frames, indices[0]), LoadMonoPair(frames, indices[1]));
    __m128 pairs23 = _mm_movelh_ps(LoadMonoPair(frames, indices[2]), LoadMonoPair(frames, indices[3]));
    __m128 here = _mm_shuffle_ps(pairs01, pairs23, _MM_SHUFFLE(2, 0, 2, 0));
    __m128 there = _mm_shuffle_ps(pairs01, pairs23, _MM_SHUFFLE(3, 1, 3, 1));
    __m128 values = Interpolate(here, there, fractions);
    AddScaled(output, _mm_unpacklo_ps(values, values), gains);
    AddScaled(output + 4, _mm_unpackhi_ps(values, values), gains);
}

// Each load takes a stereo frame and the next: [left, right, next left, next right].
inline void MixFourStereo(const float* frames, const int32_t* indices, __m128 fractions, __m128 gains, float* output)
{
    __m128 pairs[4];
    for (int i = 0; i < 4; ++i) {
        pairs[i] = _mm_loadu_ps(frames + static_cast<int64_t>(indices[i]) * 2);
    }
    __m128 values01 = Interpolate(_mm_movelh_ps(pairs[0], pairs[1]), _mm_movehl_ps(pairs[1], pairs[0]),
                                  _mm_unpacklo_ps(fractions, fractions));
    __m128 values23 = Interpolate(_mm_movelh_ps(pairs[2], pairs[3]), _mm_movehl_ps(pairs[3], pairs[2]),
                                  _mm_unpackhi_ps(fractions, fractions));
    AddScaled(output, values01, gains);
    AddScaled(output + 4, values23, gains);
}

template <int CHANNELS> int MixWholeForwardSse2(const AudioMixRun& run, float* output, int count)
{
    constexpr int FRAMES_A_BLOCK = CHANNELS == 2 ? 2 : 4;
    const __m128 gains = _mm_setr_ps(run.left, run.right, run.left, run.right);
    const __m128 fraction = _mm_setzero_ps();
    const float* frames = run.frames + static_cast<int64_t>(run.start) * CHANNELS;
    int k = 0;
    for (; k + FRAMES_A_BLOCK <= count; k += FRAMES_A_BLOCK) {
        if constexpr (CHANNELS == 2) {
            MixTwoWholeStereo(frames + k * 2, fraction, gains, output + k * 2);
        } else {
            MixFourWholeMono(frames + k, fraction, gains, output + k * 2);
        }
    }
    return k;
}

// Four frames at the given positions, each frame's values loaded on their own.
template <int CHANNELS>
inline void MixFourLoaded(const AudioMixRun& run, __m128d positions01, __m128d positions23, __m128 gains, float* output)
{
    int32_t indices[4];
    __m128 fractions = GetFractions(positions01, positions23, indices);
    if constexpr (CHANNELS == 2) {
        MixFourStereo(run.frames, indices, fractions, gains, output);
    } else {
        MixFourMono(run.frames, indices, fractions, gains, output);
    }
}

template <int CHANNELS> int MixEvenSse2(const AudioMixRun& run, float* output, int count)
{
    const __m128d start = _mm_set1_pd(run.start);
    const __m128d step = _mm_set1_pd(run.step);
    const __m128d four = _mm_set1_pd(4.0);
    const __m128 gains = _mm_setr_ps(run.left, run.right, run.left, run.right);
    __m128d k01 = _mm_setr_pd(0.0, 1.0);
    __m128d k23 = _mm_setr_pd(2.0, 3.0);
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        MixFourLoaded<CHANNELS>(run, _mm_add_pd(start, _mm_mul_pd(k01, step)), _mm_add_pd(start, _mm_mul_pd(k23, step)),
                                gains, output + k * 2);
        k01 = _mm_add_pd(k01, four);
        k23 = _mm_add_pd(k23, four);
    }
    return k;
}

template <int CHANNELS> void MixRunSse2(const AudioMixRun& run, float* output, int count)
{
    int k = IsWholeForward(run) ? MixWholeForwardSse2<CHANNELS>(run, output, count)
                                : MixEvenSse2<CHANNELS>(run, output, count);
    for (; k < count; ++k) {
        MixRunFrame<CHANNELS>(run, k, output);
    }
}

#define VORN_AVX2 __attribute__((target("avx2")))

VORN_AVX2 inline __m256 Interpolate(__m256 here, __m256 there, __m256 fraction)
{
    return _mm256_add_ps(here, _mm256_mul_ps(_mm256_sub_ps(there, here), fraction));
}

VORN_AVX2 inline void AddScaled(float* output, __m256 values, __m256 gains)
{
    _mm256_storeu_ps(output, _mm256_add_ps(_mm256_loadu_ps(output), _mm256_mul_ps(values, gains)));
}

// Eight mono values [v0 .. v7], each doubled for both sides, into the output's 16 floats.
VORN_AVX2 inline void AddMonoScaled(float* output, __m256 values, __m256 gains)
{
    __m256 low = _mm256_unpacklo_ps(values, values);  // v0 v0 v1 v1 | v4 v4 v5 v5
    __m256 high = _mm256_unpackhi_ps(values, values); // v2 v2 v3 v3 | v6 v6 v7 v7
    AddScaled(output, _mm256_permute2f128_ps(low, high, 0x20), gains);
    AddScaled(output + 8, _mm256_permute2f128_ps(low, high, 0x31), gains);
}

template <int CHANNELS> VORN_AVX2 int MixWholeForwardAvx2(const AudioMixRun& run, float* output, int count)
{
    constexpr int FRAMES_A_BLOCK = CHANNELS == 2 ? 4 : 8;
    const __m256 gains =
        _mm256_setr_ps(run.left, run.right, run.left, run.right, run.left, run.right, run.left, run.right);
    const __m256 fraction = _mm256_setzero_ps();
    const float* frames = run.frames + static_cast<int64_t>(run.start) * CHANNELS;
    int k = 0;
    for (; k + FRAMES_A_BLOCK <= count; k += FRAMES_A_BLOCK) {
        const float* here = frames + k * CHANNELS;
        __m256 values = Interpolate(_mm256_loadu_ps(here), _mm256_loadu_ps(here + CHANNELS), fraction);
        if constexpr (CHANNELS == 2) {
            AddScaled(output + k * 2, values, gains);
        } else {
            AddMonoScaled(output + k * 2, values, gains);
        }
    }
    return k;
}

// The indices and fractions of four positions, computed as MixRunFrame does.
VORN_AVX2 inline __m128 GetFractions(__m256d positions, __m128i& indices)
{
    indices = _mm256_cvttpd_epi32(positions);
    return _mm256_cvtpd_ps(_mm256_sub_pd(positions, _mm256_cvtepi32_pd(indices)));
}

// The values at the given places of a window of 16 floats held in two registers.
VORN_AVX2 inline __m256 PickFromWindow(__m256 low, __m256 high, __m256i places)
{
    __m256 fromHigh = _mm256_castsi256_ps(_mm256_cmpgt_epi32(places, _mm256_set1_epi32(7)));
    return _mm256_blendv_ps(_mm256_permutevar8x32_ps(low, places), _mm256_permutevar8x32_ps(high, places), fromHigh);
}

// Frames a block, and how far apart its frames may step for all of them and their next frames to lie within
// a window of 16 floats from its lowest frame on: eight mono frames within 15 floats, four stereo frames
// within 7 frames (the steps round apart by at most one frame more than they advance).
template <int CHANNELS> constexpr int WINDOW_BLOCK_FRAMES = CHANNELS == 2 ? 4 : 8;
constexpr double WINDOW_MAX_STEP = 1.75;

// A block of frames from k on whose frames lie close together: their values are picked out of 16 floats
// loaded from the lowest frame on, rather than loaded one frame at a time. False, with nothing mixed, where
// that window would reach past the sound.
// The block's positions are given four at a time: frames k to k + 3, then k + 4 to k + 7.
template <int CHANNELS, bool GOING_UP>
VORN_AVX2 inline bool MixWindowBlock(const AudioMixRun& run, __m256d positions0, __m256d positions4, __m256 gains,
                                     float* output)
{
    __m128i indices0, indices4;
    __m128 fractions0 = GetFractions(positions0, indices0);
    int32_t lowest = 0;
    __m256i places;
    __m256 fractions;
    if constexpr (CHANNELS == 2) {
        lowest = GOING_UP ? _mm_cvtsi128_si32(indices0) : _mm_extract_epi32(indices0, 3);
        if (static_cast<int64_t>(lowest) + 8 > run.length) {
            return false;
        }
        // Frame j's two values: floats 2 (index - lowest) and the one after it.
        __m256i doubled =
            _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(indices0), _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3));
        places = _mm256_add_epi32(_mm256_slli_epi32(_mm256_sub_epi32(doubled, _mm256_set1_epi32(lowest)), 1),
                                  _mm256_setr_epi32(0, 1, 0, 1, 0, 1, 0, 1));
        fractions =
            _mm256_permutevar8x32_ps(_mm256_castps128_ps256(fractions0), _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3));
    } else {
        __m128 fractions4 = GetFractions(positions4, indices4);
        lowest = GOING_UP ? _mm_cvtsi128_si32(indices0) : _mm_extract_epi32(indices4, 3);
        if (static_cast<int64_t>(lowest) + 16 > run.length) {
            return false;
        }
        places = _mm256_sub_epi32(_mm256_insertf128_si256(_mm256_castsi128_si256(indices0), indices4, 1),
                                  _mm256_set1_epi32(lowest));
        fractions = _mm256_insertf128_ps(_mm256_castps128_ps256(fractions0), fractions4, 1);
    }
    const float* window = run.frames + static_cast<int64_t>(lowest) * CHANNELS;
    __m256 low = _mm256_loadu_ps(window);
    __m256 high = _mm256_loadu_ps(window + 8);
    __m256 here = PickFromWindow(low, high, places);
    __m256 there = PickFromWindow(low, high, _mm256_add_epi32(places, _mm256_set1_epi32(CHANNELS)));
    __m256 values = Interpolate(here, there, fractions);
    if constexpr (CHANNELS == 2) {
        AddScaled(output, values, gains);
    } else {
        AddMonoScaled(output, values, gains);
    }
    return true;
}

template <int CHANNELS, bool GOING_UP> VORN_AVX2 int MixWindowsAvx2(const AudioMixRun& run, float* output, int count)
{
    constexpr int FRAMES_A_BLOCK = WINDOW_BLOCK_FRAMES<CHANNELS>;
    const __m256d start = _mm256_set1_pd(run.start);
    const __m256d step = _mm256_set1_pd(run.step);
    const __m256d four = _mm256_set1_pd(4.0);
    const __m256d blockFrames = _mm256_set1_pd(FRAMES_A_BLOCK);
    const __m256 gains =
        _mm256_setr_ps(run.left, run.right, run.left, run.right, run.left, run.right, run.left, run.right);
    __m256d k0 = _mm256_setr_pd(0.0, 1.0, 2.0, 3.0);
    int k = 0;
    for (; k + FRAMES_A_BLOCK <= count; k += FRAMES_A_BLOCK) {
        __m256d positions0 = _mm256_add_pd(start, _mm256_mul_pd(k0, step));
        __m256d positions4 = _mm256_add_pd(start, _mm256_mul_pd(_mm256_add_pd(k0, four), step));
        if (!MixWindowBlock<CHANNELS, GOING_UP>(run, positions0, positions4, gains, output + k * 2)) {
            const __m128 halfGains = _mm256_castps256_ps128(gains);
            MixFourLoaded<CHANNELS>(run, _mm256_castpd256_pd128(positions0), _mm256_extractf128_pd(positions0, 1),
                                    halfGains, output + k * 2);
            if constexpr (CHANNELS == 1) {
                MixFourLoaded<CHANNELS>(run, _mm256_castpd256_pd128(positions4), _mm256_extractf128_pd(positions4, 1),
                                        halfGains, output + k * 2 + 8);
            }
        }
        k0 = _mm256_add_pd(k0, blockFrames);
    }
    return k;
}

template <int CHANNELS> VORN_AVX2 int MixEvenAvx2(const AudioMixRun& run, float* output, int count)
{
    if (!(std::abs(run.step) <= WINDOW_MAX_STEP)) {
        return MixEvenSse2<CHANNELS>(run, output, count);
    }
    return run.step > 0.0 ? MixWindowsAvx2<CHANNELS, true>(run, output, count)
                          : MixWindowsAvx2<CHANNELS, false>(run, output, count);
}

template <int CHANNELS> VORN_AVX2 void MixRunAvx2(const AudioMixRun& run, float* output, int count)
{
    int k = IsWholeForward(run) ? MixWholeForwardAvx2<CHANNELS>(run, output, count)
                                : MixEvenAvx2<CHANNELS>(run, output, count);
    for (; k < count; ++k) {
        MixRunFrame<CHANNELS>(run, k, output);
    }
}

#undef VORN_AVX2

// By path, then by channel count (1, 2).
constexpr AudioRunMixer RUN_MIXERS[3][2] = {
    {&MixRunScalar<1>, &MixRunScalar<2>},
    {&MixRunSse2<1>, &MixRunSse2<2>},
    {&MixRunAvx2<1>, &MixRunAvx2<2>},
};

#else

constexpr AudioRunMixer RUN_MIXERS[3][2] = {
    {&MixRunScalar<1>, &MixRunScalar<2>},
    {&MixRunScalar<1>, &MixRunScalar<2>},
    {&MixRunScalar<1>, &MixRunScalar<2>},
};

#endif

AudioMixPath GetFastestPath()
{
    if (IsAudioMixPathAvailable(AudioMixPath::AVX2)) {
        return AudioMixPath::AVX2;
    }
    return IsAudioMixPathAvailable(AudioMixPath::SSE2) ? AudioMixPath::SSE2 : AudioMixPath::SCALAR;
}

// Asked for on the first mix, whenever that comes, rather than in a static initialiser of its own.
std::atomic<AudioMixPath>& GetCurrentPath()
{
    static std::atomic<AudioMixPath> path{GetFastestPath()};
    return path;
}

} // namespace

bool IsAudioMixPathAvailable(AudioMixPath path)
{
    switch (path) {
    case AudioMixPath::SCALAR:
        return true;
#ifdef VORN_AUDIO_VECTOR_PATHS
    case AudioMixPath::SSE2:
        return true;
    case AudioMixPath::AVX2:
        return PlatformProcessorHas(ProcessorFeature::AVX2);
#endif
    default:
        return false;
    }
}

AudioMixPath GetAudioMixPath()
{
    return GetCurrentPath().load(std::memory_order_relaxed);
}

void SetAudioMixPath(AudioMixPath path)
{
    if (IsAudioMixPathAvailable(path)) {
        GetCurrentPath().store(path, std::memory_order_relaxed);
    }
}

AudioRunMixer GetAudioRunMixer(int channelCount)
{
    return RUN_MIXERS[static_cast<int>(GetAudioMixPath())][channelCount == 2 ? 1 : 0];
}

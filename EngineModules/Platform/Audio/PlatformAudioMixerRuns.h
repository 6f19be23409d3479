#pragma once
// The mixer's inner loop: a run of output frames whose positions in an in-memory sample move evenly, each
// frame interpolated between the two sample frames around its position, scaled by the side gains and added
// to interleaved stereo output (the rules of PlatformAudioChannel). A channel mixes most of a sample in such
// runs and only the frames at the sound's ends one at a time.
//
// Three paths do the same work: plain code, SSE2 (every x86-64 processor) and AVX2. They compute every frame
// with the same operations in the same order, so their outputs are equal to the bit; the mixer takes the
// fastest the processor has, chosen once at start-up.

#include <cstdint>

enum class AudioMixPath
{
    SCALAR,
    SSE2,
    AVX2
};

// Frame k of the run lies at start + k * step (step is negative going backwards); for every k below the
// count, that position is at least 0 and below the sound's last frame, and below 2^31.
struct AudioMixRun
{
    const float* frames; // interleaved, one or two values a frame
    int64_t length;      // frames of the sound: a mixer may read any of them
    double start;
    double step;
    float left;
    float right;
};

// Adds count frames of the run to the output, two floats a frame.
using AudioRunMixer = void (*)(const AudioMixRun& run, float* output, int count);

// The paths this processor can take.
bool IsAudioMixPathAvailable(AudioMixPath path);
AudioMixPath GetAudioMixPath();
// Tests switch paths to compare them; never while a mixer mixes. An unavailable path is ignored.
void SetAudioMixPath(AudioMixPath path);

// The current path's mixer for sounds of one or two channels.
AudioRunMixer GetAudioRunMixer(int channelCount);

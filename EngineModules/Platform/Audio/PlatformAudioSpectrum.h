#pragma once
// The spectrum of what the mixer put out last: the mix's most recent 1024 frames, averaged to mono,
// weighted with a Hann window and transformed (kissfft). Value k covers k * mixing rate / 1024 Hz, for k
// from 0 to 511, scaled so that a sine of amplitude A that falls on a bin gives A there (values are
// clamped to 0..1).
//
// The mixer records into it under its lock; Compute works on a copy and belongs to one thread.
#include "Platform/Audio/PlatformAudio.h"

#include <array>
#include <memory>

class PlatformAudioSpectrum
{
public:
    static constexpr int WINDOW_FRAMES = 2 * AUDIO_SPECTRUM_SIZE;
    using Recording = std::array<float, WINDOW_FRAMES>;

    PlatformAudioSpectrum();
    PlatformAudioSpectrum(const PlatformAudioSpectrum&) = delete;
    PlatformAudioSpectrum& operator=(const PlatformAudioSpectrum&) = delete;
    ~PlatformAudioSpectrum();

    // Appends interleaved stereo frames, forgetting the oldest.
    void Record(const float* stereoFrames, int frameCount);
    // The recorded frames, oldest first.
    Recording GetRecording() const;

    // The AUDIO_SPECTRUM_SIZE values of a recording.
    void Compute(const Recording& recording, float* values);

private:
    struct Transform;
    std::unique_ptr<Transform> m_transform;
    Recording m_ring{};
    int m_nextFrame = 0;
};

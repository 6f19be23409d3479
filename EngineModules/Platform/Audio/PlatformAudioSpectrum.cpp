#include "Platform/Audio/PlatformAudioSpectrum.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

struct PlatformAudioSpectrum::Transform
{
    Transform() : config(kiss_fftr_alloc(WINDOW_FRAMES, 0, nullptr, nullptr))
    {
        for (int i = 0; i < WINDOW_FRAMES; ++i) {
            // The periodic Hann window: its weights sum to WINDOW_FRAMES / 2.
            window[i] = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * i / WINDOW_FRAMES);
        }
    }
    ~Transform() { kiss_fftr_free(config); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    kiss_fftr_cfg config;
    std::array<float, WINDOW_FRAMES> window{};
    std::array<kiss_fft_scalar, WINDOW_FRAMES> input{};
    std::array<kiss_fft_cpx, WINDOW_FRAMES / 2 + 1> output{};
};

PlatformAudioSpectrum::PlatformAudioSpectrum() : m_transform(std::make_unique<Transform>()) {}

PlatformAudioSpectrum::~PlatformAudioSpectrum() = default;

void PlatformAudioSpectrum::Record(const float* stereoFrames, int frameCount)
{
    // Only the last window's worth can matter. The ring fills in pieces up to its end, so no frame pays for
    // wrapping the place.
    for (int frame = std::max(0, frameCount - WINDOW_FRAMES); frame < frameCount;) {
        int piece = std::min(frameCount - frame, WINDOW_FRAMES - m_nextFrame);
        for (int i = 0; i < piece; ++i) {
            const float* values = stereoFrames + (frame + i) * 2;
            m_ring[m_nextFrame + i] = 0.5f * (values[0] + values[1]);
        }
        frame += piece;
        m_nextFrame = (m_nextFrame + piece) % WINDOW_FRAMES;
    }
}

PlatformAudioSpectrum::Recording PlatformAudioSpectrum::GetRecording() const
{
    Recording recording;
    std::rotate_copy(m_ring.begin(), m_ring.begin() + m_nextFrame, m_ring.end(), recording.begin());
    return recording;
}

void PlatformAudioSpectrum::Compute(const Recording& recording, float* values)
{
    Transform& transform = *m_transform;
    for (int i = 0; i < WINDOW_FRAMES; ++i) {
        transform.input[i] = recording[i] * transform.window[i];
    }
    kiss_fftr(transform.config, transform.input.data(), transform.output.data());
    // A sine of amplitude A on bin k gives |X[k]| = A * (sum of the window) / 2 = A * WINDOW_FRAMES / 4.
    const float scale = 4.0f / WINDOW_FRAMES;
    for (int k = 0; k < AUDIO_SPECTRUM_SIZE; ++k) {
        float magnitude = std::hypot(transform.output[k].r, transform.output[k].i);
        values[k] = std::clamp(magnitude * scale, 0.0f, 1.0f);
    }
}

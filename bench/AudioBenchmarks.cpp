// The mixer's work per output callback: 1024 frames (23 ms at 44.1 kHz) of every software channel playing,
// at the sounds' own rate and resampled, and the spectrum of the mix. The callback must finish far inside
// the 23 ms it has.
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Platform/Audio/PlatformAudioSample.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int MIX_RATE = 44100;
constexpr int CHANNELS = 128;
constexpr int CALLBACK_FRAMES = 1024;

// A second of a 440 Hz tone, mono or stereo.
std::unique_ptr<PlatformAudioSample> MakeTone(int channelCount)
{
    std::vector<float> frames;
    for (int frame = 0; frame < MIX_RATE; ++frame) {
        float value = 0.25f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * frame / MIX_RATE));
        frames.insert(frames.end(), static_cast<size_t>(channelCount), value);
    }
    return std::make_unique<PlatformAudioSample>(MIX_RATE, channelCount, frames);
}

// Every channel plays one of the tones, looping, panned across; resampled plays run at rates that are no
// multiple of the mixing rate.
void StartEveryChannel(PlatformAudioMixer& mixer, const PlatformAudioSample& mono, const PlatformAudioSample& stereo,
                       bool resampled)
{
    for (int play = 0; play < CHANNELS; ++play) {
        int channel = mixer.Play(play % 2 ? stereo : mono, false);
        mixer.SetLoopMode(channel, play % 3 ? AUDIO_LOOP_NORMAL : AUDIO_LOOP_BIDI);
        mixer.SetPan(channel, play * 2);
        mixer.SetVolume(channel, 64);
        if (resampled) {
            mixer.SetFrequency(channel, MIX_RATE * (70 + play % 60) / 100);
        }
    }
}

} // namespace

static void BM_MixEveryChannel(benchmark::State& state)
{
    auto mono = MakeTone(1);
    auto stereo = MakeTone(2);
    PlatformAudioMixer mixer(MIX_RATE, CHANNELS);
    StartEveryChannel(mixer, *mono, *stereo, state.range(0) != 0);
    std::vector<float> output(CALLBACK_FRAMES * 2);
    for (auto _ : state) {
        mixer.MixFrames(output.data(), CALLBACK_FRAMES);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetLabel(state.range(0) ? "resampled" : "own rate");
    state.SetItemsProcessed(state.iterations() * CALLBACK_FRAMES * CHANNELS);
}
BENCHMARK(BM_MixEveryChannel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void BM_Spectrum(benchmark::State& state)
{
    auto mono = MakeTone(1);
    PlatformAudioMixer mixer(MIX_RATE, CHANNELS);
    mixer.Play(*mono, false);
    std::vector<float> output(CALLBACK_FRAMES * 2);
    mixer.MixFrames(output.data(), CALLBACK_FRAMES);
    float values[AUDIO_SPECTRUM_SIZE];
    for (auto _ : state) {
        mixer.GetSpectrum(values);
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_Spectrum)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

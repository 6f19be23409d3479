// The mixer's work per output callback: 1024 frames (23 ms at 44.1 kHz) of every software channel playing.
//
// - BM_MixEveryChannel: 128 looping in-memory samples (mono and stereo, normal and bidirectional loops),
//   at their own rate and resampled, and BM_Spectrum, the spectrum of the mix.
// - BM_MixBesideReference: the mixer against a plain scalar loop that does the same volume, pan, resampling
//   and normal loop on the same 16, 64 or 128 plays, timed in turn in the same run; the counters give both
//   times per frame and channel, their ratio (goal: at most 0.5) and the largest difference between the two
//   outputs. The times are the thread's processor time, so that on a loaded machine a preempted call does
//   not count against one side. The mixer takes each of its paths in turn (plain code, SSE2, AVX2); the
//   processor's own choice is marked "chosen", and a path the processor lacks is skipped.
// - BM_StreamsStartingTogether: 128 looping OGG streams started at once, then mixed for two seconds in
//   callbacks paced like the output's; the counters give the longest callback (goal: at most 5 ms), the
//   longest callback's processor time (its own work, without the time the machine preempted it), the
//   median callback, and the longest Play call. "ahead": streams decoded by the mixer's decoder threads, as with
//   an output device; "on demand": decoded inside the callback, as before decoding ahead.
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Platform/Audio/PlatformAudioMixerRuns.h"
#include "Platform/Audio/PlatformAudioSample.h"
#include "Platform/Audio/PlatformAudioStream.h"
#include "Platform/Audio/PlatformAudioStreamDecoder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int MIX_RATE = 44100;
constexpr int CHANNELS = 128;
constexpr int CALLBACK_FRAMES = 1024;
constexpr auto CALLBACK_PERIOD = std::chrono::microseconds(1000000LL * CALLBACK_FRAMES / MIX_RATE);

double ToMilliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The calling thread's processor time: a callback's own work, without the time it waited preempted.
double GetThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// A second of a 440 Hz tone, mono or stereo.
std::vector<float> MakeToneFrames(int channelCount)
{
    std::vector<float> frames;
    for (int frame = 0; frame < MIX_RATE; ++frame) {
        float value = 0.25f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * frame / MIX_RATE));
        frames.insert(frames.end(), static_cast<size_t>(channelCount), value);
    }
    return frames;
}

std::unique_ptr<PlatformAudioSample> MakeTone(int channelCount)
{
    return std::make_unique<PlatformAudioSample>(MIX_RATE, channelCount, MakeToneFrames(channelCount));
}

// Every channel plays one of the tones, looping, panned across; resampled plays run at rates that are no
// multiple of the mixing rate. Without bidirectional loops, only normal ones.
void StartEveryChannel(PlatformAudioMixer& mixer, const PlatformAudioSample& mono, const PlatformAudioSample& stereo,
                       bool resampled, bool withBidirectional = true)
{
    for (int play = 0; play < mixer.GetChannelCount(); ++play) {
        int channel = mixer.Play(play % 2 ? stereo : mono, false);
        mixer.SetLoopMode(channel, play % 3 || !withBidirectional ? AUDIO_LOOP_NORMAL : AUDIO_LOOP_BIDI);
        mixer.SetPan(channel, play * 2);
        mixer.SetVolume(channel, 64);
        if (resampled) {
            mixer.SetFrequency(channel, MIX_RATE * (70 + play % 60) / 100);
        }
    }
}

// The plain scalar loop: per play, per frame, the two frames around the position interpolated, scaled by
// the side gains and added; the position wraps at the end of the sound.
struct ReferencePlay
{
    const float* frames;
    int channelCount;
    int64_t length;
    double step;
    double position;
    float left;
    float right;
};

void GetReferenceGains(int volume, int pan, float& left, float& right)
{
    left = right = static_cast<float>(volume) / AUDIO_MAX_VOLUME;
    if (pan > AUDIO_PAN_CENTER) {
        left *= static_cast<float>(AUDIO_PAN_RIGHT - pan) / (AUDIO_PAN_RIGHT - AUDIO_PAN_CENTER);
    } else if (pan < AUDIO_PAN_CENTER) {
        right *= static_cast<float>(pan) / AUDIO_PAN_CENTER;
    }
}

void MixReference(std::vector<ReferencePlay>& plays, float* output, int frameCount)
{
    std::fill_n(output, frameCount * 2, 0.0f);
    for (ReferencePlay& play : plays) {
        const int last = play.channelCount - 1;
        for (int frame = 0; frame < frameCount; ++frame) {
            auto index = static_cast<int64_t>(play.position);
            int64_t next = index + 1 < play.length ? index + 1 : 0;
            float fraction = static_cast<float>(play.position - static_cast<double>(index));
            const float* here = play.frames + index * play.channelCount;
            const float* there = play.frames + next * play.channelCount;
            output[frame * 2] += (here[0] + (there[0] - here[0]) * fraction) * play.left;
            output[frame * 2 + 1] += (here[last] + (there[last] - here[last]) * fraction) * play.right;
            play.position += play.step;
            if (play.position >= static_cast<double>(play.length)) {
                play.position -= static_cast<double>(play.length);
            }
        }
    }
    for (int i = 0; i < frameCount * 2; ++i) {
        output[i] = std::clamp(output[i], -1.0f, 1.0f);
    }
}

// The reference's plays, set up as StartEveryChannel sets up the mixer's (normal loops only).
std::vector<ReferencePlay> MakeReferencePlays(const std::vector<float>& mono, const std::vector<float>& stereo,
                                              int playCount, bool resampled)
{
    std::vector<ReferencePlay> plays;
    for (int play = 0; play < playCount; ++play) {
        bool isStereo = play % 2 != 0;
        ReferencePlay reference{
            isStereo ? stereo.data() : mono.data(), isStereo ? 2 : 1, MIX_RATE, 1.0, 0.0, 0.0f, 0.0f};
        if (resampled) {
            reference.step = static_cast<double>(MIX_RATE * (70 + play % 60) / 100) / MIX_RATE;
        }
        GetReferenceGains(64, play * 2, reference.left, reference.right);
        plays.push_back(reference);
    }
    return plays;
}

std::string GetStreamPath()
{
    const char* dataFolder = std::getenv("VORN_TEST_DATA_DIR");
    return std::string(dataFolder ? dataFolder : "tests/data") + "/sounds/real/dialog-information.oga";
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

constexpr const char* MIX_PATH_NAMES[] = {"scalar", "SSE2", "AVX2"};

static void BM_MixBesideReference(benchmark::State& state)
{
    const int playCount = static_cast<int>(state.range(0));
    bool resampled = state.range(1) != 0;
    const auto path = static_cast<AudioMixPath>(state.range(2));
    if (!IsAudioMixPathAvailable(path)) {
        state.SkipWithError("the processor lacks this path");
        return;
    }
    const AudioMixPath chosen = GetAudioMixPath();
    SetAudioMixPath(path);
    std::vector<float> monoFrames = MakeToneFrames(1);
    std::vector<float> stereoFrames = MakeToneFrames(2);
    PlatformAudioSample mono(MIX_RATE, 1, monoFrames);
    PlatformAudioSample stereo(MIX_RATE, 2, stereoFrames);
    PlatformAudioMixer mixer(MIX_RATE, playCount);
    StartEveryChannel(mixer, mono, stereo, resampled, false);
    std::vector<ReferencePlay> reference = MakeReferencePlays(monoFrames, stereoFrames, playCount, resampled);

    std::vector<float> mixed(CALLBACK_FRAMES * 2);
    std::vector<float> expected(CALLBACK_FRAMES * 2);
    double mixerMs = 0.0, referenceMs = 0.0;
    float largestDifference = 0.0f;
    for (auto _ : state) {
        double start = GetThreadCpuMilliseconds();
        mixer.MixFrames(mixed.data(), CALLBACK_FRAMES);
        double between = GetThreadCpuMilliseconds();
        MixReference(reference, expected.data(), CALLBACK_FRAMES);
        double end = GetThreadCpuMilliseconds();
        benchmark::DoNotOptimize(mixed.data());
        benchmark::DoNotOptimize(expected.data());
        mixerMs += between - start;
        referenceMs += end - between;
        for (size_t i = 0; i < mixed.size(); ++i) {
            largestDifference = std::max(largestDifference, std::abs(mixed[i] - expected[i]));
        }
    }
    double frames = static_cast<double>(state.iterations()) * CALLBACK_FRAMES * playCount;
    double mixerNs = mixerMs * 1.0e6 / frames;
    double referenceNs = referenceMs * 1.0e6 / frames;
    state.counters["mixer_ns"] = mixerNs;
    state.counters["reference_ns"] = referenceNs;
    state.counters["ratio"] = mixerNs / referenceNs;
    state.counters["largest_difference"] = largestDifference;
    state.SetLabel(std::string(resampled ? "resampled, " : "own rate, ") + MIX_PATH_NAMES[state.range(2)] +
                   (path == chosen ? " (chosen)" : ""));
    SetAudioMixPath(chosen);
}
BENCHMARK(BM_MixBesideReference)
    ->ArgNames({"channels", "resampled", "path"})
    ->ArgsProduct({{16, 64, 128}, {0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

static void BM_StreamsStartingTogether(benchmark::State& state)
{
    bool decodedAhead = state.range(0) != 0;
    std::string error;
    auto stream = PlatformAudioStream::Open(GetStreamPath(), AUDIO_LOOP_NORMAL, error);
    if (!stream) {
        state.SkipWithError(("no stream: " + error).c_str());
        return;
    }
    constexpr int CALLBACKS = 2 * MIX_RATE / CALLBACK_FRAMES;
    std::vector<double> callbackMs;
    double longestCallbackCpuMs = 0.0;
    double longestPlayMs = 0.0;
    for (auto _ : state) {
        PlatformAudioMixer mixer(MIX_RATE, CHANNELS);
        if (decodedAhead) {
            mixer.DecodeStreamsAhead(PlatformAudioStreamDecoder::GetDefaultThreadCount());
        }
        for (int play = 0; play < CHANNELS; ++play) {
            Clock::time_point start = Clock::now();
            int channel = mixer.Play(*stream, false);
            longestPlayMs = std::max(longestPlayMs, ToMilliseconds(Clock::now() - start));
            mixer.SetVolume(channel, 2);
        }
        std::vector<float> output(CALLBACK_FRAMES * 2);
        Clock::time_point due = Clock::now();
        for (int callback = 0; callback < CALLBACKS; ++callback) {
            std::this_thread::sleep_until(due);
            Clock::time_point start = Clock::now();
            double cpuStart = GetThreadCpuMilliseconds();
            mixer.MixFrames(output.data(), CALLBACK_FRAMES);
            callbackMs.push_back(ToMilliseconds(Clock::now() - start));
            longestCallbackCpuMs = std::max(longestCallbackCpuMs, GetThreadCpuMilliseconds() - cpuStart);
            benchmark::DoNotOptimize(output.data());
            due += CALLBACK_PERIOD;
        }
    }
    std::sort(callbackMs.begin(), callbackMs.end());
    state.counters["longest_callback_ms"] = callbackMs.back();
    state.counters["longest_callback_cpu_ms"] = longestCallbackCpuMs;
    state.counters["median_callback_ms"] = callbackMs[callbackMs.size() / 2];
    state.counters["callbacks_over_5ms"] =
        static_cast<double>(callbackMs.end() - std::upper_bound(callbackMs.begin(), callbackMs.end(), 5.0));
    state.counters["longest_play_ms"] = longestPlayMs;
    state.SetLabel(decodedAhead ? "ahead" : "on demand");
}
BENCHMARK(BM_StreamsStartingTogether)->Arg(1)->Arg(0)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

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

// The mixer's output for in-memory samples against the mixing rules followed one frame at a time: the
// position folded into the sound by the loop rule at every frame, the two frames around it interpolated,
// then volume and pan. Each case is mixed in several calls of uneven sizes, so a play carries its place from
// one call into the next, and on every path of the mixer the processor has (plain code, SSE2, AVX2): the
// paths must agree with the rules and, to the bit, with each other.
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Platform/Audio/PlatformAudioMixerRuns.h"
#include "Platform/Audio/PlatformAudioSample.h"

#include "MixRate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int CALL_SIZES[] = {1, 7, 300, 1024, 2, 513};

// Frames that tell one position from another: two unrelated sines, one per side.
std::vector<float> MakeFrames(int frameCount, int channelCount)
{
    std::vector<float> frames;
    for (int frame = 0; frame < frameCount; ++frame) {
        frames.push_back(0.5f * static_cast<float>(std::sin(frame * 0.37)));
        if (channelCount == 2) {
            frames.push_back(0.25f * static_cast<float>(std::cos(frame * 1.13)));
        }
    }
    return frames;
}

struct MixCase
{
    const char* what;
    int channelCount;
    int frameCount;
    int loopMode;
    int volume;
    int pan;
    int frequency;
    int64_t startFrame;
};

// The rules as the channel's header states them, one output frame at a time.
struct ReferencePlay
{
    const std::vector<float>& frames;
    const MixCase& row;
    double position;
    bool hasEnded = false;

    // Where the position lies in the sound; false once a play that does not loop has passed the end.
    bool Fold(double& at) const
    {
        double length = row.frameCount;
        if (row.loopMode == AUDIO_LOOP_NORMAL) {
            at = std::fmod(position, length);
            return true;
        }
        if (row.loopMode == AUDIO_LOOP_BIDI) {
            double roundTrip = 2.0 * (length - 1.0);
            double along = roundTrip > 0.0 ? std::fmod(position, roundTrip) : 0.0;
            at = along <= length - 1.0 ? along : roundTrip - along;
            return true;
        }
        at = position;
        return position < length;
    }

    float Value(int64_t frame, int side) const
    {
        return frames[static_cast<size_t>(frame * row.channelCount + (row.channelCount == 2 ? side : 0))];
    }

    void Gains(float& left, float& right) const
    {
        left = right = static_cast<float>(row.volume) / 255.0f;
        if (row.pan > 128) {
            left *= static_cast<float>(255 - row.pan) / 127.0f;
        }
        if (row.pan >= 0 && row.pan < 128) {
            right *= static_cast<float>(row.pan) / 128.0f;
        }
    }

    void Mix(std::vector<float>& output)
    {
        float gains[2];
        Gains(gains[0], gains[1]);
        for (size_t frame = 0; frame < output.size() / 2 && !hasEnded; ++frame) {
            double at = 0.0;
            if (!Fold(at)) {
                hasEnded = true;
                break;
            }
            auto index = static_cast<int64_t>(at);
            int64_t next = index + 1;
            if (next >= row.frameCount) {
                next = row.loopMode == AUDIO_LOOP_NORMAL ? 0 : index;
            }
            auto fraction = static_cast<float>(at - static_cast<double>(index));
            for (int side = 0; side < 2; ++side) {
                float here = Value(index, side);
                output[frame * 2 + side] += (here + (Value(next, side) - here) * fraction) * gains[side];
            }
            position += static_cast<double>(row.frequency) / MIX_RATE;
        }
    }
};

const MixCase MIX_CASES[] = {
    {"mono at its own rate, once", 1, 500, AUDIO_LOOP_OFF, 255, 128, MIX_RATE, 0},
    {"stereo slowed, once, from a set place", 2, 3000, AUDIO_LOOP_OFF, 200, AUDIO_PAN_STEREO, 30011, 1200},
    {"mono sped up, looping, panned right", 1, 777, AUDIO_LOOP_NORMAL, 90, 230, 61999, 0},
    {"stereo resampled, looping, panned left", 2, 1001, AUDIO_LOOP_NORMAL, 255, 20, 44000, 900},
    {"mono resampled, back and forth", 1, 640, AUDIO_LOOP_BIDI, 255, 128, 37123, 0},
    {"stereo sped up, back and forth, from beyond a lap", 2, 333, AUDIO_LOOP_BIDI, 128, 100, 88211, 5000},
    {"a step longer than the sound, looping", 1, 3, AUDIO_LOOP_NORMAL, 255, 128, MIX_RATE * 5 + 7, 0},
    {"a step longer than a round trip", 2, 4, AUDIO_LOOP_BIDI, 255, 128, MIX_RATE * 9 + 1, 0},
    {"a sound of one frame, back and forth", 1, 1, AUDIO_LOOP_BIDI, 255, 128, 22050, 0},
    {"a sound of one frame, looping", 2, 1, AUDIO_LOOP_NORMAL, 255, 0, 50000, 0},
    {"silent volume", 1, 100, AUDIO_LOOP_NORMAL, 0, 128, MIX_RATE, 0},
    // Odd lengths put a loop's end inside a block of the vector paths.
    {"stereo at its own rate, looping, panned full left", 2, 1003, AUDIO_LOOP_NORMAL, 255, 0, MIX_RATE, 0},
    {"mono at its own rate, looping, from an odd place", 1, 517, AUDIO_LOOP_NORMAL, 77, 255, MIX_RATE, 3},
    {"mono at its own rate, back and forth", 1, 301, AUDIO_LOOP_BIDI, 255, 60, MIX_RATE, 0},
    {"stereo at its own rate, back and forth", 2, 299, AUDIO_LOOP_BIDI, 180, 128, MIX_RATE, 7},
    {"stereo slowed, back and forth", 2, 259, AUDIO_LOOP_BIDI, 255, AUDIO_PAN_STEREO, 26461, 0},
    {"mono at the fastest step read from one window", 1, 1201, AUDIO_LOOP_NORMAL, 255, 200, MIX_RATE * 7 / 4, 0},
    {"mono sped past one window's reach", 1, 2003, AUDIO_LOOP_NORMAL, 255, 128, 83791, 0},
    {"stereo sped past one window's reach, back and forth", 2, 1499, AUDIO_LOOP_BIDI, 255, 128, 145531, 0},
    {"stereo at its own rate, once, ending inside a block", 2, 1021, AUDIO_LOOP_OFF, 255, 128, MIX_RATE, 0},
};

// Each test runs on one path of the mixer, and puts back the path the processor chose.
class PlatformAudioMixPaths : public testing::TestWithParam<AudioMixPath>
{
protected:
    void SetUp() override
    {
        if (!IsAudioMixPathAvailable(GetParam())) {
            GTEST_SKIP() << "the processor lacks this path";
        }
        SetAudioMixPath(GetParam());
    }
    void TearDown() override { SetAudioMixPath(m_chosen); }

private:
    AudioMixPath m_chosen = GetAudioMixPath();
};

// A case's play set up on a mixer of its own.
int StartCase(PlatformAudioMixer& mixer, const PlatformAudioSample& sample, const MixCase& row)
{
    int channel = mixer.Play(sample, false);
    mixer.SetLoopMode(channel, row.loopMode);
    mixer.SetVolume(channel, row.volume);
    mixer.SetPan(channel, row.pan);
    mixer.SetFrequency(channel, row.frequency);
    mixer.SetPosition(channel, row.startFrame);
    return channel;
}

// Every call's output, one after another.
std::vector<float> MixCaseInCalls(const MixCase& row)
{
    std::vector<float> frames = MakeFrames(row.frameCount, row.channelCount);
    PlatformAudioSample sample(MIX_RATE, row.channelCount, frames);
    PlatformAudioMixer mixer(MIX_RATE, 4);
    StartCase(mixer, sample, row);
    std::vector<float> outputs;
    for (int callSize : CALL_SIZES) {
        std::vector<float> output(static_cast<size_t>(callSize) * 2);
        mixer.MixFrames(output.data(), callSize);
        outputs.insert(outputs.end(), output.begin(), output.end());
    }
    return outputs;
}

} // namespace

TEST_P(PlatformAudioMixPaths, MixesSamplesAsTheRulesGiveThemFrameByFrame)
{
    for (const MixCase& row : MIX_CASES) {
        std::vector<float> frames = MakeFrames(row.frameCount, row.channelCount);
        PlatformAudioSample sample(MIX_RATE, row.channelCount, frames);
        PlatformAudioMixer mixer(MIX_RATE, 4);
        int channel = StartCase(mixer, sample, row);
        ReferencePlay reference{frames, row, static_cast<double>(row.startFrame)};

        int call = 0;
        for (int callSize : CALL_SIZES) {
            std::vector<float> actual(static_cast<size_t>(callSize) * 2);
            std::vector<float> expected(actual.size(), 0.0f);
            mixer.MixFrames(actual.data(), callSize);
            reference.Mix(expected);
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_NEAR(actual[i], expected[i], 1e-6f) << row.what << ", call " << call << ", value " << i;
            }
            EXPECT_EQ(mixer.IsPlaying(channel), !reference.hasEnded) << row.what << ", call " << call;
            double at = 0.0;
            if (!reference.hasEnded && reference.Fold(at)) {
                EXPECT_EQ(mixer.GetPosition(channel), static_cast<int64_t>(at)) << row.what << ", call " << call;
            }
            ++call;
        }
    }
}

TEST_P(PlatformAudioMixPaths, GivesThePlainCodesOutputToTheBit)
{
    for (const MixCase& row : MIX_CASES) {
        std::vector<float> actual = MixCaseInCalls(row);
        SetAudioMixPath(AudioMixPath::SCALAR);
        std::vector<float> expected = MixCaseInCalls(row);
        SetAudioMixPath(GetParam());
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(0, std::memcmp(&actual[i], &expected[i], sizeof(float)))
                << row.what << ", value " << i << ": " << actual[i] << " against " << expected[i];
        }
    }
}

std::string GetPathName(const testing::TestParamInfo<AudioMixPath>& info)
{
    constexpr const char* PATH_NAMES[] = {"Scalar", "Sse2", "Avx2"};
    return PATH_NAMES[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryPath, PlatformAudioMixPaths,
                         testing::Values(AudioMixPath::SCALAR, AudioMixPath::SSE2, AudioMixPath::AVX2), GetPathName);

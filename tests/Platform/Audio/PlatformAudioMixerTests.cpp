/*
 * These tests check the mixer's rules one by one on small in-memory mono and stereo samples. Each
 * case builds a fresh mixer at MIX_RATE, starts a play, changes its settings through the handle
 * Play returned, then mixes a few frames. Mix reads the interleaved left/right output back as
 * frames. Ramp samples make each output value tell which position was played, so interpolation,
 * looping and positions can be read straight off the numbers. Expected values come from volume
 * over 255, the balance pan rule, and linear interpolation between the two frames around the
 * position.
 */
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Platform/Audio/PlatformAudioSample.h"

#include "MixRate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Allows for float rounding in the mixer's arithmetic.
constexpr float TOLERANCE = 1e-6f;

struct StereoFrame
{
    float left;
    float right;
};

std::vector<StereoFrame> Mix(PlatformAudioMixer& mixer, int frameCount)
{
    // The buffer is filled with 99 so that any value MixFrames leaves unwritten fails the
    // comparison. Silent frames read 0 only because the mixer writes them.
    std::vector<float> buffer(static_cast<size_t>(frameCount) * 2, 99.0f);
    mixer.MixFrames(buffer.data(), frameCount);
    std::vector<StereoFrame> frames;
    for (int frame = 0; frame < frameCount; ++frame) {
        // Output is interleaved: the left value, then the right, for each frame.
        frames.push_back({buffer[frame * 2], buffer[frame * 2 + 1]});
    }
    return frames;
}

// A mono sample whose every frame holds the value.
PlatformAudioSample MakeConstantSample(float value, int frameCount = 64, int sampleRate = MIX_RATE)
{
    // The rate defaults to MIX_RATE, so the play steps one frame per mixed frame.
    return PlatformAudioSample(sampleRate, 1, std::vector<float>(static_cast<size_t>(frameCount), value));
}

// Mono frames 0, 1/n, 2/n, ... (n - 1)/n: each output value tells which position was played.
PlatformAudioSample MakeRampSample(int frameCount, int sampleRate = MIX_RATE)
{
    std::vector<float> frames;
    for (int frame = 0; frame < frameCount; ++frame) {
        // For n = 8 the frames are 0, 0.125, ..., 0.875, so eight times a value gives the position
        // it came from, including fractional positions.
        frames.push_back(static_cast<float>(frame) / frameCount);
    }
    return PlatformAudioSample(sampleRate, 1, frames);
}

std::vector<float> LeftSide(const std::vector<StereoFrame>& frames)
{
    std::vector<float> values;
    for (const StereoFrame& frame : frames) {
        values.push_back(frame.left);
    }
    return values;
}

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    // Stops before comparing if the sizes differ, so a short mix cannot index past its end.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], TOLERANCE) << what << ", frame " << i;
    }
}

} // namespace

TEST(PlatformAudioMixer, ScalesByVolumeOver255)
{
    struct Case
    {
        int volume;
        float expected;
    };
    // A constant 0.5 times volume/255. For example, 51 gives 0.5 * 51 / 255 = 0.1. Volumes out of
    // range read as their nearest end: 300 as 255 and -5 as 0.
    const Case cases[] = {{255, 0.5f}, {51, 0.1f}, {0, 0.0f}, {300, 0.5f}, {-5, 0.0f}};
    PlatformAudioSample sample = MakeConstantSample(0.5f);
    for (const Case& row : cases) {
        PlatformAudioMixer mixer(MIX_RATE, 4);
        int channel = mixer.Play(sample, false);
        mixer.SetVolume(channel, row.volume);
        StereoFrame frame = Mix(mixer, 1)[0];
        EXPECT_NEAR(frame.left, row.expected, TOLERANCE) << "volume " << row.volume;
        EXPECT_NEAR(frame.right, row.expected, TOLERANCE) << "volume " << row.volume;
    }
}

TEST(PlatformAudioMixer, PansMonoAndStereoSoundsByTheBalanceRule)
{
    struct Case
    {
        bool isStereo;
        int pan;
        float left;
        float right;
    };
    // Mono frames hold 0.5; stereo frames hold 0.25 on the left and -0.5 on the right.
    const Case cases[] = {
        {false, 0, 0.5f, 0.0f},
        {false, 64, 0.5f, 0.25f},                  // right: 0.5 * 64 / 128
        {false, 128, 0.5f, 0.5f},                  // centre: both whole
        {false, 192, 0.5f * 63.0f / 127.0f, 0.5f}, // left: 0.5 * (255 - 192) / 127
        {false, 255, 0.0f, 0.5f},
        {false, AUDIO_PAN_STEREO, 0.5f, 0.5f},
        {false, -20, 0.5f, 0.0f}, // clamped to full left
        {true, AUDIO_PAN_STEREO, 0.25f, -0.5f},
        {true, 128, 0.25f, -0.5f},
        {true, 0, 0.25f, 0.0f},
        {true, 255, 0.0f, -0.5f},
    };
    PlatformAudioSample mono = MakeConstantSample(0.5f);
    // Two stereo frames, each 0.25 on the left and -0.5 on the right.
    PlatformAudioSample stereo(MIX_RATE, 2, std::vector<float>{0.25f, -0.5f, 0.25f, -0.5f});
    for (const Case& row : cases) {
        PlatformAudioMixer mixer(MIX_RATE, 4);
        int channel = mixer.Play(row.isStereo ? stereo : mono, false);
        mixer.SetPan(channel, row.pan);
        StereoFrame frame = Mix(mixer, 1)[0];
        EXPECT_NEAR(frame.left, row.left, TOLERANCE) << (row.isStereo ? "stereo" : "mono") << " pan " << row.pan;
        EXPECT_NEAR(frame.right, row.right, TOLERANCE) << (row.isStereo ? "stereo" : "mono") << " pan " << row.pan;
    }
}

TEST(PlatformAudioMixer, StartsAtTheSoundsOwnRateFullVolumeAndCentrePan)
{
    PlatformAudioSample sample = MakeRampSample(8, 22050);
    PlatformAudioMixer mixer(MIX_RATE, 4);
    int channel = mixer.Play(sample, false);

    // A new play runs at the sound's own rate, full volume and centre pan.
    EXPECT_EQ(mixer.GetFrequency(channel), 22050);
    EXPECT_EQ(mixer.GetVolume(channel), 255);
    EXPECT_EQ(mixer.GetPan(channel), 128);
    // Half the mixing rate: half a frame per mixed frame, the odd ones halfway between two frames.
    ExpectValues(LeftSide(Mix(mixer, 4)), {0.0f, 0.0625f, 0.125f, 0.1875f}, "22050 Hz at 44100 Hz");
}

TEST(PlatformAudioMixer, ResamplesByFrequencyAndEndsAfterTheLastFrame)
{
    struct Case
    {
        int frequency;
        std::vector<float> expected;
    };
    // Eight ramp frames, each 1/8 apart. At 88200 Hz the step is two frames: positions 0, 2, 4, 6
    // give 0, 0.25, 0.5, 0.75. Position 8 is past the end, so the play ends and the rest is
    // silence.
    const Case cases[] = {
        // Twice the rate: every second frame, then silence once the end is passed.
        {88200, {0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.0f}},
        // Half the rate: interpolated halfway; the last half-step holds the last frame (no loop).
        {22050,
         {0.0f, 1 / 16.0f, 2 / 16.0f, 3 / 16.0f, 4 / 16.0f, 5 / 16.0f, 6 / 16.0f, 7 / 16.0f, 8 / 16.0f, 9 / 16.0f,
          10 / 16.0f, 11 / 16.0f, 12 / 16.0f, 13 / 16.0f, 14 / 16.0f, 14 / 16.0f, 0.0f}},
        // A quarter more than the rate: positions 0, 1.25, 2.5, ...
        {55125, {0.0f, 1.25f / 8, 2.5f / 8, 3.75f / 8, 5.0f / 8, 6.25f / 8, 7.0f / 8, 0.0f}},
        // No frequency: the play holds still and adds nothing.
        {0, {0.0f, 0.0f, 0.0f}},
    };
    PlatformAudioSample sample = MakeRampSample(8);
    for (const Case& row : cases) {
        PlatformAudioMixer mixer(MIX_RATE, 4);
        int channel = mixer.Play(sample, false);
        mixer.SetFrequency(channel, row.frequency);
        ExpectValues(LeftSide(Mix(mixer, static_cast<int>(row.expected.size()))), row.expected,
                     ("frequency " + std::to_string(row.frequency)).c_str());
        // Every case with a positive frequency has passed the end by its last mixed frame; only
        // frequency 0 is still playing.
        EXPECT_EQ(mixer.IsPlaying(channel), row.frequency <= 0) << "frequency " << row.frequency;
    }
}

TEST(PlatformAudioMixer, LoopsOffNormallyAndBidirectionally)
{
    struct Case
    {
        int loopMode;
        int frequency;
        std::vector<float> expected;
    };
    // Frames 0, 0.25, 0.5, 0.75.
    const Case cases[] = {
        {AUDIO_LOOP_OFF, MIX_RATE, {0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {AUDIO_LOOP_NORMAL, MIX_RATE, {0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f}},
        // Turns at either end without playing the end frame twice.
        {AUDIO_LOOP_BIDI, MIX_RATE, {0.0f, 0.25f, 0.5f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f}},
        // At half speed a normal loop interpolates from the last frame to the first: (0.75 + 0) / 2.
        {AUDIO_LOOP_NORMAL, MIX_RATE / 2, {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.375f, 0.0f, 0.125f}},
        // ... and a bidirectional one comes back down through 2.5 (0.625).
        {AUDIO_LOOP_BIDI, MIX_RATE / 2, {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.625f, 0.5f, 0.375f}},
        // Loop modes the mixer does not know play once.
        {0, MIX_RATE, {0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    };
    PlatformAudioSample sample = MakeRampSample(4);
    for (const Case& row : cases) {
        PlatformAudioMixer mixer(MIX_RATE, 4);
        int channel = mixer.Play(sample, false);
        mixer.SetLoopMode(channel, row.loopMode);
        mixer.SetFrequency(channel, row.frequency);
        std::string what = "loop mode " + std::to_string(row.loopMode) + " at " + std::to_string(row.frequency);
        ExpectValues(LeftSide(Mix(mixer, static_cast<int>(row.expected.size()))), row.expected, what.c_str());
        bool loops = row.loopMode == AUDIO_LOOP_NORMAL || row.loopMode == AUDIO_LOOP_BIDI;
        // Only the two looping modes are still playing after ten frames; a four-frame once play
        // has ended by then.
        EXPECT_EQ(mixer.IsPlaying(channel), loops) << what;
    }
}

TEST(PlatformAudioMixer, SumsChannelsAndClampsTheMix)
{
    PlatformAudioSample loud = MakeConstantSample(0.75f);
    PlatformAudioSample quiet = MakeConstantSample(-0.25f);
    PlatformAudioMixer mixer(MIX_RATE, 4);
    int first = mixer.Play(loud, false);
    mixer.Play(quiet, false);

    // Plays add: 0.75 + (-0.25) = 0.5 on both sides.
    StereoFrame both = Mix(mixer, 1)[0];
    EXPECT_NEAR(both.left, 0.5f, TOLERANCE);

    mixer.Play(loud, false);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0].left, 1.0f); // 0.75 - 0.25 + 0.75, clamped
    mixer.Stop(first);
    // With the first loud play gone, -0.25 + 0.75 = 0.5, checked on the right side this time.
    EXPECT_NEAR(Mix(mixer, 1)[0].right, 0.5f, TOLERANCE);
}

TEST(PlatformAudioMixer, RefusesAPlayWhenEveryChannelIsBusyAndForgetsOldHandles)
{
    PlatformAudioSample sample = MakeConstantSample(0.5f);
    // Two channels, so two plays fill the mixer and a third is refused with AUDIO_NO_CHANNEL.
    PlatformAudioMixer mixer(MIX_RATE, 2);
    int first = mixer.Play(sample, false);
    int second = mixer.Play(sample, true); // a paused play holds its channel
    EXPECT_NE(first, AUDIO_NO_CHANNEL);
    EXPECT_NE(second, AUDIO_NO_CHANNEL);
    EXPECT_EQ(mixer.Play(sample, false), AUDIO_NO_CHANNEL);

    mixer.Stop(first);
    int third = mixer.Play(sample, false);
    ASSERT_NE(third, AUDIO_NO_CHANNEL);
    // The new play takes the freed channel but gets a handle that differs from the stopped one's.
    EXPECT_NE(third, first);
    EXPECT_FALSE(mixer.IsPlaying(first));
    // The old handle names nothing, so it cannot change the play that took its channel.
    mixer.SetVolume(first, 0);
    EXPECT_EQ(mixer.GetVolume(third), 255);
    EXPECT_EQ(mixer.GetVolume(first), 0);
    // The paused second play and the third both count as playing.
    EXPECT_EQ(mixer.GetPlayingChannelCount(), 2);
}

TEST(PlatformAudioMixer, PausedPlaysAreSilentAndKeepTheirPlace)
{
    PlatformAudioSample sample = MakeRampSample(8);
    PlatformAudioMixer mixer(MIX_RATE, 4);
    int channel = mixer.Play(sample, true);

    // A paused play adds nothing and does not advance, but still counts as playing.
    ExpectValues(LeftSide(Mix(mixer, 3)), {0.0f, 0.0f, 0.0f}, "paused");
    EXPECT_TRUE(mixer.IsPlaying(channel));
    EXPECT_EQ(mixer.GetPosition(channel), 0);

    mixer.SetPaused(channel, false);
    // Unpausing plays from where it held, positions 0 and 1 (0 and 0.125).
    ExpectValues(LeftSide(Mix(mixer, 2)), {0.0f, 0.125f}, "unpaused");
    mixer.SetPaused(channel, true);
    Mix(mixer, 4);
    // Paused again, four mixed frames leave the position at 2.
    EXPECT_EQ(mixer.GetPosition(channel), 2);
}

TEST(PlatformAudioMixer, SetsAndReportsThePositionInFramesOfTheSound)
{
    PlatformAudioSample sample = MakeRampSample(8);
    PlatformAudioMixer mixer(MIX_RATE, 4);
    int channel = mixer.Play(sample, false);
    mixer.SetPosition(channel, 5);
    EXPECT_EQ(mixer.GetPosition(channel), 5);
    // Frames 5 and 6 (0.625 and 0.75) are mixed, leaving the position at 7 and the play not yet
    // ended.
    ExpectValues(LeftSide(Mix(mixer, 2)), {0.625f, 0.75f}, "from frame 5");
    EXPECT_EQ(mixer.GetPosition(channel), 7);

    mixer.SetLoopMode(channel, AUDIO_LOOP_NORMAL);
    Mix(mixer, 3);
    EXPECT_EQ(mixer.GetPosition(channel), 2); // 7 + 3 = 10, folded into 8 frames
}

TEST(PlatformAudioMixer, StopsEveryPlayOfASoundThatGoes)
{
    PlatformAudioSample kept = MakeConstantSample(0.25f);
    PlatformAudioSample leaving = MakeConstantSample(0.5f);
    PlatformAudioMixer mixer(MIX_RATE, 4);
    int keptChannel = mixer.Play(kept, false);
    int first = mixer.Play(leaving, false);
    int second = mixer.Play(leaving, false);

    // Every play of the leaving sound stops, whichever channel it holds; plays of other sounds go
    // on.
    mixer.StopSound(leaving);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_FALSE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(keptChannel));
    // Only the kept sound's 0.25 remains in the mix.
    EXPECT_NEAR(Mix(mixer, 1)[0].left, 0.25f, TOLERANCE);
}

TEST(PlatformAudioMixer, SpectrumShowsASineOnItsBinAndHalfOnEachNeighbour)
{
    // Ten cycles in 1024 frames fall on bin 10; the Hann window gives its neighbours half and the bins
    // beyond nothing.
    std::vector<float> frames;
    for (int frame = 0; frame < 1024; ++frame) {
        frames.push_back(0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 10.0 * frame / 1024.0)));
    }
    PlatformAudioSample sine(MIX_RATE, 1, frames);
    PlatformAudioMixer mixer(MIX_RATE, 4);
    float values[AUDIO_SPECTRUM_SIZE];

    mixer.GetSpectrum(values);
    // A mixer that has mixed nothing reports an exactly silent spectrum.
    EXPECT_EQ(values[10], 0.0f);

    int channel = mixer.Play(sine, false);
    // The sine's period divides the 1024-frame sample, so a looped play gives whole cycles in any
    // stretch of 1024 mixed frames. Bin 10 therefore holds wherever the 1500-frame mix stops.
    mixer.SetLoopMode(channel, AUDIO_LOOP_NORMAL);
    Mix(mixer, 1500);
    mixer.GetSpectrum(values);
    EXPECT_NEAR(values[10], 0.5f, 1e-3f);
    EXPECT_NEAR(values[9], 0.25f, 1e-3f);
    EXPECT_NEAR(values[11], 0.25f, 1e-3f);
    EXPECT_NEAR(values[8], 0.0f, 1e-3f);
    EXPECT_NEAR(values[100], 0.0f, 1e-3f);
}

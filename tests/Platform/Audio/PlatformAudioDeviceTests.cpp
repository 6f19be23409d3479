// The real output: a sound device, or SDL's dummy driver where there is none (as on CI). Either pulls the
// mix on SDL's audio thread in real time.
#include "Platform/Audio/PlatformAudio.h"
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Platform/Audio/PlatformAudioSample.h"
#include "Platform/PlatformTime.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PlatformAudio, OutputThreadPlaysSoundsToTheirEndWhileTheOwnerChangesThem)
{
    PlatformAudio audio;
    ASSERT_TRUE(audio.Init(44100, 128, AUDIO_OUTPUT_DEVICE));
    EXPECT_EQ(audio.GetLastError(), AUDIO_ERROR_NONE);
    EXPECT_FALSE(audio.GetOutputDriverName().empty());

    // A twentieth of a second; the owner keeps changing it and another play while the thread mixes.
    PlatformAudioSample shortSound(44100, 1, std::vector<float>(2205, 0.1f));
    PlatformAudioMixer& mixer = audio.GetMixer();
    int channel = mixer.Play(shortSound, false);
    ASSERT_NE(channel, AUDIO_NO_CHANNEL);
    // Five seconds at most: far more than the sound lasts, on any machine.
    for (int waited = 0; waited < 5000 && mixer.IsPlaying(channel); waited += 5) {
        int other = mixer.Play(shortSound, false);
        mixer.SetVolume(other, waited % 256);
        mixer.SetPan(channel, waited % 256);
        mixer.Stop(other);
        PlatformSleepMilliseconds(5);
    }
    EXPECT_FALSE(mixer.IsPlaying(channel));
    audio.Close();
    EXPECT_FALSE(audio.IsInitialized());
}

namespace {

// Plays a twentieth of a second on the output and waits, five seconds at most, for its end: only an output
// that still pulls the mix ever gets there.
bool PlaysToTheEnd(PlatformAudio& audio)
{
    PlatformAudioSample shortSound(44100, 1, std::vector<float>(2205, 0.1f));
    PlatformAudioMixer& mixer = audio.GetMixer();
    int channel = mixer.Play(shortSound, false);
    for (int waited = 0; waited < 5000 && mixer.IsPlaying(channel); waited += 5) {
        PlatformSleepMilliseconds(5);
    }
    bool hasEnded = channel != AUDIO_NO_CHANNEL && !mixer.IsPlaying(channel);
    mixer.StopAll();
    return hasEnded;
}

} // namespace

// Two sound modules at once (as when tests share a process): each output keeps playing whatever the other
// does.
TEST(PlatformAudio, OpeningOrClosingASecondOutputLeavesTheFirstPlaying)
{
    PlatformAudio first;
    ASSERT_TRUE(first.Init(44100, 8, AUDIO_OUTPUT_DEVICE));
    {
        PlatformAudio second;
        ASSERT_TRUE(second.Init(44100, 8, AUDIO_OUTPUT_DEVICE));
        EXPECT_EQ(second.GetOutputDriverName(), first.GetOutputDriverName());
        // The output plays at one rate.
        PlatformAudio otherRate;
        EXPECT_FALSE(otherRate.Init(22050, 8, AUDIO_OUTPUT_DEVICE));
        EXPECT_TRUE(PlaysToTheEnd(first));
        EXPECT_TRUE(PlaysToTheEnd(second));
    }
    EXPECT_TRUE(PlaysToTheEnd(first));
    first.Close();

    // The last one closed stopped the audio system; a new output starts it again.
    PlatformAudio again;
    ASSERT_TRUE(again.Init(44100, 8, AUDIO_OUTPUT_DEVICE));
    EXPECT_TRUE(PlaysToTheEnd(again));
}

TEST(PlatformAudio, RefusesSettingsTheMixerCannotUse)
{
    PlatformAudio audio;
    EXPECT_FALSE(audio.Init(44100, 0, AUDIO_OUTPUT_NONE));
    EXPECT_EQ(audio.GetLastError(), AUDIO_ERROR_BAD_SETTINGS);
    EXPECT_FALSE(audio.Init(0, 128, AUDIO_OUTPUT_NONE));
    EXPECT_FALSE(audio.IsInitialized());
    EXPECT_TRUE(audio.Init(44100, 128, AUDIO_OUTPUT_NONE));
    EXPECT_EQ(audio.GetMixer().GetChannelCount(), 128);
    EXPECT_EQ(audio.GetOutputDriverName(), "");
}

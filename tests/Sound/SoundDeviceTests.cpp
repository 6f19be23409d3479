// The module on a real output: a sound device, or SDL's dummy driver where there is none (as on CI). The
// output thread mixes while the module plays and takes off ended plays.
#include "Platform/PlatformTime.h"
#include "Sound/VornSoundBasic_SDL.h"

#include "support/ConsoleCapture.h"
#include "support/TemporaryFolder.h"
#include "support/WaveFileWriter.h"

#include <gtest/gtest.h>

#include <vector>

TEST(VornSoundBasic_SDL, PlaysOnTheOutputThreadAndForgetsEndedPlaysAtTheNextFrame)
{
    ConsoleCapture console;
    TemporaryFolder folder;
    // A twentieth of a second.
    folder.AddFile("data/Sounds/Short.wav", MakeWaveFileBytes(44100, 1, std::vector<int16_t>(2205, 3000)));
    WorkingFolderChange workingFolder(folder.GetPath());
    VornSoundBasic_SDL sound;
    sound.Startup();
    ASSERT_TRUE(sound.IsActive());
    sound.RegisterSample(1, "Sounds/Short", true);

    sound.PlaySample(1, 5, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(sound.GetSampleVolume(1, 5), 1.0f);
    // Five seconds at most: far more than the sound lasts, on any machine. Meanwhile other plays start,
    // change and stop while the output thread mixes.
    for (int waited = 0; waited < 5000 && sound.GetSampleVolume(1, 5) != 0.0f; waited += 5) {
        sound.PlaySample(1, 6, SOUND_LOOP_NORMAL, 0.5f, 1.5f, 0.5f);
        sound.ChangeSampleVolume(1, 6, 0.25f, 0);
        sound.StopSample(1, 6);
        PlatformSleepMilliseconds(5);
        sound.BeginFrame();
    }
    EXPECT_EQ(sound.GetSampleVolume(1, 5), 0.0f);
    sound.Shutdown();
}

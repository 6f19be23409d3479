// The module on a real output (a sound device, or SDL's dummy driver as on CI) under a seeded storm of plays,
// stops, pauses, seeks and volume changes of samples and streams, while the output thread mixes and the
// decoder threads decode. What it checks is mostly what the sanitizers see (built with ThreadSanitizer it
// shows any unguarded sharing between the three); the module must also still answer and stop cleanly.
#include "SoundModuleFixture.h"

#include "Core/Math/VornRandom.h"
#include "Platform/PlatformTime.h"

namespace {

constexpr int SAMPLE_COUNT = 3;
constexpr int STREAM_COUNT = 4;
constexpr int STEPS = 1500;

int RandomBelow(int limit)
{
    return VornRand() % limit;
}

float RandomFactor()
{
    return static_cast<float>(VornRand()) / VORN_RAND_MAX;
}

} // namespace

TEST(VornSoundBasic_SDL, StaysSoundUnderRandomPlaysStopsAndSeeksOnTheOutputThread)
{
    ConsoleCapture console;
    TemporaryFolder folder;
    folder.AddFile("data/Sounds/Ramp.wav", MakeWaveFileBytes(22050, 1, MakeSineSamples(30000, 8000.0, 0.01)));
    folder.AddFile("data/Sounds/Chime.ogg", ReadWholeFile(GetRealSoundPath("dialog-information.oga")));
    folder.AddFile("data/Sounds/Mail.mp3", ReadWholeFile(GetRealSoundPath("newmail-notifier.mp3")));
    folder.AddFile("data/Sounds/Bell.aif", ReadWholeFile(GetRealSoundPath("bell.aiff")));
    WorkingFolderChange workingFolder(folder.GetPath());
    VornSoundBasic_SDL sound;
    sound.Startup();
    ASSERT_TRUE(sound.IsActive());
    const char* names[] = {"Sounds/Ramp", "Sounds/Chime", "Sounds/Bell"};
    const char* paths[] = {"data/Sounds/Ramp.wav", "data/Sounds/Chime.ogg", "data/Sounds/Mail.mp3",
                           "data/Sounds/Bell.aif"};
    VornSrand(20261214);
    for (int id = 0; id < SAMPLE_COUNT; ++id) {
        sound.RegisterSample(id, names[id], true);
    }
    for (int id = 0; id < STREAM_COUNT; ++id) {
        sound.RegisterStream(id, paths[id], RandomBelow(2) ? SOUND_LOOP_NORMAL : SOUND_LOOP_OFF, 1);
    }

    for (int step = 0; step < STEPS; ++step) {
        int stream = RandomBelow(STREAM_COUNT);
        int sample = RandomBelow(SAMPLE_COUNT);
        int handle = 1 + RandomBelow(8);
        switch (RandomBelow(8)) {
        case 0:
            sound.PlayStream(stream, handle, RandomFactor(), 0);
            break;
        case 1:
            sound.StopStream(stream, RandomBelow(2) ? handle : VornSoundInterface::PLAY_HANDLE_ALL);
            break;
        case 2:
            sound.SetStreamPlaybackPosition(stream, handle, RandomFactor() * 4.0);
            break;
        case 3:
            sound.PlaySample(sample, handle, RandomBelow(2) ? SOUND_LOOP_NORMAL : SOUND_LOOP_BIDI, RandomFactor(),
                             0.5f + RandomFactor(), RandomFactor() * 2.0f - 1.0f);
            break;
        case 4:
            sound.StopSample(sample, handle);
            break;
        case 5:
            sound.SetSamplePlaybackPosition(sample, handle, RandomFactor());
            break;
        case 6:
            sound.PauseStream(stream, handle);
            sound.UnpauseSample(sample, VornSoundInterface::PLAY_HANDLE_ALL);
            break;
        default:
            sound.UnpauseStream(stream, VornSoundInterface::PLAY_HANDLE_ALL);
            sound.ChangeStreamVolume(stream, 0, RandomFactor());
            break;
        }
        if (step % 10 == 0) {
            sound.BeginFrame();
            PlatformSleepMilliseconds(1);
        }
    }

    float volume = sound.GetStreamVolume(0, 0);
    EXPECT_GE(volume, 0.0f);
    EXPECT_LE(volume, 1.0f);
    sound.GetMixer()->StopAll();
    EXPECT_EQ(sound.GetMixer()->GetPlayingChannelCount(), 0);
    sound.Shutdown();
}

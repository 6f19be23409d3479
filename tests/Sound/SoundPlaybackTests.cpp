// Sample plays in the mixed output: volumes, pan, speed, playback limits, handles, pausing, positions.
#include "SoundModuleFixture.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"

namespace {

// Sound identifiers that SetUp registers for every playback test.
constexpr int SINE = 1;
constexpr int RAMP = 2;
constexpr int STEREO = 3;

} // namespace

// Registers the sine, the ramp and the stereo sample before each test, with the module already
// started.
class SoundPlaybackTest : public SoundModuleTest
{
protected:
    void SetUp() override
    {
        SoundModuleTest::SetUp();
        m_sound.RegisterSample(SINE, "Sounds/Sine", true);
        m_sound.RegisterSample(RAMP, "Sounds/Ramp", true);
        m_sound.RegisterSample(STEREO, "Sounds/Stereo", true);
    }
};

// A play's level is its volume times the master volume times the volume of its category, music or
// sound effects, stored truncated to 255ths. For example, 0.5 master * 0.5 effects * 1.0 gives
// 0.25 * 255 = 63.75, which is stored as 63.
TEST_F(SoundPlaybackTest, SamplePlaySoundsAtMasterTimesVolumeTimesItsCategoryVolume)
{
    struct Case
    {
        float master, sfx, music;
        bool asMusic;
        float volume;
        int channelVolume; // truncated level * 255
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, false, 1.0f, 255}, {0.5f, 0.5f, 1.0f, false, 1.0f, 63}, // 0.25 * 255 = 63.75
        {0.5f, 1.0f, 0.5f, true, 1.0f, 63},   {1.0f, 0.5f, 0.2f, true, 0.5f, 25},  // music: 0.1 * 255 = 25.5
        {1.0f, 0.5f, 0.2f, false, 0.5f, 63},                                       // effects: 0.25
        {1.0f, 1.0f, 1.0f, false, 0.0f, 0},
    };
    // Each row plays under a new handle starting at 10, so a failure message names the row as
    // handle - 10.
    int playHandle = 10;
    for (const Case& row : cases) {
        FireVolumeEvent("SetMasterVolumeEvent", row.master);
        FireVolumeEvent("SetSFXVolumeEvent", row.sfx);
        FireVolumeEvent("SetMusicVolumeEvent", row.music);
        if (row.asMusic) {
            m_sound.PlaySampleAsMusic(SINE, playHandle, SOUND_LOOP_OFF, row.volume, 1.0f, 0.0f);
        } else {
            m_sound.PlaySample(SINE, playHandle, SOUND_LOOP_OFF, row.volume, 1.0f, 0.0f);
        }
        EXPECT_FLOAT_EQ(m_sound.GetSampleVolume(SINE, playHandle), row.channelVolume / 255.0f)
            << "case " << playHandle - 10;
        // Frame 2 of the sine holds 0.5; a mono sample at pan 0 sounds whole on both sides.
        StereoFrame frame = Mix(3)[2];
        EXPECT_NEAR(frame.left, 0.5f * row.channelVolume / 255.0f, MIX_TOLERANCE) << "case " << playHandle - 10;
        EXPECT_NEAR(frame.right, 0.5f * row.channelVolume / 255.0f, MIX_TOLERANCE) << "case " << playHandle - 10;
        // Stops every play of the sine, so the next row's Mix hears only its own play, starting
        // from frame 0.
        m_sound.StopSample(SINE, VornSoundInterface::PLAY_HANDLE_ALL);
        ++playHandle;
    }
}

// An int Volume and a missing Volume are both ignored, so the play still gets the full 1.0 rather
// than 0.
TEST_F(SoundPlaybackTest, VolumeEventsWithoutAFloatVolumeChangeNothing)
{
    NamedProperties wrongType;
    wrongType.Set("Volume", 0);
    VornEventSystem::GetInstance().FireEvent("SetMasterVolumeEvent", wrongType);
    NamedProperties none;
    VornEventSystem::GetInstance().FireEvent("SetSFXVolumeEvent", none);

    m_sound.PlaySample(SINE, 1, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(m_sound.GetSampleVolume(SINE, 1), 1.0f);
}

// A master volume change reaches only plays started afterwards: handle 3 gets 0.5 * 255 = 127.5,
// stored as 127, while handles 1 and 2 stay at 255.
TEST_F(SoundPlaybackTest, VolumeChangesReachOnlyLaterPlaysAndChangeVolumeSetsThePlaysOwnVolume)
{
    m_sound.PlaySample(SINE, 1, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    m_sound.PlaySample(SINE, 2, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    FireVolumeEvent("SetMasterVolumeEvent", 0.5f);
    EXPECT_FLOAT_EQ(m_sound.GetSampleVolume(SINE, 1), 1.0f);
    m_sound.PlaySample(SINE, 3, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(m_sound.GetSampleVolume(SINE, 3), 127 / 255.0f);

    // Handle 0: every play, the master volume not applied; the getter then reads the first play.
    m_sound.ChangeSampleVolume(SINE, 0, 0.2f, 0);
    for (int handle : {1, 2, 3}) {
        EXPECT_FLOAT_EQ(m_sound.GetSampleVolume(SINE, handle), 51 / 255.0f) << handle;
    }
    // A single handle can be changed on its own: 0.6 * 255 = 153, while handles 1 and 3 keep 51.
    m_sound.ChangeSampleVolume(SINE, 2, 0.6f, 0);
    EXPECT_FLOAT_EQ(m_sound.GetSampleVolume(SINE, 2), 153 / 255.0f);
    EXPECT_FLOAT_EQ(m_sound.GetSampleVolume(SINE, 0), 51 / 255.0f);
    // A handle with no play reads as 0.
    EXPECT_EQ(m_sound.GetSampleVolume(SINE, 7), 0.0f);
}

TEST_F(SoundPlaybackTest, PanRunsFromLeftToRightAndACentredStereoSampleKeepsItsImage)
{
    struct Case
    {
        int soundId;
        float pan;
        float left;
        float right;
    };
    // Frame 2 of the mono sine holds 0.5; the stereo sample holds 0.25 left and -0.5 right.
    const Case cases[] = {
        {SINE, 0.0f, 0.5f, 0.5f},                                     // 128
        {SINE, 1.0f, 0.0f, 0.5f},                                     // 255
        {SINE, -1.0f, 0.5f, 0.0f},                                    // 0
        {SINE, 0.5f, 0.5f * 63.0f / 127.0f, 0.5f},                    // 192
        {SINE, -0.5f, 0.5f, 0.25f},                                   // 64
        {SINE, 0.99f, 0.5f * 1.0f / 127.0f, 0.5f},                    // 128 + 126 (126.72 truncated)
        {STEREO, 0.0f, STEREO_LEFT, STEREO_RIGHT},                    // keeps its own left and right
        {STEREO, 1.0f, 0.0f, STEREO_RIGHT},                           // 255
        {STEREO, -0.25f, STEREO_LEFT, STEREO_RIGHT * 96.0f / 128.0f}, // 96
        {STEREO, -1.01f, STEREO_LEFT, 0.0f}, // 128 - 129 held at 0, not taken for the stereo pan
    };
    // The pan maps to a channel pan p of 128 + trunc(pan * 128), held to 0..255, as the row
    // comments show. For a mono play, left = 0.5 * (255 - p) / 127 above 128 and right = 0.5 * p /
    // 128 below it. For example, pan 0.5 gives p = 192, so left = 0.5 * 63 / 127 and right stays
    // 0.5.
    for (const Case& row : cases) {
        m_sound.PlaySample(row.soundId, 1, SOUND_LOOP_OFF, 1.0f, 1.0f, row.pan);
        StereoFrame frame = Mix(3)[2];
        EXPECT_NEAR(frame.left, row.left, MIX_TOLERANCE) << "sound " << row.soundId << " pan " << row.pan;
        EXPECT_NEAR(frame.right, row.right, MIX_TOLERANCE) << "sound " << row.soundId << " pan " << row.pan;
        // Stops the row's play, so the next row's play starts from frame 0.
        m_sound.StopSample(row.soundId, 1);
    }
}

// The frequency of a play is its speed times the speed scale in force when the play starts. At
// half speed, output frames fall halfway between sample frames and are interpolated: frame 1 of
// the output is SineValue(1) / 2.
TEST_F(SoundPlaybackTest, SpeedTimesTheSpeedScaleSetsTheFrequencyOfNewPlays)
{
    struct Case
    {
        float speed;
        float speedScale;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, {SineValue(0), SineValue(1), SineValue(2), SineValue(3)}},
        {2.0f, 1.0f, {SineValue(0), SineValue(2), SineValue(4), SineValue(6)}},
        {0.5f, 1.0f, {SineValue(0), SineValue(1) / 2, SineValue(1), (SineValue(1) + SineValue(2)) / 2}},
        {2.0f, 0.5f, {SineValue(0), SineValue(1), SineValue(2), SineValue(3)}},
    };
    for (const Case& row : cases) {
        // The scale is set before the play starts; the last row's 2.0 * 0.5 plays at normal speed.
        m_sound.SetSpeedScale(row.speedScale);
        m_sound.PlaySample(SINE, 1, SOUND_LOOP_OFF, 1.0f, row.speed, 0.0f);
        std::vector<StereoFrame> frames = Mix(4);
        for (size_t i = 0; i < row.expected.size(); ++i) {
            EXPECT_NEAR(frames[i].left, row.expected[i], MIX_TOLERANCE)
                << "speed " << row.speed << " scale " << row.speedScale << " frame " << i;
        }
        m_sound.StopSample(SINE, 1);
    }
}

// Panning the two plays fully right and fully left keeps each play on its own side of the mix.
TEST_F(SoundPlaybackTest, SampleSpeedRetunesEveryPlayAndSpeedScaleOnlyTheFirst)
{
    m_sound.PlaySample(SINE, 1, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 1.0f);  // right side only
    m_sound.PlaySample(SINE, 2, SOUND_LOOP_NORMAL, 1.0f, 1.0f, -1.0f); // left side only
    // Both plays advance to position 2.
    Mix(2);
    m_sound.SetSampleSpeed(SINE, 2.0f);
    std::vector<StereoFrame> frames = Mix(2); // from position 2: 2, 4
    EXPECT_NEAR(frames[0].left, SineValue(2), MIX_TOLERANCE);
    EXPECT_NEAR(frames[1].left, SineValue(4), MIX_TOLERANCE);
    EXPECT_NEAR(frames[1].right, SineValue(4), MIX_TOLERANCE);

    // Both plays have the same order key (-1); the first started is first.
    m_sound.SetSpeedScale(0.5f);
    frames = Mix(2); // from position 6: the first play by halves, the second still by twos
    // The right side is play 1 at half speed: it reads positions 6 and 6.5, so frame 1 averages
    // sine frames 6 and 7.
    EXPECT_NEAR(frames[1].right, (SineValue(6) + SineValue(7)) / 2, MIX_TOLERANCE);
    // The left side is play 2, still at double speed: it reads 6, then 8.
    EXPECT_NEAR(frames[1].left, SineValue(8), MIX_TOLERANCE);
}

// With a limit of 3, the fourth play takes over the channel of the oldest play, handle 1, and
// restarts it from frame 0 at the new play's volume.
TEST_F(SoundPlaybackTest, LimitReachedRestartsTheOldestPlayForTheNewHandle)
{
    m_sound.SetPlaybackLimit(SINE, 3);
    for (int handle = 1; handle <= 4; ++handle) {
        m_sound.PlaySample(SINE, handle, SOUND_LOOP_NORMAL, 0.3f, 1.0f, 0.0f);
        Mix(1);
    }
    EXPECT_EQ(GetPlayingCount(), 3);
    EXPECT_EQ(m_sound.GetSampleVolume(SINE, 1), 0.0f);              // its channel now belongs to handle 4
    EXPECT_FLOAT_EQ(m_sound.GetSampleVolume(SINE, 4), 76 / 255.0f); // 0.3 * 255 = 76.5
    // Handle 4 restarted at frame 0 one frame ago; handles 2 and 3 are at frames 3 and 2.
    EXPECT_NEAR(Mix(1)[0].left, (SineValue(1) + SineValue(3) + SineValue(2)) * 76 / 255.0f, MIX_TOLERANCE);

    // Stopping handle 4 frees only the channel it took over; handles 2 and 3 keep playing.
    m_sound.StopSample(SINE, 4);
    EXPECT_EQ(GetPlayingCount(), 2);
}

// Limits of 1 and 0 behave alike: a second play restarts the single channel from frame 0 under the
// new handle.
TEST_F(SoundPlaybackTest, LimitOfOneAndOfZeroRestartTheSinglePlayFromTheStart)
{
    for (unsigned char limit : {1, 0}) {
        m_sound.SetPlaybackLimit(SINE, limit);
        m_sound.PlaySample(SINE, 1, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
        // Three frames are mixed first, so the restart shows up as a return to frame 0.
        Mix(3);
        m_sound.PlaySample(SINE, 2, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
        EXPECT_EQ(GetPlayingCount(), 1) << "limit " << int(limit);
        std::vector<StereoFrame> frames = Mix(2);
        EXPECT_NEAR(frames[0].left, SineValue(0), MIX_TOLERANCE) << "limit " << int(limit);
        EXPECT_NEAR(frames[1].left, SineValue(1), MIX_TOLERANCE) << "limit " << int(limit);
        EXPECT_EQ(m_sound.GetSampleVolume(SINE, 1), 0.0f) << "limit " << int(limit);
        EXPECT_FLOAT_EQ(m_sound.GetSampleVolume(SINE, 2), 1.0f) << "limit " << int(limit);
        // Stops every play of the sine, so the next limit starts with no channel in use.
        m_sound.StopSample(SINE, VornSoundInterface::PLAY_HANDLE_ALL);
    }
}

// The restarted channel takes the effects volume 0.5: 0.5 * 255 = 127.5, stored as 127.
TEST_F(SoundPlaybackTest, RestartedPlayTakesItsCategoryVolumeToo)
{
    FireVolumeEvent("SetSFXVolumeEvent", 0.5f);
    m_sound.SetPlaybackLimit(SINE, 1);
    m_sound.PlaySample(SINE, 1, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    m_sound.PlaySample(SINE, 2, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(m_sound.GetSampleVolume(SINE, 2), 127 / 255.0f);
}

// Under a limit of 1 the ended play still holds the channel, yet the new play starts from frame 0
// and is heard: frame 2 gives 0.5.
TEST_F(SoundPlaybackTest, PlayAtTheLimitIsHeardWhenTheOldestPlayHasAlreadyEnded)
{
    m_sound.SetPlaybackLimit(SINE, 1);
    m_sound.PlaySample(SINE, 1, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    Mix(SINE_FRAMES + 10); // ended, but no frame has begun to take it off the list
    m_sound.PlaySample(SINE, 2, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(GetPlayingCount(), 1);
    EXPECT_NEAR(Mix(3)[2].left, 0.5f, MIX_TOLERANCE);
}

// With no limit set, plays beyond SOFTWARE_CHANNELS are refused with a single warning line, and
// the number of playing channels stops at SOFTWARE_CHANNELS.
TEST_F(SoundPlaybackTest, DefaultLimitLetsTheSoftwareChannelsRunOutFirst)
{
    m_console.Clear();
    for (int handle = 1; handle <= VornSoundBasic_SDL::SOFTWARE_CHANNELS + 1; ++handle) {
        m_sound.PlaySample(SINE, handle, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    }
    EXPECT_EQ(GetPlayingCount(), VornSoundBasic_SDL::SOFTWARE_CHANNELS);
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "WARNING: tried to play sound #1, but no free sound channels\n");
}

// BeginFrame removes an ended play only when it is at the head of its sample's list, and a looping
// play has order key -1, which puts it ahead of the one-shot.
TEST_F(SoundPlaybackTest, FrameTakesOffFinishedPlaysAtTheHeadOfEachList)
{
    // A looping play (order key -1) ahead of a play that ends (order key: 64 / 44100 s = 1 ms).
    m_sound.PlaySample(SINE, 1, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    m_sound.PlaySample(SINE, 2, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    m_sound.PlaySample(RAMP, 3, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    Mix(SINE_FRAMES * 2); // the sine's one-shot ends; the ramp (100 frames at 1000 Hz) does not

    m_sound.BeginFrame();
    EXPECT_FLOAT_EQ(m_sound.GetSampleVolume(SINE, 2), 1.0f); // ended, but behind a play that still sounds
    EXPECT_FLOAT_EQ(m_sound.GetSampleVolume(RAMP, 3), 1.0f);
    // Stopping the looping play leaves the ended one-shot at the head, so the next frame removes
    // it.
    m_sound.StopSample(SINE, 1);
    m_sound.BeginFrame();
    EXPECT_EQ(m_sound.GetSampleVolume(SINE, 2), 0.0f);

    // The ramp lasts 100 / 1000 s = 0.1 s, or 4410 output frames. The 128 frames mixed earlier
    // plus these 4500 pass its end.
    Mix(RAMP_FRAMES * 45);
    m_sound.BeginFrame();
    EXPECT_EQ(m_sound.GetSampleVolume(RAMP, 3), 0.0f);
}

// After Mix(2) both plays are at frame 2. PLAY_HANDLE_NONE pauses nothing, handle 2 pauses only
// the right-hand play, and PLAY_HANDLE_ALL pauses both.
TEST_F(SoundPlaybackTest, PausingActsOnOneHandleOnEveryPlayOrOnNothing)
{
    m_sound.PlaySample(SINE, 1, SOUND_LOOP_NORMAL, 1.0f, 1.0f, -1.0f); // left
    m_sound.PlaySample(SINE, 2, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 1.0f);  // right
    Mix(2);

    m_sound.PauseSample(SINE, VornSoundInterface::PLAY_HANDLE_NONE);
    StereoFrame frame = Mix(1)[0];
    EXPECT_NEAR(frame.left, SineValue(2), MIX_TOLERANCE);
    m_sound.PauseSample(SINE, 2);
    frame = Mix(1)[0];
    EXPECT_NEAR(frame.left, SineValue(3), MIX_TOLERANCE);
    EXPECT_EQ(frame.right, 0.0f);
    m_sound.PauseSample(SINE, VornSoundInterface::PLAY_HANDLE_ALL);
    frame = Mix(1)[0];
    EXPECT_EQ(frame.left, 0.0f);
    m_sound.UnpauseSample(SINE, VornSoundInterface::PLAY_HANDLE_ALL);
    frame = Mix(1)[0];
    EXPECT_NEAR(frame.left, SineValue(4), MIX_TOLERANCE);
    EXPECT_NEAR(frame.right, SineValue(3), MIX_TOLERANCE); // paused one frame longer

    // StopAll frees every channel, paused or playing.
    m_sound.StopAll();
    EXPECT_EQ(GetPlayingCount(), 0);
}

// PlaySamplePaused picks a handle itself and returns it, one higher with each call. Each play
// stays silent until that handle is unpaused; the second play is never unpaused, so frame 2 holds
// only the first play's 0.5.
TEST_F(SoundPlaybackTest, PausedPlayGetsTheNextHandleAndWaitsForItsUnpause)
{
    int first = m_sound.PlaySamplePaused(SINE, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    int second = m_sound.PlaySamplePaused(SINE, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(Mix(3)[2].left, 0.0f);
    m_sound.UnpauseSample(SINE, first);
    EXPECT_NEAR(Mix(3)[2].left, 0.5f, MIX_TOLERANCE);
}

// Positions are seconds at the sample's own rate: 0.05 s at 1000 Hz is frame 50. A handle with no
// play returns false.
TEST_F(SoundPlaybackTest, PlaybackPositionIsSecondsAtTheSamplesOwnRate)
{
    m_sound.PlaySample(RAMP, 4, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(m_sound.SetSamplePlaybackPosition(RAMP, 4, 0.05)); // 1000 Hz: frame 50
    EXPECT_NEAR(Mix(1)[0].left, RampValue(50), MIX_TOLERANCE);
    EXPECT_FALSE(m_sound.SetSamplePlaybackPosition(RAMP, 5, 0.05));
}

// With nothing playing the spectrum reads its floor of 0.1.
TEST_F(SoundPlaybackTest, SpectrumGivesTheLoudestLowValueAndAtLeastATenth)
{
    EXPECT_FLOAT_EQ(m_sound.GetSpectrum(0), 0.1f);
    // Ten cycles in 1024 frames at 44100 Hz fall on the spectrum's value 10 (430 Hz).
    m_folder.AddFile("data/Sounds/Tone.wav",
                     MakeWaveFileBytes(44100, 1, MakeSineSamples(1024, 16384.0, 10.0 / 1024.0)));
    m_sound.RegisterSample(9, "Sounds/Tone", true);
    m_sound.PlaySample(9, 1, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    // Mixes 2000 frames so the tone has passed through the mixer before the spectrum is read.
    Mix(2000);
    // The tone's amplitude 16384 / 32768 = 0.5 is what the spectrum reports.
    EXPECT_NEAR(m_sound.GetSpectrum(0), 0.5f, 1e-3f);
}

// Streams: registration, plays, volume, length and position.
#include "SoundModuleFixture.h"

#include <limits>

namespace {

// The identifier under which the stream tests register Ramp.wav, a 0.1 s file played at its own
// 1000 Hz rate.
constexpr int RAMP_STREAM = 20;

} // namespace

// Each row registers the next identifier, from 1 to 4, under a path written with mixed letter case
// or backslashes; each path must still open and report its length.
TEST_F(SoundModuleTest, StreamsOpenByTheirPathWhateverItsLetterCaseAndGiveTheirLengthInSeconds)
{
    struct Case
    {
        const char* path;
        float seconds;
    };
    // Each length is a frame count over a sample rate; for example, 2674 / 44100 gives about
    // 0.0606 s for the chime.
    const Case cases[] = {
        {"DATA/sounds/ramp.WAV", 0.1f},
        {"data/Sounds/Chime.ogg", 2674 / 44100.0f},
        {"data\\Sounds\\Bell.aif", 155944 / 44100.0f},
        // The MP3's header estimates its length (see tests/data/sounds/real/README.md).
        {"data/Sounds/Mail.mp3", 63702 / 48000.0f},
    };
    int streamId = 1;
    for (const Case& row : cases) {
        m_sound.RegisterStream(streamId, row.path, SOUND_LOOP_OFF, 1);
        EXPECT_FLOAT_EQ(m_sound.GetStreamLength(streamId), row.seconds) << row.path;
        ++streamId;
    }
    // The four registrations write exactly two console lines in all.
    EXPECT_TRUE(m_console.lines.size() == 2u) << GetConsoleText();

    // A missing file warns when it is registered and leaves nothing under 9, so the play after it
    // warns again and starts nothing.
    m_sound.RegisterStream(9, "data/Sounds/Missing.ogg", SOUND_LOOP_OFF, 1);
    EXPECT_TRUE(m_console.Contains("WARNING: could not load streaming sound data/Sounds/Missing.ogg.\n"));
    m_sound.PlayStream(9, 0, 1.0f, 0);
    EXPECT_TRUE(m_console.Contains("PlayStream: No stream for streamID: 9\n"));
    EXPECT_EQ(GetPlayingCount(), 0);
}

TEST_F(SoundModuleTest, StreamPlaySoundsAtMasterTimesLevelTimesMusicVolume)
{
    m_sound.RegisterStream(RAMP_STREAM, "data/Sounds/Ramp.wav", SOUND_LOOP_OFF, 1);
    FireVolumeEvent("SetMasterVolumeEvent", 0.5f);
    FireVolumeEvent("SetMusicVolumeEvent", 0.5f);
    FireVolumeEvent("SetSFXVolumeEvent", 0.25f);

    // The master volume 0.5 times the music volume 0.5 gives 0.25 at level 1, which the stored
    // volume truncates to 63 / 255; at level 0.5 it is 0.125 * 255 = 31.875, which truncates to
    // 31.
    m_sound.PlayStream(RAMP_STREAM, 7, 1.0f, 0);
    EXPECT_FLOAT_EQ(m_sound.GetStreamVolume(RAMP_STREAM, 7), 63 / 255.0f); // 0.25 * 255 = 63.75
    m_sound.PlayStream(RAMP_STREAM, 8, 0.5f, 0);
    EXPECT_FLOAT_EQ(m_sound.GetStreamVolume(RAMP_STREAM, 8), 31 / 255.0f);
    m_sound.PlayStream(RAMP_STREAM, 9, std::numeric_limits<float>::quiet_NaN(), 0);
    EXPECT_FLOAT_EQ(m_sound.GetStreamVolume(RAMP_STREAM, 9), 63 / 255.0f); // a level that is no number counts 1

    // Handle 0 reaches the play started under handle 8, and the new value is stored as given
    // (1.0), not scaled by the master and music volumes.
    m_sound.ChangeStreamVolume(RAMP_STREAM, 0, 1.0f);
    EXPECT_FLOAT_EQ(m_sound.GetStreamVolume(RAMP_STREAM, 8), 1.0f);
}

TEST_F(SoundModuleTest, StreamPositionIsSecondsAtTheStreamsOwnRate)
{
    m_sound.RegisterStream(RAMP_STREAM, "data/Sounds/Ramp.wav", SOUND_LOOP_OFF, 1);
    // A sample of another rate under the same identifier must not lend the stream its rate.
    m_sound.RegisterSample(RAMP_STREAM, "Sounds/Sine", true);
    m_sound.PlayStream(RAMP_STREAM, 3, 1.0f, 0);
    // Read at the stream's 1000 Hz, 0.05 s is frame 50; the first mixed frame must carry that ramp
    // value.
    EXPECT_TRUE(m_sound.SetStreamPlaybackPosition(RAMP_STREAM, 3, 0.05)); // frame 50 at 1000 Hz
    EXPECT_NEAR(Mix(1)[0].left, RampValue(50), MIX_TOLERANCE);
    // No play exists under handle 4, so the seek reports false.
    EXPECT_FALSE(m_sound.SetStreamPlaybackPosition(RAMP_STREAM, 4, 0.05));
}

TEST_F(SoundModuleTest, PausedStreamPlayWaitsForItsUnpauseAndPlaysToItsEnd)
{
    m_sound.RegisterStream(RAMP_STREAM, "data/Sounds/Ramp.wav", SOUND_LOOP_OFF, 1);
    // The paused play's handle comes back from the call and is the one unpaused below.
    int handle = m_sound.PlayStreamPaused(RAMP_STREAM, 0, 1.0f);
    // While the play is paused, even the 100th mixed frame stays silent.
    EXPECT_EQ(Mix(100)[99].left, 0.0f);
    m_sound.UnpauseStream(RAMP_STREAM, handle);
    // 1000 Hz at 44100 Hz: position 1000 / 44100 per frame; 441 frames reach frame 10 exactly.
    EXPECT_NEAR(Mix(442)[441].left, RampValue(10), MIX_TOLERANCE);
    // PLAY_HANDLE_ALL pauses every play of the stream at once.
    m_sound.PauseStream(RAMP_STREAM, VornSoundInterface::PLAY_HANDLE_ALL);
    EXPECT_EQ(Mix(10)[9].left, 0.0f);
    m_sound.UnpauseStream(RAMP_STREAM, VornSoundInterface::PLAY_HANDLE_ALL);
    // At about 44.1 output frames per ramp frame, 45 times the ramp's frame count mixes past its
    // end, and a play that does not loop then stops.
    Mix(RAMP_FRAMES * 45);
    EXPECT_EQ(GetPlayingCount(), 0);

    m_sound.PlayStream(RAMP_STREAM, 5, 1.0f, 0);
    // Stopping by handle ends the play at once, with no mixing in between.
    m_sound.StopStream(RAMP_STREAM, 5);
    EXPECT_EQ(GetPlayingCount(), 0);
}

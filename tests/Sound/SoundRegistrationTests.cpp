// Starting the module, finding and decoding sample files, streams, unregistering and the warnings of
// unknown identifiers.
#include "SoundModuleFixture.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Files/VornPath.h"

#include "support/VornFailure.h"

// Startup prints a starting and a finished line. A second Startup, on this module or on another
// instance, fails while one is running. After Shutdown a new instance may start.
TEST_F(SoundModuleTest, StartsOnceAndAnnouncesStartAndShutdown)
{
    EXPECT_TRUE(m_console.Contains("::: Initialization : VornSoundBasic_SDL (starting)\n"));
    EXPECT_TRUE(m_console.Contains("::: Initialization : VornSoundBasic_SDL (finished)\n"));
    EXPECT_TRUE(m_sound.CheckError());

    const std::string twice = "VornSoundBasic_SDL was initialized twice; either a second one was started or Startup() "
                              "was called on an already-running system.";
    VornException again = CatchVornFailure([this] { m_sound.Startup(); });
    EXPECT_EQ(again.m_caption, "VornSoundBasic_SDL::Startup");
    EXPECT_EQ(again.m_message, twice + ConditionLine("!s_isInitialized"));
    // The refusal holds across instances, not only for the object already started.
    VornSoundBasic_SDL second(AUDIO_OUTPUT_NONE);
    EXPECT_EQ(CatchVornFailure([&second] { second.Startup(); }).m_message, twice + ConditionLine("!s_isInitialized"));

    m_sound.Shutdown();
    EXPECT_TRUE(m_console.Contains("::: Shutdown : VornSoundBasic_SDL (starting)\n"));
    EXPECT_TRUE(m_console.Contains("::: Shutdown : VornSoundBasic_SDL (finished)\n"));
    // Once shut down, another module may start.
    VornSoundBasic_SDL third(AUDIO_OUTPUT_NONE);
    third.Startup();
    EXPECT_TRUE(third.IsActive());
    third.Shutdown();
    // m_sound is started again so that the fixture's TearDown has a running module to shut down.
    m_sound.Startup();
}

// Each name resolves under the data folder, whatever its letter case, and the file is decoded to
// learn its rate and frame count.
TEST_F(SoundModuleTest, FindsSampleFilesUnderDataWhateverTheLetterCaseAndPrefersOggThenMp3ThenWavThenAif)
{
    struct Case
    {
        const char* name;
        int frequency;
        int length;
    };
    // "Data/" reaches the folder "data"; the other parts of the name are matched without regard to case too.
    const Case cases[] = {
        {"Sounds/Sine", 44100, SINE_FRAMES}, {"sounds/RAMP", RAMP_RATE, RAMP_FRAMES}, {"Sounds/Chime", 44100, 2674},
        {"Sounds/Drum", 16000, 2064},        {"Sounds/Mail", 48000, 55296},           {"Sounds/Bell", 44100, 155944},
    };
    // Each row registers under a new identifier, so no row replaces an earlier one.
    int soundId = 1;
    for (const Case& row : cases) {
        m_sound.RegisterSample(soundId, row.name, true);
        EXPECT_EQ(m_sound.GetSampleDefaultFrequency(soundId), row.frequency) << row.name;
        EXPECT_EQ(m_sound.GetSampleLength(soundId), row.length) << row.name;
        // The length in seconds is frames over rate: for the sine, 64 / 44100.
        EXPECT_FLOAT_EQ(m_sound.GetSampleLengthSeconds(soundId), static_cast<float>(row.length) / row.frequency)
            << row.name;
        // Every sample starts with a default volume of 255.
        EXPECT_EQ(m_sound.GetSampleDefaultVolume(soundId), 255) << row.name;
        ++soundId;
    }
    EXPECT_FALSE(m_console.Contains("ERROR"));

    // With an OGG and a WAV of one name the OGG wins.
    m_folder.AddFile("data/Sounds/Both.wav", ReadWholeFile("data/Sounds/Sine.wav"));
    m_folder.AddFile("data/Sounds/Both.ogg", ReadWholeFile("data/Sounds/Chime.ogg"));
    m_sound.RegisterSample(50, "Sounds/Both", true);
    // 2674 is the chime's length, not the sine's 64, which shows the OGG file was chosen.
    EXPECT_EQ(m_sound.GetSampleLength(50), 2674);
}

// A missing file gives one red error line at registration and a length of 0. Playing the sample
// then fails with an exception, and no channel starts.
TEST_F(SoundModuleTest, MissingSampleFileIsReportedOnceAndEveryPlayOfItFails)
{
    m_console.Clear();
    m_sound.RegisterSample(5, "Sounds/Nothing", true);
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines.back().text, "VornSoundBasic_SDL::RegisterSample: ERROR: Cannot find audio file "
                                           "Sounds/Nothing[.ogg|.mp3|.wav|.aif].\n");
    EXPECT_TRUE(m_console.lines.back().hasColor);
    EXPECT_EQ(m_console.lines.back().color.r, 255);
    EXPECT_EQ(m_sound.GetSampleLength(5), 0);

    VornException failure = CatchVornFailure([this] { m_sound.PlaySample(5, 0, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f); });
    EXPECT_EQ(failure.m_caption, "Sound System Error");
    EXPECT_EQ(failure.m_message, "Error: VornSoundBasic_SDL::_PlaySample() failed since si.sample was NULL for sound "
                                 "\"Sounds/Nothing\"" +
                                     ConditionLine("fmodSample"));
    EXPECT_EQ(GetPlayingCount(), 0);
}

// A file that is found but does not decode fails at registration. The message names the path under
// "Data/", and the same path is printed to the console.
TEST_F(SoundModuleTest, SampleFileThatDoesNotDecodeEndsTheProgramWithItsPath)
{
    m_folder.AddFile("data/Sounds/Broken.wav", "RIFF but not a sound at all");
    VornException failure = CatchVornFailure([this] { m_sound.RegisterSample(6, "Sounds/Broken", true); });
    EXPECT_EQ(failure.m_caption, "VornSoundBasic_SDL::RegisterSample");
    EXPECT_EQ(failure.m_message, "FMOD failed to load the sound data in file Data/Sounds/Broken.wav\n");
    EXPECT_TRUE(m_console.Contains("VornSoundBasic_SDL::RegisterSample: FMOD Unable to load sound "
                                   "Data/Sounds/Broken.wav\n"));
}

// Registering an identifier again stops its plays and takes the new file's rate. UnregisterAll
// stops every play and forgets every sample, so the length reads 0.
TEST_F(SoundModuleTest, RegisteringAgainReplacesTheSoundAndStopsItsPlays)
{
    m_sound.RegisterSample(1, "Sounds/Sine", true);
    m_sound.PlaySample(1, 0, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(GetPlayingCount(), 1);
    m_sound.RegisterSample(1, "Sounds/Ramp", true);
    EXPECT_EQ(GetPlayingCount(), 0);
    EXPECT_EQ(m_sound.GetSampleDefaultFrequency(1), RAMP_RATE);

    m_sound.PlaySample(1, 0, SOUND_LOOP_NORMAL, 1.0f, 1.0f, 0.0f);
    m_sound.UnregisterAll();
    EXPECT_EQ(GetPlayingCount(), 0);
    EXPECT_EQ(m_sound.GetSampleLength(1), 0);
}

// Each action on the unknown identifier 99 prints exactly the one line in its row. Only the
// PlayStream line is coloured.
TEST_F(SoundModuleTest, UnknownIdentifiersGiveTheirWarningsAndChangeNothing)
{
    struct Case
    {
        void (*action)(VornSoundBasic_SDL& sound);
        const char* warning;
        bool isRed;
    };
    const Case cases[] = {
        {[](VornSoundBasic_SDL& s) { s.PlaySample(99, 0, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f); },
         "WARNING: tried to play non-existent sound #99\n", false},
        {[](VornSoundBasic_SDL& s) { s.UnregisterSample(99); }, "WARNING: tried to unregister non-existent sound #99\n",
         false},
        {[](VornSoundBasic_SDL& s) { s.UnregisterStream(99); },
         "WARNING: tried to unregister non-existent streaming sound #99\n", false},
        {[](VornSoundBasic_SDL& s) { s.PauseSample(99, 1); }, "WARNING: tried to pause non-existent sound #99\n",
         false},
        {[](VornSoundBasic_SDL& s) { s.UnpauseSample(99, 1); }, "WARNING: tried to pause non-existent sound #99\n",
         false},
        {[](VornSoundBasic_SDL& s) { s.PauseStream(99, 1); }, "WARNING: tried to pause non-existent stream #99\n",
         false},
        {[](VornSoundBasic_SDL& s) { s.UnpauseStream(99, 1); }, "WARNING: tried to pause non-existent sound #99\n",
         false},
        {[](VornSoundBasic_SDL& s) { s.SetPlaybackLimit(99, 3); },
         "WARNING: tried to set playback limit for non-existent sound #99\n", false},
        {[](VornSoundBasic_SDL& s) { s.PlayStream(99, 0, 1.0f, 0); }, "PlayStream: No stream for streamID: 99\n", true},
    };
    // The console is cleared before each action, so exactly one line is expected from it.
    for (const Case& row : cases) {
        m_console.Clear();
        row.action(m_sound);
        ASSERT_EQ(m_console.lines.size(), 1u) << row.warning;
        EXPECT_EQ(m_console.lines[0].text, row.warning);
        EXPECT_EQ(m_console.lines[0].hasColor, row.isRed) << row.warning;
    }
    // Stopping, volumes and queries of unknown identifiers say nothing.
    m_console.Clear();
    // These calls on an unknown identifier are silent: the getters return 0 and setting a position
    // returns false.
    m_sound.StopSample(99, -2);
    m_sound.StopStream(99, -2);
    m_sound.ChangeSampleVolume(99, 0, 0.5f, 0);
    EXPECT_EQ(m_sound.GetSampleVolume(99, 0), 0.0f);
    EXPECT_EQ(m_sound.GetStreamLength(99), 0.0f);
    EXPECT_FALSE(m_sound.SetSamplePlaybackPosition(99, 1, 0.5));
    EXPECT_TRUE(m_console.lines.empty());

    // Unlike the silent calls above, changing the volume of an unknown stream fails with an
    // exception.
    VornException failure = CatchVornFailure([this] { m_sound.ChangeStreamVolume(99, 0, 0.5f); });
    EXPECT_EQ(failure.m_caption, "Sound System Error");
    EXPECT_EQ(failure.m_message,
              "ERROR: VornSoundBasic_SDL::ChangeStreamVolume() : GetStreamInfoFromID() failed for streamID=99" +
                  ConditionLine("si != NULL"));
}

// Banks are not supported: LoadBank returns -1, the bank queries return false, and each call
// prints its own line along with an error caption.
TEST_F(SoundModuleTest, SoundBanksAreReportedAsUnsupported)
{
    EXPECT_EQ(m_sound.LoadBank(VornPath(PATH_KIND_DATA, "Banks/Music.bank"), 0), -1);
    EXPECT_FALSE(m_sound.IsBankFullyLoaded(4));
    EXPECT_FALSE(m_sound.UnloadBank(4));
    EXPECT_TRUE(m_console.Contains("LoadBank is unsupported (path was: data/Banks/Music.bank)\n"));
    EXPECT_TRUE(m_console.Contains("IsBankFullyLoaded is unsupported (bank handle was 4)\n"));
    EXPECT_TRUE(m_console.Contains("UnloadBank is unsupported (bank handle was 4)\n"));
    EXPECT_TRUE(m_console.Contains("VornSoundBasic SDL Error"));
}

// Before Startup the module has no mixer and reports a spectrum of 0, not the 0.1 floor it gives
// once started, and calls on it do nothing. After Shutdown it has no mixer again.
TEST(VornSoundBasic_SDL, InertBeforeStartupAndAfterShutdown)
{
    VornSoundBasic_SDL sound(AUDIO_OUTPUT_NONE);
    sound.RegisterSample(1, "Sounds/Sine", true);
    sound.PlaySample(1, 0, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    sound.BeginFrame();
    sound.EndFrame();
    EXPECT_EQ(sound.GetSpectrum(0), 0.0f);
    EXPECT_EQ(sound.GetMixer(), nullptr);
    EXPECT_EQ(sound.GetSampleLength(1), 0);

    sound.Startup();
    sound.Shutdown();
    sound.PlaySample(1, 0, SOUND_LOOP_OFF, 1.0f, 1.0f, 0.0f);
    sound.StopAll();
    EXPECT_EQ(sound.GetMixer(), nullptr);
}

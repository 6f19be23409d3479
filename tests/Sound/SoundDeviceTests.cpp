// The module on a real output: a sound device, or SDL's dummy driver where there is none (as on CI). The
// output thread mixes while the module plays and takes off ended plays.
#include "Platform/PlatformTime.h"
#include "Sound/VornSoundBasic_SDL.h"

#include "support/ConsoleCapture.h"
#include "support/EnvironmentVariableForTest.h"
#include "support/TemporaryFolder.h"
#include "support/WaveFileWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// What the process writes to its standard error, the libraries' own writes included, from construction to
// Finish.
class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = dup(STDERR_FILENO);
        if (m_file && m_saved >= 0) {
            dup2(fileno(m_file), STDERR_FILENO);
        }
    }
    ~StandardErrorCapture() { Finish(); }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    std::string Finish()
    {
        std::string text;
        if (!m_file) {
            return text;
        }
        std::fflush(stderr);
        if (m_saved >= 0) {
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
        }
        std::rewind(m_file);
        for (int c = std::fgetc(m_file); c != EOF; c = std::fgetc(m_file)) {
            text += static_cast<char>(c);
        }
        std::fclose(m_file);
        m_file = nullptr;
        return text;
    }

private:
    std::FILE* m_file = nullptr;
    int m_saved = -1;
};

} // namespace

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

// SDL made to try ALSA on a card that does not exist: the library's own complaint stays off standard error,
// the module says in one line of its own that sound is off, and plays still run on SDL's dummy driver.
TEST(VornSoundBasic_SDL, WithoutASoundDeviceSaysOnceThatSoundIsOffAndTheAudioLibraryStaysQuiet)
{
    ConsoleCapture console;
    EnvironmentVariableForTest driver("SDL_AUDIODRIVER", "alsa");
    EnvironmentVariableForTest device("AUDIODEV", "hw:NoSuchCard");
    VornSoundBasic_SDL sound;

    StandardErrorCapture standardError;
    sound.Startup();
    const std::string errorText = standardError.Finish();

    EXPECT_TRUE(sound.IsActive());
    EXPECT_EQ(errorText.find("ALSA lib"), std::string::npos) << errorText;
    const auto soundOff =
        std::count_if(console.lines.begin(), console.lines.end(), [](const CapturedConsoleLine& line) {
            return line.text == "VornSoundBasic_SDL: no sound device was found; sound is off.\n";
        });
    EXPECT_EQ(soundOff, 1) << console.GetAllText();
    sound.Shutdown();
}

#pragma once
// A started sound module without an output device, in a working folder of its own whose "data/Sounds"
// holds sounds the tests wrote and copies of the real files. Nothing mixes until the test mixes.
#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Time/VornTimeSystem.h"
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Sound/VornSoundBasic_SDL.h"

#include "support/ConsoleCapture.h"
#include "support/FileBytes.h"
#include "support/ManualTimeSystem.h"
#include "support/TemporaryFolder.h"
#include "support/WaveFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

struct StereoFrame
{
    float left;
    float right;
};

// "Sounds/Sine": 44100 Hz mono, 64 frames of a sine with amplitude 16384 and a period of 8 frames, so frame
// k holds round(16384 sin(k pi / 4)) / 32768: 0, 0.35355, 0.5, 0.35355, 0, -0.35355, -0.5, -0.35355, ...
constexpr int SINE_FRAMES = 64;
inline float SineValue(int frame)
{
    return static_cast<float>(std::lround(16384.0 * std::sin(frame * std::numbers::pi / 4.0))) / 32768.0f;
}

// "Sounds/Ramp": 1000 Hz mono, 100 frames; frame k holds 100 k / 32768, so a value tells the position.
constexpr int RAMP_RATE = 1000;
constexpr int RAMP_FRAMES = 100;
inline float RampValue(int frame)
{
    return static_cast<float>(frame * 100) / 32768.0f;
}

// Mixed values match the values worked out by hand to within this.
constexpr float MIX_TOLERANCE = 1e-6f;

// "Sounds/Stereo": 44100 Hz stereo, 64 frames of 0.25 on the left and -0.5 on the right.
constexpr float STEREO_LEFT = 0.25f;
constexpr float STEREO_RIGHT = -0.5f;

inline std::string GetRealSoundPath(const std::string& name)
{
    const char* dataFolder = std::getenv("VORN_TEST_DATA_DIR");
    return std::filesystem::absolute(std::string(dataFolder ? dataFolder : "data") + "/sounds/real/" + name).string();
}

// Sets a volume (master, music or sound effects) through its event.
inline void FireVolumeEvent(const char* eventName, float volume)
{
    NamedProperties args;
    args.Set("Volume", volume);
    VornEventSystem::GetInstance().FireEvent(eventName, args);
}

class SoundModuleTest : public testing::Test
{
protected:
    SoundModuleTest() : m_workingFolder(MakeDataFolder(m_folder)) {}

    void SetUp() override
    {
        m_sound.SetTimeSystem(&m_time);
        m_sound.Startup();
        ASSERT_TRUE(m_sound.IsActive());
    }
    void TearDown() override { m_sound.Shutdown(); }

    std::vector<StereoFrame> Mix(int frameCount)
    {
        std::vector<float> buffer(static_cast<size_t>(frameCount) * 2);
        m_sound.GetMixer()->MixFrames(buffer.data(), frameCount);
        std::vector<StereoFrame> frames;
        for (int frame = 0; frame < frameCount; ++frame) {
            frames.push_back({buffer[frame * 2], buffer[frame * 2 + 1]});
        }
        return frames;
    }

    int GetPlayingCount() { return m_sound.GetMixer()->GetPlayingChannelCount(); }

    // Every printed line's text, in order, one string.
    std::string GetConsoleText() const { return m_console.GetAllText(); }

    static const std::string& MakeDataFolder(const TemporaryFolder& folder)
    {
        std::vector<int16_t> sine;
        for (int frame = 0; frame < SINE_FRAMES; ++frame) {
            sine.push_back(static_cast<int16_t>(std::lround(SineValue(frame) * 32768.0f)));
        }
        std::vector<int16_t> ramp;
        for (int frame = 0; frame < RAMP_FRAMES; ++frame) {
            ramp.push_back(static_cast<int16_t>(frame * 100));
        }
        std::vector<int16_t> stereo;
        for (int frame = 0; frame < 64; ++frame) {
            stereo.insert(stereo.end(), {8192, -16384});
        }
        folder.AddFile("data/Sounds/Sine.wav", MakeWaveFileBytes(44100, 1, sine));
        folder.AddFile("data/Sounds/Ramp.wav", MakeWaveFileBytes(RAMP_RATE, 1, ramp));
        folder.AddFile("data/Sounds/Stereo.wav", MakeWaveFileBytes(44100, 2, stereo));
        folder.AddFile("data/Sounds/Chime.ogg", ReadWholeFile(GetRealSoundPath("dialog-information.oga")));
        folder.AddFile("data/Sounds/Drum.wav", ReadWholeFile(GetRealSoundPath("percussion-12.wav")));
        folder.AddFile("data/Sounds/Mail.mp3", ReadWholeFile(GetRealSoundPath("newmail-notifier.mp3")));
        folder.AddFile("data/Sounds/Bell.aif", ReadWholeFile(GetRealSoundPath("bell.aiff")));
        return folder.GetPath();
    }

    ConsoleCapture m_console;
    TemporaryFolder m_folder;
    WorkingFolderChange m_workingFolder;
    ManualTimeSystem m_time;
    VornSoundBasic_SDL m_sound{AUDIO_OUTPUT_NONE};
};

#pragma once
// Our software audio system: sounds decoded by libsndfile (PlatformAudioSample, PlatformAudioStream), mixed
// into stereo by PlatformAudioMixer and heard through an SDL audio device (PlatformAudioDevice). The sound
// module owns one PlatformAudio; Init makes the mixer and opens the device, Close closes both.
//
// Where no sound device can be opened, SDL's dummy driver pulls the mix in real time and throws it away, so
// plays still start, advance and end. With a device, streams are decoded ahead on the mixer's decoder
// threads, so the output thread only mixes. AUDIO_OUTPUT_NONE opens no device at all: the owner calls
// PlatformAudioMixer::MixFrames itself (tests do), and streams are decoded as the mix reaches them.
#include <memory>
#include <string>

class PlatformAudioDevice;
class PlatformAudioMixer;

// How a channel plays past the end of its sound. The numbers are the ones the engine's callers pass.
enum PlatformAudioLoopMode
{
    AUDIO_LOOP_OFF = 1,    // stops at the end
    AUDIO_LOOP_NORMAL = 2, // goes on from the start
    AUDIO_LOOP_BIDI = 4    // turns round at either end
};

// Channel volumes run from 0 to 255, pans from 0 (left) through 128 (centre) to 255 (right).
constexpr int AUDIO_MAX_VOLUME = 255;
constexpr int AUDIO_PAN_LEFT = 0;
constexpr int AUDIO_PAN_CENTER = 128;
constexpr int AUDIO_PAN_RIGHT = 255;
// A pan that keeps a stereo sound's own left and right.
constexpr int AUDIO_PAN_STEREO = -1;
// What playing returns when every channel is busy.
constexpr int AUDIO_NO_CHANNEL = -1;
// Values GetSpectrum gives: the mix's spectrum from 0 Hz up to half the mixing rate.
constexpr int AUDIO_SPECTRUM_SIZE = 512;

enum PlatformAudioOutput
{
    AUDIO_OUTPUT_DEVICE, // a sound device, or SDL's dummy driver when there is none
    AUDIO_OUTPUT_NONE    // no device: whoever owns the mixer calls MixFrames
};

enum PlatformAudioError
{
    AUDIO_ERROR_NONE,
    AUDIO_ERROR_BAD_SETTINGS, // a mixing rate or channel count the mixer cannot use
    AUDIO_ERROR_NO_OUTPUT,    // not even SDL's dummy driver could be opened
    AUDIO_ERROR_NOT_INITIALIZED
};

class PlatformAudio
{
public:
    PlatformAudio();
    PlatformAudio(const PlatformAudio&) = delete;
    PlatformAudio& operator=(const PlatformAudio&) = delete;
    ~PlatformAudio();

    // Makes the mixer with the rate and the number of channels and starts the output. False, with
    // GetLastError telling why, when it cannot; then nothing is open.
    bool Init(int mixRate, int channelCount, PlatformAudioOutput output);
    // Stops the output first, so nothing mixes while the mixer goes away.
    void Close();

    bool IsInitialized() const { return m_mixer != nullptr; }
    PlatformAudioError GetLastError() const { return m_lastError; }
    // The SDL driver that pulls the mix ("dummy" without a sound device); "" without a device.
    std::string GetOutputDriverName() const;
    // False on SDL's dummy driver and with AUDIO_OUTPUT_NONE: nothing is heard.
    bool HasSoundDevice() const;

    // Valid between a successful Init and Close.
    PlatformAudioMixer& GetMixer() { return *m_mixer; }

private:
    PlatformAudioError m_lastError = AUDIO_ERROR_NOT_INITIALIZED;
    std::unique_ptr<PlatformAudioMixer> m_mixer;
    std::unique_ptr<PlatformAudioDevice> m_device;
};

#include "Platform/Audio/PlatformAudioDevice.h"

#include "Platform/Audio/PlatformAudioMixer.h"

#include <SDL.h>

namespace {

constexpr const char* FALLBACK_DRIVER = "dummy";
constexpr int OUTPUT_CHANNELS = 2;
// Frames per callback: about 23 ms at 44.1 kHz.
constexpr Uint16 BUFFER_FRAMES = 1024;

} // namespace

PlatformAudioDevice::~PlatformAudioDevice()
{
    Close();
}

bool PlatformAudioDevice::Open(PlatformAudioMixer& mixer)
{
    Close();
    return OpenWithDriver(nullptr, mixer) || OpenWithDriver(FALLBACK_DRIVER, mixer);
}

void PlatformAudioDevice::Close()
{
    if (!IsOpen()) {
        return;
    }
    SDL_CloseAudioDevice(m_deviceId);
    SDL_AudioQuit();
    m_deviceId = 0;
    m_driverName.clear();
}

// A null driver name lets SDL choose (SDL_AUDIODRIVER first, then every driver it has, in its order).
bool PlatformAudioDevice::OpenWithDriver(const char* driverName, PlatformAudioMixer& mixer)
{
    if (SDL_AudioInit(driverName) != 0) {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.GetMixRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = OUTPUT_CHANNELS;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &PlatformAudioDevice::FillAudioBuffer;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts whatever the device really takes from this format.
    m_deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_deviceId == 0) {
        SDL_AudioQuit();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    m_driverName = driver ? driver : "";
    SDL_PauseAudioDevice(m_deviceId, 0);
    return true;
}

void PlatformAudioDevice::FillAudioBuffer(void* mixer, uint8_t* buffer, int byteCount)
{
    int frameCount = byteCount / static_cast<int>(OUTPUT_CHANNELS * sizeof(float));
    static_cast<PlatformAudioMixer*>(mixer)->MixFrames(reinterpret_cast<float*>(buffer), frameCount);
}

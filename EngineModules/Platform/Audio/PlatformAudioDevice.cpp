#include "Platform/Audio/PlatformAudioDevice.h"

#include "Platform/Audio/PlatformAudioMixer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <vector>

namespace {

constexpr const char* FALLBACK_DRIVER = "dummy";
// The name SDL's ALSA driver loads the library by, so both reach the one copy of it.
constexpr const char* ALSA_LIBRARY = "libasound.so.2";
constexpr int OUTPUT_CHANNELS = 2;
// Frames per callback: about 23 ms at 44.1 kHz.
constexpr Uint16 BUFFER_FRAMES = 1024;

// The one SDL device and the mixers it plays. The audio thread reads the list while SDL holds the device's
// lock; the owners change it only under that lock.
struct SharedOutput
{
    SDL_AudioDeviceID deviceId = 0;
    std::string driverName;
    int mixRate = 0;
    std::vector<PlatformAudioMixer*> mixers;
    std::vector<float> mixerFrames; // one mixer's part while several are summed
};

// Never destroyed: a program that ends on a failure leaves its modules, and the audio thread may still
// mix when the process's static objects go.
SharedOutput& GetSharedOutput()
{
    static auto* output = new SharedOutput;
    return *output;
}

// One mixer writes straight into SDL's buffer; several are summed and clamped as one mixer clamps its own.
void FillAudioBuffer(void* userData, uint8_t* buffer, int byteCount)
{
    SharedOutput& output = *static_cast<SharedOutput*>(userData);
    auto* frames = reinterpret_cast<float*>(buffer);
    int frameCount = byteCount / static_cast<int>(OUTPUT_CHANNELS * sizeof(float));
    size_t valueCount = static_cast<size_t>(frameCount) * OUTPUT_CHANNELS;
    if (output.mixers.size() == 1) {
        output.mixers.front()->MixFrames(frames, frameCount);
        return;
    }
    std::fill(frames, frames + valueCount, 0.0f);
    output.mixerFrames.resize(valueCount);
    for (PlatformAudioMixer* mixer : output.mixers) {
        mixer->MixFrames(output.mixerFrames.data(), frameCount);
        for (size_t i = 0; i < valueCount; ++i) {
            frames[i] = std::clamp(frames[i] + output.mixerFrames[i], -1.0f, 1.0f);
        }
    }
}

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card libasound writes its own lines to stderr (eight of them) while SDL tries
// it, before SDL falls back to another driver; the sound module says what matters in its own words. The
// library is kept loaded so the handler stays for the process: restoring it later would race SDL's audio
// thread, which may be inside the library.
void SilenceAudioLibraryMessages()
{
    static const bool s_silenced = [] {
        void* library = dlopen(ALSA_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        auto setHandler = library
                              ? reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(library, "snd_lib_error_set_handler"))
                              : nullptr;
        return setHandler && setHandler(&IgnoreAlsaMessage) == 0;
    }();
    (void)s_silenced;
}

// A null driver name lets SDL choose (SDL_AUDIODRIVER first, then every driver it has, in its order).
bool OpenSharedDevice(SharedOutput& output, const char* driverName, int mixRate)
{
    SilenceAudioLibraryMessages();
    if (SDL_AudioInit(driverName) != 0) {
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = OUTPUT_CHANNELS;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = &FillAudioBuffer;
    wanted.userdata = &output;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts whatever the device really takes from this format.
    output.deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (output.deviceId == 0) {
        SDL_AudioQuit();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    output.driverName = driver ? driver : "";
    output.mixRate = mixRate;
    return true;
}

void CloseSharedDevice(SharedOutput& output)
{
    SDL_CloseAudioDevice(output.deviceId);
    SDL_AudioQuit();
    output = SharedOutput();
}

} // namespace

PlatformAudioDevice::~PlatformAudioDevice()
{
    Close();
}

bool PlatformAudioDevice::Open(PlatformAudioMixer& mixer)
{
    Close();
    SharedOutput& output = GetSharedOutput();
    if (output.deviceId == 0) {
        if (!OpenSharedDevice(output, nullptr, mixer.GetMixRate()) &&
            !OpenSharedDevice(output, FALLBACK_DRIVER, mixer.GetMixRate())) {
            return false;
        }
        SDL_PauseAudioDevice(output.deviceId, 0);
    } else if (mixer.GetMixRate() != output.mixRate) {
        return false;
    }
    SDL_LockAudioDevice(output.deviceId);
    output.mixers.push_back(&mixer);
    SDL_UnlockAudioDevice(output.deviceId);
    m_mixer = &mixer;
    m_driverName = output.driverName;
    return true;
}

bool PlatformAudioDevice::IsOnSoundDevice() const
{
    return IsOpen() && m_driverName != FALLBACK_DRIVER;
}

void PlatformAudioDevice::Close()
{
    if (!IsOpen()) {
        return;
    }
    SharedOutput& output = GetSharedOutput();
    SDL_LockAudioDevice(output.deviceId);
    std::erase(output.mixers, m_mixer);
    SDL_UnlockAudioDevice(output.deviceId);
    if (output.mixers.empty()) {
        CloseSharedDevice(output);
    }
    m_mixer = nullptr;
    m_driverName.clear();
}

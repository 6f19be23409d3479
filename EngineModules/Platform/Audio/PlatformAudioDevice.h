#pragma once
// The SDL audio device that pulls the mixer's output: 32-bit float stereo at the mixer's rate, converted by
// SDL where the device wants something else. SDL calls the mixer from its own audio thread.
#include <cstdint>
#include <string>

class PlatformAudioMixer;

class PlatformAudioDevice
{
public:
    PlatformAudioDevice() = default;
    PlatformAudioDevice(const PlatformAudioDevice&) = delete;
    PlatformAudioDevice& operator=(const PlatformAudioDevice&) = delete;
    ~PlatformAudioDevice();

    // Opens the system's default device or, where that fails, SDL's dummy driver, which pulls the mix in
    // real time and discards it. The mixer must outlive the open device. False when neither opens.
    bool Open(PlatformAudioMixer& mixer);
    // Stops the audio thread; the mixer is no longer called afterwards.
    void Close();

    bool IsOpen() const { return m_deviceId != 0; }
    const std::string& GetDriverName() const { return m_driverName; }

private:
    bool OpenWithDriver(const char* driverName, PlatformAudioMixer& mixer);
    static void FillAudioBuffer(void* mixer, uint8_t* buffer, int byteCount);

    uint32_t m_deviceId = 0;
    std::string m_driverName;
};

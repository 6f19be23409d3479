#pragma once
// The output that pulls a mixer's sound: 32-bit float stereo at the mixer's rate, converted by SDL where the
// device wants something else. SDL calls the mixers from its own audio thread.
//
// SDL's audio system is one for the process (starting it again, or stopping it, closes every open device),
// and some of its drivers take one device only. So every open PlatformAudioDevice feeds one shared SDL
// device: the first opened starts SDL's audio and opens it, each adds its mixer to what the device plays
// (the mixers' outputs are summed), and the last closed closes it and stops SDL's audio. Opening or closing
// one leaves the others playing.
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

    // The first device opens the system's default device or, where that fails, SDL's dummy driver, which
    // pulls the mix in real time and discards it; later ones join it, when their mixer has its rate. The
    // mixer must outlive the open device. False when the mixer cannot be played.
    bool Open(PlatformAudioMixer& mixer);
    // The mixer is no longer called afterwards.
    void Close();

    bool IsOpen() const { return m_mixer != nullptr; }
    // Open on a real device, not on SDL's dummy driver.
    bool IsOnSoundDevice() const;
    const std::string& GetDriverName() const { return m_driverName; }

private:
    PlatformAudioMixer* m_mixer = nullptr;
    std::string m_driverName;
};

/*
 * Only RegisterSample, PlaySample and StopSample keep anything, each appending one entry to its
 * own public vector in call order. Every other override does nothing or returns a fixed value, so
 * callers meet a device that never plays and never fails.
 */
#pragma once
// A sound module that plays nothing and records what it is asked to register, play and stop, so a test sees the
// sound ids and play arguments the caller handed over. While it lives it is the current sound module.
#include "Core/Interfaces/VornSoundInterface.h"

#include <string>
#include <vector>

class RecordingSound : public VornSoundInterface
{
public:
    struct Registration
    {
        int soundId;
        std::string name;
    };
    struct Play
    {
        int soundId;
        int playHandle;
        int loopMode;
        float volume;
        float speed;
        float pan;
    };

    struct Stop
    {
        int soundId;
        int playHandle;
    };

    // These fill in call order and are never cleared by the class, so a test reads them after
    // making its calls.
    std::vector<Registration> registrations;
    std::vector<Play> plays;
    std::vector<Stop> stops;

    // The trailing flag is ignored, and only the id and name are kept.
    void RegisterSample(int soundId, const std::string& name, bool) override
    {
        registrations.push_back({soundId, name});
    }
    void PlaySample(int soundId, int playHandle, int loopMode, float volume, float speed, float pan) override
    {
        plays.push_back({soundId, playHandle, loopMode, volume, speed, pan});
    }

    // These fixed answers hold for any argument: CheckError is true, the spectrum is always 0.1,
    // and no bank ever loads.
    bool CheckError() override { return true; }
    float GetSpectrum(int) override { return 0.1f; }
    void UnusedOperation10() override {}
    void UnusedOperation11() override {}
    int LoadBank(const VornPath&, int) override { return -1; }
    bool IsBankFullyLoaded(int) override { return false; }
    bool UnloadBank(int) override { return false; }
    // PlaySound is a no-op, unlike PlaySample, so only sample plays show up in plays.
    void PlaySound(int, int, int, float, float, float) override {}
    void StopSound(int, int) override {}
    void RegisterStream(int, const std::string&, int, int) override {}
    void UnregisterSample(int) override {}
    void UnregisterStream(int) override {}
    void UnregisterAll() override {}
    float GetSampleVolume(int, int) override { return 0.0f; }
    float GetStreamVolume(int, int) override { return 0.0f; }
    int GetSampleDefaultVolume(int) override { return 0; }
    int GetSampleDefaultFrequency(int) override { return 0; }
    int GetSampleLength(int) override { return 0; }
    float GetSampleLengthSeconds(int) override { return 0.0f; }
    float GetStreamLength(int) override { return 0.0f; }
    void SetSampleSpeed(int, float) override {}
    bool SetSamplePlaybackPosition(int, int, double) override { return false; }
    bool SetStreamPlaybackPosition(int, int, double) override { return false; }
    void SetPlaybackLimit(int, unsigned char) override {}
    void UnusedOperation35(int) override {}
    int PlaySamplePaused(int, int, float, float, float) override { return 0; }
    int PlayStreamPaused(int, int, float) override { return 0; }
    void PlaySampleAsMusic(int, int, int, float, float, float) override {}
    void PlayStream(int, int, float, int) override {}
    // Only StopSample is recorded, while StopSound, StopStream and StopAll leave no trace.
    void StopSample(int soundId, int playHandle) override { stops.push_back({soundId, playHandle}); }
    void StopStream(int, int) override {}
    void PauseSample(int, int) override {}
    void UnpauseSample(int, int) override {}
    void PauseStream(int, int) override {}
    void UnpauseStream(int, int) override {}
    void StopAll() override {}
    void PauseAll(bool) override {}
    void UnpauseAll() override {}
    void SetSpeedScale(float) override {}
    void ChangeSampleVolume(int, int, float, int) override {}
    void ChangeStreamVolume(int, int, float) override {}
};

#pragma once
// What the rest of the engine asks of the sound module: samples (decoded whole) and streams (decoded while
// playing), each registered under an integer identifier that the caller chooses, and their plays. A play
// can carry a play handle, a small integer the caller chooses (or the module hands out), to address it
// later. The module is reached as the current instance of this interface (see VornCollectedClassInterface);
// the platform class implements it.
//
// Play handles with a meaning of their own: PLAY_HANDLE_ALL (every play of the sound) in stopping, pausing
// and unpausing, PLAY_HANDLE_NONE (nothing) in pausing and unpausing, and 0 in the volume operations (every
// play, or for the getters the first).
//
// The virtual operations keep their order: the module operations first, then the sound module's own. The
// unused operations hold places in that order and do nothing.
#include "Core/Interfaces/VornCollectedClassInterface.h"
#include "Core/Interfaces/VornModuleInterface.h"

#include <string>

class VornPath;

// Loop modes of a play; the numbers are those the data and the callers use.
enum SoundLoopMode
{
    SOUND_LOOP_OFF = 1,
    SOUND_LOOP_NORMAL = 2,
    SOUND_LOOP_BIDI = 4
};

class VornSoundInterface : public VornModuleInterface, public VornCollectedClassInterface<VornSoundInterface>
{
public:
    static constexpr int PLAY_HANDLE_ALL = -2;
    static constexpr int PLAY_HANDLE_NONE = -1;
    static constexpr int VOLUME_HANDLE_ALL = 0;

    VornSoundInterface() : VornModuleInterface("") { RegisterLiveInstance(this); }
    ~VornSoundInterface() override { UnregisterLiveInstance(this); }

    // Draws the developer overlay of the sounds played.
    virtual void RenderDebug() {}
    // True while the audio system reports no error.
    virtual bool CheckError() = 0;
    // The loudest of the lowest sixteen values of the output's spectrum, at least 0.1.
    virtual float GetSpectrum(int unused) = 0;
    virtual void UnusedOperation10() = 0;
    virtual void UnusedOperation11() = 0;
    virtual bool UnusedOperation12(int /*first*/, int /*second*/, int /*third*/) { return false; }
    // Sound banks: a bank handle, or -1 where banks are not supported.
    virtual int LoadBank(const VornPath& path, int unused) = 0;
    virtual bool IsBankFullyLoaded(int bankHandle) = 0;
    virtual bool UnloadBank(int bankHandle) = 0;
    virtual bool UnusedOperation16(int /*first*/, int /*second*/, int /*third*/, int /*fourth*/, int /*fifth*/,
                                   int /*sixth*/)
    {
        return false;
    }

    // Plays the sample or stream registered under the identifier on behalf of an owner (widgets and
    // effects pass the identifier GetOrLoadSound gave the sound's name), the owner key serving as the play
    // handle; loopMode is a SoundLoopMode.
    virtual void PlaySound(int soundId, int ownerKey, int loopMode, float volume, float speed, float pan) = 0;
    // Stops the owner's plays of the sample or stream registered under the identifier.
    virtual void StopSound(int soundId, int ownerKey) = 0;

    // name is found as "Data/" + name + ".ogg", ".mp3", ".wav" or ".aif"; the flag is not used.
    virtual void RegisterSample(int soundId, const std::string& name, bool unused) = 0;
    // path is the file itself; mode's SoundLoopMode bits choose how its plays loop.
    virtual void RegisterStream(int streamId, const std::string& path, int mode, int unused) = 0;
    virtual void UnregisterSample(int soundId) = 0;
    virtual void UnregisterStream(int streamId) = 0;
    virtual void UnregisterAll() = 0;

    // Volumes 0..1; 0 for an unknown identifier or play.
    virtual float GetSampleVolume(int soundId, int playHandle) = 0;
    virtual float GetStreamVolume(int streamId, int playHandle) = 0;
    // 0..255.
    virtual int GetSampleDefaultVolume(int soundId) = 0;
    // The sample's own rate in Hz.
    virtual int GetSampleDefaultFrequency(int soundId) = 0;
    // In frames.
    virtual int GetSampleLength(int soundId) = 0;
    virtual float GetSampleLengthSeconds(int soundId) = 0;
    virtual float GetStreamLength(int streamId) = 0;
    // A factor of the sample's own rate, for every play of it.
    virtual void SetSampleSpeed(int soundId, float speed) = 0;
    virtual bool SetSamplePlaybackPosition(int soundId, int playHandle, double seconds) = 0;
    virtual bool SetStreamPlaybackPosition(int streamId, int playHandle, double seconds) = 0;
    // How many plays of the sample may sound at once; a further play restarts the oldest.
    virtual void SetPlaybackLimit(int soundId, unsigned char limit) = 0;
    virtual void UnusedOperation35(int unused) = 0;

    // volume 0..1, speed a factor of the sample's own rate, pan -1 (left) to 1 (right).
    virtual void PlaySample(int soundId, int playHandle, int loopMode, float volume, float speed, float pan) = 0;
    // Returns the new play's handle.
    virtual int PlaySamplePaused(int soundId, int loopMode, float volume, float speed, float pan) = 0;
    virtual int PlayStreamPaused(int streamId, int unused, float level) = 0;
    virtual void PlaySampleAsMusic(int soundId, int playHandle, int loopMode, float volume, float speed, float pan) = 0;
    virtual void PlayStream(int streamId, int playHandle, float level, int unused) = 0;
    virtual void StopSample(int soundId, int playHandle) = 0;
    virtual void StopStream(int streamId, int playHandle) = 0;
    virtual void PauseSample(int soundId, int playHandle) = 0;
    virtual void UnpauseSample(int soundId, int playHandle) = 0;
    virtual void PauseStream(int streamId, int playHandle) = 0;
    virtual void UnpauseStream(int streamId, int playHandle) = 0;
    virtual void StopAll() = 0;
    // byUser: the user paused (focus changes then leave the sounds alone until UnpauseAll).
    virtual void PauseAll(bool byUser) = 0;
    virtual void UnpauseAll() = 0;
    // A factor of every new sample play's frequency.
    virtual void SetSpeedScale(float scale) = 0;
    virtual void ChangeSampleVolume(int soundId, int playHandle, float volume, int unused) = 0;
    virtual void ChangeStreamVolume(int streamId, int playHandle, float volume) = 0;
};

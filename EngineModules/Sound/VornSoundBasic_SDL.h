#pragma once
// The sound module on our own audio layer (Platform/PlatformAudio.h): samples decoded whole and streams
// decoded while playing, mixed in software on 128 channels at 44,100 Hz and heard through SDL.
//
// Per registered sound it keeps the channels it started, ordered so that the first is the one to restart
// when the sound's playback limit is reached. Volumes: a sample play sounds at master * volume * the
// sound-effect or music volume; a stream play at master * level * music volume. Mute and the volume events
// act on plays started afterwards. It pauses everything while the application is out of focus, unless the
// user paused. The game module creates one, starts it after the input module and shuts it down before
// every module but the console.
#include "Core/Events/EventRecipient.h"
#include "Core/Interfaces/OverlayTextLine.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/Vector2.h"
#include "Platform/Audio/PlatformAudio.h"
#include "Sound/VornSoundBasic.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class NamedProperties;
class PlatformAudioMixer;
class PlatformAudioSound;
class VornTimeSystem;

// One play that the module addresses.
struct ChannelInfo
{
    // Where the play stands in its sound's list: for a sample play that does not loop its sound's length in
    // milliseconds, -1 for any other sample play, 0 for a stream play. Plays with equal keys keep the order
    // they started in.
    int orderKey = 0;
    int loopMode = SOUND_LOOP_OFF;
    int playHandle = 0;
    int channel = AUDIO_NO_CHANNEL;
};

// One registered sample or stream.
struct SoundInfo
{
    // Null when a sample's file could not be found.
    std::unique_ptr<PlatformAudioSound> sample;
    // Plays held in the list.
    unsigned char channelCount = 0;
    unsigned char playbackLimit = 255;
    std::multimap<int, ChannelInfo> channels;
    // The name or path it was registered with.
    std::string name;
    bool isLoaded = false;
};

// How often a sound identifier was played, for the developer overlay.
struct TrackedSoundPlay
{
    int count = 0;
    int lastFrame = 0;
    double lastTime = 0.0;
};

// What the sound-tracking overlay draws, in the window's pixels (an orthographic projection over the
// client area): the box filled with its left and right corner colours, then every line twice, first as a
// shadow one pixel right and down, then in place.
struct SoundTrackingOverlay
{
    static constexpr const char* FONT_NAME = "Tahoma";
    static constexpr float FONT_HEIGHT = 11.0f;
    static constexpr bool FONT_BOLD = true;
    static constexpr bool FONT_ITALIC = false;
    static constexpr float BOX_LINE_WIDTH = 1.0f;
    static constexpr Rgba BOX_LEFT_COLOR{0, 0, 0, 150};
    static constexpr Rgba BOX_RIGHT_COLOR{0, 0, 0, 0};
    static constexpr Rgba SHADOW_COLOR{0, 0, 0, 40};
    static constexpr float SHADOW_OFFSET = 1.0f;

    IntVector2 clientSize;
    AABB2 box;
    // The heading, then one line per tracked identifier in ascending order.
    std::vector<OverlayTextLine> lines;
};

class VornSoundBasic_SDL : public VornSoundBasic, public EventRecipient
{
public:
    static constexpr int MIX_RATE = 44100;
    static constexpr int SOFTWARE_CHANNELS = 128;
    // The class name as the module's messages give it.
    static constexpr const char* MODULE_NAME = "VornSoundBasic_SDL";

    // AUDIO_OUTPUT_NONE opens no device: the mixer then advances only when its owner mixes (tests do).
    explicit VornSoundBasic_SDL(PlatformAudioOutput output = AUDIO_OUTPUT_DEVICE);
    ~VornSoundBasic_SDL() override;

    void Startup() override;
    void BeginFrame() override;
    void EndFrame() override;
    void Shutdown() override;

    void RenderDebug() override;
    bool CheckError() override;
    float GetSpectrum(int unused) override;
    void UnusedOperation10() override {}
    void UnusedOperation11() override {}
    int LoadBank(const VornPath& path, int unused) override;
    bool IsBankFullyLoaded(int bankHandle) override;
    bool UnloadBank(int bankHandle) override;
    void PlaySound(int soundId, int ownerKey, int loopMode, float volume, float speed, float pan) override;
    void StopSound(int soundId, int ownerKey) override;
    void RegisterSample(int soundId, const std::string& name, bool unused) override;
    void RegisterStream(int streamId, const std::string& path, int mode, int unused) override;
    void UnregisterSample(int soundId) override;
    void UnregisterStream(int streamId) override;
    void UnregisterAll() override;
    float GetSampleVolume(int soundId, int playHandle) override;
    float GetStreamVolume(int streamId, int playHandle) override;
    int GetSampleDefaultVolume(int soundId) override;
    int GetSampleDefaultFrequency(int soundId) override;
    int GetSampleLength(int soundId) override;
    float GetSampleLengthSeconds(int soundId) override;
    float GetStreamLength(int streamId) override;
    void SetSampleSpeed(int soundId, float speed) override;
    bool SetSamplePlaybackPosition(int soundId, int playHandle, double seconds) override;
    bool SetStreamPlaybackPosition(int streamId, int playHandle, double seconds) override;
    void SetPlaybackLimit(int soundId, unsigned char limit) override;
    void UnusedOperation35(int /*unused*/) override {}
    void PlaySample(int soundId, int playHandle, int loopMode, float volume, float speed, float pan) override;
    int PlaySamplePaused(int soundId, int loopMode, float volume, float speed, float pan) override;
    int PlayStreamPaused(int streamId, int unused, float level) override;
    void PlaySampleAsMusic(int soundId, int playHandle, int loopMode, float volume, float speed, float pan) override;
    void PlayStream(int streamId, int playHandle, float level, int unused) override;
    void StopSample(int soundId, int playHandle) override;
    void StopStream(int streamId, int playHandle) override;
    void PauseSample(int soundId, int playHandle) override;
    void UnpauseSample(int soundId, int playHandle) override;
    void PauseStream(int streamId, int playHandle) override;
    void UnpauseStream(int streamId, int playHandle) override;
    void StopAll() override;
    void PauseAll(bool byUser) override;
    void UnpauseAll() override;
    void SetSpeedScale(float scale) override;
    void ChangeSampleVolume(int soundId, int playHandle, float volume, int unused) override;
    void ChangeStreamVolume(int streamId, int playHandle, float volume) override;

    // Where the frame number and the application clock's time of tracked plays come from (the core
    // module's time system); frame 0 and time 0 without one.
    void SetTimeSystem(VornTimeSystem* timeSystem) { m_timeSystem = timeSystem; }
    // The overlay for a client area of the given size in pixels.
    SoundTrackingOverlay BuildSoundTrackingOverlay(const IntVector2& clientSize) const;
    bool IsActive() const { return m_isActive; }
    // The mixer, while the module is active; null otherwise.
    PlatformAudioMixer* GetMixer();

private:
    using SoundMap = std::map<int, SoundInfo>;
    using MixingLock = std::unique_lock<std::recursive_mutex>;

    struct ChannelForPlay
    {
        int channel;
        bool isRestart; // one of the sound's plays starts over
    };

    struct EventHandlerEntry
    {
        const char* name;
        void (VornSoundBasic_SDL::*handler)(NamedProperties& args);
    };
    static const EventHandlerEntry EVENT_HANDLERS[];

    void RegisterEvents();
    void OnMuteAllAudio(NamedProperties& args);
    void OnUnmuteAllAudio(NamedProperties& args);
    void OnSetMasterVolume(NamedProperties& args);
    void OnSetSFXVolume(NamedProperties& args);
    void OnSetMusicVolume(NamedProperties& args);
    void OnToggleSoundTracking(NamedProperties& args);
    void OnAppChangeFocus(NamedProperties& args);

    static SoundInfo* FindSound(SoundMap& sounds, int soundId);
    static const SoundInfo* FindSound(const SoundMap& sounds, int soundId);
    static bool FindSampleFile(const std::string& name, std::string& path);
    void UnregisterSound(SoundMap& sounds, int soundId);
    void PruneFinishedPlays(SoundMap& sounds);

    // The one body of every sample play.
    void PlaySampleWithCategory(int soundId, int playHandle, int loopMode, float volume, float speed, float pan,
                                bool isMusic, bool startPaused);
    // The stream play; returns its channel or AUDIO_NO_CHANNEL.
    int PlayStreamWithPause(int streamId, int playHandle, float level, bool startPaused);
    // The channel a new play of the sound takes: the first of its list when its limit is reached (set
    // back to the start), else a free one. AUDIO_NO_CHANNEL, with the warning, when there is none. Called,
    // and returning, with the mixing lock held.
    ChannelForPlay TakeChannelForPlay(SoundInfo& info, int soundId, MixingLock& mixingLock);
    int RestartOldestPlay(SoundInfo& info);
    void TrackPlay(int soundId);

    void StopPlays(SoundMap& sounds, int soundId, int playHandle);
    void SetPlaysPaused(SoundMap& sounds, int soundId, int playHandle, bool isPaused, const char* missingWarning);
    void ChangePlaysVolume(SoundInfo& info, int playHandle, float volume);
    static const ChannelInfo* FindPlay(const SoundInfo& info, int playHandle, bool zeroMeansAny);
    float GetPlayVolume(const SoundMap& sounds, int soundId, int playHandle);
    bool SetPlayPosition(const SoundMap& sounds, int soundId, int playHandle, double seconds);

    int GetCurrentFrameNumber() const;
    double GetApplicationTime() const;
    Rgba GetTrackedLineColor(const TrackedSoundPlay& play) const;
    void DrawSoundTrackingOverlay(const SoundTrackingOverlay& overlay);

    static bool s_isInitialized;

    bool m_isActive = false;
    bool m_isMuted = false;
    float m_masterVolume = 1.0f;
    float m_sfxVolume = 1.0f;
    float m_musicVolume = 1.0f;
    float m_speedScale = 1.0f;
    bool m_isTrackingSounds = false;
    bool m_isPausedByUser = false;
    SoundMap m_samples;
    SoundMap m_streams;
    std::map<int, TrackedSoundPlay> m_trackedPlays;

    PlatformAudioOutput m_output;
    std::unique_ptr<PlatformAudio> m_audio;
    VornTimeSystem* m_timeSystem = nullptr;
    // Set while this instance holds s_isInitialized.
    bool m_holdsInitialization = false;
};

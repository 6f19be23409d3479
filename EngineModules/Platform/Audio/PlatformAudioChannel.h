#pragma once
// One channel of the mixer: a play of a sound with its own position, loop mode, volume, pan, frequency and
// pause. The mixer owns its channels and calls them under its lock only.
//
// The rules the mix follows:
// - The position advances by frequency / mixing rate source frames per mixed frame; between two frames
//   the value is interpolated linearly. A frequency of 0 or below holds the channel silent in place.
// - AUDIO_LOOP_OFF ends the play after the last frame. AUDIO_LOOP_NORMAL goes on from frame 0 after the
//   last one. AUDIO_LOOP_BIDI turns at either end without playing the end frame twice: frames
//   0, 1, ..., L-1, L-2, ..., 1, 0, 1, ... Any other mode plays as AUDIO_LOOP_OFF.
// - Volume v scales by v / 255. Pan p (0..255) scales the left side by 1 up to p = 128 and by
//   (255 - p) / 127 above it, the right side by p / 128 below 128 and by 1 from 128 on; so 128 leaves
//   both sides whole. A mono frame feeds both sides; a stereo frame feeds its left to the left and its
//   right to the right. AUDIO_PAN_STEREO scales neither side.
#include "Platform/Audio/PlatformAudio.h"
#include "Platform/Audio/PlatformAudioSound.h"

#include <cstdint>
#include <memory>
#include <mutex>

class PlatformAudioChannel
{
public:
    // Plays the source from its first frame with the sound's defaults: full volume, centre pan, the sound's
    // own rate and loop mode.
    void Start(const PlatformAudioSound& sound, std::unique_ptr<PlatformAudioSource> source, bool isPaused);
    // Ends the play and lets go of its source.
    void Stop();

    // True from Start until Stop or the end of a play that does not loop; a paused play is playing.
    bool IsPlaying() const { return m_source != nullptr && !m_hasEnded; }
    // The sound this channel was last started with; only compared, never followed.
    const PlatformAudioSound* GetSound() const { return m_sound; }

    void SetPaused(bool isPaused) { m_isPaused = isPaused; }
    bool IsPaused() const { return m_isPaused; }
    void SetLoopMode(int loopMode);
    int GetLoopMode() const { return m_loopMode; }
    // Clamped to 0..255.
    void SetVolume(int volume);
    int GetVolume() const { return m_volume; }
    // AUDIO_PAN_STEREO, or clamped to 0..255.
    void SetPan(int pan);
    int GetPan() const { return m_pan; }
    // In Hz: the sound's own rate plays it at normal speed.
    void SetFrequency(int frequency) { m_frequency = frequency; }
    int GetFrequency() const { return m_frequency; }
    // In frames of the sound. A play that has ended stays ended.
    void SetPosition(int64_t frame);
    int64_t GetPosition() const;

    // Adds this channel's share to the interleaved stereo output.
    void MixInto(float* output, int frameCount, int mixRate);

private:
    enum class StreamFrame
    {
        READY,
        ENDED,
        SILENT // not decoded yet: the play goes on silently
    };

    int GetEffectiveLoopMode() const;
    bool FoldPosition(int64_t length, double& position) const;
    int64_t GetNextFrameIndex(int64_t index, int64_t length) const;
    void MixSample(float* output, int frameCount, double step, float left, float right);
    void MixStream(float* output, int frameCount, double step, float left, float right);
    StreamFrame ReadInterpolatedStreamFrame(std::unique_lock<std::mutex>& lock, float frame[2]);
    void GetSideGains(float& left, float& right) const;
    void PassLoopModeToFeed();

    std::unique_ptr<PlatformAudioSource> m_source;
    // The source's in-memory frames (a sample) or its feed (a stream), taken when the play starts.
    const float* m_frames = nullptr;
    PlatformAudioStreamFeed* m_feed = nullptr;
    const PlatformAudioSound* m_sound = nullptr;
    bool m_hasEnded = false;
    bool m_isPaused = false;
    int m_loopMode = AUDIO_LOOP_OFF;
    int m_volume = AUDIO_MAX_VOLUME;
    int m_pan = AUDIO_PAN_CENTER;
    int m_frequency = 0;
    // Frames advanced since the start, before the loop rule folds them into the sound.
    double m_position = 0.0;
};

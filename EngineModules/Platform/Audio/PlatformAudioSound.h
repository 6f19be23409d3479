#pragma once
// Something a mixer channel can play: a sample decoded whole into memory (PlatformAudioSample) or a stream
// decoded while it plays (PlatformAudioStream). Each play reads its frames through a PlatformAudioSource of
// its own, so several plays of one sound go on independently and a sound can be destroyed while a source
// made from it still plays.
#include <cstdint>
#include <limits>
#include <memory>

class PlatformAudioStreamFeed;

// The frames of one play. Used by one channel of the mixer, under the mixer's lock.
class PlatformAudioSource
{
public:
    // What GetLength gives while a stream has not yet been decoded to its end.
    static constexpr int64_t UNKNOWN_LENGTH = std::numeric_limits<int64_t>::max();

    virtual ~PlatformAudioSource() = default;

    // The number of frames, once known.
    virtual int64_t GetLength() const = 0;
    // 1 or 2: the values of one frame.
    virtual int GetChannelCount() const = 0;
    // A sample's frames, all in memory (interleaved when stereo), which the mixer reads directly; null for
    // a stream.
    virtual const float* GetFrames() const { return nullptr; }
    // A stream's frames, decoded by whoever feeds it; null for a sample.
    virtual PlatformAudioStreamFeed* GetFeed() { return nullptr; }
    // The feed for a decoder that fills it from another thread.
    virtual std::shared_ptr<PlatformAudioStreamFeed> ShareFeed() const { return nullptr; }
    // True when any frame can be read at once (a sample). A stream decodes forwards and seeks for anything
    // else, so it is never read backwards and no interpolation reaches across its loop point.
    bool IsRandomAccess() const { return GetFrames() != nullptr; }
};

class PlatformAudioSound
{
public:
    PlatformAudioSound(int sampleRate, int channelCount, int64_t length, int loopMode)
        : m_sampleRate(sampleRate), m_channelCount(channelCount), m_length(length), m_loopMode(loopMode)
    {}
    PlatformAudioSound(const PlatformAudioSound&) = delete;
    PlatformAudioSound& operator=(const PlatformAudioSound&) = delete;
    virtual ~PlatformAudioSound() = default;

    // The sound's own rate: the frequency at which it plays at normal speed.
    int GetSampleRate() const { return m_sampleRate; }
    int GetChannelCount() const { return m_channelCount; }
    bool IsStereo() const { return m_channelCount == 2; }
    // In frames (for a stream, as its file's header gives it; see PlatformSoundFile).
    int64_t GetLength() const { return m_length; }
    // The loop mode a new play of the sound starts with.
    int GetLoopMode() const { return m_loopMode; }

    // A reader for one play, or null when the sound cannot be read.
    virtual std::unique_ptr<PlatformAudioSource> CreateSource() const = 0;

private:
    int m_sampleRate;
    int m_channelCount;
    int64_t m_length;
    int m_loopMode;
};

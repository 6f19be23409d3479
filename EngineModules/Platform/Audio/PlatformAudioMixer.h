#pragma once
// The software mixer: a fixed number of channels, each playing one sound (see PlatformAudioChannel for the
// rules of the mix), summed into interleaved stereo floats at the mixing rate and clamped to -1..1.
//
// A play is named by a channel handle. The handle carries the channel's number and how often the channel
// had been started before, so once a channel is started again the old handle names nothing, and every
// operation on it does nothing (answering 0 or false).
//
// Threads: the output thread calls MixFrames while the owner's thread plays, stops and changes channels.
// Every operation takes the mixer's lock; LockMixing holds it across several operations, so that the
// output thread sees a new play only with all its settings made.
//
// Streams are decoded on demand while mixing, unless DecodeStreamsAhead was called: then decoder threads
// (or the owner, through DecodeStreams) decode them ahead, outside the mixer's lock, and mixing only reads
// what is decoded; no operation waits for a disk.
#include "Platform/Audio/PlatformAudioChannel.h"
#include "Platform/Audio/PlatformAudioSpectrum.h"
#include "Platform/Audio/PlatformAudioStreamDecoder.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class PlatformAudioSound;

class PlatformAudioMixer
{
public:
    static constexpr int MAX_CHANNEL_COUNT = 1024;

    // channelCount from 1 to MAX_CHANNEL_COUNT.
    PlatformAudioMixer(int mixRate, int channelCount);
    PlatformAudioMixer(const PlatformAudioMixer&) = delete;
    PlatformAudioMixer& operator=(const PlatformAudioMixer&) = delete;

    int GetMixRate() const { return m_mixRate; }
    int GetChannelCount() const { return static_cast<int>(m_channels.size()); }

    // Holds the lock until the returned guard goes; the operations below may be called meanwhile.
    std::unique_lock<std::recursive_mutex> LockMixing() { return std::unique_lock(m_mutex); }

    // Starts the sound on the lowest free channel (one that is not playing) and returns its handle, or
    // AUDIO_NO_CHANNEL when every channel is busy or, decoding on demand, a stream's file cannot be opened
    // again. Decoding ahead, a stream whose file cannot be opened plays nothing and ends.
    int Play(const PlatformAudioSound& sound, bool startPaused);
    void Stop(int channel);
    // Stops every channel playing the sound; call it before the sound goes.
    void StopSound(const PlatformAudioSound& sound);
    void StopAll();

    bool IsPlaying(int channel) const;
    void SetPaused(int channel, bool isPaused);
    bool IsPaused(int channel) const;
    void SetLoopMode(int channel, int loopMode);
    void SetVolume(int channel, int volume);
    int GetVolume(int channel) const;
    void SetPan(int channel, int pan);
    int GetPan(int channel) const;
    void SetFrequency(int channel, int frequency);
    int GetFrequency(int channel) const;
    void SetPosition(int channel, int64_t frame);
    int64_t GetPosition(int channel) const;
    // Channels playing now, paused ones included.
    int GetPlayingChannelCount() const;

    // Writes frameCount interleaved stereo frames (overwriting the buffer) and advances every channel.
    void MixFrames(float* output, int frameCount);

    // Streams of later plays are decoded ahead: by threadCount threads of the mixer, or with 0 only when the
    // owner calls DecodeStreams. A frame not yet decoded when it is due plays as silence.
    void DecodeStreamsAhead(int threadCount);
    // Decodes every stream decoded ahead as far as its feed takes; true when anything was decoded.
    bool DecodeStreams();

    // AUDIO_SPECTRUM_SIZE values of the last mixed frames (see PlatformAudioSpectrum). One thread only.
    void GetSpectrum(float* values);

private:
    // Channel handles are generation * HANDLE_STRIDE + channel number.
    static constexpr int HANDLE_STRIDE = MAX_CHANNEL_COUNT;

    PlatformAudioChannel* FindChannel(int handle);
    const PlatformAudioChannel* FindChannel(int handle) const;
    int FindFreeChannel() const;
    int MakeHandle(int channelNumber);

    int m_mixRate;
    std::vector<PlatformAudioChannel> m_channels;
    std::vector<int> m_generations; // per channel: how often it was started
    PlatformAudioSpectrum m_spectrum;
    mutable std::recursive_mutex m_mutex;
    // Set by DecodeStreamsAhead; its threads take no lock of the mixer.
    std::unique_ptr<PlatformAudioStreamDecoder> m_decoder;
};

/*
 * Each channel operation takes the recursive lock, turns the handle into a channel through
 * FindChannel and forwards the call to that channel; an unknown or stale handle is ignored. Play
 * prepares the sound's source and any stream feed outside the lock, and takes the lock only to
 * claim a channel and make its handle. MixFrames is the output thread's way in: it sums every
 * channel under the same lock, then records the clamped result for GetSpectrum. Because the mutex
 * is recursive, these calls also work while LockMixing's guard is held on the same thread.
 */
#include "Platform/Audio/PlatformAudioMixer.h"

#include "Platform/Audio/PlatformAudioSound.h"
#include "Platform/Audio/PlatformAudioStreamFeed.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

} // namespace

// Every generation starts at 0, so the first MakeHandle on a channel gives it generation 1.
PlatformAudioMixer::PlatformAudioMixer(int mixRate, int channelCount)
    : m_mixRate(mixRate), m_channels(static_cast<size_t>(channelCount)),
      m_generations(static_cast<size_t>(channelCount), 0)
{}

int PlatformAudioMixer::Play(const PlatformAudioSound& sound, bool startPaused)
{
    std::unique_ptr<PlatformAudioSource> source = sound.CreateSource();
    // A sound without a source fails before any lock is taken or any channel is claimed.
    if (!source) {
        return AUDIO_NO_CHANNEL;
    }
    // A stream decoded ahead is opened by its decoder; on demand it opens its file here, outside the lock.
    std::shared_ptr<PlatformAudioStreamFeed> feed = source->ShareFeed();
    // Decoding ahead, the file is left for the decoder to open. On demand it is opened here, so a
    // failure returns before a channel is taken.
    if (feed && m_decoder) {
        feed->SetDecodedAhead();
    } else if (feed && !feed->OpenFile()) {
        return AUDIO_NO_CHANNEL;
    }
    int handle = AUDIO_NO_CHANNEL;
    {
        Lock lock(m_mutex);
        // A paused channel still counts as playing, so it is never taken over.
        int channelNumber = FindFreeChannel();
        if (channelNumber < 0) {
            return AUDIO_NO_CHANNEL;
        }
        // Start and MakeHandle happen under one lock, so the output thread never mixes a started
        // channel whose generation is out of date.
        m_channels[channelNumber].Start(sound, std::move(source), startPaused);
        handle = MakeHandle(channelNumber);
    }
    // Outside the lock: the output thread never waits while a decoder thread holds its list.
    if (feed && m_decoder) {
        // The feed goes to the decoder only after its channel has started. An earlier return
        // leaves the feed out of the decoder.
        m_decoder->AddFeed(std::move(feed));
    }
    return handle;
}

void PlatformAudioMixer::DecodeStreamsAhead(int threadCount)
{
    Lock lock(m_mutex);
    // Play marks a feed as decoded ahead only when m_decoder is set. Feeds of plays started before
    // this call stay on demand.
    m_decoder = std::make_unique<PlatformAudioStreamDecoder>(threadCount);
}

bool PlatformAudioMixer::DecodeStreams()
{
    // Without DecodeStreamsAhead there is nothing to decode, so the answer is false.
    return m_decoder && m_decoder->DecodePass();
}

void PlatformAudioMixer::Stop(int channel)
{
    Lock lock(m_mutex);
    if (PlatformAudioChannel* found = FindChannel(channel)) {
        found->Stop();
    }
}

void PlatformAudioMixer::StopSound(const PlatformAudioSound& sound)
{
    Lock lock(m_mutex);
    for (PlatformAudioChannel& channel : m_channels) {
        // Sounds are matched by address only; the pointer is never followed.
        if (channel.GetSound() == &sound) {
            channel.Stop();
        }
    }
}

void PlatformAudioMixer::StopAll()
{
    Lock lock(m_mutex);
    for (PlatformAudioChannel& channel : m_channels) {
        channel.Stop();
    }
}

bool PlatformAudioMixer::IsPlaying(int channel) const
{
    Lock lock(m_mutex);
    const PlatformAudioChannel* found = FindChannel(channel);
    return found && found->IsPlaying();
}

void PlatformAudioMixer::SetPaused(int channel, bool isPaused)
{
    Lock lock(m_mutex);
    if (PlatformAudioChannel* found = FindChannel(channel)) {
        found->SetPaused(isPaused);
    }
}

bool PlatformAudioMixer::IsPaused(int channel) const
{
    Lock lock(m_mutex);
    const PlatformAudioChannel* found = FindChannel(channel);
    return found && found->IsPaused();
}

void PlatformAudioMixer::SetLoopMode(int channel, int loopMode)
{
    Lock lock(m_mutex);
    if (PlatformAudioChannel* found = FindChannel(channel)) {
        found->SetLoopMode(loopMode);
    }
}

void PlatformAudioMixer::SetVolume(int channel, int volume)
{
    Lock lock(m_mutex);
    if (PlatformAudioChannel* found = FindChannel(channel)) {
        found->SetVolume(volume);
    }
}

int PlatformAudioMixer::GetVolume(int channel) const
{
    Lock lock(m_mutex);
    const PlatformAudioChannel* found = FindChannel(channel);
    return found ? found->GetVolume() : 0;
}

void PlatformAudioMixer::SetPan(int channel, int pan)
{
    Lock lock(m_mutex);
    if (PlatformAudioChannel* found = FindChannel(channel)) {
        found->SetPan(pan);
    }
}

int PlatformAudioMixer::GetPan(int channel) const
{
    Lock lock(m_mutex);
    const PlatformAudioChannel* found = FindChannel(channel);
    return found ? found->GetPan() : 0;
}

void PlatformAudioMixer::SetFrequency(int channel, int frequency)
{
    Lock lock(m_mutex);
    if (PlatformAudioChannel* found = FindChannel(channel)) {
        found->SetFrequency(frequency);
    }
}

int PlatformAudioMixer::GetFrequency(int channel) const
{
    Lock lock(m_mutex);
    const PlatformAudioChannel* found = FindChannel(channel);
    return found ? found->GetFrequency() : 0;
}

void PlatformAudioMixer::SetPosition(int channel, int64_t frame)
{
    Lock lock(m_mutex);
    if (PlatformAudioChannel* found = FindChannel(channel)) {
        found->SetPosition(frame);
    }
}

int64_t PlatformAudioMixer::GetPosition(int channel) const
{
    Lock lock(m_mutex);
    const PlatformAudioChannel* found = FindChannel(channel);
    return found ? found->GetPosition() : 0;
}

int PlatformAudioMixer::GetPlayingChannelCount() const
{
    Lock lock(m_mutex);
    return static_cast<int>(std::count_if(m_channels.begin(), m_channels.end(),
                                          [](const PlatformAudioChannel& channel) { return channel.IsPlaying(); }));
}

void PlatformAudioMixer::MixFrames(float* output, int frameCount)
{
    // The buffer is zeroed before the lock is taken, because each channel adds its share into it
    // rather than writing over it.
    std::fill_n(output, frameCount * 2, 0.0f);
    Lock lock(m_mutex);
    for (PlatformAudioChannel& channel : m_channels) {
        channel.MixInto(output, frameCount, m_mixRate);
    }
    // Clamping comes after the sum of all channels, so two loud channels can meet at 1.0 rather
    // than each being cut on its own.
    std::for_each(output, output + frameCount * 2, [](float& value) { value = std::clamp(value, -1.0f, 1.0f); });
    m_spectrum.Record(output, frameCount);
}

void PlatformAudioMixer::GetSpectrum(float* values)
{
    PlatformAudioSpectrum::Recording recording;
    {
        Lock lock(m_mutex);
        // Only the copy of the recording is made under the lock; Compute then runs without holding
        // up the output thread.
        recording = m_spectrum.GetRecording();
    }
    m_spectrum.Compute(recording, values);
}

PlatformAudioChannel* PlatformAudioMixer::FindChannel(int handle)
{
    // The non-const overload forwards to the const one, so both check a handle the same way.
    return const_cast<PlatformAudioChannel*>(std::as_const(*this).FindChannel(handle));
}

const PlatformAudioChannel* PlatformAudioMixer::FindChannel(int handle) const
{
    if (handle < 0) {
        return nullptr;
    }
    // Example: handle 5123 with a stride of 1024 gives channel 3 and generation 5. Once channel 3
    // is started again its generation is 6, and 5123 names nothing.
    int channelNumber = handle % HANDLE_STRIDE;
    if (channelNumber >= GetChannelCount() || m_generations[channelNumber] != handle / HANDLE_STRIDE) {
        return nullptr;
    }
    return &m_channels[channelNumber];
}

int PlatformAudioMixer::FindFreeChannel() const
{
    for (int channelNumber = 0; channelNumber < GetChannelCount(); ++channelNumber) {
        if (!m_channels[channelNumber].IsPlaying()) {
            return channelNumber;
        }
    }
    return -1;
}

int PlatformAudioMixer::MakeHandle(int channelNumber)
{
    // Generations start at 1 and wrap before the handle would overflow.
    int& generation = m_generations[channelNumber];
    // INT_MAX / 1024 is 2097151, so generations run from 1 to 2097150 before wrapping. The largest
    // handle is then 2097150 × 1024 + 1023 = 2147482623, which still fits in an int.
    generation = generation >= INT_MAX / HANDLE_STRIDE - 1 ? 1 : generation + 1;
    return generation * HANDLE_STRIDE + channelNumber;
}

#include "Platform/Audio/PlatformAudioChannel.h"

#include "Platform/Audio/PlatformAudioMixerRuns.h"
#include "Platform/Audio/PlatformAudioSound.h"
#include "Platform/Audio/PlatformAudioStreamFeed.h"

#include <algorithm>
#include <cmath>

void PlatformAudioChannel::Start(const PlatformAudioSound& sound, std::unique_ptr<PlatformAudioSource> source,
                                 bool isPaused)
{
    m_source = std::move(source);
    m_frames = m_source->GetFrames();
    m_feed = m_source->GetFeed();
    m_sound = &sound;
    m_hasEnded = false;
    m_isPaused = isPaused;
    m_loopMode = sound.GetLoopMode();
    m_volume = AUDIO_MAX_VOLUME;
    m_pan = AUDIO_PAN_CENTER;
    m_frequency = sound.GetSampleRate();
    m_position = 0.0;
    PassLoopModeToFeed();
}

void PlatformAudioChannel::Stop()
{
    m_source.reset();
    m_frames = nullptr;
    m_feed = nullptr;
    m_hasEnded = false;
    m_isPaused = false;
}

void PlatformAudioChannel::SetLoopMode(int loopMode)
{
    m_loopMode = loopMode;
    PassLoopModeToFeed();
}

// A stream's decoder goes on from its start after its end only for a play that loops.
void PlatformAudioChannel::PassLoopModeToFeed()
{
    if (m_feed) {
        m_feed->SetLooping(GetEffectiveLoopMode() == AUDIO_LOOP_NORMAL);
    }
}

void PlatformAudioChannel::SetVolume(int volume)
{
    m_volume = std::clamp(volume, 0, AUDIO_MAX_VOLUME);
}

void PlatformAudioChannel::SetPan(int pan)
{
    m_pan = pan == AUDIO_PAN_STEREO ? AUDIO_PAN_STEREO : std::clamp(pan, AUDIO_PAN_LEFT, AUDIO_PAN_RIGHT);
}

void PlatformAudioChannel::SetPosition(int64_t frame)
{
    m_position = static_cast<double>(std::max<int64_t>(frame, 0));
}

int64_t PlatformAudioChannel::GetPosition() const
{
    if (!m_source) {
        return 0;
    }
    double position = 0.0;
    if (!FoldPosition(m_source->GetLength(), position)) {
        return m_source->GetLength();
    }
    return static_cast<int64_t>(position);
}

void PlatformAudioChannel::MixInto(float* output, int frameCount, int mixRate)
{
    if (!IsPlaying() || m_isPaused || m_frequency <= 0 || mixRate <= 0) {
        return;
    }
    float left = 0.0f, right = 0.0f;
    GetSideGains(left, right);
    double step = static_cast<double>(m_frequency) / mixRate;
    if (m_frames) {
        MixSample(output, frameCount, step, left, right);
    } else {
        MixStream(output, frameCount, step, left, right);
    }
}

namespace {

// One run of a sample's mix: its frames, what each frame adds, and where it goes. The loops below follow the
// rules of the header, one per loop mode and channel count: frames are read straight from memory, and a
// looping play keeps its place within one lap by subtracting the lap, so no frame pays for a division.
// Stretches whose frames all lie well inside the sound go to the run mixer of the processor's path; the
// frames near the sound's ends, where a loop wraps or turns, are mixed one at a time.
struct SampleRun
{
    const float* frames;
    int64_t length;
    double step;
    float left;
    float right;
    float* output;
    int frameCount;
    AudioRunMixer mixEven;
};

// Positions at least this far from the sound's ends, so that the run mixers' positions, computed from the
// stretch's start, cannot round past them.
constexpr double EVEN_MARGIN = 0.5;
// The run mixers index frames with 32 bits.
constexpr double EVEN_LIMIT = 2147483647.0 - 2.0;

// How many frames from `at` on, moving by `step` (negative going down), keep their position and the next
// frame inside the sound: at most `limit`.
int CountEvenFrames(const SampleRun& run, double at, double step, int limit)
{
    const double low = EVEN_MARGIN;
    const double high = std::min(static_cast<double>(run.length) - 1.0 - EVEN_MARGIN, EVEN_LIMIT);
    if (!(at >= low && at <= high)) {
        return 0;
    }
    double fits = std::floor((step > 0.0 ? high - at : at - low) / std::abs(step)) + 1.0;
    return fits >= limit ? limit : static_cast<int>(fits);
}

// Mixes count frames from `at` on into the output from `frame` on.
inline void MixEvenFrames(const SampleRun& run, double at, double step, int frame, int count)
{
    run.mixEven(AudioMixRun{run.frames, run.length, at, step, run.left, run.right}, run.output + frame * 2, count);
}

template <int CHANNELS>
inline void AddInterpolatedFrame(const SampleRun& run, int64_t index, int64_t next, double position, float* out)
{
    float fraction = static_cast<float>(position - static_cast<double>(index));
    const float* here = run.frames + index * CHANNELS;
    const float* there = run.frames + next * CHANNELS;
    float valueLeft = here[0] + (there[0] - here[0]) * fraction;
    float valueRight = CHANNELS == 2 ? here[1] + (there[1] - here[1]) * fraction : valueLeft;
    out[0] += valueLeft * run.left;
    out[1] += valueRight * run.right;
}

// Plays on to the end; returns the frames mixed, fewer than asked once the end is passed.
template <int CHANNELS> int MixSampleOnce(const SampleRun& run, double& position)
{
    const double end = static_cast<double>(run.length);
    for (int frame = 0; frame < run.frameCount;) {
        if (int even = CountEvenFrames(run, position, run.step, run.frameCount - frame)) {
            MixEvenFrames(run, position, run.step, frame, even);
            position += run.step * even;
            frame += even;
            continue;
        }
        if (!(position < end)) {
            return frame;
        }
        auto index = static_cast<int64_t>(position);
        int64_t next = index + 1 < run.length ? index + 1 : index;
        AddInterpolatedFrame<CHANNELS>(run, index, next, position, run.output + frame * 2);
        position += run.step;
        ++frame;
    }
    return run.frameCount;
}

// A step past the end of a lap starts the next. A step longer than a lap (a tiny sound played fast) folds
// the place again.
inline void WrapAlong(double& along, double& lapStart, double lap)
{
    along -= lap;
    lapStart += lap;
    if (along >= lap) {
        double folded = std::fmod(along, lap);
        lapStart += along - folded;
        along = folded;
    }
}

// A normal loop: after the last frame the first, and the last frame interpolates towards the first. The
// position is kept as the start of its lap plus the place within it, so that a play that has gone round
// many times keeps the precision of its first lap.
template <int CHANNELS> int MixSampleLooped(const SampleRun& run, double& position)
{
    const double lap = static_cast<double>(run.length);
    double along = std::fmod(position, lap);
    double lapStart = position - along;
    for (int frame = 0; frame < run.frameCount;) {
        if (int even = CountEvenFrames(run, along, run.step, run.frameCount - frame)) {
            MixEvenFrames(run, along, run.step, frame, even);
            along += run.step * even;
            frame += even;
        } else {
            auto index = static_cast<int64_t>(along);
            int64_t next = index + 1 < run.length ? index + 1 : 0;
            AddInterpolatedFrame<CHANNELS>(run, index, next, along, run.output + frame * 2);
            along += run.step;
            ++frame;
        }
        if (along >= lap) {
            WrapAlong(along, lapStart, lap);
        }
    }
    position = lapStart + along;
    return run.frameCount;
}

// A bidirectional loop: a round trip is 2 (L - 1) frames, up from 0 to L - 1 and back down.
template <int CHANNELS> int MixSampleBackAndForth(const SampleRun& run, double& position)
{
    const double last = static_cast<double>(run.length - 1);
    const double roundTrip = 2.0 * last;
    if (roundTrip <= 0.0) {
        // One frame: the play stands on it.
        for (int frame = 0; frame < run.frameCount; ++frame) {
            AddInterpolatedFrame<CHANNELS>(run, 0, 0, 0.0, run.output + frame * 2);
        }
        position += run.step * run.frameCount;
        return run.frameCount;
    }
    double along = std::fmod(position, roundTrip);
    double lapStart = position - along;
    for (int frame = 0; frame < run.frameCount;) {
        bool isGoingUp = along <= last;
        double at = isGoingUp ? along : roundTrip - along;
        double step = isGoingUp ? run.step : -run.step;
        if (int even = CountEvenFrames(run, at, step, run.frameCount - frame)) {
            MixEvenFrames(run, at, step, frame, even);
            along += run.step * even;
            frame += even;
        } else {
            auto index = static_cast<int64_t>(at);
            int64_t next = index + 1 < run.length ? index + 1 : index;
            AddInterpolatedFrame<CHANNELS>(run, index, next, at, run.output + frame * 2);
            along += run.step;
            ++frame;
        }
        if (along >= roundTrip) {
            WrapAlong(along, lapStart, roundTrip);
        }
    }
    position = lapStart + along;
    return run.frameCount;
}

using SampleMixer = int (*)(const SampleRun&, double&);

// By channel count (1, 2), then by loop mode (off, normal, bidirectional).
constexpr SampleMixer SAMPLE_MIXERS[2][3] = {
    {&MixSampleOnce<1>, &MixSampleLooped<1>, &MixSampleBackAndForth<1>},
    {&MixSampleOnce<2>, &MixSampleLooped<2>, &MixSampleBackAndForth<2>},
};

int GetLoopModeColumn(int effectiveLoopMode)
{
    return effectiveLoopMode == AUDIO_LOOP_NORMAL ? 1 : effectiveLoopMode == AUDIO_LOOP_BIDI ? 2 : 0;
}

} // namespace

void PlatformAudioChannel::MixSample(float* output, int frameCount, double step, float left, float right)
{
    int64_t length = m_source->GetLength();
    if (length <= 0) {
        m_hasEnded = true;
        return;
    }
    int channelCount = m_source->GetChannelCount();
    SampleRun run{m_frames, length, step, left, right, output, frameCount, GetAudioRunMixer(channelCount)};
    int channelRow = channelCount == 2 ? 1 : 0;
    SampleMixer mix = SAMPLE_MIXERS[channelRow][GetLoopModeColumn(GetEffectiveLoopMode())];
    if (mix(run, m_position) < frameCount) {
        m_hasEnded = true;
    }
}

// The feed stays locked across the mix: the decoder takes the lock only to hand over a block. Runs of
// frames inside one decoded block are mixed straight from it; the frames at a block's end, a loop's end, the
// stream's end or not yet decoded are read one at a time.
void PlatformAudioChannel::MixStream(float* output, int frameCount, double step, float left, float right)
{
    std::unique_lock<std::mutex> lock = m_feed->LockFrames();
    if (!lock.owns_lock()) {
        // A decoder is handing a block over: this once the play goes on silently rather than wait.
        m_position += step * frameCount;
        return;
    }
    const int last = m_feed->GetChannelCount() - 1;
    for (int frame = 0; frame < frameCount;) {
        double position = 0.0;
        int64_t start = 0, count = 0;
        const float* block = nullptr;
        if (FoldPosition(m_feed->GetLength(), position)) {
            block = m_feed->FindPlayBlock(static_cast<int64_t>(position), start, count);
        }
        for (; block && frame < frameCount; ++frame) {
            auto index = static_cast<int64_t>(position);
            if (index + 1 >= start + count) {
                break;
            }
            float fraction = static_cast<float>(position - static_cast<double>(index));
            const float* here = block + (index - start) * (last + 1);
            const float* there = here + last + 1;
            output[frame * 2] += (here[0] + (there[0] - here[0]) * fraction) * left;
            output[frame * 2 + 1] += (here[last] + (there[last] - here[last]) * fraction) * right;
            position += step;
            m_position += step;
        }
        if (frame == frameCount) {
            return;
        }
        float value[2];
        StreamFrame state = ReadInterpolatedStreamFrame(lock, value);
        if (state == StreamFrame::ENDED) {
            m_hasEnded = true;
            return;
        }
        if (state == StreamFrame::SILENT) {
            // The decoder has been asked to come here; the rest of this mix is silent without asking again.
            m_position += step * (frameCount - frame);
            return;
        }
        output[frame * 2] += value[0] * left;
        output[frame * 2 + 1] += value[1] * right;
        m_position += step;
        ++frame;
    }
}

int PlatformAudioChannel::GetEffectiveLoopMode() const
{
    if (m_loopMode == AUDIO_LOOP_BIDI && !m_frames) {
        return AUDIO_LOOP_NORMAL;
    }
    return m_loopMode == AUDIO_LOOP_NORMAL || m_loopMode == AUDIO_LOOP_BIDI ? m_loopMode : AUDIO_LOOP_OFF;
}

// Where the advanced position lies in a sound of the length under the loop rule; false once a play that
// does not loop has passed the end. A stream whose end is not yet known plays straight on.
bool PlatformAudioChannel::FoldPosition(int64_t length, double& position) const
{
    if (length == PlatformAudioSource::UNKNOWN_LENGTH) {
        position = m_position;
        return true;
    }
    if (length <= 0) {
        return false;
    }
    double frames = static_cast<double>(length);
    switch (GetEffectiveLoopMode()) {
    case AUDIO_LOOP_NORMAL:
        position = std::fmod(m_position, frames);
        return true;
    case AUDIO_LOOP_BIDI: {
        // One round trip is 2 (L - 1) frames: up from 0 to L - 1, then back down.
        double roundTrip = 2.0 * (frames - 1.0);
        double along = roundTrip > 0.0 ? std::fmod(m_position, roundTrip) : 0.0;
        position = along <= frames - 1.0 ? along : roundTrip - along;
        return true;
    }
    default:
        position = m_position;
        return m_position < frames;
    }
}

// The frame to interpolate towards: the following one, the first after the last in a normal loop of a
// sample, else the frame itself.
int64_t PlatformAudioChannel::GetNextFrameIndex(int64_t index, int64_t length) const
{
    if (index + 1 < length) {
        return index + 1;
    }
    bool wrapsToStart = GetEffectiveLoopMode() == AUDIO_LOOP_NORMAL && m_frames;
    return wrapsToStart ? 0 : index;
}

PlatformAudioChannel::StreamFrame PlatformAudioChannel::ReadInterpolatedStreamFrame(std::unique_lock<std::mutex>& lock,
                                                                                    float frame[2])
{
    using FrameState = PlatformAudioStreamFeed::FrameState;
    // A stream learns its length when decoding reaches the end; the second round folds against it.
    for (int round = 0; round < 2; ++round) {
        int64_t length = m_feed->GetLength();
        double position = 0.0;
        if (!FoldPosition(length, position)) {
            return StreamFrame::ENDED;
        }
        auto index = static_cast<int64_t>(position);
        float here[2];
        FrameState state = m_feed->ReadFrame(lock, index, true, here);
        if (state == FrameState::PAST_END) {
            continue;
        }
        if (state == FrameState::NOT_READY) {
            return StreamFrame::SILENT;
        }
        float next[2];
        if (m_feed->ReadFrame(lock, GetNextFrameIndex(index, length), false, next) != FrameState::READY) {
            std::copy_n(here, 2, next);
        }
        float fraction = static_cast<float>(position - static_cast<double>(index));
        frame[0] = here[0] + (next[0] - here[0]) * fraction;
        frame[1] = here[1] + (next[1] - here[1]) * fraction;
        return StreamFrame::READY;
    }
    return StreamFrame::ENDED;
}

void PlatformAudioChannel::GetSideGains(float& left, float& right) const
{
    float volume = static_cast<float>(m_volume) / AUDIO_MAX_VOLUME;
    left = volume;
    right = volume;
    if (m_pan == AUDIO_PAN_STEREO) {
        return;
    }
    if (m_pan > AUDIO_PAN_CENTER) {
        left *= static_cast<float>(AUDIO_PAN_RIGHT - m_pan) / (AUDIO_PAN_RIGHT - AUDIO_PAN_CENTER);
    }
    if (m_pan < AUDIO_PAN_CENTER) {
        right *= static_cast<float>(m_pan) / AUDIO_PAN_CENTER;
    }
}

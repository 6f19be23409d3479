#include "Platform/Audio/PlatformAudioChannel.h"

#include "Platform/Audio/PlatformAudioSound.h"

#include <algorithm>
#include <cmath>

void PlatformAudioChannel::Start(const PlatformAudioSound& sound, std::unique_ptr<PlatformAudioSource> source,
                                 bool isPaused)
{
    m_source = std::move(source);
    m_sound = &sound;
    m_hasEnded = false;
    m_isPaused = isPaused;
    m_loopMode = sound.GetLoopMode();
    m_volume = AUDIO_MAX_VOLUME;
    m_pan = AUDIO_PAN_CENTER;
    m_frequency = sound.GetSampleRate();
    m_position = 0.0;
}

void PlatformAudioChannel::Stop()
{
    m_source.reset();
    m_hasEnded = false;
    m_isPaused = false;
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
    for (int frame = 0; frame < frameCount; ++frame) {
        float value[2];
        if (!ReadInterpolatedFrame(value)) {
            m_hasEnded = true;
            return;
        }
        output[frame * 2] += value[0] * left;
        output[frame * 2 + 1] += value[1] * right;
        m_position += step;
    }
}

int PlatformAudioChannel::GetEffectiveLoopMode() const
{
    if (m_loopMode == AUDIO_LOOP_BIDI && !m_source->IsRandomAccess()) {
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
    bool wrapsToStart = GetEffectiveLoopMode() == AUDIO_LOOP_NORMAL && m_source->IsRandomAccess();
    return wrapsToStart ? 0 : index;
}

bool PlatformAudioChannel::ReadInterpolatedFrame(float frame[2])
{
    // A stream learns its length when decoding reaches the end; the second round folds against it.
    for (int round = 0; round < 2; ++round) {
        int64_t length = m_source->GetLength();
        double position = 0.0;
        if (!FoldPosition(length, position)) {
            return false;
        }
        int64_t index = static_cast<int64_t>(position);
        float here[2];
        if (!m_source->ReadFrame(index, here)) {
            continue;
        }
        float next[2];
        if (!m_source->ReadFrame(GetNextFrameIndex(index, length), next)) {
            std::copy_n(here, 2, next);
        }
        float fraction = static_cast<float>(position - static_cast<double>(index));
        frame[0] = here[0] + (next[0] - here[0]) * fraction;
        frame[1] = here[1] + (next[1] - here[1]) * fraction;
        return true;
    }
    return false;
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

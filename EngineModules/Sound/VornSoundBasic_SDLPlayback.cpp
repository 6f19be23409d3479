// The sound module's plays: starting, stopping, pausing, volumes, speeds and positions.
#include "Sound/VornSoundBasic_SDL.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Platform/Audio/PlatformAudioSound.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* MISSING_SOUND_PAUSE_WARNING = "WARNING: tried to pause non-existent sound #%i\n";
constexpr const char* MISSING_STREAM_PAUSE_WARNING = "WARNING: tried to pause non-existent stream #%i\n";
constexpr const char* NO_FREE_CHANNEL_WARNING = "WARNING: tried to play sound #%i, but no free sound channels\n";

// Numbers the plays started paused; the first handed out is 1.
int s_lastPlayHandle = 0;

// A level of 0..1 as a channel volume, truncated; what is no number at all is silent.
int ToChannelVolume(double level)
{
    if (std::isnan(level)) {
        return 0;
    }
    return static_cast<int>(std::clamp(level * AUDIO_MAX_VOLUME, 0.0, static_cast<double>(AUDIO_MAX_VOLUME)));
}

// A frequency in Hz, truncated; far beyond any use it is held at a limit, and no number is 0.
int ToChannelFrequency(double frequency)
{
    constexpr double MAX_FREQUENCY = 100000000.0;
    if (std::isnan(frequency)) {
        return 0;
    }
    return static_cast<int>(std::clamp(frequency, 0.0, MAX_FREQUENCY));
}

// pan -1..1 as 0..255, truncated toward the centre and held within 0..255 (so that no pan beyond -1 comes
// out as AUDIO_PAN_STEREO). A centred stereo sound keeps its own left and right.
int ToChannelPan(float pan, bool isStereo)
{
    if (pan == 0.0f && isStereo) {
        return AUDIO_PAN_STEREO;
    }
    if (std::isnan(pan)) {
        return AUDIO_PAN_CENTER;
    }
    double offset = std::clamp(std::trunc(static_cast<double>(pan) * 128.0), -1000.0, 1000.0);
    return std::clamp(AUDIO_PAN_CENTER + static_cast<int>(offset), AUDIO_PAN_LEFT, AUDIO_PAN_RIGHT);
}

// A limit of 0 would restart a play from an empty list: it counts as 1.
int GetEffectiveLimit(const SoundInfo& info)
{
    return std::max<int>(info.playbackLimit, 1);
}

int GetSampleOrderKey(const PlatformAudioSound& sample, int loopMode)
{
    if (loopMode != SOUND_LOOP_OFF) {
        return -1;
    }
    return static_cast<int>(static_cast<double>(sample.GetLength()) / sample.GetSampleRate() * 1000.0);
}

bool MatchesHandle(const ChannelInfo& play, int playHandle)
{
    return playHandle == VornSoundInterface::PLAY_HANDLE_ALL || play.playHandle == playHandle;
}

} // namespace

// --- Starting plays ---

void VornSoundBasic_SDL::PlaySample(int soundId, int playHandle, int loopMode, float volume, float speed, float pan)
{
    PlaySampleWithCategory(soundId, playHandle, loopMode, volume, speed, pan, false, false);
}

int VornSoundBasic_SDL::PlaySamplePaused(int soundId, int loopMode, float volume, float speed, float pan)
{
    int playHandle = ++s_lastPlayHandle;
    PlaySampleWithCategory(soundId, playHandle, loopMode, volume, speed, pan, false, true);
    return playHandle;
}

void VornSoundBasic_SDL::PlaySampleAsMusic(int soundId, int playHandle, int loopMode, float volume, float speed,
                                           float pan)
{
    PlaySampleWithCategory(soundId, playHandle, loopMode, volume, speed, pan, true, false);
}

void VornSoundBasic_SDL::PlaySampleWithCategory(int soundId, int playHandle, int loopMode, float volume, float speed,
                                                float pan, bool isMusic, bool startPaused)
{
    if (!m_isActive || m_isMuted) {
        return;
    }
    TrackPlay(soundId);
    SoundInfo* info = FindSound(m_samples, soundId);
    if (!info) {
        ConsolePrintf("WARNING: tried to play non-existent sound #%i\n", soundId);
        return;
    }
    VORN_ASSERT_AS(info->sample != nullptr, "fmodSample", "Sound System Error",
                   Stringf("Error: %s::_PlaySample() failed since si.sample was NULL for sound \"%s\"", MODULE_NAME,
                           info->name.c_str()));
    PlatformAudioMixer& mixer = m_audio->GetMixer();
    // The output thread sees the play only with all its settings made.
    auto mixingLock = mixer.LockMixing();
    ChannelForPlay taken = TakeChannelForPlay(*info, soundId, mixingLock);
    if (taken.channel == AUDIO_NO_CHANNEL) {
        return;
    }
    const PlatformAudioSound& sample = *info->sample;
    int orderKey = GetSampleOrderKey(sample, loopMode);
    info->channels.insert({orderKey, {orderKey, loopMode, playHandle, taken.channel}});
    float level = m_masterVolume * volume * (isMusic ? m_musicVolume : m_sfxVolume);
    double frequency = static_cast<double>(sample.GetSampleRate()) * speed * m_speedScale;
    mixer.SetLoopMode(taken.channel, loopMode);
    mixer.SetVolume(taken.channel, ToChannelVolume(level));
    mixer.SetFrequency(taken.channel, ToChannelFrequency(frequency));
    mixer.SetPan(taken.channel, ToChannelPan(pan, sample.IsStereo()));
    // A restarted play keeps its pause state.
    if (!taken.isRestart) {
        mixer.SetPaused(taken.channel, startPaused);
    }
}

void VornSoundBasic_SDL::PlayStream(int streamId, int playHandle, float level, int /*unused*/)
{
    PlayStreamWithPause(streamId, playHandle, level, false);
}

int VornSoundBasic_SDL::PlayStreamPaused(int streamId, int /*unused*/, float level)
{
    int playHandle = ++s_lastPlayHandle;
    PlayStreamWithPause(streamId, playHandle, level, true);
    return playHandle;
}

int VornSoundBasic_SDL::PlayStreamWithPause(int streamId, int playHandle, float level, bool startPaused)
{
    if (!m_isActive || m_isMuted) {
        return AUDIO_NO_CHANNEL;
    }
    SoundInfo* info = FindSound(m_streams, streamId);
    if (!info) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "PlayStream: No stream for streamID: %d\n", streamId);
        return AUDIO_NO_CHANNEL;
    }
    TrackPlay(streamId);
    PlatformAudioMixer& mixer = m_audio->GetMixer();
    auto mixingLock = mixer.LockMixing();
    ChannelForPlay taken = TakeChannelForPlay(*info, streamId, mixingLock);
    if (taken.channel == AUDIO_NO_CHANNEL) {
        return AUDIO_NO_CHANNEL;
    }
    // Streams are music: master * level * music volume. A level that is no finite number counts as whole.
    float playLevel = std::isfinite(level) ? level : 1.0f;
    mixer.SetVolume(taken.channel, ToChannelVolume(m_masterVolume * playLevel * m_musicVolume));
    mixer.SetPaused(taken.channel, startPaused);
    info->channels.insert({0, {0, SOUND_LOOP_OFF, playHandle, taken.channel}});
    return taken.channel;
}

// A new play starts without the lock (on an output device a stream's file is opened by the mixer's decoder
// threads, without a device here, outside the lock), so the output thread never waits for a disk; it stays
// paused until the caller has set it up.
VornSoundBasic_SDL::ChannelForPlay VornSoundBasic_SDL::TakeChannelForPlay(SoundInfo& info, int soundId,
                                                                          MixingLock& mixingLock)
{
    int restarted = RestartOldestPlay(info);
    if (restarted != AUDIO_NO_CHANNEL) {
        return {restarted, true};
    }
    mixingLock.unlock();
    int channel = m_audio->GetMixer().Play(*info.sample, true);
    mixingLock.lock();
    if (channel == AUDIO_NO_CHANNEL) {
        ConsolePrintf(NO_FREE_CHANNEL_WARNING, soundId);
        return {AUDIO_NO_CHANNEL, false};
    }
    ++info.channelCount;
    return {channel, false};
}

// With the sound's limit reached, the first play of its list starts over for the new one. When that play
// has already ended it only leaves the list, and the new play takes a free channel, so that it is heard.
int VornSoundBasic_SDL::RestartOldestPlay(SoundInfo& info)
{
    if (info.channelCount < GetEffectiveLimit(info) || info.channels.empty()) {
        return AUDIO_NO_CHANNEL;
    }
    PlatformAudioMixer& mixer = m_audio->GetMixer();
    int oldest = info.channels.begin()->second.channel;
    info.channels.erase(info.channels.begin());
    if (!mixer.IsPlaying(oldest)) {
        --info.channelCount;
        return AUDIO_NO_CHANNEL;
    }
    mixer.SetPosition(oldest, 0);
    return oldest;
}

// Plays by owner go to whichever kind of sound has the identifier; the owner key is the play handle.
void VornSoundBasic_SDL::PlaySound(int soundId, int ownerKey, int loopMode, float volume, float speed, float pan)
{
    bool isStream = FindSound(m_streams, soundId) && !FindSound(m_samples, soundId);
    if (!isStream) {
        PlaySample(soundId, ownerKey, loopMode, volume, speed, pan);
        return;
    }
    int channel = PlayStreamWithPause(soundId, ownerKey, volume, false);
    if (channel != AUDIO_NO_CHANNEL) {
        m_audio->GetMixer().SetLoopMode(channel, loopMode);
    }
}

void VornSoundBasic_SDL::StopSound(int soundId, int ownerKey)
{
    if (FindSound(m_samples, soundId)) {
        StopSample(soundId, ownerKey);
    } else {
        StopStream(soundId, ownerKey);
    }
}

// --- Stopping and pausing ---

void VornSoundBasic_SDL::StopSample(int soundId, int playHandle)
{
    StopPlays(m_samples, soundId, playHandle);
}

void VornSoundBasic_SDL::StopStream(int streamId, int playHandle)
{
    StopPlays(m_streams, streamId, playHandle);
}

void VornSoundBasic_SDL::StopPlays(SoundMap& sounds, int soundId, int playHandle)
{
    SoundInfo* info = m_isActive ? FindSound(sounds, soundId) : nullptr;
    if (!info) {
        return;
    }
    for (auto play = info->channels.begin(); play != info->channels.end();) {
        if (!MatchesHandle(play->second, playHandle)) {
            ++play;
            continue;
        }
        m_audio->GetMixer().Stop(play->second.channel);
        play = info->channels.erase(play);
        --info->channelCount;
    }
}

void VornSoundBasic_SDL::PauseSample(int soundId, int playHandle)
{
    SetPlaysPaused(m_samples, soundId, playHandle, true, MISSING_SOUND_PAUSE_WARNING);
}

void VornSoundBasic_SDL::UnpauseSample(int soundId, int playHandle)
{
    SetPlaysPaused(m_samples, soundId, playHandle, false, MISSING_SOUND_PAUSE_WARNING);
}

void VornSoundBasic_SDL::PauseStream(int streamId, int playHandle)
{
    SetPlaysPaused(m_streams, streamId, playHandle, true, MISSING_STREAM_PAUSE_WARNING);
}

// The stream unpause warns with the sound's text.
void VornSoundBasic_SDL::UnpauseStream(int streamId, int playHandle)
{
    SetPlaysPaused(m_streams, streamId, playHandle, false, MISSING_SOUND_PAUSE_WARNING);
}

// PLAY_HANDLE_ALL acts on every play, another handle on the first play that has it.
void VornSoundBasic_SDL::SetPlaysPaused(SoundMap& sounds, int soundId, int playHandle, bool isPaused,
                                        const char* missingWarning)
{
    if (!m_isActive || playHandle == PLAY_HANDLE_NONE) {
        return;
    }
    SoundInfo* info = FindSound(sounds, soundId);
    if (!info) {
        ConsolePrintf(missingWarning, soundId);
        return;
    }
    for (const auto& [orderKey, play] : info->channels) {
        if (MatchesHandle(play, playHandle)) {
            m_audio->GetMixer().SetPaused(play.channel, isPaused);
            if (playHandle != PLAY_HANDLE_ALL) {
                return;
            }
        }
    }
}

void VornSoundBasic_SDL::StopAll()
{
    if (!m_isActive) {
        return;
    }
    for (auto& [soundId, info] : m_samples) {
        StopSample(soundId, PLAY_HANDLE_ALL);
    }
    for (auto& [streamId, info] : m_streams) {
        StopStream(streamId, PLAY_HANDLE_ALL);
    }
}

void VornSoundBasic_SDL::PauseAll(bool byUser)
{
    if (!m_isActive) {
        return;
    }
    m_isPausedByUser = byUser;
    for (auto& [soundId, info] : m_samples) {
        PauseSample(soundId, PLAY_HANDLE_ALL);
    }
    for (auto& [streamId, info] : m_streams) {
        PauseStream(streamId, PLAY_HANDLE_ALL);
    }
}

void VornSoundBasic_SDL::UnpauseAll()
{
    if (!m_isActive) {
        return;
    }
    m_isPausedByUser = false;
    for (auto& [soundId, info] : m_samples) {
        UnpauseSample(soundId, PLAY_HANDLE_ALL);
    }
    for (auto& [streamId, info] : m_streams) {
        UnpauseStream(streamId, PLAY_HANDLE_ALL);
    }
}

// --- Volumes ---

// The master and category volumes are not applied: the volume is the play's own.
void VornSoundBasic_SDL::ChangePlaysVolume(SoundInfo& info, int playHandle, float volume)
{
    for (const auto& [orderKey, play] : info.channels) {
        if (playHandle == VOLUME_HANDLE_ALL || play.playHandle == playHandle) {
            m_audio->GetMixer().SetVolume(play.channel, ToChannelVolume(volume));
        }
    }
}

void VornSoundBasic_SDL::ChangeSampleVolume(int soundId, int playHandle, float volume, int /*unused*/)
{
    if (SoundInfo* info = m_isActive ? FindSound(m_samples, soundId) : nullptr) {
        ChangePlaysVolume(*info, playHandle, volume);
    }
}

void VornSoundBasic_SDL::ChangeStreamVolume(int streamId, int playHandle, float volume)
{
    if (!m_isActive) {
        return;
    }
    SoundInfo* info = FindSound(m_streams, streamId);
    VORN_ASSERT_AS(info != nullptr, "si != NULL", "Sound System Error",
                   Stringf("ERROR: %s::ChangeStreamVolume() : GetStreamInfoFromID() failed for streamID=%d",
                           MODULE_NAME, streamId));
    ChangePlaysVolume(*info, playHandle, volume);
}

const ChannelInfo* VornSoundBasic_SDL::FindPlay(const SoundInfo& info, int playHandle, bool zeroMeansAny)
{
    for (const auto& [orderKey, play] : info.channels) {
        if (play.playHandle == playHandle || (zeroMeansAny && playHandle == VOLUME_HANDLE_ALL)) {
            return &play;
        }
    }
    return nullptr;
}

float VornSoundBasic_SDL::GetPlayVolume(const SoundMap& sounds, int soundId, int playHandle)
{
    const SoundInfo* info = m_isActive ? FindSound(sounds, soundId) : nullptr;
    const ChannelInfo* play = info ? FindPlay(*info, playHandle, true) : nullptr;
    return play ? static_cast<float>(m_audio->GetMixer().GetVolume(play->channel) / 255.0) : 0.0f;
}

float VornSoundBasic_SDL::GetSampleVolume(int soundId, int playHandle)
{
    return GetPlayVolume(m_samples, soundId, playHandle);
}

float VornSoundBasic_SDL::GetStreamVolume(int streamId, int playHandle)
{
    return GetPlayVolume(m_streams, streamId, playHandle);
}

void VornSoundBasic_SDL::SetPlaybackLimit(int soundId, unsigned char limit)
{
    if (!m_isActive) {
        return;
    }
    SoundInfo* info = FindSound(m_samples, soundId);
    if (!info) {
        ConsolePrintf("WARNING: tried to set playback limit for non-existent sound #%i\n", soundId);
        return;
    }
    info->playbackLimit = limit;
}

// --- Speeds and positions ---

// m_speedScale is not applied: the speed is the plays' own.
void VornSoundBasic_SDL::SetSampleSpeed(int soundId, float speed)
{
    SoundInfo* info = m_isActive ? FindSound(m_samples, soundId) : nullptr;
    if (!info || !info->sample) {
        return;
    }
    double frequency = static_cast<double>(info->sample->GetSampleRate()) * speed;
    for (const auto& [orderKey, play] : info->channels) {
        m_audio->GetMixer().SetFrequency(play.channel, ToChannelFrequency(frequency));
    }
}

// Only the first play of each sample takes the new scale; later plays start with it.
void VornSoundBasic_SDL::SetSpeedScale(float scale)
{
    m_speedScale = scale;
    if (!m_isActive) {
        return;
    }
    for (const auto& [soundId, info] : m_samples) {
        if (!info.channels.empty() && info.sample) {
            double frequency = static_cast<double>(info.sample->GetSampleRate()) * scale;
            m_audio->GetMixer().SetFrequency(info.channels.begin()->second.channel, ToChannelFrequency(frequency));
        }
    }
}

// Seconds become frames at the sound's own rate: a sample's or a stream's.
bool VornSoundBasic_SDL::SetPlayPosition(const SoundMap& sounds, int soundId, int playHandle, double seconds)
{
    const SoundInfo* info = m_isActive ? FindSound(sounds, soundId) : nullptr;
    const ChannelInfo* play = info && info->sample ? FindPlay(*info, playHandle, false) : nullptr;
    if (!play) {
        return false;
    }
    double frame = std::isnan(seconds) ? 0.0 : std::max(0.0, seconds * info->sample->GetSampleRate());
    m_audio->GetMixer().SetPosition(play->channel, static_cast<int64_t>(std::min(frame, 9.0e18)));
    return true;
}

bool VornSoundBasic_SDL::SetSamplePlaybackPosition(int soundId, int playHandle, double seconds)
{
    return SetPlayPosition(m_samples, soundId, playHandle, seconds);
}

bool VornSoundBasic_SDL::SetStreamPlaybackPosition(int streamId, int playHandle, double seconds)
{
    return SetPlayPosition(m_streams, streamId, playHandle, seconds);
}

/*
 * Builds and tears down the mixer and its optional output device as a pair, recording in
 * m_lastError why the last Init failed; Close is the single teardown path that Init, a failed Init
 * and the destructor all go through.
 */
#include "Platform/Audio/PlatformAudio.h"

#include "Platform/Audio/PlatformAudioDevice.h"
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Platform/Audio/PlatformAudioStreamDecoder.h"

PlatformAudio::PlatformAudio() = default;

PlatformAudio::~PlatformAudio()
{
    Close();
}

bool PlatformAudio::Init(int mixRate, int channelCount, PlatformAudioOutput output)
{
    // A second Init first drops the previous device and mixer.
    Close();
    if (mixRate <= 0 || channelCount < 1 || channelCount > PlatformAudioMixer::MAX_CHANNEL_COUNT) {
        m_lastError = AUDIO_ERROR_BAD_SETTINGS;
        return false;
    }
    m_mixer = std::make_unique<PlatformAudioMixer>(mixRate, channelCount);
    if (output == AUDIO_OUTPUT_DEVICE) {
        // The output thread must never wait for a stream's decoding.
        m_mixer->DecodeStreamsAhead(PlatformAudioStreamDecoder::GetDefaultThreadCount());
        m_device = std::make_unique<PlatformAudioDevice>();
        if (!m_device->Open(*m_mixer)) {
            Close();
            // Set after Close, which would otherwise overwrite it with
            // AUDIO_ERROR_NOT_INITIALIZED.
            m_lastError = AUDIO_ERROR_NO_OUTPUT;
            return false;
        }
    }
    // Reached also with AUDIO_OUTPUT_NONE, where no device exists.
    m_lastError = AUDIO_ERROR_NONE;
    return true;
}

void PlatformAudio::Close()
{
    // The device first: its thread calls the mixer until it is closed.
    m_device.reset();
    m_mixer.reset();
    m_lastError = AUDIO_ERROR_NOT_INITIALIZED;
}

std::string PlatformAudio::GetOutputDriverName() const
{
    return m_device ? m_device->GetDriverName() : std::string();
}

bool PlatformAudio::HasSoundDevice() const
{
    return m_device && m_device->IsOnSoundDevice();
}

#include "Platform/Audio/PlatformSoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <vector>

struct PlatformSoundFile::State
{
    SNDFILE* file = nullptr;
    SF_INFO info{};
    // Whole frames of a file with more than two channels, before they are cut down to two.
    std::vector<float> wideFrames;
};

namespace {

constexpr int MAX_DELIVERED_CHANNELS = 2;
// Frames decoded at a time from a file with more than two channels.
constexpr int64_t WIDE_READ_FRAMES = 1024;

} // namespace

PlatformSoundFile::PlatformSoundFile() = default;

PlatformSoundFile::~PlatformSoundFile()
{
    if (IsOpen()) {
        sf_close(m_state->file);
    }
}

bool PlatformSoundFile::Open(const std::string& path)
{
    auto state = std::make_unique<State>();
    state->file = sf_open(path.c_str(), SFM_READ, &state->info);
    if (!state->file) {
        m_errorText = sf_strerror(nullptr);
        return false;
    }
    if (state->info.channels < 1 || state->info.samplerate < 1) {
        sf_close(state->file);
        m_errorText = "the file has no channels or no sample rate";
        return false;
    }
    // Integer files come out scaled to -1..1; float files as they are stored, which may pass 1.
    sf_command(state->file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    if (IsOpen()) {
        sf_close(m_state->file);
    }
    m_state = std::move(state);
    m_errorText.clear();
    return true;
}

bool PlatformSoundFile::IsOpen() const
{
    return m_state && m_state->file;
}

int PlatformSoundFile::GetSampleRate() const
{
    return IsOpen() ? m_state->info.samplerate : 0;
}

int PlatformSoundFile::GetChannelCount() const
{
    return IsOpen() ? std::min(m_state->info.channels, MAX_DELIVERED_CHANNELS) : 0;
}

int64_t PlatformSoundFile::GetHeaderFrameCount() const
{
    return IsOpen() ? static_cast<int64_t>(m_state->info.frames) : 0;
}

int64_t PlatformSoundFile::ReadFrames(float* out, int64_t frameCount)
{
    if (!IsOpen() || frameCount <= 0) {
        return 0;
    }
    int fileChannels = m_state->info.channels;
    if (fileChannels <= MAX_DELIVERED_CHANNELS) {
        return sf_readf_float(m_state->file, out, frameCount);
    }
    // Decode whole frames in pieces and keep the first two channels of each.
    int64_t delivered = 0;
    m_state->wideFrames.resize(static_cast<size_t>(WIDE_READ_FRAMES * fileChannels));
    while (delivered < frameCount) {
        int64_t wanted = std::min(WIDE_READ_FRAMES, frameCount - delivered);
        int64_t read = sf_readf_float(m_state->file, m_state->wideFrames.data(), wanted);
        for (int64_t frame = 0; frame < read; ++frame) {
            out[(delivered + frame) * 2] = m_state->wideFrames[frame * fileChannels];
            out[(delivered + frame) * 2 + 1] = m_state->wideFrames[frame * fileChannels + 1];
        }
        delivered += read;
        if (read < wanted) {
            break;
        }
    }
    return delivered;
}

bool PlatformSoundFile::Seek(int64_t frame)
{
    return IsOpen() && sf_seek(m_state->file, frame, SEEK_SET) == frame;
}

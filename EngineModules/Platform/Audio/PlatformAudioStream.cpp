#include "Platform/Audio/PlatformAudioStream.h"

#include "Platform/Audio/PlatformAudio.h"
#include "Platform/Audio/PlatformSoundFile.h"

#include <algorithm>
#include <vector>

namespace {

// Frames decoded at a time: about a tenth of a second at 44.1 kHz.
constexpr int64_t WINDOW_FRAMES = 4096;

// A stream decodes forwards only, so a bidirectional loop plays as a normal one.
int GetLoopModeOf(int mode)
{
    return (mode & (AUDIO_LOOP_NORMAL | AUDIO_LOOP_BIDI)) ? AUDIO_LOOP_NORMAL : AUDIO_LOOP_OFF;
}

// Decodes one play of a stream. The window holds the frames around the play position; moving on past it
// decodes the next frames and keeps the window's last frame in front, so that the frame before the new
// ones is still there to interpolate from. Any other jump seeks.
class StreamSource : public PlatformAudioSource
{
public:
    explicit StreamSource(std::unique_ptr<PlatformSoundFile> file)
        : m_file(std::move(file)), m_channelCount(m_file->GetChannelCount()),
          m_window(static_cast<size_t>(WINDOW_FRAMES * m_channelCount))
    {}

    int64_t GetLength() const override { return m_length; }
    bool IsRandomAccess() const override { return false; }

    bool ReadFrame(int64_t index, float frame[2]) override
    {
        if (index < 0 || index >= m_length) {
            return false;
        }
        if (!IsInWindow(index) && !MoveWindowTo(index)) {
            return false;
        }
        const float* first = m_window.data() + (index - m_windowStart) * m_channelCount;
        frame[0] = first[0];
        frame[1] = first[m_channelCount - 1];
        return true;
    }

private:
    int64_t GetWindowEnd() const { return m_windowStart + m_windowFrames; }
    bool IsInWindow(int64_t index) const { return index >= m_windowStart && index < GetWindowEnd(); }

    bool MoveWindowTo(int64_t index)
    {
        bool isNearAhead = m_windowFrames > 0 && index >= GetWindowEnd() && index < GetWindowEnd() + WINDOW_FRAMES;
        if (!isNearAhead && !SeekTo(index)) {
            return false;
        }
        while (index >= GetWindowEnd()) {
            if (!DecodeNextFrames()) {
                return false;
            }
        }
        return true;
    }

    bool SeekTo(int64_t index)
    {
        m_windowStart = index;
        m_windowFrames = 0;
        if (m_file->Seek(index)) {
            return true;
        }
        // Only a place past the end cannot be reached: the header's length is then the best left to go on.
        m_length = std::min(m_length, std::max<int64_t>(m_file->GetHeaderFrameCount(), 0));
        return false;
    }

    bool DecodeNextFrames()
    {
        KeepLastFrameInFront();
        int64_t wanted = WINDOW_FRAMES - m_windowFrames;
        int64_t read = m_file->ReadFrames(m_window.data() + m_windowFrames * m_channelCount, wanted);
        m_windowFrames += read;
        if (read < wanted) {
            m_length = GetWindowEnd(); // the end of the file: from now on the length is known
        }
        return read > 0;
    }

    void KeepLastFrameInFront()
    {
        if (m_windowFrames == 0) {
            return;
        }
        std::copy_n(m_window.begin() + (m_windowFrames - 1) * m_channelCount, m_channelCount, m_window.begin());
        m_windowStart = GetWindowEnd() - 1;
        m_windowFrames = 1;
    }

    std::unique_ptr<PlatformSoundFile> m_file;
    int m_channelCount;
    std::vector<float> m_window;
    int64_t m_windowStart = 0;
    int64_t m_windowFrames = 0;
    int64_t m_length = UNKNOWN_LENGTH;
};

} // namespace

std::unique_ptr<PlatformAudioStream> PlatformAudioStream::Open(const std::string& path, int mode,
                                                               std::string& errorText)
{
    PlatformSoundFile file;
    if (!file.Open(path)) {
        errorText = file.GetErrorText();
        return nullptr;
    }
    return std::make_unique<PlatformAudioStream>(path, file.GetSampleRate(), file.GetChannelCount(),
                                                 file.GetHeaderFrameCount(), GetLoopModeOf(mode));
}

PlatformAudioStream::PlatformAudioStream(const std::string& path, int sampleRate, int channelCount, int64_t length,
                                         int loopMode)
    : PlatformAudioSound(sampleRate, channelCount, length, loopMode), m_path(path)
{}

std::unique_ptr<PlatformAudioSource> PlatformAudioStream::CreateSource() const
{
    auto file = std::make_unique<PlatformSoundFile>();
    if (!file->Open(m_path)) {
        return nullptr;
    }
    return std::make_unique<StreamSource>(std::move(file));
}

#include "Platform/Audio/PlatformAudioStream.h"

#include "Platform/Audio/PlatformAudio.h"
#include "Platform/Audio/PlatformAudioStreamFeed.h"
#include "Platform/Audio/PlatformSoundFile.h"

namespace {

// A stream decodes forwards only, so a bidirectional loop plays as a normal one.
int GetLoopModeOf(int mode)
{
    return (mode & (AUDIO_LOOP_NORMAL | AUDIO_LOOP_BIDI)) ? AUDIO_LOOP_NORMAL : AUDIO_LOOP_OFF;
}

// One play of a stream: its feed, shared with the decoder that fills it, which lets it go once the play
// is over.
class StreamSource : public PlatformAudioSource
{
public:
    StreamSource(const std::string& path, int channelCount, int64_t headerLength)
        : m_feed(std::make_shared<PlatformAudioStreamFeed>(path, channelCount, headerLength))
    {}
    ~StreamSource() override { m_feed->Abandon(); }

    int64_t GetLength() const override { return m_feed->GetLength(); }
    int GetChannelCount() const override { return m_feed->GetChannelCount(); }
    PlatformAudioStreamFeed* GetFeed() override { return m_feed.get(); }
    std::shared_ptr<PlatformAudioStreamFeed> ShareFeed() const override { return m_feed; }

private:
    std::shared_ptr<PlatformAudioStreamFeed> m_feed;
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
    return std::make_unique<StreamSource>(m_path, GetChannelCount(), GetLength());
}

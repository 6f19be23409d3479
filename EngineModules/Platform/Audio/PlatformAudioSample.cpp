/*
 * Decodes a sound file whole into one vector of floats and wraps it in a shared pointer. Each
 * SampleSource made from the sample copies that pointer, not the frames, so every play reads the
 * same memory.
 */
#include "Platform/Audio/PlatformAudioSample.h"

#include "Platform/Audio/PlatformAudio.h"
#include "Platform/Audio/PlatformSoundFile.h"

namespace {

// Frames decoded at a time. The header's frame count is not trusted (an MP3's is an estimate): the file is
// read until it ends.
constexpr int64_t DECODE_BLOCK_FRAMES = 16384;

std::vector<float> DecodeWholeFile(PlatformSoundFile& file)
{
    std::vector<float> frames;
    int channels = file.GetChannelCount();
    int64_t decoded = 0;
    for (;;) {
        // Grows the vector by one block before each read. For example, stereo with 32768 frames
        // decoded is resized to 49152 * 2 floats.
        frames.resize(static_cast<size_t>((decoded + DECODE_BLOCK_FRAMES) * channels));
        int64_t read = file.ReadFrames(frames.data() + decoded * channels, DECODE_BLOCK_FRAMES);
        decoded += read;
        // A short read ends decoding. A file whose length is an exact multiple of the block ends
        // with a read of 0.
        if (read < DECODE_BLOCK_FRAMES) {
            break;
        }
    }
    // Cuts off the unused tail of the last block.
    frames.resize(static_cast<size_t>(decoded * channels));
    frames.shrink_to_fit();
    return frames;
}

// Its address stands in for data() of an empty vector, which may be null.
constexpr float NO_FRAMES = 0.0f;

class SampleSource : public PlatformAudioSource
{
public:
    SampleSource(std::shared_ptr<const std::vector<float>> frames, int channelCount)
        : m_frames(std::move(frames)), m_channelCount(channelCount),
          m_length(static_cast<int64_t>(m_frames->size()) / channelCount)
    {}

    int64_t GetLength() const override { return m_length; }
    int GetChannelCount() const override { return m_channelCount; }
    // Never null, even for a sample without frames: that is what tells a sample from a stream.
    const float* GetFrames() const override { return m_frames->empty() ? &NO_FRAMES : m_frames->data(); }

private:
    std::shared_ptr<const std::vector<float>> m_frames;
    int m_channelCount;
    int64_t m_length;
};

} // namespace

std::unique_ptr<PlatformAudioSample> PlatformAudioSample::Load(const std::string& path, std::string& errorText)
{
    PlatformSoundFile file;
    if (!file.Open(path)) {
        errorText = file.GetErrorText();
        return nullptr;
    }
    return std::make_unique<PlatformAudioSample>(file.GetSampleRate(), file.GetChannelCount(), DecodeWholeFile(file));
}

PlatformAudioSample::PlatformAudioSample(int sampleRate, int channelCount, std::vector<float> frames)
    : PlatformAudioSound(sampleRate, channelCount, static_cast<int64_t>(frames.size()) / channelCount, AUDIO_LOOP_OFF),
      m_frames(std::make_shared<const std::vector<float>>(std::move(frames)))
{}

std::unique_ptr<PlatformAudioSource> PlatformAudioSample::CreateSource() const
{
    return std::make_unique<SampleSource>(m_frames, GetChannelCount());
}

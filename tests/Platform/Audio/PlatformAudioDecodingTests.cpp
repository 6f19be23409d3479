// Real files that other people made, decoded as samples and as streams. The expected values come from
// soxi, sox and sndfile-info (see tests/data/sounds/real/README.md).
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Platform/Audio/PlatformAudioSample.h"
#include "Platform/Audio/PlatformAudioStream.h"

#include "support/TemporaryFolder.h"
#include "support/WaveFileWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Resolves a file under sounds/real in the test data folder. The folder comes from the
// VORN_TEST_DATA_DIR environment variable when it is set; otherwise a relative "data" folder is
// used, which then depends on the working directory the tests run from.
std::string GetRealSoundPath(const std::string& name)
{
    const char* dataFolder = std::getenv("VORN_TEST_DATA_DIR");
    return std::string(dataFolder ? dataFolder : "data") + "/sounds/real/" + name;
}

// One real file and what the tools report for it. The expectations are matched against loaded
// samples and opened streams.
struct RealSound
{
    const char* fileName;
    int channels;
    int sampleRate;
    // The length a stream reports before decoding. For the MP3 row it is 63702, more than the
    // 55296 frames the data actually holds.
    int64_t headerFrames;
    // The length after full decoding, which loaded samples report and which every play runs for.
    int64_t decodedFrames;
    float maximum;
    float minimum;
    // sox prints six digits, reads Vorbis rounded to 16 bits and decodes MP3 with a library of its own.
    float peakTolerance;
};

const RealSound REAL_SOUNDS[] = {
    {"dialog-information.oga", 2, 44100, 2674, 2674, 0.211182f, -0.204010f, 1e-4f},
    {"percussion-12.wav", 1, 16000, 2064, 2064, 0.284271f, -0.282104f, 1e-5f},
    {"newmail-notifier.mp3", 1, 48000, 63702, 55296, 0.902877f, -0.949853f, 1e-2f},
    {"bell.aiff", 1, 44100, 155944, 155944, 0.454102f, -0.536224f, 1e-5f},
};

// Mixes until the channel has ended (at most limitFrames) and returns the mix.
std::vector<float> MixUntilEnded(PlatformAudioMixer& mixer, int channel, int limitFrames)
{
    // The mix grows in whole 1000-frame blocks, so a once play's mix ends on a block boundary. The
    // frames after the play's end are silence, and the limit can be passed by less than one block.
    constexpr int BLOCK = 1000;
    std::vector<float> mix;
    // The mix is interleaved stereo, so its size over two is the frame count.
    while (mixer.IsPlaying(channel) && static_cast<int>(mix.size()) / 2 < limitFrames) {
        std::vector<float> block(BLOCK * 2);
        mixer.MixFrames(block.data(), BLOCK);
        mix.insert(mix.end(), block.begin(), block.end());
    }
    return mix;
}

std::vector<float> MixFrames(PlatformAudioMixer& mixer, int frameCount)
{
    // Looping plays never end, so they are mixed for exactly frameCount frames in one call.
    std::vector<float> mix(static_cast<size_t>(frameCount) * 2);
    mixer.MixFrames(mix.data(), frameCount);
    return mix;
}

// The mix of one play of the sound, on a mixer of its own.
std::vector<float> MixOnePlay(const PlatformAudioSound& sound, int mixRate, int loopMode, int frequency, int frames)
{
    // The second argument is the number of play channels; one play needs only one. mixRate is the
    // output rate, while frequency sets how fast the sound is stepped through.
    PlatformAudioMixer mixer(mixRate, 2);
    int channel = mixer.Play(sound, false);
    mixer.SetLoopMode(channel, loopMode);
    mixer.SetFrequency(channel, frequency);
    // Once plays are mixed until they end, so two plays that end inside the same block give mixes
    // of the same size.
    return loopMode == AUDIO_LOOP_OFF ? MixUntilEnded(mixer, channel, frames) : MixFrames(mixer, frames);
}

void ExpectSameMix(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what)
{
    // Sizes are checked first. For once plays this means the stream and the sample ended within
    // the same 1000-frame block.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    size_t differing = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Only the number of differing values is reported, so one wrong region does not print
        // thousands of failures.
        differing += std::abs(actual[i] - expected[i]) > 1e-6f ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << what;
}

} // namespace

// Samples are fully decoded, so their length is decodedFrames, not headerFrames; for the MP3 that
// is 55296.
TEST(PlatformAudioDecoding, RealSamplesHaveTheRatesChannelsAndLengthsTheToolsReport)
{
    for (const RealSound& real : REAL_SOUNDS) {
        std::string error;
        auto sample = PlatformAudioSample::Load(GetRealSoundPath(real.fileName), error);
        ASSERT_NE(sample, nullptr) << real.fileName << ": " << error;
        EXPECT_EQ(sample->GetSampleRate(), real.sampleRate) << real.fileName;
        EXPECT_EQ(sample->GetChannelCount(), real.channels) << real.fileName;
        EXPECT_EQ(sample->GetLength(), real.decodedFrames) << real.fileName;
    }
}

TEST(PlatformAudioDecoding, RealSamplesPeakWhereSoxFindsTheirPeaks)
{
    for (const RealSound& real : REAL_SOUNDS) {
        std::string error;
        auto sample = PlatformAudioSample::Load(GetRealSoundPath(real.fileName), error);
        ASSERT_NE(sample, nullptr) << real.fileName << ": " << error;
        // Played at its own rate, full volume, centre pan: the mix holds the decoded frames unchanged.
        std::vector<float> mix = MixOnePlay(*sample, real.sampleRate, AUDIO_LOOP_OFF, real.sampleRate, 200000);
        // The peaks are taken over both interleaved sides. A mono sound at centre pan puts the
        // same value on each side. The 200000-frame limit is above the longest decoded length
        // (155944), so every play ends.
        auto [minimum, maximum] = std::minmax_element(mix.begin(), mix.end());
        EXPECT_NEAR(*maximum, real.maximum, real.peakTolerance) << real.fileName;
        EXPECT_NEAR(*minimum, real.minimum, real.peakTolerance) << real.fileName;
    }
}

TEST(PlatformAudioDecoding, RealStreamsReportTheirHeadersLengthAndPlayLikeTheirSamples)
{
    for (const RealSound& real : REAL_SOUNDS) {
        std::string error;
        auto sample = PlatformAudioSample::Load(GetRealSoundPath(real.fileName), error);
        auto stream = PlatformAudioStream::Open(GetRealSoundPath(real.fileName), AUDIO_LOOP_OFF, error);
        ASSERT_NE(stream, nullptr) << real.fileName << ": " << error;
        EXPECT_EQ(stream->GetSampleRate(), real.sampleRate) << real.fileName;
        EXPECT_EQ(stream->GetChannelCount(), real.channels) << real.fileName;
        // A stream's length is its header's, so for the MP3 it is 63702, not 55296.
        EXPECT_EQ(stream->GetLength(), real.headerFrames) << real.fileName;

        // Resampled to 44.1 kHz at 0.9 of its rate: interpolation reaches across every decoding window.
        int frequency = real.sampleRate * 9 / 10;
        ExpectSameMix(MixOnePlay(*stream, 44100, AUDIO_LOOP_OFF, frequency, 400000),
                      MixOnePlay(*sample, 44100, AUDIO_LOOP_OFF, frequency, 400000),
                      std::string(real.fileName) + " once, resampled");
        // At its own rate twice round a normal loop: the stream finds its end, then seeks to its start.
        int twice = static_cast<int>(real.decodedFrames * 2 + 10);
        ExpectSameMix(MixOnePlay(*stream, real.sampleRate, AUDIO_LOOP_NORMAL, real.sampleRate, twice),
                      MixOnePlay(*sample, real.sampleRate, AUDIO_LOOP_NORMAL, real.sampleRate, twice),
                      std::string(real.fileName) + " looped");
    }
}

TEST(PlatformAudioDecoding, AStreamEndsWhereItsDataEndsNotWhereItsHeaderGuessed)
{
    std::string error;
    auto stream = PlatformAudioStream::Open(GetRealSoundPath("newmail-notifier.mp3"), AUDIO_LOOP_OFF, error);
    ASSERT_NE(stream, nullptr) << error;
    PlatformAudioMixer mixer(48000, 2);
    // No frequency is set, so the play runs at the sound's own 48000 Hz on a 48000 Hz mixer: one
    // frame per mixed frame.
    int channel = mixer.Play(*stream, false);

    MixFrames(mixer, 55296);
    // After the last decoded frame is mixed, the play still counts as playing. Its end is found
    // only when the next mixed frame lands past the last frame.
    EXPECT_TRUE(mixer.IsPlaying(channel));
    MixFrames(mixer, 1);
    // Frame 55297 passes the decoded end, so the play stops here, long before the header's 63702.
    EXPECT_FALSE(mixer.IsPlaying(channel));
}

TEST(PlatformAudioDecoding, WrittenWaveFileDecodesToItsSampleValues)
{
    TemporaryFolder folder;
    // Six 16-bit values in two channels make three stereo frames. Each value is divided by 32768,
    // so 16384 becomes 0.5, 32767 becomes 32767/32768, and -32768 becomes -1.
    folder.AddFile("ramp.wav", MakeWaveFileBytes(22050, 2, {0, 16384, -16384, 8192, 32767, -32768}));
    std::string error;
    auto sample = PlatformAudioSample::Load(folder.GetPath("ramp.wav"), error);
    ASSERT_NE(sample, nullptr) << error;
    EXPECT_EQ(sample->GetSampleRate(), 22050);
    EXPECT_TRUE(sample->IsStereo());
    EXPECT_EQ(sample->GetLength(), 3);

    // Same rate on both sides, full volume and centre pan leave each stereo value as decoded. The
    // mix runs to a 1000-frame block, so only its first six values are compared.
    std::vector<float> mix = MixOnePlay(*sample, 22050, AUDIO_LOOP_OFF, 22050, 3);
    const std::vector<float> expected = {0.0f, 0.5f, -0.5f, 0.25f, 32767.0f / 32768.0f, -1.0f};
    ASSERT_GE(mix.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(mix[i], expected[i]) << "value " << i;
    }
}

TEST(PlatformAudioDecoding, MissingAndUndecodableFilesGiveNothingAndSayWhy)
{
    TemporaryFolder folder;
    // A .wav name holding text, so the failure comes from decoding rather than from a missing
    // file.
    folder.AddFile("notes.wav", "these are not sound data");
    const std::string paths[] = {folder.GetPath("missing.ogg"), folder.GetPath("notes.wav")};
    for (const std::string& path : paths) {
        std::string sampleError, streamError;
        EXPECT_EQ(PlatformAudioSample::Load(path, sampleError), nullptr) << path;
        EXPECT_EQ(PlatformAudioStream::Open(path, AUDIO_LOOP_OFF, streamError), nullptr) << path;
        // A failed load or open must leave an explanation in its error string, for both kinds of
        // failure.
        EXPECT_FALSE(sampleError.empty()) << path;
        EXPECT_FALSE(streamError.empty()) << path;
    }
}

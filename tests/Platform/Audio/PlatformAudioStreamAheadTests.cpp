// Streams decoded ahead of the mix. The owner decodes by hand here (DecodeStreams), so each test decides
// exactly how far the decoder has got when the mixer reaches a frame.
#include "Platform/Audio/PlatformAudioMixer.h"
#include "Platform/Audio/PlatformAudioStream.h"
#include "Platform/Audio/PlatformAudioStreamFeed.h"

#include "MixRate.h"

#include "support/TemporaryFolder.h"
#include "support/WaveFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Frame k of the ramp holds k / 32768, so each mixed value tells the frame it came from.
constexpr int RAMP_FRAMES = 30000;
constexpr int64_t AHEAD_FRAMES = PlatformAudioStreamFeed::BLOCK_FRAMES * PlatformAudioStreamFeed::BLOCK_COUNT;

float RampValue(int64_t frame)
{
    return static_cast<float>(frame) / 32768.0f;
}

class StreamAheadTest : public testing::Test
{
protected:
    StreamAheadTest()
    {
        std::vector<int16_t> ramp;
        for (int frame = 0; frame < RAMP_FRAMES; ++frame) {
            ramp.push_back(static_cast<int16_t>(frame));
        }
        m_folder.AddFile("ramp.wav", MakeWaveFileBytes(MIX_RATE, 1, ramp));
        std::string error;
        m_stream = PlatformAudioStream::Open(m_folder.GetPath("ramp.wav"), AUDIO_LOOP_OFF, error);
        m_mixer.DecodeStreamsAhead(0);
    }

    std::vector<float> Mix(int frameCount)
    {
        std::vector<float> mix(static_cast<size_t>(frameCount) * 2, 99.0f);
        m_mixer.MixFrames(mix.data(), frameCount);
        std::vector<float> left;
        for (int frame = 0; frame < frameCount; ++frame) {
            left.push_back(mix[static_cast<size_t>(frame) * 2]);
        }
        return left;
    }

    // Each value is silence or the ramp's frame at the play's place: never a frame from elsewhere.
    static void ExpectRampFrom(const std::vector<float>& mix, int64_t firstFrame, const char* what)
    {
        for (size_t i = 0; i < mix.size(); ++i) {
            ASSERT_FLOAT_EQ(mix[i], RampValue(firstFrame + static_cast<int64_t>(i))) << what << ", frame " << i;
        }
    }
    static void ExpectRampOrSilence(const std::vector<float>& mix, int64_t firstFrame, const char* what)
    {
        for (size_t i = 0; i < mix.size(); ++i) {
            if (mix[i] != 0.0f) {
                ASSERT_FLOAT_EQ(mix[i], RampValue(firstFrame + static_cast<int64_t>(i))) << what << ", frame " << i;
            }
        }
    }
    static void ExpectSilence(const std::vector<float>& mix, const char* what)
    {
        for (size_t i = 0; i < mix.size(); ++i) {
            ASSERT_EQ(mix[i], 0.0f) << what << ", frame " << i;
        }
    }

    TemporaryFolder m_folder;
    std::unique_ptr<PlatformAudioStream> m_stream;
    PlatformAudioMixer m_mixer{MIX_RATE, 4};
};

} // namespace

TEST_F(StreamAheadTest, PlaysSilenceUntilDecodedAndGoesOnWhereThePlayHasGot)
{
    int channel = m_mixer.Play(*m_stream, false);
    ExpectSilence(Mix(100), "before decoding");
    EXPECT_TRUE(m_mixer.IsPlaying(channel));

    EXPECT_TRUE(m_mixer.DecodeStreams());
    ExpectRampFrom(Mix(1000), 100, "decoded");
    EXPECT_FALSE(m_mixer.DecodeStreams()) << "the queue was full: nothing to decode";
}

TEST_F(StreamAheadTest, AStreamThatFallsBehindPlaysSilenceNeverTheFramesItHeld)
{
    int channel = m_mixer.Play(*m_stream, false);
    m_mixer.DecodeStreams();
    ExpectRampFrom(Mix(static_cast<int>(AHEAD_FRAMES)), 0, "what was decoded ahead");
    // The decoder did not run meanwhile: past what it decoded the play is silent and goes on.
    ExpectSilence(Mix(500), "fallen behind");
    m_mixer.DecodeStreams();
    ExpectRampFrom(Mix(500), AHEAD_FRAMES + 500, "caught up where the play had got");

    // A seek away from what is decoded is silent until the decoder, sent a little ahead of the play, has
    // decoded there and the play has reached it; from then on the frames are those of the play's place.
    m_mixer.SetPosition(channel, 40);
    ExpectSilence(Mix(10), "after the seek");
    m_mixer.DecodeStreams();
    int64_t position = 50;
    bool isHeard = false;
    for (int call = 0; call < 4 && !isHeard; ++call) {
        std::vector<float> mix = Mix(1024);
        isHeard = mix.back() != 0.0f;
        ExpectRampOrSilence(mix, position, "after the seek, decoded");
        position += 1024;
    }
    EXPECT_TRUE(isHeard);

    // The end is known once decoded: the play ends there.
    m_mixer.SetPosition(channel, RAMP_FRAMES - 20);
    m_mixer.MixFrames(std::vector<float>(2).data(), 1);
    m_mixer.DecodeStreams();
    ExpectRampFrom(Mix(19), RAMP_FRAMES - 19, "the last frames");
    Mix(1);
    EXPECT_FALSE(m_mixer.IsPlaying(channel));
}

TEST_F(StreamAheadTest, ALoopingStreamKeptFedPlaysAsWhenDecodedOnDemand)
{
    PlatformAudioMixer onDemand(MIX_RATE, 4);
    for (PlatformAudioMixer* mixer : {&m_mixer, &onDemand}) {
        int channel = mixer->Play(*m_stream, false);
        mixer->SetLoopMode(channel, AUDIO_LOOP_NORMAL);
        // Resampled, so that interpolation reaches from one block into the next.
        mixer->SetFrequency(channel, MIX_RATE * 3 / 4);
    }
    // Three laps, in the output's calls of 1024 frames, the decoder running between them.
    for (int call = 0; call < RAMP_FRAMES * 4 / 1024; ++call) {
        m_mixer.DecodeStreams();
        std::vector<float> aheadMix(2048), onDemandMix(2048);
        m_mixer.MixFrames(aheadMix.data(), 1024);
        onDemand.MixFrames(onDemandMix.data(), 1024);
        for (size_t i = 0; i < aheadMix.size(); ++i) {
            ASSERT_NEAR(aheadMix[i], onDemandMix[i], 1e-6f) << "call " << call << ", value " << i;
        }
    }
}

TEST_F(StreamAheadTest, AStreamWhoseFileIsGoneEndsWithoutAFrameAndOnDemandIsRefused)
{
    std::filesystem::remove(m_folder.GetPath("ramp.wav"));
    int channel = m_mixer.Play(*m_stream, false);
    ASSERT_NE(channel, AUDIO_NO_CHANNEL) << "decoding ahead, the play starts without waiting for the file";
    m_mixer.DecodeStreams();
    ExpectSilence(Mix(10), "a file that is gone");
    EXPECT_FALSE(m_mixer.IsPlaying(channel));

    PlatformAudioMixer onDemand(MIX_RATE, 4);
    EXPECT_EQ(onDemand.Play(*m_stream, false), AUDIO_NO_CHANNEL);
}

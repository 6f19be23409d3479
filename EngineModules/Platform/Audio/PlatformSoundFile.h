#pragma once
// One sound file opened for decoding through libsndfile: WAV, AIFF, OGG Vorbis, MP3 (libsndfile 1.1 and
// later, through mpg123) and the other formats libsndfile reads, recognised by their contents rather than
// by their names. Frames come out as floats from -1 to 1, at most two channels: a file with more keeps its
// first two.
#include <cstdint>
#include <memory>
#include <string>

class PlatformSoundFile
{
public:
    PlatformSoundFile();
    PlatformSoundFile(const PlatformSoundFile&) = delete;
    PlatformSoundFile& operator=(const PlatformSoundFile&) = delete;
    ~PlatformSoundFile();

    // The path is handed to the system as it is. False when the file is missing or libsndfile cannot
    // decode it; GetErrorText then says why.
    bool Open(const std::string& path);
    bool IsOpen() const;
    const std::string& GetErrorText() const { return m_errorText; }

    int GetSampleRate() const;
    // 1 or 2: the channels that ReadFrames delivers.
    int GetChannelCount() const;
    // The frame count the file's header gives. Exact for WAV, AIFF and OGG; for an MP3 without a length
    // header libsndfile estimates it from the bit rate, so decoding may end before or after it.
    int64_t GetHeaderFrameCount() const;

    // Decodes up to frameCount frames into out (interleaved when stereo) and returns how many it decoded;
    // fewer than asked only at the end of the file.
    int64_t ReadFrames(float* out, int64_t frameCount);
    // The next ReadFrames starts at the frame; false when the file cannot go there.
    bool Seek(int64_t frame);

private:
    struct State;
    std::unique_ptr<State> m_state;
    std::string m_errorText;
};

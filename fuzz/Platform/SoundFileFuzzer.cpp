// Sound files on arbitrary bytes, decoded as the sound module decodes them (WAV, AIFF, OGG Vorbis, MP3 and
// what else libsndfile recognises by the contents): a sample read whole, a stream read in pieces after a
// seek, or a refusal with the reason.
#include "fuzz/support/FuzzSupport.h"

#include "Platform/Audio/PlatformSoundFile.h"

#include <vector>

namespace {

// A sound longer than this is read as far as this: the decoding of the first minute shows what the rest
// would.
constexpr int64_t MOST_FRAMES_READ = 44100 * 60;
constexpr int64_t FRAMES_PER_PIECE = 4096;

void ReadPieces(PlatformSoundFile& file, std::vector<float>& frames)
{
    for (int64_t read = 0; read < MOST_FRAMES_READ;) {
        int64_t got = file.ReadFrames(frames.data(), FRAMES_PER_PIECE);
        if (got <= 0) {
            return;
        }
        if (got > FRAMES_PER_PIECE) {
            ReportFinding("a sound file gave more frames than were asked for");
        }
        read += got;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return RunReader([&] {
        VornPath path = WriteInputFile(data, size, "Input.sound");
        PlatformSoundFile file;
        if (!file.Open(path.GetFileSystemPath())) {
            return;
        }
        if (file.GetChannelCount() < 1 || file.GetChannelCount() > 2) {
            ReportFinding("a sound file opened with a channel count other than 1 or 2");
        }
        std::vector<float> frames(static_cast<size_t>(FRAMES_PER_PIECE) * file.GetChannelCount());
        ReadPieces(file, frames);
        if (file.Seek(file.GetHeaderFrameCount() / 2)) {
            ReadPieces(file, frames);
        }
    });
}

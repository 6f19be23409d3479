#pragma once
// The decoded frames of one play of a stream: a short queue of blocks, each a run of the file's frames
// tagged with the frame it starts at, in the order they play (after the last frame of a looping play come
// the first ones again). A decoder fills it; the mixing channel reads it.
//
// Two ways of feeding:
// - On demand (the default): a frame the channel asks for and the queue lacks is decoded at once, on the
//   channel's thread. For mixers that their owner mixes by hand.
// - Ahead (SetDecodedAhead): only DecodeStep decodes, called by a decoder thread (or by the owner). A frame
//   that is not there yet plays as silence, never as what the queue held before; the channel's position
//   goes on meanwhile. A decoder the play has overtaken (or left by a seek) is sent a little ahead of the
//   play, further each time it is overtaken again, so that a slow decoder catches up instead of chasing.
//
// Threads: DecodeStep may run on any thread (one at a time per feed); it decodes without the feed's lock
// and takes it only to hand a block over. The channel holds the lock (LockFrames) across one mix.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class PlatformSoundFile;

class PlatformAudioStreamFeed
{
public:
    // Frames a block holds: about a tenth of a second at 44.1 kHz.
    static constexpr int64_t BLOCK_FRAMES = 4096;
    // How far ahead of a play a decoder that fell behind is sent at first, and at most.
    static constexpr int64_t FIRST_RESTART_LEAD = BLOCK_FRAMES / 2;
    static constexpr int64_t MOST_RESTART_LEAD = BLOCK_FRAMES * 8;
    // Blocks decoded ahead of the play position at most.
    static constexpr int BLOCK_COUNT = 4;

    enum class FrameState
    {
        READY,
        PAST_END, // at or beyond the stream's known length, or on demand where decoding cannot reach it
        NOT_READY // decoded ahead and not there yet
    };

    // headerLength: the frame count the file's header gives, which a decoder sent ahead stays within.
    PlatformAudioStreamFeed(std::string path, int channelCount, int64_t headerLength);
    PlatformAudioStreamFeed(const PlatformAudioStreamFeed&) = delete;
    PlatformAudioStreamFeed& operator=(const PlatformAudioStreamFeed&) = delete;
    ~PlatformAudioStreamFeed();

    // Opens the file on the calling thread; false when it cannot be opened. Without it the first decoding
    // opens it, and a file that cannot be opened then gives a stream of no frames.
    bool OpenFile();
    // From now on only DecodeStep decodes. Called before the play starts.
    void SetDecodedAhead();
    // Whether decoding goes on from the first frame after the last one.
    void SetLooping(bool isLooping);

    int GetChannelCount() const { return m_channelCount; }
    // UNKNOWN_LENGTH (see PlatformAudioSource) until decoding has reached the end.
    int64_t GetLength() const { return m_length.load(std::memory_order_acquire); }

    // Held by the reader across a run of ReadFrame calls. Decoded ahead, the reader never waits for it: the
    // lock is not taken (owns_lock() is false) while a decoder hands a block over, and the reader goes on
    // as if nothing were decoded.
    std::unique_lock<std::mutex> LockFrames()
    {
        if (m_isDecodedAhead.load(std::memory_order_acquire)) {
            return std::unique_lock(m_mutex, std::try_to_lock);
        }
        return std::unique_lock(m_mutex);
    }
    // Left and right of the frame (a mono frame gives its value twice), with the lock of LockFrames held.
    // isPlayPosition: the frame the play stands at, so the blocks before it are done with, and a frame that
    // is not in sequence makes the decoder seek there. The frame after it, read to interpolate, is not.
    FrameState ReadFrame(std::unique_lock<std::mutex>& lock, int64_t index, bool isPlayPosition, float frame[2]);
    // The decoded block that holds the play position, its blocks before it done with (lock held): its frames
    // (interleaved when stereo), the frame it starts at and how many it holds. Null when it is not there:
    // ReadFrame then says why.
    const float* FindPlayBlock(int64_t index, int64_t& start, int64_t& count);

    // Decodes the next block when there is room for it. False when there was nothing to do (the queue is
    // full, the end is reached without a loop, the file cannot be read, or another thread is decoding).
    bool DecodeStep();

    // The play is over: decoders let the feed go.
    void Abandon() { m_isAbandoned.store(true, std::memory_order_release); }
    bool IsAbandoned() const { return m_isAbandoned.load(std::memory_order_acquire); }

private:
    struct Block
    {
        std::vector<float> frames;
        int64_t start = 0;
        int64_t count = 0;
    };

    Block& GetBlock(int position) { return m_blocks[(m_firstBlock + position) % BLOCK_COUNT]; }
    // The queue's place of the frame (blocks before it are dropped when isPlayPosition), or -1.
    int FindBlock(int64_t index) const;
    void DropBlocks(int count);
    void RestartAt(int64_t index);
    void RestartAheadOf(int64_t index);
    int64_t GetFramesAhead(int64_t index, int64_t target) const;
    FrameState ReadOnDemand(std::unique_lock<std::mutex>& lock, int64_t index, bool isPlayPosition);
    bool OpenFileForDecoding();
    void SetLength(int64_t length) { m_length.store(length, std::memory_order_release); }

    const std::string m_path;
    const int m_channelCount;
    const int64_t m_headerLength;
    std::atomic<bool> m_isDecodedAhead{false};
    std::atomic<bool> m_isAbandoned{false};
    std::atomic<int64_t> m_length;

    // Under m_mutex: the queue and where decoding goes on.
    std::mutex m_mutex;
    std::array<Block, BLOCK_COUNT> m_blocks;
    int m_firstBlock = 0;
    int m_blockCount = 0;
    int64_t m_nextStart = 0; // the frame the next block starts at
    bool m_isAtEnd = false;  // m_nextStart is the end of the file
    bool m_isLooping = false;
    bool m_cannotOpen = false;
    uint64_t m_generation = 0; // grows whenever the decoder must start elsewhere
    // Where the decoder was last sent ahead of a play it had fallen behind, and how far ahead; the distance
    // doubles while the play keeps overtaking it.
    int64_t m_requestedStart = 0;
    int64_t m_restartLead = 0;
    bool m_hasFoundSinceRestart = true;

    // Under m_decodeMutex: the decoder's own.
    std::mutex m_decodeMutex;
    std::unique_ptr<PlatformSoundFile> m_file;
    int64_t m_fileFrame = 0; // where the file reads next
    std::vector<float> m_spare;
};

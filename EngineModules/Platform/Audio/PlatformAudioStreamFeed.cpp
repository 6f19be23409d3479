#include "Platform/Audio/PlatformAudioStreamFeed.h"

#include "Platform/Audio/PlatformAudioSound.h"
#include "Platform/Audio/PlatformSoundFile.h"

#include <algorithm>

PlatformAudioStreamFeed::PlatformAudioStreamFeed(std::string path, int channelCount, int64_t headerLength)
    : m_path(std::move(path)), m_channelCount(channelCount), m_headerLength(headerLength),
      m_length(PlatformAudioSource::UNKNOWN_LENGTH)
{}

PlatformAudioStreamFeed::~PlatformAudioStreamFeed() = default;

bool PlatformAudioStreamFeed::OpenFile()
{
    std::lock_guard decodeLock(m_decodeMutex);
    return OpenFileForDecoding();
}

// With m_decodeMutex held. A file that cannot be opened ends the play: it has no frames.
bool PlatformAudioStreamFeed::OpenFileForDecoding()
{
    if (m_file) {
        return true;
    }
    auto file = std::make_unique<PlatformSoundFile>();
    if (!file->Open(m_path) || file->GetChannelCount() != m_channelCount) {
        std::lock_guard lock(m_mutex);
        m_cannotOpen = true;
        SetLength(0);
        return false;
    }
    m_file = std::move(file);
    m_fileFrame = 0;
    return true;
}

void PlatformAudioStreamFeed::SetDecodedAhead()
{
    m_isDecodedAhead.store(true, std::memory_order_release);
}

void PlatformAudioStreamFeed::SetLooping(bool isLooping)
{
    std::lock_guard lock(m_mutex);
    m_isLooping = isLooping;
}

int PlatformAudioStreamFeed::FindBlock(int64_t index) const
{
    for (int position = 0; position < m_blockCount; ++position) {
        const Block& block = m_blocks[(m_firstBlock + position) % BLOCK_COUNT];
        if (index >= block.start && index < block.start + block.count) {
            return position;
        }
    }
    return -1;
}

void PlatformAudioStreamFeed::DropBlocks(int count)
{
    m_firstBlock = (m_firstBlock + count) % BLOCK_COUNT;
    m_blockCount -= count;
}

// What was decoded is of no more use: decoding starts again at the frame, and a block on its way is thrown
// away when it arrives.
void PlatformAudioStreamFeed::RestartAt(int64_t index)
{
    DropBlocks(m_blockCount);
    m_nextStart = index;
    m_isAtEnd = false;
    ++m_generation;
}

// Frames from the play position forward to the target (across the loop point of a looping stream); -1 when
// the target lies behind.
int64_t PlatformAudioStreamFeed::GetFramesAhead(int64_t index, int64_t target) const
{
    if (target >= index) {
        return target - index;
    }
    int64_t length = GetLength();
    bool wraps = m_isLooping && length != PlatformAudioSource::UNKNOWN_LENGTH && length > 0;
    return wraps ? target + length - index : -1;
}

// The play has left what is decoded. While the decoder is on its way to a place a little ahead, the play
// waits for it there; otherwise it is sent ahead of the play, the further the more often it was overtaken.
void PlatformAudioStreamFeed::RestartAheadOf(int64_t index)
{
    int64_t ahead = GetFramesAhead(index, m_requestedStart);
    if (ahead > 0 && ahead <= m_restartLead) {
        return;
    }
    m_restartLead = m_hasFoundSinceRestart ? FIRST_RESTART_LEAD : std::min(m_restartLead * 2, MOST_RESTART_LEAD);
    m_hasFoundSinceRestart = false;
    int64_t target = index + m_restartLead;
    int64_t length = GetLength();
    bool isLengthKnown = length != PlatformAudioSource::UNKNOWN_LENGTH;
    // Near the end the decoder goes where the play is: beyond the end it would find nothing to decode.
    if (target >= (isLengthKnown ? length : m_headerLength)) {
        target = m_isLooping && isLengthKnown && length > 0 ? target % length : index;
    }
    m_requestedStart = target;
    RestartAt(target);
}

PlatformAudioStreamFeed::FrameState PlatformAudioStreamFeed::ReadFrame(std::unique_lock<std::mutex>& lock,
                                                                       int64_t index, bool isPlayPosition,
                                                                       float frame[2])
{
    if (index < 0 || index >= GetLength()) {
        return FrameState::PAST_END;
    }
    int position = FindBlock(index);
    if (position < 0) {
        FrameState state = m_isDecodedAhead ? FrameState::NOT_READY : ReadOnDemand(lock, index, isPlayPosition);
        if (state != FrameState::READY) {
            // A jump (a seek, a loop, or a play that ran past a decoder that fell behind) restarts the decoder
            // there; the frame that follows the queue is simply the next one it decodes.
            if (m_isDecodedAhead && isPlayPosition && index != m_nextStart) {
                RestartAheadOf(index);
            }
            return index >= GetLength() ? FrameState::PAST_END : state;
        }
        position = FindBlock(index);
    }
    if (isPlayPosition) {
        DropBlocks(position);
        position = 0;
        m_hasFoundSinceRestart = true;
    }
    const Block& block = GetBlock(position);
    const float* first = block.frames.data() + (index - block.start) * m_channelCount;
    frame[0] = first[0];
    frame[1] = first[m_channelCount - 1];
    return FrameState::READY;
}

const float* PlatformAudioStreamFeed::FindPlayBlock(int64_t index, int64_t& start, int64_t& count)
{
    int position = FindBlock(index);
    if (position < 0) {
        return nullptr;
    }
    DropBlocks(position);
    m_hasFoundSinceRestart = true;
    const Block& block = GetBlock(0);
    start = block.start;
    count = block.count;
    return block.frames.data();
}

// Decodes on the reader's thread until the frame is there. The last block stays for the frame before the
// new ones, which interpolation reads again.
PlatformAudioStreamFeed::FrameState PlatformAudioStreamFeed::ReadOnDemand(std::unique_lock<std::mutex>& lock,
                                                                          int64_t index, bool isPlayPosition)
{
    if (index != m_nextStart || (m_isAtEnd && !m_isLooping)) {
        RestartAt(index);
    } else if (m_blockCount == BLOCK_COUNT) {
        DropBlocks(isPlayPosition ? m_blockCount : m_blockCount - 1);
    }
    for (;;) {
        lock.unlock();
        bool hasDecoded = DecodeStep();
        lock.lock();
        if (FindBlock(index) >= 0) {
            return FrameState::READY;
        }
        if (!hasDecoded || index >= GetLength()) {
            return FrameState::PAST_END;
        }
        if (m_blockCount == BLOCK_COUNT) {
            DropBlocks(1);
        }
    }
}

bool PlatformAudioStreamFeed::DecodeStep()
{
    std::unique_lock decodeLock(m_decodeMutex, std::try_to_lock);
    if (!decodeLock.owns_lock()) {
        return false;
    }
    int64_t start = 0;
    uint64_t generation = 0;
    {
        std::lock_guard lock(m_mutex);
        if (IsAbandoned() || m_cannotOpen || m_blockCount == BLOCK_COUNT || (m_isAtEnd && !m_isLooping)) {
            return false;
        }
        if (m_isAtEnd) {
            m_nextStart = 0;
            m_isAtEnd = false;
        }
        start = m_nextStart;
        generation = m_generation;
    }
    if (!OpenFileForDecoding()) {
        return false;
    }
    if (m_fileFrame != start) {
        if (!m_file->Seek(start)) {
            // Only a place past the end cannot be reached: the header's length is then the best left to go on.
            std::lock_guard lock(m_mutex);
            if (generation == m_generation) {
                SetLength(std::min(GetLength(), std::max<int64_t>(m_file->GetHeaderFrameCount(), 0)));
                m_isAtEnd = true;
            }
            m_fileFrame = -1;
            return true;
        }
        m_fileFrame = start;
    }
    // Blocks get their memory on the decoder's thread, so that starting a play allocates little.
    m_spare.resize(static_cast<size_t>(BLOCK_FRAMES * m_channelCount));
    int64_t read = m_file->ReadFrames(m_spare.data(), BLOCK_FRAMES);
    m_fileFrame += read;
    std::lock_guard lock(m_mutex);
    if (generation != m_generation) {
        return true;
    }
    if (read > 0) {
        Block& block = GetBlock(m_blockCount);
        block.frames.swap(m_spare);
        block.start = start;
        block.count = read;
        ++m_blockCount;
    }
    m_nextStart = start + read;
    if (read < BLOCK_FRAMES) {
        // The end of the file: from now on the length is known.
        m_isAtEnd = true;
        SetLength(m_nextStart);
    }
    return true;
}

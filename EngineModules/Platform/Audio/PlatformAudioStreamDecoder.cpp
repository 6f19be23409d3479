#include "Platform/Audio/PlatformAudioStreamDecoder.h"

#include "Platform/Audio/PlatformAudioStreamFeed.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace {

// How often a thread looks again at feeds that were all full: a block lasts about 93 ms at 44.1 kHz, and a
// seek waits for the next look.
constexpr auto IDLE_WAIT = std::chrono::milliseconds(2);
constexpr int MOST_THREADS = 3;
constexpr int DECODER_NICENESS = 5;

} // namespace

PlatformAudioStreamDecoder::PlatformAudioStreamDecoder(int threadCount)
{
    for (int thread = 0; thread < threadCount; ++thread) {
        m_threads.emplace_back([this] { RunThread(); });
    }
}

PlatformAudioStreamDecoder::~PlatformAudioStreamDecoder()
{
    {
        std::lock_guard lock(m_mutex);
        m_isStopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

int PlatformAudioStreamDecoder::GetDefaultThreadCount()
{
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores / 2, 1, MOST_THREADS);
}

void PlatformAudioStreamDecoder::AddFeed(std::shared_ptr<PlatformAudioStreamFeed> feed)
{
    {
        std::lock_guard lock(m_mutex);
        m_feeds.push_back(std::move(feed));
    }
    m_wake.notify_one();
}

// A copy, so that decoding holds no lock of the decoder's; feeds whose plays are over are let go here.
std::vector<std::shared_ptr<PlatformAudioStreamFeed>> PlatformAudioStreamDecoder::GetFeeds()
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_feeds, [](const auto& feed) { return feed->IsAbandoned(); });
    return m_feeds;
}

bool PlatformAudioStreamDecoder::DecodePass()
{
    std::vector<std::shared_ptr<PlatformAudioStreamFeed>> feeds = GetFeeds();
    bool hasDecodedAny = false;
    for (bool hasDecoded = true; hasDecoded;) {
        hasDecoded = false;
        for (const auto& feed : feeds) {
            hasDecoded = feed->DecodeStep() || hasDecoded;
        }
        hasDecodedAny = hasDecodedAny || hasDecoded;
    }
    return hasDecodedAny;
}

void PlatformAudioStreamDecoder::RunThread()
{
    // Below the program's other threads: the output thread and the frame loop come first, and decoding
    // a block ahead has time to spare.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), DECODER_NICENESS);
    std::unique_lock lock(m_mutex);
    while (!m_isStopping) {
        if (m_feeds.empty()) {
            m_wake.wait(lock);
            continue;
        }
        lock.unlock();
        bool hasDecoded = DecodePass();
        lock.lock();
        if (!hasDecoded && !m_isStopping) {
            m_wake.wait_for(lock, IDLE_WAIT);
        }
    }
}

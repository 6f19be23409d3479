#pragma once
// Threads that decode streams ahead of the mixer (see PlatformAudioStreamFeed), so the output thread only
// mixes frames already decoded and never waits for a disk or a decoder. Each pass gives every feed one block
// in turn, so that the plays furthest behind are served first; a feed is let go once its play is over.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class PlatformAudioStreamFeed;

class PlatformAudioStreamDecoder
{
public:
    // threadCount 0 starts no thread: the owner calls DecodePass.
    explicit PlatformAudioStreamDecoder(int threadCount);
    PlatformAudioStreamDecoder(const PlatformAudioStreamDecoder&) = delete;
    PlatformAudioStreamDecoder& operator=(const PlatformAudioStreamDecoder&) = delete;
    // Waits for the threads' current blocks.
    ~PlatformAudioStreamDecoder();

    void AddFeed(std::shared_ptr<PlatformAudioStreamFeed> feed);
    // Decodes until every feed is full, at its end or given up; true when anything was decoded.
    bool DecodePass();

    // Threads for an output device: enough for many streams at once, while leaving cores to the program.
    static int GetDefaultThreadCount();

private:
    void RunThread();
    std::vector<std::shared_ptr<PlatformAudioStreamFeed>> GetFeeds();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_isStopping = false;
    std::vector<std::shared_ptr<PlatformAudioStreamFeed>> m_feeds;
    std::vector<std::thread> m_threads;
};

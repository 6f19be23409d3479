#include "Platform/PlatformTime.h"

#include <cerrno>
#include <chrono>
#include <thread>
#include <time.h>

namespace {

// The counter and the sleep until a counter value read the same clock, so a deadline taken from one is
// met by the other.
constexpr clockid_t COUNTER_CLOCK = CLOCK_MONOTONIC;
constexpr uint64_t NANOSECONDS_PER_SECOND = 1000000000;

} // namespace

uint64_t PlatformGetPerformanceCounter()
{
    timespec now{};
    clock_gettime(COUNTER_CLOCK, &now);
    return static_cast<uint64_t>(now.tv_sec) * NANOSECONDS_PER_SECOND + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t PlatformGetPerformanceFrequency()
{
    return NANOSECONDS_PER_SECOND;
}

void PlatformSleepMilliseconds(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void PlatformSleepUntilPerformanceCounter(uint64_t counter)
{
    const timespec deadline{static_cast<time_t>(counter / NANOSECONDS_PER_SECOND),
                            static_cast<long>(counter % NANOSECONDS_PER_SECOND)};
    // A signal ends the sleep early; sleeping again to the same deadline loses nothing.
    while (clock_nanosleep(COUNTER_CLOCK, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

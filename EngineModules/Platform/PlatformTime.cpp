#include "Platform/PlatformTime.h"

#include <chrono>
#include <thread>

namespace {
using CounterClock = std::chrono::steady_clock;
}

uint64_t PlatformGetPerformanceCounter()
{
    return static_cast<uint64_t>(CounterClock::now().time_since_epoch().count());
}

uint64_t PlatformGetPerformanceFrequency()
{
    return static_cast<uint64_t>(CounterClock::period::den / CounterClock::period::num);
}

void PlatformSleepMilliseconds(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

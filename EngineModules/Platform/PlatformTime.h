#pragma once
// The high-resolution performance counter and sleeping.
#include <cstdint>

// Ticks of a monotonic counter; PlatformGetPerformanceFrequency() ticks make one second.
uint64_t PlatformGetPerformanceCounter();
uint64_t PlatformGetPerformanceFrequency();

void PlatformSleepMilliseconds(unsigned milliseconds);
// Sleeps until the counter reaches the given value (at once when it already has), however often a signal
// wakes the thread on the way.
void PlatformSleepUntilPerformanceCounter(uint64_t counter);

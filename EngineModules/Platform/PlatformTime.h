#pragma once
// The high-resolution performance counter and sleeping.
#include <cstdint>

// Ticks of a monotonic counter; PlatformGetPerformanceFrequency() ticks make one second.
uint64_t PlatformGetPerformanceCounter();
uint64_t PlatformGetPerformanceFrequency();

void PlatformSleepMilliseconds(unsigned milliseconds);

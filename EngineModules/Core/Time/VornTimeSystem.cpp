/*
 * Keeps the engine's time. Startup seeds the master and application clocks with the platform's
 * seconds since construction. Each BeginFrame advances the master clock by the time since its
 * stored time and counts the frame. The developer keys step the application clock's scale along a
 * fixed ladder. The platform subclass turns performance-counter ticks into seconds measured from
 * its own construction.
 */
#include "Core/Time/VornTimeSystem.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Platform/PlatformTime.h"

#include <array>

namespace {

constexpr double APPLICATION_CLOCK_MAX_DELTA_SECONDS = 0.1;

// The time scales the developer keys step through, in ascending order.
constexpr std::array<float, 6> APPLICATION_CLOCK_SCALE_STEPS = {0.0f, 0.05f, 0.5f, 1.0f, 2.0f, 10.0f};

// The largest step below the scale; the scale itself when none is.
float GetSlowerScale(float scale)
{
    float slower = scale;
    // The steps are ascending, so the last one below the scale is kept. For example, 1.0 gives 0.5
    // and 0.7 gives 0.5, while 0 stays 0.
    for (float step : APPLICATION_CLOCK_SCALE_STEPS) {
        if (step < scale) {
            slower = step;
        }
    }
    return slower;
}

// The smallest step above the scale; the scale itself when none is.
float GetFasterScale(float scale)
{
    // For example, 2.0 gives 10.0, and 10.0 has no larger step, so it stays 10.0.
    for (float step : APPLICATION_CLOCK_SCALE_STEPS) {
        if (step > scale) {
            return step;
        }
    }
    return scale;
}

} // namespace

// The application clock is given the master clock as its parent.
VornTimeSystem::VornTimeSystem() : m_applicationClock(std::make_unique<Clock>(&m_masterClock)) {}

VornTimeSystem::~VornTimeSystem() = default;

void VornTimeSystem::Startup()
{
    double now = GetSecondsSinceStart();
    m_masterClock.m_time = now;
    m_masterClock.m_lastDelta = 0.0;
    m_applicationClock->m_time = now;
    m_applicationClock->m_lastDelta = 0.0;
    m_applicationClock->m_minDelta = 0.0;
    m_applicationClock->m_maxDelta = APPLICATION_CLOCK_MAX_DELTA_SECONDS;
}

void VornTimeSystem::BeginFrame()
{
    // The delta is the current time minus the master clock's stored time.
    m_masterClock.Update(GetSecondsSinceStart() - m_masterClock.m_time);
    ++m_frameNumber;
}

void VornTimeSystem::SlowDownApplicationClock()
{
    m_applicationClock->m_timeScale = GetSlowerScale(m_applicationClock->m_timeScale);
    ConsolePrintf("Application Clock slowed to %0.2f normal time.\n", m_applicationClock->m_timeScale);
}

void VornTimeSystem::SpeedUpApplicationClock()
{
    m_applicationClock->m_timeScale = GetFasterScale(m_applicationClock->m_timeScale);
    ConsolePrintf("Application Clock sped up to %0.2f normal time.\n", m_applicationClock->m_timeScale);
}

VornTimeSystem_Platform::VornTimeSystem_Platform()
    : m_counterAtStart(PlatformGetPerformanceCounter()),
      m_secondsPerCount(1.0 / static_cast<double>(PlatformGetPerformanceFrequency()))
{}

double VornTimeSystem_Platform::GetSecondsSinceStart()
{
    // Counts are subtracted as integers before the conversion to seconds. At a frequency of
    // 10,000,000, one count is 0.0000001 s.
    return static_cast<double>(PlatformGetPerformanceCounter() - m_counterAtStart) * m_secondsPerCount;
}

int VornTimeSystem_Platform::GetMillisecondsSinceStart()
{
    // The cast truncates, so 1.2345 s gives 1234 ms.
    return static_cast<int>(GetSecondsSinceStart() * 1000.0);
}

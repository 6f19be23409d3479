/*
 * Times the frame loop's wait with pure decision functions and two waits that keep state. On each
 * pass WaitForFrameInterval asks DecideAction, sleeps GetSleepSeconds when told to, reads the
 * clock again, and stops once the interval has passed. LimitFrameRate sleeps at most once per
 * call. Each wait keeps its own reference time, which is set on its first call.
 */
#include "Application/FramePacer.h"

#include "Core/Time/VornTimeSystem.h"
#include "Platform/PlatformTime.h"

namespace {

// To a deadline on the platform's counter, so that the time taken to get here does not lengthen the sleep.
void SleepSeconds(double seconds)
{
    const double counts = seconds * static_cast<double>(PlatformGetPerformanceFrequency());
    PlatformSleepUntilPerformanceCounter(PlatformGetPerformanceCounter() + static_cast<uint64_t>(counts));
}

} // namespace

FramePacingAction FramePacer::DecideAction(double elapsedSeconds)
{
    if (elapsedSeconds >= FRAME_INTERVAL_SECONDS) {
        return FRAME_PACING_START_FRAME;
    }
    const double remainingSeconds = FRAME_INTERVAL_SECONDS - elapsedSeconds;
    // Example: 10 ms into the 16.13 ms interval, 6.13 ms remain, so the wait sleeps; at 15.2 ms,
    // 0.93 ms remain, so it spins.
    return remainingSeconds >= SLEEP_WHILE_REMAINING_SECONDS ? FRAME_PACING_SLEEP : FRAME_PACING_SPIN;
}

double FramePacer::GetSleepSeconds(double elapsedSeconds)
{
    if (DecideAction(elapsedSeconds) != FRAME_PACING_SLEEP) {
        return 0.0;
    }
    const double longSleepSeconds = FRAME_INTERVAL_SECONDS - elapsedSeconds - LONG_SLEEP_ENDS_BEFORE_FRAME_SECONDS;
    // Example: at 10 ms the sleep is 16.13 - 10 - 3 = 3.13 ms; at 14 ms the long sleep would be
    // negative, so the wait takes one 1 ms step.
    return longSleepSeconds > 0.0 ? longSleepSeconds : SLEEP_STEP_SECONDS;
}

int FramePacer::GetFrameRateLimitSleepMilliseconds(int framesPerSecond, double elapsedSeconds)
{
    if (framesPerSecond <= 0) {
        return 0;
    }
    const double frameSeconds = 1.0 / framesPerSecond;
    // Zero or negative elapsed time, as on the first call, sleeps nothing. Example: 60 fps with 10
    // ms elapsed gives (16.67 - 10) ms, truncated to 6.
    if (elapsedSeconds <= 0.0 || elapsedSeconds >= frameSeconds) {
        return 0;
    }
    return static_cast<int>((frameSeconds - elapsedSeconds) * 1000.0);
}

void FramePacer::WaitForFrameInterval(VornTimeSystem& timeSystem)
{
    double now = timeSystem.GetSecondsSinceStart();
    if (!m_hasFrameStart) {
        m_frameStartSeconds = now;
        m_hasFrameStart = true;
    }
    for (FramePacingAction action = DecideAction(now - m_frameStartSeconds); action != FRAME_PACING_START_FRAME;
         action = DecideAction(now - m_frameStartSeconds)) {
        if (action == FRAME_PACING_SLEEP) {
            SleepSeconds(GetSleepSeconds(now - m_frameStartSeconds));
        }
        now = timeSystem.GetSecondsSinceStart();
    }
    // The next interval counts from when this one actually ended, so lateness is not made up.
    m_frameStartSeconds = now;
}

void FramePacer::LimitFrameRate(VornTimeSystem& timeSystem, int framesPerSecond)
{
    const double now = timeSystem.GetSecondsSinceStart();
    if (!m_hasLimitReference) {
        m_limitReferenceSeconds = now;
        m_hasLimitReference = true;
    }
    // Without a limit the reference time is not moved.
    if (framesPerSecond <= 0) {
        return;
    }
    const int sleepMilliseconds = GetFrameRateLimitSleepMilliseconds(framesPerSecond, now - m_limitReferenceSeconds);
    if (sleepMilliseconds > 0) {
        PlatformSleepMilliseconds(static_cast<unsigned>(sleepMilliseconds));
    }
    // now was read before the sleep, so the next call's elapsed time includes this sleep.
    m_limitReferenceSeconds = now;
}

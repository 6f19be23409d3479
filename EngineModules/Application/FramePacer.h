#pragma once
// The frame loop's pacing: frames start 1/62 s apart. While 1.25 ms or more remain, the wait sleeps a
// millisecond at a time; for the rest it spins, because a sleep overshoots and the frame start would drift.
// Here a 1 ms sleep overshoots by about 0.15 ms, so the last sleep nearly always ends before the frame is
// due; spinning longer only burns the core (a 5 ms spin kept an idle window at 30% of one, and under load
// the scheduler then preempted the spinning thread, so frames started later, not sooner). LimitFrameRate is a coarser
// limiter that sleeps what is left of a frame at a given rate in one go; the frame loop does not use it.
//
// Times are the time system's seconds since start. The decisions are pure functions of the elapsed time;
// the waits read the clock and sleep.
class VornTimeSystem;

enum FramePacingAction
{
    FRAME_PACING_START_FRAME, // the interval has passed
    FRAME_PACING_SLEEP,       // sleep one millisecond, then look again
    FRAME_PACING_SPIN         // look again at once
};

class FramePacer
{
public:
    static constexpr double FRAME_INTERVAL_SECONDS = 1.0 / 62.0;
    static constexpr double SLEEP_WHILE_REMAINING_SECONDS = 0.00125;
    static constexpr unsigned SLEEP_STEP_MILLISECONDS = 1;

    // What the wait does elapsedSeconds after the previous frame started.
    static FramePacingAction DecideAction(double elapsedSeconds);
    // What LimitFrameRate sleeps elapsedSeconds after its previous call: the rest of 1/fps in whole
    // milliseconds (truncated), when some but not all of it has passed; 0 otherwise, and without a limit
    // (fps of 0 or less).
    static int GetFrameRateLimitSleepMilliseconds(int framesPerSecond, double elapsedSeconds);

    // Returns once the frame interval has passed since the previous return. The first call measures from
    // itself, so it waits a whole interval.
    void WaitForFrameInterval(VornTimeSystem& timeSystem);
    void LimitFrameRate(VornTimeSystem& timeSystem, int framesPerSecond);

private:
    bool m_hasFrameStart = false;
    double m_frameStartSeconds = 0.0;
    bool m_hasLimitReference = false;
    double m_limitReferenceSeconds = 0.0;
};

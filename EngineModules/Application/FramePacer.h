#pragma once
// The frame loop's pacing: frames start 1/62 s apart. The wait sleeps in one go until 3 ms before the frame
// is due, then a millisecond at a time while 1.25 ms or more remain, the last sleep ending no later than 1 ms
// before the frame is due, and spins for the rest, because a sleep overshoots and the frame start would drift.
// Here a 1 ms sleep overshoots by about 0.15 ms (0.35 to 0.5 ms at p90 under load), and a sleep of a whole
// frame by about 0.2 ms at the median and up to 1 ms at p90 under load, which the 3 ms leave room for.
// Sleeping a millisecond at a time all the way woke the thread some fifteen times a frame, which cost as
// much of the core as the spin; ending the last sleep sooner before the frame let more frames start late
// under load. Spinning longer only burns the core (a 5 ms spin kept an idle window at 30% of one, and under
// load the scheduler then preempted the spinning thread, so frames started later, not sooner). LimitFrameRate
// is a coarser limiter that sleeps what is left of a frame at a given rate in whole milliseconds; the frame
// loop does not use it.
//
// Times are the time system's seconds since start. The decisions are pure functions of the elapsed time;
// the waits read the clock and sleep.
class VornTimeSystem;

enum FramePacingAction
{
    FRAME_PACING_START_FRAME, // the interval has passed
    FRAME_PACING_SLEEP,       // sleep (GetSleepMicroseconds), then look again
    FRAME_PACING_SPIN         // look again at once
};

class FramePacer
{
public:
    static constexpr double FRAME_INTERVAL_SECONDS = 1.0 / 62.0;
    static constexpr double SLEEP_WHILE_REMAINING_SECONDS = 0.00125;
    static constexpr double LONG_SLEEP_ENDS_BEFORE_FRAME_SECONDS = 0.003;
    static constexpr double SLEEP_STEP_SECONDS = 0.001;
    static constexpr double SHORT_SLEEP_ENDS_BEFORE_FRAME_SECONDS = 0.001;

    // What the wait does elapsedSeconds after the previous frame started.
    static FramePacingAction DecideAction(double elapsedSeconds);
    // How long the wait sleeps elapsedSeconds after the previous frame started, in whole microseconds
    // (truncated): until LONG_SLEEP_ENDS_BEFORE_FRAME_SECONDS before the frame is due; when that leaves
    // less than a step, one step, cut short to end SHORT_SLEEP_ENDS_BEFORE_FRAME_SECONDS before the frame
    // is due; 0 when the action is not to sleep.
    static unsigned GetSleepMicroseconds(double elapsedSeconds);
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

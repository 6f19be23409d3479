#pragma once
// The frame loop's pacing: frames start 1/62 s apart. The wait sleeps in one go until 3 ms before the frame
// is due, then a millisecond at a time while 1.25 ms or more remain, and spins for the rest, because a sleep
// overshoots and the frame start would drift. With every core busy, the wake from a sleep of most of a frame
// comes 1 to 3 ms late at p90, from a 1 ms sleep only about 0.5 ms late: the short steps after the long
// sleep take up its lateness, and ending the long sleep 1 ms before the frame with only the spin after it
// let more frames start late. Sleeping a millisecond at a time all the way woke the thread some fifteen times
// a frame, which cost as much of the core as the spin; spinning longer only burns the core (a 5 ms spin kept
// an idle window at 30% of one, and under load the scheduler then preempted the spinning thread, so frames
// started later, not sooner). LimitFrameRate is a coarser limiter that sleeps what is left of a frame at a
// given rate in whole milliseconds; the frame loop does not use it.
//
// Times are the time system's seconds since start. The decisions are pure functions of the elapsed time;
// the waits read the clock and sleep.
class VornTimeSystem;

enum FramePacingAction
{
    FRAME_PACING_START_FRAME, // the interval has passed
    FRAME_PACING_SLEEP,       // sleep (GetSleepSeconds), then look again
    FRAME_PACING_SPIN         // look again at once
};

class FramePacer
{
public:
    static constexpr double FRAME_INTERVAL_SECONDS = 1.0 / 62.0;
    static constexpr double SLEEP_WHILE_REMAINING_SECONDS = 0.00125;
    static constexpr double LONG_SLEEP_ENDS_BEFORE_FRAME_SECONDS = 0.003;
    static constexpr double SLEEP_STEP_SECONDS = 0.001;

    // What the wait does elapsedSeconds after the previous frame started.
    static FramePacingAction DecideAction(double elapsedSeconds);
    // How long the wait sleeps elapsedSeconds after the previous frame started: until
    // LONG_SLEEP_ENDS_BEFORE_FRAME_SECONDS before the frame is due, or one step once that time has come; 0
    // when the action is not to sleep.
    static double GetSleepSeconds(double elapsedSeconds);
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

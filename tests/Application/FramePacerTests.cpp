#include "Application/FramePacer.h"

#include <gtest/gtest.h>

namespace {

struct PacingCase
{
    double elapsedSeconds;
    FramePacingAction expectedAction;
};

struct SleepCase
{
    double elapsedSeconds;
    unsigned expectedSleepMicroseconds;
};

struct FrameRateLimitCase
{
    int framesPerSecond;
    double elapsedSeconds;
    int expectedSleepMilliseconds;
};

} // namespace

// A frame lasts 1/62 s = 16.129 ms: sleeping goes on while 1.25 ms or more remain (until 14.879 ms have
// passed), spinning after that.
TEST(FramePacer, SleepsWhileAMillisecondAndAQuarterRemainThenSpinsUntilTheFrameIntervalHasPassed)
{
    const PacingCase cases[] = {
        {0.0, FRAME_PACING_SLEEP},       {0.0111, FRAME_PACING_SLEEP}, {0.0148, FRAME_PACING_SLEEP},
        {0.0149, FRAME_PACING_SPIN},     {0.016, FRAME_PACING_SPIN},   {1.0 / 62.0, FRAME_PACING_START_FRAME},
        {0.5, FRAME_PACING_START_FRAME},
    };
    for (const PacingCase& testCase : cases) {
        EXPECT_EQ(FramePacer::DecideAction(testCase.elapsedSeconds), testCase.expectedAction)
            << testCase.elapsedSeconds << " s after the frame started";
    }
}

// The long sleep ends 3 ms before the frame is due (16,129.03 us - 3,000 us after the frame started); within
// 4 ms of it the wait sleeps 1 ms steps, the last one ending 1 ms before the frame is due.
TEST(FramePacer, SleepsInOneGoUntilThreeMillisecondsBeforeTheFrameIsDueThenInMillisecondSteps)
{
    const SleepCase cases[] = {
        {0.0, 13129},    {0.01, 3129}, // 6.129 ms left
        {0.012, 1129},                 // 4.129 ms left
        {0.0125, 1000},                // 3.629 ms left: a step
        {0.0135, 1000},                // 2.629 ms left
        {0.0148, 329},                 // 1.329 ms left: the last step, to 1 ms before
        {0.0149, 0},                   // 1.229 ms left: the wait spins
        {1.0 / 62.0, 0}, {0.5, 0},     // the frame is due
    };
    for (const SleepCase& testCase : cases) {
        EXPECT_EQ(FramePacer::GetSleepMicroseconds(testCase.elapsedSeconds), testCase.expectedSleepMicroseconds)
            << testCase.elapsedSeconds << " s after the frame started";
    }
}

TEST(FramePacer, LimitsTheFrameRateBySleepingTheRestOfTheFrameInWholeMilliseconds)
{
    const FrameRateLimitCase cases[] = {
        {50, 0.0055, 14},                                   // 14.5 ms left of 20
        {10, 0.03, 70},   {50, 0.0185, 1}, {50, 0.0199, 0}, // less than a millisecond left
        {50, 0.025, 0},                                     // the frame took longer than its share
        {50, 0.0, 0},                                       // no time has passed since the previous call
        {0, 0.001, 0},                                      // no limit
        {-30, 0.001, 0},
    };
    for (const FrameRateLimitCase& testCase : cases) {
        EXPECT_EQ(FramePacer::GetFrameRateLimitSleepMilliseconds(testCase.framesPerSecond, testCase.elapsedSeconds),
                  testCase.expectedSleepMilliseconds)
            << testCase.framesPerSecond << " frames per second, " << testCase.elapsedSeconds << " s elapsed";
    }
}

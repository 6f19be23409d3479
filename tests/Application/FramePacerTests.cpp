#include "Application/FramePacer.h"

#include <gtest/gtest.h>

namespace {

struct PacingCase
{
    double elapsedSeconds;
    FramePacingAction expectedAction;
    double expectedSleepSeconds;
};

struct FrameRateLimitCase
{
    int framesPerSecond;
    double elapsedSeconds;
    int expectedSleepMilliseconds;
};

} // namespace

// A frame lasts 1/62 s = 16.129 ms. The wait sleeps in one go to 3 ms before the frame is due (13.129 ms
// after it started), then in 1 ms steps while 1.25 ms or more remain (until 14.879 ms), and spins after that.
TEST(FramePacer, SleepsInOneGoUntilThreeMillisecondsBeforeTheFrameIsDueThenInMillisecondStepsThenSpins)
{
    const PacingCase cases[] = {
        {0.0, FRAME_PACING_SLEEP, 0.0131290},    {0.01, FRAME_PACING_SLEEP, 0.0031290},
        {0.0131, FRAME_PACING_SLEEP, 0.0000290}, // just short of the long sleep's end
        {0.0132, FRAME_PACING_SLEEP, 0.001},     // 2.929 ms left: a step
        {0.0148, FRAME_PACING_SLEEP, 0.001},     // 1.329 ms left: the last step
        {0.0149, FRAME_PACING_SPIN, 0.0},        // 1.229 ms left
        {0.016, FRAME_PACING_SPIN, 0.0},         {1.0 / 62.0, FRAME_PACING_START_FRAME, 0.0},
        {0.5, FRAME_PACING_START_FRAME, 0.0},
    };
    for (const PacingCase& testCase : cases) {
        EXPECT_EQ(FramePacer::DecideAction(testCase.elapsedSeconds), testCase.expectedAction)
            << testCase.elapsedSeconds << " s after the frame started";
        EXPECT_NEAR(FramePacer::GetSleepSeconds(testCase.elapsedSeconds), testCase.expectedSleepSeconds, 1e-7)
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

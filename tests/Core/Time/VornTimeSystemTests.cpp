/*
 * Checks VornTimeSystem through a subclass whose real time the test sets. Startup puts the master
 * and application clocks at the current time, and each BeginFrame moves the master clock to the
 * new time while the application clock, its child, steps by the scaled difference capped at its
 * maximum. The slow-down and speed-up calls move the application clock's scale along a fixed
 * ladder of values and print a line each time. The last test reads the platform timer itself.
 */
#include "Core/Time/VornTimeSystem.h"
#include "Platform/PlatformTime.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

// A time system whose real time the test sets.
class SteppedTimeSystem : public VornTimeSystem
{
public:
    double GetSecondsSinceStart() override { return m_now; }
    // Truncated toward zero, so the two readings can differ by up to a millisecond.
    int GetMillisecondsSinceStart() override { return static_cast<int>(m_now * 1000.0); }
    double m_now = 0.0;
};

} // namespace

TEST(VornTimeSystem, StartupSetsBothClocksToNowAndLimitsTheApplicationStep)
{
    SteppedTimeSystem timeSystem;
    timeSystem.m_now = 2.5;
    // Startup reads the overridden time, so both clocks begin at 2.5 instead of zero.
    timeSystem.Startup();

    EXPECT_EQ(timeSystem.GetMasterClock().m_time, 2.5);
    EXPECT_EQ(timeSystem.GetApplicationClock().m_time, 2.5);
    EXPECT_EQ(timeSystem.GetApplicationClock().GetParent(), &timeSystem.GetMasterClock());
    EXPECT_EQ(timeSystem.GetApplicationClock().m_minDelta, 0.0);
    EXPECT_EQ(timeSystem.GetApplicationClock().m_maxDelta, 0.1);
    EXPECT_EQ(timeSystem.GetFrameNumber(), 0);
}

TEST(VornTimeSystem, BeginFrameFollowsRealTimeButTheApplicationClockStepsAtMostATenth)
{
    // Steps that binary fractions hold exactly.
    SteppedTimeSystem timeSystem;
    timeSystem.m_now = 1.0;
    timeSystem.Startup();

    // The step 1.0625 - 1.0 = 0.0625 is under the 0.1 limit and reaches the application clock
    // whole.
    timeSystem.m_now = 1.0625;
    timeSystem.BeginFrame();
    EXPECT_EQ(timeSystem.GetMasterClock().m_time, 1.0625);
    EXPECT_EQ(timeSystem.GetApplicationClock().m_lastDelta, 0.0625);

    timeSystem.m_now = 4.0625; // a three-second frame
    timeSystem.BeginFrame();
    EXPECT_EQ(timeSystem.GetMasterClock().m_time, 4.0625);
    EXPECT_EQ(timeSystem.GetApplicationClock().m_lastDelta, 0.1);
    // The master clock takes the full three seconds but the application clock only 0.1, giving
    // 1.0625 + 0.1.
    EXPECT_DOUBLE_EQ(timeSystem.GetApplicationClock().m_time, 1.1625);

    timeSystem.GetApplicationClock().m_timeScale = 0.5f;
    timeSystem.m_now = 4.1875;
    timeSystem.BeginFrame();
    // Half of the 0.125 real step is 0.0625, and three BeginFrame calls give frame number 3.
    EXPECT_EQ(timeSystem.GetApplicationClock().m_lastDelta, 0.0625);
    EXPECT_EQ(timeSystem.GetFrameNumber(), 3);
}

TEST(VornTimeSystem, RaisedApplicationLimitLetsLongerStepsThrough)
{
    SteppedTimeSystem timeSystem;
    timeSystem.Startup();
    timeSystem.GetApplicationClock().m_maxDelta = 1.0;
    timeSystem.m_now = 0.75;
    timeSystem.BeginFrame();
    EXPECT_EQ(timeSystem.GetApplicationClock().m_lastDelta, 0.75);
    timeSystem.m_now = 3.0;
    timeSystem.BeginFrame();
    // The 2.25-second step is cut to the raised limit of 1.
    EXPECT_EQ(timeSystem.GetApplicationClock().m_lastDelta, 1.0);
}

TEST(VornTimeSystem, SlowingDownStepsThroughTheScalesToZeroAndStays)
{
    ConsoleCapture console;
    SteppedTimeSystem timeSystem;
    // From the default scale of 1 each call steps down to 0.5, 0.05 and 0, and then stays at 0,
    // yet every call still prints its line.
    const float expected[] = {0.5f, 0.05f, 0.0f, 0.0f};
    for (float scale : expected) {
        timeSystem.SlowDownApplicationClock();
        EXPECT_EQ(timeSystem.GetApplicationClock().m_timeScale, scale);
    }
    ASSERT_EQ(console.lines.size(), 4u);
    EXPECT_EQ(console.lines[0].text, "Application Clock slowed to 0.50 normal time.\n");
    EXPECT_EQ(console.lines[1].text, "Application Clock slowed to 0.05 normal time.\n");
    // The scale is printed with two decimals, and the line is plain text without colour.
    EXPECT_EQ(console.lines[3].text, "Application Clock slowed to 0.00 normal time.\n");
    EXPECT_FALSE(console.lines[3].hasColor);
}

TEST(VornTimeSystem, SpeedingUpStepsThroughTheScalesToTenAndStays)
{
    ConsoleCapture console;
    SteppedTimeSystem timeSystem;
    timeSystem.GetApplicationClock().m_timeScale = 0.0f;
    // From 0 the ladder upward is 0.05, 0.5, 1, 2, 10, and a call at 10 stays at 10 but still
    // prints.
    const float expected[] = {0.05f, 0.5f, 1.0f, 2.0f, 10.0f, 10.0f};
    for (float scale : expected) {
        timeSystem.SpeedUpApplicationClock();
        EXPECT_EQ(timeSystem.GetApplicationClock().m_timeScale, scale);
    }
    ASSERT_EQ(console.lines.size(), 6u);
    EXPECT_EQ(console.lines[0].text, "Application Clock sped up to 0.05 normal time.\n");
    EXPECT_EQ(console.lines[5].text, "Application Clock sped up to 10.00 normal time.\n");
}

TEST(VornTimeSystem, ScalesBetweenTheStepsMoveToTheNeighbouringStep)
{
    struct Case
    {
        float scale;
        float slower;
        float faster;
    };
    // A scale on a step moves to the neighbouring step, and one between steps to the nearest step
    // in the direction asked: 0.3 goes to 0.05 or 0.5, and 2 to 1 or 10. Above the ladder, slowing
    // 20 gives 10 while speeding up leaves it as it is; below it, slowing leaves -1 and speeding
    // up gives 0.
    const Case cases[] = {
        {20.0f, 10.0f, 20.0f}, {10.0f, 2.0f, 10.0f}, {3.0f, 2.0f, 10.0f},  {2.0f, 1.0f, 10.0f},
        {1.5f, 1.0f, 2.0f},    {0.7f, 0.5f, 1.0f},   {0.3f, 0.05f, 0.5f},  {0.05f, 0.0f, 0.5f},
        {0.01f, 0.0f, 0.05f},  {0.0f, 0.0f, 0.05f},  {-1.0f, -1.0f, 0.0f},
    };
    // One capture serves every case, since only the scales are checked here.
    ConsoleCapture console;
    for (const Case& c : cases) {
        SteppedTimeSystem timeSystem;
        timeSystem.GetApplicationClock().m_timeScale = c.scale;
        timeSystem.SlowDownApplicationClock();
        EXPECT_EQ(timeSystem.GetApplicationClock().m_timeScale, c.slower) << "slowing " << c.scale;
        timeSystem.GetApplicationClock().m_timeScale = c.scale;
        timeSystem.SpeedUpApplicationClock();
        EXPECT_EQ(timeSystem.GetApplicationClock().m_timeScale, c.faster) << "speeding up " << c.scale;
    }
}

TEST(VornTimeSystem, ClocksBelowTheApplicationClockFollowItsScale)
{
    SteppedTimeSystem timeSystem;
    timeSystem.Startup();
    Clock gameClock(&timeSystem.GetApplicationClock());
    timeSystem.GetApplicationClock().m_timeScale = 0.0f; // the developer's pause
    timeSystem.m_now = 0.05;
    timeSystem.BeginFrame();
    // A scale of zero on the application clock stops the clock below it, while the master clock
    // still follows real time.
    EXPECT_EQ(gameClock.m_time, 0.0);
    EXPECT_DOUBLE_EQ(timeSystem.GetMasterClock().m_time, 0.05);
}

TEST(VornTimeSystemPlatform, CountsFromItsConstruction)
{
    VornTimeSystem_Platform timeSystem;
    double first = timeSystem.GetSecondsSinceStart();
    EXPECT_GE(first, 0.0);
    // The bounds are loose because the real timer runs while the test does; after a 20 ms sleep
    // both readings must have grown by at least that much.
    EXPECT_LT(first, 1.0);
    PlatformSleepMilliseconds(20);
    double later = timeSystem.GetSecondsSinceStart();
    EXPECT_GE(later, first + 0.02);
    EXPECT_GE(timeSystem.GetMillisecondsSinceStart(), 20);
}

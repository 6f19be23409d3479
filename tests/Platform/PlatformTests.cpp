/*
 * Smoke tests for the platform helpers: debugger detection and the debug break, message boxes
 * printed as text on standard error, the performance counter, and sleeping for a time or until a
 * counter value.
 */
#include "Platform/PlatformDebug.h"
#include "Platform/PlatformMessageBox.h"
#include "Platform/PlatformTime.h"

#include <gtest/gtest.h>

TEST(PlatformDebug, NoDebuggerIsSeenUnderTheTestRunner)
{
    // The tests never run under a tracer in CI; the trap must then be a no-op rather than a crash.
    if (PlatformIsDebuggerPresent()) {
        GTEST_SKIP() << "running under a debugger";
    }
    // Reaching SUCCEED shows that the break returned instead of stopping the process.
    PlatformDebugBreak();
    SUCCEED();
}

TEST(PlatformMessageBox, BoxesBecomeLinesOnStandardErrorWhenSwitchedToText)
{
    // The test needs text message boxes to be already switched on, and asserts this rather than
    // switching them.
    ASSERT_TRUE(PlatformAreMessageBoxesText());
    testing::internal::CaptureStderr();
    PlatformShowMessageBox("Unable to find an alias", "Error: Missing Alias Definition", MESSAGE_BOX_ICON_WARNING);
    // The caption goes in square brackets before the text, and the icon is not printed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Error: Missing Alias Definition] Unable to find an alias\n");
}

TEST(PlatformTime, CounterIsMonotonicAndCountsSeconds)
{
    uint64_t before = PlatformGetPerformanceCounter();
    PlatformSleepMilliseconds(2);
    uint64_t after = PlatformGetPerformanceCounter();
    EXPECT_GT(after, before);
    // Dividing the count difference by the counts per second gives seconds, so a 2 ms sleep must
    // give at least 0.002.
    double seconds = static_cast<double>(after - before) / static_cast<double>(PlatformGetPerformanceFrequency());
    EXPECT_GE(seconds, 0.002);
}

TEST(PlatformTime, SleepingUntilACounterValueReturnsNoSoonerThanIt)
{
    const uint64_t frequency = PlatformGetPerformanceFrequency();
    const uint64_t now = PlatformGetPerformanceCounter();
    // Half of now is already past and now is current; frequency / 500 and frequency / 100 are 2 ms
    // and 10 ms ahead. A past deadline must return at once and still satisfy the check.
    const uint64_t deadlines[] = {now / 2, now, now + frequency / 500, now + frequency / 100};
    for (uint64_t deadline : deadlines) {
        PlatformSleepUntilPerformanceCounter(deadline);
        // The cast makes the past deadline print as a negative number of counts.
        EXPECT_GE(PlatformGetPerformanceCounter(), deadline) << static_cast<int64_t>(deadline - now) << " counts after the start";
    }
}

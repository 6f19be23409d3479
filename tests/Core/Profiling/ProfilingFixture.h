#pragma once
// A started profiling system on a time system that the test moves by hand, with the console recorded.
#include "Core/Events/VornEventSystem.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/VornTimeSystem.h"

#include "support/ConsoleCapture.h"
#include "support/ConsoleLine.h"
#include "support/ManualTimeSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Seconds are differences of time-system readings, exact to a few units in the last place.
constexpr double SECONDS_TOLERANCE = 1e-12;

class ProfilingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_profiling.SetTimeSystem(&m_time);
        m_profiling.Startup();
    }

    int RunLine(const std::string& line) { return FireConsoleLine(VornEventSystem::GetInstance(), line); }

    // A sample of the profile that lasts the given milliseconds.
    void Sample(int profileIndex, int milliseconds)
    {
        m_profiling.StartProfileSample(profileIndex);
        m_time.Advance(milliseconds);
        m_profiling.EndProfileSample(profileIndex);
    }

    // Ends the frame once the given milliseconds have passed since the last frame ended.
    void EndFrameAt(int frameMilliseconds)
    {
        m_time.m_milliseconds = m_frameEndMs + frameMilliseconds;
        m_frameEndMs = m_time.m_milliseconds;
        m_profiling.EndFrame();
    }

    const TimingProfile& Profile(int index) const { return m_profiling.GetProfiles()[static_cast<size_t>(index)]; }
    const ProfileCounter& Counter(int index) const { return m_profiling.GetCounters()[static_cast<size_t>(index)]; }

    ManualTimeSystem m_time;
    VornProfilingSystem m_profiling;
    ConsoleCapture m_console;
    int m_frameEndMs = 0;
};

inline void ExpectColor(const Rgba& color, const Rgba& expected, const std::string& what)
{
    EXPECT_EQ(color.r, expected.r) << what;
    EXPECT_EQ(color.g, expected.g) << what;
    EXPECT_EQ(color.b, expected.b) << what;
    EXPECT_EQ(color.a, expected.a) << what;
}

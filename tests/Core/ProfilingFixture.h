#pragma once
// A started profiling system on a time system that the test moves by hand, with the console recorded.
#include "Core/NamedProperties.h"
#include "Core/StringUtilities.h"
#include "Core/VornEventSystem.h"
#include "Core/VornProfilingSystem.h"
#include "Core/VornTimeSystem.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Time in whole milliseconds, so that its seconds and its milliseconds always agree.
class ManualTimeSystem : public VornTimeSystem
{
public:
    double GetSecondsSinceStart() override { return m_milliseconds / 1000.0; }
    int GetMillisecondsSinceStart() override { return m_milliseconds; }
    void Advance(int milliseconds) { m_milliseconds += milliseconds; }

    int m_milliseconds = 0;
};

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

    // Fires a console line at the process-wide event system as the console does: the first word names the
    // command, the rest of the line is "args" and its blank-separated words are "argList".
    int RunLine(const std::string& line)
    {
        size_t blank = line.find(' ');
        std::string args = blank == std::string::npos ? "" : line.substr(blank + 1);
        std::vector<std::string> words;
        for (const std::string& word : SplitString(args, ' ', false)) {
            if (!word.empty()) {
                words.push_back(word);
            }
        }
        NamedProperties properties;
        properties.Set("args", args);
        properties.Set("argList", words);
        return VornEventSystem::GetInstance().FireEvent(line.substr(0, blank), properties);
    }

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

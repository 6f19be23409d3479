/*
 * Checks the warning that a ScopedTimeBudget prints when its scope lasts longer than its budget in
 * seconds, measured on the fixture's hand-moved clock. Each case opens a budget, moves the clock
 * by whole milliseconds and closes the scope. It then checks the one recorded console line: its
 * text, its colour and the frame number set on the profiling system. The warning needs no running
 * profile, and without a time system nothing is measured.
 */
#include "Core/Profiling/ScopedTimeBudget.h"

#include "ProfilingFixture.h"

#include <gtest/gtest.h>

namespace {

using ScopedTimeBudgetWarning = ProfilingTest;

} // namespace

TEST_F(ScopedTimeBudgetWarning, ColourGrowsWithTheOverrunWhetherOrNotProfilingRuns)
{
    struct Case
    {
        // Milliseconds the clock moves inside the scope; with a 5 ms budget, exactly 5 stays
        // silent and 6 warns, so only time past the budget counts.
        int elapsedMs;
        const char* text; // empty: no warning
        // Colour expected on the warning line: by these cases it is yellow at 6 and 10 ms, orange
        // at 12 and 50 ms, and red at 60 ms.
        Rgba color;
    };
    const Case cases[] = {
        {4, "", {}},
        {5, "", {}},
        {6, "PERFORMANCE WARNING: Label DeveloperUpdate took 6.0ms, exceeding budgeted 5ms! [frame #42]\n",
         Rgba::YELLOW},
        {10, "PERFORMANCE WARNING: Label DeveloperUpdate took 10.0ms, exceeding budgeted 5ms! [frame #42]\n",
         Rgba::YELLOW},
        {12, "PERFORMANCE WARNING: Label DeveloperUpdate took 12.0ms, exceeding budgeted 5ms! [frame #42]\n",
         Rgba::ORANGE},
        {50, "PERFORMANCE WARNING: Label DeveloperUpdate took 50.0ms, exceeding budgeted 5ms! [frame #42]\n",
         Rgba::ORANGE},
        {60, "PERFORMANCE WARNING: Label DeveloperUpdate took 60.0ms, exceeding budgeted 5ms! [frame #42]\n",
         Rgba::RED},
    };
    m_profiling.SetFrameNumber(42);
    for (const Case& c : cases) {
        m_console.Clear();
        m_time.m_milliseconds = 0; // so that the elapsed seconds come out exactly at the boundaries
        {
            // 0.005 seconds, which the warning prints as "5ms".
            ScopedTimeBudget budget(m_profiling, "DeveloperUpdate", 0.005);
            m_time.Advance(c.elapsedMs);
        }
        if (std::string(c.text).empty()) {
            EXPECT_TRUE(m_console.lines.empty()) << c.elapsedMs;
            continue;
        }
        ASSERT_EQ(m_console.lines.size(), 1u) << c.elapsedMs;
        EXPECT_EQ(m_console.lines[0].text, c.text);
        ASSERT_TRUE(m_console.lines[0].hasColor);
        ExpectColor(m_console.lines[0].color, c.color, c.text);
    }
    // No StartProfiling was called for any of these warnings, so the budget reads the clock
    // without profiling being active.
    EXPECT_FALSE(m_profiling.IsProfiling());
}

TEST_F(ScopedTimeBudgetWarning, FractionsOfAMillisecondShowInTheElapsedTimeOnly)
{
    m_profiling.SetFrameNumber(7);
    {
        // A budget of 20.5 ms is printed as "20ms", while the elapsed 21 ms keeps its tenth as
        // "21.0ms".
        ScopedTimeBudget budget(m_profiling, "QuillonGame::ProcessPlayerCommands", 0.0205);
        m_time.Advance(21);
    }
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "PERFORMANCE WARNING: Label QuillonGame::ProcessPlayerCommands took 21.0ms, "
                                       "exceeding budgeted 20ms! [frame #7]\n");
}

TEST_F(ScopedTimeBudgetWarning, AScopeLeftByAnExceptionStillWarns)
{
    try {
        ScopedTimeBudget budget(m_profiling, "UpdateCursorVirtualScreenPosition", 0.005);
        m_time.Advance(7);
        // Unwinding runs the budget's destructor, which is where the elapsed time is checked and
        // the warning printed.
        throw 1;
    } catch (int) {
    }
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_NE(m_console.lines[0].text.find("UpdateCursorVirtualScreenPosition took 7.0ms"), std::string::npos);
}

TEST_F(ScopedTimeBudgetWarning, WithoutATimeSystemNothingIsMeasured)
{
    {
        ScopedTimeBudget budget(m_profiling, "DeveloperUpdate", 0.005);
        m_time.Advance(100);
        // The scope then ends with no time system attached and prints nothing, although 100 ms
        // have passed.
        m_profiling.Shutdown(); // the time system is gone before the scope ends
    }
    {
        ScopedTimeBudget budget(m_profiling, "DeveloperUpdate", 0.005);
        // Opened after Shutdown, this budget has no time system from its start.
        m_time.Advance(100);
    }
    EXPECT_TRUE(m_console.lines.empty());
}

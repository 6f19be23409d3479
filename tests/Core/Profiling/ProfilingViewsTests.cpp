/*
 * Builds the full text view and the bar view from hand-made profiles and counters, then checks
 * geometry, wording and colours. A last test feeds the views what a running, hand-clocked system
 * measured. Only entries with data are listed, and rows step down 10 units from y 110, with an
 * extra 10 before the counter header. Colours and outlines follow each entry's share of its
 * budget.
 */
#include "Core/Profiling/ProfilingViews.h"
#include "Core/Profiling/VornProfilingSystem.h"

#include "ProfilingFixture.h"

#include <gtest/gtest.h>

namespace {

// Fills the fields these tests vary; m_lastFrameSeconds, m_maxFrameMs and m_subName keep their
// defaults unless a test sets them.
TimingProfile MakeProfile(const char* group, const char* name, int budgetMs, double averageSeconds, bool hasData,
                          const Rgba& color = Rgba::WHITE)
{
    TimingProfile profile;
    profile.m_group = group;
    profile.m_name = name;
    profile.m_budgetMs = budgetMs;
    profile.m_averageSeconds = averageSeconds;
    profile.m_hasData = hasData;
    profile.m_color = color;
    return profile;
}

ProfileCounter MakeCounter(const char* group, const char* name, float average, int frameValue, int highWater,
                           bool hasData)
{
    ProfileCounter counter;
    counter.m_group = group;
    counter.m_name = name;
    counter.m_average = average;
    counter.m_frameValue = frameValue;
    counter.m_highWater = highWater;
    counter.m_hasData = hasData;
    return counter;
}

void ExpectBox(const AABB2& box, float minX, float minY, float maxX, float maxY)
{
    // Prints the actual corners when the boxes differ.
    EXPECT_EQ(box, AABB2(minX, minY, maxX, maxY))
        << box.minX << "," << box.minY << " - " << box.maxX << "," << box.maxY;
}

void ExpectLine(const OverlayTextLine& line, const std::string& text, float y, const Rgba& color)
{
    EXPECT_EQ(line.text, text);
    EXPECT_EQ(line.position, Vector2(0.0f, y)) << text;
    ExpectColor(line.color, color, text);
}

} // namespace

TEST(ProfilingFullView, WithoutDataShowsBothHeadersOnly)
{
    std::vector<TimingProfile> profiles = {MakeProfile("Game", "Update", 20, 0.004, false)};
    std::vector<ProfileCounter> counters = {MakeCounter("Effects", "Particles", 10.0f, 10, 10, false)};
    ProfilingFullView view = BuildProfilingFullView(profiles, counters, 0.016);

    // Two rows, at 110 and at 130 after the extra gap, give a background from 100 to 140.
    ExpectBox(view.background, 0.0f, 100.0f, 640.0f, 140.0f);
    ExpectColor(ProfilingFullView::BACKGROUND_COLOR, Rgba(0, 0, 0, 215), "background");
    ASSERT_EQ(view.lines.size(), 2u);
    // 0.016 s shows as 16 ms, and 1 / 0.016 = 62.5 is cut to 62 fps.
    ExpectLine(view.lines[0], "Timing 0 active profiles for a total of 16 ms (62 fps)", 110.0f, Rgba::WHITE);
    ExpectLine(view.lines[1], "Counting 0 active counters", 130.0f, Rgba::WHITE);
    EXPECT_STREQ(ProfilingFullView::FONT_NAME, "MainFont");
    EXPECT_EQ(ProfilingFullView::TEXT_HEIGHT, 10.0f);
    EXPECT_EQ(ProfilingFullView::TEXT_HORIZONTAL_ALIGNMENT, HALIGN_RIGHT);
    EXPECT_EQ(ProfilingFullView::TEXT_VERTICAL_ALIGNMENT, VALIGN_CENTER);
}

TEST(ProfilingFullView, ListsProfilesAndCountersWithDataColouredByTheirShareOfTheBudget)
{
    TimingProfile nearBudget = MakeProfile("Input", "ProcessInput", 5, 0.004, true);
    nearBudget.m_lastFrameSeconds = 0.0035;
    nearBudget.m_maxFrameMs = 6;
    TimingProfile subLabel = MakeProfile("UI", "Widget", 5, 0.005, true);
    subLabel.m_subName = "Render";
    std::vector<TimingProfile> profiles = {
        nearBudget,
        MakeProfile("Game", "Render", 20, 0.009, false), // no data: not listed
        subLabel,
        MakeProfile("Console", "EndFrame", 5, 0.003, true),
        MakeProfile("Effects", "Update", 0, 0.05, true), // no budget
    };
    std::vector<ProfileCounter> counters = {
        MakeCounter("Effects", "Particles", 3750.5f, 4000, 4200, true),
        MakeCounter("Effects", "Idle", 0.0f, 0, 0, false),
        MakeCounter("Effects", "Spawned", 6000.0f, 12345, 12345, true),
    };
    ProfilingFullView view = BuildProfilingFullView(profiles, counters, 0.0);

    ExpectBox(view.background, 0.0f, 100.0f, 640.0f, 200.0f);
    // Profile colour follows average over budget: 4 of 5 ms (0.8) is yellow, 5 of 5 red, 3 of 5
    // (0.6) green, and a zero budget stays green.
    ASSERT_EQ(view.lines.size(), 8u);
    // Only the four profiles with data are counted and listed, and a frame time of zero shows 1000
    // fps.
    ExpectLine(view.lines[0], "Timing 4 active profiles for a total of 0 ms (1000 fps)", 110.0f, Rgba::WHITE);
    // Milliseconds are truncated and right-aligned in four columns, so 0.0035 s shows as 3;
    // without a sub-name two spaces precede the threshold, and with one the sub-name and a single
    // space take that place.
    ExpectLine(view.lines[1], "   4ms avg,    3ms now,    6ms (hi) - Input ProcessInput  (5ms threshold)", 120.0f,
               Rgba::YELLOW);
    ExpectLine(view.lines[2], "   5ms avg,    0ms now,    0ms (hi) - UI Widget Render (5ms threshold)", 130.0f,
               Rgba::RED);
    ExpectLine(view.lines[3], "   3ms avg,    0ms now,    0ms (hi) - Console EndFrame  (5ms threshold)", 140.0f,
               Rgba::GREEN);
    ExpectLine(view.lines[4], "  50ms avg,    0ms now,    0ms (hi) - Effects Update  (0ms threshold)", 150.0f,
               Rgba::GREEN);
    ExpectLine(view.lines[5], "Counting 2 active counters", 170.0f, Rgba::WHITE);
    // Counters use a fixed 5000 threshold: Particles averaging 3750 is yellow and Spawned
    // averaging 6000 is red; 3750.5 is cut to 3750, and the counter without data is left out.
    ExpectLine(view.lines[6], "3750 avg, 4000 now, 4200 (hi) - Effects Particles  (5000 threshold)", 180.0f,
               Rgba::YELLOW);
    ExpectLine(view.lines[7], "6000 avg, 12345 now, 12345 (hi) - Effects Spawned  (5000 threshold)", 190.0f, Rgba::RED);
}

TEST(ProfilingFullView, FrameRateDividesByTheFrameDurationClampedToAMillisecondAndASecond)
{
    struct Case
    {
        double frameSeconds;
        const char* header;
    };
    // The shown milliseconds are not clamped, but the fps divisor is held between 0.001 and 1 s:
    // 0.0005 s gives 1000 fps, 0.25 s gives 4, and 2.5 s shows 2500 ms yet 1 fps.
    const Case cases[] = {
        {0.0, "Timing 0 active profiles for a total of 0 ms (1000 fps)"},
        {0.0005, "Timing 0 active profiles for a total of 0 ms (1000 fps)"},
        {0.016, "Timing 0 active profiles for a total of 16 ms (62 fps)"},
        {0.25, "Timing 0 active profiles for a total of 250 ms (4 fps)"},
        {2.5, "Timing 0 active profiles for a total of 2500 ms (1 fps)"},
    };
    for (const Case& c : cases) {
        ProfilingFullView view = BuildProfilingFullView({}, {}, c.frameSeconds);
        EXPECT_EQ(view.lines[0].text, c.header);
    }
}

TEST(ProfilingBarView, DrawsABarThreeUnitsPerMillisecondOutlinedNearOrOverBudget)
{
    const Rgba cyan(0, 255, 255);
    const Rgba amber(255, 180, 0);
    std::vector<TimingProfile> profiles = {
        MakeProfile("Core", "BeginFrame", 5, 0.004, true, cyan),
        MakeProfile("Game", "Render", 20, 0.009, false),
        MakeProfile("Sound", "BeginFrame", 10, 0.0125, true, amber),
        MakeProfile("Console", "EndFrame", 5, 0.003, true, Rgba::ORANGE),
        MakeProfile("Effects", "Update", 0, 0.05, true, Rgba::GREY),
    };
    ProfilingBarView view = BuildProfilingBarView(profiles);

    // The profile without data gets no bar, so four bars with tops from 110 to 140, each 10 high,
    // give a background from 100 to 160, 300 wide.
    ExpectBox(view.background, 0.0f, 100.0f, 300.0f, 160.0f);
    ExpectColor(ProfilingBarView::BACKGROUND_COLOR, Rgba::BLACK, "background");
    struct ExpectedBar
    {
        float length;
        Rgba fill;
        bool hasOutline;
        Rgba outline;
    };
    // Length is average milliseconds times 3 (4 → 12, 12.5 → 37.5, 3 → 9, 50 → 150) and fill is
    // the profile colour; 0.8 of the budget gets a yellow outline, 1.25 a red one, while 0.6 and a
    // zero budget get none.
    const ExpectedBar expected[] = {
        {12.0f, cyan, true, Rgba::YELLOW},
        {37.5f, amber, true, Rgba::RED},
        {9.0f, Rgba::ORANGE, false, {}},
        {150.0f, Rgba::GREY, false, {}},
    };
    ASSERT_EQ(view.bars.size(), std::size(expected));
    for (size_t i = 0; i < view.bars.size(); ++i) {
        const ProfilingBar& bar = view.bars[i];
        float top = 110.0f + 10.0f * static_cast<float>(i);
        std::string what = "bar " + std::to_string(i);
        ExpectBox(bar.bounds, 0.0f, top, expected[i].length, top + 10.0f);
        ExpectColor(bar.fillColor, expected[i].fill, what);
        EXPECT_EQ(bar.hasOutline, expected[i].hasOutline) << what;
        if (expected[i].hasOutline) {
            ExpectColor(bar.outlineColor, expected[i].outline, what);
        }
    }
}

TEST(ProfilingBarView, WithoutDataIsJustTheBackground)
{
    ProfilingBarView view = BuildProfilingBarView({MakeProfile("Game", "Update", 20, 0.004, false)});
    // With no bars the background still runs from 100 to 120.
    ExpectBox(view.background, 0.0f, 100.0f, 300.0f, 120.0f);
    EXPECT_TRUE(view.bars.empty());
}

// The views take what a running system measured.
TEST_F(ProfilingTest, ViewsShowWhatProfilingMeasured)
{
    // A 16 ms sample inside a 100 ms frame: the header shows 100 ms and 10 fps, the never-sampled
    // Render profile is left out, 16 of 20 ms is yellow, and the bar is 16 × 3 = 48 long.
    int update = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Render", 20); // never runs
    m_profiling.StartProfiling("all", VornProfilingSystem::UNTIL_STOPPED, false);
    m_profiling.BeginFrame();
    Sample(update, 16);
    EndFrameAt(100);

    ProfilingFullView full = BuildProfilingFullView(m_profiling.GetProfiles(), m_profiling.GetCounters(),
                                                    m_profiling.GetLastFrameDuration());
    ASSERT_EQ(full.lines.size(), 3u);
    EXPECT_EQ(full.lines[0].text, "Timing 1 active profiles for a total of 100 ms (10 fps)");
    EXPECT_EQ(full.lines[1].text, "  16ms avg,   16ms now,   16ms (hi) - Game Update  (20ms threshold)");
    ExpectColor(full.lines[1].color, Rgba::YELLOW, "16 of 20 ms");
    ProfilingBarView bars = BuildProfilingBarView(m_profiling.GetProfiles());
    ASSERT_EQ(bars.bars.size(), 1u);
    // Near rather than equal because the seconds come from differences of clock readings.
    EXPECT_NEAR(bars.bars[0].bounds.maxX, 48.0f, 1e-4f);
}

/*
 * Exercises VornProfilingSystem on the fixture's hand-driven clock: registering labelled timing
 * profiles and counters, starting profiling, and the frame cycle of BeginFrame, samples or counter
 * values, then EndFrame. EndFrame turns each frame's samples into last-frame, maximum and averaged
 * figures. Samples and counter values count only while profiling is active and a time system is
 * attached. EndFrameAt sets the clock to a frame length after the previous frame end before
 * calling EndFrame, so frame durations come out in exact milliseconds. The indices returned at
 * registration are what call sites keep, and they must stay valid after Shutdown.
 */
#include "ProfilingFixture.h"

#include <stdexcept>

namespace {

using Profiling = ProfilingTest;

} // namespace

TEST_F(Profiling, LabelsSplitAtTheirFirstTwoDotsAsWritten)
{
    struct Case
    {
        const char* label;
        const char* group;
        const char* name;
        const char* subName;
    };
    // Only the first two dots split; the text after a third part's dot is dropped, a missing part
    // is empty, and a leading dot gives an empty group.
    const Case cases[] = {
        {"Game.RunFrame", "Game", "RunFrame", ""},
        {"UI.Widget.DrawLabel", "UI", "Widget", "DrawLabel"},
        {"QG.UpdateTilesAndEntities.Physics.Extra.More", "QG", "UpdateTilesAndEntities", "Physics"},
        {"Effects", "Effects", "", ""},
        {".Update", "", "Update", ""},
    };
    for (const Case& c : cases) {
        // Colour and budget take no part in the split; a new label gets the next index and starts
        // inactive because profiling has not started.
        int index = m_profiling.GetProfileIndex(Rgba::WHITE, c.label, 20);
        const TimingProfile& profile = Profile(index);
        EXPECT_EQ(profile.m_index, index) << c.label;
        EXPECT_EQ(profile.m_group, c.group) << c.label;
        EXPECT_EQ(profile.m_name, c.name) << c.label;
        EXPECT_EQ(profile.m_subName, c.subName) << c.label;
        EXPECT_FALSE(profile.m_isActive) << c.label;
    }
    // Every label here is distinct, so each call added one profile.
    EXPECT_EQ(m_profiling.GetProfiles().size(), std::size(cases));
}

TEST_F(Profiling, ALabelReusedInAnyCaseKeepsItsFirstIndexColourAndBudget)
{
    int first = m_profiling.GetProfileIndex(Rgba(255, 200, 100), "Input.ProcessInput", 5);
    int other = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    // The same label in other letter case returns the first call's index, and the first call's
    // budget of 5 and its colour win over the RED and 50 given here; no profile is added.
    int again = m_profiling.GetProfileIndex(Rgba::RED, "INPUT.processinput", 50);

    EXPECT_EQ(first, 0);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(again, first);
    EXPECT_EQ(Profile(first).m_budgetMs, 5);
    ExpectColor(Profile(first).m_color, Rgba(255, 200, 100), "first colour kept");
    EXPECT_EQ(Profile(first).m_group, "Input"); // as first written
    EXPECT_EQ(m_profiling.GetProfiles().size(), 2u);
}

TEST_F(Profiling, NothingIsMeasuredUntilProfilingStarts)
{
    int index = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    // No StartProfiling yet, so this 7 ms sample and the frame end leave the profile without data.
    Sample(index, 7);
    EndFrameAt(16);

    EXPECT_FALSE(Profile(index).m_hasData);
    EXPECT_EQ(Profile(index).m_maxFrameMs, 0);
    EXPECT_EQ(Profile(index).m_lastFrameSeconds, 0.0);
}

TEST_F(Profiling, AStepThatRanTwiceSumsBothSamplesAndOneThatDidNotRunKeepsItsValues)
{
    int update = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    int render = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Render", 20);
    // Started for "all" and UNTIL_STOPPED, so both Game profiles are measured over each frame
    // below.
    m_profiling.StartProfiling("all", VornProfilingSystem::UNTIL_STOPPED, false);

    // A 100 ms frame replaces the averages outright.
    m_profiling.BeginFrame();
    Sample(update, 4);
    // Two samples in one frame add up: 4 + 3 gives 7 ms for the frame.
    Sample(update, 3);
    Sample(render, 5);
    EndFrameAt(100);
    EXPECT_TRUE(Profile(update).m_hasData);
    EXPECT_NEAR(Profile(update).m_lastFrameSeconds, 0.007, SECONDS_TOLERANCE);
    EXPECT_NEAR(Profile(update).m_averageSeconds, 0.007, SECONDS_TOLERANCE);
    EXPECT_EQ(Profile(update).m_maxFrameMs, 7);
    EXPECT_NEAR(Profile(render).m_averageSeconds, 0.005, SECONDS_TOLERANCE);

    // A 10 ms frame moves the average a tenth of the way; Render did not run.
    m_profiling.BeginFrame();
    Sample(update, 2);
    EndFrameAt(10);
    EXPECT_NEAR(Profile(update).m_lastFrameSeconds, 0.002, SECONDS_TOLERANCE);
    // Worked: 0.9 × 0.007 + 0.1 × 0.002 = 0.0065 s, where the 10 ms frame weighs 0.1 against the
    // 100 ms frame's full weight of 1.
    EXPECT_NEAR(Profile(update).m_averageSeconds, 0.9 * 0.007 + 0.1 * 0.002, SECONDS_TOLERANCE);
    // The maximum keeps the earlier 7 ms, while the frame sum and sample count are back to zero
    // once EndFrame has taken them in.
    EXPECT_EQ(Profile(update).m_maxFrameMs, 7);
    EXPECT_EQ(Profile(update).m_frameMs, 0);
    EXPECT_EQ(Profile(update).m_sampleCount, 0);
    // Render had no sample this frame, so its last-frame and average figures stay at 5 ms instead
    // of decaying toward zero.
    EXPECT_NEAR(Profile(render).m_lastFrameSeconds, 0.005, SECONDS_TOLERANCE);
    EXPECT_NEAR(Profile(render).m_averageSeconds, 0.005, SECONDS_TOLERANCE);
    EXPECT_EQ(Profile(render).m_maxFrameMs, 5);
}

TEST_F(Profiling, FrameDurationIsTheTimeBetweenEndFrames)
{
    EndFrameAt(16);
    // No BeginFrame is needed: the duration is the clock difference between this EndFrame and the
    // previous one, and the first is measured from the start at time zero.
    EXPECT_NEAR(m_profiling.GetLastFrameDuration(), 0.016, SECONDS_TOLERANCE);
    EndFrameAt(250);
    // 250 ms after the previous end at 16 ms, so the clock reads 266 ms.
    EXPECT_NEAR(m_profiling.GetLastFrameDuration(), 0.25, SECONDS_TOLERANCE);
}

TEST_F(Profiling, ASampleThatBeganBeforeProfilingStartedIsIgnored)
{
    int index = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.RunFrame", 20);
    // The step began before profiling was started from the console, inside the frame.
    m_profiling.StartProfileSample(index);
    m_time.Advance(5);
    m_profiling.StartProfiling("Game", VornProfilingSystem::UNTIL_STOPPED, false);
    m_time.Advance(5);
    // The sample was opened while profiling was off, so closing it now records nothing, not even
    // the 5 ms after the start.
    m_profiling.EndProfileSample(index);
    EXPECT_FALSE(Profile(index).m_hasData);
    EXPECT_EQ(Profile(index).m_frameMs, 0);
}

TEST_F(Profiling, AScopeLeftByAnExceptionStillEndsItsSample)
{
    int index = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    m_profiling.StartProfiling("all", VornProfilingSystem::UNTIL_STOPPED, false);
    m_profiling.BeginFrame();
    try {
        // ProfilingScope starts the sample on construction and ends it in its destructor, so
        // unwinding ends it after 6 ms.
        ProfilingScope scope(m_profiling, index);
        m_time.Advance(6);
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error&) {
    }
    m_time.Advance(30); // outside the step
    EndFrameAt(100);

    // Only the 6 ms inside the scope count; neither the 30 ms after it nor the rest of the 100 ms
    // frame does.
    EXPECT_EQ(Profile(index).m_maxFrameMs, 6);
    EXPECT_NEAR(Profile(index).m_lastFrameSeconds, 0.006, SECONDS_TOLERANCE);
}

TEST_F(Profiling, IndicesThatNameNoProfileOrCounterAreIgnored)
{
    int profile = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    int counter = m_profiling.GetCounterIndex("Effects.Particles");
    m_profiling.StartProfiling("all", VornProfilingSystem::UNTIL_STOPPED, false);
    // One profile and one counter exist, each at index 0, so 1 is already past both lists, as are
    // the negative values and NO_INDEX.
    for (int index : {VornProfilingSystem::NO_INDEX, -7, 1, 1000}) {
        m_profiling.StartProfileSample(index);
        m_profiling.EndProfileSample(index);
        m_profiling.AddCounterValue(index, 10);
    }
    EndFrameAt(16);
    EXPECT_FALSE(Profile(profile).m_hasData);
    EXPECT_FALSE(Counter(counter).m_hasData);
}

TEST_F(Profiling, CountersAreAlwaysNewAndAverageByTheMasterClockStep)
{
    // Each call registers a new counter, even for a name already used, so the second one gets
    // index 1.
    EXPECT_EQ(m_profiling.GetCounterIndex("Effects.Particles"), 0);
    int counter = m_profiling.GetCounterIndex("Effects.Particles");
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(Counter(counter).m_group, "Effects");
    EXPECT_EQ(Counter(counter).m_name, "Particles");
    // A new counter starts with threshold 5000 and colour Rgba(80, 255, 80), and its label splits
    // into group and name as for profiles.
    EXPECT_EQ(Counter(counter).m_threshold, 5000);
    ExpectColor(Counter(counter).m_color, Rgba(80, 255, 80), "counter colour");

    m_profiling.AddCounterValue(counter, 100); // inactive
    EXPECT_FALSE(Counter(counter).m_hasData);

    m_profiling.StartProfiling("Effects", VornProfilingSystem::UNTIL_STOPPED, false);
    m_time.GetMasterClock().m_lastDelta = 0.125; // weight 0.25
    m_profiling.BeginFrame();
    // Starting from zero, the first value gives an average of 0.25 × 100 = 25.
    m_profiling.AddCounterValue(counter, 100);
    // The average is updated on each AddCounterValue, from the running frame total.
    EXPECT_EQ(Counter(counter).m_frameValue, 100);
    EXPECT_FLOAT_EQ(Counter(counter).m_average, 25.0f);
    m_profiling.AddCounterValue(counter, 60);
    EXPECT_EQ(Counter(counter).m_frameValue, 160);
    // Worked: 0.75 × 25 + 0.25 × 160 = 58.75; the high-water mark follows the largest frame total.
    EXPECT_FLOAT_EQ(Counter(counter).m_average, 0.75f * 25.0f + 0.25f * 160.0f);
    EXPECT_EQ(Counter(counter).m_highWater, 160);

    // A long step weighs at most 1: the average becomes the frame value.
    m_time.GetMasterClock().m_lastDelta = 2.0;
    m_profiling.BeginFrame();
    // BeginFrame resets the frame total but keeps the average and the high-water mark.
    EXPECT_EQ(Counter(counter).m_frameValue, 0);
    m_profiling.AddCounterValue(counter, 30);
    EXPECT_FLOAT_EQ(Counter(counter).m_average, 30.0f);
    EXPECT_EQ(Counter(counter).m_highWater, 160);
}

TEST_F(Profiling, ClearingWipesMeasurementsButKeepsWhatIsActive)
{
    int index = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    int counter = m_profiling.GetCounterIndex("Effects.Particles");
    m_profiling.StartProfiling("all", VornProfilingSystem::UNTIL_STOPPED, false);
    m_profiling.BeginFrame();
    Sample(index, 8);
    m_profiling.AddCounterValue(counter, 40);
    EndFrameAt(100);
    // Cleared in the middle of the next frame, as the console does: the half-measured frame goes too.
    m_profiling.BeginFrame();
    Sample(index, 9);
    // Cleared while a frame is open, so this frame's 9 ms sample is wiped along with the earlier
    // frame's figures.
    m_profiling.ClearProfiling();

    const TimingProfile& profile = Profile(index);
    EXPECT_TRUE(profile.m_isActive);
    EXPECT_FALSE(profile.m_hasData);
    EXPECT_EQ(profile.m_averageSeconds, 0.0);
    EXPECT_EQ(profile.m_lastFrameSeconds, 0.0);
    EXPECT_EQ(profile.m_maxFrameMs, 0);
    EXPECT_EQ(profile.m_frameMs, 0);
    EXPECT_EQ(profile.m_frameSeconds, 0.0);
    EXPECT_EQ(profile.m_sampleCount, 0);
    EXPECT_TRUE(Counter(counter).m_isActive);
    EXPECT_FALSE(Counter(counter).m_hasData);
    EXPECT_EQ(Counter(counter).m_frameValue, 0);
    EXPECT_EQ(Counter(counter).m_average, 0.0f);
    EXPECT_EQ(Counter(counter).m_highWater, 0);

    // The next whole frame measures only itself.
    EndFrameAt(100);
    m_profiling.BeginFrame();
    Sample(index, 3);
    EndFrameAt(100);
    EXPECT_NEAR(Profile(index).m_lastFrameSeconds, 0.003, SECONDS_TOLERANCE);
    // 3 here, not 8 or 9: nothing from before the clear survives in the maximum.
    EXPECT_EQ(Profile(index).m_maxFrameMs, 3);
}

TEST_F(Profiling, WithoutATimeSystemNothingIsMeasuredAndNothingFails)
{
    // Never given a time system, so the steps below must run without one and measure nothing.
    VornProfilingSystem untimed;
    untimed.Startup();
    int index = untimed.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    // Profiling for one frame, which the EndFrame below uses up.
    untimed.StartProfiling("all", 1, false);
    untimed.BeginFrame();
    {
        ProfilingScope scope(untimed, index);
    }
    untimed.EndFrame();

    EXPECT_FALSE(untimed.GetProfiles()[0].m_hasData);
    // With no clock there is no frame duration, so it stays 0.
    EXPECT_EQ(untimed.GetLastFrameDuration(), 0.0);
    EXPECT_FALSE(untimed.IsProfiling()); // its one frame is over all the same
}

TEST_F(Profiling, ShutdownStopsEverythingButCallSiteIndicesStayValid)
{
    int update = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    int counter = m_profiling.GetCounterIndex("Effects.Particles");
    // Console commands fired through the event system as the console would fire them, starting
    // profiling and its display.
    RunLine("Core.StartProfiling");
    RunLine("Core.ShowProfiling");
    m_profiling.BeginFrame();
    Sample(update, 4);
    m_profiling.AddCounterValue(counter, 5);
    EndFrameAt(100);

    // Shutdown turns off profiling and the display, resets the frame count to UNTIL_STOPPED and
    // detaches the time system, leaving the profile inactive without data and the counter
    // inactive.
    m_profiling.Shutdown();
    EXPECT_FALSE(m_profiling.IsProfiling());
    EXPECT_FALSE(m_profiling.IsShowingProfiling());
    EXPECT_EQ(m_profiling.GetFramesRemaining(), VornProfilingSystem::UNTIL_STOPPED);
    EXPECT_EQ(m_profiling.GetTimeSystem(), nullptr);
    EXPECT_FALSE(Profile(update).m_isActive);
    EXPECT_FALSE(Profile(update).m_hasData);
    EXPECT_FALSE(Counter(counter).m_isActive);

    // Labelled steps that still run find their label where it was.
    EXPECT_EQ(m_profiling.GetProfileIndex(Rgba::WHITE, "game.update", 20), update);
    // The list still holds Game.Update, so a new label gets index 1: Shutdown keeps the registered
    // profiles.
    EXPECT_EQ(m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Render", 20), 1);
    Sample(update, 4);
    m_profiling.AddCounterValue(counter, 5);
    // With profiling stopped and no time system, samples and counter values after Shutdown change
    // nothing.
    m_profiling.EndFrame();
    EXPECT_FALSE(Profile(update).m_hasData);
}

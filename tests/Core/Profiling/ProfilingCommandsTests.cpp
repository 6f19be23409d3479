/*
 * Drives the profiling console commands through the event system against the fixture's started
 * profiling system, whose clock the tests move by hand. Each test registers labelled profiles and
 * runs a command line. It then reads back which profiles are active, the frames left to count, the
 * stored data and the captured console lines. Countdowns advance only through BeginFrame followed
 * by EndFrameAt, so a test must end frames itself to see profiling stop.
 */
#include "ProfilingFixture.h"

#include <set>

namespace {

using ProfilingCommands = ProfilingTest;

// GetActiveLabels maps each profile's m_index back into this array, so it works only when
// CreateLabels registered these labels first and in this order; the lowercase "all" and uppercase
// "ALL" groups show how the all keyword differs from a group name.
const char* const LABELS[] = {"Game.RunFrame",      "Game.BeginFrame",  "Game.EndFrame",        "Game.Update",
                              "Game.Render",        "QG.Update",        "Console.BeginFrame",   "Console.EndFrame",
                              "Input.ProcessInput", "UI.Widget.Render", "UI.BaseWidget.Render", "all.Stuff",
                              "ALL.Other"};

void CreateLabels(VornProfilingSystem& profiling)
{
    for (const char* label : LABELS) {
        // Every label gets a white colour and a 20 ms budget; these tests look at activity, not
        // budgets.
        profiling.GetProfileIndex(Rgba::WHITE, label, 20);
    }
}

std::set<std::string> GetActiveLabels(const VornProfilingSystem& profiling)
{
    std::set<std::string> active;
    for (const TimingProfile& profile : profiling.GetProfiles()) {
        if (profile.m_isActive) {
            active.insert(LABELS[profile.m_index]);
        }
    }
    return active;
}

void ExpectAmberLine(const ConsoleCapture& console, size_t line, const std::string& text)
{
    // Stops the test before an out-of-range line is read; profiling messages carry the amber
    // colour 255, 180, 0.
    ASSERT_LT(line, console.lines.size());
    EXPECT_EQ(console.lines[line].text, text);
    ASSERT_TRUE(console.lines[line].hasColor) << text;
    ExpectColor(console.lines[line].color, Rgba(255, 180, 0), text);
}

} // namespace

TEST_F(ProfilingCommands, StartupRegistersTheSixCommandsWithTheirDescriptions)
{
    std::vector<std::string> names, descriptions;
    // Names come back filtered to the "profiling" group in alphabetical order, with descriptions
    // filled in the same order.
    VornEventSystem::GetInstance().GetRegisteredCommandNames(names, false, "profiling", &descriptions);
    ASSERT_EQ(names, (std::vector<std::string>{"Core.ClearProfiling", "Core.DumpProfiling", "Core.ShowMiniProfiling",
                                               "Core.ShowProfiling", "Core.StartProfiling", "Core.StopProfiling"}));
    EXPECT_EQ(descriptions, (std::vector<std::string>{
                                "Clears all profiling data, but does not stop profiling.",
                                "Dumps profiling (AQTime only).",
                                "Toggles the miniProfiling display.",
                                "Toggles the profiling display.",
                                "Args: all | <location>[;...] [numFrames=-1] [clearFirst=0]-- Profile location(s) for "
                                "numFrames. If no frames, until stopped.  Set clearFirst to true|1 to wipe past data "
                                "first.",
                                "Stops any active profiling.",
                            }));
}

// Location strings split on ';' into dotted parts compared without case, and an empty part matches
// anything: ".Update" matches every Update, "UI..Render" skips the middle part, and a part beyond
// the label matches nothing. Only lowercase "all" selects everything, even with a suffix; "ALL"
// acts as a group name and picks both all groups.
TEST_F(ProfilingCommands, LocationsSelectByGroupNameAndSubNameIgnoringCaseButAllOnlyAsWritten)
{
    struct Case
    {
        const char* locations;
        std::set<std::string> active;
    };
    const std::set<std::string> everything(std::begin(LABELS), std::end(LABELS));
    const Case cases[] = {
        {"all", everything},
        {"all.Whatever", everything},
        {"ALL", {"all.Stuff", "ALL.Other"}},
        {"Game", {"Game.RunFrame", "Game.BeginFrame", "Game.EndFrame", "Game.Update", "Game.Render"}},
        {"game.update", {"Game.Update"}},
        {".Update", {"Game.Update", "QG.Update"}},
        {".BeginFrame", {"Game.BeginFrame", "Console.BeginFrame"}},
        {"UI..Render", {"UI.Widget.Render", "UI.BaseWidget.Render"}},
        {"UI.Widget", {"UI.Widget.Render"}},
        {"Console;Input", {"Console.BeginFrame", "Console.EndFrame", "Input.ProcessInput"}},
        {"Game.Update.Extra", {}},
        {"Nothing", {}},
    };
    for (const Case& c : cases) {
        // A fresh system per case, because starting again adds to the active set instead of
        // replacing it.
        VornProfilingSystem profiling;
        CreateLabels(profiling);
        profiling.StartProfiling(c.locations, VornProfilingSystem::UNTIL_STOPPED, false);
        EXPECT_EQ(GetActiveLabels(profiling), c.active) << c.locations;
    }
}

TEST_F(ProfilingCommands, StartingWithAGroupAndFramesStopsByItselfAfterThoseFrames)
{
    CreateLabels(m_profiling);
    RunLine("Core.StartProfiling Game 100");
    ExpectAmberLine(m_console, 0, "Profiling started on Game for 100 frames.\n");
    EXPECT_EQ(GetActiveLabels(m_profiling), (std::set<std::string>{"Game.RunFrame", "Game.BeginFrame", "Game.EndFrame",
                                                                   "Game.Update", "Game.Render"}));

    // 99 of the 100 frames leave one remaining; the 100th EndFrame stops profiling, resets the
    // count to UNTIL_STOPPED, deactivates every profile and prints the second line.
    for (int frame = 1; frame < 100; ++frame) {
        m_profiling.BeginFrame();
        EndFrameAt(16);
    }
    EXPECT_TRUE(m_profiling.IsProfiling());
    EXPECT_EQ(m_profiling.GetFramesRemaining(), 1);

    m_profiling.BeginFrame();
    EndFrameAt(16);
    EXPECT_FALSE(m_profiling.IsProfiling());
    EXPECT_EQ(m_profiling.GetFramesRemaining(), VornProfilingSystem::UNTIL_STOPPED);
    EXPECT_TRUE(GetActiveLabels(m_profiling).empty());
    ASSERT_EQ(m_console.lines.size(), 2u);
    ExpectAmberLine(m_console, 1, "Profiling stopped.\n");
}

TEST_F(ProfilingCommands, StartingWithoutWordsProfilesEverythingUntilStopped)
{
    CreateLabels(m_profiling);
    RunLine("Core.StartProfiling");
    // With no arguments the location is "all" and the frame count prints as -1; 500 frames later
    // nothing has counted down.
    ExpectAmberLine(m_console, 0, "Profiling started on all for -1 frames.\n");
    EXPECT_EQ(GetActiveLabels(m_profiling).size(), std::size(LABELS));
    for (int frame = 0; frame < 500; ++frame) {
        m_profiling.BeginFrame();
        EndFrameAt(16);
    }
    EXPECT_TRUE(m_profiling.IsProfiling());
    EXPECT_EQ(m_profiling.GetFramesRemaining(), VornProfilingSystem::UNTIL_STOPPED);
}

TEST_F(ProfilingCommands, ClearFirstWipesPastDataBeforeActivatingTheNewLocations)
{
    CreateLabels(m_profiling);
    int update = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    m_profiling.StartProfiling("Game", VornProfilingSystem::UNTIL_STOPPED, false);
    m_profiling.BeginFrame();
    Sample(update, 5);
    EndFrameAt(100);
    m_profiling.StopProfiling();
    ASSERT_TRUE(Profile(update).m_hasData);

    // Arguments are locations, frame count and clearFirst: the 1 wipes Game.Update's data and
    // average before Console and Input are activated, and the 10 becomes the countdown.
    RunLine("Core.StartProfiling Console;Input 10 1");
    EXPECT_FALSE(Profile(update).m_hasData);
    EXPECT_EQ(Profile(update).m_averageSeconds, 0.0);
    EXPECT_EQ(GetActiveLabels(m_profiling),
              (std::set<std::string>{"Console.BeginFrame", "Console.EndFrame", "Input.ProcessInput"}));
    EXPECT_EQ(m_profiling.GetFramesRemaining(), 10);
}

TEST_F(ProfilingCommands, OnlyTrueWordsClearFirst)
{
    struct Case
    {
        const char* word;
        bool clears;
    };
    // "TRUE" failing while "True" passes shows the word is matched against fixed spellings, not
    // compared without case.
    const Case cases[] = {{"1", true},    {"true", true}, {"True", true},  {"TRUE", false},
                          {"yes", false}, {"0", false},   {"false", false}};
    int update = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    // Each pass starts and samples again so there is data to clear, since m_profiling is shared
    // across cases.
    for (const Case& c : cases) {
        m_profiling.StartProfiling("Game", VornProfilingSystem::UNTIL_STOPPED, false);
        m_profiling.BeginFrame();
        Sample(update, 5);
        EndFrameAt(100);
        RunLine(std::string("Core.StartProfiling Game -1 ") + c.word);
        EXPECT_EQ(Profile(update).m_hasData, !c.clears) << c.word;
    }
}

TEST_F(ProfilingCommands, StartingAgainAddsLocationsAndTakesTheNewFrameCount)
{
    CreateLabels(m_profiling);
    RunLine("Core.StartProfiling Input 50");
    // The second start keeps Input active, adds QG and replaces the 50-frame count with 20.
    RunLine("Core.StartProfiling QG 20");
    EXPECT_EQ(GetActiveLabels(m_profiling), (std::set<std::string>{"Input.ProcessInput", "QG.Update"}));
    EXPECT_EQ(m_profiling.GetFramesRemaining(), 20);
}

TEST_F(ProfilingCommands, StoppingDeactivatesEverythingAndKeepsTheData)
{
    int update = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    int counter = m_profiling.GetCounterIndex("Effects.Particles");
    RunLine("Core.StartProfiling all 30");
    m_profiling.BeginFrame();
    Sample(update, 5);
    m_profiling.AddCounterValue(counter, 12);
    EndFrameAt(100);
    m_console.Clear();

    RunLine("Core.StopProfiling");
    ExpectAmberLine(m_console, 0, "Profiling stopped.\n");
    EXPECT_FALSE(m_profiling.IsProfiling());
    EXPECT_EQ(m_profiling.GetFramesRemaining(), VornProfilingSystem::UNTIL_STOPPED);
    EXPECT_FALSE(Profile(update).m_isActive);
    EXPECT_FALSE(Counter(counter).m_isActive);
    // Stopping deactivates but keeps measurements: the 5 ms sample stays the maximum and the
    // counter's high-water mark stays 12.
    EXPECT_TRUE(Profile(update).m_hasData);
    EXPECT_EQ(Profile(update).m_maxFrameMs, 5);
    EXPECT_EQ(Counter(counter).m_highWater, 12);
}

TEST_F(ProfilingCommands, ClearProfilingKeepsProfiling)
{
    int update = m_profiling.GetProfileIndex(Rgba::WHITE, "Game.Update", 20);
    RunLine("Core.StartProfiling");
    m_profiling.BeginFrame();
    Sample(update, 5);
    EndFrameAt(100);

    // Clearing wipes data but leaves both the profile active and the system profiling.
    RunLine("Core.ClearProfiling");
    EXPECT_FALSE(Profile(update).m_hasData);
    EXPECT_TRUE(Profile(update).m_isActive);
    EXPECT_TRUE(m_profiling.IsProfiling());
}

// ShowMiniProfiling turns the bars on only when no view shows; while the full view shows it
// changes nothing, and ShowProfiling toggles the full view on and then back to none.
TEST_F(ProfilingCommands, ShowCommandsToggleAndTheFullViewWinsOverTheBars)
{
    EXPECT_EQ(m_profiling.GetVisibleView(), VornProfilingSystem::VIEW_NONE);
    RunLine("Core.ShowMiniProfiling");
    EXPECT_EQ(m_profiling.GetVisibleView(), VornProfilingSystem::VIEW_BARS);
    RunLine("Core.ShowProfiling");
    EXPECT_EQ(m_profiling.GetVisibleView(), VornProfilingSystem::VIEW_FULL);
    RunLine("Core.ShowMiniProfiling");
    EXPECT_TRUE(m_profiling.IsShowingProfiling());
    EXPECT_FALSE(m_profiling.IsShowingMiniProfiling());
    RunLine("Core.ShowProfiling");
    EXPECT_EQ(m_profiling.GetVisibleView(), VornProfilingSystem::VIEW_NONE);
}

TEST_F(ProfilingCommands, DumpOnlyPrintsItsLine)
{
    // FireConsoleLine reports 1 for this line, and the printed line has no colour, unlike the
    // start and stop messages.
    EXPECT_EQ(RunLine("Core.DumpProfiling"), 1);
    ASSERT_EQ(m_console.lines.size(), 1u);
    EXPECT_EQ(m_console.lines[0].text, "Profiling dumped.\n");
    EXPECT_FALSE(m_console.lines[0].hasColor);
}

TEST_F(ProfilingCommands, ZeroOrUnreadableFramesEndProfilingAtTheNextEndFrame)
{
    CreateLabels(m_profiling);
    // Both a zero and an unparsable frame count still start profiling, and one BeginFrame and
    // EndFrame pair then stops it.
    for (const char* frames : {"0", "many"}) {
        RunLine(std::string("Core.StartProfiling Game ") + frames);
        EXPECT_TRUE(m_profiling.IsProfiling()) << frames;
        m_profiling.BeginFrame();
        EndFrameAt(16);
        EXPECT_FALSE(m_profiling.IsProfiling()) << frames;
    }
}

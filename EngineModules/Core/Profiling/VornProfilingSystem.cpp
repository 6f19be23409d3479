/*
 * Keeps the named timing profiles and counters, turns each frame's samples into running averages
 * and draws one of two on-screen views. Callers get an index once per label from GetProfileIndex
 * or GetCounterIndex, then bracket work with StartProfileSample and EndProfileSample or add
 * amounts with AddCounterValue; only entries that StartProfiling activated record anything.
 * BeginFrame and EndFrame must bracket every frame: BeginFrame counts the frame limit down and
 * zeroes the counters, EndFrame folds the frame into the averages, stops profiling once the limit
 * runs out and draws. Startup registers the console commands that drive all this.
 */
#include "Core/Profiling/VornProfilingSystem.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Media/FontDescriptor.h"
#include "Core/Profiling/ProfilingViews.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Text/TextConversions.h"
#include "Core/Time/VornTimeSystem.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr Rgba PROFILING_STATE_COLOR = Rgba::AMBER;
// A frame this long (seconds) replaces a profile's average outright; shorter frames move it proportionally.
constexpr double FULL_AVERAGING_FRAME_SECONDS = 0.1;
// Counter averages move by twice the master clock's last step (seconds) per added amount.
constexpr double COUNTER_AVERAGING_RATE = 2.0;
// The location that selects every profile and counter; compared with its case.
const char* const EVERYTHING_LOCATION = "all";

// A label or a location split at its first two dots; a missing part is empty, a fourth part is dropped.
struct LabelParts
{
    std::string group, name, subName;
};

LabelParts SplitLabel(const std::string& label)
{
    // Sized to three so that all three parts exist even when the label has fewer dots;
    // "Render.Draw" gives group "Render", name "Draw" and an empty sub-name.
    std::vector<std::string> parts(3);
    SplitAtPeriods(label, parts);
    return {parts[0], parts[1], parts[2]};
}

// An empty part of a location matches anything.
bool MatchesPart(const std::string& wanted, const std::string& part)
{
    return wanted.empty() || CompareStringsCaseInsensitive(wanted, part) == 0;
}

template <typename Profiled> bool IsSelectedBy(const LabelParts& location, const Profiled& profiled)
{
    // Only the group can say "all", and it must be exactly lower case; the other parts compare
    // case-insensitively, so the location "render.draw" selects both Render.Draw.Opaque and
    // Render.Draw.Alpha.
    return location.group == EVERYTHING_LOCATION ||
           (MatchesPart(location.group, profiled.m_group) && MatchesPart(location.name, profiled.m_name) &&
            MatchesPart(location.subName, profiled.m_subName));
}

template <typename Profiled> void ActivateSelected(const LabelParts& location, std::vector<Profiled>& profiled)
{
    for (Profiled& item : profiled) {
        // Only ever sets the flag, so a later StartProfiling adds locations to those already
        // active instead of replacing them, and their data is kept.
        if (!item.m_isActive && IsSelectedBy(location, item)) {
            item.m_isActive = true;
        }
    }
}

// The running frame's seconds go with its milliseconds and sample count: kept, they would reach the next
// frame's average while the milliseconds did not.
void ClearProfile(TimingProfile& profile)
{
    profile.m_averageSeconds = 0.0;
    profile.m_hasData = false;
    profile.m_lastFrameSeconds = 0.0;
    profile.m_sampleStartSeconds = 0.0;
    profile.m_frameSeconds = 0.0;
    profile.m_frameMs = 0;
    profile.m_sampleStartMs = 0;
    profile.m_sampleCount = 0;
    profile.m_maxFrameMs = 0;
}

void ClearCounter(ProfileCounter& counter)
{
    // Like ClearProfile, this leaves the active flag alone, so clearing does not stop a run;
    // Shutdown clears the flags itself.
    counter.m_hasData = false;
    counter.m_frameValue = 0;
    counter.m_average = 0.0f;
    counter.m_highWater = 0;
}

std::vector<std::string> GetArgumentWords(const NamedProperties& args)
{
    std::vector<std::string> words;
    args.Get("argList", words);
    return words;
}

// The background, then each bar filled and, near or over its budget, outlined.
void DrawProfilingFullView(VornRendererInterface& renderer, BitmapFont& font, const ProfilingFullView& view)
{
    renderer.DrawRect(view.background, ProfilingFullView::BACKGROUND_COLOR, true, 0.0f, 1.0f, 0);
    for (const OverlayTextLine& line : view.lines) {
        // Every line shares one font, height and pair of alignments; only position, text and
        // colour vary.
        renderer.DrawText(&font, line.position, line.text, ProfilingFullView::TEXT_HEIGHT, line.color,
                          ProfilingFullView::TEXT_VERTICAL_ALIGNMENT, ProfilingFullView::TEXT_HORIZONTAL_ALIGNMENT);
    }
}

void DrawProfilingBarView(VornRendererInterface& renderer, const ProfilingBarView& view)
{
    renderer.DrawRect(view.background, ProfilingBarView::BACKGROUND_COLOR, true, 0.0f, 1.0f, 0);
    for (const ProfilingBar& bar : view.bars) {
        // Filled first, so the outline drawn after lies on top of the fill.
        renderer.DrawShadedRect(bar.bounds.GetMin(), bar.bounds.GetMax(), bar.fillColor, true, 0.0f, 1.0f, 0);
        if (bar.hasOutline) {
            renderer.DrawRect(bar.bounds, bar.outlineColor, false, 0.0f, 1.0f, 0);
        }
    }
}

} // namespace

// Startup registers each entry as an event with this object as its handler; the help text is what
// the console shows.
const VornProfilingSystem::ConsoleCommand VornProfilingSystem::CONSOLE_COMMANDS[] = {
    {"Core.StartProfiling",
     "Args: all | <location>[;...] [numFrames=-1] [clearFirst=0]-- Profile location(s) for numFrames. If no "
     "frames, until stopped.  Set clearFirst to true|1 to wipe past data first.",
     &VornProfilingSystem::OnStartProfiling},
    {"Core.StopProfiling", "Stops any active profiling.", &VornProfilingSystem::OnStopProfiling},
    {"Core.ShowProfiling", "Toggles the profiling display.", &VornProfilingSystem::OnShowProfiling},
    {"Core.ClearProfiling", "Clears all profiling data, but does not stop profiling.",
     &VornProfilingSystem::OnClearProfiling},
    {"Core.DumpProfiling", "Dumps profiling (AQTime only).", &VornProfilingSystem::OnDumpProfiling},
    {"Core.ShowMiniProfiling", "Toggles the miniProfiling display.", &VornProfilingSystem::OnShowMiniProfiling},
};

VornProfilingSystem& VornProfilingSystem::GetInstance()
{
    // Made on first use, so labelled steps of static objects find it.
    static VornProfilingSystem instance;
    return instance;
}

void VornProfilingSystem::Startup()
{
    for (const ConsoleCommand& command : CONSOLE_COMMANDS) {
        RegisterEvent(command.name, this, command.handler, command.description, true, true);
    }
    // When there is no time system yet, the clock read below fails and m_lastFrameTime stays 0, so
    // the first EndFrame that can read the time measures from 0.
    m_lastFrameDuration = 0.0;
    m_lastFrameTime = 0.0;
    GetSecondsNow(m_lastFrameTime);
}

void VornProfilingSystem::Shutdown()
{
    for (TimingProfile& profile : m_profiles) {
        profile.m_isActive = false;
        // Entries and their label-to-index map are kept, so indices handed out before shutdown
        // still name the same profiles afterwards.
        ClearProfile(profile);
    }
    for (ProfileCounter& counter : m_counters) {
        counter.m_isActive = false;
        ClearCounter(counter);
    }
    m_isProfiling = false;
    m_showProfiling = false;
    m_framesRemaining = UNTIL_STOPPED;
    // With no time system, samples, budget checks and frame folding all do nothing until one is
    // set again.
    m_timeSystem = nullptr;
}

void VornProfilingSystem::BeginFrame()
{
    // While profiling is off, counters keep their last frame values for the views.
    if (!m_isProfiling) {
        return;
    }
    // Only a positive limit counts down: a limit of 3 reaches 0 in the third BeginFrame, and that
    // frame's EndFrame stops profiling.
    if (m_framesRemaining > 0) {
        --m_framesRemaining;
    }
    for (ProfileCounter& counter : m_counters) {
        if (counter.m_isActive) {
            // Each active counter starts every frame at 0; AddCounterValue then sums that frame's
            // amounts into it.
            counter.m_frameValue = 0;
        }
    }
}

void VornProfilingSystem::EndFrame()
{
    double now = 0.0;
    if (GetSecondsNow(now)) {
        m_lastFrameDuration = now - m_lastFrameTime;
        m_lastFrameTime = now;
        // A 50 ms frame gives weight 0.5, moving each average halfway to that frame's total;
        // frames of 100 ms or longer replace it, and the clamp keeps the weight within 0 to 1.
        FoldFrameIntoAverages(std::clamp(m_lastFrameDuration / FULL_AVERAGING_FRAME_SECONDS, 0.0, 1.0));
    }
    // Checked after folding, so the last frame of a limited run still reaches the averages, and
    // checked even when the time could not be read.
    if (m_framesRemaining == 0) {
        StopProfiling();
    }
    // Drawn every frame whether or not profiling runs, so the views keep showing the last averages
    // after a run stops.
    RenderVisibleView();
}

void VornProfilingSystem::FoldFrameIntoAverages(double weight)
{
    for (TimingProfile& profile : m_profiles) {
        // A profile with no samples this frame keeps its average instead of decaying toward 0.
        if (!profile.m_isActive || profile.m_sampleCount == 0) {
            continue;
        }
        profile.m_hasData = true;
        // With an average of 10 ms, a 20 ms frame and weight 0.5, the new average is 15 ms.
        profile.m_averageSeconds = (1.0 - weight) * profile.m_averageSeconds + weight * profile.m_frameSeconds;
        // The whole-millisecond sum feeds only the high-water mark; the average is kept in
        // seconds.
        profile.m_maxFrameMs = std::max(profile.m_maxFrameMs, profile.m_frameMs);
        profile.m_lastFrameSeconds = profile.m_frameSeconds;
        profile.m_frameMs = 0;
        profile.m_sampleCount = 0;
        profile.m_frameSeconds = 0.0;
    }
}

VornProfilingSystem::VisibleView VornProfilingSystem::GetVisibleView() const
{
    // The full view wins when both toggles are on.
    if (m_showProfiling) {
        return VIEW_FULL;
    }
    return m_showMiniProfiling ? VIEW_BARS : VIEW_NONE;
}

// Draws the visible view once a renderer exists, in the renderer's current coordinates.
void VornProfilingSystem::RenderVisibleView()
{
    VornRendererInterface* renderer = VornCollectedClassInterface<VornRendererInterface>::GetCurrentInstance();
    if (!renderer) {
        return;
    }
    switch (GetVisibleView()) {
    case VIEW_FULL:
        DrawFullViewIfFontFound(*renderer);
        break;
    case VIEW_BARS:
        DrawProfilingBarView(*renderer, BuildProfilingBarView(m_profiles));
        break;
    case VIEW_NONE:
        break;
    }
}

// The full view's font is looked up for each drawing; without it nothing is drawn.
void VornProfilingSystem::DrawFullViewIfFontFound(VornRendererInterface& renderer)
{
    // Made for each drawing, so a font registered after the system started is found from the next
    // frame on.
    FontDescriptor font(ProfilingFullView::FONT_NAME, static_cast<int>(ProfilingFullView::TEXT_HEIGHT), false, false);
    if (font.GetFont()) {
        DrawProfilingFullView(renderer, *font.GetFont(),
                              BuildProfilingFullView(m_profiles, m_counters, m_lastFrameDuration));
    }
}

bool VornProfilingSystem::GetSecondsNow(double& seconds) const
{
    // On failure seconds is left as it was, so callers keep the default they put there.
    if (!m_timeSystem) {
        return false;
    }
    seconds = m_timeSystem->GetSecondsSinceStart();
    return true;
}

int VornProfilingSystem::GetProfileIndex(const Rgba& color, const std::string& label, int budgetMs)
{
    // Labels are keyed in lower case, so "Render.Draw" and "render.draw" share one profile, the
    // first call's colour, budget and letter case kept. The new index is the current size, which
    // the emplace_back below makes correct.
    auto [entry, isNew] = m_profileIndices.try_emplace(ToLowerCase(label), static_cast<int>(m_profiles.size()));
    if (!isNew) {
        return entry->second;
    }
    LabelParts parts = SplitLabel(label);
    TimingProfile& profile = m_profiles.emplace_back();
    profile.m_index = entry->second;
    profile.m_group = parts.group;
    profile.m_name = parts.name;
    profile.m_subName = parts.subName;
    profile.m_budgetMs = budgetMs;
    profile.m_color = color;
    return profile.m_index;
}

// Null for NO_INDEX and for any index that names no profile.
TimingProfile* VornProfilingSystem::FindProfile(int profileIndex)
{
    if (profileIndex < 0 || profileIndex >= static_cast<int>(m_profiles.size())) {
        return nullptr;
    }
    return &m_profiles[static_cast<size_t>(profileIndex)];
}

ProfileCounter* VornProfilingSystem::FindCounter(int counterIndex)
{
    if (counterIndex < 0 || counterIndex >= static_cast<int>(m_counters.size())) {
        return nullptr;
    }
    return &m_counters[static_cast<size_t>(counterIndex)];
}

void VornProfilingSystem::StartProfileSample(int profileIndex)
{
    TimingProfile* profile = FindProfile(profileIndex);
    if (!profile || !profile->m_isActive || !m_timeSystem) {
        return;
    }
    // Both clocks are read: milliseconds for the high-water mark, seconds for the average. A
    // second start before an end restarts the sample from now.
    profile->m_sampleStartMs = m_timeSystem->GetMillisecondsSinceStart();
    profile->m_sampleStartSeconds = m_timeSystem->GetSecondsSinceStart();
    // The count only tells FoldFrameIntoAverages that the profile was sampled this frame; the fold
    // sets it back to 0.
    ++profile->m_sampleCount;
}

void VornProfilingSystem::EndProfileSample(int profileIndex)
{
    TimingProfile* profile = FindProfile(profileIndex);
    // An end with no start since the last fold adds nothing.
    if (!profile || !profile->m_isActive || profile->m_sampleCount <= 0 || !m_timeSystem) {
        return;
    }
    profile->m_hasData = true;
    // A sample started at 1200 ms and ended at 1215 ms adds 15 ms; several samples in one frame
    // add up to that frame's total.
    profile->m_frameMs += m_timeSystem->GetMillisecondsSinceStart() - profile->m_sampleStartMs;
    profile->m_frameSeconds += m_timeSystem->GetSecondsSinceStart() - profile->m_sampleStartSeconds;
}

int VornProfilingSystem::GetCounterIndex(const std::string& name)
{
    // Each call appends a new counter, even for a name already used, so callers must keep the
    // index they get.
    LabelParts parts = SplitLabel(name);
    ProfileCounter& counter = m_counters.emplace_back();
    counter.m_index = static_cast<int>(m_counters.size()) - 1;
    counter.m_group = parts.group;
    counter.m_name = parts.name;
    counter.m_subName = parts.subName;
    return counter.m_index;
}

void VornProfilingSystem::AddCounterValue(int counterIndex, int amount)
{
    ProfileCounter* counter = FindCounter(counterIndex);
    if (!counter || !counter->m_isActive) {
        return;
    }
    counter->m_frameValue += amount;
    counter->m_hasData = true;
    // Without a time system the weight is 0 and the average stays where it is.
    double lastStep = m_timeSystem ? m_timeSystem->GetMasterClock().m_lastDelta : 0.0;
    // A last step of 0.1 s gives weight 0.2, so each added amount moves the average a fifth of the
    // way toward the frame's running total; several amounts in one frame move it several times,
    // and steps of 0.5 s or more replace it.
    double weight = std::clamp(COUNTER_AVERAGING_RATE * lastStep, 0.0, 1.0);
    counter->m_average = static_cast<float>((1.0 - weight) * counter->m_average + weight * counter->m_frameValue);
    // Compared with the running frame total, so the high-water mark is the largest total a frame
    // reached.
    counter->m_highWater = std::max(counter->m_highWater, counter->m_frameValue);
}

void VornProfilingSystem::StartProfiling(const std::string& locations, int frames, bool clearFirst)
{
    if (clearFirst) {
        // Clearing keeps activation, so entries an earlier run activated stay active even when not
        // named again.
        ClearProfiling();
    }
    // Each ';'-separated location activates what it selects, for example "Render;Physics.Step".
    for (const std::string& location : SplitString(locations, ';', false)) {
        ActivateLocation(location);
    }
    m_isProfiling = true;
    // Replaces any earlier limit, including one still counting down.
    m_framesRemaining = frames;
    ConsolePrintfColored(PROFILING_STATE_COLOR, "Profiling started on %s for %d frames.\n", locations.c_str(), frames);
}

void VornProfilingSystem::ActivateLocation(const std::string& location)
{
    LabelParts parts = SplitLabel(location);
    ActivateSelected(parts, m_profiles);
    ActivateSelected(parts, m_counters);
}

void VornProfilingSystem::StopProfiling()
{
    // Only deactivates; the data stays, so the views still show the finished run.
    for (TimingProfile& profile : m_profiles) {
        profile.m_isActive = false;
    }
    for (ProfileCounter& counter : m_counters) {
        counter.m_isActive = false;
    }
    m_isProfiling = false;
    m_framesRemaining = UNTIL_STOPPED;
    ConsolePrintfColored(PROFILING_STATE_COLOR, "Profiling stopped.\n");
}

void VornProfilingSystem::ClearProfiling()
{
    for (TimingProfile& profile : m_profiles) {
        ClearProfile(profile);
    }
    for (ProfileCounter& counter : m_counters) {
        ClearCounter(counter);
    }
}

// Words: the locations ("all" without words), the frames (until stopped without) and whether to clear first.
void VornProfilingSystem::OnStartProfiling(NamedProperties& args)
{
    std::vector<std::string> words = GetArgumentWords(args);
    // No words at all profiles everything.
    std::string locations = words.size() > 0 ? words[0] : EVERYTHING_LOCATION;
    // A word that is not a number reads as 0, which stops profiling at the next EndFrame.
    int frames = words.size() > 1 ? std::atoi(words[1].c_str()) : UNTIL_STOPPED;
    bool clearFirst = words.size() > 2 && ParseBool(words[2]);
    StartProfiling(locations, frames, clearFirst);
}

void VornProfilingSystem::OnStopProfiling(NamedProperties& /*args*/)
{
    StopProfiling();
}

void VornProfilingSystem::OnShowProfiling(NamedProperties& /*args*/)
{
    // Toggling does not start profiling; the view shows whatever data the entries already hold.
    m_showProfiling = !m_showProfiling;
}

void VornProfilingSystem::OnClearProfiling(NamedProperties& /*args*/)
{
    ClearProfiling();
}

// Dumps belonged to an external profiler; the command stays so that scripts using it keep working.
void VornProfilingSystem::OnDumpProfiling(NamedProperties& /*args*/)
{
    ConsolePrintf("Profiling dumped.\n");
}

void VornProfilingSystem::OnShowMiniProfiling(NamedProperties& /*args*/)
{
    m_showMiniProfiling = !m_showMiniProfiling;
}

/*
 * Turns the profiling system's profiles and counters into the shapes and text lines of its two
 * on-screen views, so that drawing them is a plain walk over lists. Only entries whose m_hasData
 * is set take a line or a bar, and each one's colour comes from comparing its average with its
 * budget or threshold: green within it, yellow from three quarters of it, red at or past it. Both
 * views hang from the same top edge and step down one line spacing per entry, so their backgrounds
 * grow with the number of entries shown.
 */
#include "Core/Profiling/ProfilingViews.h"

#include "Core/Math/FloatMath.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Text/StringUtilities.h"

#include <algorithm>

namespace {

// The top edge of both views' backgrounds; the first line or bar sits one spacing below it.
constexpr float VIEW_TOP = 100.0f;
constexpr float LINE_SPACING = 10.0f;
constexpr float FULL_VIEW_WIDTH = 640.0f;
constexpr float BAR_VIEW_WIDTH = 300.0f;
// Lines the full view has besides its profiles and counters (the headers and margins).
constexpr int FULL_VIEW_EXTRA_LINES = 4;
constexpr int BAR_VIEW_EXTRA_LINES = 2;
// A profile averaging 20 ms draws a bar 60 units long, starting at x 0.
constexpr float BAR_LENGTH_PER_MILLISECOND = 3.0f;
// The frame-rate figure divides by the frame duration clamped to this range (seconds).
constexpr double MIN_FRAME_SECONDS = 0.001;
// A 2-second frame would report 0 fps after truncation; clamped to 1 second it reports 1. The
// lower bound keeps a zero-length frame from dividing by zero and caps the figure at 1000 fps.
constexpr double MAX_FRAME_SECONDS = 1.0;
// At this share of its budget a measurement shows as nearing it.
constexpr double NEAR_BUDGET_SHARE = 0.75;

enum BudgetUse
{
    WITHIN_BUDGET,
    NEAR_BUDGET,
    OVER_BUDGET
};

// Without a budget every value is within it.
BudgetUse GetBudgetUse(double value, int budget)
{
    // A budget or threshold of 0 or less counts as none, so the entry always shows green.
    if (budget <= 0) {
        return WITHIN_BUDGET;
    }
    // With a budget of 10 ms, an 8 ms average gives 0.8 and shows as near the budget, 10 ms or
    // more as over it, 7 ms as within it.
    double share = value / budget;
    if (share >= 1.0) {
        return OVER_BUDGET;
    }
    return share >= NEAR_BUDGET_SHARE ? NEAR_BUDGET : WITHIN_BUDGET;
}

// Indexed by BudgetUse, so the order must stay that of the enum's values.
constexpr Rgba BUDGET_USE_COLORS[] = {Rgba::GREEN, Rgba::YELLOW, Rgba::RED};

double GetAverageMilliseconds(const TimingProfile& profile)
{
    return profile.m_averageSeconds * 1000.0;
}

template <typename Profiled> int CountWithData(const std::vector<Profiled>& profiled)
{
    return static_cast<int>(
        std::count_if(profiled.begin(), profiled.end(), [](const Profiled& item) { return item.m_hasData; }));
}

template <typename Profiled> std::string GetLabelText(const Profiled& profiled)
{
    // Missing label parts are empty, leaving extra spaces in the text rather than dropping the
    // separator.
    return Stringf("%s %s %s", profiled.m_group.c_str(), profiled.m_name.c_str(), profiled.m_subName.c_str());
}

std::string GetTimingHeader(int profileCount, double lastFrameDurationSeconds)
{
    double fpsFrameSeconds = std::clamp(lastFrameDurationSeconds, MIN_FRAME_SECONDS, MAX_FRAME_SECONDS);
    // The millisecond total uses the unclamped duration; only the frame-rate figure uses the
    // clamped one. A 25 ms frame reads "25 ms (40 fps)".
    return Stringf("Timing %d active profiles for a total of %d ms (%d fps)", profileCount,
                   TruncateToInt(lastFrameDurationSeconds * 1000.0), TruncateToInt(1.0 / fpsFrameSeconds));
}

OverlayTextLine GetProfileLine(const TimingProfile& profile, float y)
{
    double averageMs = GetAverageMilliseconds(profile);
    std::string text = Stringf("%4dms avg, %4dms now, %4dms (hi) - %s (%dms threshold)", TruncateToInt(averageMs),
                               TruncateToInt(profile.m_lastFrameSeconds * 1000.0), profile.m_maxFrameMs,
                               GetLabelText(profile).c_str(), profile.m_budgetMs);
    // The colour comes from the average, not from this frame's time, so one slow frame does not
    // turn a line red.
    return {text, Vector2(0.0f, y), BUDGET_USE_COLORS[GetBudgetUse(averageMs, profile.m_budgetMs)]};
}

OverlayTextLine GetCounterLine(const ProfileCounter& counter, float y)
{
    std::string text =
        Stringf("%4d avg, %4d now, %4d (hi) - %s (%d threshold)", TruncateToInt(counter.m_average),
                counter.m_frameValue, counter.m_highWater, GetLabelText(counter).c_str(), counter.m_threshold);
    // A counter's threshold plays the part of the budget, measured in its own units rather than
    // milliseconds.
    return {text, Vector2(0.0f, y), BUDGET_USE_COLORS[GetBudgetUse(counter.m_average, counter.m_threshold)]};
}

ProfilingBar GetProfileBar(const TimingProfile& profile, float top)
{
    double averageMs = GetAverageMilliseconds(profile);
    ProfilingBar bar;
    // Each bar is one line spacing tall; a profile with a zero average gets a bar of zero length
    // that still takes its row.
    bar.bounds = AABB2(0.0f, top, static_cast<float>(BAR_LENGTH_PER_MILLISECOND * averageMs), top + LINE_SPACING);
    bar.fillColor = profile.m_color;
    BudgetUse use = GetBudgetUse(averageMs, profile.m_budgetMs);
    // Bars within their budget get no outline; the outline colour is still set but unused.
    bar.hasOutline = use != WITHIN_BUDGET;
    bar.outlineColor = BUDGET_USE_COLORS[use];
    return bar;
}

} // namespace

// The header sits on the first line; the counter header one empty line below the last profile line.
ProfilingFullView BuildProfilingFullView(const std::vector<TimingProfile>& profiles,
                                         const std::vector<ProfileCounter>& counters, double lastFrameDurationSeconds)
{
    int profileCount = CountWithData(profiles);
    int counterCount = CountWithData(counters);
    ProfilingFullView view;
    // With 3 profiles and 2 counters shown, the background is (3 + 2 + 4) * 10 = 90 units tall,
    // from y 100 to 190.
    float height = static_cast<float>(profileCount + counterCount + FULL_VIEW_EXTRA_LINES) * LINE_SPACING;
    view.background = AABB2(0.0f, VIEW_TOP, FULL_VIEW_WIDTH, VIEW_TOP + height);

    // The timing header sits at y 110, and each profile line follows one spacing further down.
    float y = VIEW_TOP + LINE_SPACING;
    view.lines.push_back({GetTimingHeader(profileCount, lastFrameDurationSeconds), Vector2(0.0f, y), Rgba::WHITE});
    for (const TimingProfile& profile : profiles) {
        if (profile.m_hasData) {
            y += LINE_SPACING;
            view.lines.push_back(GetProfileLine(profile, y));
        }
    }
    // Two spacings: one empty line, then the counter header.
    y += 2.0f * LINE_SPACING;
    view.lines.push_back({Stringf("Counting %d active counters", counterCount), Vector2(0.0f, y), Rgba::WHITE});
    for (const ProfileCounter& counter : counters) {
        if (counter.m_hasData) {
            y += LINE_SPACING;
            view.lines.push_back(GetCounterLine(counter, y));
        }
    }
    return view;
}

ProfilingBarView BuildProfilingBarView(const std::vector<TimingProfile>& profiles)
{
    int profileCount = CountWithData(profiles);
    ProfilingBarView view;
    // With 3 profiles shown the background is 50 units tall: one spacing above the bars and one
    // below.
    float height = static_cast<float>(profileCount + BAR_VIEW_EXTRA_LINES) * LINE_SPACING;
    view.background = AABB2(0.0f, VIEW_TOP, BAR_VIEW_WIDTH, VIEW_TOP + height);
    // Bars start at y 110 and stack one spacing apart; profiles without data take no row.
    float top = VIEW_TOP + LINE_SPACING;
    for (const TimingProfile& profile : profiles) {
        if (profile.m_hasData) {
            view.bars.push_back(GetProfileBar(profile, top));
            top += LINE_SPACING;
        }
    }
    return view;
}

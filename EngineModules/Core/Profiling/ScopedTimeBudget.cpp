/*
 * Times a scope against a budget and, when the scope overruns, prints a coloured performance
 * warning from the destructor with the label, the time taken, the budget and the current frame
 * number. Both readings go through the profiling system's clock, so a missing time system at
 * either end silently skips the check.
 */
#include "Core/Profiling/ScopedTimeBudget.h"

#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Math/Rgba.h"
#include "Core/Profiling/VornProfilingSystem.h"

namespace {

// Beyond these multiples of the budget the warning turns orange, then red.
constexpr double ORANGE_OVERRUN_FACTOR = 2.0;
constexpr double RED_OVERRUN_FACTOR = 10.0;

Rgba GetOverrunColor(double elapsedSeconds, double budgetSeconds)
{
    // With a 5 ms budget, 8 ms warns in yellow, 12 ms in orange and 60 ms in red; exactly twice or
    // ten times the budget still takes the milder colour.
    if (elapsedSeconds > RED_OVERRUN_FACTOR * budgetSeconds) {
        return Rgba::RED;
    }
    if (elapsedSeconds > ORANGE_OVERRUN_FACTOR * budgetSeconds) {
        return Rgba::ORANGE;
    }
    return Rgba::YELLOW;
}

} // namespace

ScopedTimeBudget::ScopedTimeBudget(const char* label, double budgetSeconds)
    : ScopedTimeBudget(VornProfilingSystem::GetInstance(), label, budgetSeconds)
{}

ScopedTimeBudget::ScopedTimeBudget(VornProfilingSystem& profilingSystem, const char* label, double budgetSeconds)
    : m_profilingSystem(profilingSystem), m_label(label), m_budgetSeconds(budgetSeconds)
{
    // Records whether a start time exists; without one the destructor does nothing, whatever the
    // scope took.
    m_hasStart = m_profilingSystem.GetSecondsNow(m_startSeconds);
}

ScopedTimeBudget::~ScopedTimeBudget()
{
    double now = 0.0;
    // Nothing is printed when either reading failed, so no warning is built from a partial
    // measurement.
    if (!m_hasStart || !m_profilingSystem.GetSecondsNow(now)) {
        return;
    }
    double elapsed = now - m_startSeconds;
    // A scope that takes exactly its budget counts as within it.
    if (elapsed <= m_budgetSeconds) {
        return;
    }
    ConsolePrintfColored(GetOverrunColor(elapsed, m_budgetSeconds),
                         "PERFORMANCE WARNING: Label %s took %.1fms, exceeding budgeted %.0fms! [frame #%d]\n", m_label,
                         elapsed * 1000.0, m_budgetSeconds * 1000.0, m_profilingSystem.GetFrameNumber());
}

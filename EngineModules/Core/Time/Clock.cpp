#include "Core/Time/Clock.h"

#include "Core/Diagnostics/ErrorReporting.h"

#include <algorithm>

namespace {
const char* const CLOCK_ERROR_CAPTION = "Clock Error";
}

Clock::Clock(Clock* parent)
{
    VORN_ASSERT(parent != nullptr, CLOCK_ERROR_CAPTION, "A clock was created without a parent clock.");
    m_time = parent->m_time;
    AttachTo(parent);
}

Clock::~Clock()
{
    // Children outlive this clock: they move up to its parent (or become roots) and keep their time.
    for (Clock* child : m_children) {
        child->m_parent = nullptr;
        if (m_parent) {
            child->AttachTo(m_parent);
        }
    }
    m_children.clear();
    DetachFromParent();
}

void Clock::Update(double seconds)
{
    double step = GetStepFromParentStep(seconds);
    m_lastDelta = step;
    m_time += step;
    for (Clock* child : m_children) {
        child->Update(step);
    }
}

// A paused clock stands still; otherwise the scaled step is raised to the minimum and then cut to the
// maximum, so a minimum step moves a clock even below a paused parent.
double Clock::GetStepFromParentStep(double parentStep) const
{
    if (m_paused) {
        return 0.0;
    }
    double step = m_timeScale * parentStep;
    if (m_minDelta > 0.0 && step < m_minDelta) {
        step = m_minDelta;
    }
    if (m_maxDelta > 0.0 && step > m_maxDelta) {
        step = m_maxDelta;
    }
    return step;
}

void Clock::SetParent(Clock* newParent)
{
    VORN_ASSERT(newParent != nullptr, CLOCK_ERROR_CAPTION, "A clock was given no parent clock.");
    // A clock below itself would update itself without end.
    VORN_ASSERT(!IsAncestorOrSelfOf(newParent), CLOCK_ERROR_CAPTION,
                "A clock cannot be moved below itself or one of its own children.");
    DetachFromParent();
    AttachTo(newParent);
}

void Clock::SetAlarm(const std::string& name, int milliseconds)
{
    m_alarms[name] = Alarm{m_time, m_time + milliseconds / 1000.0};
}

bool Clock::IsAncestorOrSelfOf(const Clock* clock) const
{
    for (; clock; clock = clock->m_parent) {
        if (clock == this) {
            return true;
        }
    }
    return false;
}

void Clock::DetachFromParent()
{
    if (!m_parent) {
        return;
    }
    std::vector<Clock*>& siblings = m_parent->m_children;
    auto listed = std::find(siblings.begin(), siblings.end(), this);
    if (listed != siblings.end()) {
        siblings.erase(listed);
    }
    m_parent = nullptr;
}

void Clock::AttachTo(Clock* parent)
{
    m_parent = parent;
    parent->m_children.push_back(this);
}

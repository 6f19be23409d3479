#include "Motion/Animation/PropertyAnimationInstance.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Time/Clock.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"

// A clock without a parent when there is none to hang below: it then moves only when its owner moves it.
PropertyAnimationInstance::PropertyAnimationInstance(PropertyAnimationDefinition* definition, int style,
                                                     Clock* parentClock, int instanceId)
    : m_definition(definition), m_style(style),
      m_clock(parentClock ? std::make_unique<Clock>(parentClock) : std::make_unique<Clock>()), m_instanceId(instanceId)
{}

PropertyAnimationInstance::~PropertyAnimationInstance() = default;

// E is what is left to play from the start position, B the window it is to fill: immediately plays it at
// its own pace, delayed waits until it fits the window's end, time-scaled stretches or squeezes it into
// the window. With nothing left to play there is nothing to scale: such a start is immediate.
void PropertyAnimationInstance::SetStartTimeAndDuration(double startPosition, double durationWindow)
{
    const double remaining = m_definition->GetDuration() - startPosition;
    const double timeScale = remaining / durationWindow;
    const int behavior = m_definition->GetDurationWindowBehavior();
    const bool canScale = remaining > 0.0;
    if (durationWindow <= 0.0 || behavior == DURATION_WINDOW_IMMEDIATELY) {
        StartClockAt(startPosition);
    } else if (behavior == DURATION_WINDOW_TIMESCALED && canScale) {
        StartTimeScaled(startPosition, timeScale);
    } else if (behavior == DURATION_WINDOW_DELAYED && remaining < durationWindow) {
        StartDelayed(remaining - durationWindow);
    } else if (behavior == DURATION_WINDOW_IMMEDIATELY_OR_TIMESCALED && remaining > durationWindow) {
        StartTimeScaled(startPosition, timeScale);
    } else if (behavior == DURATION_WINDOW_DELAYED_OR_TIMESCALED) {
        if (remaining > durationWindow) {
            StartTimeScaled(startPosition, timeScale);
        } else {
            StartDelayed(remaining - durationWindow);
        }
    } else {
        StartClockAt(startPosition);
    }
    m_clock->m_lastDelta = 0.0;
    m_running = true;
    m_definition->ResetInstanceCursors(m_instanceId);
    m_definition->SetInstanceActive(true, m_instanceId);
}

void PropertyAnimationInstance::StartClockAt(double time)
{
    m_clock->m_time = time;
    m_lastTime = BEFORE_START;
}

void PropertyAnimationInstance::StartTimeScaled(double startPosition, double timeScale)
{
    m_clock->m_timeScale = static_cast<float>(timeScale);
    StartClockAt(startPosition);
}

// The clock starts below 0, so the time line reaches 0 only when the delay has passed.
void PropertyAnimationInstance::StartDelayed(double delay)
{
    m_clock->m_time = delay;
    m_lastTime = delay;
}

void PropertyAnimationInstance::Update(double parametricValue)
{
    if (!m_running) {
        return;
    }
    const double duration = m_definition->GetDuration();
    double time = parametricValue == FOLLOW_CLOCK ? m_clock->m_time : parametricValue * duration;
    if (time >= duration) {
        if (m_style == PROPERTY_ANIMATION_STYLE_ONCE) {
            m_definition->SetInstanceActive(false, m_instanceId);
            m_running = false;
        } else if (m_style == PROPERTY_ANIMATION_STYLE_LOOP) {
            m_definition->SetInstanceActive(true, m_instanceId);
            time -= duration;
            m_clock->m_time = time;
            m_clock->m_lastDelta = 0.0;
        }
    }
    // A loop that wrapped fires the rest of the lap and then the new lap's events from before its start.
    if (m_lastTime < time) {
        m_definition->FireTimedEvents(m_lastTime, time);
    } else if (m_lastTime > time) {
        m_definition->FireTimedEvents(m_lastTime, duration);
        m_definition->FireTimedEvents(BEFORE_START, time);
    }
    m_lastTime = time;
}

void PropertyAnimationInstance::Stop()
{
    m_definition->SetInstanceActive(false, m_instanceId);
    m_running = false;
}

void PropertyAnimationInstance::ModifyClient(AnimatableClientInterface* animatableClientInterface)
{
    VORN_ASSERT(animatableClientInterface, "PropertyAnimationInstance::ModifyClient", "NULL AnimatableClientInterface");
    PropertyAnimationDefinition::PushToClient(animatableClientInterface, m_definition, m_instanceId, m_lastTime);
}

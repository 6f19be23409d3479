#pragma once
// One running copy of a property-animation definition, on a clock of its own below the clock it was made
// on. Its starter gives a start position and a window of time that the rest of the animation is to fill
// (the definition's duration-window behaviour decides how), updates it every frame by its clock or by a
// fraction of the duration, and lets it push its properties into a client.
//
// The property-animation system makes, owns and destroys every instance (PropertyAnimationSystem.h).
#include <memory>

class AnimatableClientInterface;
class Clock;
class PropertyAnimationDefinition;

class PropertyAnimationInstance
{
public:
    // The parametric value of Update that means "follow the instance's clock".
    static constexpr double FOLLOW_CLOCK = -1.0;
    // The last time of an instance started on its clock: before every time of the time line, so that
    // timed events at time 0 fire on the first update.
    static constexpr double BEFORE_START = -1.0;

    PropertyAnimationInstance(PropertyAnimationDefinition* definition, int style, Clock* parentClock, int instanceId);
    PropertyAnimationInstance(const PropertyAnimationInstance&) = delete;
    PropertyAnimationInstance& operator=(const PropertyAnimationInstance&) = delete;
    ~PropertyAnimationInstance();

    // Starts (or restarts) the animation at the start position with the window for what is left of it.
    void SetStartTimeAndDuration(double startPosition, double durationWindow);
    // Moves the animation to its clock's time (FOLLOW_CLOCK) or to the fraction of its duration, ending or
    // wrapping it by its style and firing the timed events it passed.
    void Update(double parametricValue);
    // Makes the instance inactive where it stands, as a once-only animation is at its end. A later
    // SetStartTimeAndDuration starts it again.
    void Stop();
    // Pushes the values at the last time into the client. A null client is a failed check.
    void ModifyClient(AnimatableClientInterface* animatableClientInterface);

    PropertyAnimationDefinition* GetDefinition() const { return m_definition; }
    int GetStyle() const { return m_style; }
    Clock& GetClock() const { return *m_clock; }
    bool IsRunning() const { return m_running; }
    int GetInstanceId() const { return m_instanceId; }
    double GetLastTime() const { return m_lastTime; }

private:
    // The clock starts at the time with no step behind it; the scale is left alone.
    void StartClockAt(double time);
    void StartTimeScaled(double startPosition, double timeScale);
    void StartDelayed(double delay);

    PropertyAnimationDefinition* m_definition;
    int m_style;
    std::unique_ptr<Clock> m_clock;
    bool m_running = false;
    int m_instanceId;
    double m_lastTime = 0.0;
};

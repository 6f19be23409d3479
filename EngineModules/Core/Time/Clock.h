#pragma once
// A clock in the engine's tree of clocks. The time system's master clock is the root; every other clock
// hangs below it and receives its parent's step each frame, scaled, clamped or paused, and passes the
// result on to its own children. A clock never owns its parent or its children: destroying one hands its
// children to its parent.
#include <map>
#include <string>
#include <vector>

class Clock
{
public:
    struct Alarm
    {
        double start = 0.0;
        double end = 0.0;
    };

    // A root clock, without parent (the time system's master clock).
    Clock() = default;
    // A clock below the parent, starting at the parent's time. The parent must exist.
    explicit Clock(Clock* parent);
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock();

    // Advances by the step as this clock sees it and passes that step on to every child.
    void Update(double seconds);

    // Moves the clock below another parent, keeping its time. The new parent must exist and must not
    // lie below this clock.
    void SetParent(Clock* newParent);

    // Records {time, time + milliseconds / 1000} under the name, replacing an alarm of that name.
    void SetAlarm(const std::string& name, int milliseconds);

    Clock* GetParent() const { return m_parent; }
    const std::vector<Clock*>& GetChildren() const { return m_children; }
    const std::map<std::string, Alarm>& GetAlarms() const { return m_alarms; }

    // Owners read the time and the last step and adjust the rest directly. A step limit of 0 means none.
    double m_time = 0.0;
    double m_lastDelta = 0.0;
    float m_timeScale = 1.0f;
    bool m_paused = false;
    double m_minDelta = 0.0;
    double m_maxDelta = 0.0;

private:
    double GetStepFromParentStep(double parentStep) const;
    bool IsAncestorOrSelfOf(const Clock* clock) const;
    void DetachFromParent();
    void AttachTo(Clock* parent);

    Clock* m_parent = nullptr;
    std::vector<Clock*> m_children;
    std::map<std::string, Alarm> m_alarms;
};

#pragma once
// A small action of an effect's component: fire an event, switch programs, terminate, reset, play or stop a
// sound, either once when the component instance's time passes a moment or each time a named event
// arrives. A component definition keeps the commands it read as prototypes, which never fire; every
// component instance clones them and drives its copies. A copy with an event name handles that event from
// its making to its destruction.
//
// The component definition owns its prototypes, a component instance its copies.
#include "Core/Events/EventRecipient.h"

#include <memory>
#include <string>

class ComponentInstance;
class NamedProperties;
class VornPath;
class XMLNode;

class EffectCommandDefinition : public EventRecipient
{
public:
    // The attributes every command takes besides its own.
    static constexpr const char* BASE_ATTRIBUTES = "atTimeInSeconds,maxTimes,onEvent,required";

    ~EffectCommandDefinition() override = default;

    // Fires the command when its time has passed (strictly) or its event has arrived since the last update.
    // True while a required command can still fire.
    virtual bool Update(ComponentInstance* componentInstance, double timeSeconds);
    // A copy for a component instance: armed, and handling its event when it has one.
    virtual std::unique_ptr<EffectCommandDefinition> Clone() const = 0;
    // Appends the command's element to the parent, with the attributes that differ from the writer's
    // defaults.
    virtual void WriteXML(const XMLNode& parent) const = 0;
    virtual void Execute(ComponentInstance* componentInstance) = 0;

    // The event arrived: counted against maxTimes, executed at the next update.
    void HandleTriggerEvent(NamedProperties& args);
    // Armed again as a new copy is (a restart of the component instance).
    void Rearm();

    const std::string& GetOnEvent() const { return m_onEvent; }
    double GetAtTimeInSeconds() const { return m_atTimeInSeconds; }
    int GetMaxTimes() const { return m_maxTimes; }
    int GetRemainingTimes() const { return m_remainingTimes; }
    bool IsPending() const { return m_isPending; }
    bool IsRequired() const { return m_isRequired; }

protected:
    EffectCommandDefinition() = default;
    // A copy: the triggers and the required flag, armed, registered for the event when there is one.
    EffectCommandDefinition(const EffectCommandDefinition& prototype);
    EffectCommandDefinition& operator=(const EffectCommandDefinition&) = delete;

    // Reads the base attributes; a command with both triggers, or none, is still made after a red line.
    void PopulateFromXML(const XMLNode& element);
    // Appends the element with the base attributes; the caller adds its own first.
    void WriteBaseAttributes(const XMLNode& element) const;

private:
    std::string m_onEvent;
    double m_atTimeInSeconds = -1.0;
    int m_remainingTimes = 0;
    // 0 answers the event without limit.
    int m_maxTimes = 0;
    bool m_isPending = true;
    bool m_isEventReceived = false;
    bool m_isRequired = false;
};

#include "Motion/Effects/EffectCommandDefinition.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/TextConversions.h"
#include "Core/Xml/XMLNode.h"
#include "Core/Xml/XMLTypedAccess.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double NO_TIME = -1.0;

constexpr const char* BOTH_TRIGGERS_MESSAGE =
    "You cannot have both onEvent= and atTimeInSeconds= specified for a given effect command.\n";
constexpr const char* NO_TRIGGER_MESSAGE =
    "You must have either onEvent= or atTimeInSeconds= specified for a given effect command.\n";

} // namespace

EffectCommandDefinition::EffectCommandDefinition(const EffectCommandDefinition& prototype)
    : EventRecipient(), m_onEvent(prototype.m_onEvent), m_atTimeInSeconds(prototype.m_atTimeInSeconds),
      m_remainingTimes(prototype.m_maxTimes), m_maxTimes(prototype.m_maxTimes), m_isRequired(prototype.m_isRequired)
{
    if (!m_onEvent.empty()) {
        RegisterEvent(m_onEvent, this, &EffectCommandDefinition::HandleTriggerEvent);
    }
}

// An absent atTimeInSeconds always gives -1, whatever the field held.
void EffectCommandDefinition::PopulateFromXML(const XMLNode& element)
{
    const std::string atTime = GetXMLValue(element, "atTimeInSeconds");
    m_atTimeInSeconds = atTime.empty() ? NO_TIME : std::atof(atTime.c_str());
    GetXMLAttributeAsString("onEvent", m_onEvent, element, m_onEvent);
    const std::string maxTimes = GetXMLValue(element, "maxTimes");
    if (!maxTimes.empty()) {
        std::sscanf(maxTimes.c_str(), "%d", &m_maxTimes);
    }
    m_isRequired = GetXMLAttributeAsBool("required", element, m_isRequired);
    if (!m_onEvent.empty() && m_atTimeInSeconds != NO_TIME) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", BOTH_TRIGGERS_MESSAGE);
    } else if (m_onEvent.empty() && m_atTimeInSeconds == NO_TIME) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", NO_TRIGGER_MESSAGE);
    }
}

// The flags change after the command has acted, so a command that restarts its own component instance
// (and so re-arms every command) is still spent afterwards. An event-triggered command with a limit is spent
// once the limit is used up; arrivals counted beyond it (several before one update) take the count below 0,
// which spends it just the same.
bool EffectCommandDefinition::Update(ComponentInstance* componentInstance, double timeSeconds)
{
    if (!m_isPending) {
        return false;
    }
    if (m_atTimeInSeconds >= 0.0 && m_atTimeInSeconds < timeSeconds) {
        Execute(componentInstance);
        m_isPending = false;
    } else if (!m_onEvent.empty() && m_isEventReceived) {
        Execute(componentInstance);
        m_isEventReceived = false;
        if (m_maxTimes != 0 && m_remainingTimes <= 0) {
            m_isPending = false;
        }
    }
    return m_isRequired && m_isPending;
}

void EffectCommandDefinition::HandleTriggerEvent(NamedProperties& /*args*/)
{
    m_isEventReceived = true;
    if (m_maxTimes != 0) {
        --m_remainingTimes;
    }
}

void EffectCommandDefinition::Rearm()
{
    m_isPending = true;
    m_isEventReceived = false;
    m_remainingTimes = m_maxTimes;
}

void EffectCommandDefinition::WriteBaseAttributes(const XMLNode& element) const
{
    SetXMLAttributeIfNotDefault(element, "atTimeInSeconds", m_atTimeInSeconds, NO_TIME);
    SetXMLAttributeIfNotDefault(element, "onEvent", m_onEvent, "");
    SetXMLAttributeIfNotDefault(element, "maxTimes", m_maxTimes);
    SetXMLAttributeIfNotDefault(element, "required", m_isRequired, false);
}

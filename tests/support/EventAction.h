#pragma once
// Runs an action whenever an event fires, as the handlers of the game and the UI do that reach emitters,
// maps and games in the middle of someone else's walk.
#include "Core/Events/EventRecipient.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Properties/NamedProperties.h"

#include <functional>
#include <string>
#include <utility>

class EventAction : public EventRecipient
{
public:
    EventAction(const std::string& eventName, std::function<void()> action) : m_action(std::move(action))
    {
        RegisterEvent(eventName, this, &EventAction::OnEvent);
    }

private:
    void OnEvent(NamedProperties& /*args*/) { m_action(); }
    std::function<void()> m_action;
};

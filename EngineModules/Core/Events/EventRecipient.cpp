#include "Core/Events/EventRecipient.h"

#include "Core/Events/VornEventSystem.h"

EventRecipient::~EventRecipient()
{
    // Recipients that outlive the event system at exit have nobody left to tell.
    if (VornEventSystem* eventSystem = VornEventSystem::GetInstanceIfAlive()) {
        eventSystem->UnregisterEventRecipient(this);
    }
}

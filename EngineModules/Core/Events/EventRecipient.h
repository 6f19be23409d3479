#pragma once
// Base of every object whose member functions handle events. Destroying a recipient takes all its
// handlers out of the event system, so nothing can call into it afterwards. A recipient is known by the
// address of this part of it; a copy handles nothing until it registers for itself.

class EventRecipient
{
public:
    virtual ~EventRecipient();
};

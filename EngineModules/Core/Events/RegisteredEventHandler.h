#pragma once
// One registered handler: a member function of a recipient, called by the event system with the event's
// arguments. The records belong to the event system's registries from their registration on.
#include "Core/Events/EventRecipient.h"

#include <string>
#include <type_traits>

class NamedProperties;
class VornEventSystem;

class RegisteredEventHandlerBase
{
public:
    virtual ~RegisteredEventHandlerBase() = default;
    virtual void Invoke(NamedProperties& /*args*/) {}
    virtual EventRecipient* GetRecipient() const { return nullptr; }

private:
    friend class VornEventSystem;
    // Set when the record leaves its registry while a dispatch may still hold it; such a record is
    // never invoked again.
    bool m_isRetired = false;
};

template <typename T> class RegisteredEventHandler : public RegisteredEventHandlerBase
{
public:
    static_assert(std::is_base_of_v<EventRecipient, T>, "event handlers belong to an EventRecipient");
    using Handler = void (T::*)(NamedProperties& args);

    // The recipient's EventRecipient part is taken now: later it may be half destroyed.
    RegisteredEventHandler(T* recipient, Handler handler)
        : m_recipient(recipient), m_recipientPart(recipient), m_handler(handler)
    {}

    void Invoke(NamedProperties& args) override
    {
        if (m_recipient) {
            (m_recipient->*m_handler)(args);
        }
    }
    EventRecipient* GetRecipient() const override { return m_recipientPart; }

private:
    T* m_recipient;
    EventRecipient* m_recipientPart;
    Handler m_handler;
};

// Handlers of mutable events (the user interface's widgets) also learn the event's name and how many
// mutable handlers the event has.
class RegisteredMutableEventHandlerBase
{
public:
    virtual ~RegisteredMutableEventHandlerBase() = default;
    virtual void Invoke(NamedProperties& /*args*/, const std::string& /*eventName*/, int /*handlerCount*/) {}
    virtual EventRecipient* GetRecipient() const { return nullptr; }

private:
    friend class VornEventSystem;
    bool m_isRetired = false;
};

template <typename T> class RegisteredMutableEventHandler : public RegisteredMutableEventHandlerBase
{
public:
    static_assert(std::is_base_of_v<EventRecipient, T>, "event handlers belong to an EventRecipient");
    using Handler = void (T::*)(NamedProperties& args, const std::string& eventName, int handlerCount);

    RegisteredMutableEventHandler(T* recipient, Handler handler)
        : m_recipient(recipient), m_recipientPart(recipient), m_handler(handler)
    {}

    void Invoke(NamedProperties& args, const std::string& eventName, int handlerCount) override
    {
        if (m_recipient) {
            (m_recipient->*m_handler)(args, eventName, handlerCount);
        }
    }
    EventRecipient* GetRecipient() const override { return m_recipientPart; }

private:
    T* m_recipient;
    EventRecipient* m_recipientPart;
    Handler m_handler;
};

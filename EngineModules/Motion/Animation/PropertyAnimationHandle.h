#pragma once
// An owning handle on one property-animation instance, for whoever keeps an instance beyond a call (a
// widget's animations): the instance is destroyed with its handle or by Reset, never by hand. The system
// still holds every live instance; when its shut-down (or a new start) destroys the instances first, it
// empties their handles, so that a holder outliving the system finds no instance rather than a freed one.
// A handle is moved, never copied.
class PropertyAnimationInstance;

class PropertyAnimationHandle
{
public:
    PropertyAnimationHandle() = default;
    // Takes over an instance the system made (null gives an empty handle); no other handle may hold it.
    explicit PropertyAnimationHandle(PropertyAnimationInstance* instance);
    PropertyAnimationHandle(PropertyAnimationHandle&& other) noexcept;
    PropertyAnimationHandle& operator=(PropertyAnimationHandle&& other) noexcept;
    PropertyAnimationHandle(const PropertyAnimationHandle&) = delete;
    PropertyAnimationHandle& operator=(const PropertyAnimationHandle&) = delete;
    ~PropertyAnimationHandle();

    // Destroys the instance held, if any; the handle is empty afterwards.
    void Reset();

    // Null when empty.
    PropertyAnimationInstance* Get() const { return m_instance; }
    PropertyAnimationInstance* operator->() const { return m_instance; }
    explicit operator bool() const { return m_instance != nullptr; }

private:
    // The system empties the handle of an instance it destroys itself.
    friend class PropertyAnimationSystem;

    PropertyAnimationInstance* m_instance = nullptr;
};

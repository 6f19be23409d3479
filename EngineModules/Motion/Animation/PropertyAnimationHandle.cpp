/*
 * Keeps the system's holder map pointing at the one handle that owns an instance: construction and
 * both moves register the new handle, and the destructor and move-assignment end in Reset, which
 * lets the system destroy the instance.
 */
#include "Motion/Animation/PropertyAnimationHandle.h"

#include "Motion/Animation/PropertyAnimationSystem.h"

PropertyAnimationHandle::PropertyAnimationHandle(PropertyAnimationInstance* instance) : m_instance(instance)
{
    PropertyAnimationSystem::SetHolder(m_instance, this);
}

PropertyAnimationHandle::PropertyAnimationHandle(PropertyAnimationHandle&& other) noexcept
    : m_instance(other.m_instance)
{
    other.m_instance = nullptr;
    PropertyAnimationSystem::SetHolder(m_instance, this);
}

PropertyAnimationHandle& PropertyAnimationHandle::operator=(PropertyAnimationHandle&& other) noexcept
{
    if (this != &other) {
        Reset();
        m_instance = other.m_instance;
        other.m_instance = nullptr;
        PropertyAnimationSystem::SetHolder(m_instance, this);
    }
    return *this;
}

PropertyAnimationHandle::~PropertyAnimationHandle()
{
    Reset();
}

void PropertyAnimationHandle::Reset()
{
    // The pointer is cleared before DestroyInstance, so this handle is already empty when the
    // system empties the instance's holder.
    PropertyAnimationInstance* doomed = m_instance;
    m_instance = nullptr;
    PropertyAnimationSystem::DestroyInstance(doomed);
}

#pragma once
// The value of one property of a property-animation definition: the definition's own copy of the
// animatable that drives the property, and one cursor per running instance of the animation, by instance
// id. A copy of a set (a NamedProperties copied, a property set again) gets its own copy of the animatable
// and no cursors: cursors belong to the running instances of the set they were made in.
#include "Core/Properties/TypedProperty.h"
#include "Motion/Animation/AnimatableInstance.h"

#include <map>
#include <memory>

class AnimatableInstanceSet
{
public:
    AnimatableInstanceSet() = default;
    // Takes a copy of the animatable.
    explicit AnimatableInstanceSet(const AnimatableBase& animatable) : m_animatable(animatable.Clone()) {}
    AnimatableInstanceSet(const AnimatableInstanceSet& other)
        : m_animatable(other.m_animatable ? other.m_animatable->Clone() : nullptr)
    {}
    AnimatableInstanceSet& operator=(const AnimatableInstanceSet& other)
    {
        if (this != &other) {
            m_animatable = other.m_animatable ? other.m_animatable->Clone() : nullptr;
            m_instances.clear();
        }
        return *this;
    }

    AnimatableBase* GetAnimatable() const { return m_animatable.get(); }

    // A new active cursor at the first segment for the instance (replacing one it had).
    void AddInstance(int instanceId) { m_instances[instanceId] = AnimatableInstance(m_animatable.get()); }
    void RemoveInstance(int instanceId) { m_instances.erase(instanceId); }
    // The instance's cursor, or null.
    AnimatableInstance* FindInstance(int instanceId)
    {
        auto found = m_instances.find(instanceId);
        return found == m_instances.end() ? nullptr : &found->second;
    }
    const std::map<int, AnimatableInstance>& GetInstances() const { return m_instances; }

private:
    std::unique_ptr<AnimatableBase> m_animatable;
    std::map<int, AnimatableInstance> m_instances;
};

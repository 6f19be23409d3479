#pragma once
// Base of every named definition that data files declare once and many objects use by name (effects,
// property animations, splines, aliases, textures, animated textures, sounds). Each resource type T
// derives from ContextManagedResource<T> and gets one process-wide registry of its own.
//
// Names compare without regard to case, and "global:Fire" names the same resource as "Fire". The registry
// only refers to its resources: whoever creates one destroys it and takes it out again.
//
// T names itself in messages through a constant of its own:
//     static constexpr const char* RESOURCE_TYPE_NAME = "Texture";
#include "Core/Properties/HashedCaseInsensitiveString.h"

#include <map>
#include <string>

// True, with the text after the prefix in rest, when the name begins with "global:" in any letter case;
// otherwise false and rest unchanged.
bool SplitGlobalResourcePrefix(const std::string& name, std::string& rest);

// The registry key of a name: the name without its "global:" prefix.
HashedCaseInsensitiveString GetResourceRegistryKey(const std::string& name);

// The red console line and the system message of a name that is already taken.
void ReportDuplicateResourceName(const std::string& name, const char* typeName);

template <typename T> class ContextManagedResource
{
public:
    using Registry = std::map<HashedCaseInsensitiveString, T*>;

    // Re-reads the resource from its files; true when it did. The base has nothing to re-read.
    virtual bool Reload() { return false; }

    // The resource registered under the name, or null.
    static T* FindResource(const std::string& name)
    {
        const Registry& registry = GetRegistry();
        auto found = registry.find(GetResourceRegistryKey(name));
        return found == registry.end() ? nullptr : found->second;
    }

    // Stores the resource under the name when the name is free. A taken name keeps the resource registered
    // first and is reported; the caller still owns the refused resource.
    static void RegisterResource(const std::string& name, T* resource)
    {
        auto [where, stored] = GetRegistry().emplace(GetResourceRegistryKey(name), resource);
        if (!stored) {
            ReportDuplicateResourceName(name, T::RESOURCE_TYPE_NAME);
        }
    }

    // Takes the resource out; true when that very resource was registered under the name.
    static bool UnregisterResource(const std::string& name, const T* resource)
    {
        Registry& registry = GetRegistry();
        auto found = registry.find(GetResourceRegistryKey(name));
        if (found == registry.end() || found->second != resource) {
            return false;
        }
        registry.erase(found);
        return true;
    }

    static int GetResourceCount() { return static_cast<int>(GetRegistry().size()); }
    static const Registry& GetAllResources() { return GetRegistry(); }

protected:
    ContextManagedResource() = default;
    ContextManagedResource(const ContextManagedResource&) = default;
    ContextManagedResource& operator=(const ContextManagedResource&) = default;
    // Resources are destroyed as their own type, never through this base.
    ~ContextManagedResource() = default;

private:
    // Made on first use, so resources registered while static objects are built find it.
    static Registry& GetRegistry()
    {
        static Registry registry;
        return registry;
    }
};

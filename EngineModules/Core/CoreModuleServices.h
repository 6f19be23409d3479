#pragma once
// What the other modules use of the core module: its engine settings (the NamedProperties every module reads
// and writes, such as "WritePlainTextLog" or "ConsoleLineDisplaySeconds") and its time system. The core
// module publishes both for as long as it lives. Before it exists, after it is gone, and in tests that run
// without one, they are absent and readers fall back to their defaults.
#include "Core/NamedProperties.h"

#include <string>

class VornTimeSystem;

// Null while no core module is published.
NamedProperties* GetCoreModuleProperties();
VornTimeSystem* GetCoreModuleTimeSystem();

// The core module calls this from its constructor with its own settings and time system, and with nulls
// from its destructor.
void PublishCoreModuleServices(NamedProperties* properties, VornTimeSystem* timeSystem);

// The setting's value; the fallback when there is no core module or the setting is absent or of another type.
template <typename T> T GetCoreModuleProperty(const std::string& name, const T& fallback)
{
    const NamedProperties* properties = GetCoreModuleProperties();
    T value = fallback;
    if (properties && properties->Get(name, value) != PROPERTY_FETCH_OK) {
        value = fallback;
    }
    return value;
}

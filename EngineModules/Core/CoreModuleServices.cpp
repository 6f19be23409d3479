/*
 * Holds the two pointers the core module publishes for other modules. Both are null until
 * PublishCoreModuleServices sets them, and again once it is called with nulls.
 */
#include "Core/CoreModuleServices.h"

namespace {

NamedProperties* g_coreModuleProperties = nullptr;
VornTimeSystem* g_coreModuleTimeSystem = nullptr;

} // namespace

NamedProperties* GetCoreModuleProperties()
{
    return g_coreModuleProperties;
}

VornTimeSystem* GetCoreModuleTimeSystem()
{
    return g_coreModuleTimeSystem;
}

void PublishCoreModuleServices(NamedProperties* properties, VornTimeSystem* timeSystem)
{
    g_coreModuleProperties = properties;
    g_coreModuleTimeSystem = timeSystem;
}

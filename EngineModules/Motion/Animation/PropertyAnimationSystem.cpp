/*
 * Keeps process-wide state in function-local statics: the system clock, the owned instances keyed
 * by their own address, and a map from each instance to the handle that holds it. Creating an
 * instance registers its cursors with the definition. Destroying one, through a handle or at
 * shutdown, first empties its holder, then unregisters its cursors, then frees it.
 */
#include "Motion/Animation/PropertyAnimationSystem.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "Motion/Animation/PropertyAnimationDefinition.h"
#include "Motion/Animation/PropertyAnimationHandle.h"
#include "Motion/Animation/PropertyAnimationInstance.h"

namespace {

// Cleared at the very start of Shutdown, so IsInitialized already reports false during teardown.
bool s_isInitialized = false;

constexpr const char* NOT_FOUND_FORMAT =
    "ERROR: PropertyAnimationDefinition::FindAnimationDefinitionByName() failed for name \"%s\" (%d global, %d "
    "contextual registered animations)\n";

void ReportUnknownDefinition(const std::string& name)
{
    // The contextual count is always reported as 0.
    ConsolePrintfColored(ConsoleColors::ERROR_RED, NOT_FOUND_FORMAT, name.c_str(),
                         PropertyAnimationDefinition::GetResourceCount(), 0);
    ConsolePrintfColored(ConsoleColors::ERROR_RED, "PropertyAnimationSystem Error: %s",
                         Stringf("Unable to find PropertyAnimationDefinition %s", name.c_str()).c_str());
}

} // namespace

void PropertyAnimationSystem::Initialize()
{
    // A repeated call first destroys the earlier instances and clock, so no instance is left
    // hanging below a replaced clock.
    Shutdown();
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    GetClockStorage() =
        timeSystem ? std::make_unique<Clock>(&timeSystem->GetApplicationClock()) : std::make_unique<Clock>();
    // Caps each step, so a long frame advances the instances by at most 0.05 s.
    GetClockStorage()->m_maxDelta = MAXIMUM_CLOCK_STEP;
    s_isInitialized = true;
}

// The instances go (with their cursors) before the clock they hang below; their holders are told first.
void PropertyAnimationSystem::Shutdown()
{
    s_isInitialized = false;
    auto& instances = GetInstances();
    // Only holder entries are erased inside the loop; the instance map is cleared after it, so the
    // iteration stays valid.
    for (const auto& [key, instance] : instances) {
        EmptyHolderOf(key);
        instance->GetDefinition()->UnregisterInstance(instance->GetInstanceId());
    }
    instances.clear();
    GetClockStorage().reset();
}

bool PropertyAnimationSystem::IsInitialized()
{
    return s_isInitialized;
}

PropertyAnimationInstance* PropertyAnimationSystem::CreateInstance(const std::string& definitionName, Clock* clock,
                                                                   int fallbackStyle)
{
    PropertyAnimationDefinition* definition =
        PropertyAnimationDefinition::FindAnimationDefinitionByName(definitionName);
    if (!definition) {
        ReportUnknownDefinition(definitionName);
        return nullptr;
    }
    // The id selects this instance's cursor in every property set of the definition.
    const int instanceId = definition->RegisterInstance();
    // Before Initialize the system clock is null too; the instance constructor then makes a clock
    // without a parent.
    Clock* parentClock = clock ? clock : GetClock();
    // A definition with style LOOP (2) keeps it whatever the fallback; one with NONE (0) takes the
    // fallback, for example ONCE.
    const int style = definition->GetStyle() != PROPERTY_ANIMATION_STYLE_NONE ? definition->GetStyle() : fallbackStyle;
    auto instance = std::make_unique<PropertyAnimationInstance>(definition, style, parentClock, instanceId);
    PropertyAnimationInstance* created = instance.get();
    // Keyed by its own address, so DestroyInstance can find it from the raw pointer handed out
    // here.
    GetInstances().emplace(created, std::move(instance));
    return created;
}

void PropertyAnimationSystem::DestroyInstance(PropertyAnimationInstance* instance)
{
    if (!instance) {
        return;
    }
    auto& instances = GetInstances();
    auto found = instances.find(instance);
    VORN_ASSERT_AS(found != instances.end(), "found != m_instances.end()", "PropertyAnimationSystem::DestroyInstance",
                   "Instance was not in the global instance vector!");
    // A handle calling Reset has already cleared itself, so only its map entry goes; any other
    // holder is emptied before the instance is freed.
    EmptyHolderOf(instance);
    instance->GetDefinition()->UnregisterInstance(instance->GetInstanceId());
    // Erasing frees the instance and its clock through the unique_ptr.
    instances.erase(found);
}

void PropertyAnimationSystem::SetHolder(const PropertyAnimationInstance* instance, PropertyAnimationHandle* holder)
{
    if (!instance) {
        return;
    }
    if (holder) {
        GetHolders()[instance] = holder;
    } else {
        GetHolders().erase(instance);
    }
}

void PropertyAnimationSystem::EmptyHolderOf(const PropertyAnimationInstance* instance)
{
    auto& holders = GetHolders();
    auto found = holders.find(instance);
    if (found == holders.end()) {
        return;
    }
    // A handle is cleared only while it still points at this instance.
    if (found->second->m_instance == instance) {
        found->second->m_instance = nullptr;
    }
    holders.erase(found);
}

Clock* PropertyAnimationSystem::GetClock()
{
    return GetClockStorage().get();
}

int PropertyAnimationSystem::GetInstanceCount()
{
    return static_cast<int>(GetInstances().size());
}

std::map<const PropertyAnimationInstance*, PropertyAnimationHandle*>& PropertyAnimationSystem::GetHolders()
{
    // A function-local static is built on first use, whatever the order in which other translation
    // units initialise.
    static std::map<const PropertyAnimationInstance*, PropertyAnimationHandle*> holders;
    return holders;
}

std::unique_ptr<Clock>& PropertyAnimationSystem::GetClockStorage()
{
    static std::unique_ptr<Clock> clock;
    return clock;
}

std::map<const PropertyAnimationInstance*, std::unique_ptr<PropertyAnimationInstance>>&
PropertyAnimationSystem::GetInstances()
{
    static std::map<const PropertyAnimationInstance*, std::unique_ptr<PropertyAnimationInstance>> instances;
    return instances;
}

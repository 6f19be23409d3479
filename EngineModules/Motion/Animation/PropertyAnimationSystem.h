#pragma once
// The one property-animation system: the clock below which every instance's clock hangs (a child of the
// application clock, stepping at most 0.05 s at a time) and the live instances, which it owns. The core
// starts it and shuts it down; the UI creates, starts, updates and destroys instances, keeping the ones it
// holds on to in owning handles (PropertyAnimationHandle.h): whichever goes first, a handle or the system,
// no instance is destroyed twice or used after it went.
#include <map>
#include <memory>
#include <string>

class Clock;
class PropertyAnimationHandle;
class PropertyAnimationInstance;

class PropertyAnimationSystem
{
public:
    // The longest step the system's clock takes in one frame.
    static constexpr double MAXIMUM_CLOCK_STEP = 0.05;

    // Makes the system's clock below the current core's application clock (a clock of its own without a
    // core). A second call starts over.
    static void Initialize();
    // Destroys every instance left and the clock, so that a new start-up in the same process starts clean.
    // The handles that held those instances are left empty.
    static void Shutdown();
    static bool IsInitialized();

    // An instance of the named definition on a new clock below the given one (the system's clock for
    // null), not yet running, with the definition's style or, when it has none, the fallback. Null, after
    // two red lines, when no definition has the name.
    static PropertyAnimationInstance* CreateInstance(const std::string& definitionName, Clock* clock,
                                                     int fallbackStyle);
    // Destroys the instance with its clock and cursors, emptying the handle that held it; null does
    // nothing. An instance the system does not hold is a failed check.
    static void DestroyInstance(PropertyAnimationInstance* instance);

    // Null until initialised.
    static Clock* GetClock();
    static int GetInstanceCount();

private:
    friend class PropertyAnimationHandle;

    // The handle that holds the instance from now on (null: none); a null instance does nothing.
    static void SetHolder(const PropertyAnimationInstance* instance, PropertyAnimationHandle* holder);
    static void EmptyHolderOf(const PropertyAnimationInstance* instance);
    static std::map<const PropertyAnimationInstance*, PropertyAnimationHandle*>& GetHolders();
    static std::unique_ptr<Clock>& GetClockStorage();
    static std::map<const PropertyAnimationInstance*, std::unique_ptr<PropertyAnimationInstance>>& GetInstances();
};

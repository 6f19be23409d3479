#pragma once
// The live-instance registry of an interface I: every live object of I, oldest first. The oldest is the
// current instance, through which the rest of the program reaches a module (the renderer, the console,
// the application...) without holding a pointer to it. A module may be absent, so callers test the count
// before they use the current instance:
//
//     if (VornCollectedClassInterface<VornApplicationInterface>::GetLiveInstanceCount() > 0) ...
//
// I derives from VornCollectedClassInterface<I>; its constructor calls RegisterLiveInstance(this) once it
// is set up, and its destructor calls UnregisterLiveInstance(this) first thing, so an object is listed
// exactly while it is whole. The program uses the lists from one thread only.
#include <list>

template <typename I> class VornCollectedClassInterface
{
public:
    using LiveInstanceList = std::list<I*>;

    static int GetLiveInstanceCount() { return static_cast<int>(GetList().size()); }

    // The oldest live instance; null when there is none.
    static I* GetCurrentInstance()
    {
        const LiveInstanceList& instances = GetList();
        return instances.empty() ? nullptr : instances.front();
    }

    // Every live instance in registration order (oldest first).
    static const LiveInstanceList& GetLiveInstances() { return GetList(); }

protected:
    VornCollectedClassInterface() = default;
    ~VornCollectedClassInterface() = default;
    // A copy would be a live object that no constructor of I registered.
    VornCollectedClassInterface(const VornCollectedClassInterface&) = delete;
    VornCollectedClassInterface& operator=(const VornCollectedClassInterface&) = delete;

    // Appends the instance; the first one registered becomes current.
    static void RegisterLiveInstance(I* instance) { GetList().push_back(instance); }

    // Removes every entry of the instance; the oldest remaining instance becomes current.
    static void UnregisterLiveInstance(I* instance) { GetList().remove(instance); }

private:
    // Built on first use and never destroyed, so objects that outlive static destruction (or are built
    // before the program's entry) still find their list.
    static LiveInstanceList& GetList()
    {
        static LiveInstanceList* instances = new LiveInstanceList;
        return *instances;
    }
};

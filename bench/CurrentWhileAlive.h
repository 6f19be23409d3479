#pragma once
// A module a benchmark makes, made the current instance of its interface while it lives.
//
// The oldest live instance of a module interface is the current one, through which the engine reaches the module.
// The OpenGL window of an earlier benchmark in the same process (its application and its renderer) is made once
// and lives on to the end: without this, a benchmark run after one of those would reach the window's modules
// instead of the ones it made, and measure them, so that it would read differently alone and after others.
#include "Core/Interfaces/VornCollectedClassInterface.h"

template <typename Module, typename Interface> class CurrentWhileAlive : public Module
{
public:
    CurrentWhileAlive() { MoveOlderInstancesBehind(); }

private:
    using Registry = VornCollectedClassInterface<Interface>;

    // Every other live instance leaves the list and joins it again behind this one, in its order; once this one is
    // gone the oldest of them is current again.
    void MoveOlderInstancesBehind()
    {
        const typename Registry::LiveInstanceList others = Registry::GetLiveInstances();
        for (Interface* other : others) {
            if (other != static_cast<Interface*>(this)) {
                Registry::UnregisterLiveInstance(other);
                Registry::RegisterLiveInstance(other);
            }
        }
    }
};

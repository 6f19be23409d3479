#pragma once
// The game side's module interface. There is one game module, reached through GetInstance(); the
// application and input modules ask it whether the program is quitting and hand it the input nobody else
// took. It may not exist (yet), so callers test for null first.
#include "Core/Interfaces/VornModuleInterface.h"

class VornGameInterface : public VornModuleInterface
{
public:
    VornGameInterface() : VornModuleInterface("") { s_instance = this; }
    ~VornGameInterface() override
    {
        if (s_instance == this) {
            s_instance = nullptr;
        }
    }

    virtual bool IsQuitting() { return m_isQuitRequested; }
    virtual void RequestQuit() { m_isQuitRequested = true; }
    // The last stop of input routing; true when the game took the event.
    virtual bool HandleInputEvent(int /*kind*/, int /*code*/) { return false; }

    // Null while there is no game module.
    static VornGameInterface* GetInstance() { return s_instance; }

private:
    bool m_isQuitRequested = false;
    static inline VornGameInterface* s_instance = nullptr;
};

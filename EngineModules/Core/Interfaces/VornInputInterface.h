#pragma once
// What the rest of the engine asks of the input module: the one door through which keyboard and mouse
// input enters. The application hands it every input event (Core/InputEvent.h); everybody else asks it
// which keys are down and where the mouse is. Reached as the current instance of this interface (see
// VornCollectedClassInterface); the platform's input module implements it.
//
// The virtual operations keep their order: the module operations first, then the input module's own.
#include "Core/Interfaces/VornCollectedClassInterface.h"
#include "Core/Interfaces/VornModuleInterface.h"
#include "Core/Math/IntVector2.h"

class VornInputInterface : public VornModuleInterface, public VornCollectedClassInterface<VornInputInterface>
{
public:
    VornInputInterface() : VornModuleInterface("") { RegisterLiveInstance(this); }
    ~VornInputInterface() override { UnregisterLiveInstance(this); }

    // Records the key and offers the event to the console, the core, the UI and the game, in that order;
    // true when one of them consumed it. The third argument is not used.
    virtual bool ProcessInputEvent(int kind, int code, int unused) = 0;
    // Two tuning values with no reader yet; true.
    virtual bool SetInputParameters(float first, float second) = 0;
    // The key table's entry; mouse buttons are keys 1, 2 and 4. Code 255 is a failed check.
    virtual bool IsKeyDown(unsigned char virtualKeyCode) = 0;
    // The pointer in window pixels, and in virtual-screen units (outside the virtual screen where the
    // pointer is outside the letterboxed viewport). Both need a current application module.
    virtual void GetMouseClientPosition(int* x, int* y) = 0;
    virtual void GetMouseVirtualScreenPosition(int* x, int* y) = 0;
    // A captured pointer is held in place with the system cursor hidden; the delta still measures movement.
    virtual void SetMouseCaptured(bool captured) = 0;
    // The pointer's movement during the last frame.
    virtual IntVector2 GetMouseDelta() = 0;
};

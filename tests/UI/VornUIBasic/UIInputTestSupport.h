#pragma once
// What the tests that drive the UI through the input module share: the real input module (its key table
// and its routing to the consumers, the UI module among them), with the pointer where the test puts it.
#include "Application/VornGameModule.h"
#include "Core/Math/IntVector2.h"
#include "Input/VornInputBasic_SDL.h"

class PlacedPointerInput : public VornInputBasic_SDL
{
public:
    PlacedPointerInput() : VornInputBasic_SDL(VornGameModule::GetInputEventConsumers()) {}
    void GetMouseVirtualScreenPosition(int* x, int* y) override
    {
        *x = pointer.x;
        *y = pointer.y;
    }
    IntVector2 pointer;
};

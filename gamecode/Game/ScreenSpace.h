#pragma once
// What the game's drawing reads of the screen: the virtual screen's size (1024 by 768 without an
// application) and the mouse in its units ((0, 0) without an input module).
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Math/Vector2.h"

inline Vector2 GetVirtualScreenSizeOrDefault()
{
    constexpr Vector2 DEFAULT_VIRTUAL_SCREEN_SIZE{1024.0f, 768.0f};
    VornApplicationInterface* application = VornApplicationInterface::GetCurrentInstance();
    if (!application) {
        return DEFAULT_VIRTUAL_SCREEN_SIZE;
    }
    const IntVector2 size = application->GetVirtualScreenSize();
    return Vector2(static_cast<float>(size.x), static_cast<float>(size.y));
}

inline Vector2 GetMouseVirtualScreenPositionOrZero()
{
    int x = 0;
    int y = 0;
    if (VornInputInterface* input = VornInputInterface::GetCurrentInstance()) {
        input->GetMouseVirtualScreenPosition(&x, &y);
    }
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}

#pragma once
// The geometry of the application window that the rest of the engine asks for: the client size in pixels,
// the letterboxed viewport inside it and the virtual screen that games and the interface draw in. The
// application owns one and replaces it each time it creates its window.
#include "Core/Math/AABB2.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"

class ApplicationWindowProperties
{
public:
    static constexpr float DEFAULT_VIRTUAL_ASPECT_RATIO = 1.6f;
    static constexpr int DEFAULT_VIRTUAL_WIDTH = 1024;

    // The viewport and the virtual screen start as the whole client area, one unit per pixel, until the
    // application recomputes them.
    ApplicationWindowProperties(const IntVector2& physicalSize, bool isFullscreen);
    virtual ~ApplicationWindowProperties() = default;

    IntVector2 m_physicalSize;     // client area, pixels
    IntVector2 m_lastPhysicalSize; // before the last switch to full screen; only printed
    AABB2 m_viewportBounds;        // letterboxed drawing area, window pixels
    AABB2 m_virtualScreenBounds;   // virtual units
    float m_virtualAspectRatio = DEFAULT_VIRTUAL_ASPECT_RATIO;
    int m_virtualWidth = DEFAULT_VIRTUAL_WIDTH;
    Vector2 m_virtualUnitsPerPixel = Vector2(1.0f, 1.0f);
    bool m_isFullscreen = false;
};

// The size with one side shortened to make it 16:10: a wider size loses width (height * 16 / 10), a
// taller one height (width * 10 / 16), in whole pixels truncated toward zero. A zero height counts as
// taller.
IntVector2 FitSizeTo16By10(const IntVector2& size);

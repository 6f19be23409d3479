/*
 * Builds a new window's starting geometry, in which the saved size is the client size fitted to
 * 16:10, and shapes any size to 16:10 with integer arithmetic.
 */
#include "Application/ApplicationWindowProperties.h"

ApplicationWindowProperties::ApplicationWindowProperties(const IntVector2& physicalSize, bool isFullscreen)
    : m_physicalSize(physicalSize), m_lastPhysicalSize(FitSizeTo16By10(physicalSize)),
      m_viewportBounds(0.0f, 0.0f, static_cast<float>(physicalSize.x), static_cast<float>(physicalSize.y)),
      m_virtualScreenBounds(m_viewportBounds), m_isFullscreen(isFullscreen)
{}

IntVector2 FitSizeTo16By10(const IntVector2& size)
{
    constexpr float SIXTEEN_BY_TEN = 1.6f;
    float ratio = size.y == 0 ? 0.0f : static_cast<float>(size.x) / static_cast<float>(size.y);
    if (ratio > SIXTEEN_BY_TEN) {
        // Example: 1920x1080 has a ratio of 1.78, so it becomes 1080 * 16 / 10 = 1728 by 1080.
        return IntVector2(size.y * 16 / 10, size.y);
    }
    if (ratio < SIXTEEN_BY_TEN) {
        return IntVector2(size.x, size.x * 10 / 16);
    }
    return size;
}

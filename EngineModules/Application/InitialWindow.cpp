/*
 * Computes the first window from the desktop size and the command-line values. The helpers round
 * to the nearest pixel, with halves going up.
 */
#include "Application/InitialWindow.h"

#include <cmath>
#include <cstdio>

namespace {

int RoundToPixels(float value)
{
    // Halves round up: 1173.5 gives 1174.
    return static_cast<int>(std::floor(value + 0.5f));
}

// The requested size, when it is wide enough: one number alone is a width, the height following at 4:3.
IntVector2 ApplyWindowedOption(const IntVector2& computedSize, const std::string& windowedOptionValue)
{
    int width = computedSize.x;
    int height = computedSize.y;
    // width and height keep the computed size for whatever sscanf does not read, so an empty or
    // unreadable value ends as the computed size.
    int numbersRead = std::sscanf(windowedOptionValue.c_str(), "%d %d", &width, &height);
    if (numbersRead == 1) {
        // Example: "800" gives a height of 800 / 1.333 = 600; "1280 720" is taken as it is, not
        // fitted to 4:3.
        height = RoundToPixels(static_cast<float>(width) / InitialWindow::ASPECT_RATIO);
    }
    return width > InitialWindow::MIN_REQUESTED_WIDTH ? IntVector2(width, height) : computedSize;
}

} // namespace

IntVector2 FitWindowSizeTo4By3(const IntVector2& size)
{
    const float ratio = size.y == 0 ? 0.0f : static_cast<float>(size.x) / static_cast<float>(size.y);
    IntVector2 fitted = size;
    if (ratio > InitialWindow::ASPECT_RATIO) {
        // Example: a 1920x1080 desktop less 200 is 1720x880, with a ratio of 1.95, so the width
        // becomes 880 * 4 / 3 = 1173.3, rounded to 1173.
        fitted.x = RoundToPixels(static_cast<float>(size.y) * InitialWindow::ASPECT_RATIO);
    } else if (ratio < InitialWindow::ASPECT_RATIO) {
        fitted.y = RoundToPixels(static_cast<float>(size.x) / InitialWindow::ASPECT_RATIO);
    }
    return fitted;
}

InitialWindow ChooseInitialWindow(const IntVector2& desktopSize, bool wantsFullscreen,
                                  const std::string& windowedOptionValue)
{
    InitialWindow window;
    if (wantsFullscreen) {
        window.size = desktopSize;
        window.isFullscreen = true;
        return window;
    }
    const IntVector2 margin(InitialWindow::DESKTOP_MARGIN, InitialWindow::DESKTOP_MARGIN);
    window.size = ApplyWindowedOption(FitWindowSizeTo4By3(desktopSize - margin), windowedOptionValue);
    return window;
}

#pragma once
// The window the game module opens at start-up: full screen over the desktop with the option -fullscreen;
// otherwise the desktop less 200 pixels each way, fitted to 4:3 by shrinking its longer side, or the size
// the option -windowed gives ("W H", or "W" alone for a 4:3 window that wide). Later switches to windowed
// mode fit to 16:10 instead (the application's SetWindowed): only the first window is 4:3.
#include "Core/Math/IntVector2.h"

#include <string>

struct InitialWindow
{
    static constexpr int DESKTOP_MARGIN = 200;
    static constexpr float ASPECT_RATIO = 4.0f / 3.0f;
    // A -windowed width must exceed this; a smaller one keeps the computed size.
    static constexpr int MIN_REQUESTED_WIDTH = 100;

    IntVector2 size;
    bool isFullscreen = false;
};

// The longer side shrunk so that the size is 4:3, rounded to the nearest pixel. A size without height
// counts as the tall one: it gets the height of its width.
IntVector2 FitWindowSizeTo4By3(const IntVector2& size);

// The option -fullscreen wins over -windowed, whose value is read as "%d %d".
InitialWindow ChooseInitialWindow(const IntVector2& desktopSize, bool wantsFullscreen,
                                  const std::string& windowedOptionValue);

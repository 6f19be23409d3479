#pragma once
// Whether the tests that need a window system can run: make test runs them under Xvfb; elsewhere they skip.
#include <cstdlib>

// A window can open: an X or a Wayland display is set.
inline bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

// An X display is set.
inline bool HasXDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

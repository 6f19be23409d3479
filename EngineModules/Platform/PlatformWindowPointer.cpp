// The window system's own answer to where the pointer is. Apart from the rest of the window because the X11
// headers that SDL's system-window header brings in define names (None, Bool, Status) the rest must not see.
#include "Platform/PlatformWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

bool PlatformWindow::QueryPointerPosition(int& x, int& y) const
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!m_window || !SDL_GetWindowWMInfo(m_window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    Display* display = info.info.x11.display;
    Window root = 0;
    Window child = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int buttons = 0;
    return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY, &buttons) !=
           False;
#else
    (void)x;
    (void)y;
    return false;
#endif
}

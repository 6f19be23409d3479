// The window system's own answers: where the pointer is, and the end of a connection to the display that is
// lost. Apart from the rest of the window because the X11 headers that SDL's system-window header brings in
// define names (None, Bool, Status) the rest must not see.
#include "Platform/PlatformWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <unistd.h>

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib's own handler of a lost connection ends the program with exit(), which runs the exit handlers, and the
// one that closes the windows would wait for the dead server for ever. The program ends at once instead,
// saying why: nothing is left to give back to a display that is gone.
int EndOnLostDisplay(Display* /*display*/)
{
    static const char message[] = "The connection to the display was lost: the program ends.\n";
    const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;
    _exit(1);
}
#endif

} // namespace

void PlatformWindow::EndAtOnceWhenTheDisplayIsLost() const
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (m_window && SDL_GetWindowWMInfo(m_window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XSetIOErrorHandler(&EndOnLostDisplay);
    }
#endif
}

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

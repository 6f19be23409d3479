#include "Platform/PlatformVideo.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#ifdef VORN_SANITIZE_BUILD
#include <dlfcn.h>
#endif

namespace {

#ifdef VORN_SANITIZE_BUILD
// SDL loads the X11 and GL libraries when video starts and unloads them when it stops. What those libraries
// keep until exit would then be reported by the leak checker against an unknown module, which no
// suppression can name. Sanitized builds keep them loaded for good, so their leaks are reported, and
// suppressed, under their own names.
void PinSystemVideoLibraries()
{
    static bool pinned = false;
    if (pinned) {
        return;
    }
    pinned = true;
    const char* libraries[] = {
        "libGL.so.1",       "libGLX_mesa.so.0", "libEGL.so.1",
        "libEGL_mesa.so.0", "libglapi.so.0",    "libX11.so.6",
        "libXext.so.6",     "libXcursor.so.1",  "libXi.so.6",
        "libXrandr.so.2",   "libXfixes.so.3",   "libXrender.so.1",
        "libXss.so.1",      "libXinerama.so.1", "libxcb.so.1",
        "libdrm.so.2",      "libLLVM-15.so.1",  "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
    };
    for (const char* library : libraries) {
        dlopen(library, RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
    }
}
#endif

// Drivers that open no window anybody could see.
constexpr const char* HEADLESS_VIDEO_DRIVERS[] = {"offscreen", "dummy"};

bool IsHeadlessVideoDriver(const char* driverName)
{
    for (const char* headless : HEADLESS_VIDEO_DRIVERS) {
        if (driverName && std::strcmp(driverName, headless) == 0) {
            return true;
        }
    }
    return false;
}

std::string DescribeMissingWindowSystem()
{
    const char* display = std::getenv("DISPLAY");
    return std::string("no window system is reachable; DISPLAY is ") +
           (display && *display ? std::string("\"") + display + "\"" : std::string("not set"));
}

// With a display named and no driver asked for, starting video on a headless driver means the window
// system refused the connection for the moment (a busy X server does); it is asked again a few times before
// the headless driver is kept.
constexpr int WINDOW_SYSTEM_CONNECTION_ATTEMPTS = 5;
constexpr Uint32 WINDOW_SYSTEM_RETRY_DELAY_MS = 200;

bool IsWindowSystemNamed()
{
    const char* requestedDriver = std::getenv("SDL_VIDEODRIVER");
    if (requestedDriver && *requestedDriver) {
        return false;
    }
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return true;
        }
    }
    return false;
}

} // namespace

bool PlatformAcquireVideo(std::string* errorText)
{
#ifdef VORN_SANITIZE_BUILD
    PinSystemVideoLibraries();
#endif
    // A second holder gets the driver video already runs on.
    const bool isFirstHolder = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    const int attempts = isFirstHolder && IsWindowSystemNamed() ? WINDOW_SYSTEM_CONNECTION_ATTEMPTS : 1;
    for (int attempt = 1;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (errorText) {
                *errorText = SDL_GetError();
            }
            return false;
        }
        if (attempt == attempts || !IsHeadlessVideoDriver(SDL_GetCurrentVideoDriver())) {
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Delay(WINDOW_SYSTEM_RETRY_DELAY_MS);
    }
}

void PlatformReleaseVideo()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool PlatformHasDisplay(std::string& reason)
{
    if (!PlatformAcquireVideo(&reason)) {
        return false;
    }
    const bool isHeadless = IsHeadlessVideoDriver(SDL_GetCurrentVideoDriver());
    PlatformReleaseVideo();
    if (isHeadless) {
        reason = DescribeMissingWindowSystem();
    }
    return !isHeadless;
}

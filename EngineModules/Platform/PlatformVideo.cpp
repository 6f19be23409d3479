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

} // namespace

bool PlatformAcquireVideo(std::string* errorText)
{
#ifdef VORN_SANITIZE_BUILD
    PinSystemVideoLibraries();
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (errorText) {
            *errorText = SDL_GetError();
        }
        return false;
    }
    return true;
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

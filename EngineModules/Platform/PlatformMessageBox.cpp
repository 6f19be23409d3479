#include "Platform/PlatformMessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool IsEnvironmentSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Decided once, the first time a box is asked for, unless a caller set the switch before.
int g_boxesAsText = -1;

Uint32 ToSDLFlags(MessageBoxIcon icon)
{
    switch (icon) {
    case MESSAGE_BOX_ICON_ERROR:
        return SDL_MESSAGEBOX_ERROR;
    case MESSAGE_BOX_ICON_WARNING:
        return SDL_MESSAGEBOX_WARNING;
    default:
        return SDL_MESSAGEBOX_INFORMATION;
    }
}

void WriteBoxAsText(const std::string& text, const std::string& caption)
{
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

} // namespace

void PlatformSetMessageBoxesAsText(bool asText)
{
    g_boxesAsText = asText ? 1 : 0;
}

bool PlatformAreMessageBoxesText()
{
    if (g_boxesAsText < 0) {
        bool hasDisplay = IsEnvironmentSet("DISPLAY") || IsEnvironmentSet("WAYLAND_DISPLAY");
        g_boxesAsText = (!hasDisplay || IsEnvironmentSet("VORN_NO_MESSAGE_BOXES")) ? 1 : 0;
    }
    return g_boxesAsText == 1;
}

void PlatformShowMessageBox(const std::string& text, const std::string& caption, MessageBoxIcon icon)
{
    if (PlatformAreMessageBoxesText()) {
        WriteBoxAsText(text, caption);
        return;
    }
    // A box that cannot be shown (no window system after all) must not swallow the report.
    if (SDL_ShowSimpleMessageBox(ToSDLFlags(icon), caption.c_str(), text.c_str(), nullptr) != 0) {
        WriteBoxAsText(text, caption);
    }
}

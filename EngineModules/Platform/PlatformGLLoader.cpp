#include "Platform/PlatformGLLoader.h"

#include <SDL.h>

void* PlatformGetOpenGLProcAddress(const char* name)
{
    // SDL loads the OpenGL library with the first OpenGL window; before that there is nothing to ask.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GL_GetCurrentContext()) {
        return nullptr;
    }
    return SDL_GL_GetProcAddress(name);
}

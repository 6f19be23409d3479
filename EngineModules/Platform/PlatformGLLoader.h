#pragma once
// Where the renderer finds its OpenGL entry points: every OpenGL function, the old ones included, is
// fetched by name from the driver of the context that the platform window made current, so nothing in the
// engine links against the OpenGL library itself.

// The entry point of that name for the current context; null when the driver has none or no OpenGL
// library is loaded (no window was ever created).
void* PlatformGetOpenGLProcAddress(const char* name);

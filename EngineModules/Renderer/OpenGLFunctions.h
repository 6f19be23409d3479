#pragma once
// The OpenGL entry points the renderer and its textures call, one table for the process, filled by the
// renderer's start-up through the platform layer (Platform/PlatformGLLoader.h). Nothing else in the engine
// calls OpenGL.
//
// Every entry starts as a stand-in that does nothing and returns zero, and an entry point the driver lacks
// keeps it, so a call before start-up or to a missing function draws nothing rather than jumping through a
// null pointer. Calls go through the table: GetOpenGLFunctions().glClear(GL_COLOR_BUFFER_BIT).
//
// The table is also the one door to OpenGL for drawing held back to be handed over in one call (the
// renderer's run of quads): every call through it hands the held drawing over first, so OpenGL sees the
// calls in the order they were made, whoever makes them.
//
// The types and constants are those of the system's OpenGL headers; their prototypes only give each entry
// its type, so nothing here links against the OpenGL library.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include "Renderer/OpenGLHeldDrawing.h"

#include <string>
#include <vector>

// Each entry point once, by its OpenGL name.
#define VORN_OPENGL_FUNCTIONS(X)                                                                                       \
    /* drawing state and the frame */                                                                                  \
    X(glViewport)                                                                                                      \
    X(glClearColor)                                                                                                    \
    X(glClear)                                                                                                         \
    X(glEnable)                                                                                                        \
    X(glDisable)                                                                                                       \
    X(glBlendFunc)                                                                                                     \
    X(glColorMask)                                                                                                     \
    X(glStencilFunc)                                                                                                   \
    X(glStencilOp)                                                                                                     \
    X(glClearStencil)                                                                                                  \
    X(glLineWidth)                                                                                                     \
    X(glDrawArrays)                                                                                                    \
    X(glFlush)                                                                                                         \
    X(glGetError)                                                                                                      \
    X(glReadPixels)                                                                                                    \
    X(glPixelStorei)                                                                                                   \
    /* textures */                                                                                                     \
    X(glActiveTexture)                                                                                                 \
    X(glGenTextures)                                                                                                   \
    X(glDeleteTextures)                                                                                                \
    X(glBindTexture)                                                                                                   \
    X(glTexParameteri)                                                                                                 \
    X(glTexImage2D)                                                                                                    \
    X(glCopyTexSubImage2D)                                                                                             \
    X(glPushAttrib)                                                                                                    \
    X(glPopAttrib)                                                                                                     \
    /* shader programs */                                                                                              \
    X(glCreateShader)                                                                                                  \
    X(glShaderSource)                                                                                                  \
    X(glCompileShader)                                                                                                 \
    X(glGetShaderiv)                                                                                                   \
    X(glGetShaderInfoLog)                                                                                              \
    X(glDeleteShader)                                                                                                  \
    X(glCreateProgram)                                                                                                 \
    X(glAttachShader)                                                                                                  \
    X(glBindAttribLocation)                                                                                            \
    X(glLinkProgram)                                                                                                   \
    X(glGetProgramiv)                                                                                                  \
    X(glGetProgramInfoLog)                                                                                             \
    X(glDeleteProgram)                                                                                                 \
    X(glUseProgram)                                                                                                    \
    X(glGetUniformLocation)                                                                                            \
    X(glUniform1f)                                                                                                     \
    X(glUniform1i)                                                                                                     \
    X(glUniformMatrix4fv)                                                                                              \
    X(glVertexAttribPointer)                                                                                           \
    X(glEnableVertexAttribArray)                                                                                       \
    X(glDisableVertexAttribArray)

// One entry of the table: a pointer to an entry point of type R (*)(A...), called through the held drawing's
// door. It starts as a stand-in.
template <typename Function> struct OpenGLEntryPoint;
template <typename R, typename... A> struct OpenGLEntryPoint<R (*)(A...)>
{
    static R GLAPIENTRY StandIn(A...) { return R(); }

    R operator()(A... arguments) const
    {
        OpenGLHeldDrawing::DrawHeld();
        return pointer(arguments...);
    }

    R(GLAPIENTRY* pointer)(A...) = &StandIn;
};

struct OpenGLFunctions
{
#define VORN_DECLARE_OPENGL_FUNCTION(name) OpenGLEntryPoint<decltype(&::name)> name;
    VORN_OPENGL_FUNCTIONS(VORN_DECLARE_OPENGL_FUNCTION)
#undef VORN_DECLARE_OPENGL_FUNCTION
};

// The process's table.
OpenGLFunctions& GetOpenGLFunctions();

// Fetches every entry point for the current context; gives the names of those the driver lacks, which keep
// their stand-ins.
std::vector<std::string> LoadOpenGLFunctions();

/*
 * Fills the process's one OpenGL function table. GetOpenGLFunctions hands out a single table, and
 * LoadOpenGLFunctions walks the VORN_OPENGL_FUNCTIONS list, asking the platform loader for each
 * name and collecting the names it cannot resolve.
 */
#include "Renderer/OpenGLFunctions.h"

#include "Platform/PlatformGLLoader.h"

OpenGLFunctions& GetOpenGLFunctions()
{
    static OpenGLFunctions functions;
    return functions;
}

namespace {

template <typename Function>
void LoadOpenGLFunction(OpenGLEntryPoint<Function>& function, const char* name, std::vector<std::string>& missingNames)
{
    void* address = PlatformGetOpenGLProcAddress(name);
    if (address) {
        function.pointer = reinterpret_cast<Function>(address);
    } else {
        missingNames.push_back(name);
    }
}

} // namespace

std::vector<std::string> LoadOpenGLFunctions()
{
    OpenGLFunctions& functions = GetOpenGLFunctions();
    std::vector<std::string> missingNames;
// #name turns each table field into the string given to the loader, so the two cannot drift apart.
#define VORN_LOAD_OPENGL_FUNCTION(name) LoadOpenGLFunction(functions.name, #name, missingNames);
    VORN_OPENGL_FUNCTIONS(VORN_LOAD_OPENGL_FUNCTION)
#undef VORN_LOAD_OPENGL_FUNCTION
    return missingNames;
}

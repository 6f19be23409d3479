#pragma once
// SEAMS: what the application module needs of modules the engine does not have yet: the renderer. Each
// member stands for one call and names who wires it in; until then it holds the harmless default described,
// and tests set their own. The module reaches those services nowhere else.
#include <functional>

struct IntVector2;

struct ApplicationSeams
{
    // SEAM (renderer): the current renderer's SetViewportSize, called with the new client size after every
    // resize. Empty: there is no renderer.
    std::function<void(const IntVector2& size)> setRendererViewportSize;
};

// The one set of seams of the process.
inline ApplicationSeams& GetApplicationSeams()
{
    static ApplicationSeams seams;
    return seams;
}

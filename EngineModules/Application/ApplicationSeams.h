#pragma once
// SEAMS: what the application module needs of modules the engine does not have yet: the core module (its
// time system and engine variables), the renderer and the game module's developer switch. Each member stands for one
// call and names who wires it in; until then it holds the harmless default described, and tests set their own. The
// module reaches those services nowhere else.
#include <functional>

class NamedProperties;
class VornTimeSystem;
struct IntVector2;

struct ApplicationSeams
{
    // SEAM (core module): the time system the core module owns. The message pump measures its budget on
    // it and F9/F10 step its application clock. Null: the pump measures on the platform clock and F9/F10
    // do nothing.
    VornTimeSystem* timeSystem = nullptr;

    // SEAM (core module): the core module's engine variables, in which F11 flips ShowFPS. Null: F11 does
    // nothing.
    NamedProperties* engineVariables = nullptr;

    // SEAM (game module): the developer switch, which the game module's start-up turns on for good.
    bool areDeveloperFeaturesOn = false;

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

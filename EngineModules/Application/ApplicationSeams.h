#pragma once
// SEAMS: what the application module needs of modules the engine does not have yet: the core module (its
// time system and engine variables), the renderer, the game module's developer switch and the shared
// user-data folder rule. Each member stands for one call and names who wires it in; until then it holds
// the harmless default described, and tests set their own. The module reaches those services nowhere else.
#include <functional>
#include <string>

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

    // SEAM (user-data folder): the shared rule for where user data lives ($XDG_DATA_HOME, else
    // ~/.local/share, then the user-data folder name; the folder is created when missing), which the
    // console's engineer provides. Takes the user-data folder name ("Quillon/") and gives the folder,
    // ending in a separator. Empty: the folder name alone, that is a folder under the working folder.
    std::function<std::string(const std::string& userDataFolderName)> locateUserDataFolder;
};

// The one set of seams of the process.
inline ApplicationSeams& GetApplicationSeams()
{
    static ApplicationSeams seams;
    return seams;
}

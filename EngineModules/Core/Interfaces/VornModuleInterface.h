#pragma once
// Base of every engine module (core, console, application, renderer, image loader, input, sound, UI and
// the game module). The game module creates the modules, then calls these operations from its start-up,
// its frame loop and its shut-down; a module overrides the ones it needs. The virtual operations keep this
// order, which every module interface continues.
#include <string>

class NamedProperties;
class VornPath;

class VornModuleInterface
{
public:
    // The core module is named "Core"; the other modules pass an empty name.
    explicit VornModuleInterface(const std::string& moduleName) : m_moduleName(moduleName) {}
    VornModuleInterface(const VornModuleInterface&) = delete;
    VornModuleInterface& operator=(const VornModuleInterface&) = delete;

    virtual ~VornModuleInterface() = default;
    // Only the UI module takes settings; the others answer false.
    virtual bool ApplySettings(NamedProperties& /*settings*/) { return false; }
    virtual void Startup() {}
    virtual void BeginFrame() {}
    virtual void EndFrame() {}
    virtual void Shutdown() {}
    // True when the module loaded the file; the core and UI modules load data files.
    virtual bool LoadXMLFile(const VornPath& /*file*/) { return false; }

    const std::string& GetModuleName() const { return m_moduleName; }

private:
    std::string m_moduleName;
};

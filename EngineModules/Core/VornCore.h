#pragma once
// The core module: the first module made and the last one shut down. It owns the time system and the
// engine settings every module reads and writes, brings up the core services when it starts (variables,
// the event system's commands, profiling, the expression functions), and is the gateway through which XML
// data files reach the code that understands them. Modules register a loader per root-element name; a
// data file, loaded now or queued for loading within a per-frame time budget, is parsed, its includes
// expanded, handed to the loader of its root element and searched for elements nobody read.
//
// It also keeps the active local directory, which scripts see as the string variable
// $ActiveLocalDirectory, and the console commands LoadXMLFile and gVars. The services built on it (the
// scripting language, animation and particle effects) join its start-up, frames and shut-down through
// hooks at places its own steps keep for them.
//
// Everybody reaches the one core through VornCore::GetInstance(), which is null before the core is made
// and after it is gone.
#include "Core/Events/EventRecipient.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/VornModuleInterface.h"
#include "Core/Properties/HashedCaseInsensitiveString.h"
#include "Core/Properties/NamedProperties.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ResourceStream;
class VornCore;
class VornTimeSystem;
class XMLNode;

// Reads the root element of a data file; true when the file was handled.
using XMLFileLoaderFunction = bool (*)(const XMLNode& root, const VornPath& file);

// A loader registered by a static object, before any core exists:
//     static XMLFileLoaderRegistration s_registration("AnimatedTexture", &LoadAnimatedTextureFile);
// The process-wide registry is made on first use; the first registration of a name wins. The core asks it
// before its own registry.
class XMLFileLoaderRegistration
{
public:
    XMLFileLoaderRegistration(const std::string& rootNodeName, XMLFileLoaderFunction loader);

    // The loader registered under the name (compared without regard to case); null when there is none.
    static XMLFileLoaderFunction FindLoader(const HashedCaseInsensitiveString& rootNodeName);

private:
    static std::map<HashedCaseInsensitiveString, XMLFileLoaderFunction>& GetRegistry();
};

// The places in the core's life where the services built on it join, in the order the core reaches them:
// each after the core's own steps it names and before the next ones.
enum class CoreHookPoint
{
    // Start-up: the core's events and commands are registered, its file loaders not yet.
    STARTUP_EVENTS,
    // Start-up: the core's file loaders are registered; none of its systems runs yet.
    STARTUP_LOADERS,
    // Start-up: the variable, time and event systems and profiling run; the settings are not made yet.
    STARTUP_SYSTEMS,
    // Start-up: after every hook of the point before, for what stands on the systems they start.
    STARTUP_SERVICES,
    // First in every frame's start, before queued files load.
    BEGIN_FRAME,
    // In every frame's end, timed as the core's own step, after the time system steps.
    END_FRAME,
    // First in the shut-down, while every core system still runs.
    SHUTDOWN,
    // The core is being destroyed; its commands go with it.
    DESTRUCTION,
};

using CoreHook = void (*)(VornCore& core);

// A hook of a service built on top of the core, registered by a static object like the loaders above:
//     static const CoreHookRegistration s_startup(CoreHookPoint::STARTUP_SERVICES, &StartScripting);
// The core runs the hooks of a point in the order they registered. It links none of them: a library that
// joins it so is linked whole wherever it is linked (vorn_add_module's JOINS_THE_CORE).
class CoreHookRegistration
{
public:
    CoreHookRegistration(CoreHookPoint point, CoreHook hook);

    static void RunAll(CoreHookPoint point, VornCore& core);

private:
    struct Hook
    {
        CoreHookPoint point;
        CoreHook hook;
    };
    static std::vector<Hook>& GetHooks();
};

class VornCore : public VornModuleInterface, public EventRecipient
{
public:
    static constexpr const char* MODULE_NAME = "Core";
    static constexpr int DEFAULT_ASYNC_LOAD_TIME_BUDGET_MS = 10;

    // The time system on the platform's counter: time 0 is now.
    VornCore();
    // Time from the given time system (tests step theirs by hand).
    explicit VornCore(std::unique_ptr<VornTimeSystem> timeSystem);
    ~VornCore() override;

    // Null while no core exists.
    static VornCore* GetInstance();

    // Registers the core's events and commands, then its loaders, then brings up the variable system, the
    // time system, the event system's commands, profiling, the settings, the expression functions and the
    // variable $ActiveLocalDirectory, in that order, with the services' hooks at their places between.
    void Startup() override;
    // Runs the services' frame-start hooks, loads queued files within the time budget, then steps the time
    // system and profiling.
    void BeginFrame() override;
    // Draws the tracked-events overlay, steps the time system, runs the services' frame-end hooks, then
    // profiling.
    void EndFrame() override;
    // Runs the services' shut-down hooks, then shuts profiling, the event system, the time system and the
    // variable system down.
    void Shutdown() override;
    // Reads the file and hands it to its loader; false when it cannot be read or nobody loads its root.
    bool LoadXMLFile(const VornPath& file) override;
    // The core takes no input: always false.
    virtual bool HandleInputEvent(int eventType, int code);

    // False, after a red line, when the name has a loader already (the first one stays). An empty name is a
    // failed check.
    virtual bool RegisterXMLFileLoader(const std::string& rootNodeName, XMLFileLoaderFunction loader);
    virtual void SetDefaultProperties();
    // The statically registered loader of the root's name, else the core's; the loader's answer, or false
    // after a red line when there is none.
    virtual bool DispatchXMLRootNode(const XMLNode& root, const VornPath& file);
    // Parses the stream's text (expanding includes), dispatches the root and reports the elements nobody
    // read. False for a stream without data. Broken files and failing loaders throw.
    virtual bool LoadXMLFromStream(ResourceStream& stream);
    // Loads queued files, oldest first, until more than the budget has passed; at least one. The last
    // file's answer.
    virtual bool ProcessAsyncLoadQueue();
    // The platform name becomes "windows", or the command line's -simulatePlatform value.
    virtual void DetermineSimulatedPlatform();
    virtual bool IsAsyncLoadQueueNotEmpty() const;
    virtual void SetAsyncLoadTimeBudget(int milliseconds);
    virtual void RegisterEvents();
    virtual void OnLoadVornCoreFileEvent(NamedProperties& args);
    virtual void OnLoadXMLFileAsynchronously(NamedProperties& args);
    virtual void OnSetActiveLocalDirectory(NamedProperties& args);
    virtual void Command_LoadXMLFile(NamedProperties& args);
    virtual void Command_gVars(NamedProperties& args);

    // The engine settings of every module ("ShowFPS", "WritePlainTextLog", ...).
    NamedProperties& GetProperties() { return m_properties; }
    VornTimeSystem& GetTimeSystem() { return *m_timeSystem; }
    const VornPath& GetActiveLocalDirectory() const { return m_activeLocalDirectory; }
    int GetAsyncLoadTimeBudget() const { return m_asyncLoadTimeBudgetMs; }
    const std::deque<VornPath>& GetAsyncLoadQueue() const { return m_asyncLoadQueue; }

    // For modules that run with or without a core (and tests without one): the current core's time system,
    // null without a core; and its setting, the fallback without a core or when the setting is absent or of
    // another type.
    static VornTimeSystem* GetCurrentTimeSystem()
    {
        VornCore* core = GetInstance();
        return core ? core->m_timeSystem.get() : nullptr;
    }
    template <typename T> static T GetCurrentProperty(const std::string& name, const T& fallback)
    {
        VornCore* core = GetInstance();
        T value = fallback;
        if (!core || core->m_properties.Get(name, value) != PROPERTY_FETCH_OK) {
            value = fallback;
        }
        return value;
    }

    // The developer features (developer keys and overlays): switched on by the command-line option
    // "developer" when the core is made, and by the game module's start-up. The program never switches them
    // off again.
    static bool AreDeveloperFeaturesOn();
    static void SetDeveloperFeaturesOn(bool on);
    // "unknown" until DetermineSimulatedPlatform.
    static const std::string& GetPlatformName();

private:
    struct EventRegistration
    {
        const char* name;
        bool isCommand;
        bool isDeveloperFeature;
        const char* description;
        void (VornCore::*handler)(NamedProperties& args);
    };
    static const EventRegistration EVENT_REGISTRATIONS[];

    void RegisterBuiltInLoaders();
    void CreateActiveLocalDirectoryVariable();
    void SetActiveLocalDirectoryVariable(const std::string& pathText);

    std::unique_ptr<VornTimeSystem> m_timeSystem;
    NamedProperties m_properties;
    VornPath m_activeLocalDirectory;
    std::map<HashedCaseInsensitiveString, XMLFileLoaderFunction> m_loaderRegistry;
    std::deque<VornPath> m_asyncLoadQueue;
    int m_asyncLoadTimeBudgetMs = DEFAULT_ASYNC_LOAD_TIME_BUDGET_MS;
};

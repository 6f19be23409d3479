/*
 * The engine's core module: it starts, runs frames for and shuts down the time, event, profiling
 * and variable systems in a fixed order, and at each stage runs the hooks that services built on
 * it registered. An XML file is handed to a loader chosen by its root element name, first among
 * loaders registered statically before any core exists, then among the core's own. Files queued by
 * event load at the start of frames within a time budget. GetInstance returns the core set by the
 * latest constructor, until that same core is destroyed.
 */
#include "Core/VornCore.h"

#include "Core/CommandLineOptions.h"
#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/ResourceStream.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/Variables/VornAlgebraicExpression.h"
#include "Core/Variables/VornTypedVariables.h"
#include "Core/Variables/VornVariableScope.h"
#include "Core/Variables/VornVariables.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/SubstitutionVariables.h"
#include "Core/Xml/XMLNode.h"

#include <vector>

namespace {

// The core the latest constructor set; the destructor clears it only when it is still that core.
VornCore* g_theCore = nullptr;
// Shared by every core: the constructor only ever turns it on, and SetDeveloperFeaturesOn can set
// it either way.
bool g_areDeveloperFeaturesOn = false;

constexpr const char* DEVELOPER_OPTION = "developer";
constexpr const char* SIMULATE_PLATFORM_OPTION = "simulatePlatform";
constexpr const char* NATIVE_PLATFORM_NAME = "windows";

constexpr const char* ACTIVE_LOCAL_DIRECTORY_DESCRIPTOR = "string $ActiveLocalDirectory";
constexpr const char* ACTIVE_LOCAL_DIRECTORY_VARIABLE = "$ActiveLocalDirectory";

constexpr Rgba BEGIN_FRAME_PROFILE_COLOR{0, 255, 255};
constexpr Rgba END_FRAME_PROFILE_COLOR{80, 255, 255};
// Milliseconds passed with each of the BeginFrame and EndFrame profile index requests.
constexpr int FRAME_STEP_BUDGET_MS = 5;

// A function-local static exists before its first use whatever the order of static initialisation;
// it reads "unknown" until DetermineSimulatedPlatform runs.
std::string& GetPlatformNameStorage()
{
    static std::string platformName = "unknown";
    return platformName;
}

} // namespace

// ---- Loaders registered before any core exists ----

XMLFileLoaderRegistration::XMLFileLoaderRegistration(const std::string& rootNodeName, XMLFileLoaderFunction loader)
{
    // emplace leaves an existing entry with an equal key untouched, so the first registration for
    // a root name wins and later ones are dropped without a message.
    GetRegistry().emplace(HashedCaseInsensitiveString(rootNodeName), loader);
}

XMLFileLoaderFunction XMLFileLoaderRegistration::FindLoader(const HashedCaseInsensitiveString& rootNodeName)
{
    const auto& registry = GetRegistry();
    auto found = registry.find(rootNodeName);
    // Null when no static loader matches, which sends DispatchXMLRootNode on to the core's own
    // registry.
    return found == registry.end() ? nullptr : found->second;
}

// Made on first use, so that static registrations in any order of initialisation find it; never destroyed,
// so that nothing run at exit finds it gone.
std::map<HashedCaseInsensitiveString, XMLFileLoaderFunction>& XMLFileLoaderRegistration::GetRegistry()
{
    static auto* registry = new std::map<HashedCaseInsensitiveString, XMLFileLoaderFunction>;
    return *registry;
}

// ---- Hooks of the services built on the core ----

CoreHookRegistration::CoreHookRegistration(CoreHookPoint point, CoreHook hook)
{
    // Hooks are kept in registration order, which is the order RunAll calls them in.
    GetHooks().push_back({point, hook});
}

void CoreHookRegistration::RunAll(CoreHookPoint point, VornCore& core)
{
    // Every hook registered for this point runs; hooks for other points are skipped.
    for (const Hook& registered : GetHooks()) {
        if (registered.point == point) {
            registered.hook(core);
        }
    }
}

// Made on first use and never destroyed, as the loader registry above.
std::vector<CoreHookRegistration::Hook>& CoreHookRegistration::GetHooks()
{
    static auto* hooks = new std::vector<Hook>;
    return *hooks;
}

// ---- The core ----

const VornCore::EventRegistration VornCore::EVENT_REGISTRATIONS[] = {
    {"LoadVornCoreFileEvent", false, false, "", &VornCore::OnLoadVornCoreFileEvent},
    {"LoadXMLFileAsynchronously", false, false, "", &VornCore::OnLoadXMLFileAsynchronously},
    {"SetActiveLocalDirectory", false, false, "", &VornCore::OnSetActiveLocalDirectory},
    {"LoadXMLFile", true, true, "LoadXMLFile <relativeFilePath> - Loads a generic XML file",
     &VornCore::Command_LoadXMLFile},
    {"gVars", true, true, "gVars -- Lists all game variables", &VornCore::Command_gVars},
};

VornCore::VornCore() : VornCore(std::make_unique<VornTimeSystem_Platform>()) {}

VornCore::VornCore(std::unique_ptr<VornTimeSystem> timeSystem)
    : VornModuleInterface(MODULE_NAME), m_timeSystem(std::move(timeSystem))
{
    // The newest core becomes the instance and lends the event system a raw pointer to its time
    // system, which the destructor withdraws.
    g_theCore = this;
    VornEventSystem::GetInstance().SetTimeSystem(m_timeSystem.get());
    if (HasCommandLineOption(DEVELOPER_OPTION)) {
        g_areDeveloperFeaturesOn = true;
    }
}

// The services and the systems that outlive the core let go of it and its time system. The core's handlers
// go even once shut-down has begun (when destroyed recipients no longer leave the registries), so that no
// core made later finds them.
VornCore::~VornCore()
{
    // Destruction hooks run first, while this core is still the instance and its time system still
    // exists.
    CoreHookRegistration::RunAll(CoreHookPoint::DESTRUCTION, *this);
    // Null once the event system is gone at exit; then there is nothing to detach from.
    VornEventSystem* eventSystem = VornEventSystem::GetInstanceIfAlive();
    // Only the current instance clears the global and the event system's time system, so
    // destroying an older core leaves a newer core's setup intact.
    if (g_theCore == this) {
        g_theCore = nullptr;
        if (eventSystem) {
            eventSystem->SetTimeSystem(nullptr);
        }
    }
    if (eventSystem) {
        for (const EventRegistration& registration : EVENT_REGISTRATIONS) {
            eventSystem->UnregisterEvent(registration.name, this);
        }
    }
    // Profiling lets go of the time system only when it holds this core's, so a newer core's stays
    // in place.
    VornProfilingSystem& profiling = VornProfilingSystem::GetInstance();
    if (profiling.GetTimeSystem() == m_timeSystem.get()) {
        profiling.SetTimeSystem(nullptr);
    }
}

VornCore* VornCore::GetInstance()
{
    return g_theCore;
}

void VornCore::Startup()
{
    // Events and their hooks come before loaders. The variable system is initialised before
    // CreateActiveLocalDirectoryVariable needs a current context, and the time system starts
    // before profiling is given it.
    RegisterEvents();
    CoreHookRegistration::RunAll(CoreHookPoint::STARTUP_EVENTS, *this);
    RegisterBuiltInLoaders();
    CoreHookRegistration::RunAll(CoreHookPoint::STARTUP_LOADERS, *this);
    VornVariable::InitializeVariableSystem();
    m_timeSystem->Startup();
    VornEventSystem::GetInstance().Startup();
    VornProfilingSystem& profiling = VornProfilingSystem::GetInstance();
    profiling.SetTimeSystem(m_timeSystem.get());
    profiling.Startup();
    CoreHookRegistration::RunAll(CoreHookPoint::STARTUP_SYSTEMS, *this);
    CoreHookRegistration::RunAll(CoreHookPoint::STARTUP_SERVICES, *this);
    SetDefaultProperties();
    VornAlgebraicExpression::RegisterDefaultFunctions();
    CreateActiveLocalDirectoryVariable();
}

void VornCore::BeginFrame()
{
    // The index is requested once, on the first call of any core, and kept for every later frame.
    static const int s_profileIndex = VornProfilingSystem::GetInstance().GetProfileIndex(
        BEGIN_FRAME_PROFILE_COLOR, "Core.BeginFrame", FRAME_STEP_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    CoreHookRegistration::RunAll(CoreHookPoint::BEGIN_FRAME, *this);
    // Queued files load before the time system begins its frame.
    if (IsAsyncLoadQueueNotEmpty()) {
        ProcessAsyncLoadQueue();
    }
    m_timeSystem->BeginFrame();
    VornProfilingSystem::GetInstance().BeginFrame();
}

void VornCore::EndFrame()
{
    {
        static const int s_profileIndex = VornProfilingSystem::GetInstance().GetProfileIndex(
            END_FRAME_PROFILE_COLOR, "Core.EndFrame", FRAME_STEP_BUDGET_MS);
        ProfilingScope profilingScope(s_profileIndex);
        VornEventSystem::GetInstance().RenderRecentlyFiredEvents();
        m_timeSystem->EndFrame();
        CoreHookRegistration::RunAll(CoreHookPoint::END_FRAME, *this);
    }
    VornProfilingSystem::GetInstance().EndFrame();
}

void VornCore::Shutdown()
{
    // Service hooks run first, and the variable system goes last, after the systems whose shutdown
    // may still read variables.
    CoreHookRegistration::RunAll(CoreHookPoint::SHUTDOWN, *this);
    VornProfilingSystem::GetInstance().Shutdown();
    VornEventSystem::GetInstance().MarkShuttingDown();
    m_timeSystem->Shutdown();
    VornVariable::ShutdownVariableSystem();
}

bool VornCore::LoadXMLFile(const VornPath& file)
{
    ResourceStream stream(file);
    return LoadXMLFromStream(stream);
}

bool VornCore::HandleInputEvent(int /*eventType*/, int /*code*/)
{
    return false;
}

bool VornCore::RegisterXMLFileLoader(const std::string& rootNodeName, XMLFileLoaderFunction loader)
{
    VORN_VALIDATE(!rootNodeName.empty(), "RegisterXMLFileLoader",
                  "Unable to register a file loader for an empty root node name.");
    // Only the core's registry is checked; a name that also has a static loader stays handled by
    // the static one, which DispatchXMLRootNode looks up first.
    if (!m_loaderRegistry.emplace(HashedCaseInsensitiveString(rootNodeName), loader).second) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "Core: Unable to register a loader for extension %s because a loader already exists.\n",
                             rootNodeName.c_str());
        return false;
    }
    ConsolePrintfColored(ConsoleColors::NOTE, "Core: Registered load function for root node %s\n",
                         rootNodeName.c_str());
    return true;
}

void VornCore::SetDefaultProperties()
{
    m_properties.Set("ShowFPS", false);
}

bool VornCore::DispatchXMLRootNode(const XMLNode& root, const VornPath& file)
{
    // A root without a name is looked up as the empty name, which matches no core registration
    // because RegisterXMLFileLoader refuses empty names.
    HashedCaseInsensitiveString rootNodeName(root.GetName() ? root.GetName() : "");
    XMLFileLoaderFunction loader = XMLFileLoaderRegistration::FindLoader(rootNodeName);
    if (!loader) {
        auto found = m_loaderRegistry.find(rootNodeName);
        loader = found == m_loaderRegistry.end() ? nullptr : found->second;
    }
    if (!loader) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "No XML File Loader registered for root node %s\n",
                             rootNodeName.GetText().c_str());
        return false;
    }
    return loader(root, file);
}

// A stream that could not be read has no data; an empty file has, and fails to parse with a message naming
// it. A tree left behind by a failing loader goes with its last handle.
bool VornCore::LoadXMLFromStream(ResourceStream& stream)
{
    if (!stream.IsValid()) {
        return false;
    }
    XMLNode root;
    // Parsing, dispatch and the report of unused elements run whatever the outcome, and the tree's
    // content is deleted whether or not a loader handled it.
    ParseXMLBuffer(XML_INCLUDE_TAG, stream, root, "");
    bool handled = DispatchXMLRootNode(root, stream.GetPath());
    ReportUnusedXMLElements(stream, root);
    XMLNode::DeleteNodeContent(root);
    return handled;
}

// A file that fails throws while it is still at the front of the queue.
bool VornCore::ProcessAsyncLoadQueue()
{
    // The budget is checked only after a file has loaded, so each call loads at least one file
    // even with a budget of 0. With a budget of 5 ms and a first file taking 7 ms, one file loads
    // and the loop stops. The result is the last file's only.
    const int startMs = m_timeSystem->GetMillisecondsSinceStart();
    bool handled = false;
    while (!m_asyncLoadQueue.empty()) {
        ResourceStream stream(m_asyncLoadQueue.front());
        handled = LoadXMLFromStream(stream);
        m_asyncLoadQueue.pop_front();
        if (m_timeSystem->GetMillisecondsSinceStart() - startMs > m_asyncLoadTimeBudgetMs) {
            break;
        }
    }
    return handled;
}

void VornCore::DetermineSimulatedPlatform()
{
    // The simulatePlatform option's value wins; without it the native name "windows" is used.
    GetPlatformNameStorage() = HasCommandLineOption(SIMULATE_PLATFORM_OPTION)
                                   ? GetCommandLineOptionValue(SIMULATE_PLATFORM_OPTION)
                                   : NATIVE_PLATFORM_NAME;
}

bool VornCore::IsAsyncLoadQueueNotEmpty() const
{
    return !m_asyncLoadQueue.empty();
}

void VornCore::SetAsyncLoadTimeBudget(int milliseconds)
{
    m_asyncLoadTimeBudgetMs = milliseconds;
}

void VornCore::RegisterEvents()
{
    // The same table drives UnregisterEvent in the destructor, so an entry added here is also
    // removed there.
    for (const EventRegistration& registration : EVENT_REGISTRATIONS) {
        RegisterEvent(registration.name, this, registration.handler, registration.description, registration.isCommand,
                      registration.isDeveloperFeature);
    }
}

void VornCore::RegisterBuiltInLoaders()
{
    RegisterXMLFileLoader(SubstitutionVariables::ROOT_ELEMENT_NAME, &SubstitutionVariables::LoadFromXML);
}

void VornCore::OnLoadVornCoreFileEvent(NamedProperties& args)
{
    VornPath fullPath;
    // An event without a FullPath is ignored without a message.
    if (args.Get("FullPath", fullPath) == PROPERTY_FETCH_OK) {
        LoadXMLFile(fullPath);
    }
}

void VornCore::OnLoadXMLFileAsynchronously(NamedProperties& args)
{
    VornPath fullPath;
    if (args.Get("FullPath", fullPath) == PROPERTY_FETCH_OK) {
        // Only queued here; BeginFrame loads it within the time budget.
        m_asyncLoadQueue.push_back(fullPath);
    }
}

void VornCore::OnSetActiveLocalDirectory(NamedProperties& args)
{
    VornPath directory;
    if (args.Get("Directory", directory) != PROPERTY_FETCH_OK) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "ERROR: VornCore caught SetActiveLocalDirectory event, but "
                                                       "there was not a local directory associated with it.\n");
        return;
    }
    // Both the member and the $ActiveLocalDirectory variable take the new directory.
    m_activeLocalDirectory = directory;
    SetActiveLocalDirectoryVariable(directory.path);
    ConsolePrintfColored(ConsoleColors::PROGRESS, "VornCore: Set the active local directory to: %s\n",
                         directory.path.c_str());
}

void VornCore::Command_LoadXMLFile(NamedProperties& args)
{
    std::vector<std::string> words;
    // The fetch result is ignored: with no argList, words stays empty and the usage message
    // follows.
    args.Get("argList", words);
    if (words.empty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "LoadXMLFile: requires a <relativeFilePath> to be specified\n");
        return;
    }
    if (words.size() > 1) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED,
                             "LoadXMLFile: too many arguments! usage is <relativeFilePath>\n");
        return;
    }
    // The single argument is taken as a path of the data kind.
    LoadXMLFile(VornPath(PATH_KIND_DATA, words[0]));
}

void VornCore::Command_gVars(NamedProperties& /*args*/)
{
    // Without a current scope context nothing is printed.
    if (VornVariableScope::s_currentScopeContext) {
        VornVariableScope::s_currentScopeContext->ListGlobalVariables();
    }
}

bool VornCore::AreDeveloperFeaturesOn()
{
    return g_areDeveloperFeaturesOn;
}

void VornCore::SetDeveloperFeaturesOn(bool on)
{
    g_areDeveloperFeaturesOn = on;
}

const std::string& VornCore::GetPlatformName()
{
    return GetPlatformNameStorage();
}

void VornCore::CreateActiveLocalDirectoryVariable()
{
    VariableParts parts;
    // Created with mustNotYetExist true, so an existing variable of that name is not reused.
    if (VornVariable::GetVariablePartsFromDescriptor(ACTIVE_LOCAL_DIRECTORY_DESCRIPTOR, parts)) {
        VornVariable::CreateVariable(parts, "", true, VARIABLE_SCOPE_GLOBAL);
    }
}

// The path goes in as written: evaluated as an expression, a folder such as "My Games (old)" or
// "Rock and Roll" would come out changed or fail.
void VornCore::SetActiveLocalDirectoryVariable(const std::string& pathText)
{
    int arrayIndex = INDEX_INVALID;
    // The name carries no index, so arrayIndex stays INDEX_INVALID and the whole variable is set.
    VornVariable* variable = VornVariable::GetVariableByName(ACTIVE_LOCAL_DIRECTORY_VARIABLE, arrayIndex, false);
    // A missing variable or one of another class gives null here, and the path is then not stored.
    if (auto* stringVariable = dynamic_cast<VornTypedVariable<std::string>*>(variable)) {
        stringVariable->SetValue(pathText);
    }
}

#include "Application/VornGameModule.h"

#include "Application/InitialWindow.h"
#include "Application/VornApplicationBasic_SDL.h"
#include "Console/VornCommandConsoleBasic.h"
#include "Core/CommandLineOptions.h"
#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/VornPath.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornConsoleInterface.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Interfaces/VornUIInterface.h"
#include "Core/Math/Alignment.h"
#include "Core/Math/VornRandom.h"
#include "Core/Profiling/ScopedTimeBudget.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/Clock.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "Core/Xml/ParsingSupport.h"
#include "Core/Xml/XMLNode.h"
#include "ImageStudio/VornImageStudioBasic_LibPNG.h"
#include "Input/VornInputBasic_SDL.h"
#include "Motion/Effects/ComponentDefinition.h"
#include "Motion/Effects/ComponentInstance.h"
#include "Motion/Effects/EffectInstance.h"
#include "Motion/Effects/Emitter.h"
#include "Motion/Effects/ParticleMemorySystem.h"
#include "Platform/PlatformTime.h"
#include "Platform/PlatformVideo.h"
#include "Renderer/VornRendererBasic_OpenGL.h"
#include "Sound/VornSoundBasic_SDL.h"
#include "UI/VornUIBasic/VornUIBasic.h"
#include "gamecode/Editor/QuillonEditor.h"
#include "gamecode/Game/Inspection.h"
#include "gamecode/Game/QuillonGame.h"
#include "gamecode/Game/ScreenSpace.h"

#include <cmath>
#include <ctime>
#include <vector>

namespace {

using Slot = VornGameModule::EngineModuleSlot;

// The orders of the start-up, the frame loop and the shut-down.
constexpr Slot STARTUP_ORDER_AFTER_WINDOW[] = {VornGameModule::MODULE_RENDERER, VornGameModule::MODULE_IMAGE_STUDIO,
                                               VornGameModule::MODULE_INPUT, VornGameModule::MODULE_SOUND,
                                               VornGameModule::MODULE_UI};
constexpr Slot BEGIN_FRAME_ORDER[] = {VornGameModule::MODULE_CORE,         VornGameModule::MODULE_APPLICATION,
                                      VornGameModule::MODULE_INPUT,        VornGameModule::MODULE_UI,
                                      VornGameModule::MODULE_SOUND,        VornGameModule::MODULE_RENDERER,
                                      VornGameModule::MODULE_IMAGE_STUDIO, VornGameModule::MODULE_CONSOLE};
constexpr Slot END_FRAME_ORDER[] = {VornGameModule::MODULE_IMAGE_STUDIO, VornGameModule::MODULE_UI,
                                    VornGameModule::MODULE_INPUT,        VornGameModule::MODULE_SOUND,
                                    VornGameModule::MODULE_APPLICATION,  VornGameModule::MODULE_CORE,
                                    VornGameModule::MODULE_CONSOLE};
constexpr Slot SHUTDOWN_ORDER[] = {VornGameModule::MODULE_CONSOLE,      VornGameModule::MODULE_SOUND,
                                   VornGameModule::MODULE_INPUT,        VornGameModule::MODULE_UI,
                                   VornGameModule::MODULE_IMAGE_STUDIO, VornGameModule::MODULE_RENDERER,
                                   VornGameModule::MODULE_APPLICATION,  VornGameModule::MODULE_CORE};

bool OfferToConsole(int kind, int code)
{
    VornConsoleInterface* console = VornConsoleInterface::GetCurrentInstance();
    return console && console->HandleInputEvent(kind, code);
}

bool OfferToCore(int kind, int code)
{
    VornCore* core = VornCore::GetInstance();
    return core && core->HandleInputEvent(kind, code);
}

bool OfferToUI(int kind, int code)
{
    VornUIInterface* ui = VornUIInterface::GetCurrentInstance();
    return ui && ui->HandleInputEvent(kind, code);
}

bool OfferToGame(int kind, int code)
{
    VornGameInterface* game = VornGameInterface::GetInstance();
    return game && game->HandleInputEvent(kind, code);
}

// The order of the input events' consumers, handed to the input module.
constexpr InputEventConsumer INPUT_EVENT_CONSUMERS[] = {OfferToConsole, OfferToCore, OfferToUI, OfferToGame};

// Every frame step is timed under a label of its own, white, with a 20 ms budget.
constexpr int FRAME_STEP_BUDGET_MS = 20;
constexpr double DEVELOPER_UPDATE_BUDGET_SECONDS = 0.005;
constexpr unsigned SLEEP_AFTER_FRAME_MILLISECONDS = 1;

// What every global data folder holds, and the event that loads each of its files.
struct GlobalContentFolder
{
    const char* folder;
    const char* pattern;
    const char* eventName;
};
constexpr GlobalContentFolder GLOBAL_CONTENT_FOLDERS[] = {
    {"Global/Splines", "*.Spline.xml", "LoadVornCoreFileEvent"},
    {"Global/PropertyAnims", "*.PropertyAnims.xml", "LoadVornCoreFileEvent"},
    {"Global/Effects", "*.Effect.xml", "LoadVornCoreFileEvent"},
    {"Global/UI", "*.Skin.xml", "LoadVornUIBasicFileEvent"},
};

// The look the program starts with, once the global skins are registered.
constexpr const char* DEFAULT_SKIN_NAME = "Default";

// The data folder's script first, then the user's, which may override it; both may be missing.
constexpr const char* AUTOEXEC_LINES[] = {
    "exec autoexec.ExecuteScript.xml optional\n",
    "exec autoexec.ExecuteScript.xml UserData optional\n",
};

constexpr const char* PROFILING_KEY_LINES[] = {"Core.StartProfiling all\n", "Core.ShowProfiling\n"};

// The developer keys' Windows virtual-key codes that Core/InputEvent.h does not name.
constexpr int KEY_F1 = 112;
constexpr int KEY_F2 = 113;
constexpr int KEY_F4 = 115;
constexpr int KEY_F8 = 119;
constexpr int KEY_F12 = 123;

// The program's name in the corner of the developer overlay.
constexpr float OVERLAY_NAME_BOX_WIDTH = 80.0f;
constexpr float OVERLAY_NAME_HEIGHT = 12.0f;
constexpr Rgba OVERLAY_NAME_BOX_COLOR{0, 0, 0, 20};
constexpr Rgba OVERLAY_NAME_TEXT_COLOR{255, 255, 255, 60};

// The test emitter: made by the first overlay on the game clock, it follows the mouse; comma and full stop
// turn it at this speed of game time.
constexpr const char* TEST_EMITTER_NAME = "MouseTest";
constexpr double TEST_EMITTER_TURN_DEGREES_PER_SECOND = 150.0;
constexpr unsigned char KEY_COMMA = 188;
constexpr unsigned char KEY_FULL_STOP = 190;
constexpr const char* PLAYING_TEST_EFFECT_MESSAGE = "Playing test effect \"%s\" at mouse cursor position...\n";
constexpr const char* NO_TEST_EFFECT_MESSAGE =
    "ERROR: Must set a test effect name first using the SetTestEffect console command!\n";
// The direction marker ShowServerStats asks for: a line of this length ending at the emitter, from black to
// white.
constexpr float DIRECTION_MARKER_LENGTH = 10.0f;
constexpr float DIRECTION_MARKER_WIDTH = 2.0f;
// The lines about the test emitter's effects, one under the other from (10, 10).
constexpr float EFFECT_LINE_LEFT = 10.0f;
constexpr float EFFECT_LINE_TOP = 10.0f;
constexpr float EFFECT_LINE_WIDTH = 500.0f;
constexpr float EFFECT_LINE_HEIGHT = 14.0f;

constexpr const char* GAME_FILE_NAME = "Game.xml";
constexpr const char* GAME_ROOT_ELEMENT = "Game";
constexpr const char* LOADING_GAME_MESSAGE = "Loading game in folder Data/%s...\n";
constexpr const char* MISSING_GAME_FILE_MESSAGE = "ERROR: Failed to load game '%s'!  Could not find Game.xml game "
                                                  "definition file; was looking for it here:\n    %s\n";
constexpr const char* LOADED_GAME_BY_AUTHOR_MESSAGE = "Loaded game \"%s\" by %s (from folder: Data/%s).\n";
constexpr const char* LOADED_GAME_MESSAGE = "Loaded game \"%s\" (from folder: Data/%s).\n";
constexpr const char* UNLOADING_GAME_MESSAGE = "Unloading game %s...\n";
constexpr const char* MAP_WITHOUT_GAME_MESSAGE =
    "ERROR: cannot use 'Map' command when no game is loaded!  Use 'LoadGame' first.\n";

constexpr const char* NO_DISPLAY_CAPTION = "No display";
constexpr const char* NO_DISPLAY_MESSAGE =
    "Quillon needs a display for its window, and none could be opened (%s).\n"
    "Start it in a desktop session, or under a virtual display such as xvfb-run.";

VornGameModule* g_theGameModule = nullptr;

int GetFrameStepProfileIndex(const char* label)
{
    return VornProfilingSystem::GetInstance().GetProfileIndex(Rgba::WHITE, label, FRAME_STEP_BUDGET_MS);
}

std::vector<std::string> GetArgumentWords(const NamedProperties& args)
{
    std::vector<std::string> words;
    args.Get("argList", words);
    return words;
}

VornConsoleInterface* GetCurrentConsole()
{
    return VornConsoleInterface::GetCurrentInstance();
}

// A map name that a script or a data file gives must exist, or the program ends; one the user typed is only
// reported, so that a typo leaves the open map as it was. True when the map is open.
bool OpenMapOfCommand(QuillonGame& game, const std::string& shortName)
{
    VornConsoleInterface* console = GetCurrentConsole();
    if (console && console->IsRunningTypedCommand()) {
        return game.OpenMapIfItExists(shortName);
    }
    game.OpenMap(shortName);
    return true;
}

// Without a display the window would open off screen, where nobody sees it or can close it.
void RequireDisplay()
{
    std::string reason;
    if (!PlatformHasDisplay(reason)) {
        VORN_ERROR(NO_DISPLAY_CAPTION, Stringf(NO_DISPLAY_MESSAGE, reason.c_str()));
    }
}

} // namespace

const VornGameModule::EventRegistration VornGameModule::EVENT_REGISTRATIONS[] = {
    {"QuitEvent", false, "", &VornGameModule::OnQuitRequested},
    {"QuitGameEvent", false, "", &VornGameModule::OnQuitRequested},
    {"LoadGame", true, "LoadGame [GameFolderToLoad] - load the game in the folder named (under Data/).",
     &VornGameModule::Command_LoadGame},
    {"Map", true, "Map [MapShortNameToOpen] - open the map with the given short name.", &VornGameModule::Command_Map},
    {"SetTestEffect", true, "SetTestEffect [effectNameToTestWhenHittingHomeButton]",
     &VornGameModule::Command_SetTestEffect},
};

const VornGameModule::DeveloperKey VornGameModule::DEVELOPER_KEYS[] = {
    {KEY_RETURN, &VornGameModule::ToggleCommandLine},
    {KEY_OEM_3, &VornGameModule::ToggleExpandedCommandLine},
    {KEY_F1, &VornGameModule::ToggleApplicationClockPause},
    {KEY_F2, &VornGameModule::StepInspectedSpriteSheet},
    {KEY_F4, &VornGameModule::ToggleTileGrid},
    {KEY_F8, &VornGameModule::StartProfilingAndShowIt},
    {KEY_F12, &VornGameModule::ReloadGame},
    {KEY_HOME, &VornGameModule::PlayTestEffect},
};

VornGameModule::VornGameModule()
{
    g_theGameModule = this;
}

VornGameModule::~VornGameModule()
{
    if (g_theGameModule == this) {
        g_theGameModule = nullptr;
    }
}

VornGameModule* VornGameModule::GetInstance()
{
    return g_theGameModule;
}

std::span<const InputEventConsumer> VornGameModule::GetInputEventConsumers()
{
    return INPUT_EVENT_CONSUMERS;
}

// ---- Start-up ----

void VornGameModule::Startup()
{
    VornCore::SetDeveloperFeaturesOn(true);
    CreateModules();
    SetDefaultVariables();
    m_core->GetTimeSystem().GetApplicationClock().m_maxDelta = APPLICATION_CLOCK_MAX_STEP_SECONDS;
    CreateGameClock();
    // Before the skins load: the editor's layout gives its look in its own lines.
    m_editor = std::make_unique<QuillonEditor>();
    m_editor->Startup();
    LoadGlobalContent();
    SetUIStackOverlayPreferences();
    ExecuteAutoexecScripts();
}

// The window-stack overlay writes from the left edge.
void VornGameModule::SetUIStackOverlayPreferences()
{
    NamedProperties preferences;
    preferences.Set<HorizontalAlignment>("DefaultHorizontalAlignment", HALIGN_LEFT);
    VornEventSystem::GetInstance().FireEvent("SetUIStackOverlayPreferences", preferences);
}

void VornGameModule::CreateModules()
{
    VornSrand(static_cast<unsigned>(std::time(nullptr)));
    m_core = std::make_unique<VornCore>();
    m_console = std::make_unique<VornCommandConsoleBasic>();
    m_application = std::make_unique<VornApplicationBasic_SDL>();
    m_renderer = std::make_unique<VornRendererBasic_OpenGL>();
    m_imageStudio = std::make_unique<VornImageStudioBasic_LibPNG>();
    m_input = std::make_unique<VornInputBasic_SDL>(INPUT_EVENT_CONSUMERS);
    m_sound = std::make_unique<VornSoundBasic_SDL>();
    m_sound->SetTimeSystem(&m_core->GetTimeSystem());
    m_ui = std::make_unique<VornUIBasic>();

    m_core->Startup();
    m_application->SetTitle(WINDOW_TITLE);
    m_application->SetUserDataFolderName(USER_DATA_FOLDER_NAME);
    m_console->Startup();
    m_application->Startup();
    InitializeEngineVariablesAndWindow();
    m_core->DetermineSimulatedPlatform();
    CallInOrder(STARTUP_ORDER_AFTER_WINDOW, &VornModuleInterface::Startup);
    m_mainFont = m_renderer->LoadFont(MAIN_FONT_FOLDER, MAIN_FONT_NAME, MAIN_FONT_VARIANT);
    m_console->SetFont(MAIN_FONT_NAME, CONSOLE_FONT_HEIGHT, false, false);
    RegisterEvents();
    m_core->GetProperties().Set("ShowFPS", false);
}

void VornGameModule::InitializeEngineVariablesAndWindow()
{
    m_console->SetConsoleCommandDelimiter(';');
    SetEngineVariables();
    RequireDisplay();
    InitialWindow window = ChooseInitialWindow(m_application->GetDesktopSize(), HasCommandLineOption("fullscreen"),
                                               GetCommandLineOptionValue("windowed"));
    m_application->CreateAppWindow(window.size, window.isFullscreen ? 1 : 0, 0);
    m_application->SetVirtualScreenSize(Vector2(VIRTUAL_SCREEN_WIDTH, VIRTUAL_SCREEN_HEIGHT));
    m_renderer->SetDeviceContext(m_application->GetDC());
}

void VornGameModule::SetEngineVariables()
{
    NamedProperties& engineVariables = m_core->GetProperties();
    engineVariables.Set("ShowFPS", false);
    engineVariables.Set("ConsoleLineDisplaySeconds", 10.0);
    engineVariables.Set("MillisecondsToSleepPerFrame", 0);
    engineVariables.Set("AdditionalMillisecondsToSleepWithoutFocus", 19);
    engineVariables.Set("MaxFPS", 62);
}

void VornGameModule::SetDefaultVariables()
{
    NamedProperties& engineVariables = m_core->GetProperties();
    engineVariables.Set("yawDegreesPerMouseX", -0.1f);
    engineVariables.Set("pitchDegreesPerMouseY", -0.1f);
}

void VornGameModule::CreateGameClock()
{
    m_gameClock = std::make_unique<Clock>(&m_core->GetTimeSystem().GetApplicationClock());
}

void VornGameModule::RegisterEvents()
{
    for (const EventRegistration& registration : EVENT_REGISTRATIONS) {
        ::RegisterEvent(registration.name, this, registration.handler, registration.description,
                        registration.isCommand);
    }
}

void VornGameModule::LoadGlobalContent()
{
    for (const GlobalContentFolder& content : GLOBAL_CONTENT_FOLDERS) {
        VornPath::FindFilesMatchingPattern(VornPath(PATH_KIND_DATA, content.folder), content.pattern,
                                           content.eventName);
    }
    ActivateDefaultSkin();
}

// A data folder without the default skin starts with no skin active.
void VornGameModule::ActivateDefaultSkin()
{
    if (!m_ui->FindSkin(DEFAULT_SKIN_NAME)) {
        return;
    }
    NamedProperties settings;
    settings.Set<std::string>("ActiveSkin", DEFAULT_SKIN_NAME);
    m_ui->ApplySettings(settings);
}

void VornGameModule::ExecuteAutoexecScripts()
{
    for (const char* line : AUTOEXEC_LINES) {
        m_console->ExecuteCommandString(line);
    }
}

// ---- The modules by slot ----

VornModuleInterface* VornGameModule::GetModule(EngineModuleSlot slot) const
{
    switch (slot) {
    case MODULE_CORE:
        return m_core.get();
    case MODULE_CONSOLE:
        return m_console.get();
    case MODULE_APPLICATION:
        return m_application.get();
    case MODULE_RENDERER:
        return m_renderer.get();
    case MODULE_IMAGE_STUDIO:
        return m_imageStudio.get();
    case MODULE_INPUT:
        return m_input.get();
    case MODULE_SOUND:
        return m_sound.get();
    case MODULE_UI:
        return m_ui.get();
    }
    return nullptr;
}

void VornGameModule::DeleteModule(EngineModuleSlot slot)
{
    switch (slot) {
    case MODULE_CORE:
        m_core.reset();
        break;
    case MODULE_CONSOLE:
        m_console.reset();
        break;
    case MODULE_APPLICATION:
        m_application.reset();
        break;
    case MODULE_RENDERER:
        m_renderer.reset();
        break;
    case MODULE_IMAGE_STUDIO:
        m_imageStudio.reset();
        break;
    case MODULE_INPUT:
        m_input.reset();
        break;
    case MODULE_SOUND:
        m_sound.reset();
        break;
    case MODULE_UI:
        m_ui.reset();
        break;
    }
}

// Modules that do not exist (yet) are skipped.
template <size_t N>
void VornGameModule::CallInOrder(const EngineModuleSlot (&order)[N], void (VornModuleInterface::*operation)())
{
    for (EngineModuleSlot slot : order) {
        if (VornModuleInterface* module = GetModule(slot)) {
            (module->*operation)();
        }
    }
}

// ---- The frame loop ----

void VornGameModule::Run()
{
    while (!IsQuitting()) {
        RunFrame();
    }
}

void VornGameModule::RunFrame()
{
    CarryOutPendingGameRequest();
    static const int s_frameIndex = GetFrameStepProfileIndex("Game.RunFrame");
    static const int s_beginFrameIndex = GetFrameStepProfileIndex("Game.BeginFrame");
    static const int s_endFrameIndex = GetFrameStepProfileIndex("Game.EndFrame");
    {
        ProfilingScope frameScope(s_frameIndex);
        {
            ProfilingScope beginFrameScope(s_beginFrameIndex);
            CallInOrder(BEGIN_FRAME_ORDER, &VornModuleInterface::BeginFrame);
        }
        {
            ProfilingScope pacedStepsScope(s_frameIndex);
            m_framePacer.WaitForFrameInterval(m_core->GetTimeSystem());
            Update();
            Render();
        }
        {
            ProfilingScope endFrameScope(s_endFrameIndex);
            CallInOrder(END_FRAME_ORDER, &VornModuleInterface::EndFrame);
        }
        RenderDeveloperOverlay();
        m_renderer->EndFrame();
        PlatformSleepMilliseconds(SLEEP_AFTER_FRAME_MILLISECONDS);
        const int extraSleepMilliseconds = VornCore::GetCurrentProperty<int>("MillisecondsToSleepPerFrame", 0);
        if (extraSleepMilliseconds > 0) {
            PlatformSleepMilliseconds(static_cast<unsigned>(extraSleepMilliseconds));
        }
    }
    // Whatever showed the texture inspector shows it for this one frame.
    m_core->GetProperties().Set("ShowTextureInspector", false);
}

void VornGameModule::Update()
{
    static const int s_profileIndex = GetFrameStepProfileIndex("Game.Update");
    ProfilingScope profilingScope(s_profileIndex);
    ++m_frameNumber;
    VornProfilingSystem::GetInstance().SetFrameNumber(m_frameNumber);
    if (m_input) {
        m_input->SetMouseCaptured(false);
    }
    if (VornCore::AreDeveloperFeaturesOn()) {
        DeveloperUpdate();
    }
    if (m_game) {
        m_game->UpdateCursorVirtualScreenPosition(GetMouseVirtualScreenPositionOrZero());
        m_game->Update();
    }
    VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem();
    m_entityTable.Update(m_game ? m_game->GetCurrentMap() : nullptr,
                         timeSystem ? timeSystem->GetSecondsSinceStart() : 0.0);
}

void VornGameModule::DeveloperUpdate()
{
    ScopedTimeBudget timeBudget("DeveloperUpdate", DEVELOPER_UPDATE_BUDGET_SECONDS);
    // A comma or full stop typed into the command line does not turn the emitter.
    if (!m_testEmitter || !m_input || !m_gameClock || VornConsoleInterface::HasTheKeyboard()) {
        return;
    }
    const float step = static_cast<float>(m_gameClock->m_lastDelta * TEST_EMITTER_TURN_DEGREES_PER_SECOND);
    if (m_input->IsKeyDown(KEY_COMMA)) {
        m_testEmitter->m_orientation -= step;
    }
    if (m_input->IsKeyDown(KEY_FULL_STOP)) {
        m_testEmitter->m_orientation += step;
    }
}

void VornGameModule::Render()
{
    static const int s_profileIndex = GetFrameStepProfileIndex("Game.Render");
    ProfilingScope profilingScope(s_profileIndex);
    SetWindowPixelProjection();
    m_renderer->Clear(Rgba::BLACK);
    SetVirtualScreenProjection();
    if (m_game) {
        m_game->Render();
    }
}

void VornGameModule::SetWindowPixelProjection()
{
    m_renderer->SetWindowPixelProjection();
}

void VornGameModule::SetVirtualScreenProjection()
{
    m_renderer->SetVirtualScreenProjection();
}

void VornGameModule::LimitFrameRate(int framesPerSecond)
{
    m_framePacer.LimitFrameRate(m_core->GetTimeSystem(), framesPerSecond);
}

// Drawn in whatever projection is current.
void VornGameModule::RenderDeveloperOverlay()
{
    if (!m_testEmitter && m_gameClock) {
        m_testEmitter = std::make_unique<Emitter>(TEST_EMITTER_NAME, m_gameClock.get());
    }
    if (!m_hasLookedUpOverlayFont) {
        m_overlayFont = m_renderer->FindFont(MAIN_FONT_NAME);
        m_hasLookedUpOverlayFont = true;
    }
    if (!m_overlayFont) {
        return;
    }
    const Vector2 nameBoxMax(OVERLAY_NAME_BOX_WIDTH, OVERLAY_NAME_HEIGHT);
    m_renderer->DrawShadedRect(Vector2(0.0f, 0.0f), nameBoxMax, OVERLAY_NAME_BOX_COLOR, true, 0.0f, 1.0f, 0);
    m_renderer->DrawTextInBox(m_overlayFont, AABB2(Vector2(0.0f, 0.0f), nameBoxMax), PROGRAM_NAME, OVERLAY_NAME_HEIGHT,
                              OVERLAY_NAME_TEXT_COLOR, VALIGN_CENTER, HALIGN_CENTER, TEXT_DRAW_SHRINK, -1, nullptr);
    // The sprite-sheet inspector covers the game, which stands still under it: no particle is drawn over it.
    if (!m_testEmitter || GetInspectedSpriteSheet() >= 0) {
        return;
    }
    if (VornCore::GetCurrentProperty<bool>("ShowServerStats", false)) {
        DrawTestEmitterDirection();
    }
    MoveTestEmitterToTheMouse();
    m_testEmitter->Update();
    m_testEmitter->Render();
    const std::vector<std::string> lines = BuildTestEmitterLines();
    for (size_t index = 0; index < lines.size(); ++index) {
        const float top = EFFECT_LINE_TOP + EFFECT_LINE_HEIGHT * static_cast<float>(index);
        const AABB2 box(EFFECT_LINE_LEFT, top, EFFECT_LINE_LEFT + EFFECT_LINE_WIDTH, top + EFFECT_LINE_HEIGHT);
        m_renderer->DrawTextInBox(m_overlayFont, box, lines[index], EFFECT_LINE_HEIGHT, Rgba::AMBER, VALIGN_CENTER,
                                  HALIGN_LEFT, TEXT_DRAW_SHRINK, -1, nullptr);
    }
}

void VornGameModule::DrawTestEmitterDirection()
{
    const double radians = m_testEmitter->m_orientation * EFFECT_RADIANS_PER_DEGREE;
    const Vector2 direction(static_cast<float>(DIRECTION_MARKER_LENGTH * std::cos(radians)),
                            static_cast<float>(DIRECTION_MARKER_LENGTH * std::sin(radians)));
    const Vector2& position = m_testEmitter->m_position;
    m_renderer->DrawLine(position - direction, position, Rgba::BLACK, Rgba::WHITE, DIRECTION_MARKER_WIDTH, false);
}

void VornGameModule::MoveTestEmitterToTheMouse()
{
    if (!m_input) {
        return;
    }
    int x = 0;
    int y = 0;
    m_input->GetMouseVirtualScreenPosition(&x, &y);
    m_testEmitter->m_position = Vector2(static_cast<float>(x), static_cast<float>(y));
}

// Nothing while the emitter plays nothing; a component without a block counts 0 of 0 particles.
std::vector<std::string> VornGameModule::BuildTestEmitterLines() const
{
    std::vector<std::string> lines;
    if (!m_testEmitter || m_testEmitter->m_effects.empty()) {
        return lines;
    }
    lines.push_back(
        Stringf("Test emitter is currently playing %d effects:", static_cast<int>(m_testEmitter->m_effects.size())));
    for (const auto& effect : m_testEmitter->m_effects) {
        const int componentCount = static_cast<int>(effect->m_components.size());
        lines.push_back(Stringf("  \"%s\" - %d component(s)%c", effect->GetDefinitionName().c_str(), componentCount,
                                componentCount > 0 ? ':' : ' '));
        for (const auto& component : effect->m_components) {
            const MemoryBlock* block = component->m_block;
            lines.push_back(Stringf("    Component '%s' has %d active particles (%d max)",
                                    component->m_definition->m_name.c_str(),
                                    block ? block->GetLivingParticleCount() : 0, block ? block->GetSize() : 0));
        }
    }
    return lines;
}

// ---- Shut-down ----

// The loaded game and the test emitter go first, while the clocks they run under and the modules their
// effects reach still exist, and the game clock with them. What this run looked up goes too, so that a
// later Startup of the same module finds its own fonts, clocks and frame times.
void VornGameModule::Shutdown()
{
    m_game.reset();
    m_mode = GAME_MODE_NONE;
    m_pendingLoadGameWords.reset();
    // F2 paused the game clock for the sheet it shows; both go with the run.
    SetInspectedSpriteSheet(-1);
    m_testEmitter.reset();
    m_gameClock.reset();
    CallInOrder(SHUTDOWN_ORDER, &VornModuleInterface::Shutdown);
    for (EngineModuleSlot slot : SHUTDOWN_ORDER) {
        DeleteModule(slot);
    }
    m_mainFont = nullptr;
    m_hasLookedUpOverlayFont = false;
    m_overlayFont = nullptr;
    m_framePacer = FramePacer();
    m_frameNumber = 0;
}

// ---- Input and the developer keys ----

bool VornGameModule::HandleInputEvent(int kind, int code)
{
    if (HandleDeveloperKeys(kind, code)) {
        return true;
    }
    return m_game && m_game->HandleInputEvent(kind, code);
}

bool VornGameModule::HandleDeveloperKeys(int kind, int code)
{
    if (!VornCore::AreDeveloperFeaturesOn() || kind != INPUT_EVENT_KEYDOWN) {
        return false;
    }
    for (const DeveloperKey& key : DEVELOPER_KEYS) {
        if (key.virtualKey == code) {
            return (this->*key.action)();
        }
    }
    return false;
}

bool VornGameModule::ToggleCommandLine()
{
    if (VornConsoleInterface* console = GetCurrentConsole()) {
        console->ToggleCommandLine(false);
    }
    return true;
}

bool VornGameModule::ToggleExpandedCommandLine()
{
    if (VornConsoleInterface* console = GetCurrentConsole()) {
        console->ToggleCommandLine(true);
    }
    return true;
}

// Pauses and resumes everything that runs under the application clock; a slowed clock pauses first.
bool VornGameModule::ToggleApplicationClockPause()
{
    if (VornTimeSystem* timeSystem = VornCore::GetCurrentTimeSystem()) {
        Clock& applicationClock = timeSystem->GetApplicationClock();
        applicationClock.m_timeScale = applicationClock.m_timeScale == 0.0f ? 1.0f : 0.0f;
    }
    return true;
}

bool VornGameModule::ToggleTileGrid()
{
    SetTileGridShown(!IsTileGridShown());
    return true;
}

// Steps through the game's sprite sheets and back to none; the game stands still while one is shown.
bool VornGameModule::StepInspectedSpriteSheet()
{
    if (!m_game) {
        return false;
    }
    int sheet = GetInspectedSpriteSheet() + 1;
    if (sheet >= static_cast<int>(m_game->GetSpriteSheets().size())) {
        sheet = -1;
    }
    SetInspectedSpriteSheet(sheet);
    if (m_gameClock) {
        m_gameClock->m_paused = sheet != -1;
    }
    return true;
}

bool VornGameModule::StartProfilingAndShowIt()
{
    if (VornConsoleInterface* console = GetCurrentConsole()) {
        for (const char* line : PROFILING_KEY_LINES) {
            console->ExecuteCommandString(line);
        }
    }
    return true;
}

// Nothing before the first overlay has made the test emitter.
bool VornGameModule::PlayTestEffect()
{
    if (!m_testEmitter) {
        return true;
    }
    if (m_testEffectName.empty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", NO_TEST_EFFECT_MESSAGE);
        return true;
    }
    ConsolePrintfColored(ConsoleColors::NOTE, PLAYING_TEST_EFFECT_MESSAGE, m_testEffectName.c_str());
    m_testEmitter->CreateEffect(m_testEffectName);
    return true;
}

// Through the LoadGame command's own work, not a console line made from the folder's name, which would run
// whatever else the name holds.
bool VornGameModule::ReloadGame()
{
    if (m_game) {
        const std::vector<std::string> words = {m_game->GetFolderName()};
        RunLoadGameCommand(words);
    }
    return true;
}

// ---- Games ----

void VornGameModule::OnQuitRequested(NamedProperties& /*args*/)
{
    RequestQuit();
}

void VornGameModule::UnloadGame()
{
    if (m_game) {
        ConsolePrintfColored(ConsoleColors::PROGRESS_DETAIL, UNLOADING_GAME_MESSAGE, m_game->GetFolderName().c_str());
        m_game.reset();
    }
    m_mode = GAME_MODE_NONE;
}

// The controller is the loaded game from the start of its construction; when the construction fails, it
// clears that again, and the mode stays 0.
bool VornGameModule::LoadGame(const std::string& folderName)
{
    const VornPath gameFile(PATH_KIND_DATA, folderName + "/" + GAME_FILE_NAME);
    // A folder without a game file, a mistyped name most often, leaves the loaded game as it was.
    if (DoesPathExist(gameFile)) {
        UnloadGame();
    }
    ConsolePrintfColored(ConsoleColors::PROGRESS, LOADING_GAME_MESSAGE, folderName.c_str());
    XMLNode root;
    LoadXMLDataFile(root, gameFile, GAME_ROOT_ELEMENT, XML_INCLUDE_TAG, true);
    if (root.IsEmpty()) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, MISSING_GAME_FILE_MESSAGE, folderName.c_str(),
                             gameFile.GetFilePath().c_str());
        return false;
    }
    m_game = std::make_unique<QuillonGame>(GetLoadedGameLocation(), gameFile, root, folderName, m_gameClock.get());
    const std::string& author = m_game->GetAuthor();
    if (!author.empty()) {
        ConsolePrintfColored(ConsoleColors::PROGRESS, LOADED_GAME_BY_AUTHOR_MESSAGE, m_game->GetOfficialName().c_str(),
                             author.c_str(), folderName.c_str());
    } else {
        ConsolePrintfColored(ConsoleColors::PROGRESS, LOADED_GAME_MESSAGE, m_game->GetOfficialName().c_str(),
                             folderName.c_str());
    }
    XMLNode::DeleteNodeContent(root);
    m_mode = GAME_MODE_PLAYING;
    return true;
}

void VornGameModule::CarryOutPendingGameRequest()
{
    if (!m_pendingLoadGameWords) {
        return;
    }
    std::vector<std::string> words = std::move(*m_pendingLoadGameWords);
    m_pendingLoadGameWords.reset();
    RunLoadGameCommand(words);
}

// Asked for by game code, it waits for the frame boundary; the last such request wins.
void VornGameModule::Command_LoadGame(NamedProperties& args)
{
    std::vector<std::string> words = GetArgumentWords(args);
    if (GameCodeScope::IsGameCodeRunning()) {
        m_pendingLoadGameWords = std::move(words);
        return;
    }
    RunLoadGameCommand(words);
}

// With no word, the loaded game is unloaded; words after the first are ignored.
void VornGameModule::RunLoadGameCommand(const std::vector<std::string>& words)
{
    if (words.empty()) {
        UnloadGame();
        return;
    }
    // A failed load leaves the console as it was: closing an expanded console would hide the load's own
    // error, and the lines typed next would reach the game still loaded.
    if (LoadGame(words.front()) && m_console) {
        m_console->SetCommandLineMode(false, false);
    }
}

// With no word the name becomes empty; words after the first are ignored.
void VornGameModule::Command_SetTestEffect(NamedProperties& args)
{
    std::vector<std::string> words = GetArgumentWords(args);
    m_testEffectName = words.empty() ? std::string() : words.front();
}

// Asks for the game that the load script runs in too, not only one whose loading has finished.
void VornGameModule::Command_Map(NamedProperties& args)
{
    QuillonGame* game = GetLoadedGame();
    if (!game) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", MAP_WITHOUT_GAME_MESSAGE);
        return;
    }
    std::vector<std::string> words = GetArgumentWords(args);
    if (words.empty()) {
        game->CloseMap();
        return;
    }
    if (OpenMapOfCommand(*game, words.front()) && words.size() == 2) {
        game->TeleportPlayersToNamedObject(words[1]);
    }
}

#pragma once
// The game module, the program's spine. It creates every other engine module, sets the engine variables,
// opens the window, loads the global content and runs the frame loop: every module's begin-frame, the
// pacing to 62 frames a second, update, render, every module's end-frame, the developer overlay and the
// buffer swap. At the end it shuts the modules down and deletes them in a fixed order. Its developer keys
// open the console's command line, pause the application clock, step through the game's sprite sheets,
// switch the tile grid, start profiling, reload the game and play the test effect (SetTestEffect names it)
// on the overlay's emitter at the mouse.
//
// The program's entry makes one, calls Startup, Run and Shutdown, and deletes it; a failure on the way
// leaves it (and the modules) to the end of the process. Game code reaches it through GetInstance(), and
// the loaded game as the game host's (gamecode/Game/QuillonGameHost.h).
//
// LoadGame and UnloadGame asked for while the game's own code runs (its construction with the load script;
// later its update, input and trigger commands) would delete the game under that code: they wait for the
// next frame boundary, the last request winning. Asked for from outside (typed, autoexec, F12) they run at
// once.
#include "Application/EntityTableFeed.h"
#include "Application/FramePacer.h"
#include "Core/Events/EventRecipient.h"
#include "Core/Interfaces/VornGameInterface.h"
#include "Input/VornInputBasic_SDL.h"
#include "gamecode/Game/QuillonGameHost.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class BitmapFont;
class Clock;
class Emitter;
class NamedProperties;
class QuillonEditor;
class QuillonGame;
class VornApplicationBasic_SDL;
class VornCommandConsoleBasic;
class VornCore;
class VornImageStudioBasic_LibPNG;
class VornInputInterface;
class VornRendererBasic_OpenGL;
class VornSoundBasic_SDL;
class VornUIBasic;

class VornGameModule : public VornGameInterface, public QuillonGameHost, public EventRecipient
{
public:
    static constexpr const char* WINDOW_TITLE = "Quillon v1.22";
    static constexpr const char* USER_DATA_FOLDER_NAME = "Quillon/";
    static constexpr float VIRTUAL_SCREEN_WIDTH = 1024.0f;
    static constexpr float VIRTUAL_SCREEN_HEIGHT = 768.0f;
    static constexpr double APPLICATION_CLOCK_MAX_STEP_SECONDS = 1.0;
    static constexpr const char* MAIN_FONT_FOLDER = "Global/Fonts";
    static constexpr const char* MAIN_FONT_NAME = "MainFont";
    static constexpr const char* MAIN_FONT_VARIANT = "EN";
    static constexpr int CONSOLE_FONT_HEIGHT = 18;
    static constexpr const char* PROGRAM_NAME = "Quillon";

    // The modules in their slots; every order the module walks them in is a table of these.
    enum EngineModuleSlot
    {
        MODULE_CORE,
        MODULE_CONSOLE,
        MODULE_APPLICATION,
        MODULE_RENDERER,
        MODULE_IMAGE_STUDIO,
        MODULE_INPUT,
        MODULE_SOUND,
        MODULE_UI
    };

    enum GameMode
    {
        GAME_MODE_NONE = 0,
        GAME_MODE_PLAYING = 1
    };

    VornGameModule();
    ~VornGameModule() override;

    // Creates and starts every module, opens the window, loads the global content and runs the autoexec
    // scripts of the data folder and the user-data folder.
    void Startup() override;
    // Deletes the loaded game, shuts the modules down, then deletes them, in the same order. Prints nothing.
    // Startup may follow on the same module.
    void Shutdown() override;
    // The developer keys first, then the loaded game.
    bool HandleInputEvent(int kind, int code) override;

    virtual void SetWindowPixelProjection();
    virtual void SetVirtualScreenProjection();
    // Frames until the program is quitting; the frame running when quitting is asked for completes.
    virtual void Run();
    virtual void RunFrame();
    virtual void Update();
    virtual void DeveloperUpdate();
    virtual void Render();
    // Sleeps what is left of a frame at that rate since its previous call; nothing for 0 or less.
    virtual void LimitFrameRate(int framesPerSecond);
    virtual void RenderDeveloperOverlay();
    // Key presses only (no repeats), and only while the developer features are on; true when taken.
    virtual bool HandleDeveloperKeys(int kind, int code);
    virtual void SetDefaultVariables();

    // Registers the module's events and console commands (QuitEvent, LoadGame, Map, ...); Startup does it
    // once the modules exist.
    void RegisterEvents();

    // Replaces the loaded game by the one in the data folder's folder of that name; true when it loaded. A
    // folder without Game.xml is reported and leaves the loaded game as it was; a game whose files are broken
    // ends the load with a failed check and leaves no game loaded.
    bool LoadGame(const std::string& folderName);
    void UnloadGame();
    // The frame boundary: carries out the LoadGame command that game code asked for meanwhile, if any.
    void CarryOutPendingGameRequest();

    // Null while there is no game module.
    static VornGameModule* GetInstance();
    // The order the input module offers every input event in: the console, the core, the UI, the game; a
    // missing module is skipped, and the first that takes the event ends the routing.
    static std::span<const InputEventConsumer> GetInputEventConsumers();
    // Runs under the application clock; null before Startup.
    Clock* GetGameClock() const override { return m_gameClock.get(); }
    // Counts the frames' updates, from 0.
    int GetFrameNumber() const override { return m_frameNumber; }
    int GetMode() const { return m_mode; }
    // What the renderer found for the main font at start-up; null when it has none.
    BitmapFont* GetMainFont() const { return m_mainFont; }
    // The developer overlay's particle emitter, which follows the mouse and plays the test effect on Home;
    // null until the first overlay makes it.
    Emitter* GetTestEmitter() const { return m_testEmitter.get(); }
    // "Test" at first; the console command SetTestEffect changes it.
    const std::string& GetTestEffectName() const { return m_testEffectName; }
    // The overlay's lines about the test emitter's effects, their components and living particles; none
    // while it plays nothing.
    std::vector<std::string> BuildTestEmitterLines() const;

private:
    struct EventRegistration
    {
        const char* name;
        bool isCommand;
        const char* description;
        void (VornGameModule::*handler)(NamedProperties& args);
    };
    static const EventRegistration EVENT_REGISTRATIONS[];

    // An action answers whether it took the key.
    struct DeveloperKey
    {
        int virtualKey;
        bool (VornGameModule::*action)();
    };
    static const DeveloperKey DEVELOPER_KEYS[];

    void CreateModules();
    void InitializeEngineVariablesAndWindow();
    void SetEngineVariables();
    void CreateGameClock();
    void SetUIStackOverlayPreferences();
    void LoadGlobalContent();
    void ActivateDefaultSkin();
    void ExecuteAutoexecScripts();

    VornModuleInterface* GetModule(EngineModuleSlot slot) const;
    void DeleteModule(EngineModuleSlot slot);
    template <size_t N> void CallInOrder(const EngineModuleSlot (&order)[N], void (VornModuleInterface::*operation)());

    void OnQuitRequested(NamedProperties& args);
    void Command_LoadGame(NamedProperties& args);
    void Command_Map(NamedProperties& args);
    void Command_SetTestEffect(NamedProperties& args);
    // The LoadGame command's work: no word unloads, a folder loads and, once a game is loaded, closes the
    // command line.
    void RunLoadGameCommand(const std::vector<std::string>& words);

    bool ToggleCommandLine();
    bool ToggleExpandedCommandLine();
    bool ToggleApplicationClockPause();
    bool StepInspectedSpriteSheet();
    bool ToggleTileGrid();
    bool StartProfilingAndShowIt();
    bool ReloadGame();
    bool PlayTestEffect();
    void DrawTestEmitterDirection();
    void MoveTestEmitterToTheMouse();

    // The modules, each from CreateModules to Shutdown.
    std::unique_ptr<VornCore> m_core;
    std::unique_ptr<VornCommandConsoleBasic> m_console;
    std::unique_ptr<VornApplicationBasic_SDL> m_application;
    std::unique_ptr<VornRendererBasic_OpenGL> m_renderer;
    std::unique_ptr<VornImageStudioBasic_LibPNG> m_imageStudio;
    std::unique_ptr<VornInputInterface> m_input;
    std::unique_ptr<VornSoundBasic_SDL> m_sound;
    std::unique_ptr<VornUIBasic> m_ui;

    int m_mode = GAME_MODE_NONE;
    std::unique_ptr<Clock> m_gameClock;
    // After the game clock, which its clock runs under.
    std::unique_ptr<Emitter> m_testEmitter;
    std::string m_testEffectName = "Test";
    // After the game clock, which the game's own clock runs under.
    std::unique_ptr<QuillonGame> m_game;
    // The open map's entities for the UI's tables; it only compares the map it was given last, never reads it
    // after the map went.
    EntityTableFeed m_entityTable;
    // Made at start-up and kept for the whole run.
    std::unique_ptr<QuillonEditor> m_editor;
    // The words of the last LoadGame command that game code asked for, until the frame boundary.
    std::optional<std::vector<std::string>> m_pendingLoadGameWords;
    int m_frameNumber = 0;
    BitmapFont* m_mainFont = nullptr;
    FramePacer m_framePacer;

    // The developer overlay looks its font up once, on its first frame.
    bool m_hasLookedUpOverlayFont = false;
    BitmapFont* m_overlayFont = nullptr;
};

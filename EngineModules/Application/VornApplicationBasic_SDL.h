#pragma once
// The application module on SDL2: the program's one top-level window with its OpenGL context, the
// message pump that turns window events into engine events and into input events for the input module,
// full-screen and windowed modes, the cursor and the user-data folder. The game module creates it,
// starts it, creates the window and pumps it once a frame; everybody else reaches it as the current
// VornApplicationInterface.
#include "Application/VornApplicationBasic.h"
#include "Application/WindowRects.h"

#include <memory>
#include <string>

class PlatformCursor;
struct PlatformWindowEvent;

class VornApplicationBasic_SDL : public VornApplicationBasic
{
public:
    // The pump takes events for at most this long per frame; the rest wait for the next frame.
    static constexpr double MESSAGE_PUMP_BUDGET_SECONDS = 0.05;
    // The cursor is set only well inside the client area, so the frame's own cursors (resizing) stay.
    static constexpr int CURSOR_EDGE_MARGIN = 10;
    // Windowed mode leaves this much of the desktop free in each direction.
    static constexpr int WINDOWED_DESKTOP_MARGIN = 200;

    VornApplicationBasic_SDL();
    ~VornApplicationBasic_SDL() override;

    // The message pump.
    void BeginFrame() override;
    // Creates the window; a window that cannot be created (no display, no OpenGL) is a VORN_ERROR. The
    // icon is not used: programs here carry no icon resources.
    void CreateAppWindow(const IntVector2& size, int fullscreen, int iconResourceId) override;
    void ToggleFullscreen() override;
    // Full screen over the desktop at its own resolution.
    void SetFullscreen() override;
    // A window of the desktop's size less 200 pixels each way, fitted to 16:10 and centred.
    void SetWindowed() override;
    bool IsWindowed() override;
    PlatformWindow* GetDC() override;
    IntVector2 GetDesktopSize() override;
    IntVector2 GetClientSize() override;
    IntVector2 GetViewportSize() override;
    IntVector2 GetVirtualScreenSize() override;
    void ScreenToClient(int x, int y, int* outX, int* outY) override;
    void ClientToScreen(int x, int y, int* outX, int* outY) override;
    // The file lies under the working folder; an empty name goes back to the arrow.
    void SetCursorFromFile(const std::string& fileName) override;
    std::string GetUserDataPath() override;
    // Puts a full-screen window that has wandered off back at the desktop's origin.
    virtual void EnsureFullscreenWindowAtOrigin();

    // What one window event does (the window procedure); the pump calls it for each event it takes.
    // Nothing happens without a game module or while it is quitting.
    void HandleWindowEvent(const PlatformWindowEvent& event);
    // Keeps the rectangles and the geometry in step with a new client size and fires ScreenResizedEvent.
    // A size without area (a minimised window) changes nothing, so the last valid geometry stays.
    void OnWindowResized(int width, int height);
    // Hands an input event to the input module, or else to the developer shortcuts; true when taken.
    bool ProcessExternalInput(const PlatformWindowEvent& event);
    // The input event (Core/InputEvent.h) that a window event makes; false when it makes none.
    static bool GetInputEventFor(const PlatformWindowEvent& event, int& kind, int& code);

    bool HasFocus() const { return m_hasFocus; }
    bool HasCustomCursor() const { return m_customCursor != nullptr; }

private:
    struct DeveloperShortcut
    {
        int virtualKey;
        void (VornApplicationBasic_SDL::*action)();
    };
    static const DeveloperShortcut DEVELOPER_SHORTCUTS[];

    void CreatePlatformWindow(const IntVector2& size, bool isFullscreen);
    void PopulateClientAndWindowRect(const IntVector2& size, bool isFullscreenStyle);
    void OnWindowMoved(int x, int y);
    void OnActivateApp(bool hasFocus);
    void ShowCursorOverClientArea();
    bool IsGameQuitting() const;
    double GetSecondsSinceStart() const;

    bool HandleDeveloperShortcut(int virtualKey);
    void ToggleEventTracking();
    void ToggleSoundTracking();
    void SlowDownApplicationClock();
    void SpeedUpApplicationClock();
    void ToggleShowFPS();

    std::unique_ptr<PlatformWindow> m_window;
    ScreenRect m_clientRect; // screen coordinates
    ScreenRect m_windowRect; // screen coordinates, frame included
    IntVector2 m_clientOrigin;
    bool m_hasFocus = false;
    std::unique_ptr<PlatformCursor> m_defaultCursor;
    std::unique_ptr<PlatformCursor> m_customCursor; // none until SetCursorFromFile loads one
};

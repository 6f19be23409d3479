#pragma once
// What the rest of the engine asks of the application module: the window and its modes, the window, viewport
// and virtual-screen geometry, the cursor and the user-data folder. The module is reached as the current
// instance of this interface (see VornCollectedClassInterface); the platform class implements it.
//
// The virtual operations keep their order: the module operations first, then the application's own.
#include "Core/Interfaces/VornCollectedClassInterface.h"
#include "Core/Interfaces/VornModuleInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"

#include <string>

// The platform's handle of the window's drawing surface, which the renderer draws into. Only the
// platform layer knows what it is.
class PlatformWindow;

class VornApplicationInterface : public VornModuleInterface,
                                 public VornCollectedClassInterface<VornApplicationInterface>
{
public:
    static constexpr const char* DEFAULT_WINDOW_TITLE = "Unnamed Application - Vorn Game Engine";

    VornApplicationInterface() : VornModuleInterface(""), m_windowTitle(DEFAULT_WINDOW_TITLE)
    {
        RegisterLiveInstance(this);
    }
    ~VornApplicationInterface() override { UnregisterLiveInstance(this); }

    // fullscreen is 1 for a full-screen window.
    virtual void CreateAppWindow(const IntVector2& size, int fullscreen, int iconResourceId) = 0;
    virtual void ToggleFullscreen() = 0;
    virtual void SetFullscreen() = 0;
    virtual void SetWindowed() = 0;
    virtual bool IsWindowed() = 0;
    virtual void SetWindowSize(const Vector2& size) = 0;
    virtual void SetVirtualScreenAspectRatio(float aspectRatio) = 0;
    virtual void SetVirtualScreenSize(const Vector2& size) = 0;

    // The window is not retitled: the title is used when the window is created.
    virtual void SetTitle(const std::string& title) { m_windowTitle = title; }
    virtual const std::string& GetTitle() { return m_windowTitle; }
    // The folder inside the user's application-data folder, ending in a separator (for instance "Quillon/").
    virtual void SetUserDataFolderName(const std::string& folderName) { m_userDataFolderName = folderName; }
    virtual const std::string& GetUserDataFolderName() { return m_userDataFolderName; }

    virtual PlatformWindow* GetDC() = 0;
    virtual IntVector2 GetDesktopSize() = 0;
    virtual IntVector2 GetClientSize() = 0;
    virtual IntVector2 GetViewportSize() = 0;
    virtual IntVector2 GetVirtualScreenSize() = 0;
    virtual AABB2 GetViewportBounds() = 0;
    virtual AABB2 GetVirtualScreenBounds() = 0;
    virtual Vector2 GetVirtualUnitsPerPixel() = 0;
    virtual void ScreenToClient(int x, int y, int* outX, int* outY) = 0;
    virtual void ClientToScreen(int x, int y, int* outX, int* outY) = 0;
    // An empty name goes back to the system's arrow.
    virtual void SetCursorFromFile(const std::string& fileName) = 0;
    // The folder user data lives in, ending in a separator; user-data paths are this text followed by
    // their own.
    virtual std::string GetUserDataPath() = 0;
    virtual void RecomputeWindowProperties() = 0;

protected:
    std::string m_windowTitle;
    std::string m_userDataFolderName;
};

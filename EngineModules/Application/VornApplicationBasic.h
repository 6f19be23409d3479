#pragma once
// The platform-independent half of the application module: the window's geometry (viewport, virtual
// screen), the user base folder from the command line and the console command ToggleFullscreen. The
// platform class adds the window itself.
#include "Application/ApplicationWindowProperties.h"
#include "Core/Events/EventRecipient.h"
#include "Core/Interfaces/VornApplicationInterface.h"

#include <memory>
#include <string>

class NamedProperties;

class VornApplicationBasic : public VornApplicationInterface, public EventRecipient
{
public:
    // Takes the user base folder from the command-line option userBaseDir.
    VornApplicationBasic();
    ~VornApplicationBasic() override;

    // Registers the console command ToggleFullscreen.
    void Startup() override;
    // Describes the window (new properties, recomputed); the platform class also creates it.
    void CreateAppWindow(const IntVector2& size, int fullscreen, int iconResourceId) override;
    void SetWindowSize(const Vector2& size) override;
    void SetVirtualScreenAspectRatio(float aspectRatio) override;
    // The width rounds to whole units; the ratio is width / height (0 for a zero height).
    void SetVirtualScreenSize(const Vector2& size) override;
    AABB2 GetViewportBounds() override;
    AABB2 GetVirtualScreenBounds() override;
    Vector2 GetVirtualUnitsPerPixel() override;
    // The viewport is the largest box of the virtual screen's aspect ratio centred in the client area;
    // the virtual screen is (0, 0) to (virtual width, virtual width / ratio). Without a client area (a
    // minimised window) or with a ratio of 0 nothing can be computed, and the last geometry stays.
    void RecomputeWindowProperties() override;

    // Empty unless the command line gives one; ends in a separator.
    const std::string& GetCustomUserBaseFolder() const { return m_customUserBaseFolder; }

protected:
    // Null until a window is described.
    std::unique_ptr<ApplicationWindowProperties> m_windowProperties;
    std::string m_customUserBaseFolder;

private:
    void OnToggleFullscreenCommand(NamedProperties& args);
};

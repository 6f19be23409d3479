/*
 * Keeps the platform-independent window geometry in one ApplicationWindowProperties object. Each
 * setter changes one input and calls RecomputeWindowProperties, which derives the viewport, the
 * virtual screen and the units per pixel from them. Before a window is described, the setters do
 * nothing and the getters return a zero box and one unit per pixel. The console command
 * ToggleFullscreen reaches the window through the current application instance.
 */
#include "Application/VornApplicationBasic.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Files/UserDataFolder.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Properties/NamedProperties.h"

#include <cmath>

namespace {

bool CanComputeGeometry(const ApplicationWindowProperties& properties)
{
    // A zero ratio would make the virtual height infinite, and an infinite or NaN ratio would make
    // it zero or NaN.
    return properties.m_physicalSize.x > 0 && properties.m_physicalSize.y > 0 &&
           properties.m_virtualAspectRatio != 0.0f && std::isfinite(properties.m_virtualAspectRatio);
}

} // namespace

// The command line's folder, not the member function of the same name.
VornApplicationBasic::VornApplicationBasic() : m_customUserBaseFolder(::GetCustomUserBaseFolder())
{
    // A folder is reported on the console only when one was given.
    if (m_customUserBaseFolder.empty()) {
        return;
    }
    ConsolePrintfColored(ConsoleColors::PROGRESS, "Got custom user base dir from command line: \"%s\"\n",
                         m_customUserBaseFolder.c_str());
}

VornApplicationBasic::~VornApplicationBasic() = default;

void VornApplicationBasic::Startup()
{
    RegisterEvent("ToggleFullscreen", this, &VornApplicationBasic::OnToggleFullscreenCommand,
                  "Toggle between windowed and fullscreen modes", true, false);
}

void VornApplicationBasic::CreateAppWindow(const IntVector2& size, int fullscreen, int /*iconResourceId*/)
{
    // Each call replaces the whole object, so a virtual size or ratio set earlier goes back to the
    // defaults (1024 wide, 1.6).
    m_windowProperties = std::make_unique<ApplicationWindowProperties>(size, fullscreen != 0);
    RecomputeWindowProperties();
}

void VornApplicationBasic::SetWindowSize(const Vector2& size)
{
    if (!m_windowProperties) {
        return;
    }
    // The floats are truncated to whole pixels.
    m_windowProperties->m_physicalSize = IntVector2(static_cast<int>(size.x), static_cast<int>(size.y));
    RecomputeWindowProperties();
}

void VornApplicationBasic::SetVirtualScreenAspectRatio(float aspectRatio)
{
    if (!m_windowProperties) {
        return;
    }
    m_windowProperties->m_virtualAspectRatio = aspectRatio;
    RecomputeWindowProperties();
}

void VornApplicationBasic::SetVirtualScreenSize(const Vector2& size)
{
    if (!m_windowProperties) {
        return;
    }
    m_windowProperties->m_virtualWidth = static_cast<int>(std::floor(size.x + 0.5f));
    // The ratio is stored even when it is zero, but in that case RecomputeWindowProperties keeps
    // the last geometry. Example: (1280, 720) stores a width of 1280 and a ratio of 1.78.
    m_windowProperties->m_virtualAspectRatio = size.y == 0.0f ? 0.0f : size.x / size.y;
    RecomputeWindowProperties();
}

AABB2 VornApplicationBasic::GetViewportBounds()
{
    return m_windowProperties ? m_windowProperties->m_viewportBounds : AABB2::ZERO_TO_ZERO;
}

AABB2 VornApplicationBasic::GetVirtualScreenBounds()
{
    return m_windowProperties ? m_windowProperties->m_virtualScreenBounds : AABB2::ZERO_TO_ZERO;
}

Vector2 VornApplicationBasic::GetVirtualUnitsPerPixel()
{
    return m_windowProperties ? m_windowProperties->m_virtualUnitsPerPixel : Vector2(1.0f, 1.0f);
}

void VornApplicationBasic::RecomputeWindowProperties()
{
    if (!m_windowProperties || !CanComputeGeometry(*m_windowProperties)) {
        return;
    }
    ApplicationWindowProperties& properties = *m_windowProperties;
    Vector2 physicalSize(static_cast<float>(properties.m_physicalSize.x),
                         static_cast<float>(properties.m_physicalSize.y));
    float virtualWidth = static_cast<float>(properties.m_virtualWidth);
    float virtualHeight = virtualWidth / properties.m_virtualAspectRatio;

    properties.m_viewportBounds =
        AABB2(Vector2::ZERO, physicalSize).GetCenteredBoxWithAspect(properties.m_virtualAspectRatio);
    properties.m_virtualScreenBounds = AABB2(0.0f, 0.0f, virtualWidth, virtualHeight);
    Vector2 viewportSize = properties.m_viewportBounds.GetSize();
    // Example: with a 1920x1080 client and the defaults, the virtual screen is 1024x640; if the
    // viewport comes back as 1728x1080, each pixel is about 0.593 units both ways.
    properties.m_virtualUnitsPerPixel = Vector2(virtualWidth / viewportSize.x, virtualHeight / viewportSize.y);
}

void VornApplicationBasic::OnToggleFullscreenCommand(NamedProperties& /*args*/)
{
    // The switch goes through the current application instance rather than through this object;
    // with no live instance the command does nothing.
    if (VornApplicationInterface::GetLiveInstanceCount() > 0) {
        VornApplicationInterface::GetCurrentInstance()->ToggleFullscreen();
    }
}

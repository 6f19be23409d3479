#include "Input/VornInputBasic_SDL.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornApplicationInterface.h"
#include "Core/Math/AABB2.h"
#include "Core/Math/FloatMath.h"
#include "Core/Math/Vector2.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Platform/PlatformCursor.h"
#include "Platform/PlatformVideo.h"
#include "Platform/PlatformWindow.h"

namespace {

constexpr Rgba PROFILE_COLOR{255, 200, 100, 255};
constexpr int PROFILE_BUDGET_MS = 5;
constexpr const char* PROFILE_LABEL = "Input.ProcessInput";

constexpr const char* FOCUS_EVENT = "OnAppChangeFocus";
constexpr const char* FOCUS_PROPERTY = "hasFocus";

// The caption has always been spelt this way.
constexpr const char* DESTROYED_WHILE_STARTED_CAPTION = "VorninputBasic";

} // namespace

VornInputBasic_SDL* VornInputBasic_SDL::s_startedModule = nullptr;
bool VornInputBasic_SDL::s_isSystemCursorShown = true;

VornInputBasic_SDL::VornInputBasic_SDL(std::span<const InputEventConsumer> eventConsumers)
    : m_eventConsumers(eventConsumers.begin(), eventConsumers.end()), m_holdsVideo(PlatformAcquireVideo())
{
    m_mousePosition = ReadPointerPosition();
    m_savedMousePosition = m_mousePosition;
}

// Destruction cannot end the program through a failed check (it would terminate without a word), so a
// module destroyed while started is reported and then released, as Shutdown would have done.
VornInputBasic_SDL::~VornInputBasic_SDL()
{
    if (s_startedModule == this) {
        ReportSystemMessage(Stringf("%s was destroyed while still started: Shutdown() was never called.", MODULE_NAME),
                            DESTROYED_WHILE_STARTED_CAPTION, __FILE_NAME__, __LINE__);
        ReleasePointerAndCursor();
        s_startedModule = nullptr;
    }
    if (m_holdsVideo) {
        PlatformReleaseVideo();
    }
}

// ---- Module operations ----

void VornInputBasic_SDL::Startup()
{
    ConsolePrintf("::: Initialization : %s (starting)\n", MODULE_NAME);
    if (s_startedModule) {
        VORN_ERROR(MODULE_NAME, Stringf("%s was initialized twice.", MODULE_NAME));
    }
    RegisterEvent(FOCUS_EVENT, this, &VornInputBasic_SDL::OnAppChangeFocus);
    s_startedModule = this;
    ConsolePrintf("::: Initialization : %s (finished)\n", MODULE_NAME);
}

void VornInputBasic_SDL::BeginFrame()
{
    if (!m_hasFocus) {
        m_mouseDelta = IntVector2();
        return;
    }
    IntVector2 pointer = ReadPointerPosition();
    m_mouseDelta = pointer - m_mousePosition;
    if (m_isMouseCaptured) {
        // Back to where it is held, so that next frame's delta is next frame's movement alone.
        MovePointerTo(m_mousePosition);
        return;
    }
    m_mousePosition = pointer;
    m_savedMousePosition = pointer;
}

// One empty sample, so the label counts every frame even when no event arrived.
void VornInputBasic_SDL::EndFrame()
{
    ProfilingScope profilingScope(GetProfileIndex());
}

void VornInputBasic_SDL::Shutdown()
{
    ConsolePrintf("::: Shutdown : %s (starting)\n", MODULE_NAME);
    ReleasePointerAndCursor();
    VornEventSystem::GetInstance().UnregisterEventRecipient(this);
    if (s_startedModule == this) {
        s_startedModule = nullptr;
    }
    ConsolePrintf("::: Shutdown : %s (finished)\n", MODULE_NAME);
}

void VornInputBasic_SDL::ReleasePointerAndCursor()
{
    SetSystemCursorShown(!m_isMouseCaptured);
    SetMouseCaptured(false);
}

// ---- Input events and the key table ----

bool VornInputBasic_SDL::ProcessInputEvent(int kind, int code, int /*unused*/)
{
    ProfilingScope profilingScope(GetProfileIndex());
    // Before anyone sees the event, so a consumer asking IsKeyDown already sees the new state.
    UpdateKeyTable(kind, code);
    return RouteInputEvent(kind, code);
}

bool VornInputBasic_SDL::RouteInputEvent(int kind, int code) const
{
    for (InputEventConsumer consumer : m_eventConsumers) {
        if (consumer(kind, code)) {
            return true;
        }
    }
    return false;
}

void VornInputBasic_SDL::UpdateKeyTable(int kind, int code)
{
    // Codes are single bytes; anything else names no key and must not land outside the table.
    if (code < 0 || code >= KEY_COUNT) {
        return;
    }
    if (kind == INPUT_EVENT_KEYDOWN || kind == INPUT_EVENT_KEYREPEAT) {
        m_keyStates[code] = 1;
    } else if (kind == INPUT_EVENT_KEYUP) {
        m_keyStates[code] = 0;
    }
}

bool VornInputBasic_SDL::IsKeyDown(unsigned char virtualKeyCode)
{
    if (virtualKeyCode == ILLEGAL_KEY_CODE) {
        VORN_ERROR(MODULE_NAME, Stringf("%s: Illegal keycode: %d\n", MODULE_NAME, virtualKeyCode));
    }
    return m_keyStates[virtualKeyCode] != 0;
}

// Releases made while another program has the keyboard never arrive here, so every key counts as released
// when the focus goes; a key still held reads down again with its next repeat.
void VornInputBasic_SDL::OnAppChangeFocus(NamedProperties& args)
{
    bool hasFocus = false;
    if (args.Get(FOCUS_PROPERTY, hasFocus) != PROPERTY_FETCH_OK) {
        hasFocus = false;
    }
    m_hasFocus = hasFocus;
    if (!hasFocus) {
        m_keyStates.fill(0);
        return;
    }
    // The first frame with focus measures from here, so it reports no jump.
    m_mousePosition = ReadPointerPosition();
    m_savedMousePosition = m_mousePosition;
}

// ---- The pointer ----

IntVector2 VornInputBasic_SDL::GetMouseDelta()
{
    return m_mouseDelta;
}

void VornInputBasic_SDL::GetMouseClientPosition(int* x, int* y)
{
    GetApplication().ScreenToClient(m_savedMousePosition.x, m_savedMousePosition.y, x, y);
}

void VornInputBasic_SDL::GetMouseVirtualScreenPosition(int* x, int* y)
{
    int clientX = 0;
    int clientY = 0;
    GetMouseClientPosition(&clientX, &clientY);
    VornApplicationInterface& application = GetApplication();
    AABB2 viewport = application.GetViewportBounds();
    Vector2 unitsPerPixel = application.GetVirtualUnitsPerPixel();
    *x = TruncateToInt((static_cast<float>(clientX) - viewport.minX) * unitsPerPixel.x);
    *y = TruncateToInt((static_cast<float>(clientY) - viewport.minY) * unitsPerPixel.y);
}

void VornInputBasic_SDL::SetMouseCaptured(bool captured)
{
    if (captured == m_isMouseCaptured) {
        return;
    }
    if (captured) {
        CapturePointer();
    } else {
        ReleasePointer();
    }
}

void VornInputBasic_SDL::CapturePointer()
{
    m_isMouseCaptured = true;
    m_savedMousePosition = m_mousePosition;
    SetSystemCursorShown(false);
}

// The pointer reappears where it was captured.
void VornInputBasic_SDL::ReleasePointer()
{
    m_isMouseCaptured = false;
    m_mousePosition = m_savedMousePosition;
    MovePointerTo(m_mousePosition);
    SetSystemCursorShown(true);
}

VornApplicationInterface& VornInputBasic_SDL::GetApplication()
{
    VornApplicationInterface* application = VornApplicationInterface::GetCurrentInstance();
    VORN_ASSERT(application != nullptr, MODULE_NAME,
                Stringf("%s: the mouse position needs an application module, and there is none.", MODULE_NAME));
    return *application;
}

// (0, 0) without a display.
IntVector2 VornInputBasic_SDL::ReadPointerPosition()
{
    IntVector2 position;
    PlatformGetGlobalMousePosition(position.x, position.y);
    return position;
}

void VornInputBasic_SDL::MovePointerTo(const IntVector2& screenPosition)
{
    PlatformSetGlobalMousePosition(screenPosition.x, screenPosition.y);
}

void VornInputBasic_SDL::SetSystemCursorShown(bool shown)
{
    if (shown != s_isSystemCursorShown) {
        PlatformSetCursorVisible(shown);
        s_isSystemCursorShown = shown;
    }
}

int VornInputBasic_SDL::GetProfileIndex()
{
    static const int s_profileIndex =
        VornProfilingSystem::GetInstance().GetProfileIndex(PROFILE_COLOR, PROFILE_LABEL, PROFILE_BUDGET_MS);
    return s_profileIndex;
}

/*
 * Runs the application window through the platform layer. It creates and places the window, keeps
 * its client and window rectangles and the client origin in screen pixels, and drains window
 * events each frame within a time budget. BeginFrame hands each polled event to HandleWindowEvent,
 * which turns moves, resizes, focus changes and closes into rectangle updates and engine events.
 * It passes all other events to ProcessExternalInput, where GetInputEventFor builds input events
 * for the input module. Key presses the input module does not take reach the developer shortcuts.
 * OnWindowMoved and OnWindowResized keep the rectangles, the client origin and the window
 * properties in step.
 */
#include "Application/VornApplicationBasic_SDL.h"

#include "Core/Diagnostics/ErrorReporting.h"
#include "Core/Events/VornEventSystem.h"
#include "Core/Files/FileSystemLookup.h"
#include "Core/Files/UserDataFolder.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Interfaces/InputEvent.h"
#include "Core/Interfaces/VornGameInterface.h"
#include "Core/Interfaces/VornInputInterface.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "Core/Time/VornTimeSystem.h"
#include "Core/VornCore.h"
#include "Platform/PlatformCursor.h"
#include "Platform/PlatformFileSystem.h"
#include "Platform/PlatformKeyCodes.h"
#include "Platform/PlatformTime.h"
#include "Platform/PlatformWindow.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Rgba APPLICATION_PROFILE_COLOR{255, 80, 255, 255};
// The number of milliseconds the profiler allows for the message pump and for input handling.
constexpr int APPLICATION_PROFILE_BUDGET_MS = 5;
// Caps a wheel event's notch count at 255, the same range as the key codes, which are masked to
// 0-255 below.
constexpr int MAX_INPUT_CODE = 255;

struct MouseButtonKey
{
    PlatformMouseButton button;
    int virtualKey;
};

// The middle button gives no input event: the window never asked for its messages, and data may rely on
// code 4 never arriving.
constexpr MouseButtonKey MOUSE_BUTTON_KEYS[] = {
    {PLATFORM_MOUSE_BUTTON_LEFT, VIRTUAL_KEY_LEFT_BUTTON},
    {PLATFORM_MOUSE_BUTTON_RIGHT, VIRTUAL_KEY_RIGHT_BUTTON},
};

// A button without an entry returns false and leaves virtualKey as it was, so its events are
// dropped.
bool GetMouseButtonKey(PlatformMouseButton button, int& virtualKey)
{
    for (const MouseButtonKey& entry : MOUSE_BUTTON_KEYS) {
        if (entry.button == button) {
            virtualKey = entry.virtualKey;
            return true;
        }
    }
    return false;
}

// Whole notches turned; a part of a notch turns none but still counts as a turn.
bool GetWheelInputEvent(int wheelDelta, int& kind, int& code)
{
    if (wheelDelta == 0) {
        return false;
    }
    kind = wheelDelta > 0 ? INPUT_EVENT_MOUSEWHEELUP : INPUT_EVENT_MOUSEWHEELDOWN;
    // Example: a turn of three notches down gives MOUSEWHEELDOWN with code 3; a very large turn
    // still gives at most 255.
    code = std::min(std::abs(wheelDelta) / PlatformWindow::WHEEL_DELTA_PER_NOTCH, MAX_INPUT_CODE);
    return true;
}

bool IsAltEnter(const PlatformWindowEvent& event)
{
    // Auto-repeats are key-down events too, so holding Alt+Enter announces the wish again with
    // each repeat.
    return event.type == PLATFORM_WINDOW_EVENT_KEY_DOWN && event.isAltDown && event.virtualKey == VIRTUAL_KEY_RETURN;
}

void FireEventWithoutArguments(const char* eventName)
{
    VornEventSystem::GetInstance().FireEventWithCopy(eventName, EmptyNamedProperties);
}

// The floats of a size truncated toward zero.
IntVector2 TruncateSize(const Vector2& size)
{
    return IntVector2(static_cast<int>(size.x), static_cast<int>(size.y));
}

float GetRatio(int width, int height)
{
    // A zero height gives 0 instead of dividing, so OldRatio is 0 for an empty client rectangle.
    return height == 0 ? 0.0f : static_cast<float>(width) / static_cast<float>(height);
}

} // namespace

// HandleDeveloperShortcut searches this table in order and runs the first entry whose key matches
// the pressed key's code.
const VornApplicationBasic_SDL::DeveloperShortcut VornApplicationBasic_SDL::DEVELOPER_SHORTCUTS[] = {
    {VIRTUAL_KEY_F6, &VornApplicationBasic_SDL::ToggleEventTracking},
    {VIRTUAL_KEY_F7, &VornApplicationBasic_SDL::ToggleSoundTracking},
    {VIRTUAL_KEY_F9, &VornApplicationBasic_SDL::SlowDownApplicationClock},
    {VIRTUAL_KEY_F10, &VornApplicationBasic_SDL::SpeedUpApplicationClock},
    {VIRTUAL_KEY_F11, &VornApplicationBasic_SDL::ToggleShowFPS},
};

VornApplicationBasic_SDL::VornApplicationBasic_SDL() = default;

VornApplicationBasic_SDL::~VornApplicationBasic_SDL() = default;

// ---- Window creation ----

void VornApplicationBasic_SDL::CreateAppWindow(const IntVector2& size, int fullscreen, int iconResourceId)
{
    // The base class goes first, so the new window properties exist before anything reads them.
    VornApplicationBasic::CreateAppWindow(size, fullscreen, iconResourceId);
    bool isFullscreen = fullscreen != 0;
    // The old window is destroyed before the new one is created, so two windows never exist at
    // once; the custom cursor is dropped before the window.
    m_customCursor.reset();
    m_window.reset();
    // m_window is null here, so no frame borders are read. The rectangles must be computed before
    // CreatePlatformWindow, which takes its position from m_clientRect.
    PopulateClientAndWindowRect(size, isFullscreen);
    CreatePlatformWindow(size, isFullscreen);
    m_window->ShowAndFocus();
    // Without an arrow of our own the window shows the system's default cursor, which is the arrow too.
    std::string cursorError;
    m_defaultCursor = PlatformCursor::CreateArrow(cursorError);
}

void VornApplicationBasic_SDL::CreatePlatformWindow(const IntVector2& size, bool isFullscreen)
{
    PlatformWindowDescription description;
    description.title = m_windowTitle;
    description.x = m_clientRect.left;
    description.y = m_clientRect.top;
    description.width = size.x;
    description.height = size.y;
    description.isFullscreen = isFullscreen;
    std::string errorText;
    // On failure m_window stays null, and the error gives the size, the mode and the platform's
    // text.
    m_window = PlatformWindow::Create(description, errorText);
    if (!m_window) {
        VORN_ERROR("VornApplicationBasic_SDL",
                   Stringf("Could not create the application window (%d x %d, %s): %s", size.x, size.y,
                           isFullscreen ? "full screen" : "windowed", errorText.c_str()));
    }
}

void VornApplicationBasic_SDL::PopulateClientAndWindowRect(const IntVector2& size, bool isFullscreenStyle)
{
    IntVector2 desktopSize = GetDesktopSize();
    ScreenRect desktop{0, 0, desktopSize.x, desktopSize.y};
    FrameBorders borders;
    // Borders are read only from an existing window in windowed style; otherwise FrameBorders
    // stays as it was constructed.
    if (m_window && !isFullscreenStyle) {
        m_window->GetFrameBorders(borders.top, borders.left, borders.bottom, borders.right);
    }
    WindowRects rects = ComputeCenteredWindowRects(desktop, size.x, size.y, borders);
    m_clientRect = rects.client;
    m_windowRect = rects.window;
    // The client origin mirrors the client rectangle's top-left corner; OnWindowMoved and the
    // screen/client conversions measure from it.
    m_clientOrigin = IntVector2(m_clientRect.left, m_clientRect.top);
}

// ---- Modes ----

void VornApplicationBasic_SDL::ToggleFullscreen()
{
    // Without window properties IsWindowed is true, so the call goes to SetFullscreen, which then
    // returns at once.
    if (!IsWindowed()) {
        ConsolePrintf("VornApplicationBasic_SDL::ToggleFullscreen : about to call SetWindowed\n");
        SetWindowed();
        ConsolePrintf("VornApplicationBasic_SDL::ToggleFullscreen : done calling SetWindowed\n");
        return;
    }
    ConsolePrintf("VornApplicationBasic_SDL::ToggleFullscreen : about to call SetFullscreen\n");
    SetFullscreen();
    ConsolePrintf("VornApplicationBasic_SDL::ToggleFullscreen : done calling SetFullscreen\n");
}

void VornApplicationBasic_SDL::SetFullscreen()
{
    if (!m_windowProperties) {
        return;
    }
    ApplicationWindowProperties& properties = *m_windowProperties;
    IntVector2 desktopSize = GetDesktopSize();
    ConsolePrintf("VornApplicationBasic_SDL::SetFullscreen : called\n");
    // The size from before the switch is saved first, and the client size then becomes the whole
    // desktop.
    properties.m_lastPhysicalSize = properties.m_physicalSize;
    properties.m_physicalSize = desktopSize;
    ConsolePrintf("VornApplicationBasic_SDL::SetFullscreen : last physical size was (%d,%d); new physical size "
                  "(native res) is (%d,%d)\n",
                  properties.m_lastPhysicalSize.x, properties.m_lastPhysicalSize.y, desktopSize.x, desktopSize.y);

    // The platform sets the borderless style, the position and the size in one call; the lines of the
    // second round stay so that the console tells the switch as it always has.
    ConsolePrintf("VornApplicationBasic_SDL::SetFullscreen : setting windows style flags\n");
    ConsolePrintf("VornApplicationBasic_SDL::SetFullscreen : calling SetWindowPos (1st time) with mins=(0,0) and "
                  "size=(%d,%d)\n",
                  desktopSize.x, desktopSize.y);
    // Without a window, only the recorded state changes.
    if (m_window) {
        m_window->SetFullscreenDesktop();
    }
    properties.m_isFullscreen = true;
    ConsolePrintf("VornApplicationBasic_SDL::SetFullscreen : setting windows style flags AGAIN\n");
    ConsolePrintf("VornApplicationBasic_SDL::SetFullscreen : calling SetWindowPos (2nd time) with mins=(0,0) and "
                  "size=(%d,%d)\n",
                  desktopSize.x, desktopSize.y);

    ConsolePrintf("VornApplicationBasic_SDL::SetFullscreen : calling OnWindowResized size=(%d,%d)\n", desktopSize.x,
                  desktopSize.y);
    // The resize is applied here directly: the rectangles grow by the size change,
    // ScreenResizedEvent fires, the renderer gets the desktop size and the geometry is recomputed.
    OnWindowResized(desktopSize.x, desktopSize.y);
    DebugPrintf("nativeRes = (%d, %d); m_physicalSize = (%d, %d)\n", desktopSize.x, desktopSize.y,
                properties.m_physicalSize.x, properties.m_physicalSize.y);
}

void VornApplicationBasic_SDL::SetWindowed()
{
    if (!m_windowProperties) {
        return;
    }
    ApplicationWindowProperties& properties = *m_windowProperties;
    IntVector2 desktopSize = GetDesktopSize();
    ConsolePrintf("VornApplicationBasic_SDL::SetWindowed : called\n");
    // Example: a desktop less the margin of 1720x880 is wider than 16:10, so it becomes 880 * 16 /
    // 10 = 1408 by 880.
    properties.m_physicalSize =
        FitSizeTo16By10(desktopSize - IntVector2(WINDOWED_DESKTOP_MARGIN, WINDOWED_DESKTOP_MARGIN));

    ConsolePrintf("VornApplicationBasic_SDL::SetWindowed : setting windows style flags\n");
    // Passed as windowed style, so the frame borders of the current window are read and taken into
    // the rectangles.
    PopulateClientAndWindowRect(properties.m_physicalSize, false);
    ConsolePrintf("VornApplicationBasic_SDL::SetWindowed : PopulateClientAndWindowRect called with physical size "
                  "(%d,%d)\n",
                  properties.m_physicalSize.x, properties.m_physicalSize.y);
    ConsolePrintf("VornApplicationBasic_SDL::SetWindowed : WindowRect is now mins=(%d,%d), size=(%d,%d); ClientRect "
                  "is now mins=(%d,%d), size=(%d,%d)\n",
                  m_windowRect.left, m_windowRect.top, m_windowRect.GetWidth(), m_windowRect.GetHeight(),
                  m_clientRect.left, m_clientRect.top, m_clientRect.GetWidth(), m_clientRect.GetHeight());

    // Centres the frame on the desktop, with halves rounding up. Example: a 1920-wide desktop and
    // a 1424-wide frame give x = 248.
    int x = static_cast<int>(std::floor((desktopSize.x - m_windowRect.GetWidth()) / 2.0f + 0.5f));
    int y = static_cast<int>(std::floor((desktopSize.y - m_windowRect.GetHeight()) / 2.0f + 0.5f));
    ConsolePrintf("VornApplicationBasic_SDL::SetWindowed : about to call SetWindowPos with mins=(%d,%d), "
                  "size=(%d,%d)\n",
                  x, y, m_windowRect.GetWidth(), m_windowRect.GetHeight());
    // The platform places the client area, inside the frame.
    if (m_window) {
        // The client position is the frame's position plus the border thickness on the left and at
        // the top.
        m_window->SetWindowed(x + (m_clientRect.left - m_windowRect.left), y + (m_clientRect.top - m_windowRect.top),
                              properties.m_physicalSize.x, properties.m_physicalSize.y);
    }
    properties.m_isFullscreen = false;
    // The new size arrives as a resize event, which calls OnWindowResized.
    ConsolePrintf("VornApplicationBasic_SDL::SetWindowed : about to call OnWindowResized with physicalSize=(%d,%d)\n",
                  properties.m_physicalSize.x, properties.m_physicalSize.y);
}

bool VornApplicationBasic_SDL::IsWindowed()
{
    return !m_windowProperties || !m_windowProperties->m_isFullscreen;
}

void VornApplicationBasic_SDL::EnsureFullscreenWindowAtOrigin()
{
    // Called after every message pump. A minimised full-screen window, as after losing focus, is
    // left where it is.
    if (IsWindowed() || !m_window || m_window->IsMinimized()) {
        return;
    }
    int x = 0;
    int y = 0;
    m_window->GetOffsetFromDisplayOrigin(x, y);
    // Only an offset from the display origin triggers a repair, so a window that is already in
    // place costs one query per frame.
    if (x == 0 && y == 0) {
        return;
    }
    IntVector2 size = m_windowProperties->m_physicalSize;
    ConsolePrintf("Fullscreen window was NOT at 0,0 (position was %d,%d); repositioning to mins=(0,0), "
                  "size=(%d,%d)\n",
                  x, y, size.x, size.y);
    m_window->ShowAndFocus();
    // The window is shown and focused, and then full screen is applied again to put it back at the
    // origin.
    m_window->ReapplyFullscreen();
}

// ---- Geometry ----

PlatformWindow* VornApplicationBasic_SDL::GetDC()
{
    // A non-owning pointer; it is null before the first CreateAppWindow and after a failed
    // creation.
    return m_window.get();
}

IntVector2 VornApplicationBasic_SDL::GetDesktopSize()
{
    IntVector2 size;
    PlatformGetDesktopSize(size.x, size.y);
    return size;
}

IntVector2 VornApplicationBasic_SDL::GetClientSize()
{
    // Taken from the client rectangle, which the zero-sized resizes of minimising leave unchanged.
    return IntVector2(m_clientRect.GetWidth(), m_clientRect.GetHeight());
}

IntVector2 VornApplicationBasic_SDL::GetViewportSize()
{
    // Example: a viewport of 1728.6 by 1080 gives 1728 by 1080.
    return TruncateSize(GetViewportBounds().GetSize());
}

IntVector2 VornApplicationBasic_SDL::GetVirtualScreenSize()
{
    return TruncateSize(GetVirtualScreenBounds().GetSize());
}

// Both conversions use m_clientOrigin. Example: with the client at (100, 50), screen point (300,
// 200) becomes client point (200, 150), and ClientToScreen reverses it.
void VornApplicationBasic_SDL::ScreenToClient(int x, int y, int* outX, int* outY)
{
    *outX = x - m_clientOrigin.x;
    *outY = y - m_clientOrigin.y;
}

void VornApplicationBasic_SDL::ClientToScreen(int x, int y, int* outX, int* outY)
{
    *outX = x + m_clientOrigin.x;
    *outY = y + m_clientOrigin.y;
}

// ---- Cursor and user data ----

void VornApplicationBasic_SDL::SetCursorFromFile(const std::string& fileName)
{
    // The previous custom cursor is dropped first, so an empty name or a failed load leaves the
    // default arrow in use.
    m_customCursor.reset();
    if (fileName.empty()) {
        return;
    }
    // The name is taken relative to the current directory. A separator is added only when the name
    // does not start with one, so "c/a.cur" and "/c/a.cur" give the same path.
    bool hasSeparator = fileName.front() == '/' || fileName.front() == '\\';
    std::string filePath = ResolveFileSystemPath(PlatformGetCurrentDirectory() + (hasSeparator ? "" : "/") + fileName);
    std::string errorText;
    m_customCursor = PlatformCursor::LoadFromFile(filePath, errorText);
    if (!m_customCursor) {
        ConsolePrintfColored(ConsoleColors::WARNING, "WARNING: could not load the cursor \"%s\": %s\n",
                             filePath.c_str(), errorText.c_str());
    }
}

std::string VornApplicationBasic_SDL::GetUserDataPath()
{
    // The command-line folder is empty when none was given; ChooseUserDataPath chooses between it
    // and the platform folder.
    return ChooseUserDataPath(m_customUserBaseFolder, PlatformGetApplicationDataFolder(), m_userDataFolderName);
}

// ---- Message pump ----

void VornApplicationBasic_SDL::BeginFrame()
{
    // The profile index is looked up once, on the first call.
    static const int s_profileIndex = VornProfilingSystem::GetInstance().GetProfileIndex(
        APPLICATION_PROFILE_COLOR, "App.MessagePump", APPLICATION_PROFILE_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);

    // Events are drained until the queue is empty, the window is missing or
    // MESSAGE_PUMP_BUDGET_SECONDS have passed since the start; any events left over wait for the
    // next frame.
    double startSeconds = GetSecondsSinceStart();
    PlatformWindowEvent event;
    // When the game is quitting, the loop ends without the full-screen repair and without the
    // cursor update.
    while (!IsGameQuitting()) {
        bool isWithinBudget = GetSecondsSinceStart() - startSeconds < MESSAGE_PUMP_BUDGET_SECONDS;
        if (isWithinBudget && m_window && m_window->PollEvent(event)) {
            HandleWindowEvent(event);
            continue;
        }
        EnsureFullscreenWindowAtOrigin();
        ShowCursorOverClientArea();
        break;
    }
}

void VornApplicationBasic_SDL::ShowCursorOverClientArea()
{
    int x = 0;
    int y = 0;
    if (!m_window || !PlatformGetGlobalMousePosition(x, y)) {
        return;
    }
    // CURSOR_EDGE_MARGIN shrinks the client area on every side, in screen pixels like the mouse
    // position. Outside that area the cursor is left as it is.
    bool isInside = x >= m_clientRect.left + CURSOR_EDGE_MARGIN && x <= m_clientRect.right - CURSOR_EDGE_MARGIN &&
                    y >= m_clientRect.top + CURSOR_EDGE_MARGIN && y <= m_clientRect.bottom - CURSOR_EDGE_MARGIN;
    if (isInside) {
        m_window->SetCursor(m_customCursor ? m_customCursor.get() : m_defaultCursor.get());
    }
}

bool VornApplicationBasic_SDL::IsGameQuitting() const
{
    // A missing game counts as not quitting, so the pump still polls before the game exists.
    VornGameInterface* game = VornGameInterface::GetInstance();
    return game && game->IsQuitting();
}

double VornApplicationBasic_SDL::GetSecondsSinceStart() const
{
    if (VornCore* core = VornCore::GetInstance()) {
        return core->GetTimeSystem().GetSecondsSinceStart();
    }
    // Without the core the raw counter is used. Its zero point differs, but BeginFrame only
    // subtracts two readings.
    return static_cast<double>(PlatformGetPerformanceCounter()) /
           static_cast<double>(PlatformGetPerformanceFrequency());
}

// ---- Window procedure ----

void VornApplicationBasic_SDL::HandleWindowEvent(const PlatformWindowEvent& event)
{
    // The window belongs to the game module: before it exists and once it quits, events go nowhere.
    VornGameInterface* game = VornGameInterface::GetInstance();
    if (!game || game->IsQuitting()) {
        return;
    }
    switch (event.type) {
    case PLATFORM_WINDOW_EVENT_MOVED:
        OnWindowMoved(event.x, event.y);
        break;
    case PLATFORM_WINDOW_EVENT_RESIZED:
        OnWindowResized(event.x, event.y);
        break;
    case PLATFORM_WINDOW_EVENT_MINIMIZED:
        OnWindowResized(0, 0); // a minimised window has no client area
        break;
    case PLATFORM_WINDOW_EVENT_RESTORED: {
        // The restored size is read back from the window. With no window it stays 0 by 0, which
        // OnWindowResized ignores.
        int width = 0;
        int height = 0;
        if (m_window) {
            m_window->GetClientSize(width, height);
        }
        OnWindowResized(width, height);
        break;
    }
    case PLATFORM_WINDOW_EVENT_CLOSE:
    case PLATFORM_WINDOW_EVENT_QUIT:
        // Closing and quitting only ask for the quit through the event; nothing is torn down here.
        FireEventWithoutArguments("QuitGameEvent");
        break;
    case PLATFORM_WINDOW_EVENT_FOCUS_GAINED:
    case PLATFORM_WINDOW_EVENT_FOCUS_LOST:
        OnActivateApp(event.type == PLATFORM_WINDOW_EVENT_FOCUS_GAINED);
        break;
    case PLATFORM_WINDOW_EVENT_MOUSE_MOVE:
        break; // the input module reads the pointer itself, once a frame
    default:
        // Without focus, input events are dropped, but Alt+Enter is still announced below.
        if (m_hasFocus) {
            ProcessExternalInput(event);
        }
        // Alt+Enter only announces the wish; the console command ToggleFullscreen is what switches.
        if (IsAltEnter(event)) {
            FireEventWithoutArguments("ToggleFullscreenEvent");
        }
        break;
    }
}

void VornApplicationBasic_SDL::OnWindowMoved(int x, int y)
{
    // The event's position becomes the new client origin, and both rectangles move by the same
    // amount, so their sizes stay the same. Example: an origin at (100, 100) moved to (150, 80)
    // shifts them by (50, -20).
    int dx = x - m_clientOrigin.x;
    int dy = y - m_clientOrigin.y;
    m_clientRect.Move(dx, dy);
    m_windowRect.Move(dx, dy);
    m_clientOrigin = IntVector2(x, y);
}

void VornApplicationBasic_SDL::OnWindowResized(int width, int height)
{
    // The ratios and the units per pixel would divide by zero; everybody keeps the last valid geometry.
    if (width <= 0 || height <= 0) {
        return;
    }
    // The left and top edges stay where they are, so the rectangles grow or shrink to the right
    // and bottom. Example: going from 1280x800 to 1440x900 gives deltas of 160 and 100.
    int oldWidth = m_clientRect.GetWidth();
    int oldHeight = m_clientRect.GetHeight();
    int deltaX = width - oldWidth;
    int deltaY = height - oldHeight;
    m_clientRect.right += deltaX;
    m_clientRect.bottom += deltaY;
    m_windowRect.right += deltaX;
    m_windowRect.bottom += deltaY;
    if (m_windowProperties) {
        m_windowProperties->m_physicalSize = IntVector2(width, height);
    }

    NamedProperties args;
    args.Set("OldWidth", oldWidth);
    args.Set("OldHeight", oldHeight);
    args.Set("OldRatio", GetRatio(oldWidth, oldHeight));
    args.Set("Width", width);
    args.Set("Height", height);
    args.Set("Ratio", GetRatio(width, height));
    args.Set("DeltaX", deltaX);
    args.Set("DeltaY", deltaY);
    // Handlers receive the old and new sizes, their ratios (0 for a zero height) and the deltas.
    VornEventSystem::GetInstance().FireEvent("ScreenResizedEvent", args);

    // Handlers of the event still see the old viewport and virtual screen.
    if (VornRendererInterface* renderer = VornCollectedClassInterface<VornRendererInterface>::GetCurrentInstance()) {
        // The renderer, when there is one, gets the full client size, not the letterboxed
        // viewport.
        renderer->SetViewportSize(IntVector2(width, height));
    }
    RecomputeWindowProperties();
}

void VornApplicationBasic_SDL::OnActivateApp(bool hasFocus)
{
    m_hasFocus = hasFocus;
    // A full-screen window is minimised when focus leaves and restored when it returns; a windowed
    // one is left alone. The MINIMIZED event's 0 by 0 resize is ignored by OnWindowResized.
    if (!IsWindowed() && m_window) {
        if (hasFocus) {
            m_window->Restore();
        } else {
            m_window->Minimize();
        }
    }
    NamedProperties args;
    args.Set("hasFocus", hasFocus);
    // Fired on both gain and loss of focus, after m_hasFocus has changed.
    VornEventSystem::GetInstance().FireEvent("OnAppChangeFocus", args);
}

// ---- Input ----

bool VornApplicationBasic_SDL::GetInputEventFor(const PlatformWindowEvent& event, int& kind, int& code)
{
    switch (event.type) {
    case PLATFORM_WINDOW_EVENT_KEY_DOWN:
        kind = event.isRepeat ? INPUT_EVENT_KEYREPEAT : INPUT_EVENT_KEYDOWN;
        // Key codes keep only their low eight bits. Example: 0x1A5 arrives as 0xA5.
        code = event.virtualKey & 0xFF;
        return true;
    case PLATFORM_WINDOW_EVENT_KEY_UP:
        kind = INPUT_EVENT_KEYUP;
        code = event.virtualKey & 0xFF;
        return true;
    case PLATFORM_WINDOW_EVENT_CHARACTER:
        kind = INPUT_EVENT_CHAR;
        code = event.character;
        return true;
    case PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_DOWN:
    case PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_UP:
        // Mouse buttons become presses of their button keys, so the input module handles them as
        // keys.
        kind = event.type == PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_DOWN ? INPUT_EVENT_KEYDOWN : INPUT_EVENT_KEYUP;
        return GetMouseButtonKey(event.button, code);
    case PLATFORM_WINDOW_EVENT_MOUSE_WHEEL:
        return GetWheelInputEvent(event.wheelDelta, kind, code);
    case PLATFORM_WINDOW_EVENT_MOUSE_MOVE:
        kind = INPUT_EVENT_MOUSEMOVE;
        code = 0;
        return true;
    default:
        return false;
    }
}

bool VornApplicationBasic_SDL::ProcessExternalInput(const PlatformWindowEvent& event)
{
    static const int s_profileIndex = VornProfilingSystem::GetInstance().GetProfileIndex(
        APPLICATION_PROFILE_COLOR, "App.ExternalInput", APPLICATION_PROFILE_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);

    int kind = INPUT_EVENT_NONE;
    int code = 0;
    // Events with no input form are not consumed.
    if (!GetInputEventFor(event, kind, code)) {
        return false;
    }
    // The input module gets the first chance at the event; true means it took it.
    if (VornInputInterface::GetLiveInstanceCount() > 0 &&
        VornInputInterface::GetCurrentInstance()->ProcessInputEvent(kind, code, 0)) {
        return true;
    }
    // Key presses that nobody took reach the developer shortcuts; repeats never do.
    if (VornCore::AreDeveloperFeaturesOn() && kind == INPUT_EVENT_KEYDOWN) {
        return HandleDeveloperShortcut(code);
    }
    return false;
}

bool VornApplicationBasic_SDL::HandleDeveloperShortcut(int virtualKey)
{
    // The code compared here is the masked key code. A key with no shortcut is not consumed.
    for (const DeveloperShortcut& shortcut : DEVELOPER_SHORTCUTS) {
        if (shortcut.virtualKey == virtualKey) {
            (this->*shortcut.action)();
            return true;
        }
    }
    return false;
}

void VornApplicationBasic_SDL::ToggleEventTracking()
{
    VornEventSystem& eventSystem = VornEventSystem::GetInstance();
    // Turns tracking on for all events when it is off, and turns it off with an empty substring
    // when it is on.
    eventSystem.SetEventTrackingSubstring(eventSystem.IsEventTrackingEnabled() ? "" : "all");
}

void VornApplicationBasic_SDL::ToggleSoundTracking()
{
    // Only the event is fired; whatever listens to ToggleSoundTracking does the work.
    FireEventWithoutArguments("ToggleSoundTracking");
}

void VornApplicationBasic_SDL::SlowDownApplicationClock()
{
    if (VornCore* core = VornCore::GetInstance()) {
        // Without the core the key is still consumed, but nothing changes.
        core->GetTimeSystem().SlowDownApplicationClock();
    }
}

void VornApplicationBasic_SDL::SpeedUpApplicationClock()
{
    if (VornCore* core = VornCore::GetInstance()) {
        core->GetTimeSystem().SpeedUpApplicationClock();
    }
}

void VornApplicationBasic_SDL::ToggleShowFPS()
{
    VornCore* core = VornCore::GetInstance();
    if (!core) {
        return;
    }
    NamedProperties& engineVariables = core->GetProperties();
    bool showFPS = false;
    // showFPS starts as false, so the variable ends as true unless Get reads a true value.
    engineVariables.Get("ShowFPS", showFPS);
    engineVariables.Set("ShowFPS", !showFPS);
}

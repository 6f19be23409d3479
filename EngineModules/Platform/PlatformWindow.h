#pragma once
// The program's top-level window with its OpenGL context (compatibility profile, double-buffered, with a
// stencil buffer for clipping), full-screen and windowed modes, and the window's events in a form of our
// own: keys arrive as virtual-key numbers (PlatformKeyCodes.h), typed text as single characters, sizes and
// positions in pixels of the client area (the drawable part inside the frame).
//
// Full screen never outlives the window: closing the window gives the desktop its mode back, and so does
// the program's exit for a window that is still open (PlatformCloseAllWindows).
#include <deque>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;
class PlatformCursor;

enum PlatformWindowEventType
{
    PLATFORM_WINDOW_EVENT_NONE,
    PLATFORM_WINDOW_EVENT_QUIT,    // the program is asked to end (the last window closed, an interrupt signal)
    PLATFORM_WINDOW_EVENT_CLOSE,   // the user asks to close the window
    PLATFORM_WINDOW_EVENT_MOVED,   // x, y: the client area's new screen position
    PLATFORM_WINDOW_EVENT_RESIZED, // x, y: the client area's new width and height
    PLATFORM_WINDOW_EVENT_MINIMIZED,
    PLATFORM_WINDOW_EVENT_RESTORED,
    PLATFORM_WINDOW_EVENT_FOCUS_GAINED,
    PLATFORM_WINDOW_EVENT_FOCUS_LOST,
    PLATFORM_WINDOW_EVENT_KEY_DOWN, // virtualKey, isRepeat, isAltDown
    PLATFORM_WINDOW_EVENT_KEY_UP,   // virtualKey, isAltDown
    PLATFORM_WINDOW_EVENT_CHARACTER,
    PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_DOWN,
    PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_UP,
    PLATFORM_WINDOW_EVENT_MOUSE_WHEEL,
    PLATFORM_WINDOW_EVENT_MOUSE_MOVE
};

enum PlatformMouseButton
{
    PLATFORM_MOUSE_BUTTON_LEFT,
    PLATFORM_MOUSE_BUTTON_RIGHT,
    PLATFORM_MOUSE_BUTTON_MIDDLE,
    PLATFORM_MOUSE_BUTTON_OTHER
};

struct PlatformWindowEvent
{
    PlatformWindowEventType type = PLATFORM_WINDOW_EVENT_NONE;
    int x = 0;
    int y = 0;
    int virtualKey = 0;
    bool isRepeat = false; // a key held down, repeating
    bool isAltDown = false;
    // CHARACTER: one character of typed text in Latin-1. Enter, Tab, Backspace and Escape type their
    // control characters (13, 9, 8, 27), as they do for the programs the data was written for.
    unsigned char character = 0;
    PlatformMouseButton button = PLATFORM_MOUSE_BUTTON_LEFT;
    // MOUSE_WHEEL: 120 per notch, positive when the wheel turns away from the user.
    int wheelDelta = 0;
};

struct PlatformWindowDescription
{
    std::string title;
    // The client area's screen position and size. A full-screen window ignores the position and switches
    // the display to the mode closest to the size.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool isFullscreen = false;
};

class PlatformWindow
{
public:
    static constexpr int WHEEL_DELTA_PER_NOTCH = 120;

    // Creates the window and its OpenGL context, current on this thread, but does not show the window.
    // Null, with the system's reason in errorText, when there is no display or no suitable OpenGL.
    static std::unique_ptr<PlatformWindow> Create(const PlatformWindowDescription& description, std::string& errorText);
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;
    ~PlatformWindow();

    // Leaves full screen (the desktop gets its mode back) and destroys the context and the window. Every
    // other operation does nothing afterwards.
    void Close();
    bool IsOpen() const { return m_window != nullptr; }

    // Shows the window, brings it to the front and gives it the keyboard focus.
    void ShowAndFocus();
    // Borderless over the whole desktop at the desktop's own resolution.
    void SetFullscreenDesktop();
    // Leaves full screen and places the client area.
    void SetWindowed(int x, int y, int width, int height);
    void SetClientSize(int width, int height);
    // Full screen again, in the same kind, which puts a full-screen window back over its display.
    void ReapplyFullscreen();
    void Minimize();
    void Restore();
    bool IsFullscreen() const;
    bool IsMinimized() const;

    void GetClientPosition(int& x, int& y) const;
    // The client area's position relative to the top-left corner of the display the window is on.
    void GetOffsetFromDisplayOrigin(int& x, int& y) const;
    void GetClientSize(int& width, int& height) const;
    // The frame the window manager draws around the client area; 0 where it cannot tell (before the
    // window is shown, without a window manager).
    void GetFrameBorders(int& top, int& left, int& bottom, int& right) const;
    // The pointer's position on the desktop as the window system knows it now, asked through this window's
    // connection to it; false where the window system cannot be asked so (it is not X11).
    bool QueryPointerPosition(int& x, int& y) const;

    void MakeContextCurrent();
    void SwapBuffers();

    // Takes the next event of this window; false when none is waiting.
    bool PollEvent(PlatformWindowEvent& event);

    // The cursor shown over the window; null for the system's arrow. The cursor must stay alive while it
    // is shown.
    void SetCursor(const PlatformCursor* cursor);

    // Test hooks: queue the system event that a user's action would queue, so tests drive the window
    // through the same translation as real input. Keys are USB HID usages (SDL scancodes).
    void PushKeyForTest(int scancode, bool isPressed, bool isRepeat, bool isAltDown);
    void PushTextForTest(const std::string& utf8Text);
    void PushMouseButtonForTest(PlatformMouseButton button, bool isPressed);
    void PushMouseWheelForTest(float notches);
    // MOVED and RESIZED take x and y; CLOSE, MINIMIZED, RESTORED and the focus events ignore them. QUIT
    // queues the program-wide quit event.
    void PushWindowEventForTest(PlatformWindowEventType type, int x = 0, int y = 0);

private:
    // A lost connection to the window system ends the program at once, with a line on standard error.
    void EndAtOnceWhenTheDisplayIsLost() const;
    PlatformWindow() = default;

    bool IsEventForThisWindow(const SDL_Event& event) const;
    void TranslateEvent(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_WindowEvent& event);
    void TranslateKeyEvent(const SDL_KeyboardEvent& event);
    void TranslateText(const char* utf8Text);
    void QueueEvent(PlatformWindowEventType type, int x = 0, int y = 0);

    SDL_Window* m_window = nullptr;
    void* m_glContext = nullptr;
    std::deque<PlatformWindowEvent> m_pendingEvents;
};

// The desktop's own resolution (of the first display); false without a display.
bool PlatformGetDesktopSize(int& width, int& height);
// The pointer's position on the desktop, however it got there; false without a display.
bool PlatformGetGlobalMousePosition(int& x, int& y);
// Moves the pointer to a position on the desktop, as the user would; does nothing without a display.
void PlatformSetGlobalMousePosition(int x, int y);
// Closes every window still open, which takes each out of full screen. Runs by itself at the program's
// exit, so that a program that ends without destroying its window still gives the desktop its mode back.
void PlatformCloseAllWindows();

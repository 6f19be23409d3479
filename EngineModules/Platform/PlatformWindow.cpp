/*
 * Wraps an SDL window and its OpenGL context, and turns the SDL event queue into the engine's
 * window events. Create takes one reference on the shared video subsystem, records the window in a
 * process-wide list, sets the OpenGL attributes and creates a hidden window and then its context;
 * the destructor gives both back. PollEvent pulls SDL events, keeps those meant for this window
 * and translates them into a queue of pending events. One SDL event can yield several engine
 * events, such as a key press followed by its control character. The test helpers push made-up SDL
 * events, so they take the same filtering and translation path as real input.
 */
#include "Platform/PlatformWindow.h"

#include "Platform/PlatformCursor.h"
#include "Platform/PlatformKeyCodes.h"
#include "Platform/PlatformVideo.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Every window still open, so the exit can take them out of full screen. Never destroyed: the exit
// handler may run after static destruction.
std::vector<PlatformWindow*>& GetOpenWindows()
{
    // Created on first use, so a window made from another static initialiser still finds the list.
    static std::vector<PlatformWindow*>* openWindows = new std::vector<PlatformWindow*>;
    return *openWindows;
}

void RegisterExitHandlerOnce()
{
    // The flag keeps std::atexit from queuing PlatformCloseAllWindows again for every later
    // window.
    static bool isRegistered = false;
    if (!isRegistered) {
        std::atexit(PlatformCloseAllWindows);
        isRegistered = true;
    }
}

// What the renderer needs: 24-bit colour, a depth buffer, a stencil buffer for its clipping, double
// buffering, and the fixed-function calls of the compatibility profile beside its shaders.
void SetOpenGLAttributes()
{
    // Resetting first keeps attributes set by earlier calls from carrying over into this window's
    // context.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

struct WindowEventTranslation
{
    SDL_WindowEventID sdlEvent;
    PlatformWindowEventType type;
};

// Read both ways: TranslateWindowEvent maps SDL to engine types and PushWindowEventForTest maps
// back. SDL window events missing here (shown, exposed, …) are dropped.
constexpr WindowEventTranslation WINDOW_EVENT_TRANSLATIONS[] = {
    {SDL_WINDOWEVENT_MOVED, PLATFORM_WINDOW_EVENT_MOVED},
    {SDL_WINDOWEVENT_SIZE_CHANGED, PLATFORM_WINDOW_EVENT_RESIZED},
    {SDL_WINDOWEVENT_MINIMIZED, PLATFORM_WINDOW_EVENT_MINIMIZED},
    {SDL_WINDOWEVENT_RESTORED, PLATFORM_WINDOW_EVENT_RESTORED},
    {SDL_WINDOWEVENT_FOCUS_GAINED, PLATFORM_WINDOW_EVENT_FOCUS_GAINED},
    {SDL_WINDOWEVENT_FOCUS_LOST, PLATFORM_WINDOW_EVENT_FOCUS_LOST},
    {SDL_WINDOWEVENT_CLOSE, PLATFORM_WINDOW_EVENT_CLOSE},
};

struct MouseButtonTranslation
{
    Uint8 sdlButton;
    PlatformMouseButton button;
};

// SDL's side buttons and any other numbers are not listed, so they arrive as
// PLATFORM_MOUSE_BUTTON_OTHER.
constexpr MouseButtonTranslation MOUSE_BUTTON_TRANSLATIONS[] = {
    {SDL_BUTTON_LEFT, PLATFORM_MOUSE_BUTTON_LEFT},
    {SDL_BUTTON_RIGHT, PLATFORM_MOUSE_BUTTON_RIGHT},
    {SDL_BUTTON_MIDDLE, PLATFORM_MOUSE_BUTTON_MIDDLE},
};

PlatformMouseButton TranslateMouseButton(Uint8 sdlButton)
{
    for (const MouseButtonTranslation& translation : MOUSE_BUTTON_TRANSLATIONS) {
        if (translation.sdlButton == sdlButton) {
            return translation.button;
        }
    }
    return PLATFORM_MOUSE_BUTTON_OTHER;
}

Uint8 GetSDLMouseButton(PlatformMouseButton button)
{
    for (const MouseButtonTranslation& translation : MOUSE_BUTTON_TRANSLATIONS) {
        if (translation.button == button) {
            return translation.sdlButton;
        }
    }
    // Any button without a table entry becomes X1, which TranslateMouseButton turns back into
    // PLATFORM_MOUSE_BUTTON_OTHER, so a pushed OTHER click comes back as OTHER.
    return SDL_BUTTON_X1;
}

// Keys that type a control character where text input types nothing: the character is the key's own
// virtual-key number.
bool TypesControlCharacter(int virtualKey)
{
    // Enter, for example, types character 13 and Tab types 9.
    return virtualKey == VIRTUAL_KEY_BACK || virtualKey == VIRTUAL_KEY_TAB || virtualKey == VIRTUAL_KEY_RETURN ||
           virtualKey == VIRTUAL_KEY_ESCAPE;
}

// How many continuation bytes follow a UTF-8 lead byte; -1 for a byte that cannot lead.
int GetUtf8ContinuationCount(unsigned lead)
{
    // Lead byte 0xC3 gives 1 and 0xE2 gives 2. A continuation byte such as 0xA9 fails every mask
    // and gives -1.
    if (lead < 0x80) {
        return 0;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 1;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 2;
    }
    return (lead & 0xF8) == 0xF0 ? 3 : -1;
}

// The code points of UTF-8 text; a byte that starts no complete, valid sequence is skipped.
std::vector<unsigned> DecodeUtf8(const char* text)
{
    std::vector<unsigned> codePoints;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t length = std::strlen(text);
    for (size_t i = 0; i < length;) {
        int continuationCount = GetUtf8ContinuationCount(bytes[i]);
        // A sequence that would run past the end is skipped one byte at a time. For a lone 0xC3 at
        // i = 0 with length 1, the test 0 + 1 >= 1 skips it.
        if (continuationCount < 0 || i + continuationCount >= length) {
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits. For "é" (C3 A9): 0xC3 & 0x3F = 0x03, then (0x03
        // << 6) | 0x29 = 0xE9.
        unsigned codePoint = bytes[i] & (0x7F >> continuationCount);
        bool isValid = true;
        for (int k = 1; k <= continuationCount; ++k) {
            isValid = isValid && (bytes[i + k] & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // Only the lead byte is skipped, so the byte after it is tried as a lead. C3 41 still
        // yields 'A'.
        if (!isValid) {
            ++i;
            continue;
        }
        codePoints.push_back(codePoint);
        i += continuationCount + 1;
    }
    return codePoints;
}

void PushSDLEvent(SDL_Event& event)
{
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}

} // namespace

std::unique_ptr<PlatformWindow> PlatformWindow::Create(const PlatformWindowDescription& description,
                                                       std::string& errorText)
{
    // Each window holds one video reference, which its destructor releases. On failure nothing was
    // taken, so nothing is owed.
    if (!PlatformAcquireVideo(&errorText)) {
        return nullptr;
    }
    std::unique_ptr<PlatformWindow> window(new PlatformWindow);
    // Listed before anything can fail, because the destructor that runs on a failed creation
    // removes it again.
    GetOpenWindows().push_back(window.get());
    RegisterExitHandlerOnce();

    SetOpenGLAttributes();
    // The window stays hidden until ShowAndFocus or SetWindowed shows it.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (description.isFullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN;
    }
    // A full-screen window's position is left for SDL to choose.
    int x = description.isFullscreen ? SDL_WINDOWPOS_UNDEFINED : description.x;
    int y = description.isFullscreen ? SDL_WINDOWPOS_UNDEFINED : description.y;
    window->m_window = SDL_CreateWindow(description.title.c_str(), x, y, description.width, description.height, flags);
    if (window->m_window) {
        window->m_glContext = SDL_GL_CreateContext(window->m_window);
    }
    // The context is created only when the window exists, so this one check catches either
    // failure, with SDL's message.
    if (!window->m_glContext) {
        errorText = SDL_GetError();
        return nullptr; // the destructor closes what was opened
    }
    window->EndAtOnceWhenTheDisplayIsLost();
    return window;
}

// Video is released last, after the window and context are destroyed, since destroying them needs
// the subsystem still running.
PlatformWindow::~PlatformWindow()
{
    Close();
    std::vector<PlatformWindow*>& openWindows = GetOpenWindows();
    openWindows.erase(std::remove(openWindows.begin(), openWindows.end(), this), openWindows.end());
    PlatformReleaseVideo();
}

void PlatformWindow::Close()
{
    if (m_glContext) {
        SDL_GL_DeleteContext(m_glContext);
        m_glContext = nullptr;
    }
    if (m_window) {
        // Destroying a full-screen window restores the mode too; leaving full screen first makes sure the
        // desktop is back before anything else can happen to the window.
        SDL_SetWindowFullscreen(m_window, 0);
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    // Events still queued belonged to the window just destroyed.
    m_pendingEvents.clear();
}

void PlatformWindow::ShowAndFocus()
{
    if (!m_window) {
        return;
    }
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
    SDL_SetWindowInputFocus(m_window);
}

void PlatformWindow::SetFullscreenDesktop()
{
    if (m_window) {
        SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

void PlatformWindow::SetWindowed(int x, int y, int width, int height)
{
    if (!m_window) {
        return;
    }
    // Leaving full screen before resizing and moving makes the new size and position apply to the
    // windowed frame.
    SDL_SetWindowFullscreen(m_window, 0);
    SDL_SetWindowSize(m_window, width, height);
    SDL_SetWindowPosition(m_window, x, y);
    SDL_ShowWindow(m_window);
}

void PlatformWindow::SetClientSize(int width, int height)
{
    if (m_window) {
        SDL_SetWindowSize(m_window, width, height);
    }
}

void PlatformWindow::ReapplyFullscreen()
{
    if (!m_window) {
        return;
    }
    // SDL's desktop flag contains the plain full-screen bit, so this mask keeps exactly the mode
    // in use: both bits for desktop, one for real full screen. Switching it off and on with the
    // same flags enters that mode again.
    Uint32 fullscreenFlags = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (fullscreenFlags != 0) {
        SDL_SetWindowFullscreen(m_window, 0);
        SDL_SetWindowFullscreen(m_window, fullscreenFlags);
    }
}

void PlatformWindow::Minimize()
{
    if (m_window) {
        SDL_MinimizeWindow(m_window);
    }
}

void PlatformWindow::Restore()
{
    if (m_window) {
        SDL_RestoreWindow(m_window);
    }
}

bool PlatformWindow::IsFullscreen() const
{
    // True for both full-screen kinds, since the desktop flag includes this bit.
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool PlatformWindow::IsMinimized() const
{
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
}

void PlatformWindow::GetClientPosition(int& x, int& y) const
{
    // The zeros stay when there is no window.
    x = 0;
    y = 0;
    if (m_window) {
        SDL_GetWindowPosition(m_window, &x, &y);
    }
}

void PlatformWindow::GetOffsetFromDisplayOrigin(int& x, int& y) const
{
    GetClientPosition(x, y);
    SDL_Rect displayBounds;
    // A window at 2000,100 on a display whose bounds start at 1920,0 gives 80,100. Without a
    // window or display bounds, the client position is returned unchanged.
    if (m_window && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(m_window), &displayBounds) == 0) {
        x -= displayBounds.x;
        y -= displayBounds.y;
    }
}

void PlatformWindow::GetClientSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (m_window) {
        SDL_GetWindowSize(m_window, &width, &height);
    }
}

void PlatformWindow::GetFrameBorders(int& top, int& left, int& bottom, int& right) const
{
    top = left = bottom = right = 0;
    // A failed query reports no borders rather than whatever was written into the outputs.
    if (m_window && SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0) {
        top = left = bottom = right = 0;
    }
}

void PlatformWindow::MakeContextCurrent()
{
    if (m_window) {
        SDL_GL_MakeCurrent(m_window, m_glContext);
    }
}

void PlatformWindow::SwapBuffers()
{
    if (m_window) {
        SDL_GL_SwapWindow(m_window);
    }
}

bool PlatformWindow::PollEvent(PlatformWindowEvent& event)
{
    SDL_Event sdlEvent;
    // SDL is read only while nothing is pending, so at most one SDL event is translated per call
    // that finds the queue empty. Events for other windows are consumed here and lost to them.
    while (m_window && m_pendingEvents.empty() && SDL_PollEvent(&sdlEvent)) {
        if (IsEventForThisWindow(sdlEvent)) {
            TranslateEvent(sdlEvent);
        }
    }
    if (m_pendingEvents.empty()) {
        return false;
    }
    event = m_pendingEvents.front();
    m_pendingEvents.pop_front();
    return true;
}

void PlatformWindow::SetCursor(const PlatformCursor* cursor)
{
    if (!m_window) {
        return;
    }
    // A null cursor means the system default. The cursor is set only when it changes.
    SDL_Cursor* sdlCursor = cursor ? cursor->GetSDLCursor() : SDL_GetDefaultCursor();
    if (sdlCursor && SDL_GetCursor() != sdlCursor) {
        SDL_SetCursor(sdlCursor);
    }
}

bool PlatformWindow::IsEventForThisWindow(const SDL_Event& event) const
{
    // Keyboard and mouse events with window ID 0 belong to no window, so every window accepts
    // them. Types not listed, SDL_QUIT included, go to whichever window polls first.
    Uint32 id = SDL_GetWindowID(m_window);
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.windowID == id;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return event.key.windowID == id || event.key.windowID == 0;
    case SDL_TEXTINPUT:
        return event.text.windowID == id || event.text.windowID == 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event.button.windowID == id || event.button.windowID == 0;
    case SDL_MOUSEWHEEL:
        return event.wheel.windowID == id || event.wheel.windowID == 0;
    case SDL_MOUSEMOTION:
        return event.motion.windowID == id || event.motion.windowID == 0;
    default:
        return true;
    }
}

void PlatformWindow::TranslateEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        QueueEvent(PLATFORM_WINDOW_EVENT_QUIT);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKeyEvent(event.key);
        break;
    case SDL_TEXTINPUT:
        TranslateText(event.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        QueueEvent(event.type == SDL_MOUSEBUTTONDOWN ? PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_DOWN
                                                     : PLATFORM_WINDOW_EVENT_MOUSE_BUTTON_UP);
        // back() is the event QueueEvent just added.
        m_pendingEvents.back().button = TranslateMouseButton(event.button.button);
        break;
    case SDL_MOUSEWHEEL: {
        // Flipped (natural) scrolling is negated to undo the flip. A fractional notch keeps its
        // share of WHEEL_DELTA_PER_NOTCH, rounded to the nearest integer.
        float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
        QueueEvent(PLATFORM_WINDOW_EVENT_MOUSE_WHEEL);
        m_pendingEvents.back().wheelDelta = static_cast<int>(std::lround(notches * WHEEL_DELTA_PER_NOTCH));
        break;
    }
    case SDL_MOUSEMOTION:
        QueueEvent(PLATFORM_WINDOW_EVENT_MOUSE_MOVE, event.motion.x, event.motion.y);
        break;
    default:
        break;
    }
}

void PlatformWindow::TranslateWindowEvent(const SDL_WindowEvent& event)
{
    for (const WindowEventTranslation& translation : WINDOW_EVENT_TRANSLATIONS) {
        if (translation.sdlEvent == event.event) {
            QueueEvent(translation.type, event.data1, event.data2);
            return;
        }
    }
}

void PlatformWindow::TranslateKeyEvent(const SDL_KeyboardEvent& event)
{
    // Keys without a virtual-key number are dropped, on release as well as on press.
    int virtualKey = PlatformGetVirtualKeyForScancode(event.keysym.scancode);
    if (virtualKey == VIRTUAL_KEY_NONE) {
        return;
    }
    bool isPressed = event.type == SDL_KEYDOWN;
    bool isAltDown = (event.keysym.mod & KMOD_ALT) != 0;
    QueueEvent(isPressed ? PLATFORM_WINDOW_EVENT_KEY_DOWN : PLATFORM_WINDOW_EVENT_KEY_UP);
    PlatformWindowEvent& keyEvent = m_pendingEvents.back();
    keyEvent.virtualKey = virtualKey;
    // Only a press can be a repeat.
    keyEvent.isRepeat = isPressed && event.repeat != 0;
    keyEvent.isAltDown = isAltDown;
    // With Alt the key is a system shortcut, which types nothing.
    if (isPressed && !isAltDown && TypesControlCharacter(virtualKey)) {
        QueueEvent(PLATFORM_WINDOW_EVENT_CHARACTER);
        // The character is the virtual-key number itself, for example 8 for Backspace.
        m_pendingEvents.back().character = static_cast<unsigned char>(virtualKey);
    }
}

void PlatformWindow::TranslateText(const char* utf8Text)
{
    // The engine's characters are single bytes: characters beyond Latin-1 have no code to arrive as.
    for (unsigned codePoint : DecodeUtf8(utf8Text)) {
        // "é" (0xE9) arrives as one character; "€" (U+20AC) is dropped.
        if (codePoint <= 0xFF) {
            QueueEvent(PLATFORM_WINDOW_EVENT_CHARACTER);
            m_pendingEvents.back().character = static_cast<unsigned char>(codePoint);
        }
    }
}

void PlatformWindow::QueueEvent(PlatformWindowEventType type, int x, int y)
{
    // Fields not set here keep PlatformWindowEvent's own initial values; callers fill the rest
    // through back().
    PlatformWindowEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    m_pendingEvents.push_back(event);
}

// The test helpers put events into SDL's queue stamped with this window's ID, so PollEvent filters
// and translates them like real input.
void PlatformWindow::PushKeyForTest(int scancode, bool isPressed, bool isRepeat, bool isAltDown)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = isPressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(m_window);
    event.key.state = isPressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = isRepeat ? 1 : 0;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    // TranslateKeyEvent reads only the scancode, type, repeat and modifiers; the symbol is filled
    // in from the current layout for completeness.
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    event.key.keysym.mod = isAltDown ? KMOD_LALT : KMOD_NONE;
    PushSDLEvent(event);
}

void PlatformWindow::PushTextForTest(const std::string& utf8Text)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(m_window);
    // Text longer than SDL's buffer is cut off, possibly inside a UTF-8 sequence, whose remainder
    // DecodeUtf8 then skips.
    SDL_strlcpy(event.text.text, utf8Text.c_str(), sizeof(event.text.text));
    PushSDLEvent(event);
}

void PlatformWindow::PushMouseButtonForTest(PlatformMouseButton button, bool isPressed)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = isPressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(m_window);
    event.button.button = GetSDLMouseButton(button);
    event.button.state = isPressed ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    PushSDLEvent(event);
}

void PlatformWindow::PushMouseWheelForTest(float notches)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = SDL_GetWindowID(m_window);
    // The integer y drops the fraction; TranslateEvent reads only preciseY.
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.preciseY = notches;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    PushSDLEvent(event);
}

void PlatformWindow::PushWindowEventForTest(PlatformWindowEventType type, int x, int y)
{
    SDL_Event event;
    SDL_zero(event);
    // Quit carries no window ID. A type found neither here nor in the table pushes nothing.
    if (type == PLATFORM_WINDOW_EVENT_QUIT) {
        event.type = SDL_QUIT;
        PushSDLEvent(event);
        return;
    }
    for (const WindowEventTranslation& translation : WINDOW_EVENT_TRANSLATIONS) {
        if (translation.type == type) {
            event.type = SDL_WINDOWEVENT;
            event.window.windowID = SDL_GetWindowID(m_window);
            event.window.event = static_cast<Uint8>(translation.sdlEvent);
            event.window.data1 = x;
            event.window.data2 = y;
            PushSDLEvent(event);
            return;
        }
    }
}

bool PlatformGetDesktopSize(int& width, int& height)
{
    width = 0;
    height = 0;
    // Video is acquired just for the query, so this works with no window open. Only the first
    // display's mode is read.
    if (!PlatformAcquireVideo()) {
        return false;
    }
    SDL_DisplayMode mode;
    bool isKnown = SDL_GetDesktopDisplayMode(0, &mode) == 0;
    if (isKnown) {
        width = mode.w;
        height = mode.h;
    }
    PlatformReleaseVideo();
    return isKnown;
}

// SDL's desktop-wide position is cached on X11 and refreshed only by the pointing devices' raw motion: a
// pointer moved any other way (warped by another program, by a remote desktop or a pointer-sharing tool)
// would stay where it was read first. A window's own connection asks the window system instead; SDL's
// answer serves where none can (no window yet, another window system).
bool PlatformGetGlobalMousePosition(int& x, int& y)
{
    x = 0;
    y = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    // The first open window whose connection answers supplies the position.
    for (const PlatformWindow* window : GetOpenWindows()) {
        if (window->QueryPointerPosition(x, y)) {
            return true;
        }
    }
    SDL_GetGlobalMouseState(&x, &y);
    return true;
}

void PlatformSetGlobalMousePosition(int x, int y)
{
    // Without a running video subsystem the pointer is left where it is.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_WarpMouseGlobal(x, y);
    }
}

void PlatformCloseAllWindows()
{
    // Close leaves each window object alive and its fields null, so the destructor that runs later
    // finds nothing left to destroy.
    for (PlatformWindow* window : GetOpenWindows()) {
        window->Close();
    }
}

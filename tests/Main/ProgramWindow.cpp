/*
 * Drives and inspects a program's X11 window from tests, through Xlib and the XTest extension.
 * Find searches the window tree from the root for the window whose _NET_WM_PID is the program's,
 * and every later call acts on that window. Key, pointer and button input are faked with XTest,
 * each followed by XSync so the server has handled it before the call returns. Read copies the
 * window's image into m_pixels, which At, FindColumnOf, WriteImage and WaitFor's conditions all
 * read, so a Read or WaitFor has to come first.
 */
#include "Main/ProgramWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <fstream>
#include <thread>
#include <type_traits>

// The header names Xlib's types by what they are.
static_assert(std::is_same_v<ProgramWindow::Key, KeySym>);
static_assert(std::is_same_v<Display, _XDisplay>);

// The pointer starts in the screen's bottom-right corner, where no program window opens: a scenario never
// finds it where the scenario before it on the same display left it (over a button, which then shows hovered).
ProgramWindow::ProgramWindow() : m_display(XOpenDisplay(nullptr))
{
    // Returning 0 ignores every X protocol error, so a request against a window that has just
    // closed doesn't end the test process.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (m_display) {
        const int screen = DefaultScreen(m_display);
        // The corner is the last pixel, e.g. (1919, 1079) on a 1920x1080 screen.
        XTestFakeMotionEvent(m_display, screen, DisplayWidth(m_display, screen) - 1,
                             DisplayHeight(m_display, screen) - 1, CurrentTime);
        XSync(m_display, False);
    }
}

ProgramWindow::~ProgramWindow()
{
    if (m_display) {
        XCloseDisplay(m_display);
    }
}

// The window carries the process id from its creation on, before its program has asked to hear of its moves: a
// move then would go unnoticed, and the program would place the pointer's clicks by the old position. Its
// program shows it only once it listens, so the window counts as found once it is shown.
bool ProgramWindow::Find(int processId)
{
    m_window = FindWindowOf(DefaultRootWindow(m_display), static_cast<unsigned long>(processId));
    XWindowAttributes attributes{};
    // Find returns false until the window exists and is viewable, so a test can call it repeatedly
    // until it succeeds.
    return m_window != 0 && XGetWindowAttributes(m_display, m_window, &attributes) &&
           attributes.map_state == IsViewable;
}

void ProgramWindow::MoveTo(int screenX, int screenY)
{
    XMoveWindow(m_display, m_window, screenX, screenY);
    XSync(m_display, False);
}

void ProgramWindow::GetScreenPosition(int& screenX, int& screenY) const
{
    Window child = 0;
    screenX = 0;
    screenY = 0;
    // Translating the window's origin to root coordinates gives its top-left corner on the screen.
    XTranslateCoordinates(m_display, m_window, DefaultRootWindow(m_display), 0, 0, &screenX, &screenY, &child);
}

void ProgramWindow::Focus()
{
    XRaiseWindow(m_display, m_window);
    // RevertToParent passes the focus to the parent window if this one stops being viewable.
    XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

void ProgramWindow::SetKey(Key key, bool isDown)
{
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), isDown ? True : False, CurrentTime);
    XSync(m_display, False);
}

void ProgramWindow::PressKey(Key key)
{
    SetKey(key, true);
    SetKey(key, false);
}

void ProgramWindow::MovePointerTo(int x, int y)
{
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    const Window root = DefaultRootWindow(m_display);
    // XTest motion takes screen coordinates, so the window-relative point is translated first.
    XTranslateCoordinates(m_display, m_window, root, x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootX, rootY, CurrentTime);
    XSync(m_display, False);
}

void ProgramWindow::WarpPointerTo(int x, int y)
{
    // Unlike MovePointerTo, this moves the pointer relative to the window directly rather than
    // through XTest.
    XWarpPointer(m_display, None, m_window, 0, 0, 0, 0, x, y);
    XSync(m_display, False);
}

void ProgramWindow::SetPointerButton(unsigned int button, bool isDown)
{
    XTestFakeButtonEvent(m_display, button, isDown ? True : False, CurrentTime);
    XSync(m_display, False);
}

void ProgramWindow::Click()
{
    SetPointerButton(1, true);
    SetPointerButton(1, false);
}

void ProgramWindow::Read()
{
    XWindowAttributes attributes{};
    // Without a window or its attributes, the previous pixels and size stay unchanged.
    if (!m_window || !XGetWindowAttributes(m_display, m_window, &attributes)) {
        return;
    }
    m_width = attributes.width;
    m_height = attributes.height;
    XImage* image = XGetImage(m_display, m_window, 0, 0, m_width, m_height, AllPlanes, ZPixmap);
    // The buffer is reset to black at the window's size first, so a failed grab still leaves a
    // full, black frame.
    m_pixels.assign(static_cast<size_t>(m_width) * m_height, Color{0, 0, 0});
    if (!image) {
        return;
    }
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Pixels are stored row by row; the channels come from bits 16-23, 8-15 and 0-7, so
            // 0xFF8000 gives (255, 128, 0).
            m_pixels[static_cast<size_t>(y) * m_width + x] = {
                static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
        }
    }
    XDestroyImage(image);
}

Color ProgramWindow::At(int x, int y) const
{
    // Outside the window, the result is -100 in every channel, which no stored pixel has, so a
    // comparison fails instead of reading past the buffer.
    return x >= 0 && y >= 0 && x < m_width && y < m_height ? m_pixels[static_cast<size_t>(y) * m_width + x]
                                                           : Color{-100, -100, -100};
}

bool ProgramWindow::WaitFor(const std::function<bool(const ProgramWindow&)>& condition,
                            std::chrono::steady_clock::duration limit)
{
    // Each round reads a fresh frame and then tests it, so the frame that met the condition stays
    // in m_pixels. A zero limit returns false without reading.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        Read();
        if (condition(*this)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A frame counts as drawn when any pixel differs from the snapshot taken at its start. The first
// frame that doesn't change within limitPerFrame makes this return false; a count of zero or less
// returns true at once.
bool ProgramWindow::WaitForDrawnFrames(int count, std::chrono::steady_clock::duration limitPerFrame)
{
    const auto isSame = [](const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    for (int frame = 0; frame < count; ++frame) {
        Read();
        const std::vector<Color> before = m_pixels;
        const bool hasChanged = WaitFor(
            [&](const ProgramWindow& w) {
                // The four-iterator equal also reports a difference when the sizes differ, so a
                // resized window counts as changed.
                return !std::equal(before.begin(), before.end(), w.m_pixels.begin(), w.m_pixels.end(), isSame);
            },
            limitPerFrame);
        if (!hasChanged) {
            return false;
        }
    }
    return true;
}

int ProgramWindow::FindColumnOf(const Color& color, int y) const
{
    int first = -1, last = -1;
    for (int x = 0; x < m_width; ++x) {
        if (IsNear(At(x, y), color)) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    // The middle of the span from the first to the last matching column, e.g. matches from 10 to
    // 20 give 15, even if some columns between them don't match; -1 when none match.
    return first < 0 ? -1 : (first + last) / 2;
}

std::string ProgramWindow::DescribeInputState() const
{
    XWindowAttributes attributes{};
    const bool hasAttributes = m_window && XGetWindowAttributes(m_display, m_window, &attributes);
    const char* shown = !hasAttributes                         ? "unknown"
                        : attributes.map_state == IsViewable   ? "viewable"
                        : attributes.map_state == IsUnviewable ? "unviewable"
                                                               : "unmapped";
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    const std::string focusName = focus == m_window                       ? "the program's window"
                                  : focus == PointerRoot                  ? "the pointer's root"
                                  : focus == None                         ? "none"
                                  : focus == DefaultRootWindow(m_display) ? "the root window"
                                                                          : "window " + std::to_string(focus);
    int screenX = 0, screenY = 0;
    GetScreenPosition(screenX, screenY);
    Window root = 0, child = 0;
    int pointerX = 0, pointerY = 0, windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    // The pointer is queried against the root window, so pointerX and pointerY are screen
    // coordinates.
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &pointerX, &pointerY, &windowX, &windowY,
                  &buttons);
    return std::string("window ") + shown + " at " + std::to_string(screenX) + "," + std::to_string(screenY) +
           "; input focus on " + focusName + "; pointer at " + std::to_string(pointerX) + "," +
           std::to_string(pointerY) + " of the screen";
}

bool ProgramWindow::WriteImage(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary);
    // A binary PPM: the header gives width, height and a maximum of 255, followed by three bytes
    // per pixel, row by row.
    file << "P6\n" << m_width << " " << m_height << "\n255\n";
    for (const Color& pixel : m_pixels) {
        file.put(static_cast<char>(pixel.r)).put(static_cast<char>(pixel.g)).put(static_cast<char>(pixel.b));
    }
    // False if the file couldn't be opened or any write failed.
    return static_cast<bool>(file);
}

ProgramWindow::WindowId ProgramWindow::FindWindowOf(WindowId window, unsigned long processId) const
{
    // The search is depth-first and checks a window before its children, so the first match in
    // XQueryTree's order wins.
    if (WindowProcessId(window) == processId) {
        return window;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(m_display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = FindWindowOf(children[i], processId);
        }
        // The child list comes from XQueryTree and has to be freed here.
        if (children) {
            XFree(children);
        }
    }
    return found;
}

unsigned long ProgramWindow::WindowProcessId(WindowId window) const
{
    // Passing True only looks the atom up; if no client ever created _NET_WM_PID, it is None and
    // every window reports 0, so nothing matches.
    const Atom property = XInternAtom(m_display, "_NET_WM_PID", True);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    unsigned long processId = 0;
    if (property != None && XGetWindowProperty(m_display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                                               &count, &remaining, &data) == Success) {
        // Xlib returns 32-bit format data as an array of long, so the single item is read as an
        // unsigned long.
        if (data && count == 1 && format == 32) {
            processId = *reinterpret_cast<unsigned long*>(data);
        }
    }
    // The data may be allocated even when the checks above reject it, so it is freed either way.
    if (data) {
        XFree(data);
    }
    return processId;
}

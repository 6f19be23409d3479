#pragma once
// The program's window on the test display, found by the process id its window carries, and what an end to
// end test does with it: give it the input focus (the display has no window manager), press keys through the
// X server's XTEST extension and read its pixels back. Every wait polls with a generous limit.
// Xlib stays out of this header: its macros (None, Bool, True, Status...) would change the meaning of the code
// of every test that includes it, and of the tests compiled in one batch with that test.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

// How long a wait for the window's pixels goes on before it gives up.
constexpr std::chrono::seconds WAIT_LIMIT{90};

struct Color
{
    int r, g, b;
};

inline bool IsNear(const Color& a, const Color& b, int tolerance = 6)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class ProgramWindow
{
public:
    // A window that goes away between two requests must not end the test process, which Xlib's own error
    // handler would do. The pointer is put where no program window opens.
    ProgramWindow();
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    // An X key symbol (X11/keysym.h's XK_ names).
    using Key = unsigned long;

    bool IsOpen() const { return m_display != nullptr; }

    // The window of that process, once it is shown.
    bool Find(int processId);
    // Places the window's top-left corner at a point of the screen, as the user dragging it would.
    void MoveTo(int screenX, int screenY);
    // Where the window's top-left corner is on the screen.
    void GetScreenPosition(int& screenX, int& screenY) const;
    void Focus();
    void SetKey(Key key, bool isDown);
    // Down and up again.
    void PressKey(Key key);
    // The pointer to a pixel of the window, then a pointer button (1 is the left one) pressed or released.
    void MovePointerTo(int x, int y);
    // The pointer put on a pixel of the window the way another program puts it (a remote desktop, a
    // pointer-sharing tool): warped, without any pointing device moving.
    void WarpPointerTo(int x, int y);
    void SetPointerButton(unsigned int button, bool isDown);
    // The left button pressed and released.
    void Click();

    // The window's pixels now, row by row.
    void Read();
    Color At(int x, int y) const;
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // Reads the window until the condition holds on it or the limit passes.
    bool WaitFor(const std::function<bool(const ProgramWindow&)>& condition,
                 std::chrono::steady_clock::duration limit = WAIT_LIMIT);
    // The program reads the pointer once a frame, so a click or a key in the frame of a move acts where the
    // pointer was before. The game moves on every frame: each change of the window's pixels is a frame drawn
    // since the call, and after two of them the program has read the pointer where it now is. A game standing
    // still lets the wait give up after the limit for each frame; false then.
    bool WaitForDrawnFrames(int count, std::chrono::steady_clock::duration limitPerFrame = std::chrono::seconds(10));
    // The middle column of the pixels of that colour on a row; -1 for none.
    int FindColumnOf(const Color& color, int y) const;
    // Whether the window is shown, who has the input focus, where the window and the pointer are: what a
    // failed scenario prints, since a click or key the program ignored looks the same on screen as one lost.
    std::string DescribeInputState() const;
    // The pixels of the last Read as a binary PPM file; false when it cannot be written.
    bool WriteImage(const std::string& path) const;

private:
    // An X window's identifier.
    using WindowId = unsigned long;

    WindowId FindWindowOf(WindowId window, unsigned long processId) const;
    unsigned long WindowProcessId(WindowId window) const;

    _XDisplay* m_display;
    WindowId m_window = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

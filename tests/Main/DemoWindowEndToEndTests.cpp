// The real program plays the shipped demo in its window under the test display, driven as a player would:
// the test gives the window the input focus (the display has no window manager), presses keys through the X
// server's XTEST extension and reads the window's pixels back. Every wait polls with a generous limit; none
// asserts on time.
//
// The window is 640 x 480, the virtual screen 1024 x 768 on it (0.625 pixels a unit). Level1 shows 16 tiles
// down: 48 units, 30 pixels a tile; the camera follows the player but the map is only 24 x 16 tiles, so at
// the start the view sits at its top-left corner (-0.5, -0.5): the world point (x, y) is the pixel
// ((x + 0.5) * 30, (y + 0.5) * 30) until the player has walked past x = 10.
#include "Main/ProgramRunner.h"
#include "support/TemporaryFolder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr std::chrono::seconds TIME_LIMIT{300};
constexpr std::chrono::seconds WAIT_LIMIT{90};

struct Color
{
    int r, g, b;
};

constexpr Color LEVEL1_TINT{20, 24, 40};
constexpr Color LEVEL2_TINT{70, 20, 40};
constexpr Color GROUND{139, 90, 43};
constexpr Color WALL{110, 110, 120};
constexpr Color PLAYER{50, 110, 230};
constexpr Color CREATURE{220, 50, 50};

bool IsNear(const Color& a, const Color& b, int tolerance = 6)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int ToPixel(float world)
{
    return static_cast<int>((world + 0.5f) * 30.0f);
}

// The program's window on the display, found by the process id its window carries, and what the test does
// with it.
class ProgramWindow
{
public:
    // A window that goes away between two requests must not end the test process, which Xlib's own error
    // handler would do.
    ProgramWindow() : m_display(XOpenDisplay(nullptr))
    {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~ProgramWindow()
    {
        if (m_display) {
            XCloseDisplay(m_display);
        }
    }

    bool IsOpen() const { return m_display != nullptr; }

    bool Find(int processId)
    {
        m_window = FindWindowOf(DefaultRootWindow(m_display), static_cast<unsigned long>(processId));
        return m_window != 0;
    }

    void Focus()
    {
        XRaiseWindow(m_display, m_window);
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }

    void SetKey(KeySym key, bool isDown)
    {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), isDown ? True : False, CurrentTime);
        XSync(m_display, False);
    }

    // The window's pixels now, row by row.
    void Read()
    {
        XWindowAttributes attributes{};
        if (!m_window || !XGetWindowAttributes(m_display, m_window, &attributes)) {
            return;
        }
        m_width = attributes.width;
        m_height = attributes.height;
        XImage* image = XGetImage(m_display, m_window, 0, 0, m_width, m_height, AllPlanes, ZPixmap);
        m_pixels.assign(static_cast<size_t>(m_width) * m_height, Color{0, 0, 0});
        if (!image) {
            return;
        }
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                m_pixels[static_cast<size_t>(y) * m_width + x] = {
                    static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
            }
        }
        XDestroyImage(image);
    }

    Color At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_width && y < m_height ? m_pixels[static_cast<size_t>(y) * m_width + x]
                                                               : Color{-100, -100, -100};
    }

    // Reads the window until the condition holds on it or the limit passes.
    bool WaitFor(const std::function<bool(const ProgramWindow&)>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + WAIT_LIMIT;
        while (std::chrono::steady_clock::now() < end) {
            Read();
            if (condition(*this)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The middle column of the pixels of that colour on a row; -1 for none.
    int FindColumnOf(const Color& color, int y) const
    {
        int first = -1, last = -1;
        for (int x = 0; x < m_width; ++x) {
            if (IsNear(At(x, y), color)) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return first < 0 ? -1 : (first + last) / 2;
    }

private:
    Window FindWindowOf(Window window, unsigned long processId) const
    {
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
            if (children) {
                XFree(children);
            }
        }
        return found;
    }

    unsigned long WindowProcessId(Window window) const
    {
        const Atom property = XInternAtom(m_display, "_NET_WM_PID", True);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        unsigned long processId = 0;
        if (property != None && XGetWindowProperty(m_display, window, property, 0, 1, False, XA_CARDINAL, &type,
                                                   &format, &count, &remaining, &data) == Success) {
            if (data && count == 1 && format == 32) {
                processId = *reinterpret_cast<unsigned long*>(data);
            }
        }
        if (data) {
            XFree(data);
        }
        return processId;
    }

    Display* m_display;
    Window m_window = 0;
    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

} // namespace

TEST(DemoInItsWindow, PlaysWithTheKeyboardFromTheFirstRoomToTheSecond)
{
    TemporaryFolder folder;
    std::filesystem::copy(QUILLON_DATA_FOLDER, folder.GetPath("data"), std::filesystem::copy_options::recursive);
    ProgramWindow window;
    ASSERT_TRUE(window.IsOpen()) << "needs a display; make test runs the tests under Xvfb";
    ProgramRunner runner(QUILLON_PROGRAM_PATH, folder.GetPath());
    bool hasRun = false;
    const float standingY = 10.5f - 0.45f;

    const ProgramRunResult result =
        runner.Run({"-userBaseDir", folder.GetPath("user-data"), "-windowed", "640"}, TIME_LIMIT, [&](int processId) {
            if (hasRun) {
                return;
            }
            hasRun = true;
            // SIGTERM ends the program however the scenario ends, as the window system's quit message would.
            const std::unique_ptr<int, std::function<void(int*)>> ender(&processId,
                                                                        [](int* id) { kill(*id, SIGTERM); });
            ASSERT_TRUE(window.WaitFor([&](const ProgramWindow&) { return window.Find(processId); }));
            window.Focus();
            // Level1's background, a ground tile, a wall, and the player standing at x = 2.
            ASSERT_TRUE(window.WaitFor(
                [&](const ProgramWindow& w) { return IsNear(w.At(ToPixel(2.0f), ToPixel(standingY)), PLAYER); }));
            EXPECT_TRUE(IsNear(window.At(ToPixel(3.0f), ToPixel(3.0f)), LEVEL1_TINT));
            EXPECT_TRUE(IsNear(window.At(ToPixel(3.0f), ToPixel(11.0f)), GROUND));
            EXPECT_TRUE(IsNear(window.At(ToPixel(0.0f), ToPixel(5.0f)), WALL));

            // A creature roams the lower floor by itself.
            const int creatureRow = ToPixel(14.5f - 0.35f);
            const int creatureAt = window.FindColumnOf(CREATURE, creatureRow);
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                const int now = w.FindColumnOf(CREATURE, creatureRow);
                return creatureAt >= 0 && now >= 0 && std::abs(now - creatureAt) > 15;
            }));

            // Right held: the player walks until the wall at x = 6 stops it, its edge at 5.5.
            window.SetKey(XK_Right, true);
            EXPECT_TRUE(window.WaitFor(
                [&](const ProgramWindow& w) { return IsNear(w.At(ToPixel(5.0f), ToPixel(standingY)), PLAYER); }));
            window.SetKey(XK_Right, false);
            EXPECT_FALSE(IsNear(window.At(ToPixel(2.0f), ToPixel(standingY)), PLAYER));

            // Space lifts it a tile or more, and it lands where it was.
            window.SetKey(XK_space, true);
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return IsNear(w.At(ToPixel(5.0f), ToPixel(standingY - 1.5f)), PLAYER);
            }));
            window.SetKey(XK_space, false);
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) {
                return IsNear(w.At(ToPixel(5.0f), ToPixel(standingY)), PLAYER) &&
                       !IsNear(w.At(ToPixel(5.0f), ToPixel(standingY - 1.5f)), PLAYER);
            }));

            // Over the wall (jumping all the way), off the ledge and on into the exit: Level2's tint, where the
            // pixel (100, 10) is the empty cell (2, 0) at 40 pixels a tile.
            window.SetKey(XK_Right, true);
            window.SetKey(XK_space, true);
            EXPECT_TRUE(window.WaitFor([&](const ProgramWindow& w) { return IsNear(w.At(100, 10), LEVEL2_TINT); }));
            window.SetKey(XK_space, false);
            window.SetKey(XK_Right, false);
        });

    ASSERT_TRUE(hasRun);
    ASSERT_TRUE(result.hasExited) << result.standardError;
    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
}

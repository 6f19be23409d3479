#pragma once
// Where the toolkit's shipped demo window and its buttons appear in the program's window, and the colours
// the buttons show. The UI lays out in a virtual screen of 1024 x 768 units stretched over the window.
// DemoWindow (Global/UI/Demo.Layout.xml) sits at (332, 284) with the default theme's interior padding of 8
// units; its buttons "Console" at (20, 120) and "Quit" at (184, 120) inside it, both 140 x 40.
#include "Main/ProgramWindow.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

struct VirtualPoint
{
    float x, y;
};

constexpr float VIRTUAL_WIDTH = 1024.0f;
constexpr float VIRTUAL_HEIGHT = 768.0f;

inline int PixelX(const ProgramWindow& window, const VirtualPoint& point)
{
    return static_cast<int>(point.x * window.GetWidth() / VIRTUAL_WIDTH);
}

inline int PixelY(const ProgramWindow& window, const VirtualPoint& point)
{
    return static_cast<int>(point.y * window.GetHeight() / VIRTUAL_HEIGHT);
}

inline Color ColorAt(const ProgramWindow& window, const VirtualPoint& point)
{
    return window.At(PixelX(window, point), PixelY(window, point));
}

inline std::string Describe(const ProgramWindow& window, const VirtualPoint& point)
{
    const Color color = ColorAt(window, point);
    return "(" + std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b) +
           ") at pixel " + std::to_string(PixelX(window, point)) + "," + std::to_string(PixelY(window, point)) +
           " of " + std::to_string(window.GetWidth()) + " x " + std::to_string(window.GetHeight());
}

// Which pixels of a rectangle of the virtual screen the predicate marks: 1, else 0, row by row.
template <typename IsMarked>
std::vector<int> ReadPicture(const ProgramWindow& window, float x, float y, float width, float height,
                             IsMarked isMarked)
{
    std::vector<int> picture;
    for (int row = PixelY(window, {0.0f, y}); row < PixelY(window, {0.0f, y + height}); ++row) {
        for (int column = PixelX(window, {x, 0.0f}); column < PixelX(window, {x + width, 0.0f}); ++column) {
            picture.push_back(isMarked(window.At(column, row)) ? 1 : 0);
        }
    }
    return picture;
}

// A picture shorter than the other counts as unmarked where it ends: an empty one stands for no mark at all.
inline int CountChangedPixels(const std::vector<int>& a, const std::vector<int>& b)
{
    int changed = 0;
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        changed += (i < a.size() ? a[i] : 0) != (i < b.size() ? b[i] : 0) ? 1 : 0;
    }
    return changed;
}

// Reads until the picture differs from the one given by more than the count of pixels and two reads at least a
// quarter second and two frames apart agree (an appearing animation has ended), then gives the last.
template <typename Reader>
std::vector<int> ReadWhenChanged(ProgramWindow& window, Reader read, const std::vector<int>& from, int pixels)
{
    std::vector<int> last;
    window.WaitFor([&](const ProgramWindow& w) {
        std::vector<int> now = read(w);
        const bool still = !now.empty() && now == last && CountChangedPixels(from, now) > pixels;
        last = now;
        if (!still) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            window.WaitForDrawnFrames(2);
        }
        return still;
    });
    return last;
}

// Reads until two reads at least a quarter second and two frames apart agree (a glide, a turn or an appearing
// animation has ended), then gives the last.
template <typename Reader> std::vector<int> ReadWhenStill(ProgramWindow& window, Reader read)
{
    return ReadWhenChanged(window, read, {}, -1);
}

// The pointer to the point, frames drawn so that the program has read it there, the left button's click, and
// frames drawn so that the pointer may leave.
inline void ClickAt(ProgramWindow& window, const VirtualPoint& point)
{
    window.MovePointerTo(PixelX(window, point), PixelY(window, point));
    window.WaitForDrawnFrames(2);
    window.Click();
    window.WaitForDrawnFrames(2);
}

// A run of rows, first and last included.
struct RowRun
{
    int first, last;
};

// The runs of rows from fromY up to toY (excluded) whose pixel in the column passes the test.
template <typename Test>
std::vector<RowRun> FindRowRuns(const ProgramWindow& window, int x, int fromY, int toY, Test test)
{
    std::vector<RowRun> runs;
    for (int y = fromY; y < toY; ++y) {
        if (!test(window.At(x, y))) {
            continue;
        }
        if (!runs.empty() && runs.back().last == y - 1) {
            runs.back().last = y;
        } else {
            runs.push_back({y, y});
        }
    }
    return runs;
}

// A button's fill shades from its top-left corner to its bottom-right: at the fractions (u, v) of its width
// and height the colour is scaled by 1 - TintGradient * (u + v) / 2. The points checked are 10 units in from a
// button's left edge, half way down: clear of the centred text, u = 10/140 and v = 1/2.
constexpr Color ShadedAtTheCheckedPoint(int r, int g, int b, float tintGradient)
{
    const float scale = 1.0f - tintGradient * (10.0f / 140.0f + 0.5f) / 2.0f;
    return {static_cast<int>(r * scale + 0.5f), static_cast<int>(g * scale + 0.5f), static_cast<int>(b * scale + 0.5f)};
}
// The default theme's button colours; the gradient is the widgets' default, 0.5, and an activatable widget's
// focused one, 0.2.
constexpr Color BUTTON_IDLE = ShadedAtTheCheckedPoint(40, 70, 130, 0.5f);
constexpr Color BUTTON_FOCUSED = ShadedAtTheCheckedPoint(60, 100, 170, 0.2f);

constexpr float WINDOW_INTERIOR_X = 332.0f + 8.0f;
constexpr float WINDOW_INTERIOR_Y = 284.0f + 8.0f;

constexpr VirtualPoint CONSOLE_BUTTON_EDGE{WINDOW_INTERIOR_X + 20.0f + 10.0f, WINDOW_INTERIOR_Y + 120.0f + 20.0f};
constexpr VirtualPoint CONSOLE_BUTTON_CENTRE{WINDOW_INTERIOR_X + 20.0f + 70.0f, WINDOW_INTERIOR_Y + 120.0f + 20.0f};
constexpr VirtualPoint QUIT_BUTTON_EDGE{WINDOW_INTERIOR_X + 184.0f + 10.0f, WINDOW_INTERIOR_Y + 120.0f + 20.0f};
constexpr VirtualPoint QUIT_BUTTON_CENTRE{WINDOW_INTERIOR_X + 184.0f + 70.0f, WINDOW_INTERIOR_Y + 120.0f + 20.0f};

// Whether the two buttons show these colours at their checked points.
inline bool ButtonsShow(const ProgramWindow& window, const Color& console, const Color& quit)
{
    return IsNear(ColorAt(window, CONSOLE_BUTTON_EDGE), console) && IsNear(ColorAt(window, QUIT_BUTTON_EDGE), quit);
}

inline std::string DescribeButtons(const ProgramWindow& window)
{
    return "Console: " + Describe(window, CONSOLE_BUTTON_EDGE) + ", Quit: " + Describe(window, QUIT_BUTTON_EDGE);
}

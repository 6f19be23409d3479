/*
 * Computes a new window's client and frame rectangles: the client is centred on the desktop from
 * integer halves, the frame is grown around it by the borders, and the one offset found by
 * clamping the frame onto the desktop moves both.
 */
#include "Application/WindowRects.h"

namespace {

// The offset that moves the frame onto the desktop, one edge after the other.
void GetOffsetOntoDesktop(const ScreenRect& desktop, const ScreenRect& window, int& dx, int& dy)
{
    ScreenRect moved = window;
    if (moved.bottom > desktop.bottom) {
        moved.Move(0, desktop.bottom - moved.bottom);
    }
    if (moved.right > desktop.right) {
        moved.Move(desktop.right - moved.right, 0);
    }
    if (moved.top < desktop.top) {
        moved.Move(0, desktop.top - moved.top);
    }
    if (moved.left < desktop.left) {
        moved.Move(desktop.left - moved.left, 0);
    }
    // Example: desktop 0,0,800,600, an 800x600 client and borders of 30 on top and 8 elsewhere
    // give the frame -8,-30,808,608; the four clamps end with its corner at 0,0, so dx is 8 and dy
    // is 30.
    dx = moved.left - window.left;
    dy = moved.top - window.top;
}

} // namespace

WindowRects ComputeCenteredWindowRects(const ScreenRect& desktop, int width, int height, const FrameBorders& borders)
{
    WindowRects rects;
    rects.client.left = (desktop.left + desktop.right) / 2 - width / 2;
    rects.client.top = (desktop.top + desktop.bottom) / 2 - height / 2;
    rects.client.right = rects.client.left + width;
    rects.client.bottom = rects.client.top + height;
    rects.window = {rects.client.left - borders.left, rects.client.top - borders.top,
                    rects.client.right + borders.right, rects.client.bottom + borders.bottom};
    int dx = 0;
    int dy = 0;
    GetOffsetOntoDesktop(desktop, rects.window, dx, dy);
    rects.client.Move(dx, dy);
    rects.window.Move(dx, dy);
    return rects;
}

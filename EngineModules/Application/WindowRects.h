#pragma once
// Where a new window goes: its client area centred on the desktop, its frame around it, and both moved
// as one so that the frame lies on the desktop. Rectangles are in screen pixels, right and bottom
// exclusive.

struct ScreenRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int GetWidth() const { return right - left; }
    int GetHeight() const { return bottom - top; }
    void Move(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
};

// How far the frame reaches beyond the client area on each side.
struct FrameBorders
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

struct WindowRects
{
    ScreenRect client;
    ScreenRect window;
};

// The client area of the given size centred on the desktop (integer halves), the frame around it, then
// both moved onto the desktop: up by the overhang below its bottom, left by the overhang beyond its
// right, then down and right by the overhangs above and to the left, so that the top-left corner wins
// when the frame is larger than the desktop.
WindowRects ComputeCenteredWindowRects(const ScreenRect& desktop, int width, int height, const FrameBorders& borders);

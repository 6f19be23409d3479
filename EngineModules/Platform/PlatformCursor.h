#pragma once
// A mouse cursor the window can show: the system's arrow or an image from a cursor file.
#include <memory>
#include <string>

struct SDL_Cursor;

class PlatformCursor
{
public:
    // Null, with the reason in errorText, without a display.
    static std::unique_ptr<PlatformCursor> CreateArrow(std::string& errorText);
    // Reads a cursor file (PlatformCursorFile.h). Null, with the reason in errorText, when the file cannot
    // be read or decoded or there is no display.
    static std::unique_ptr<PlatformCursor> LoadFromFile(const std::string& filePath, std::string& errorText);
    PlatformCursor(const PlatformCursor&) = delete;
    PlatformCursor& operator=(const PlatformCursor&) = delete;
    ~PlatformCursor();

    SDL_Cursor* GetSDLCursor() const { return m_cursor; }

private:
    PlatformCursor() = default;
    // Takes the video system for the cursor's lifetime; false, with the reason, without a display.
    bool AcquireVideo(std::string& errorText);

    SDL_Cursor* m_cursor = nullptr;
    bool m_holdsVideo = false;
};

// Shows or hides the pointer over the program's windows (the input module hides it while it holds the
// pointer in place). Does nothing without a display.
void PlatformSetCursorVisible(bool visible);
// False also without a display.
bool PlatformIsCursorVisible();

/*
 * Wraps an SDL cursor that is either the system arrow or built from a decoded cursor file, and
 * keeps the video subsystem acquired for as long as the cursor lives. Both factories create the
 * object, acquire video and only then make the SDL cursor. A failure after acquiring drops the
 * object, whose destructor frees any cursor and then releases video. The two free functions change
 * or read the pointer's visibility only while SDL video is initialised.
 */
#include "Platform/PlatformCursor.h"

#include "Platform/PlatformVideo.h"

#include "Platform/PlatformCursorFile.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

bool ReadWholeFile(const std::string& filePath, std::vector<uint8_t>& bytes)
{
    std::ifstream file(filePath, std::ios::binary);
    if (!file) {
        return false;
    }
    // Reads to the end in one pass. Only a hard stream error counts as failure, so an empty file
    // gives no bytes and true.
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

SDL_Cursor* CreateColorCursor(CursorImage& image, std::string& errorText)
{
    // The surface borrows the image's pixels without copying them, so image must outlive the
    // surface. The pitch is four bytes a pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgbaPixels.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        errorText = SDL_GetError();
        return nullptr;
    }
    // A hot spot outside the image is a fault of the file; the nearest pixel inside serves.
    int hotSpotX = std::clamp(image.hotSpotX, 0, image.width - 1);
    int hotSpotY = std::clamp(image.hotSpotY, 0, image.height - 1);
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotSpotX, hotSpotY);
    if (!cursor) {
        // Which video driver refused matters: only a window-system driver has cursors.
        const char* driver = SDL_GetCurrentVideoDriver();
        errorText = std::string(SDL_GetError()) + " (video driver " + (driver ? driver : "none") + ")";
    }
    // Freed whether or not the cursor could be made.
    SDL_FreeSurface(surface);
    return cursor;
}

} // namespace

std::unique_ptr<PlatformCursor> PlatformCursor::CreateArrow(std::string& errorText)
{
    std::unique_ptr<PlatformCursor> cursor(new PlatformCursor);
    if (!cursor->AcquireVideo(errorText)) {
        return nullptr;
    }
    cursor->m_cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (!cursor->m_cursor) {
        errorText = SDL_GetError();
        return nullptr;
    }
    return cursor;
}

std::unique_ptr<PlatformCursor> PlatformCursor::LoadFromFile(const std::string& filePath, std::string& errorText)
{
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(filePath, bytes)) {
        errorText = "the file could not be read";
        return nullptr;
    }
    CursorImage image;
    if (!DecodeCursorFile(bytes, image, errorText)) {
        return nullptr;
    }
    std::unique_ptr<PlatformCursor> cursor(new PlatformCursor);
    // Video is acquired only after the file decodes, so a bad file never touches the video system.
    // When CreateColorCursor fails, the null returned below destroys cursor, and its destructor
    // releases the video it took.
    if (!cursor->AcquireVideo(errorText)) {
        return nullptr;
    }
    cursor->m_cursor = CreateColorCursor(image, errorText);
    return cursor->m_cursor ? std::move(cursor) : nullptr;
}

PlatformCursor::~PlatformCursor()
{
    // Freed before the video release below, while the subsystem the cursor belongs to is still
    // held.
    if (m_cursor) {
        SDL_FreeCursor(m_cursor); // the arrow returns if this one was shown
    }
    // Set only by a successful AcquireVideo, so a cursor whose acquisition failed releases
    // nothing.
    if (m_holdsVideo) {
        PlatformReleaseVideo();
    }
}

bool PlatformCursor::AcquireVideo(std::string& errorText)
{
    if (!PlatformAcquireVideo(&errorText)) {
        return false;
    }
    m_holdsVideo = true;
    return true;
}

void PlatformSetCursorVisible(bool visible)
{
    // Without video initialised there is no pointer to change, so the call is skipped.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

bool PlatformIsCursorVisible()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

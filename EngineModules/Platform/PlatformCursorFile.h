#pragma once
// Cursor files in the Windows format (".cur"): a directory of images, each with its hot spot, stored as a
// device-independent bitmap with an AND mask. The first image of the directory is the cursor.
#include <cstdint>
#include <string>
#include <vector>

struct CursorImage
{
    int width = 0;
    int height = 0;
    int hotSpotX = 0;
    int hotSpotY = 0;
    // Four bytes per pixel (red, green, blue, alpha), the top row first.
    std::vector<uint8_t> rgbaPixels;
};

// Reads the first image of a cursor file. Images of 1, 4, 8, 24 and 32 bits per pixel are read; where a
// 32-bit image has no alpha at all, and for the others, the AND mask decides what is transparent. False,
// with the reason in errorText, for anything else (a truncated file, an icon, a PNG-compressed image).
bool DecodeCursorFile(const std::vector<uint8_t>& bytes, CursorImage& image, std::string& errorText);

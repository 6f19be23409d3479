#pragma once
// Shared by the image loader's tests: where the image files are, what a decoded image holds and how the
// loader's console lines look.
#include "Core/Files/VornPath.h"
#include "Core/Media/Image.h"

#include "support/ConsoleCapture.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// A file under tests/data/images/ (the test programs get the data folder in VORN_TEST_DATA_DIR).
inline VornPath GetImageDataPath(const std::string& relative)
{
    const char* dataFolder = std::getenv("VORN_TEST_DATA_DIR");
    return VornPath(PATH_KIND_AS_IS, std::string(dataFolder ? dataFolder : "data") + "/images/" + relative);
}

// 64-bit FNV-1a over every pixel byte, first row first; tools/reference-image-pixels.py prints the same
// hash for a file, decoded without libpng or the engine.
inline uint64_t HashPixels(const Image& image)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    const unsigned char* pixels = image.GetPixels();
    for (size_t i = 0; i < image.GetPixelDataSize(); ++i) {
        hash = (hash ^ pixels[i]) * 0x100000001B3ull;
    }
    return hash;
}

// The channel bytes of one pixel.
inline std::vector<int> GetPixel(const Image& image, int x, int y)
{
    const unsigned char* pixel = image.GetRow(y) + x * image.GetBytesPerPixel();
    return std::vector<int>(pixel, pixel + image.GetBytesPerPixel());
}

// The texts of the red lines, in order.
inline std::vector<std::string> GetRedLines(const ConsoleCapture& console)
{
    std::vector<std::string> red;
    for (const CapturedConsoleLine& line : console.lines) {
        if (line.hasColor && line.color.r == 255 && line.color.g == 0 && line.color.b == 0 && line.color.a == 255) {
            red.push_back(line.text);
        }
    }
    return red;
}

inline const char* const NULL_IMAGE_LINE = "ERROR: NULL Image.  Unable to set resource name.\n";

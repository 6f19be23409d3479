/*
 * Works out bytes per pixel from a format code and gives an image an unpadded pixel block sized
 * from its width, height and format.
 */
#include "Core/Media/Image.h"

#include "Core/Diagnostics/ErrorReporting.h"

#include <iterator>

namespace {

// Bytes per pixel, indexed by ImageFormat.
constexpr int BYTES_PER_PIXEL_OF_FORMAT[] = {3, 4, 1, 2};

} // namespace

int GetBytesPerPixelOfImageFormat(int format)
{
    constexpr int formatCount = static_cast<int>(std::size(BYTES_PER_PIXEL_OF_FORMAT));
    // Any code outside the table, IMAGE_FORMAT_NONE (-1) included, yields 0 bytes per pixel, so
    // such an image gets an empty pixel block.
    return format >= 0 && format < formatCount ? BYTES_PER_PIXEL_OF_FORMAT[format] : 0;
}

Image::Image(const IntVector2& size, int format)
{
    Allocate(size, format);
}

void Image::Allocate(const IntVector2& size, int format)
{
    VORN_ASSERT(size.x >= 0 && size.y >= 0, "Image Error", "Image::Allocate: an image cannot have a negative size");
    // The old block is freed before the new one is made, so the two are never held at once.
    m_pixels.reset();
    m_format = format;
    m_bytesPerPixel = static_cast<unsigned char>(GetBytesPerPixelOfImageFormat(format));
    m_width = size.x;
    m_height = size.y;
    m_pixels = std::make_unique_for_overwrite<unsigned char[]>(GetPixelDataSize());
}

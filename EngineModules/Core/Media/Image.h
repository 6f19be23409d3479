#pragma once
// A decoded picture in memory: rows of pixels, first row first, each row straight after the previous one,
// one byte per channel and no padding. The image loader makes it; the texture code uploads it and then
// destroys it. It lives in the core, beside the image loader's interface that returns it, because the
// renderer uploads images without linking the image loader.
#include "Core/Math/IntVector2.h"

#include <cstddef>
#include <memory>
#include <string>

// The pixel layouts an image can have. The format is kept as an int because it travels as a plain code
// (textures store it, and a reader may meet a layout outside this list).
enum ImageFormat
{
    IMAGE_FORMAT_NONE = -1,
    IMAGE_FORMAT_RGB = 0,
    IMAGE_FORMAT_RGBA = 1,
    IMAGE_FORMAT_LUMINANCE = 2,
    IMAGE_FORMAT_LUMINANCE_ALPHA = 3
};

// 3, 4, 1 and 2 bytes for the formats above; 0 for any other value.
int GetBytesPerPixelOfImageFormat(int format);

class Image
{
public:
    // Starts without pixels, then allocates them for the size and format.
    Image(const IntVector2& size, int format);
    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Drops the previous pixels and allocates width * height * bytes-per-pixel bytes of undefined content.
    void Allocate(const IntVector2& size, int format);

    unsigned char* GetPixels() { return m_pixels.get(); }
    const unsigned char* GetPixels() const { return m_pixels.get(); }
    // The first byte of a row; rows are GetRowSizeInBytes apart.
    unsigned char* GetRow(int row) { return m_pixels.get() + static_cast<size_t>(row) * GetRowSizeInBytes(); }
    const unsigned char* GetRow(int row) const
    {
        return m_pixels.get() + static_cast<size_t>(row) * GetRowSizeInBytes();
    }
    size_t GetRowSizeInBytes() const { return static_cast<size_t>(m_width) * m_bytesPerPixel; }
    size_t GetPixelDataSize() const { return GetRowSizeInBytes() * static_cast<size_t>(m_height); }

    IntVector2 GetSize() const { return IntVector2(m_width, m_height); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetFormat() const { return m_format; }
    int GetBytesPerPixel() const { return m_bytesPerPixel; }

    // The file the image came from, as messages name it; empty until the loader sets it.
    const std::string& GetResourceName() const { return m_resourceName; }
    void SetResourceName(const std::string& resourceName) { m_resourceName = resourceName; }

private:
    std::unique_ptr<unsigned char[]> m_pixels;
    std::string m_resourceName;
    int m_width = 0;
    int m_height = 0;
    int m_format = IMAGE_FORMAT_NONE;
    unsigned char m_bytesPerPixel = 1;
};

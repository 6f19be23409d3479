/*
 * Decodes the first image of a Windows cursor file into top-down RGBA pixels. DecodeCursorFile
 * runs four steps in order. ReadDirectory takes the hot spot and the image's byte range from the
 * first directory entry. ReadBitmapLayout checks the bitmap header and works out where the
 * palette, colour rows and mask lie, CheckPaletteIndices rejects pixels that name colours past the
 * palette, and ConvertPixels writes the output. The layout step bounds every later byte read, so
 * the pixel readers index the buffer without checks of their own.
 */
#include "Platform/PlatformCursorFile.h"

#include <cstdio>

namespace {

constexpr size_t DIRECTORY_HEADER_SIZE = 6;
constexpr size_t DIRECTORY_ENTRY_SIZE = 16;
constexpr size_t BITMAP_HEADER_SIZE = 40;
constexpr uint16_t CURSOR_FILE_TYPE = 2;
constexpr int MAX_CURSOR_SIDE = 256;
constexpr uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G'};

// Assembles the value from the last byte backwards, so the bytes 0x02 0x00 give 2. Callers must
// have checked that offset plus byteCount lies within bytes.
uint32_t ReadLittleEndian(const std::vector<uint8_t>& bytes, size_t offset, int byteCount)
{
    uint32_t value = 0;
    for (int i = byteCount - 1; i >= 0; --i) {
        value = (value << 8) | bytes[offset + i];
    }
    return value;
}

bool Fail(std::string& errorText, const std::string& reason)
{
    errorText = reason;
    return false;
}

// Where the parts of the first image lie in the file.
struct CursorBitmapLayout
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    uint32_t paletteCount = 0;
    size_t paletteOffset = 0;
    size_t colorOffset = 0;
    size_t colorStride = 0;
    size_t maskOffset = 0;
    size_t maskStride = 0;
};

size_t GetRowStride(int width, int bitsPerPixel)
{
    // Rows are padded to whole 32-bit words. For example, 3 pixels of 24 bits take 9 bytes and are
    // stored in 12, while 32 pixels of 1 bit take exactly 4.
    return (static_cast<size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

bool IsSupportedBitCount(int bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

bool ReadDirectory(const std::vector<uint8_t>& bytes, CursorImage& image, size_t& imageOffset, size_t& imageEnd,
                   std::string& errorText)
{
    // The header is a reserved zero word, then the type 2 (a cursor rather than an icon), then a
    // nonzero image count.
    if (bytes.size() < DIRECTORY_HEADER_SIZE || ReadLittleEndian(bytes, 0, 2) != 0 ||
        ReadLittleEndian(bytes, 2, 2) != CURSOR_FILE_TYPE || ReadLittleEndian(bytes, 4, 2) == 0) {
        return Fail(errorText, "not a cursor file");
    }
    if (bytes.size() < DIRECTORY_HEADER_SIZE + DIRECTORY_ENTRY_SIZE) {
        return Fail(errorText, "the cursor file is truncated");
    }
    // Only the first entry, right after the header, is read. Its hot spot sits at offsets 4 and 6,
    // the image size at 8 and the image offset at 12.
    size_t entry = DIRECTORY_HEADER_SIZE;
    image.hotSpotX = static_cast<int>(ReadLittleEndian(bytes, entry + 4, 2));
    image.hotSpotY = static_cast<int>(ReadLittleEndian(bytes, entry + 6, 2));
    size_t imageSize = ReadLittleEndian(bytes, entry + 8, 4);
    imageOffset = ReadLittleEndian(bytes, entry + 12, 4);
    // imageEnd is handed back even when the check below fails; callers use it only on success.
    imageEnd = imageOffset + imageSize;
    // Written as a subtraction so that a large offset plus size cannot wrap around and pass. An
    // image of zero bytes passes here and then fails as truncated in ReadBitmapLayout.
    if (imageOffset > bytes.size() || imageSize > bytes.size() - imageOffset) {
        return Fail(errorText, "the cursor file is truncated");
    }
    return true;
}

bool ReadBitmapLayout(const std::vector<uint8_t>& bytes, size_t imageOffset, size_t imageEnd,
                      CursorBitmapLayout& layout, std::string& errorText)
{
    size_t available = imageEnd - imageOffset;
    // A PNG image inside a cursor file begins with this signature instead of a bitmap header.
    if (available >= sizeof(PNG_SIGNATURE) && bytes[imageOffset] == PNG_SIGNATURE[0] &&
        bytes[imageOffset + 1] == PNG_SIGNATURE[1] && bytes[imageOffset + 2] == PNG_SIGNATURE[2] &&
        bytes[imageOffset + 3] == PNG_SIGNATURE[3]) {
        return Fail(errorText, "the cursor image is PNG-compressed, which is not supported");
    }
    if (available < BITMAP_HEADER_SIZE) {
        return Fail(errorText, "the cursor file is truncated");
    }
    // From the start of the image: header size at 0, width at 4, height at 8, bits per pixel at
    // 14, compression at 16 and palette count at 32.
    size_t headerSize = ReadLittleEndian(bytes, imageOffset, 4);
    // The signed casts make a negative width or height fail the range check below. A stored height
    // of 1 halves to 0 and fails too.
    layout.width = static_cast<int32_t>(ReadLittleEndian(bytes, imageOffset + 4, 4));
    // The height counts the colour rows and the mask rows.
    layout.height = static_cast<int32_t>(ReadLittleEndian(bytes, imageOffset + 8, 4)) / 2;
    layout.bitsPerPixel = static_cast<int>(ReadLittleEndian(bytes, imageOffset + 14, 2));
    uint32_t compression = ReadLittleEndian(bytes, imageOffset + 16, 4);
    uint32_t paletteCount = ReadLittleEndian(bytes, imageOffset + 32, 4);
    // The header may be longer than 40 bytes, and its size gives where the palette starts.
    if (headerSize < BITMAP_HEADER_SIZE || headerSize > available) {
        return Fail(errorText, "the cursor image has no valid bitmap header");
    }
    if (layout.width <= 0 || layout.width > MAX_CURSOR_SIDE || layout.height <= 0 || layout.height > MAX_CURSOR_SIDE) {
        char reason[80];
        std::snprintf(reason, sizeof(reason), "the cursor image is %d x %d pixels", layout.width, layout.height);
        return Fail(errorText, reason);
    }
    if (!IsSupportedBitCount(layout.bitsPerPixel) || compression != 0) {
        char reason[80];
        std::snprintf(reason, sizeof(reason), "the cursor image has %d bits per pixel (compression %u)",
                      layout.bitsPerPixel, compression);
        return Fail(errorText, reason);
    }
    // A palette count of 0, or one beyond what the bits can name, means the full 2^bits. For
    // example, a 4-bit image with a count of 0 gets 16 colours.
    if (layout.bitsPerPixel <= 8 && (paletteCount == 0 || paletteCount > (1u << layout.bitsPerPixel))) {
        paletteCount = 1u << layout.bitsPerPixel;
    }
    // Images of 24 and 32 bits have no palette, whatever the header says.
    if (layout.bitsPerPixel > 8) {
        paletteCount = 0;
    }
    layout.paletteCount = paletteCount;
    layout.paletteOffset = imageOffset + headerSize;
    layout.colorOffset = layout.paletteOffset + paletteCount * 4;
    layout.colorStride = GetRowStride(layout.width, layout.bitsPerPixel);
    layout.maskOffset = layout.colorOffset + layout.colorStride * layout.height;
    layout.maskStride = GetRowStride(layout.width, 1);
    // The palette and colour rows lie before the mask, and imageEnd was already checked against
    // the buffer size. So checking the mask's end against imageEnd bounds every read the pixel
    // helpers make.
    if (layout.maskOffset + layout.maskStride * layout.height > imageEnd) {
        return Fail(errorText, "the cursor file is truncated");
    }
    return true;
}

// The palette index of a pixel of 1, 4 or 8 bits.
uint32_t ReadPaletteIndex(const std::vector<uint8_t>& bytes, const CursorBitmapLayout& layout, size_t row, int x)
{
    size_t rowStart = layout.colorOffset + row * layout.colorStride;
    // For 4-bit pixels, the left pixel is in the high nibble, so x = 5 reads the low nibble of
    // byte 2. For 1-bit pixels, bits run from the most significant down, so x = 10 reads bit 5 of
    // byte 1.
    switch (layout.bitsPerPixel) {
    case 8:
        return bytes[rowStart + x];
    case 4:
        return (bytes[rowStart + x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
    default:
        return (bytes[rowStart + x / 8] >> (7 - x % 8)) & 0x01;
    }
}

// A palette may hold fewer colours than its pixels can name; a pixel naming one past its end is a broken
// file, not a colour somewhere beyond the palette.
bool CheckPaletteIndices(const std::vector<uint8_t>& bytes, const CursorBitmapLayout& layout, std::string& errorText)
{
    // Only palette images can name a missing colour.
    if (layout.bitsPerPixel > 8) {
        return true;
    }
    // Runs over every pixel before ConvertPixels, so ReadStoredColor's palette reads stay within
    // the palette's entries.
    for (int row = 0; row < layout.height; ++row) {
        for (int x = 0; x < layout.width; ++x) {
            uint32_t index = ReadPaletteIndex(bytes, layout, static_cast<size_t>(row), x);
            if (index >= layout.paletteCount) {
                char reason[96];
                std::snprintf(reason, sizeof(reason), "a pixel of the cursor image uses colour %u of a palette of %u",
                              index, layout.paletteCount);
                return Fail(errorText, reason);
            }
        }
    }
    return true;
}

// The pixel's blue, green, red and alpha as stored (alpha 0 for the formats without one).
void ReadStoredColor(const std::vector<uint8_t>& bytes, const CursorBitmapLayout& layout, size_t row, int x,
                     uint8_t bgra[4])
{
    // Direct colour takes three bytes a pixel at 24 bits and four at 32, copied in stored order.
    if (layout.bitsPerPixel > 8) {
        size_t pixel =
            layout.colorOffset + row * layout.colorStride + static_cast<size_t>(x) * (layout.bitsPerPixel / 8);
        for (int c = 0; c < layout.bitsPerPixel / 8; ++c) {
            bgra[c] = bytes[pixel + c];
        }
        if (layout.bitsPerPixel == 24) {
            bgra[3] = 0;
        }
        return;
    }
    // Palette entries are four bytes: blue, green, red and a fourth that is not read. Palette
    // images therefore always take their transparency from the mask.
    size_t entry = layout.paletteOffset + ReadPaletteIndex(bytes, layout, row, x) * 4;
    bgra[0] = bytes[entry];
    bgra[1] = bytes[entry + 1];
    bgra[2] = bytes[entry + 2];
    bgra[3] = 0;
}

bool IsMaskedOut(const std::vector<uint8_t>& bytes, const CursorBitmapLayout& layout, size_t row, int x)
{
    // The mask has one bit a pixel, most significant first, with rows padded like the colour rows.
    // A set bit makes the pixel transparent.
    uint8_t maskByte = bytes[layout.maskOffset + row * layout.maskStride + x / 8];
    return ((maskByte >> (7 - x % 8)) & 0x01) != 0;
}

bool HasAnyAlpha(const std::vector<uint8_t>& bytes, const CursorBitmapLayout& layout)
{
    // Only 32-bit images carry alpha. Any nonzero alpha byte makes the alpha channel decide for
    // every pixel and the mask is ignored; an all-zero channel falls back to the mask.
    if (layout.bitsPerPixel != 32) {
        return false;
    }
    for (int row = 0; row < layout.height; ++row) {
        for (int x = 0; x < layout.width; ++x) {
            if (bytes[layout.colorOffset + row * layout.colorStride + x * 4 + 3] != 0) {
                return true;
            }
        }
    }
    return false;
}

// Bitmaps store the bottom row first.
void ConvertPixels(const std::vector<uint8_t>& bytes, const CursorBitmapLayout& layout, CursorImage& image)
{
    bool usesAlpha = HasAnyAlpha(bytes, layout);
    image.width = layout.width;
    image.height = layout.height;
    // Zeroed first, so a transparent pixel comes out as four zero bytes rather than its stored
    // colour.
    image.rgbaPixels.assign(static_cast<size_t>(layout.width) * layout.height * 4, 0);
    for (int y = 0; y < layout.height; ++y) {
        // Output row y comes from stored row height-1-y, so in a 32-row image output row 0 is
        // stored row 31.
        size_t row = static_cast<size_t>(layout.height - 1 - y);
        for (int x = 0; x < layout.width; ++x) {
            uint8_t bgra[4];
            ReadStoredColor(bytes, layout, row, x, bgra);
            uint8_t alpha = usesAlpha ? bgra[3] : (IsMaskedOut(bytes, layout, row, x) ? 0 : 255);
            uint8_t* out = &image.rgbaPixels[(static_cast<size_t>(y) * layout.width + x) * 4];
            if (alpha != 0) {
                // Stored blue, green and red become red, green and blue.
                out[0] = bgra[2];
                out[1] = bgra[1];
                out[2] = bgra[0];
                out[3] = alpha;
            }
        }
    }
}

} // namespace

bool DecodeCursorFile(const std::vector<uint8_t>& bytes, CursorImage& image, std::string& errorText)
{
    size_t imageOffset = 0;
    size_t imageEnd = 0;
    CursorBitmapLayout layout;
    // Each step fails with its own reason. The hot spot may already be in image when a later step
    // fails, but the pixels are written only when all three steps pass.
    if (!ReadDirectory(bytes, image, imageOffset, imageEnd, errorText) ||
        !ReadBitmapLayout(bytes, imageOffset, imageEnd, layout, errorText) ||
        !CheckPaletteIndices(bytes, layout, errorText)) {
        return false;
    }
    ConvertPixels(bytes, layout, image);
    return true;
}

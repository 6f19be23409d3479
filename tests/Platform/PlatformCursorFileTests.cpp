// Cursor files built byte by byte here, so each test shows the layout it reads: the directory, the
// bitmap header, the palette, the colour rows and the AND-mask rows, both bottom row first and each row
// padded to four bytes.
#include "Platform/PlatformCursorFile.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

void AppendLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i) {
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

struct CursorFileSpec
{
    int width = 1;
    int height = 1;
    int bitsPerPixel = 32;
    int hotSpotX = 0;
    int hotSpotY = 0;
    uint32_t paletteCount = 0;
    uint32_t compression = 0;
    uint16_t fileType = 2;
    std::vector<uint8_t> palette; // four bytes an entry: blue, green, red, 0
    std::vector<uint8_t> rows;    // the colour rows, then the mask rows
};

std::vector<uint8_t> BuildCursorFile(const CursorFileSpec& spec)
{
    std::vector<uint8_t> bytes;
    AppendLittleEndian(bytes, 0, 2);
    AppendLittleEndian(bytes, spec.fileType, 2);
    AppendLittleEndian(bytes, 1, 2); // one image
    uint32_t imageSize = static_cast<uint32_t>(40 + spec.palette.size() + spec.rows.size());
    bytes.push_back(static_cast<uint8_t>(spec.width));
    bytes.push_back(static_cast<uint8_t>(spec.height));
    bytes.push_back(0);
    bytes.push_back(0);
    AppendLittleEndian(bytes, spec.hotSpotX, 2);
    AppendLittleEndian(bytes, spec.hotSpotY, 2);
    AppendLittleEndian(bytes, imageSize, 4);
    AppendLittleEndian(bytes, 22, 4); // the image follows the directory
    AppendLittleEndian(bytes, 40, 4);
    AppendLittleEndian(bytes, spec.width, 4);
    AppendLittleEndian(bytes, spec.height * 2, 4);
    AppendLittleEndian(bytes, 1, 2);
    AppendLittleEndian(bytes, spec.bitsPerPixel, 2);
    AppendLittleEndian(bytes, spec.compression, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, spec.paletteCount, 4);
    AppendLittleEndian(bytes, 0, 4);
    bytes.insert(bytes.end(), spec.palette.begin(), spec.palette.end());
    bytes.insert(bytes.end(), spec.rows.begin(), spec.rows.end());
    return bytes;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    for (int value : values) {
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

} // namespace

TEST(DecodeCursorFile, ReadsEachPixelFormatTopRowFirst)
{
    struct Case
    {
        const char* name;
        CursorFileSpec spec;
        std::vector<uint8_t> expectedRgba;
    };
    const Case cases[] = {
        // Top row: white, black; bottom row: black, masked out. The bottom row comes first in the file.
        {"1 bit with palette and mask",
         {2, 2, 1, 1, 0, 0, 0, 2, Bytes({0, 0, 0, 0, 255, 255, 255, 0}),
          Bytes({0x00, 0, 0, 0, 0x80, 0, 0, 0, 0x40, 0, 0, 0, 0x00, 0, 0, 0})},
         Bytes({255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 0})},
        // Indices 1 (red) and 2 (green) share one byte, high nibble first; palette count 0 means 16.
        {"4 bits",
         {2, 1, 4, 0, 0, 0, 0, 2,
          Bytes({0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                 0, 0, 0, 0, 0, 0, 0,   0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
          Bytes({0x12, 0, 0, 0, 0x00, 0, 0, 0})},
         Bytes({255, 0, 0, 255, 0, 255, 0, 255})},
        // A palette of 4 entries (the count says so); index 3 is blue.
        {"8 bits with a short palette",
         {1, 1, 8, 0, 0, 4, 0, 2, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0}),
          Bytes({3, 0, 0, 0, 0x00, 0, 0, 0})},
         Bytes({0, 0, 255, 255})},
        // Blue, green, red, padded to four bytes.
        {"24 bits", {1, 1, 24, 0, 0, 0, 0, 2, {}, Bytes({10, 20, 30, 0, 0x00, 0, 0, 0})}, Bytes({30, 20, 10, 255})},
        // With alpha present the mask (all zero: opaque) does not count; the bottom pixel is transparent.
        {"32 bits with alpha",
         {1, 2, 32, 0, 0, 0, 0, 2, {}, Bytes({9, 9, 9, 0, 0x10, 0x20, 0x30, 0x80, 0, 0, 0, 0, 0, 0, 0, 0})},
         Bytes({0x30, 0x20, 0x10, 0x80, 0, 0, 0, 0})},
        // Without any alpha the mask decides.
        {"32 bits without alpha",
         {2, 1, 32, 0, 0, 0, 0, 2, {}, Bytes({1, 2, 3, 0, 4, 5, 6, 0, 0x40, 0, 0, 0})},
         Bytes({3, 2, 1, 255, 0, 0, 0, 0})},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CursorImage image;
        std::string errorText;
        ASSERT_TRUE(DecodeCursorFile(BuildCursorFile(testCase.spec), image, errorText)) << errorText;
        EXPECT_EQ(image.width, testCase.spec.width);
        EXPECT_EQ(image.height, testCase.spec.height);
        EXPECT_EQ(image.hotSpotX, testCase.spec.hotSpotX);
        EXPECT_EQ(image.hotSpotY, testCase.spec.hotSpotY);
        EXPECT_EQ(image.rgbaPixels, testCase.expectedRgba);
    }
}

TEST(DecodeCursorFile, RefusesWhatItCannotReadWithTheReason)
{
    CursorFileSpec good{1, 1, 24, 0, 0, 0, 0, 2, {}, Bytes({10, 20, 30, 0, 0x00, 0, 0, 0})};
    std::vector<uint8_t> truncatedRows = BuildCursorFile(good);
    truncatedRows.resize(truncatedRows.size() - 1);
    std::vector<uint8_t> offsetBeyondEnd = BuildCursorFile(good);
    offsetBeyondEnd[18] = 0xFF; // the image offset's low byte
    std::vector<uint8_t> png = BuildCursorFile(good);
    png[22] = 0x89;
    png[23] = 'P';
    png[24] = 'N';
    png[25] = 'G';
    CursorFileSpec icon = good;
    icon.fileType = 1;
    CursorFileSpec sixteenBits = good;
    sixteenBits.bitsPerPixel = 16;
    CursorFileSpec compressed = good;
    compressed.compression = 1;
    CursorFileSpec noWidth = good;
    noWidth.width = 0;
    // Two colours, and a pixel naming the sixth: without the check it would be read from past the file.
    CursorFileSpec pastShortPalette{
        1, 1, 8, 0, 0, 2, 0, 2, Bytes({1, 2, 3, 0, 4, 5, 6, 0}), Bytes({5, 0, 0, 0, 0x00, 0, 0, 0})};
    CursorFileSpec pastFourBitPalette{
        2, 1, 4, 0, 0, 3, 0, 2, Bytes({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}), Bytes({0x23, 0, 0, 0, 0x00, 0, 0, 0})};

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", {}, "not a cursor file"},
        {"an icon", BuildCursorFile(icon), "not a cursor file"},
        {"directory without its entry", Bytes({0, 0, 2, 0, 1, 0, 32, 32}), "the cursor file is truncated"},
        {"image offset beyond the end", offsetBeyondEnd, "the cursor file is truncated"},
        {"mask cut short", truncatedRows, "the cursor file is truncated"},
        {"PNG image", png, "the cursor image is PNG-compressed, which is not supported"},
        {"16 bits", BuildCursorFile(sixteenBits), "the cursor image has 16 bits per pixel (compression 0)"},
        {"compressed", BuildCursorFile(compressed), "the cursor image has 24 bits per pixel (compression 1)"},
        {"no width", BuildCursorFile(noWidth), "the cursor image is 0 x 1 pixels"},
        {"pixel past a short palette", BuildCursorFile(pastShortPalette),
         "a pixel of the cursor image uses colour 5 of a palette of 2"},
        {"second pixel past a short palette", BuildCursorFile(pastFourBitPalette),
         "a pixel of the cursor image uses colour 3 of a palette of 3"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CursorImage image;
        std::string errorText;
        EXPECT_FALSE(DecodeCursorFile(testCase.bytes, image, errorText));
        EXPECT_EQ(errorText, testCase.reason);
    }
}

/*
 * Checks that the libpng-backed image studio decodes PNG files of each colour layout into one byte
 * per channel, and that it reports failures the way the engine does. The real-file cases form a
 * table of expected format, size, whole-image hash and sample pixels. One test walks that table,
 * loading each file through VornImageStudioBasic_LibPNG and comparing the result using HashPixels
 * and GetPixel from the shared support header. Other tests cover bit expansion and a transparent
 * grey level on hand-made files, a missing file (console text, stderr box and red lines) and an
 * empty path, whose failure caption and message are compared.
 */
#include "ImageStudio/ImageFilePNG.h"
#include "ImageStudio/VornImageStudioBasic_LibPNG.h"

#include "ImageStudio/ImageTestSupport.h"
#include "support/ConsoleCapture.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// One sampled pixel: column x, row y of the decoded buffer, and its channel bytes as ints so they
// compare directly with GetPixel's result; the vector's length is the format's channel count.
struct ExpectedPixel
{
    int x;
    int y;
    std::vector<int> bytes;
};

// What the decoding test expects of one file: its path under tests/data/images/, the IMAGE_FORMAT_
// value, the size in pixels, the FNV-1a hash of all decoded bytes, and a few sampled pixels.
struct RealPNGCase
{
    const char* file;
    int format;
    int width;
    int height;
    uint64_t pixelHash;
    std::vector<ExpectedPixel> pixels;
};

// Sizes, hashes and pixels from tools/reference-image-pixels.py, which decodes the files without libpng
// (see tests/data/images/README).
const RealPNGCase REAL_PNG_CASES[] = {
    {"real/gtk-logo-rgb.png",
     IMAGE_FORMAT_RGB,
     48,
     48,
     0x8e3f607a4863604aull,
     {{22, 3, {54, 54, 54}}, {36, 21, {127, 231, 25}}}},
    {"real/gtk-logo-rgba.png",
     IMAGE_FORMAT_RGBA,
     48,
     48,
     0x887b7a59038df65full,
     {{0, 0, {0, 0, 0, 0}}, {22, 3, {230, 230, 230, 60}}, {36, 21, {127, 231, 25, 255}}}},
    // A palette without a transparency chunk becomes RGB.
    {"real/gtk-logo-palette.png",
     IMAGE_FORMAT_RGB,
     48,
     48,
     0x8857cc78135a48e4ull,
     {{23, 3, {121, 126, 128}}, {37, 21, {125, 231, 19}}}},
    {"real/gtk-logo-grey-alpha.png",
     IMAGE_FORMAT_LUMINANCE_ALPHA,
     48,
     48,
     0xeb87912551b4831dull,
     {{22, 3, {230, 60}}, {15, 17, {242, 254}}}},
    {"real/grey-2x2.png",
     IMAGE_FORMAT_LUMINANCE,
     2,
     2,
     0xd788cb7bf56cf977ull,
     {{0, 0, {0}}, {1, 0, {255}}, {0, 1, {255}}, {1, 1, {0}}}},
    // 4-bit palette indices with a transparency chunk: whole bytes and an alpha channel.
    {"real/gvim-palette-4bit-trns.png",
     IMAGE_FORMAT_RGBA,
     16,
     16,
     0xe1069829fecd3f12ull,
     {{0, 0, {189, 189, 189, 0}}, {1, 1, {0, 0, 0, 255}}, {2, 2, {192, 192, 192, 255}}}},
    // Adam7-interlaced: (1,1) arrives in the last pass, (82,2) and (64,35) in others.
    {"real/pngtest-interlaced.png",
     IMAGE_FORMAT_RGBA,
     91,
     69,
     0xf8be1096b4f7d466ull,
     {{82, 2, {41, 24, 16, 82}}, {64, 35, {189, 123, 82, 255}}, {1, 1, {0, 0, 0, 0}}}},
    // 16-bit channels keep their high byte: (851,103) is stored as fbfe fb16 fa3d ffff, where rounding would
    // give 251 250 249.
    {"real/gnupg-module-overview-16bit.png",
     IMAGE_FORMAT_RGBA,
     1052,
     744,
     0x4a0ea7c32fedcec3ull,
     {{851, 103, {251, 251, 250, 255}}, {853, 103, {159, 140, 121, 255}}}},
};

} // namespace

// One studio object loads every file in turn, SCOPED_TRACE labels any failure with the file name,
// and a fresh ConsoleCapture per file keeps each file's console lines apart.
TEST(ImageFilePNG, DecodesRealFilesOfEveryLayoutToOneBytePerChannel)
{
    VornImageStudioBasic_LibPNG imageStudio;
    for (const RealPNGCase& expected : REAL_PNG_CASES) {
        SCOPED_TRACE(expected.file);
        ConsoleCapture console;
        std::unique_ptr<Image> image = imageStudio.LoadImage(GetImageDataPath(expected.file));
        // ASSERT returns from the whole test, so a file that fails to load also skips every file
        // after it in the table.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetFormat(), expected.format);
        EXPECT_EQ(image->GetSize(), IntVector2(expected.width, expected.height));
        // Bytes per pixel must be what the format implies, so a 16-bit file is not left at two
        // bytes per channel.
        EXPECT_EQ(image->GetBytesPerPixel(), GetBytesPerPixelOfImageFormat(expected.format));
        // The hash covers every byte, so it catches what the few sampled pixels miss, such as a
        // swapped row or an interlace pass written to the wrong place.
        EXPECT_EQ(HashPixels(*image), expected.pixelHash);
        for (const ExpectedPixel& pixel : expected.pixels) {
            EXPECT_EQ(GetPixel(*image, pixel.x, pixel.y), pixel.bytes) << "at " << pixel.x << "," << pixel.y;
        }
        // No libpng warning either: an interlaced file must not make libpng fix the reader up.
        EXPECT_TRUE(console.lines.empty()) << console.GetAllText();
    }
}

// Each bit of a 1-bit grey image becomes one byte, 1 as 255 and 0 as 0, so the 10 x 2 image gives
// 20 bytes.
TEST(ImageFilePNG, ExpandsOneBitGreyToWholeBytes)
{
    std::unique_ptr<Image> image = VornImageStudioBasic_LibPNG().LoadImage(GetImageDataPath("made/grey-1bit.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFormat(), IMAGE_FORMAT_LUMINANCE);
    EXPECT_EQ(image->GetSize(), IntVector2(10, 2));
    // Row 0 is stored as the bits 1011001110, row 1 as 0000000001.
    const std::vector<unsigned char> expected = {255, 0, 255, 255, 0, 0, 255, 255, 255, 0,
                                                 0,   0, 0,   0,   0, 0, 0,   0,   0,   255};
    // Compares the whole buffer, GetPixelDataSize bytes from GetPixels, so any extra or missing
    // byte also fails.
    EXPECT_EQ(std::vector<unsigned char>(image->GetPixels(), image->GetPixels() + image->GetPixelDataSize()), expected);
}

// A transparent grey level adds a second channel: pixels equal to it get alpha 0 and all others
// 255, two bytes per pixel.
TEST(ImageFilePNG, TurnsTheTransparentGreyLevelIntoAnAlphaChannel)
{
    std::unique_ptr<Image> image = VornImageStudioBasic_LibPNG().LoadImage(GetImageDataPath("made/grey-trns.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFormat(), IMAGE_FORMAT_LUMINANCE_ALPHA);
    // Grey 0x40, 0x80, 0x40 with 0x40 marked transparent.
    const std::vector<unsigned char> expected = {0x40, 0, 0x80, 255, 0x40, 0};
    EXPECT_EQ(std::vector<unsigned char>(image->GetPixels(), image->GetPixels() + image->GetPixelDataSize()), expected);
}

// A missing file must give a null image and leave the open failure in three places: the console
// text, the box text on stderr, and the last three red lines.
TEST(ImageFilePNG, MissingFileGivesTheVerifyMessagesAndNoImage)
{
    VornPath path = GetImageDataPath("real/no-such-image.png");
    std::string filePath = path.GetFilePath();
    ConsoleCapture console;
    // Capture starts before LoadImage and ends right after it, so only the load's stderr output is
    // compared.
    testing::internal::CaptureStderr(); // the system message's box, as text

    std::unique_ptr<Image> image = VornImageStudioBasic_LibPNG().LoadImage(path);
    std::string boxes = testing::internal::GetCapturedStderr();

    EXPECT_EQ(image, nullptr);
    // ENOENT is the errno for a file that does not exist, so the message must carry the code the
    // open failed with.
    std::string failedToOpen = Stringf("Failed to open PNG image \"%s\" (error code #%d)", filePath.c_str(), ENOENT);
    EXPECT_TRUE(console.Contains("SYSTEM MESSAGE:  Failed to verify PNG\n"));
    EXPECT_TRUE(console.Contains(failedToOpen));
    EXPECT_NE(boxes.find(failedToOpen), std::string::npos);
    std::vector<std::string> red = GetRedLines(console);
    // Only the last three red lines are compared, so earlier red output does not matter; ASSERT_GE
    // keeps the indexing below in range.
    ASSERT_GE(red.size(), 3u);
    EXPECT_EQ(red[red.size() - 3], Stringf("Unable to verify image file at %s\n", filePath.c_str()));
    EXPECT_EQ(red[red.size() - 2], Stringf("ERROR: Unable to read PNG from file: %s\n", filePath.c_str()));
    EXPECT_EQ(red[red.size() - 1], NULL_IMAGE_LINE);
}

// An empty path is tested on ImageFilePNG directly, and ReadImage must end in a failure with
// exactly this caption and message.
TEST(ImageFilePNG, EmptyPathIsAFailedCheck)
{
    VornException failure = CatchVornFailure([] { ImageFilePNG(VornPath(PATH_KIND_AS_IS, "")).ReadImage(); });
    EXPECT_EQ(failure.m_caption, "ImageFilePNG Error");
    EXPECT_EQ(failure.m_message, "ImageFilePNG: Missing path to image.\n");
}

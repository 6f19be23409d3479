/*
 * Checks the TGA reader reached through the libpng image studio. Real 24- and 32-bit files must
 * match their PNG references row for row, with the row order reversed. Stored blue-first channels
 * must come out red-first. Every layout other than uncompressed true colour, a missing file and an
 * empty path must each end in a failure whose caption and message are compared. Two local helpers
 * load an image by its data-relative path and compare one row of two images.
 */
#include "ImageStudio/ImageFileTGA.h"
#include "ImageStudio/VornImageStudioBasic_LibPNG.h"

#include "ImageStudio/ImageTestSupport.h"
#include "support/VornFailure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// A fresh studio per call; the studio picks the reader from the file's extension, so a .tga name
// reaches the TGA reader.
std::unique_ptr<Image> LoadImage(const std::string& relative)
{
    return VornImageStudioBasic_LibPNG().LoadImage(GetImageDataPath(relative));
}

// Compares one row of each image byte for byte, using the first image's row size for both, so
// callers must keep the two images at the same width and format.
bool IsRowOfOtherImage(const Image& image, int row, const Image& other, int otherRow)
{
    return std::memcmp(image.GetRow(row), other.GetRow(otherRow), image.GetRowSizeInBytes()) == 0;
}

} // namespace

// The packaged TGA files store the picture bottom row first (origin at the bottom left), and the reference
// PNGs shipped beside them store the same picture top row first: the reader keeps file order, so row i of
// the TGA is row 47 - i of the PNG, pixel for pixel.
TEST(ImageFileTGA, RealFilesMatchTheirReferencePicturesWithRowsInFileOrder)
{
    // A TGA file, the PNG that holds the same picture top row first, the format both must decode
    // to, and the TGA's whole-buffer hash.
    struct Pair
    {
        const char* tga;
        const char* png;
        int format;
        uint64_t pixelHash; // tools/reference-image-pixels.py
    };
    const Pair pairs[] = {
        {"real/gtk-logo-24bpp.tga", "real/gtk-logo-rgb.png", IMAGE_FORMAT_RGB, 0x06483ad918d346d6ull},
        {"real/gtk-logo-32bpp.tga", "real/gtk-logo-rgba.png", IMAGE_FORMAT_RGBA, 0x55e7af6d87b6fd1full},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.tga);
        std::unique_ptr<Image> tga = LoadImage(pair.tga);
        std::unique_ptr<Image> png = LoadImage(pair.png);
        ASSERT_NE(tga, nullptr);
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(tga->GetFormat(), pair.format);
        EXPECT_EQ(tga->GetSize(), IntVector2(48, 48));
        EXPECT_EQ(HashPixels(*tga), pair.pixelHash);
        // Asserted rather than expected, because the row comparison below only makes sense when
        // both images share a layout.
        ASSERT_EQ(png->GetFormat(), pair.format);
        // 47 - row reverses the 48 rows: TGA row 0 pairs with PNG row 47, and TGA row 47 with PNG
        // row 0.
        for (int row = 0; row < 48; ++row) {
            EXPECT_TRUE(IsRowOfOtherImage(*tga, row, *png, 47 - row)) << "row " << row;
        }
    }
}

// Stored B,G,R(,A) bytes must come out as R,G,B(,A): a pixel stored 10 20 30 reads back as 30 20
// 10, and a fourth alpha byte stays last.
TEST(ImageFileTGA, SwapsStoredBlueAndRedAndKeepsAlpha)
{
    std::unique_ptr<Image> rgb = LoadImage("made/bgr-24bit.tga");
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->GetFormat(), IMAGE_FORMAT_RGB);
    EXPECT_EQ(GetPixel(*rgb, 0, 0), (std::vector<int>{0x30, 0x20, 0x10})); // stored 10 20 30
    EXPECT_EQ(GetPixel(*rgb, 1, 0), (std::vector<int>{3, 2, 1}));

    std::unique_ptr<Image> rgba = LoadImage("made/bgra-32bit.tga");
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->GetFormat(), IMAGE_FORMAT_RGBA);
    EXPECT_EQ(GetPixel(*rgba, 0, 0), (std::vector<int>{0x30, 0x20, 0x10, 0x40})); // stored 10 20 30 40
    EXPECT_EQ(GetPixel(*rgba, 1, 0), (std::vector<int>{3, 2, 1, 4}));
}

TEST(ImageFileTGA, RefusesLayoutsOtherThanUncompressedTrueColour)
{
    const std::string notValid = "Targa image '%s' is not valid.  Probably because it is RLE compressed and we don't "
                                 "support it!.";
    // messageFormat may hold one %s, which is filled with the file's full path; a format without
    // %s comes out unchanged.
    struct Case
    {
        const char* file;
        const char* caption;
        std::string messageFormat; // %s: the file path
    };
    const Case cases[] = {
        {"real/gtk-logo-rle-24bpp.tga", "TGA tgaFile invalid!", notValid},
        {"real/gtk-logo-cmap-8bpp.tga", "TGA tgaFile invalid!", notValid},
        {"real/gtk-logo-24bpp-top-left.tga", "TGA tgaFile invalid!", notValid}, // origin (0,48)
        {"real/gtk-logo-16bpp.tga", "TGA format not supported",
         "Sorry, Vorn does not yet support 2 bytes-per-pixel TGA formats"},
        {"made/grey-8bit.tga", "TGA format not supported",
         "Sorry, Vorn does not yet support 1 bytes-per-pixel TGA formats"},
        {"made/bits-4.tga", "asdf", "asdf"},
        {"made/bits-40.tga", "asdf", "asdf"},
    };
    // filePath comes from the same GetImageDataPath that LoadImage uses, so it matches the path
    // the reader puts in its message.
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.file);
        std::string filePath = GetImageDataPath(refused.file).GetFilePath();
        VornException failure = CatchVornFailure([&] { LoadImage(refused.file); });
        EXPECT_EQ(failure.m_caption, refused.caption);
        EXPECT_EQ(failure.m_message, Stringf(refused.messageFormat.c_str(), filePath.c_str()));
    }
}

// Unlike the PNG reader, which returns a null image for a missing file, the TGA reader ends in a
// failure whose message carries ENOENT.
TEST(ImageFileTGA, MissingFileIsAFailedCheckWithTheErrorCode)
{
    std::string filePath = GetImageDataPath("real/no-such-image.tga").GetFilePath();
    VornException failure = CatchVornFailure([] { LoadImage("real/no-such-image.tga"); });
    EXPECT_EQ(failure.m_caption, "Failed to load TGA");
    EXPECT_EQ(failure.m_message, Stringf("Failed to load TGA image \"%s\" (error code #%d)", filePath.c_str(), ENOENT));
}

// Tested on ImageFileTGA directly, because the studio always hands the reader a path.
TEST(ImageFileTGA, EmptyPathIsAFailedCheck)
{
    VornException failure = CatchVornFailure([] { ImageFileTGA(VornPath(PATH_KIND_AS_IS, "")).ReadImage(); });
    EXPECT_EQ(failure.m_caption, "Couldn't load TGA");
    EXPECT_EQ(failure.m_message, "Couldn't load TGA image from file; no filename specified!");
}

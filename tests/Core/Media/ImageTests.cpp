/*
 * Checks the pixel layout of Image: bytes per pixel for each format code, rows packed back to
 * back, Allocate swapping size, format and buffer together, and a negative size raising a failure
 * whose caption is "Image Error".
 */
#include "Core/Media/Image.h"

#include "support/VornFailure.h"

#include <gtest/gtest.h>

TEST(ImageFormat, HasItsBytesPerPixelAndUnknownCodesHaveNone)
{
    // Code 4 stands for an unlisted code; it and IMAGE_FORMAT_NONE both give zero bytes.
    const std::pair<int, int> cases[] = {{IMAGE_FORMAT_RGB, 3},       {IMAGE_FORMAT_RGBA, 4},
                                         {IMAGE_FORMAT_LUMINANCE, 1}, {IMAGE_FORMAT_LUMINANCE_ALPHA, 2},
                                         {IMAGE_FORMAT_NONE, 0},      {4, 0}};
    for (const auto& [format, bytesPerPixel] : cases) {
        EXPECT_EQ(GetBytesPerPixelOfImageFormat(format), bytesPerPixel) << "format " << format;
    }
}

TEST(Image, LaysRowsOutBackToBackWithoutPadding)
{
    Image image(IntVector2(5, 3), IMAGE_FORMAT_RGB);
    EXPECT_EQ(image.GetBytesPerPixel(), 3);
    // 5 pixels of 3 bytes make 15-byte rows; 3 rows make 45 bytes, and row 2 starts 2 × 15 = 30
    // bytes in.
    EXPECT_EQ(image.GetRowSizeInBytes(), 15u);
    EXPECT_EQ(image.GetPixelDataSize(), 45u);
    EXPECT_EQ(image.GetRow(2), image.GetPixels() + 30);
    EXPECT_TRUE(image.GetResourceName().empty());
}

TEST(Image, AllocateReplacesSizeFormatAndPixels)
{
    Image image(IntVector2(5, 3), IMAGE_FORMAT_RGB);
    image.Allocate(IntVector2(2, 7), IMAGE_FORMAT_LUMINANCE_ALPHA);
    EXPECT_EQ(image.GetSize(), IntVector2(2, 7));
    EXPECT_EQ(image.GetFormat(), IMAGE_FORMAT_LUMINANCE_ALPHA);
    // 2 × 7 pixels of 2 bytes each.
    EXPECT_EQ(image.GetPixelDataSize(), 28u);
    image.GetPixels()[27] = 1; // the whole new buffer is there (the sanitizer checks)

    // Zero bytes per pixel leaves no pixel data, whatever the size.
    image.Allocate(IntVector2(4, 4), IMAGE_FORMAT_NONE);
    EXPECT_EQ(image.GetBytesPerPixel(), 0);
    EXPECT_EQ(image.GetPixelDataSize(), 0u);
}

TEST(Image, NegativeSizeIsAFailedCheck)
{
    VornException failure = CatchVornFailure([] { Image image(IntVector2(-1, 4), IMAGE_FORMAT_RGBA); });
    EXPECT_EQ(failure.m_caption, "Image Error");
}

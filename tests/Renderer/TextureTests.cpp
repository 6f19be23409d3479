// Textures on their own: the memory they count, their text as a property value, and the OpenGL upload of
// an image, drawn on the test window.
#include "Core/Properties/NamedProperties.h"
#include "Core/Text/StringUtilities.h"
#include "ImageStudio/ImageTestSupport.h"
#include "Renderer/Texture_OpenGL.h"
#include "TextureTestSupport.h"

#include <cstring>

TEST(TextureMemory, CountsFourBytesPerTexelWhateverTheFormatUntilDestroyed)
{
    for (int format : {IMAGE_FORMAT_RGB, IMAGE_FORMAT_RGBA, IMAGE_FORMAT_LUMINANCE, IMAGE_FORMAT_LUMINANCE_ALPHA}) {
        SCOPED_TRACE(format);
        float before = Texture::GetTotalMemoryMB();
        Image image(IntVector2(256, 256), format);
        {
            Texture texture;
            texture.CreateFromImage(&image, TEXTURE_WRAP_CLAMP, 0, 0, 0);
            EXPECT_FLOAT_EQ(texture.GetMemoryMB(), 0.25f);
            EXPECT_FLOAT_EQ(Texture::GetTotalMemoryMB(), before + 0.25f);
            EXPECT_EQ(texture.GetPixelFormat(), format);
        }
        EXPECT_FLOAT_EQ(Texture::GetTotalMemoryMB(), before);
    }
}

TEST(TextureValueText, NamesTheTypeAndGivesTheSize)
{
    Image image(IntVector2(48, 16), IMAGE_FORMAT_RGB);
    Texture texture;
    texture.CreateFromImage(&image, TEXTURE_WRAP_CLAMP, 0, 0, 0);
    NamedProperties properties;
    properties.Set("Sheet", &texture);
    properties.Set("Nothing", static_cast<Texture*>(nullptr));

    std::string typeName;
    std::string valueText;
    GetTypeNameAndValueString<Texture*>(&texture, &typeName, valueText);
    EXPECT_EQ(typeName, "Texture");
    EXPECT_EQ(valueText, "Unknown texture name; size is 48x16");
    GetTypeNameAndValueString<Texture*>(nullptr, nullptr, valueText);
    EXPECT_EQ(valueText, "Unknown texture name; size is 0x0");
    Texture* stored = nullptr;
    EXPECT_EQ(properties.Get("Sheet", stored), PROPERTY_FETCH_OK);
    EXPECT_EQ(stored, &texture);
}

struct UploadFaultCase
{
    const char* name;
    IntVector2 size;
    int format;
    const char* reason;
};

// Each image reaches the upload and leaves a texture without OpenGL name that draws nothing; the memory
// total counts it all the same.
TEST_F(TexturesOnWindow, ImagesTheUploadCannotTakeLeaveTexturesThatDrawNothing)
{
    const UploadFaultCase cases[] = {
        {"no pixels", IntVector2(0, 0), IMAGE_FORMAT_RGB, "the image has no pixels"},
        {"no rows", IntVector2(16, 0), IMAGE_FORMAT_RGBA, "the image has no pixels"},
        {"unknown format", IntVector2(4, 4), 7, "the image holds 0 bytes of pixels where its pixel format 7 needs 16"},
        // Wider than any OpenGL implementation takes.
        {"too wide", IntVector2(1 << 17, 1), IMAGE_FORMAT_LUMINANCE, "OpenGL refused it with error 0x0501"},
    };
    for (const UploadFaultCase& fault : cases) {
        SCOPED_TRACE(fault.name);
        m_console.Clear();
        Image image(fault.size, fault.format);
        image.SetResourceName(fault.name);
        std::memset(image.GetPixels(), 0xFF, image.GetPixelDataSize());
        Texture_OpenGL texture;
        texture.CreateFromImage(&image, TEXTURE_WRAP_CLAMP, TEXTURE_FILTER_NEAREST, TEXTURE_FILTER_NEAREST, 0);
        EXPECT_EQ(texture.GetOpenGLName(), Texture_OpenGL::NO_OPENGL_NAME);
        EXPECT_EQ(GetRedLines(m_console), std::vector<std::string>{Stringf(
                                              "ERROR: Unable to upload texture %s (%dx%d): %s; it draws nothing.\n",
                                              fault.name, fault.size.x, fault.size.y, fault.reason)});
        m_renderer.Clear(BACKGROUND);
        DrawTextureAt(&texture, 10, 10, IntVector2(50, 50));
        ReadPixels();
        EXPECT_TRUE(IsColorNear(PixelAt(30, 30), BACKGROUND, 0));
    }
}

// Mipmap codes on both filters: magnifying takes the code's level-0 filter (OpenGL refuses a mipmap filter
// there), and minifying reads level 0 alone (without mipmap levels the texture would be incomplete and draw
// black). At half size each pixel's centre falls where four texels meet, so linear filtering averages them.
TEST_F(TexturesOnWindow, MipmapFilterCodesDrawFromLevelZero)
{
    std::unique_ptr<Image> image = LoadImageOf("images/real/gtk-logo-rgb.png");
    ASSERT_NE(image, nullptr);
    Texture_OpenGL texture;
    texture.CreateFromImage(image.get(), TEXTURE_WRAP_CLAMP, TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR,
                            TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR, 0);
    DrawTextureAt(&texture, 20, 20, IntVector2(48, 48));
    DrawTextureAt(&texture, 100, 20, IntVector2(24, 24));
    ReadPixels();

    EXPECT_TRUE(IsColorNear(PixelAt(20 + 22, 20 + 3), Rgba(54, 54, 54), 1));
    EXPECT_TRUE(IsColorNear(PixelAt(20 + 36, 20 + 21), Rgba(127, 231, 25), 1));
    for (const IntVector2& pixel : {IntVector2(11, 1), IntVector2(18, 10), IntVector2(5, 17)}) {
        int sums[3] = {};
        for (int texel = 0; texel < 4; ++texel) {
            Rgba one = GetBlendedImagePixel(*image, pixel.x * 2 + texel % 2, pixel.y * 2 + texel / 2, BACKGROUND);
            sums[0] += one.r;
            sums[1] += one.g;
            sums[2] += one.b;
        }
        Rgba average(static_cast<unsigned char>(sums[0] / 4), static_cast<unsigned char>(sums[1] / 4),
                     static_cast<unsigned char>(sums[2] / 4));
        EXPECT_TRUE(IsColorNear(PixelAt(100 + pixel.x, 20 + pixel.y), average, 2)) << pixel.x << "," << pixel.y;
    }
}

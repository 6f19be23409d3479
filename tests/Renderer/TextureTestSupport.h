#pragma once
// Textures on the test window: the renderer of RendererOnWindow with an image loader module that counts
// the images it decodes. Data paths lead to tests/data/ (the tests run in tests/), so the image files are
// "images/real/...", and the animated texture definitions "Renderer/Animations/...".
//
// The texture registry lives for the whole test program: a texture loaded by one test stays registered for
// the next. Each test therefore loads paths of its own where it counts loads.
#include "Core/Files/VornPath.h"
#include "Core/Media/Image.h"
#include "ImageStudio/VornImageStudioBasic_LibPNG.h"
#include "Renderer/Texture.h"
#include "RendererTestSupport.h"

#include <memory>
#include <string>
#include <vector>

class CountingImageLoader : public VornImageStudioBasic_LibPNG
{
public:
    std::unique_ptr<Image> LoadImage(const VornPath& path) override
    {
        ++decodedImageCount;
        return VornImageStudioBasic_LibPNG::LoadImage(path);
    }

    int decodedImageCount = 0;
};

class TexturesOnWindow : public RendererOnWindow
{
protected:
    // The image of a data path, as the texture was made from it.
    std::unique_ptr<Image> LoadImageOf(const std::string& dataPath)
    {
        return VornImageStudioBasic_LibPNG().LoadImage(VornPath(PATH_KIND_DATA, dataPath));
    }

    // Drawn one texel to a pixel with its top-left corner at the position.
    void DrawTextureAt(Texture* texture, int x, int y, const IntVector2& size)
    {
        Vector2 min(static_cast<float>(x), static_cast<float>(y));
        m_renderer.DrawTexturedRect(texture, min, min + Vector2(static_cast<float>(size.x), static_cast<float>(size.y)),
                                    Rgba::WHITE, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0);
    }

    // The pixels of a rectangle of the last ReadPixels, row by row.
    std::vector<Rgba> PixelsOf(int x, int y, const IntVector2& size) const
    {
        std::vector<Rgba> pixels;
        for (int row = 0; row < size.y; ++row) {
            for (int column = 0; column < size.x; ++column) {
                pixels.push_back(PixelAt(x + column, y + row));
            }
        }
        return pixels;
    }

    CountingImageLoader m_imageLoader;
};

// The colour an image pixel shows over the background once blended by its alpha (source alpha, one minus
// source alpha), whatever the image's layout.
inline Rgba GetBlendedImagePixel(const Image& image, int x, int y, const Rgba& background)
{
    const unsigned char* pixel = image.GetRow(y) + x * image.GetBytesPerPixel();
    Rgba color;
    switch (image.GetFormat()) {
    case IMAGE_FORMAT_RGB:
        color = Rgba(pixel[0], pixel[1], pixel[2], 255);
        break;
    case IMAGE_FORMAT_RGBA:
        color = Rgba(pixel[0], pixel[1], pixel[2], pixel[3]);
        break;
    case IMAGE_FORMAT_LUMINANCE:
        color = Rgba(pixel[0], pixel[0], pixel[0], 255);
        break;
    default:
        color = Rgba(pixel[0], pixel[0], pixel[0], pixel[1]);
        break;
    }
    auto blend = [&color](int channel, int under) {
        return static_cast<unsigned char>((channel * color.a + under * (255 - color.a) + 127) / 255);
    };
    return Rgba(blend(color.r, background.r), blend(color.g, background.g), blend(color.b, background.b), 255);
}

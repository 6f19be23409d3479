// The shipped main font (data/Global/Fonts, made by tools/make-main-font.py) checked against its glyph
// sheet: every glyph's box lies on the sheet, is as wide as its B spacing says, and holds that glyph's ink
// with one clear column on each side; no ink lies outside every box.
#include "Core/Files/ResourceStream.h"
#include "Core/Media/BitmapFont.h"
#include "Core/Media/Image.h"
#include "ImageStudio/VornImageStudioBasic_LibPNG.h"

#include "RendererTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int LINE_HEIGHT = 32; // the font's pixel height: each glyph cell is one line tall

struct PixelBox
{
    int minX, minY, maxX, maxY; // maxima exclusive
};

class MainFontSheet : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string folder = GetRepositoryRoot() + "/data/Global/Fonts/";
        ResourceStream stream(VornPath(PATH_KIND_AS_IS, folder + "MainFont_EN.FontDef"));
        ASSERT_TRUE(stream.IsValid());
        m_font = BitmapFont::CreateFromResourceStream(stream);
        m_sheet = m_imageLoader.LoadImage(VornPath(PATH_KIND_AS_IS, folder + "MainFont_EN_00.png"));
        ASSERT_NE(m_sheet, nullptr);
        ASSERT_EQ(m_sheet->GetFormat(), IMAGE_FORMAT_RGBA);
    }

    int Alpha(int x, int y) const { return m_sheet->GetRow(y)[x * 4 + 3]; }

    // The glyph's texture box in whole pixels (the generator places cells on whole pixels).
    PixelBox GetPixelBox(const BitmapFontGlyph& glyph) const
    {
        const IntVector2 size = m_sheet->GetSize();
        auto toPixels = [](float coordinate, int extent) {
            float pixels = coordinate * static_cast<float>(extent);
            EXPECT_NEAR(pixels, std::round(pixels), 0.01f);
            return static_cast<int>(std::round(pixels));
        };
        return {toPixels(glyph.textureMins.x, size.x), toPixels(glyph.textureMins.y, size.y),
                toPixels(glyph.textureMaxs.x, size.x), toPixels(glyph.textureMaxs.y, size.y)};
    }

    bool HasInkInColumn(int x, int minY, int maxY) const
    {
        for (int y = minY; y < maxY; ++y) {
            if (Alpha(x, y) != 0) {
                return true;
            }
        }
        return false;
    }

    // Printable ASCII and Latin-1, but for the soft hyphen, which the typeface leaves invisible.
    static bool IsShipped(int character)
    {
        return (character >= 32 && character <= 126) || (character >= 161 && character != 173);
    }

    ConsoleCapture m_console;
    VornImageStudioBasic_LibPNG m_imageLoader;
    std::unique_ptr<BitmapFont> m_font;
    std::unique_ptr<Image> m_sheet;
};

} // namespace

TEST_F(MainFontSheet, DescribesOneSheetAndThePrintableLatin1Characters)
{
    EXPECT_EQ(m_font->GetVirtualName(), "MainFont");
    EXPECT_EQ(m_font->GetLocale(), "EN");
    EXPECT_EQ(m_font->GetNumTextureSheets(), 1);
    EXPECT_EQ(m_font->GetPixelHeight(), static_cast<float>(LINE_HEIGHT));
    EXPECT_TRUE(m_console.lines.empty()) << m_console.GetAllText();
    for (int character = 0; character < BitmapFont::GLYPH_COUNT; ++character) {
        const BitmapFontGlyph& glyph = m_font->GetGlyph(static_cast<unsigned char>(character));
        EXPECT_EQ(glyph.sheet, IsShipped(character) ? 0 : -1) << character;
        if (IsShipped(character)) {
            EXPECT_GT(glyph.aSpacing + glyph.bSpacing + glyph.cSpacing, 0.0f) << character;
        }
    }
    auto advance = [this](char character) {
        const BitmapFontGlyph& glyph = m_font->GetGlyph(static_cast<unsigned char>(character));
        return glyph.aSpacing + glyph.bSpacing + glyph.cSpacing;
    };
    EXPECT_LT(advance('i'), advance('n'));
    EXPECT_LT(advance('n'), advance('W'));
    EXPECT_NEAR(advance('0'), advance('9'), 1e-5f); // the typeface's figures share one width
}

TEST_F(MainFontSheet, EachGlyphsBoxHoldsItsInkWithAClearColumnOnEachSide)
{
    const IntVector2 size = m_sheet->GetSize();
    for (int character = 0; character < BitmapFont::GLYPH_COUNT; ++character) {
        if (!IsShipped(character)) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "character " << character);
        const BitmapFontGlyph& glyph = m_font->GetGlyph(static_cast<unsigned char>(character));
        const PixelBox box = GetPixelBox(glyph);
        ASSERT_TRUE(box.minX >= 1 && box.minY >= 1 && box.maxX < size.x && box.maxY < size.y);
        EXPECT_EQ(box.maxY - box.minY, LINE_HEIGHT);
        EXPECT_NEAR(glyph.bSpacing * LINE_HEIGHT, static_cast<float>(box.maxX - box.minX), 0.001f);
        // Nothing of the glyph reaches the pixels around its box.
        EXPECT_FALSE(HasInkInColumn(box.minX - 1, box.minY - 1, box.maxY + 1));
        EXPECT_FALSE(HasInkInColumn(box.maxX, box.minY - 1, box.maxY + 1));
        if (character == ' ') {
            for (int x = box.minX; x < box.maxX; ++x) {
                EXPECT_FALSE(HasInkInColumn(x, box.minY, box.maxY));
            }
            continue;
        }
        // The ink spans the box but for one clear column at each side.
        EXPECT_FALSE(HasInkInColumn(box.minX, box.minY, box.maxY));
        EXPECT_TRUE(HasInkInColumn(box.minX + 1, box.minY, box.maxY));
        EXPECT_TRUE(HasInkInColumn(box.maxX - 2, box.minY, box.maxY));
        EXPECT_FALSE(HasInkInColumn(box.maxX - 1, box.minY, box.maxY));
    }
}

TEST_F(MainFontSheet, HasNoInkOutsideTheGlyphsBoxes)
{
    const IntVector2 size = m_sheet->GetSize();
    std::vector<bool> isInBox(static_cast<size_t>(size.x) * size.y, false);
    for (int character = 0; character < BitmapFont::GLYPH_COUNT; ++character) {
        if (!IsShipped(character)) {
            continue;
        }
        const PixelBox box = GetPixelBox(m_font->GetGlyph(static_cast<unsigned char>(character)));
        for (int y = box.minY; y < box.maxY; ++y) {
            for (int x = box.minX; x < box.maxX; ++x) {
                isInBox[static_cast<size_t>(y) * size.x + x] = true;
            }
        }
    }
    int strayInk = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            strayInk += !isInBox[static_cast<size_t>(y) * size.x + x] && Alpha(x, y) != 0;
        }
    }
    EXPECT_EQ(strayInk, 0);
}

#pragma once
// The renderer on the window with fonts whose glyph sheets are all drawn as one white texel, so every glyph
// quad comes out as a solid rectangle in the text's colour: where text lands can be checked pixel by pixel.
#include "FontTestSupport.h"
#include "RendererTestSupport.h"

#include <memory>
#include <string>
#include <vector>

class TextOnWindow : public RendererOnWindow
{
protected:
    void SetUp() override
    {
        RendererOnWindow::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_whiteTexel = m_renderer.CreateTextureForTest(1, 1, {Rgba::WHITE});
        m_renderer.textureForEveryTexture = m_whiteTexel;
        // 'n' is one pixel wide and one pixel apart at height 8.
        m_font.GetGlyph('n') = {'n', 0, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0.0f, 0.125f, 0.0f};
    }
    void TearDown() override
    {
        if (m_whiteTexel != 0) {
            m_renderer.DeleteTextureForTest(m_whiteTexel);
        }
        RendererOnWindow::TearDown();
    }

    // Every pixel of the area is the text's colour inside one of the quads and the background outside.
    void ExpectOnlyTheQuadsColored(const AABB2& area, const std::vector<AABB2>& quads, const Rgba& color)
    {
        ReadPixels();
        int wrongPixels = 0;
        for (int y = static_cast<int>(area.minY); y < static_cast<int>(area.maxY); ++y) {
            for (int x = static_cast<int>(area.minX); x < static_cast<int>(area.maxX); ++x) {
                Vector2 center(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                bool isInside = false;
                for (const AABB2& quad : quads) {
                    isInside = isInside || quad.IsPointInside(center);
                }
                if (!IsColorNear(PixelAt(x, y), isInside ? color : BACKGROUND, 1) && ++wrongPixels <= 5) {
                    ADD_FAILURE() << "pixel (" << x << "," << y << ") " << (isInside ? "inside" : "outside") << ": "
                                  << IsColorNear(PixelAt(x, y), isInside ? color : BACKGROUND, 1).message();
                }
            }
        }
        EXPECT_EQ(wrongPixels, 0);
    }

    // Registers in the window's renderer a font whose every byte is a solid block half a height wide.
    BitmapFont* AddSolidFont(const std::string& name)
    {
        auto font = std::make_unique<BitmapFont>();
        for (int character = 0; character < BitmapFont::GLYPH_COUNT; ++character) {
            font->GetGlyph(static_cast<unsigned char>(character)) = {
                static_cast<unsigned char>(character), 0, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0.0f, 0.5f, 0.0f};
        }
        font->SetNumTextureSheets(1);
        font->LoadTextureSheets("Fonts", m_sheetSource);
        return m_renderer.AddFontToRegistry(name, std::move(font));
    }

    // The pixel's colour is near the expected one.
    void ExpectPixel(int x, int y, const Rgba& expected, const char* what)
    {
        EXPECT_TRUE(IsColorNear(PixelAt(x, y), expected, 2)) << what << " at (" << x << "," << y << ")";
    }

    SheetRecordingRenderer m_sheetSource;
    BitmapFont m_font = MakeTestFont(m_sheetSource);
    unsigned int m_whiteTexel = 0;
};

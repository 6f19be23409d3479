#pragma once
// The fixtures' names end in WidgetsOnWindow: those tests take turns on the display.
// Widgets with text drawn by the OpenGL renderer on the test window in the shipped main font, read back.
// The window-pixel projection makes widget units pixels; at the font's own height of 32 every glyph's
// picture lands texel for texel. Where each glyph's quad lies is worked out from the font's A, B and C
// spacings as text placement defines it, so a test can tell ink that belongs to a glyph from ink that
// does not.
#include "Core/Media/BitmapFont.h"
#include "ImageStudio/VornImageStudioBasic_LibPNG.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetRootOnWindow.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class TextWidgetsOnWindowBase : public WidgetRootOnWindow
{
protected:
    static constexpr float FONT_HEIGHT = 32.0f;
    static constexpr Rgba WHITE{255, 255, 255, 255};
    static constexpr Rgba YELLOW{255, 255, 0, 255};
    // Black at alpha 150 over the background.
    static constexpr Rgba SHADOW_ON_BACKGROUND{4, 8, 12, 255};

    void SetUp() override
    {
        WidgetRootOnWindow::SetUp();
        if (IsSkipped()) {
            return;
        }
        m_font = LoadShippedMainFont(m_renderer);
        ASSERT_NE(m_font, nullptr);
        ASSERT_NE(m_font->GetSheetTexture(0), nullptr);
    }

    // A shown label over the bounds, its text 32 high, without padding.
    LabelWidget* AddLabel(const AABB2& bounds, const std::string& text)
    {
        auto* label = new LabelWidget("Text", m_root.get());
        m_root->AddInternalChild(label);
        NamedProperties properties;
        properties.Set<float>("FontHeight", FONT_HEIGHT);
        properties.Set<float>("LabelTextPadding", 0.0f);
        properties.Set<std::string>("Label", text);
        label->SetProperties(properties, false);
        label->Show();
        Place(*label, bounds);
        return label;
    }

    float TextWidth(const std::string& text, float height) const { return CalcTextExtents(text, *m_font, height).x; }

    // The glyph quads of the text drawn from the pen position (the top-left corner of the text) at the
    // height: each glyph starts A after the pen and is B wide; the pen then moves A + B + C.
    std::vector<AABB2> GlyphQuads(const std::string& text, const Vector2& pen, float height) const
    {
        std::vector<AABB2> quads;
        float x = pen.x;
        for (unsigned char character : text) {
            const BitmapFontGlyph& glyph = m_font->GetGlyph(character);
            x += glyph.aSpacing * height;
            quads.emplace_back(x, pen.y, x + glyph.bSpacing * height, pen.y + height);
            x += (glyph.bSpacing + glyph.cSpacing) * height;
        }
        return quads;
    }

    static std::vector<AABB2> Moved(std::vector<AABB2> quads, const Vector2& offset)
    {
        for (AABB2& quad : quads) {
            quad = AABB2(quad.GetMin() + offset, quad.GetMax() + offset);
        }
        return quads;
    }

    static bool IsInAny(const std::vector<AABB2>& quads, int x, int y)
    {
        const Vector2 center(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        for (const AABB2& quad : quads) {
            if (quad.IsPointInside(center)) {
                return true;
            }
        }
        return false;
    }

    // Pixels of the area whose colour is near the colour (the window has no alpha to compare).
    int CountPixels(const AABB2& area, const Rgba& color, int tolerance = 2) const
    {
        return CountWhere(area, [&](int x, int y) { return IsColorNear(PixelAt(x, y), color, tolerance); });
    }

    // Pixels of the area that are not the background and whose centre lies in none of the quads.
    int CountInkOutside(const AABB2& area, const std::vector<AABB2>& quads) const
    {
        return CountWhere(
            area, [&](int x, int y) { return !IsInAny(quads, x, y) && !IsColorNear(PixelAt(x, y), BACKGROUND, 0); });
    }

    int CountWhere(const AABB2& area, const std::function<bool(int x, int y)>& test) const
    {
        int count = 0;
        for (int y = static_cast<int>(area.minY); y < static_cast<int>(area.maxY); ++y) {
            for (int x = static_cast<int>(area.minX); x < static_cast<int>(area.maxX); ++x) {
                count += test(x, y) ? 1 : 0;
            }
        }
        return count;
    }

    // Decodes the font's glyph sheet.
    VornImageStudioBasic_LibPNG m_imageLoader;
    BitmapFont* m_font = nullptr;
};

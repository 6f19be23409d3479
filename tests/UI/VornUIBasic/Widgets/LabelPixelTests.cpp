// Labels drawn in the main font on the window and read back: the three text draw modes, the drop shadow
// and wrapped lines. Glyph positions come from the font's spacings by the placement rules (left-aligned
// text starts at the box's left edge; vertically centred text has its top at (top + bottom - height) / 2;
// Shrink scales text that does not fit by box width / text width).
#include "UI/VornUIBasic/Widgets/TextPixelSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* SIX_GLYPHS = "HHHHHH";
constexpr AABB2 SEARCH_AREA{0.0f, 60.0f, 640.0f, 200.0f};

class LabelWidgetsOnWindow : public TextWidgetsOnWindowBase
{
protected:
    // A box 40 high from (50, 100) whose right edge cuts the third glyph of SIX_GLYPHS in its middle.
    AABB2 CuttingBox() const
    {
        const std::vector<AABB2> quads = GlyphQuads(SIX_GLYPHS, Vector2(50.0f, 0.0f), FONT_HEIGHT);
        return AABB2(50.0f, 100.0f, (quads[2].minX + quads[2].maxX) / 2.0f, 140.0f);
    }

    LabelWidget* AddUnshadowed(const AABB2& bounds, const std::string& text, TextDrawMode mode)
    {
        LabelWidget* label = AddLabel(bounds, text);
        SetOne<bool>(*label, "Shadowed", false);
        SetOne<TextDrawMode>(*label, "TextDrawMode", mode);
        return label;
    }

    // Every quad has ink of the colour, and nothing outside them is drawn.
    void ExpectInkInEachQuadOnly(const std::vector<AABB2>& quads, const Rgba& color)
    {
        for (size_t index = 0; index < quads.size(); ++index) {
            EXPECT_GT(CountPixels(quads[index], color, 8), 0) << "glyph " << index;
        }
        EXPECT_EQ(CountInkOutside(SEARCH_AREA, quads), 0);
    }
};

} // namespace

// The box is two and a half glyphs wide: the text is scaled by that over its width (height scaled alike)
// and every glyph is drawn.
TEST_F(LabelWidgetsOnWindow, ShrinkScalesTextThatDoesNotFitAndDrawsAllOfIt)
{
    const AABB2 box = CuttingBox();
    AddUnshadowed(box, SIX_GLYPHS, TEXT_DRAW_SHRINK);
    RenderAndRead();

    const float scale = (box.maxX - box.minX) / TextWidth(SIX_GLYPHS, FONT_HEIGHT);
    const float height = FONT_HEIGHT * scale;
    const float top = (box.minY + box.maxY - height) / 2.0f;
    ExpectInkInEachQuadOnly(GlyphQuads(SIX_GLYPHS, Vector2(box.minX, top), height), WHITE);
}

// Full size; the glyph the edge cuts is drawn whole, the three that start right of the box not at all.
TEST_F(LabelWidgetsOnWindow, ClipDrawsFullSizeGlyphsThatReachIntoTheBox)
{
    const AABB2 box = CuttingBox();
    AddUnshadowed(box, SIX_GLYPHS, TEXT_DRAW_CLIP);
    RenderAndRead();

    const float top = (box.minY + box.maxY - FONT_HEIGHT) / 2.0f;
    std::vector<AABB2> quads = GlyphQuads(SIX_GLYPHS, Vector2(box.minX, top), FONT_HEIGHT);
    quads.resize(3);
    ExpectInkInEachQuadOnly(quads, WHITE);
    const AABB2 cutGlyphRightHalf(box.maxX, quads[2].minY, quads[2].maxX, quads[2].maxY);
    EXPECT_GT(CountPixels(cutGlyphRightHalf, WHITE, 8), 0) << "the cut glyph is drawn whole";
}

TEST_F(LabelWidgetsOnWindow, OverrunDrawsEveryGlyphAtFullSize)
{
    const AABB2 box = CuttingBox();
    AddUnshadowed(box, SIX_GLYPHS, TEXT_DRAW_OVERRUN);
    RenderAndRead();

    const float top = (box.minY + box.maxY - FONT_HEIGHT) / 2.0f;
    ExpectInkInEachQuadOnly(GlyphQuads(SIX_GLYPHS, Vector2(box.minX, top), FONT_HEIGHT), WHITE);
}

// The shadow is the text moved one pixel right and down in black at alpha 150: the only pixels darker
// than the background, all inside the moved quads; without Shadowed there are none.
TEST_F(LabelWidgetsOnWindow, TheShadowLiesOnePixelRightAndDownOfTheText)
{
    const AABB2 box(50.0f, 100.0f, 400.0f, 140.0f);
    LabelWidget* label = AddLabel(box, "HIH");
    auto isDarker = [this](int x, int y) {
        const Rgba pixel = PixelAt(x, y);
        return pixel.r < BACKGROUND.r && pixel.g < BACKGROUND.g && pixel.b < BACKGROUND.b;
    };
    RenderAndRead();

    const float top = (box.minY + box.maxY - FONT_HEIGHT) / 2.0f;
    const std::vector<AABB2> text = GlyphQuads("HIH", Vector2(box.minX, top), FONT_HEIGHT);
    const std::vector<AABB2> shadow = Moved(text, Vector2(1.0f, 1.0f));
    std::vector<AABB2> both = text;
    both.insert(both.end(), shadow.begin(), shadow.end());
    EXPECT_EQ(CountInkOutside(SEARCH_AREA, both), 0);
    EXPECT_GT(CountPixels(SEARCH_AREA, SHADOW_ON_BACKGROUND, 2), 0);
    EXPECT_GT(CountPixels(SEARCH_AREA, WHITE, 8), 0);
    EXPECT_EQ(CountWhere(SEARCH_AREA, [&](int x, int y) { return isDarker(x, y) && !IsInAny(shadow, x, y); }), 0)
        << "every darker pixel is in a shadow quad";

    SetOne<bool>(*label, "Shadowed", false);
    m_renderer.Clear(BACKGROUND);
    RenderAndRead();
    EXPECT_EQ(CountWhere(SEARCH_AREA, isDarker), 0);
}

// Five glyphs and a pixel of width: "HH HHHH HHH HHHHH" wraps word by word into four lines, stacked 32
// apart from the label's top, each left-aligned.
TEST_F(LabelWidgetsOnWindow, WrappedLinesAreDrawnOneBelowTheOther)
{
    auto* panel = new PlainWidget("Panel", m_root.get());
    m_root->AddInternalChild(panel);
    SetOne<bool>(*panel, "Transparent", true);
    panel->Show();
    Place(*panel, AABB2(0.0f, 0.0f, 640.0f, 480.0f));
    const float width = TextWidth("HHHHH", FONT_HEIGHT) + 1.0f;
    auto* label = new LabelWidget("Wrapped", panel);
    panel->AddInternalChild(label);
    NamedProperties properties;
    properties.Set<float>("FontHeight", FONT_HEIGHT);
    properties.Set<float>("LabelTextPadding", 0.0f);
    properties.Set<bool>("Shadowed", false);
    properties.Set<std::string>("Label", "HH HHHH HHH HHHHH");
    label->SetProperties(properties, false);
    label->Show();
    Place(*label, AABB2(40.0f, 70.0f, 40.0f + width, 110.0f));
    SetOne<bool>(*label, "ResizeVerticallyToFitText", true);
    ASSERT_EQ(label->GetLines(), (std::vector<std::string>{"HH", "HHHH", "HHH", "HHHHH"}));
    EXPECT_EQ(Resolve<Vector2>(*label, "Size").y, 4.0f * FONT_HEIGHT);
    Place(*label, AABB2(40.0f, 70.0f, 40.0f + width, 70.0f + 4.0f * FONT_HEIGHT));
    RenderAndRead();

    std::vector<AABB2> all;
    for (size_t line = 0; line < label->GetLines().size(); ++line) {
        const float top = 70.0f + static_cast<float>(line) * FONT_HEIGHT;
        const std::vector<AABB2> quads = GlyphQuads(label->GetLines()[line], Vector2(40.0f, top), FONT_HEIGHT);
        for (const AABB2& quad : quads) {
            EXPECT_GT(CountPixels(quad, WHITE, 8), 0) << "line " << line;
        }
        all.insert(all.end(), quads.begin(), quads.end());
    }
    EXPECT_EQ(CountInkOutside(AABB2(0.0f, 40.0f, 640.0f, 260.0f), all), 0);
}

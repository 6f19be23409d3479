// The game's frame on the screen: the open map with the screen texts, the game-over dimming and the two large
// centre texts.
#include "gamecode/Game/QuillonGame.h"

#include "gamecode/Game/ScreenSpace.h"

#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Profiling/VornProfilingSystem.h"

namespace {

constexpr int RENDER_BUDGET_MS = 20;
constexpr const char* MAIN_FONT_NAME = "MainFont";
constexpr Rgba GAME_OVER_DIMMING{0, 0, 0, 160};
constexpr float CENTER_TEXT_SHADOW_OFFSET = 2.0f;
// Two centre texts move apart by this share of their heights' sum each.
constexpr float CENTER_TEXTS_SPREAD = 0.25f;

// Black, as opaque as the text's alpha squared: a faint text casts a fainter shadow.
Rgba GetShadowColor(const Rgba& textColor)
{
    const float alpha = textColor.a / 255.0f;
    return Rgba(0, 0, 0, static_cast<unsigned char>(alpha * alpha * 255.99f));
}

// Screen texts cast the same shadow as the centre texts. Their alignment reads as the world texts' does, the
// side of the position the text lies on ("left" ends the text there, "right" starts it there); an alignment
// keyword that was not recognised (-1) centres it.
void DrawScreenText(VornRendererInterface& renderer, BitmapFont* font, const ScreenText& text)
{
    const HorizontalAlignment alignment = text.alignment == HALIGN_LEFT || text.alignment == HALIGN_RIGHT
                                              ? static_cast<HorizontalAlignment>(text.alignment)
                                              : HALIGN_CENTER;
    const Vector2 shadowOffset(CENTER_TEXT_SHADOW_OFFSET, CENTER_TEXT_SHADOW_OFFSET);
    renderer.DrawText(font, text.position + shadowOffset, text.text, text.height, GetShadowColor(text.color),
                      VALIGN_CENTER, alignment);
    renderer.DrawText(font, text.position, text.text, text.height, text.color, VALIGN_CENTER, alignment);
}

void DrawCenterText(VornRendererInterface& renderer, BitmapFont* font, const AABB2& box, const std::string& text,
                    float height, const Rgba& color)
{
    const Vector2 shadowOffset(CENTER_TEXT_SHADOW_OFFSET, CENTER_TEXT_SHADOW_OFFSET);
    renderer.DrawTextInBox(font, box + shadowOffset, text, height, GetShadowColor(color), VALIGN_CENTER, HALIGN_CENTER,
                           TEXT_DRAW_SHRINK, -1, nullptr);
    renderer.DrawTextInBox(font, box, text, height, color, VALIGN_CENTER, HALIGN_CENTER, TEXT_DRAW_SHRINK, -1, nullptr);
}

} // namespace

void QuillonGame::Render()
{
    static const int s_profileIndex =
        VornProfilingSystem::GetInstance().GetProfileIndex(Rgba::WHITE, "QG.Render", RENDER_BUDGET_MS);
    ProfilingScope profilingScope(s_profileIndex);
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!renderer) {
        return;
    }
    const Vector2 mousePosition = GetMouseVirtualScreenPositionOrZero();
    const Vector2 screenSize = GetVirtualScreenSizeOrDefault();
    if (m_currentMap) {
        m_currentMap->Render(*this, mousePosition);
    }
    if (m_isGameOver) {
        renderer->DrawShadedRect(Vector2::ZERO, screenSize, GAME_OVER_DIMMING, true, 0.0f, 1.0f, 0);
    }
    RenderLargeCenterTexts(screenSize);
}

// With both texts, the first moves up and the second down, so that they stand one above the other.
void QuillonGame::RenderLargeCenterTexts(const Vector2& screenSize)
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    BitmapFont* font = GetMainFont();
    if (!renderer || !font) {
        return;
    }
    const AABB2 screen(Vector2::ZERO, screenSize);
    const bool hasBoth = !m_largeCenterText.empty() && !m_secondLargeCenterText.empty();
    const float spread =
        hasBoth ? (m_largeCenterTextHeight + m_secondLargeCenterTextHeight) * CENTER_TEXTS_SPREAD : 0.0f;
    if (!m_largeCenterText.empty()) {
        DrawCenterText(*renderer, font, screen + Vector2(0.0f, -spread), m_largeCenterText, m_largeCenterTextHeight,
                       m_largeCenterTextColor);
    }
    if (!m_secondLargeCenterText.empty()) {
        DrawCenterText(*renderer, font, screen + Vector2(0.0f, spread), m_secondLargeCenterText,
                       m_secondLargeCenterTextHeight, m_secondLargeCenterTextColor);
    }
}

void QuillonGame::RenderScreenTexts()
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    BitmapFont* font = GetMainFont();
    if (!renderer || !font) {
        return;
    }
    for (const ScreenText& text : m_screenTexts) {
        if (!text.text.empty()) {
            DrawScreenText(*renderer, font, text);
        }
    }
}

// Looked up once, on the first drawing with a renderer, and kept.
BitmapFont* QuillonGame::GetMainFont()
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!m_hasLookedUpMainFont && renderer) {
        m_mainFont = renderer->FindFont(MAIN_FONT_NAME);
        m_hasLookedUpMainFont = true;
    }
    return m_mainFont;
}

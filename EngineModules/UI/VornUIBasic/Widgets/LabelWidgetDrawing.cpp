// Drawing a label: an optional background (plain, tinted or feathered) with its border, the text's drop
// shadow, the text (one block, or the wrapped lines stacked from the top of the text box) and a blinking
// cursor. The renderer places the text in its box by the label's alignments and TextDrawMode.
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Media/FontDescriptor.h"
#include "Core/Profiling/VornProfilingSystem.h"
#include "Core/Time/Clock.h"
#include "UI/VornUIBasic/DataSources/DataSource.h"
#include "UI/VornUIBasic/DataSources/DataSourceBinding.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include <algorithm>
#include <cmath>

namespace {

// Colour and millisecond budget under which Draw registers its profiling entry, once for all
// labels.
constexpr Rgba DRAW_LABEL_PROFILE_COLOR{0, 255, 0, 255};
constexpr int DRAW_LABEL_PROFILE_BUDGET_MS = 2;

unsigned char ClampToByte(double value)
{
    // Truncates toward zero before clamping, so 127.9 gives 127, 300.7 gives 255 and -3.2 gives 0.
    return static_cast<unsigned char>(std::clamp(std::trunc(value), 0.0, 255.0));
}

Rgba WithAlpha(Rgba color, unsigned char alpha)
{
    // The colour is taken by value, so only the returned copy gets the new alpha.
    color.a = alpha;
    return color;
}

AABB2 Moved(const AABB2& box, const Vector2& offset)
{
    // Both corners shift by the same offset, so the box keeps its size.
    return AABB2(box.minX + offset.x, box.minY + offset.y, box.maxX + offset.x, box.maxY + offset.y);
}

} // namespace

// The text properties are read once per Draw, so every wrapped line and its shadow use the same
// values.
struct LabelWidget::TextStyle
{
    Rgba textColor;
    Rgba shadowColor;
    bool shadowed = false;
    Vector2 shadowOffset;
    Vector2 textOffset;
    VerticalAlignment verticalAlignment = VALIGN_CENTER;
    HorizontalAlignment horizontalAlignment = HALIGN_LEFT;
    TextDrawMode mode = TEXT_DRAW_SHRINK;
    int cursorPosition = 0;
};

// Text and shadow alphas are clamped: a FontAlpha above 1 makes them opaque, never wraps them round.
Rgba LabelWidget::GetFontColor() const
{
    static const PropertyId s_colorId = GetPropertyId("FontColor");
    static const PropertyId s_alphaId = GetPropertyId("FontAlpha");
    const Rgba color = ReadProperty<Rgba>(s_colorId);
    // The colour's own alpha is scaled by FontAlpha: alpha 200 with FontAlpha 0.5 gives 100, and
    // with FontAlpha 2 it gives 400, which clamps to 255.
    return WithAlpha(color, ClampToByte(color.a * static_cast<double>(ReadProperty<float>(s_alphaId))));
}

Rgba LabelWidget::GetShadowColor() const
{
    static const PropertyId s_colorId = GetPropertyId("ShadowColor");
    static const PropertyId s_shadowAlphaId = GetPropertyId("ShadowAlpha");
    static const PropertyId s_fontAlphaId = GetPropertyId("FontAlpha");
    const Rgba color = ReadProperty<Rgba>(s_colorId);
    // ShadowAlpha is multiplied by FontAlpha, so fading the font fades its shadow too: alpha 255 ×
    // 0.5 × 0.5 = 63.75 → 63.
    const double factor = static_cast<double>(ReadProperty<float>(s_shadowAlphaId)) *
                          static_cast<double>(ReadProperty<float>(s_fontAlphaId));
    return WithAlpha(color, ClampToByte(color.a * factor));
}

Rgba LabelWidget::GetCursorColor() const
{
    static const PropertyId s_colorId = GetPropertyId("CursorColor");
    static const PropertyId s_alphaId = GetPropertyId("FontAlpha");
    const Rgba color = ReadProperty<Rgba>(s_colorId);
    return WithAlpha(color,
                     ClampToByte(color.a / 255.0 * static_cast<double>(ReadProperty<float>(s_alphaId)) * 255.99));
}

bool LabelWidget::ShouldShowCursor() const
{
    static const PropertyId s_editableId = GetPropertyId("Editable");
    static const PropertyId s_alwaysId = GetPropertyId("AlwaysShowCursor");
    // The cursor belongs only to editable labels, and then only while focused unless
    // AlwaysShowCursor is set.
    return ReadProperty<bool>(s_editableId) && (HasFocus() || ReadProperty<bool>(s_alwaysId));
}

// The label's text as drawn: a data source's text in its place, masked when asked.
std::string LabelWidget::GetDisplayedText() const
{
    static const PropertyId s_labelId = GetPropertyId("Label");
    static const PropertyId s_maskId = GetPropertyId("MaskContents");
    // The Label property is read first, so the text already holds it before any binding is
    // applied.
    std::string text = ReadProperty<std::string>(s_labelId);
    if (const DataSourceBinding binding = GetDataSourceBinding(*this)) {
        binding.source->GetValueAsString(binding.valueIndex, &text, DATA_STATISTIC_CURRENT, 0);
    }
    if (ReadProperty<bool>(s_maskId)) {
        // One '*' per char of the string, so the masked text has as many chars as the text it
        // hides.
        text.assign(text.size(), '*');
    }
    return text;
}

void LabelWidget::DrawBackground(const AABB2& bounds) const
{
    static const PropertyId s_featherLeftId = GetPropertyId("FeatherFractionLeft");
    static const PropertyId s_featherRightId = GetPropertyId("FeatherFractionRight");
    static const PropertyId s_borderThicknessId = GetPropertyId("BorderThickness");
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    const float featherLeft = ReadProperty<float>(s_featherLeftId);
    const float featherRight = ReadProperty<float>(s_featherRightId);
    const Rgba base = GetBaseColor();
    const float tintGradient = GetTintGradient();
    // With neither fraction positive, one filled rectangle carries the tint gradient. The
    // feathered path gives its solid middle a gradient of 0.
    if (featherLeft <= 0.0f && featherRight <= 0.0f) {
        renderer->DrawRect(bounds, base, true, tintGradient, 1.0f, 0);
    } else {
        const float width = bounds.maxX - bounds.minX;
        const Rgba clear = WithAlpha(base, 0);
        // The fractions are of the full width: from minX 0, a width of 200 with fractions 0.25 and
        // 0.1 gives a left strip over 0–50, a right strip over 180–200 and a solid middle over
        // 50–180.
        const float leftEdge = bounds.minX + width * featherLeft;
        const float rightEdge = bounds.maxX - width * featherRight;
        if (featherLeft > 0.0f) {
            // Each feathered strip blends the base colour with its fully transparent copy across
            // the strip's corners.
            renderer->DrawRect(bounds.GetMin(), Vector2(leftEdge, bounds.maxY), clear, base, base, clear, true, 1.0f,
                               0);
        }
        if (featherRight > 0.0f) {
            renderer->DrawRect(Vector2(rightEdge, bounds.minY), bounds.GetMax(), base, clear, clear, base, true, 1.0f,
                               0);
        }
        // When the fractions add up to 1 or more there is no room left between the strips, so no
        // middle is drawn.
        if (featherLeft + featherRight < 1.0f) {
            renderer->DrawRect(AABB2(leftEdge, bounds.minY, rightEdge, bounds.maxY), base, true, 0.0f, 1.0f, 0);
        }
    }
    const float borderWidth = static_cast<float>(ReadProperty<int>(s_borderThicknessId));
    // The border is an unfilled rectangle drawn after the fill, so it lies on top of it. Its
    // thickness is the integer BorderThickness.
    renderer->DrawRect(bounds, GetBorderColor(), false, tintGradient, borderWidth, 0);
}

LabelWidget::TextStyle LabelWidget::ReadTextStyle() const
{
    static const PropertyId s_shadowedId = GetPropertyId("Shadowed");
    static const PropertyId s_shadowOffsetId = GetPropertyId("ShadowOffset");
    static const PropertyId s_textOffsetId = GetPropertyId("TextOffset");
    static const PropertyId s_verticalId = GetPropertyId("VerticalTextAlignment");
    static const PropertyId s_horizontalId = GetPropertyId("HorizontalTextAlignment");
    static const PropertyId s_modeId = GetPropertyId("TextDrawMode");
    static const PropertyId s_cursorPositionId = GetPropertyId("CursorPosition");
    TextStyle style;
    // The text and shadow colours are stored with FontAlpha already applied.
    style.textColor = GetFontColor();
    style.shadowColor = GetShadowColor();
    style.shadowed = ReadProperty<bool>(s_shadowedId);
    style.shadowOffset = ReadProperty<Vector2>(s_shadowOffsetId);
    style.textOffset = ReadProperty<Vector2>(s_textOffsetId);
    style.verticalAlignment = ReadProperty<VerticalAlignment>(s_verticalId);
    style.horizontalAlignment = ReadProperty<HorizontalAlignment>(s_horizontalId);
    style.mode = ReadProperty<TextDrawMode>(s_modeId);
    style.cursorPosition = ReadProperty<int>(s_cursorPositionId);
    return style;
}

void LabelWidget::DrawTextWithShadow(BitmapFont& font, const TextStyle& style, const AABB2& box,
                                     const std::string& text, float height, AABB2& cursorRectangle,
                                     bool& hasCursorRectangle) const
{
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    const AABB2 textBox = Moved(box, style.textOffset);
    // The shadow is drawn first so the text covers it, and its offset is added on top of
    // TextOffset. It passes cursor position -1 and no rectangle, so only the real text can report
    // a cursor.
    if (style.shadowed) {
        renderer->DrawTextInBox(&font, Moved(textBox, style.shadowOffset), text, height, style.shadowColor,
                                style.verticalAlignment, style.horizontalAlignment, style.mode, -1, nullptr);
    }
    // The renderer starts from the previous rectangle, and the result is kept only when a cursor
    // position is set. On the wrapped path each line passes the same position, so the rectangle
    // kept is the one reported by the last line drawn.
    AABB2 reported = cursorRectangle;
    renderer->DrawTextInBox(&font, textBox, text, height, style.textColor, style.verticalAlignment,
                            style.horizontalAlignment, style.mode, style.cursorPosition, &reported);
    if (style.cursorPosition >= 0) {
        cursorRectangle = reported;
        hasCursorRectangle = true;
    }
}

// Visible for CursorBlinkSecondsVisible of every cycle, counted from the blink start; times that add up to
// 0 give no phase and no cursor.
void LabelWidget::DrawCursor(const AABB2& cursorRectangle) const
{
    static const PropertyId s_cursorWidthId = GetPropertyId("CursorWidth");
    static const PropertyId s_visibleId = GetPropertyId("CursorBlinkSecondsVisible");
    static const PropertyId s_invisibleId = GetPropertyId("CursorBlinkSecondsInvisible");
    const double visible = ReadProperty<float>(s_visibleId);
    const double cycle = visible + ReadProperty<float>(s_invisibleId);
    // Elapsed time is taken modulo the cycle. With 0.5 s visible and 0.5 s invisible, 1.7 s
    // elapsed gives phase 0.2 (shown) and 1.8 s gives 0.8 (hidden).
    const double phase = std::fmod(GetClock().m_time - m_cursorBlinkStartTime, cycle);
    if (phase <= visible) {
        const Rgba color = GetCursorColor();
        // The cursor is a vertical line along the left edge of the reported rectangle, from minY
        // to maxY.
        VornRendererInterface::GetCurrentInstance()->DrawLine(
            cursorRectangle.GetMin(), Vector2(cursorRectangle.minX, cursorRectangle.maxY), color, color,
            ReadProperty<float>(s_cursorWidthId), false);
    }
}

bool LabelWidget::Draw()
{
    // These statics register the profile entry and property ids on the first Draw of any label.
    static const int s_profileIndex = VornProfilingSystem::GetInstance().GetProfileIndex(
        DRAW_LABEL_PROFILE_COLOR, "UI.Widget.DrawLabel", DRAW_LABEL_PROFILE_BUDGET_MS);
    static const PropertyId s_paddingId = GetPropertyId("LabelTextPadding");
    static const PropertyId s_descriptorId = GetPropertyId("FontDescriptor");
    static const PropertyId s_backgroundId = GetPropertyId("RenderBackground");
    // False is returned only when there is no renderer. Every other early exit still answers true.
    if (!VornRendererInterface::GetCurrentInstance()) {
        return false;
    }
    ProfilingScope profilingScope(s_profileIndex);
    const AABB2 bounds = GetAnimatedBounds();
    const float padding = ReadProperty<float>(s_paddingId);
    // Padding insets the text box left and right only; it keeps the label's full height.
    const AABB2 textBox(bounds.minX + padding, bounds.minY, bounds.maxX - padding, bounds.maxY);
    const std::string text = GetDisplayedText();
    const FontDescriptor* descriptor = ReadProperty<FontDescriptor*>(s_descriptorId);
    // Without a font descriptor nothing is drawn, not even the background.
    if (!descriptor) {
        return true;
    }
    // The background is drawn before the font is checked, so a label whose descriptor has no font
    // still shows its background.
    if (ReadProperty<bool>(s_backgroundId)) {
        DrawBackground(bounds);
    }
    BitmapFont* font = descriptor->GetFont();
    if (!font) {
        return true;
    }
    const TextStyle style = ReadTextStyle();
    const float height = static_cast<float>(descriptor->GetHeight());
    AABB2 cursorRectangle;
    bool hasCursorRectangle = false;
    // Without stored lines, the whole displayed text goes into one box and the renderer fits it by
    // TextDrawMode.
    if (m_lines.empty()) {
        DrawTextWithShadow(*font, style, textBox, text, height, cursorRectangle, hasCursorRectangle);
    } else {
        // Lines stack from the top of the text box; the vertical alignment applies within each line.
        for (size_t index = 0; index < m_lines.size(); ++index) {
            const float top = textBox.minY + static_cast<float>(index) * height;
            const AABB2 lineBox(textBox.minX, top, textBox.maxX, top + height);
            DrawTextWithShadow(*font, style, lineBox, m_lines[index], height, cursorRectangle, hasCursorRectangle);
        }
    }
    // The cursor is drawn last, so it lies over the text and its shadow.
    if (hasCursorRectangle && ShouldShowCursor()) {
        DrawCursor(cursorRectangle);
    }
    return true;
}

/*
 * Builds the scroll bar on the shared thumb-track base. It registers the scrollbar's rows and the
 * button texture properties, and hands the base its own property names through
 * SCROLLBAR_THUMB_NAMES. It also works out how its rectangle splits into two end buttons and the
 * channel between them. The end-button size is worked out afresh from the current bounds and
 * orientation on every call, so the min button, the channel and the max button tile the bounds
 * with no gap between them. Drawing paints both ends from one texture, turned differently for each
 * end, and leaves the channel and thumb to the base.
 */
#include "UI/VornUIBasic/Controls/ScrollbarWidget.h"

#include "UI/VornUIBasic/Controls/ButtonTextureForwarding.h"

#include "Core/Interfaces/VornRendererInterface.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"

#include <algorithm>

namespace {

constexpr const char* SCROLLBAR_CLASS_NAME = "ScrollbarWidget";

constexpr UIPropertyRow SCROLLBAR_PROPERTIES[] = {
    {"Scrollbar", "ScrollbarIsHorizontal", PROPERTY_TYPE_BOOL, "true", 0, 0},
    {"Scrollbar", "ScrollbarScrollRangeMin", PROPERTY_TYPE_FLOAT, "0.0", 0, 0},
    {"Scrollbar", "ScrollbarScrollRangeMax", PROPERTY_TYPE_FLOAT, "1.0", 0, 0},
    {"Scrollbar", "ScrollbarCurrentRangeMin", PROPERTY_TYPE_FLOAT, "0.1", 0, 0},
    {"Scrollbar", "ScrollbarCurrentRangeMax", PROPERTY_TYPE_FLOAT, "0.4", 0, 0},
    {"Scrollbar", "ScrollbarOnThumbMovedEventName", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_TO_FIRE, 0},
    {"Scrollbar", "ScrollbarOnThumbMovedEventNameProperty", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_PROPERTY, 0},
    {"Scrollbar", "ScrollbarEndButtonTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"Scrollbar", "ScrollbarChannelTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"Scrollbar", "ScrollbarThumbTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"Scrollbar", "ScrollbarEndButtonTint", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"Scrollbar", "ScrollbarEndButtonTintAlpha", PROPERTY_TYPE_FLOAT, "1.0", 0, 0},
    {"Scrollbar", "ScrollbarChannelTint", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"Scrollbar", "ScrollbarChannelTintAlpha", PROPERTY_TYPE_FLOAT, "1.0", 0, 0},
    {"Scrollbar", "ScrollbarThumbTint", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"Scrollbar", "ScrollbarThumbTintAlpha", PROPERTY_TYPE_FLOAT, "1.0", 0, 0},
};

// The base reads the ranges, event, textures and tints by these names, taken in the order
// ThumbTrackNames lists its fields. The end-button texture and tints are not among them:
// DrawEndButtons reads those itself.
constexpr ThumbTrackNames SCROLLBAR_THUMB_NAMES = {
    "ScrollbarIsHorizontal",    "ScrollbarScrollRangeMin",        "ScrollbarScrollRangeMax", "ScrollbarCurrentRangeMin",
    "ScrollbarCurrentRangeMax", "ScrollbarOnThumbMovedEventName", "ScrollbarChannelTexture", "ScrollbarThumbTexture",
    "ScrollbarChannelTint",     "ScrollbarChannelTintAlpha",      "ScrollbarThumbTint",      "ScrollbarThumbTintAlpha"};

// The button has no parent and uses the plain button defaults. The scrollbar holds the result in
// its WidgetPointer members.
ButtonWidget* MakeEndButton(const std::string& name)
{
    return new ButtonWidget(name, nullptr, *FindWidgetClassDefaults("ButtonWidget"), UI_WIDGET_TYPE_BUTTON);
}

// The corners of a horizontal end button, (x0, y0), (x1, y0), (x1, y1), (x0, y1), take the texture turned a
// quarter turn; the max button's image is turned half a turn from the min button's.
const Vector2 MIN_BUTTON_QUAD_COORDS[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
const Vector2 MAX_BUTTON_QUAD_COORDS[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

// All four corners are given one by one so the coordinate table can turn the image, which a draw
// from two corners cannot do.
void DrawHorizontalEndButton(VornRendererInterface& renderer, Texture* texture, const AABB2& box, const Rgba& tint,
                             const Vector2 (&coords)[4])
{
    renderer.DrawTexturedQuad(texture, Vector2(box.minX, box.minY), Vector2(box.maxX, box.minY),
                              Vector2(box.maxX, box.maxY), Vector2(box.minX, box.maxY), tint, coords[0], coords[1],
                              coords[2], coords[3], 0);
}

} // namespace

WidgetClassDefaults& ScrollbarWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    // The activatable widget's defaults come first, then the scrollbar rows, then the shared
    // button texture properties that the texture and vector callbacks pass on.
    ActivatableWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : SCROLLBAR_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    RegisterButtonTextureProperties(className, record);
    return record;
}

// The base constructor applied the class's style; the scrollbar then applies the one its Style names.
ScrollbarWidget::ScrollbarWidget(const std::string& name, BaseWidget* parent)
    : ThumbTrackWidget(name, *FindWidgetClassDefaults(SCROLLBAR_CLASS_NAME), parent, UI_WIDGET_TYPE_SCROLLBAR,
                       SCROLLBAR_THUMB_NAMES),
      m_minButton(MakeEndButton(name + "MinButton")), m_maxButton(MakeEndButton(name + "MaxButton"))
{
    TakeAsPart(*m_minButton);
    TakeAsPart(*m_maxButton);
    static const PropertyId s_styleId = GetPropertyId("Style");
    SetStyle(FindStyleByName(ReadProperty<std::string>(s_styleId)));
}

ScrollbarWidget::~ScrollbarWidget()
{
    m_maxButton.reset();
    m_minButton.reset();
}

void ScrollbarWidget::TextureCallback(const std::string& name, Texture* texture)
{
    ForwardButtonTexture(name, texture, *m_maxButton, *m_minButton);
}

void ScrollbarWidget::VectorCallback(const std::string& name, const Vector2& value)
{
    ForwardButtonTextureCoords(name, value, *m_maxButton, *m_minButton);
}

float ScrollbarWidget::GetThickness() const
{
    const Vector2 size = GetBounds().GetSize();
    // The thickness is the cross size: the height of a horizontal bar, the width of a vertical
    // one.
    return ReadRanges().isHorizontal ? size.y : size.x;
}

float ScrollbarWidget::GetEndButtonSize() const
{
    const Vector2 size = GetBounds().GetSize();
    const float length = ReadRanges().isHorizontal ? size.x : size.y;
    // The end button is square unless the bar is short. A horizontal 200x16 bar has ends of
    // min(16, 50) = 16. A 40x16 bar has ends of min(16, 10) = 10, which leaves a channel 20 long.
    return std::min(GetThickness(), 0.25f * length);
}

AABB2 ScrollbarWidget::GetMinButtonBounds() const
{
    const AABB2 b = GetBounds();
    const float s = GetEndButtonSize();
    // The min button sits at the low end: the left of a horizontal bar, the minY end of a vertical
    // one.
    return ReadRanges().isHorizontal ? AABB2(b.minX, b.minY, b.minX + s, b.maxY)
                                     : AABB2(b.minX, b.minY, b.maxX, b.minY + s);
}

AABB2 ScrollbarWidget::GetMaxButtonBounds() const
{
    const AABB2 b = GetBounds();
    const float s = GetEndButtonSize();
    return ReadRanges().isHorizontal ? AABB2(b.maxX - s, b.minY, b.maxX, b.maxY)
                                     : AABB2(b.minX, b.maxY - s, b.maxX, b.maxY);
}

AABB2 ScrollbarWidget::GetChannelBounds() const
{
    const AABB2 b = GetBounds();
    const float s = GetEndButtonSize();
    // The channel is what the two ends leave over; on a 200x16 horizontal bar it runs from minX+16
    // to maxX-16, 168 long.
    return ReadRanges().isHorizontal ? AABB2(b.minX + s, b.minY, b.maxX - s, b.maxY)
                                     : AABB2(b.minX, b.minY + s, b.maxX, b.maxY - s);
}

bool ScrollbarWidget::Draw()
{
    // The base drawing runs before the renderer check, so it happens even when Draw then returns
    // false.
    BaseWidget::Draw();
    if (!VornRendererInterface::GetCurrentInstance()) {
        return false;
    }
    DrawEndButtons();
    // Drawing the end buttons gives no result, so Draw returns the result of the channel and thumb
    // drawing.
    return DrawChannelAndThumb();
}

void ScrollbarWidget::DrawEndButtons() const
{
    static const PropertyId s_textureId = GetPropertyId("ScrollbarEndButtonTexture");
    static const PropertyId s_tintId = GetPropertyId("ScrollbarEndButtonTint");
    static const PropertyId s_tintAlphaId = GetPropertyId("ScrollbarEndButtonTintAlpha");
    // Without an end-button texture neither end is drawn, but the channel and thumb still are.
    auto* texture = ReadProperty<Texture*>(s_textureId);
    if (!texture) {
        return;
    }
    Rgba tint = ReadProperty<Rgba>(s_tintId);
    // The tint's alpha is scaled by its own alpha property; the default of 1.0 leaves it
    // unchanged.
    tint.ScaleAlpha(ReadProperty<float>(s_tintAlphaId));
    // Draw checked that the renderer exists before calling here, and it is the only caller shown.
    VornRendererInterface& renderer = *VornRendererInterface::GetCurrentInstance();
    const AABB2 minButton = GetMinButtonBounds();
    const AABB2 maxButton = GetMaxButtonBounds();
    if (ReadRanges().isHorizontal) {
        DrawHorizontalEndButton(renderer, texture, minButton, tint, MIN_BUTTON_QUAD_COORDS);
        DrawHorizontalEndButton(renderer, texture, maxButton, tint, MAX_BUTTON_QUAD_COORDS);
    } else {
        // A vertical min button takes the texture as it is. The max button's coordinates run from
        // (1,1) to (0,0), which flips the image both ways and so turns it half a turn.
        renderer.DrawTexturedRect(texture, minButton.GetMin(), minButton.GetMax(), tint, Vector2(0, 0), Vector2(1, 1),
                                  0);
        renderer.DrawTexturedRect(texture, maxButton.GetMin(), maxButton.GetMax(), tint, Vector2(1, 1), Vector2(0, 0),
                                  0);
    }
}

/*
 * Sets the slider up on the shared thumb-track base with its own property names, takes its whole
 * animated rectangle as the channel, and adds FloatValue to the thumb-moved arguments. Unlike the
 * scrollbar it registers no end-button textures and draws nothing beyond the base drawing and the
 * channel and thumb.
 */
#include "UI/VornUIBasic/Controls/SliderWidget.h"

#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Styles/VornUIBasicTheme.h"

namespace {

constexpr const char* SLIDER_CLASS_NAME = "SliderWidget";

constexpr UIPropertyRow SLIDER_PROPERTIES[] = {
    {"Slider", "SliderIsHorizontal", PROPERTY_TYPE_BOOL, "true", 0, 0},
    {"Slider", "SliderScrollRangeMin", PROPERTY_TYPE_FLOAT, "0.0", 0, 0},
    {"Slider", "SliderScrollRangeMax", PROPERTY_TYPE_FLOAT, "1.0", 0, 0},
    {"Slider", "SliderCurrentRangeMin", PROPERTY_TYPE_FLOAT, "0.1", 0, 0},
    {"Slider", "SliderCurrentRangeMax", PROPERTY_TYPE_FLOAT, "0.4", 0, 0},
    {"Slider", "SliderOnThumbMovedEventName", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_TO_FIRE, 0},
    {"Slider", "SliderOnThumbMovedEventNameProperty", PROPERTY_TYPE_STRING, "", PROPERTY_EVENT_PROPERTY, 0},
    {"Slider", "SliderChannelTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"Slider", "SliderThumbTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, 0},
    {"Slider", "SliderChannelTint", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"Slider", "SliderChannelTintAlpha", PROPERTY_TYPE_FLOAT, "1.0", 0, 0},
    {"Slider", "SliderThumbTint", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"Slider", "SliderThumbTintAlpha", PROPERTY_TYPE_FLOAT, "1.0", 0, 0},
};

// The order is the scrollbar table's, with Slider names in place of Scrollbar names.
constexpr ThumbTrackNames SLIDER_THUMB_NAMES = {
    "SliderIsHorizontal",    "SliderScrollRangeMin",        "SliderScrollRangeMax", "SliderCurrentRangeMin",
    "SliderCurrentRangeMax", "SliderOnThumbMovedEventName", "SliderChannelTexture", "SliderThumbTexture",
    "SliderChannelTint",     "SliderChannelTintAlpha",      "SliderThumbTint",      "SliderThumbTintAlpha"};

} // namespace

WidgetClassDefaults& SliderWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ActivatableWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : SLIDER_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    return record;
}

SliderWidget::SliderWidget(const std::string& name, BaseWidget* parent)
    : ThumbTrackWidget(name, *FindWidgetClassDefaults(SLIDER_CLASS_NAME), parent, UI_WIDGET_TYPE_SLIDER,
                       SLIDER_THUMB_NAMES)
{
    // After the base constructor has run, the slider applies the style its Style property names.
    static const PropertyId s_styleId = GetPropertyId("Style");
    SetStyle(FindStyleByName(ReadProperty<std::string>(s_styleId)));
}

AABB2 SliderWidget::GetChannelBounds() const
{
    // The animated bounds, not the laid-out ones, so the channel and thumb move with the widget's
    // animation.
    return GetAnimatedBounds();
}

bool SliderWidget::Draw()
{
    // The base drawing's result is dropped; only the channel and thumb drawing decides what Draw
    // returns.
    BaseWidget::Draw();
    return DrawChannelAndThumb();
}

// With the thumb filling the whole travel there is no place to tell: the value is 0.
void SliderWidget::AddThumbMovedArguments(const ThumbRanges& moved, NamedProperties& args) const
{
    // Travel is how far the thumb's start can move. With a scroll range of 0..1 and a current
    // range of 0.1..0.4, travel is 1 - 0.3 = 0.7 and the value is 0.1 / 0.7, about 0.143. With a
    // current range of 0.7..1.0 the value is 0.7 / 0.7 = 1.
    const float travel = (moved.scrollMax - moved.scrollMin) - (moved.currentMax - moved.currentMin);
    args.Set<float>("FloatValue", travel == 0.0f ? 0.0f : (moved.currentMin - moved.scrollMin) / travel);
}

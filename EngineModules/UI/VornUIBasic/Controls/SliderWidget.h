#pragma once
// A range slider: the widget's own rectangle (as its animation moves it) is the channel, and the thumb
// shows a current range inside a scroll range, as a scrollbar's does. Each move of a drag writes the new
// current range back into the slider and fires its thumb-moved event with the ranges and FloatValue, the
// thumb's place from 0 at the channel's start to 1 at its end. The slider keeps no value of its own:
// setting the current range from outside moves the thumb at the next draw.
#include "UI/VornUIBasic/Controls/ThumbTrackWidget.h"

#include <string>

class SliderWidget : public ThumbTrackWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    SliderWidget(const std::string& name, BaseWidget* parent);

    // The base drawing, then the channel and the thumb. False without a renderer.
    bool Draw() override;
    AABB2 GetChannelBounds() const override;

protected:
    ~SliderWidget() override = default;
    void AddThumbMovedArguments(const ThumbRanges& moved, NamedProperties& args) const override;
};

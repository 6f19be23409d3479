#pragma once
// The scroll bar: a horizontal or vertical strip with an end button drawn at each end, a channel between
// them and a thumb in the channel that shows the visible part (the current range) of a scroll range. It
// knows nothing of what it scrolls: its owner feeds it the ranges and listens to its thumb-moved event.
//
// The two end buttons it holds are widgets of no parent that are never placed, updated, drawn or given
// input: they only keep the button textures set on the scrollbar, while the ends the user sees are drawn
// by the scrollbar itself.
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Controls/ThumbTrackWidget.h"

#include <string>

class ScrollbarWidget : public ThumbTrackWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    ScrollbarWidget(const std::string& name, BaseWidget* parent);

    // The button textures go to the two end buttons; other names are ignored.
    void TextureCallback(const std::string& name, Texture* texture) override;
    // The button texture coordinates go to the two end buttons; other names are ignored.
    void VectorCallback(const std::string& name, const Vector2& value) override;
    // The base drawing, then the end buttons, the channel and the thumb. False without a renderer.
    bool Draw() override;

    float GetThickness() const;
    float GetEndButtonSize() const;
    AABB2 GetMinButtonBounds() const;
    AABB2 GetMaxButtonBounds() const;
    AABB2 GetChannelBounds() const override;

    ButtonWidget& GetMinButton() const { return *m_minButton; }
    ButtonWidget& GetMaxButton() const { return *m_maxButton; }

protected:
    // The max button, then the min button.
    ~ScrollbarWidget() override;

private:
    void DrawEndButtons() const;

    WidgetPointer<ButtonWidget> m_minButton;
    WidgetPointer<ButtonWidget> m_maxButton;
};

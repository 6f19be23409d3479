#pragma once
// A caption, a decrease button, a value label and an increase button side by side. The spinner holds no
// value: its buttons fire the spinner's OnActivationEventName with "Increase" or "Decrease" appended, the
// application that handles them changes its value, and the value label takes the new text from the event
// the spinner's SpinnerValueExternalChangeEvent names.
//
// The four parts are widgets of their own whose parent is the spinner but that no child list holds: the
// spinner lays them out, updates, shows, hides, styles, feeds input to and draws them itself, always in the
// order caption, value label, increase button, decrease button (drawing: after the spinner's own, which is
// empty, in that order, within the spinner's transform and clip).
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

#include <string>

class SpinnerWidget : public ActivatableWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    SpinnerWidget(const std::string& name, BaseWidget* parent);

    void SetStyle(VornUIBasicStyle* style) override;
    // The labels take the state; the buttons keep their own.
    bool SetState(UIState state) override;
    void StringCallback(const std::string& name, const std::string& value, const std::string& extension) override;
    void TextureCallback(const std::string& name, Texture* texture) override;
    void VectorCallback(const std::string& name, const Vector2& value) override;
    void Update() override;
    void LayOutChildren() override;
    // The spinner itself shows nothing.
    bool Draw() override;
    // The children, then the four parts.
    void RenderChildren() override;
    bool HandlePointerMoveEvent(const Vector2& point) override;
    bool Show() override;
    bool Hide() override;
    // Broadcast the roll-over text and pass the focus to the labels; no sounds, no focus events.
    void GrabFocus() override;
    void ReleaseFocus() override;
    void ScaleSizeAndOffset(float scaleX, float scaleY) override;
    void TranslateLaidOutBounds(const Vector2& delta) override;
    // Offered to the increase button, then the decrease button; the spinner itself is never selected.
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;
    void SetPropertiesOnChildren(NamedProperties& incoming, NamedProperties& target, bool acceptUndefined) override;

    LabelWidget& GetCaptionLabel() const { return *m_captionLabel; }
    LabelWidget& GetValueLabel() const { return *m_valueLabel; }
    ButtonWidget& GetIncreaseButton() const { return *m_increaseButton; }
    ButtonWidget& GetDecreaseButton() const { return *m_decreaseButton; }

protected:
    // The decrease button, the increase button, the value label, the caption.
    ~SpinnerWidget() override;

private:
    template <typename Action> void ForEachPart(Action&& action);
    void FireRolloverText(const std::string& text) const;

    WidgetPointer<LabelWidget> m_captionLabel;
    WidgetPointer<LabelWidget> m_valueLabel;
    WidgetPointer<ButtonWidget> m_increaseButton;
    WidgetPointer<ButtonWidget> m_decreaseButton;
};

#pragma once
// A two-state control: a label child showing its text across the whole box and a small button child at its
// right edge showing the mark ("X", or the checked and unchecked textures). Activating the button fires the
// check box's internal toggle event, "<name>InternalToggle", which flips Value, restyles the mark and the
// text, and fires the check box's own events. Value set through the property system or through the event
// CheckBoxSetCheckedStateEventName names restyles without the toggle events.
//
// The toggle event is named after the check box, so check boxes named alike toggle together, and a renamed
// check box still hears its earlier name.
#include "UI/VornUIBasic/Widgets/ActivatableWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>

class ButtonWidget;
class LabelWidget;

class CheckBoxWidget : public ActivatableWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    CheckBoxWidget(const std::string& name, BaseWidget* parent);

    // Value (any case) sets the state; DelayChildCreationUntilShown as the base; nothing else.
    void BoolCallback(const std::string& name, bool value, const std::string& extension) override;
    // Name wires the button to the toggle handler; CheckBoxSetCheckedStateEventName registers its handler.
    void StringCallback(const std::string& name, const std::string& value, const std::string& extension) override;
    // The enabled, disabled and focused textures go to the button's BaseTexture of the matching states.
    void TextureCallback(const std::string& name, Texture* texture) override;
    void VectorCallback(const std::string& name, const Vector2& value) override;
    void PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines) override;
    // Every event goes to the button; the check box itself reacts to none.
    bool HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra) override;

    // Stores the state and restyles the mark and the text, firing the On/Off events when asked.
    void SetValue(bool value);
    void OnInternalToggle(NamedProperties& args);
    void OnSetCheckedState(NamedProperties& args);

    bool GetValue() const;
    LabelWidget* GetLabel() const { return m_label.Get(); }
    ButtonWidget* GetButton() const { return m_button.Get(); }

protected:
    ~CheckBoxWidget() override = default;

private:
    WidgetLink<LabelWidget> m_label;
    WidgetLink<ButtonWidget> m_button;
};

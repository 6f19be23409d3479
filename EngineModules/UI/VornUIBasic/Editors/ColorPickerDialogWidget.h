#pragma once
// The colour-picker dialog: a window holding a colour picker above an OK and a Cancel button. It is given a
// colour or an interval, which is also its first selection; every change the picker reports becomes the
// selection, OK reports the selection and Cancel reports the given value on the colour-changed event before
// the cancel event. Closing it is the opener's business.
#include "Core/Math/Rgba.h"
#include "Core/Math/RgbaInterval.h"
#include "UI/VornUIBasic/Containers/WindowWidget.h"
#include "UI/VornUIBasic/Widgets/WidgetLink.h"

#include <string>

class ButtonWidget;
class ColorPickerWidget;
class GroupWidget;

class ColorPickerDialogWidget : public WindowWidget
{
public:
    static WidgetClassDefaults& RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record);

    ColorPickerDialogWidget(const std::string& name, BaseWidget* parent);

    // ColorPickerDialogColorChangedEvent re-points the picker and listens to the name as well.
    void StringCallback(const std::string& name, const std::string& value, const std::string& extension) override;
    void RgbaCallback(const std::string& name, const Rgba& value) override;
    void RgbaIntervalCallback(const std::string& name, const RgbaInterval& value) override;
    // ColorPickerDialogColorPickerProperties go to the picker; the title bar's as every window takes them.
    void PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines) override;

    void OnOk(NamedProperties& args);
    void OnCancel(NamedProperties& args);
    void OnColorChanged(NamedProperties& args);

    ColorPickerWidget& GetColorPicker() const { return *m_colorPicker; }
    ButtonWidget& GetOkButton() const { return *m_okButton; }
    ButtonWidget& GetCancelButton() const { return *m_cancelButton; }
    std::string GetOkEventName() const;
    std::string GetCancelEventName() const;
    bool IsInterval() const { return m_isInterval; }
    const Rgba& GetSelectedRgba() const { return m_selectedRgba; }
    const RgbaInterval& GetSelectedRgbaInterval() const { return m_selectedRgbaInterval; }

protected:
    ~ColorPickerDialogWidget() override = default;

private:
    ButtonWidget* MakeButton(const std::string& suffix, const Vector2& offset, const std::string& label,
                             const std::string& eventName);
    // The value's keys: Rgba or RgbaInterval by the mode, with its text as Label and
    // OnActivationEventNameProperty.
    NamedProperties MakeColorArguments(const Rgba& color, const RgbaInterval& interval) const;

    WidgetLink<ColorPickerWidget> m_colorPicker;
    WidgetLink<GroupWidget> m_buttonGroup;
    WidgetLink<ButtonWidget> m_okButton;
    WidgetLink<ButtonWidget> m_cancelButton;
    Rgba m_initialRgba{255, 255, 255, 255};
    RgbaInterval m_initialRgbaInterval{Rgba(255, 255, 255, 255)};
    Rgba m_selectedRgba{255, 255, 255, 255};
    RgbaInterval m_selectedRgbaInterval{Rgba(255, 255, 255, 255)};
    bool m_isInterval = false;
};

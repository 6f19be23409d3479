/*
 * Shows a dialog window with an OK and Cancel button group docked to the bottom and a colour
 * picker filling the rest. A colour or an interval set through its properties becomes both the
 * initial and the selected colour and picks single or interval mode. The picker reports changes
 * through the event named by ColorPickerDialogColorChangedEvent, which the dialog also listens to,
 * keeping the latest selection. OK fires the OKed event with that selection. Cancel first sends
 * the initial colour through the colour-changed event, then fires the canceled event.
 */
#include "UI/VornUIBasic/Editors/ColorPickerDialogWidget.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/ConsoleOutput.h"
#include "Core/Properties/TypedProperty.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Containers/GroupWidget.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Editors/ColorPickerWidget.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

namespace {

constexpr const char* COLOR_DIALOG_CLASS_NAME = "ColorPickerDialogWidget";
// Name and handle make these unique per dialog: "FadeColorPicker" with handle 12 gives
// "FadeColorPicker_OK_12". The buttons fire them and the dialog listens to them.
constexpr const char* COLOR_DIALOG_OK_FORMAT = "%s_OK_%d";
constexpr const char* COLOR_DIALOG_CANCEL_FORMAT = "%s_CANCEL_%d";
// What the picker reports to until ColorPickerDialogColorChangedEvent names an event; nobody listens to it.
constexpr const char* COLOR_DIALOG_PICKER_EVENT_FORMAT = "%s_ColorChanged_%d";
// Printed when a colour-changed event lacks the value for the current mode.
constexpr const char* MISSING_COLOR_LINE =
    "Unable to fetch Rgba property from the color changed event of the ColorPickerDialog's ColorPicker.\n";

// The colour, interval and picker-property rows call back when set, as does the colour-changed
// event name. The OKed and canceled names have no callback and are read only when those events
// fire.
constexpr UIPropertyRow COLOR_DIALOG_PROPERTIES[] = {
    {"ColorPickerDialog", "ColorPickerDialogRgba", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, CALLBACK_RGBA},
    {"ColorPickerDialog", "ColorPickerDialogRgbaInterval", PROPERTY_TYPE_RGBA_INTERVAL,
     "255,255,255,255~255,255,255,255", 0, CALLBACK_RGBA_INTERVAL},
    {"ColorPickerDialog", "ColorPickerDialogColorPickerProperties", PROPERTY_TYPE_PROPERTIES, "", 0,
     CALLBACK_PROPERTY_LINE_SET},
    {"ColorPickerDialog", "ColorPickerDialogSelectionOKedEvent", PROPERTY_TYPE_STRING, "", 0, 0},
    {"ColorPickerDialog", "ColorPickerDialogSelectionCanceledEvent", PROPERTY_TYPE_STRING, "", 0, 0},
    {"ColorPickerDialog", "ColorPickerDialogColorChangedEvent", PROPERTY_TYPE_STRING, "", 0, CALLBACK_STRING},
};

// The value's text as GetTypeNameAndValueString writes it; used as both label and event property
// text.
template <typename T> std::string ColorValueText(const T& value)
{
    std::string text;
    GetTypeNameAndValueString(value, nullptr, text);
    return text;
}

} // namespace

WidgetClassDefaults& ColorPickerDialogWidget::RegisterClassDefaults(const std::string& className,
                                                                    WidgetClassDefaults& record)
{
    WindowWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : COLOR_DIALOG_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    // Dialogs default to 350 by 350 with no tint overlay.
    record.defaults.Set<bool>("Dialog", true);
    record.defaults.Set<Vector2>("Size", Vector2(350.0f, 350.0f));
    record.defaults.Set<Rgba>("BaseColor", Rgba(100, 112, 90, 255));
    record.defaults.Set<bool>("DialogShowTintOverlay", false);
    return record;
}

ColorPickerDialogWidget::ColorPickerDialogWidget(const std::string& name, BaseWidget* parent)
    : WindowWidget(UI_WIDGET_TYPE_COLOR_PICKER_DIALOG, name, *FindWidgetClassDefaults(COLOR_DIALOG_CLASS_NAME), parent)
{
    // The group must exist before MakeButton runs, since each button is parented to m_buttonGroup.
    auto* buttonGroup =
        new GroupWidget(name + "ButtonGroup", *FindWidgetClassDefaults("GroupWidget"), this, UI_WIDGET_TYPE_GROUP);
    TakeAsPart(*buttonGroup);
    NamedProperties groupProperties;
    groupProperties.Set<Vector2>("Size", Vector2(200.0f, 40.0f));
    groupProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_BOTTOM);
    buttonGroup->SetProperties(groupProperties, false);
    AddDynamicChild(buttonGroup);
    m_buttonGroup = buttonGroup;

    // Each event is registered before the button that fires it is made.
    RegisterEvent(GetOkEventName(), this, &ColorPickerDialogWidget::OnOk, "");
    m_okButton = MakeButton("OkButton", Vector2(50.0f, 10.0f), "OK", GetOkEventName());
    RegisterEvent(GetCancelEventName(), this, &ColorPickerDialogWidget::OnCancel, "");
    m_cancelButton = MakeButton("CancelButton", Vector2(225.0f, 10.0f), "Cancel", GetCancelEventName());

    auto* picker = new ColorPickerWidget(name + "ColorPicker", this);
    TakeAsPart(*picker);
    NamedProperties pickerProperties;
    pickerProperties.Set<Vector2>("Size", Vector2(200.0f, 200.0f));
    pickerProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    pickerProperties.Set<std::string>("ColorPickerColorChangedEvent",
                                      Stringf(COLOR_DIALOG_PICKER_EVENT_FORMAT, name.c_str(), GetHandle()));
    picker->SetProperties(pickerProperties, false);
    AddDynamicChild(picker);
    m_colorPicker = picker;
}

// Each button is 80 by 20 at the given offset inside the group and fires eventName when activated.
ButtonWidget* ColorPickerDialogWidget::MakeButton(const std::string& suffix, const Vector2& offset,
                                                  const std::string& label, const std::string& eventName)
{
    auto* button = new ButtonWidget(GetName() + suffix, m_buttonGroup.Get(), *FindWidgetClassDefaults("ButtonWidget"),
                                    UI_WIDGET_TYPE_BUTTON);
    TakeAsPart(*button);
    NamedProperties properties;
    properties.Set<Vector2>("Size", Vector2(80.0f, 20.0f));
    properties.Set<Vector2>("Offset", offset);
    properties.Set<std::string>("Label", label);
    properties.Set<std::string>("OnActivationEventName", eventName);
    button->SetProperties(properties, false);
    m_buttonGroup->AddDynamicChild(button);
    m_buttonGroup->InitializeDynamicChild(button);
    return button;
}

// Rebuilt from the current name and handle on every call.
std::string ColorPickerDialogWidget::GetOkEventName() const
{
    return Stringf(COLOR_DIALOG_OK_FORMAT, GetName().c_str(), GetHandle());
}

std::string ColorPickerDialogWidget::GetCancelEventName() const
{
    return Stringf(COLOR_DIALOG_CANCEL_FORMAT, GetName().c_str(), GetHandle());
}

// An empty name would fail the event system's check: the picker then reports to nobody and nothing is
// registered.
void ColorPickerDialogWidget::StringCallback(const std::string& name, const std::string& value,
                                             const std::string& extension)
{
    // Every other name goes to the window's handler unchanged.
    if (CompareStringsCaseInsensitive(name, "ColorPickerDialogColorChangedEvent") != 0) {
        WindowWidget::StringCallback(name, value, extension);
        return;
    }
    NamedProperties properties;
    // The picker gets the name even when it is empty.
    properties.Set<std::string>("ColorPickerColorChangedEvent", value);
    m_colorPicker->SetProperties(properties, false);
    if (!value.empty()) {
        RegisterEvent(value, this, &ColorPickerDialogWidget::OnColorChanged, "");
    }
}

// The given colour is also the selection, so that OK before any change reports it; the picker goes back to
// one colour, which an interval given earlier had raised to two.
void ColorPickerDialogWidget::RgbaCallback(const std::string& name, const Rgba& value)
{
    if (name != "ColorPickerDialogRgba") {
        return;
    }
    // A later interval callback switches the dialog back to interval mode.
    m_initialRgba = value;
    m_selectedRgba = value;
    m_isInterval = false;
    NamedProperties properties;
    properties.Set<int>("ColorPickerMaxNumberOfColors", 1);
    properties.Set<Rgba>("ColorPickerRgba", value);
    m_colorPicker->SetProperties(properties, false);
}

void ColorPickerDialogWidget::RgbaIntervalCallback(const std::string& name, const RgbaInterval& value)
{
    if (name != "ColorPickerDialogRgbaInterval") {
        return;
    }
    // The selection starts at the given interval, so OK before any change reports it.
    m_initialRgbaInterval = value;
    m_selectedRgbaInterval = value;
    m_isInterval = true;
    NamedProperties properties;
    properties.Set<RgbaInterval>("ColorPickerRgbaInterval", value);
    m_colorPicker->SetProperties(properties, false);
}

void ColorPickerDialogWidget::PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines)
{
    // A null line set is ignored and is not passed on to the window.
    if (CompareStringsCaseInsensitive(name, "ColorPickerDialogColorPickerProperties") == 0) {
        if (lines) {
            m_colorPicker->SetProperty(lines);
        }
        return;
    }
    WindowWidget::PropertyLineSetChangedCallback(name, lines);
}

NamedProperties ColorPickerDialogWidget::MakeColorArguments(const Rgba& color, const RgbaInterval& interval) const
{
    NamedProperties arguments;
    // Interval mode sends "RgbaInterval" and single mode sends "Rgba", never both. The text goes
    // into both the label and the activation property.
    const std::string text = m_isInterval ? ColorValueText(interval) : ColorValueText(color);
    if (m_isInterval) {
        arguments.Set<RgbaInterval>("RgbaInterval", interval);
    } else {
        arguments.Set<Rgba>("Rgba", color);
    }
    arguments.Set<std::string>("Label", text);
    arguments.Set<std::string>("OnActivationEventNameProperty", text);
    return arguments;
}

void ColorPickerDialogWidget::OnOk(NamedProperties& /*args*/)
{
    // Reports only the selection; closing the dialog is left to whoever listens.
    FireWidgetEventWithPointer("ColorPickerDialogSelectionOKedEvent", "",
                               MakeColorArguments(m_selectedRgba, m_selectedRgbaInterval));
}

void ColorPickerDialogWidget::OnCancel(NamedProperties& /*args*/)
{
    // The initial colour goes out first, so that a listener which closes the dialog on cancel, as
    // the colour animatable editor does, has already restored the key frame's colour.
    FireWidgetEventWithPointer("ColorPickerDialogColorChangedEvent", "",
                               MakeColorArguments(m_initialRgba, m_initialRgbaInterval));
    FireWidgetEventWithPointer("ColorPickerDialogSelectionCanceledEvent", "", NamedProperties());
}

void ColorPickerDialogWidget::OnColorChanged(NamedProperties& args)
{
    // Reads only the value for the current mode into the selection; the other mode's selection
    // stays as it was.
    const bool fetched = m_isInterval
                             ? args.Get<RgbaInterval>("RgbaInterval", m_selectedRgbaInterval) == PROPERTY_FETCH_OK
                             : args.Get<Rgba>("Rgba", m_selectedRgba) == PROPERTY_FETCH_OK;
    if (!fetched) {
        ConsolePrintfColored(ConsoleColors::ERROR_RED, "%s", MISSING_COLOR_LINE);
    }
}

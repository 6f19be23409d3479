/*
 * Implements the check box. Its class defaults add the CheckBox rows and make the widget
 * transparent by default. The constructor builds a label child and a small button child, and the
 * property callbacks forward textures, coordinates and property lines to the button. The Name
 * callback ties the button's activation event to OnInternalToggle, which flips Value through
 * SetValue. SetValue is the one path that stores Value and restyles both the mark and the two
 * children's font colour.
 */
#include "UI/VornUIBasic/Controls/CheckBoxWidget.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Properties/PropertyLineSet.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

namespace {

// Rows with no callback flag are only read back where they are used, as SetValue and
// OnInternalToggle do with the colours and event switches.
constexpr UIPropertyRow CHECK_BOX_PROPERTIES[] = {
    {"CheckBox", "SetFontColor", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"CheckBox", "UnsetFontColor", PROPERTY_TYPE_RGBA, "255,255,255,255", 0, 0},
    {"CheckBox", "Value", PROPERTY_TYPE_BOOL, "false", 0, CALLBACK_BOOL},
    {"CheckBox", "CheckBoxFireOnOffEvents", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"CheckBox", "CheckBoxFireToggleEvents", PROPERTY_TYPE_BOOL, "true", 0, 0},
    {"CheckBox", "CheckedTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, CALLBACK_TEXTURE},
    {"CheckBox", "UncheckedTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, CALLBACK_TEXTURE},
    {"CheckBox", "CheckBoxEnabledTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, CALLBACK_TEXTURE},
    {"CheckBox", "CheckBoxDisabledTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, CALLBACK_TEXTURE},
    {"CheckBox", "CheckBoxFocusedTexture", PROPERTY_TYPE_TEXTURE, "", PROPERTY_TEXTURE, CALLBACK_TEXTURE},
    {"CheckBox", "CheckBoxMinBaseTextureCoords", PROPERTY_TYPE_VECTOR2, "0,0", 0, CALLBACK_VECTOR},
    {"CheckBox", "CheckBoxMaxBaseTextureCoords", PROPERTY_TYPE_VECTOR2, "1,1", 0, CALLBACK_VECTOR},
    {"CheckBox", "CheckBoxButtonProperties", PROPERTY_TYPE_PROPERTIES, "", 0, CALLBACK_PROPERTY_LINE_SET},
    // Registered so that layouts may set it; nothing consults it.
    {"CheckBox", "CheckBoxSizeButtonProportionally", PROPERTY_TYPE_BOOL, "true", 0, 0},
    {"CheckBox", "CheckBoxPrependToggleToEventName", PROPERTY_TYPE_BOOL, "true", 0, 0},
    {"CheckBox", "CheckBoxSetCheckedStateEventName", PROPERTY_TYPE_STRING, "", PROPERTY_NOT_STORED, CALLBACK_STRING},
};

constexpr const char* INTERNAL_TOGGLE_SUFFIX = "InternalToggle";
constexpr const char* CHECK_MARK = "X";
// The mark button's size, 10 by 10, set in the constructor, which also docks the button to the
// right edge.
constexpr Vector2 CHECK_BUTTON_SIZE{10.0f, 10.0f};

bool IsNameIgnoringCase(const std::string& name, const char* expected)
{
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

} // namespace

WidgetClassDefaults& CheckBoxWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ActivatableWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : CHECK_BOX_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<bool>("Transparent", true);
    return record;
}

CheckBoxWidget::CheckBoxWidget(const std::string& name, BaseWidget* parent)
    : ActivatableWidget(name, *FindWidgetClassDefaults("CheckBoxWidget"), parent, UI_WIDGET_TYPE_CHECKBOX)
{
    m_label = new LabelWidget(name + "Label", this);
    NamedProperties labelProperties;
    labelProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_FILL);
    labelProperties.Set<HorizontalAlignment>("HorizontalTextAlignment", HALIGN_LEFT);
    m_label->SetProperties(labelProperties, false);
    m_label->SetInternalChildFlags(m_label->GetInternalChildFlags() | INTERNAL_CHILD_FOLLOWS_STATE);
    AddInternalChild(m_label.Get());

    // The button is built from the ButtonWidget record with type Button, so it takes the button
    // class defaults. The BorderThickness of 0 below is then set on this button only.
    m_button = new ButtonWidget(name + "Button", this, *FindWidgetClassDefaults("ButtonWidget"), UI_WIDGET_TYPE_BUTTON);
    NamedProperties buttonProperties;
    buttonProperties.Set<UIDockingStyle>("DockingStyle", DOCKING_STYLE_RIGHT);
    buttonProperties.Set<Vector2>("Size", CHECK_BUTTON_SIZE);
    buttonProperties.Set<int>("BorderThickness", 0);
    m_button->SetProperties(buttonProperties, false);
    AddInternalChild(m_button.Get());
}

bool CheckBoxWidget::GetValue() const
{
    // The id is looked up once, at the first call, and reused after that.
    static const PropertyId s_valueId = GetPropertyId("Value");
    return ReadProperty<bool>(s_valueId);
}

void CheckBoxWidget::StringCallback(const std::string& name, const std::string& value, const std::string& extension)
{
    if (name == "Name") {
        // For a check box named Mute, the event is MuteInternalToggle. The handler is registered
        // for it, and the button is told to fire it on activation.
        const std::string toggleEvent = value + INTERNAL_TOGGLE_SUFFIX;
        RegisterEvent<CheckBoxWidget>(toggleEvent, this, &CheckBoxWidget::OnInternalToggle);
        NamedProperties properties;
        properties.Set<std::string>("OnActivationEventName", toggleEvent);
        m_button->SetProperties(properties, false);
        BaseWidget::StringCallback(name, value, extension);
    } else if (name == "CheckBoxSetCheckedStateEventName") {
        RegisterEvent<CheckBoxWidget>(value, this, &CheckBoxWidget::OnSetCheckedState);
    } else {
        BaseWidget::StringCallback(name, value, extension);
    }
}

void CheckBoxWidget::BoolCallback(const std::string& name, bool value, const std::string& extension)
{
    if (IsNameIgnoringCase(name, "Value")) {
        SetValue(value);
    } else if (IsNameIgnoringCase(name, "DelayChildCreationUntilShown")) {
        ActivatableWidget::BoolCallback(name, value, extension);
    }
}

void CheckBoxWidget::TextureCallback(const std::string& name, Texture* texture)
{
    WidgetPropertyStore& buttonStore = m_button->GetPropertyStore();
    // Names are compared with case here, unlike Value and CheckBoxButtonProperties. The enabled
    // texture goes to the button's stateless set, the fallback for states without their own.
    if (name == "CheckBoxEnabledTexture") {
        buttonStore.GetOwnProperties().Set<Texture*>("BaseTexture", texture);
    } else if (name == "CheckBoxDisabledTexture") {
        buttonStore.GetOwnStateProperties(UI_STATE_DISABLED).Set<Texture*>("BaseTexture", texture);
    } else if (name == "CheckBoxFocusedTexture") {
        // Focused and Activated share one texture, so the mark looks the same in both states.
        buttonStore.GetOwnStateProperties(UI_STATE_FOCUSED).Set<Texture*>("BaseTexture", texture);
        buttonStore.GetOwnStateProperties(UI_STATE_ACTIVATED).Set<Texture*>("BaseTexture", texture);
    }
}

void CheckBoxWidget::VectorCallback(const std::string& name, const Vector2& value)
{
    NamedProperties& buttonValues = m_button->GetPropertyStore().GetOwnProperties();
    if (name == "CheckBoxMinBaseTextureCoords") {
        buttonValues.Set<Vector2>("MinBaseTextureCoords", value);
    } else if (name == "CheckBoxMaxBaseTextureCoords") {
        buttonValues.Set<Vector2>("MaxBaseTextureCoords", value);
    }
}

void CheckBoxWidget::PropertyLineSetChangedCallback(const std::string& name, PropertyLineSet* lines)
{
    // The null check covers a call that arrives while the button link is still empty.
    if (m_button && IsNameIgnoringCase(name, "CheckBoxButtonProperties")) {
        m_button->SetProperty(lines);
    }
}

bool CheckBoxWidget::HandleInputEvent(int kind, int key, BaseWidget*& handledBy, bool extra)
{
    // Both handledBy and the result come back from the button unchanged.
    return m_button->HandleInputEvent(kind, key, handledBy, extra);
}

void CheckBoxWidget::SetValue(bool value)
{
    static const PropertyId s_fireOnOffId = GetPropertyId("CheckBoxFireOnOffEvents");
    static const PropertyId s_setColorId = GetPropertyId("SetFontColor");
    static const PropertyId s_unsetColorId = GetPropertyId("UnsetFontColor");
    static const PropertyId s_checkedId = GetPropertyId("CheckedTexture");
    static const PropertyId s_uncheckedId = GetPropertyId("UncheckedTexture");
    // Value is written to the plain own set and then read back through GetValue, so checked is
    // whatever the property lookup now resolves.
    GetPlainOwnProperties().Set<bool>("Value", value);
    const bool checked = GetValue();
    // With CheckBoxFireOnOffEvents on, the event OnActivationEventName names fires with -On or
    // -Off on every SetValue, even when the value did not change.
    if (ReadProperty<bool>(s_fireOnOffId)) {
        FireWidgetEventWithPointer("OnActivationEventName", checked ? "-On" : "-Off", EmptyNamedProperties);
    }
    const Rgba fontColor = ReadProperty<Rgba>(checked ? s_setColorId : s_unsetColorId);
    Texture* checkedTexture = nullptr;
    Texture* uncheckedTexture = nullptr;
    GetProperty<Texture*>(s_checkedId, &checkedTexture, false);
    GetProperty<Texture*>(s_uncheckedId, &uncheckedTexture, false);
    NamedProperties buttonProperties;
    // Only CheckedTexture decides the textured mode. Once it is set, the overlay shows the checked
    // or unchecked texture and the text is emptied; without it, the button shows "X" or nothing.
    // Example: checked true, no textures and default colours give the button Label "X", with
    // FontColor 255,255,255,255 on both button and label.
    if (checkedTexture) {
        buttonProperties.Set<std::string>("Label", "");
        buttonProperties.Set<Texture*>("OverlayTexture", checked ? checkedTexture : uncheckedTexture);
    } else {
        buttonProperties.Set<std::string>("Label", checked ? CHECK_MARK : "");
    }
    buttonProperties.Set<Rgba>("FontColor", fontColor);
    m_button->SetProperties(buttonProperties, false);
    NamedProperties labelProperties;
    labelProperties.Set<Rgba>("FontColor", fontColor);
    // The label takes the same colour, so text and mark switch together between SetFontColor and
    // UnsetFontColor.
    m_label->SetProperties(labelProperties, false);
}

void CheckBoxWidget::OnInternalToggle(NamedProperties& /*args*/)
{
    static const PropertyId s_fireToggleId = GetPropertyId("CheckBoxFireToggleEvents");
    static const PropertyId s_prependId = GetPropertyId("CheckBoxPrependToggleToEventName");
    // The new state is the inverse of the stored one: false becomes true, and that true is both
    // stored and sent.
    const bool checked = !GetValue();
    SetValue(checked);
    if (ReadProperty<bool>(s_fireToggleId)) {
        NamedProperties args;
        args.Set<bool>("Value", checked);
        // With both switches at their default of true, the activation event fires with the Toggle
        // suffix and carries Value. Turning CheckBoxFireToggleEvents off silences it, while the
        // On/Off events from SetValue still follow their own switch.
        FireWidgetEventWithPointer("OnActivationEventName", ReadProperty<bool>(s_prependId) ? "Toggle" : "", args);
    }
}

void CheckBoxWidget::OnSetCheckedState(NamedProperties& args)
{
    bool value = false;
    // A call whose arguments lack a readable bool Value changes nothing.
    if (args.Get("Value", value) == PROPERTY_FETCH_OK) {
        SetValue(value);
    }
}

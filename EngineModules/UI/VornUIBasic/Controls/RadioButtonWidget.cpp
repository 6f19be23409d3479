/*
 * Registers the radio button's properties on top of the plain button's and draws a set/unset mark
 * over the button. Whether the button is set lives only in its RadioButtonIsSet property: IsSet
 * reads it and SetIsSet writes it, so activation, the set-value event and drawing all meet through
 * that one property. Activation runs the base button's activation once and then sets the mark. A
 * set button ignores both activation and selection, so the mark goes away only through
 * SetIsSet(false) or a set-value event whose Value is false.
 */
#include "UI/VornUIBasic/Controls/RadioButtonWidget.h"

#include "Core/Events/VornEventSystem.h"
#include "Core/Interfaces/VornRendererInterface.h"
#include "UI/VornUIBasic/Properties/UIClassDefaultsRegistration.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"

namespace {

// RadioButtonSetValueEvent is not stored but runs the string callback, and that callback is where
// the button starts listening to the named event.
constexpr UIPropertyRow RADIO_BUTTON_PROPERTIES[] = {
    {"RadioButton", "RadioButtonIsSet", PROPERTY_TYPE_BOOL, "false", 0, 0},
    {"RadioButton", "RadioButtonSetValueEvent", PROPERTY_TYPE_STRING, "", PROPERTY_NOT_STORED, CALLBACK_STRING},
};

// The mark's room at the left of the text.
constexpr Vector2 RADIO_BUTTON_SIZE{150.0f, 16.0f};
// Equal to the default height of 16, so the outline (inset 1.6, side 12.8) spans 1.6 to 14.4 and
// stays inside this padding.
constexpr float RADIO_BUTTON_MARK_PADDING = 16.0f;

// Of the button's height: the outline's inset and side, and the filled square's further inset.
constexpr float MARK_INSET = 0.1f;
constexpr float MARK_SIDE = 0.8f;
// At a height of 16 the filled square is inset 3.2 more on each side, from 4.8 to 11.2.
constexpr float SET_MARK_INSET = 0.2f;
constexpr Rgba MARK_COLOR{255, 255, 255, 255};

} // namespace

// The button's defaults come first, then the radio rows, and only then Size and
// InteriorPaddingLeft, so these two are set after the button registers its own.
WidgetClassDefaults& RadioButtonWidget::RegisterClassDefaults(const std::string& className, WidgetClassDefaults& record)
{
    ButtonWidget::RegisterClassDefaults(className, record);
    for (const UIPropertyRow& row : RADIO_BUTTON_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
    record.defaults.Set<Vector2>("Size", RADIO_BUTTON_SIZE);
    record.defaults.Set<float>("InteriorPaddingLeft", RADIO_BUTTON_MARK_PADDING);
    return record;
}

RadioButtonWidget::RadioButtonWidget(const std::string& name, BaseWidget* parent)
    : ButtonWidget(name, parent, *FindWidgetClassDefaults("RadioButtonWidget"), UI_WIDGET_TYPE_RADIO_BUTTON)
{}

bool RadioButtonWidget::IsSet() const
{
    // The id is looked up once, on the first call.
    static const PropertyId s_isSetId = GetPropertyId("RadioButtonIsSet");
    bool set = false;
    // The result starts out false, so a property that cannot be read counts as unset.
    GetProperty<bool>(s_isSetId, &set, false);
    return set;
}

void RadioButtonWidget::SetIsSet(bool set)
{
    GetPlainOwnProperties().Set<bool>("RadioButtonIsSet", set);
}

// Registering again for an event already heard changes nothing; earlier events stay heard.
void RadioButtonWidget::StringCallback(const std::string& name, const std::string& value, const std::string& extension)
{
    if (name == "RadioButtonSetValueEvent") {
        RegisterEvent<RadioButtonWidget>(value, this, &RadioButtonWidget::OnSetValueEvent);
        return;
    }
    ButtonWidget::StringCallback(name, value, extension);
}

void RadioButtonWidget::OnSetValueEvent(NamedProperties& args)
{
    bool value = false;
    // Without a readable Value the mark stays as it was.
    if (args.Get("Value", value) == PROPERTY_FETCH_OK) {
        SetIsSet(value);
    }
}

bool RadioButtonWidget::Activate(bool ctrlActive, bool shiftActive)
{
    // A set button returns false without running the base activation at all.
    if (IsSet()) {
        return false;
    }
    const bool result = ButtonWidget::Activate(ctrlActive, shiftActive);
    // The mark is set after the base activation whatever it returned, so the button ends up set
    // even when the base reports false.
    SetIsSet(true);
    return result;
}

bool RadioButtonWidget::Select(bool ctrlActive, bool shiftActive)
{
    if (IsSet()) {
        return false;
    }
    return ButtonWidget::Select(ctrlActive, shiftActive);
}

bool RadioButtonWidget::Draw()
{
    // The base button is drawn first so the mark lands over it. The base's own result is dropped.
    ButtonWidget::Draw();
    VornRendererInterface* renderer = VornRendererInterface::GetCurrentInstance();
    if (!renderer) {
        return false;
    }
    // The animated bounds make the mark follow the button while it moves.
    const AABB2 bounds = GetAnimatedBounds();
    const float height = bounds.GetSize().y;
    const Vector2 outlineMin(bounds.minX + MARK_INSET * height, bounds.minY + MARK_INSET * height);
    const Vector2 outlineMax(outlineMin.x + MARK_SIDE * height, outlineMin.y + MARK_SIDE * height);
    renderer->DrawRect(outlineMin, outlineMax, MARK_COLOR, MARK_COLOR, MARK_COLOR, MARK_COLOR, false, 2.0f, 0);
    if (IsSet()) {
        const float inset = SET_MARK_INSET * height;
        renderer->DrawRect(Vector2(outlineMin.x + inset, outlineMin.y + inset),
                           Vector2(outlineMax.x - inset, outlineMax.y - inset), MARK_COLOR, MARK_COLOR, MARK_COLOR,
                           MARK_COLOR, true, 1.0f, 0);
    }
    return true;
}

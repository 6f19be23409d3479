/*
 * Turns a scrollbar's or spinner's button-texture properties into writes on its two buttons'
 * property stores. RegisterButtonTextureProperties must first run on the owning class's record, so
 * that values set on the owner reach its texture and vector callbacks; those callbacks then pass
 * the property name to ForwardButtonTexture or ForwardButtonTextureCoords. Names are matched
 * without regard to case, and nothing is kept on the owner itself.
 */
#include "UI/VornUIBasic/Controls/ButtonTextureForwarding.h"

#include "Core/Text/StringUtilities.h"
#include "UI/VornUIBasic/Controls/ButtonWidget.h"
#include "UI/VornUIBasic/Properties/UIPropertyDefinition.h"
#include "UI/VornUIBasic/Widgets/LabelWidget.h"

namespace {

// The spinner's class defaults register them; the values act through the callbacks and are not kept.
constexpr uint32_t FORWARDED_TEXTURE_FLAGS = PROPERTY_TEXTURE | PROPERTY_NOT_STORED;
// The two coordinate rows carry only PROPERTY_NOT_STORED, not PROPERTY_TEXTURE, and default to the
// whole texture, (0,0) to (1,1).
constexpr UIPropertyRow BUTTON_TEXTURE_PROPERTIES[] = {
    {"Spinner", "ButtonEnabledTexture", PROPERTY_TYPE_TEXTURE, "", FORWARDED_TEXTURE_FLAGS, CALLBACK_TEXTURE},
    {"Spinner", "ButtonDisabledTexture", PROPERTY_TYPE_TEXTURE, "", FORWARDED_TEXTURE_FLAGS, CALLBACK_TEXTURE},
    {"Spinner", "ButtonFocusedTexture", PROPERTY_TYPE_TEXTURE, "", FORWARDED_TEXTURE_FLAGS, CALLBACK_TEXTURE},
    {"Spinner", "IncreaseTexture", PROPERTY_TYPE_TEXTURE, "", FORWARDED_TEXTURE_FLAGS, CALLBACK_TEXTURE},
    {"Spinner", "DecreaseTexture", PROPERTY_TYPE_TEXTURE, "", FORWARDED_TEXTURE_FLAGS, CALLBACK_TEXTURE},
    {"Spinner", "ButtonMinBaseTextureCoords", PROPERTY_TYPE_VECTOR2, "0,0", PROPERTY_NOT_STORED, CALLBACK_VECTOR},
    {"Spinner", "ButtonMaxBaseTextureCoords", PROPERTY_TYPE_VECTOR2, "1,1", PROPERTY_NOT_STORED, CALLBACK_VECTOR},
};

bool IsName(const std::string& name, const char* expected)
{
    return CompareStringsCaseInsensitive(name, expected) == 0;
}

// Writes into the button's own set for one state, so the texture applies only while the button is
// in that state.
void SetBaseTexture(ButtonWidget& button, UIState state, Texture* texture)
{
    button.GetPropertyStore().GetOwnStateProperties(state).Set<Texture*>("BaseTexture", texture);
}

// The overlay texture takes the place of the button's text, which its label holds.
void SetOverlayTexture(ButtonWidget& button, Texture* texture)
{
    button.GetPropertyStore().GetOwnProperties().Set<Texture*>("OverlayTexture", texture);
    if (LabelWidget* label = button.GetLabel()) {
        label->GetPlainStore().Set<std::string>("Label", "");
    }
}

} // namespace

void RegisterButtonTextureProperties(const std::string& className, WidgetClassDefaults& record)
{
    for (const UIPropertyRow& row : BUTTON_TEXTURE_PROPERTIES) {
        RegisterWidgetPropertyFromRow(row, className, record);
    }
}

void ForwardButtonTexture(const std::string& name, Texture* texture, ButtonWidget& increase, ButtonWidget& decrease)
{
    if (IsName(name, "ButtonDisabledTexture")) {
        SetBaseTexture(increase, UI_STATE_DISABLED, texture);
        SetBaseTexture(decrease, UI_STATE_DISABLED, texture);
    } else if (IsName(name, "ButtonEnabledTexture")) {
        // The enabled texture goes into the stateless own set rather than a per-state one: it is
        // the fallback for any state that has no BaseTexture of its own.
        increase.GetPropertyStore().GetOwnProperties().Set<Texture*>("BaseTexture", texture);
        decrease.GetPropertyStore().GetOwnProperties().Set<Texture*>("BaseTexture", texture);
    } else if (IsName(name, "ButtonFocusedTexture")) {
        // Focused and Activated receive the same texture, so each button looks the same in both
        // states.
        for (ButtonWidget* button : {&increase, &decrease}) {
            SetBaseTexture(*button, UI_STATE_FOCUSED, texture);
            SetBaseTexture(*button, UI_STATE_ACTIVATED, texture);
        }
    } else if (IsName(name, "IncreaseTexture")) {
        SetOverlayTexture(increase, texture);
    } else if (IsName(name, "DecreaseTexture")) {
        SetOverlayTexture(decrease, texture);
    }
}

void ForwardButtonTextureCoords(const std::string& name, const Vector2& value, ButtonWidget& increase,
                                ButtonWidget& decrease)
{
    // Maps the owner's name to the button property: ButtonMinBaseTextureCoords becomes
    // MinBaseTextureCoords on both buttons. Any other name leaves target null, and nothing is
    // written.
    const char* target = IsName(name, "ButtonMinBaseTextureCoords")   ? "MinBaseTextureCoords"
                         : IsName(name, "ButtonMaxBaseTextureCoords") ? "MaxBaseTextureCoords"
                                                                      : nullptr;
    if (target) {
        increase.GetPropertyStore().GetOwnProperties().Set<Vector2>(target, value);
        decrease.GetPropertyStore().GetOwnProperties().Set<Vector2>(target, value);
    }
}

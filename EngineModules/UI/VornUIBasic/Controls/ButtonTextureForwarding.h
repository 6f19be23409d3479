#pragma once
// The button textures and texture coordinates that a scrollbar and a spinner take and pass on to their two
// buttons: ButtonEnabledTexture, ButtonDisabledTexture and ButtonFocusedTexture go to the base texture of
// both buttons in the matching states, IncreaseTexture and DecreaseTexture become the overlay (in place of
// the text) of one button each, and the two coordinates go to both buttons' base texture coordinates.
// Every write goes straight into the buttons' own property sets.
#include "Core/Math/Vector2.h"
#include "UI/VornUIBasic/Properties/WidgetClassDefaults.h"

#include <string>

class ButtonWidget;
class Texture;

// Registers the seven properties (category "Spinner") into the record: a class that takes them must know
// them, or the values pass it by.
void RegisterButtonTextureProperties(const std::string& className, WidgetClassDefaults& record);
// Other names are ignored.
void ForwardButtonTexture(const std::string& name, Texture* texture, ButtonWidget& increase, ButtonWidget& decrease);
void ForwardButtonTextureCoords(const std::string& name, const Vector2& value, ButtonWidget& increase,
                                ButtonWidget& decrease);

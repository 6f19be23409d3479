#pragma once
// Text into a value of any type a widget property can hold: the one conversion that the property setter
// (SetWidgetPropertyFromString) and the property lines' values met during an update share. Nothing is
// reported: a text that does not parse gives the type's fallback (0, false, -1, Free, Shrink, ONE).
#include "Core/Interfaces/VornRendererInterface.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Math/StringToValue.h"
#include "Core/Variables/VornExpression.h"
#include "UI/VornUIBasic/Properties/VornUIShared.h"

#include <string>

template <typename T> T UIValueFromText(const std::string& text)
{
    T value{};
    StringToValue<T>(text, value);
    return value;
}

// Two colours joined by "~" give the two ends and a single colour gives both ends; an empty text gives
// both ends the colour an empty description reads as, and pieces after the second colour are ignored.
template <> RgbaInterval UIValueFromText<RgbaInterval>(const std::string& text);
template <> UIWidgetType UIValueFromText<UIWidgetType>(const std::string& text);
template <> UIState UIValueFromText<UIState>(const std::string& text);
template <> UIDockingStyle UIValueFromText<UIDockingStyle>(const std::string& text);
template <> UIAnchoringType UIValueFromText<UIAnchoringType>(const std::string& text);
template <> UIChildResizeBehavior UIValueFromText<UIChildResizeBehavior>(const std::string& text);
template <> UILayoutAlgorithm UIValueFromText<UILayoutAlgorithm>(const std::string& text);
template <> BlendFactor UIValueFromText<BlendFactor>(const std::string& text);
// The texture of that data path (GetOrLoadUITexture).
template <> Texture* UIValueFromText<Texture*>(const std::string& text);
// An expression over the text, with the empty expression as its context.
template <> VornExpression UIValueFromText<VornExpression>(const std::string& text);

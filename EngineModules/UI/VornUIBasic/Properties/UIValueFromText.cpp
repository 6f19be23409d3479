/*
 * Gives text conversion its own rule for the colour range, the UI enumerations, textures and
 * expressions; every other type goes through the generic template and StringToValue. The
 * enumerations go to the keyword lookups of VornUIShared.cpp, whose fallbacks are what unknown
 * text yields.
 */
#include "UI/VornUIBasic/Properties/UIValueFromText.h"

#include "Core/Text/StringUtilities.h"

#include <vector>

template <> RgbaInterval UIValueFromText<RgbaInterval>(const std::string& text)
{
    // The text is split on "~"; "a~b~c" gives three pieces, and only the first two are read, as
    // the two ends.
    std::vector<std::string> pieces = SplitString(text, '~', false);
    if (pieces.empty()) {
        // No pieces at all: the whole text is read as one colour for both ends.
        return RgbaInterval(Rgba(text));
    }
    Rgba min(pieces[0]);
    return pieces.size() == 1 ? RgbaInterval(min) : RgbaInterval(min, Rgba(pieces[1]));
}

template <> UIWidgetType UIValueFromText<UIWidgetType>(const std::string& text)
{
    return GetUIWidgetTypeFromName(text);
}

template <> UIState UIValueFromText<UIState>(const std::string& text)
{
    return GetUIStateFromName(text);
}

template <> UIDockingStyle UIValueFromText<UIDockingStyle>(const std::string& text)
{
    return ParseUIDockingStyle(text);
}

template <> UIAnchoringType UIValueFromText<UIAnchoringType>(const std::string& text)
{
    return ParseUIAnchoringType(text);
}

template <> UIChildResizeBehavior UIValueFromText<UIChildResizeBehavior>(const std::string& text)
{
    return ParseUIChildResizeBehavior(text);
}

template <> UILayoutAlgorithm UIValueFromText<UILayoutAlgorithm>(const std::string& text)
{
    return ParseUILayoutAlgorithm(text);
}

template <> BlendFactor UIValueFromText<BlendFactor>(const std::string& text)
{
    return ParseBlendFactor(text);
}

template <> Texture* UIValueFromText<Texture*>(const std::string& text)
{
    return GetOrLoadUITexture(text);
}

template <> VornExpression UIValueFromText<VornExpression>(const std::string& text)
{
    return VornExpression(text, EMPTY_EXPRESSION);
}

/*
 * Each specialisation hands the text to one reader and stores the result in value. Nothing is
 * returned, so a caller cannot tell bad text from good. Most overwrite value with whatever their
 * reader gives, but the two interval readers write into value themselves and can leave it
 * unchanged.
 */
#include "Core/Math/StringToValue.h"

#include "Core/Text/ComponentText.h"
#include "Core/Text/StringUtilities.h"

#include <cstdlib>

template <> void StringToValue<std::string>(const std::string& text, std::string& value)
{
    value = text;
}

template <> void StringToValue<int>(const std::string& text, int& value)
{
    value = TextToInt(text);
}

template <> void StringToValue<bool>(const std::string& text, bool& value)
{
    // The || stops at an exact "1"; otherwise only "true" in any case passes, so "0", "yes", "
    // true" and an empty text give false.
    value = text == "1" || ToLowerCase(text) == "true";
}

template <> void StringToValue<float>(const std::string& text, float& value)
{
    value = TextToFloat(text);
}

template <> void StringToValue<double>(const std::string& text, double& value)
{
    // std::strtod reads the leading number and ignores the rest: "2.5px" gives 2.5, and text with
    // no number at its start gives 0.0.
    value = std::strtod(text.c_str(), nullptr);
}

template <> void StringToValue<Vector2>(const std::string& text, Vector2& value)
{
    value = ParseVector2(text);
}

template <> void StringToValue<IntVector2>(const std::string& text, IntVector2& value)
{
    value = ParseIntVector2(text);
}

template <> void StringToValue<IntVector3>(const std::string& text, IntVector3& value)
{
    value = ParseIntVector3(text);
}

template <> void StringToValue<Rgba>(const std::string& text, Rgba& value)
{
    value = Rgba(text);
}

template <> void StringToValue<FloatInterval>(const std::string& text, FloatInterval& value)
{
    value = ParseFloatInterval(text);
}

template <> void StringToValue<Vector2Interval>(const std::string& text, Vector2Interval& value)
{
    ParseVector2Interval(text, value);
}

template <> void StringToValue<RgbaInterval>(const std::string& text, RgbaInterval& value)
{
    // The parser's false is dropped here, so text with no piece or with more than one '~' keeps
    // the previous interval.
    ParseRgbaInterval(text, value);
}

template <> void StringToValue<HorizontalAlignment>(const std::string& text, HorizontalAlignment& value)
{
    value = ParseHorizontalAlignment(text);
}

template <> void StringToValue<VerticalAlignment>(const std::string& text, VerticalAlignment& value)
{
    value = ParseVerticalAlignment(text);
}

template <> void StringToValue<Alignment2D>(const std::string& text, Alignment2D& value)
{
    value = ParseAlignment2D(text);
}

template <> void StringToValue<TextDrawMode>(const std::string& text, TextDrawMode& value)
{
    value = ParseTextDrawMode(text);
}

template <> void StringToValue<LibMatrix::tmat4<float>>(const std::string& text, LibMatrix::tmat4<float>& value)
{
    value = ParseMatrix4FromString(text);
}

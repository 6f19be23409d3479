#pragma once
// The one place where text becomes a value of any of the engine's value types: animatable readers, UI
// property lines and the widget property setter go through it. Nothing is reported: text without a
// number gives 0, and text that is not "1" or "true" gives false. A type without a member here does not
// compile.
#include "Core/Math/Alignment.h"
#include "Core/Math/FloatInterval.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/IntVector3.h"
#include "Core/Math/Matrix4.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector2Interval.h"

#include <string>

template <typename T> void StringToValue(const std::string& text, T& value) = delete;

template <> void StringToValue<std::string>(const std::string& text, std::string& value);
template <> void StringToValue<int>(const std::string& text, int& value);
// True for exactly "1" or for "true" in any case.
template <> void StringToValue<bool>(const std::string& text, bool& value);
template <> void StringToValue<float>(const std::string& text, float& value);
template <> void StringToValue<double>(const std::string& text, double& value);
template <> void StringToValue<Vector2>(const std::string& text, Vector2& value);
template <> void StringToValue<IntVector2>(const std::string& text, IntVector2& value);
template <> void StringToValue<IntVector3>(const std::string& text, IntVector3& value);
template <> void StringToValue<Rgba>(const std::string& text, Rgba& value);
template <> void StringToValue<FloatInterval>(const std::string& text, FloatInterval& value);
// A text that is not one or two ends leaves the value as it was.
template <> void StringToValue<Vector2Interval>(const std::string& text, Vector2Interval& value);
template <> void StringToValue<RgbaInterval>(const std::string& text, RgbaInterval& value);
template <> void StringToValue<HorizontalAlignment>(const std::string& text, HorizontalAlignment& value);
template <> void StringToValue<VerticalAlignment>(const std::string& text, VerticalAlignment& value);
template <> void StringToValue<Alignment2D>(const std::string& text, Alignment2D& value);
template <> void StringToValue<TextDrawMode>(const std::string& text, TextDrawMode& value);
template <> void StringToValue<LibMatrix::tmat4<float>>(const std::string& text, LibMatrix::tmat4<float>& value);

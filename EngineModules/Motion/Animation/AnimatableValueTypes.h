#pragma once
// What Animatable<T> asks of its value types, one fact per table:
// - the text reader is StringToValue<T> and the type name and text form GetTypeNameAndValueString<T> (the
//   engine's own tables of text forms);
// - between two key frames a value type blends (InterpolateAnimatableValues has its overload) or steps to
//   the later value at half of the segment;
// - only int, float, Vector2 and Rgba travel to and from a client (AnimatableClientValue);
// - only float and Vector2 follow splines (Animatable.h).
#include "Core/Math/Alignment.h"
#include "Core/Math/FloatInterval.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/IntVector3.h"
#include "Core/Math/Rgba.h"
#include "Core/Math/RgbaInterval.h"
#include "Core/Math/StringToValue.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector2Interval.h"
#include "Motion/Animation/AnimatableClientInterface.h"

#include <concepts>
#include <string>

template <typename T, typename... Types>
concept AnyOfTypes = (std::same_as<T, Types> || ...);

// The value types an animatable can hold.
template <typename T>
concept AnimatableValueType = AnyOfTypes<T, int, bool, float, double, std::string, Vector2, Rgba, IntVector2,
                                         IntVector3, Alignment2D, FloatInterval, Vector2Interval, RgbaInterval>;

// The ranges that effect programs draw their values from.
template <typename T>
concept IntervalValueType = AnyOfTypes<T, FloatInterval, Vector2Interval, RgbaInterval>;

// The types whose values can be made from a number.
template <typename T>
concept NumberConvertibleType =
    AnyOfTypes<T, int, float, double, std::string, Rgba, IntVector3, FloatInterval, Vector2Interval, RgbaInterval>;

// The value the type's reader makes of the text; a text it cannot read gives what the reader leaves in a
// fresh value.
template <AnimatableValueType T> T ReadAnimatableValue(const std::string& text)
{
    T value{};
    StringToValue(text, value);
    return value;
}

template <AnimatableValueType T> std::string GetAnimatableValueText(const T& value, std::string* typeName = nullptr)
{
    std::string text;
    GetTypeNameAndValueString<T>(value, typeName, text);
    return text;
}

// The number written with "%g" and read back by the type's reader: 1.0 gives int 1, the string "1", the
// colour (1, 0, 0, 255) and the float interval 1~1.
template <NumberConvertibleType T> T ValueFromNumber(double number)
{
    std::string text;
    GetTypeNameAndValueString<double>(number, nullptr, text);
    return ReadAnimatableValue<T>(text);
}

// The step rule: the later value from half of the segment on (a fraction that is not a number gives the
// earlier one).
template <typename T> const T& PickByFraction(const T& earlier, const T& later, float fraction)
{
    return fraction >= 0.5f ? later : earlier;
}

// Integers blend in float and round halves up: w = 1 - f, s = w a + f b, floor(s + 0.5), each step
// rounded to float (2.5 gives 3, -2.5 gives -2).
int InterpolateRoundedInt(int a, int b, float fraction);
IntVector2 InterpolateIntVector2(const IntVector2& a, const IntVector2& b, float fraction);
IntVector3 InterpolateIntVector3(const IntVector3& a, const IntVector3& b, float fraction);

// The value between two key frames at the fraction: the step rule unless the type blends.
template <typename T> T InterpolateAnimatableValues(const T& earlier, const T& later, float fraction)
{
    return PickByFraction(earlier, later, fraction);
}
// Inline where particles blend every frame: float, Vector2 and Rgba.
template <> inline float InterpolateAnimatableValues<float>(const float& earlier, const float& later, float fraction)
{
    return (1.0f - fraction) * earlier + fraction * later;
}
template <> double InterpolateAnimatableValues<double>(const double& earlier, const double& later, float fraction);
template <> int InterpolateAnimatableValues<int>(const int& earlier, const int& later, float fraction);
template <>
inline Vector2 InterpolateAnimatableValues<Vector2>(const Vector2& earlier, const Vector2& later, float fraction)
{
    const float weight = 1.0f - fraction;
    return Vector2(weight * earlier.x + fraction * later.x, weight * earlier.y + fraction * later.y);
}
template <> inline Rgba InterpolateAnimatableValues<Rgba>(const Rgba& earlier, const Rgba& later, float fraction)
{
    return Interpolate<Rgba>(earlier, later, fraction);
}
template <>
IntVector2 InterpolateAnimatableValues<IntVector2>(const IntVector2& earlier, const IntVector2& later, float fraction);
template <>
IntVector3 InterpolateAnimatableValues<IntVector3>(const IntVector3& earlier, const IntVector3& later, float fraction);

// Whether two key-frame values are the same for the key-frame editors' compare-and-store: every component
// by exact equality; a colour interval compares only the red, green, blue and alpha bytes of its ends, so a
// colour picked in HSV that lands on the same channels changes nothing.
template <typename T> bool AreKeyFrameValuesEqual(const T& first, const T& second)
{
    return first == second;
}
template <> inline bool AreKeyFrameValuesEqual<FloatInterval>(const FloatInterval& first, const FloatInterval& second)
{
    return first.min == second.min && first.max == second.max;
}
template <>
inline bool AreKeyFrameValuesEqual<Vector2Interval>(const Vector2Interval& first, const Vector2Interval& second)
{
    return first.min == second.min && first.max == second.max;
}
template <> inline bool AreKeyFrameValuesEqual<Rgba>(const Rgba& first, const Rgba& second)
{
    return HaveEqualRgbaChannels(first, second) && first.h == second.h && first.s == second.s && first.v == second.v &&
           first.colorSpace == second.colorSpace;
}
template <> inline bool AreKeyFrameValuesEqual<RgbaInterval>(const RgbaInterval& first, const RgbaInterval& second)
{
    return HaveEqualRgbaChannels(first.min, second.min) && HaveEqualRgbaChannels(first.max, second.max);
}

// The client's getter and setter of the value type. A type without them never asks the client (its getter
// answers false untouched) and pushes nothing.
template <typename T> struct AnimatableClientValue
{
    static bool Get(AnimatableClientInterface& /*client*/, T& /*value*/, const char* /*name*/, int /*id*/)
    {
        return false;
    }
    static void Set(AnimatableClientInterface& /*client*/, const T& /*value*/, int /*id*/) {}
};

template <> struct AnimatableClientValue<int>
{
    static bool Get(AnimatableClientInterface& client, int& value, const char* name, int id)
    {
        return client.GetAnimatableInt(&value, name, id);
    }
    static void Set(AnimatableClientInterface& client, const int& value, int id)
    {
        client.SetAnimatableInt(&value, nullptr, id);
    }
};

template <> struct AnimatableClientValue<float>
{
    static bool Get(AnimatableClientInterface& client, float& value, const char* name, int id)
    {
        return client.GetAnimatableFloat(&value, name, id);
    }
    static void Set(AnimatableClientInterface& client, const float& value, int id)
    {
        client.SetAnimatableFloat(&value, nullptr, id);
    }
};

template <> struct AnimatableClientValue<Vector2>
{
    static bool Get(AnimatableClientInterface& client, Vector2& value, const char* name, int id)
    {
        return client.GetAnimatableVector2(&value, name, id);
    }
    static void Set(AnimatableClientInterface& client, const Vector2& value, int id)
    {
        client.SetAnimatableVector2(&value, nullptr, id);
    }
};

template <> struct AnimatableClientValue<Rgba>
{
    static bool Get(AnimatableClientInterface& client, Rgba& value, const char* name, int id)
    {
        return client.GetAnimatableRgba(&value, name, id);
    }
    static void Set(AnimatableClientInterface& client, const Rgba& value, int id)
    {
        client.SetAnimatableRgba(&value, nullptr, id);
    }
};

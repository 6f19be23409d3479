#pragma once
// A range of floats, written "low~high", from which particle effects and animations pick values.
// Nothing keeps min below max.
#include "Core/Properties/TypedProperty.h"

#include <string>

struct FloatInterval
{
    constexpr FloatInterval() = default;
    constexpr FloatInterval(float minValue, float maxValue) : min(minValue), max(maxValue) {}

    // min + (max - min) * r, with r one draw of VornRand over VORN_RAND_MAX, all in single precision.
    float GetRandomValue() const;

    float min = 0.0f;
    float max = 0.0f;
};

// "2.5", "1~3", "(1~3)" or "[1 ~ 3]"; a single number gives min = max. A text of 31 characters or more is
// a failed check.
FloatInterval ParseFloatInterval(const std::string& intervalString);

// "%g" when min equals max, else "%g~%g".
template <>
void GetTypeNameAndValueString<FloatInterval>(const FloatInterval& value, std::string* typeName,
                                              std::string& valueText);

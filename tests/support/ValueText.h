#pragma once
// A value's text form as the engine's properties write it, without its type name.
#include "Core/Properties/TypedProperty.h"

#include <string>

template <typename T> std::string TextOf(const T& value)
{
    std::string text;
    GetTypeNameAndValueString(value, nullptr, text);
    return text;
}

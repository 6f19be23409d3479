/*
 * Declares IntVector3, a plain triple of ints that compares component by component, together with
 * its text parser and its property-text specialization.
 */
#pragma once
// Three integers, read and written like IntVector2.
#include "Core/Properties/TypedProperty.h"

#include <string>

struct IntVector3
{
    // The defaulted constructor leaves the value at (0, 0, 0) through the member initialisers.
    constexpr IntVector3() = default;
    constexpr IntVector3(int xValue, int yValue, int zValue) : x(xValue), y(yValue), z(zValue) {}

    bool operator==(const IntVector3& other) const { return x == other.x && y == other.y && z == other.z; }
    bool operator!=(const IntVector3& other) const { return !(*this == other); }

    int x = 0;
    int y = 0;
    int z = 0;
};

// "1,2,3", "(1, 2, 3)" or "1 2 3"; missing components read as 0.
IntVector3 ParseIntVector3(const std::string& text);

template <>
void GetTypeNameAndValueString<IntVector3>(const IntVector3& value, std::string* typeName, std::string& valueText);

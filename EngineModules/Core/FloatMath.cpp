#include "Core/FloatMath.h"

#include <climits>

int TruncateToInt(float value)
{
    if (!(value == value)) {
        return 0;
    }
    // 2^31 is exact in single precision; every float below it truncates into the int range.
    if (value >= 2147483648.0f) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

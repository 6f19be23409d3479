#include "Core/Math/FloatMath.h"

#include <climits>
#include <cmath>

int TruncateToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0) {
        return INT_MAX;
    }
    if (value <= -2147483648.0) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

int RoundHalfUpToInt(double value)
{
    return TruncateToInt(std::floor(value + 0.5));
}

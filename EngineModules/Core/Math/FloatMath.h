#pragma once
// Float helpers shared by the value types. Min and Max give the second argument on a tie, which callers
// that pick between equal candidates rely on.

#include <climits>
#include <cmath>

inline float Min(float a, float b)
{
    return a < b ? a : b;
}

inline float Max(float a, float b)
{
    return a > b ? a : b;
}

inline float Clamp(float value, float min, float max)
{
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

// The value truncated toward zero. A value beyond the int range would be undefined behaviour to convert,
// so it saturates; NaN gives 0. Floats convert exactly, so one function serves both. Inline: colour and
// particle code calls it for every channel of every particle.
inline int TruncateToInt(double value)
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

// floor(value + 0.5), saturating like TruncateToInt: halves round up, so 2.5 gives 3 and -2.5 gives -2.
int RoundHalfUpToInt(double value);

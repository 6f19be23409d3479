#pragma once
// Float helpers shared by the value types. Min and Max give the second argument on a tie, which callers
// that pick between equal candidates rely on.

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

// The float truncated toward zero. A float beyond the int range would be undefined behaviour to convert,
// so it saturates; NaN gives 0.
int TruncateToInt(float value);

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

// The value truncated toward zero. A value beyond the int range would be undefined behaviour to convert,
// so it saturates; NaN gives 0. Floats convert exactly, so one function serves both.
int TruncateToInt(double value);

// floor(value + 0.5), saturating like TruncateToInt: halves round up, so 2.5 gives 3 and -2.5 gives -2.
int RoundHalfUpToInt(double value);

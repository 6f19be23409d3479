#pragma once
// Float-to-int conversions that stay defined for every input: NaN gives 0 and values beyond the int range
// give the nearest int, where a plain cast would be undefined.
#include <climits>
#include <cmath>

// The value truncated toward zero.
inline int TruncateToIntSaturating(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

// floor(value + 0.5): halves round up, so 2.5 gives 3 and -2.5 gives -2.
inline int RoundHalfUpToIntSaturating(double value)
{
    return TruncateToIntSaturating(std::floor(value + 0.5));
}

/*
 * Rounds a double half up to an int, saturating through TruncateToInt.
 */
#include "Core/Math/FloatMath.h"

#include <climits>
#include <cmath>

int RoundHalfUpToInt(double value)
{
    return TruncateToInt(std::floor(value + 0.5));
}

/*
 * Out-of-line interpolation for double and the integer value types. Ints, and each component of
 * IntVector2 and IntVector3, blend in float and round halves up through InterpolateRoundedInt, so
 * the vectors round exactly as a lone int would. Double blends in double.
 */
#include "Motion/Animation/AnimatableValueTypes.h"

#include "Core/Math/FloatMath.h"

#include <cmath>

// A sum beyond the int range (a key frame far outside it, or a fraction far outside 0 to 1) saturates
// instead of converting out of range.
int InterpolateRoundedInt(int a, int b, float fraction)
{
    const float weight = 1.0f - fraction;
    const float sum = weight * static_cast<float>(a) + fraction * static_cast<float>(b);
    // Adding 0.5 before flooring rounds halves up: a = 0, b = 3 and fraction 0.5 give a sum of
    // 1.5, then 2.0, then 2.
    const float rounded = sum + 0.5f;
    return TruncateToInt(std::floor(rounded));
}

IntVector2 InterpolateIntVector2(const IntVector2& a, const IntVector2& b, float fraction)
{
    return IntVector2(InterpolateRoundedInt(a.x, b.x, fraction), InterpolateRoundedInt(a.y, b.y, fraction));
}

IntVector3 InterpolateIntVector3(const IntVector3& a, const IntVector3& b, float fraction)
{
    return IntVector3(InterpolateRoundedInt(a.x, b.x, fraction), InterpolateRoundedInt(a.y, b.y, fraction),
                      InterpolateRoundedInt(a.z, b.z, fraction));
}

template <> double InterpolateAnimatableValues<double>(const double& earlier, const double& later, float fraction)
{
    // The fraction is widened first, so the weights and the blend are computed in double rather
    // than float.
    const double f = fraction;
    return earlier * (1.0 - f) + later * f;
}

template <> int InterpolateAnimatableValues<int>(const int& earlier, const int& later, float fraction)
{
    return InterpolateRoundedInt(earlier, later, fraction);
}

template <>
IntVector2 InterpolateAnimatableValues<IntVector2>(const IntVector2& earlier, const IntVector2& later, float fraction)
{
    return InterpolateIntVector2(earlier, later, fraction);
}

template <>
IntVector3 InterpolateAnimatableValues<IntVector3>(const IntVector3& earlier, const IntVector3& later, float fraction)
{
    return InterpolateIntVector3(earlier, later, fraction);
}

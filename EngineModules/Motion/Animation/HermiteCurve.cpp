#include "Motion/Animation/HermiteCurve.h"

#include <limits>

namespace {

// One third rounded to float: the control points lie a third of the length along the end velocities.
constexpr float ONE_THIRD = 0.33333334f;
constexpr float COARSE_SAMPLE_STEP = 0.03125f;
constexpr int FINE_STEPS_PER_COARSE_STEP = 8;
// The coarse pass takes at most this many steps. Up to a natural total of 2048 (far beyond any spline made
// by hand) the samples fall every 1/32 as they always have; a longer spline is sampled at wider steps, so
// that the search stays bounded on any data. Counting samples, rather than adding the step to a float until
// it passes the total, also ends the search where the float stops growing (from a total of 2^19 on).
constexpr int MAX_COARSE_STEPS = 65536;

float GetSquaredDistance(const Vector2& a, const Vector2& b)
{
    const Vector2 difference = a - b;
    return difference.x * difference.x + difference.y * difference.y;
}

// The nearest sample of the range so far: low + i × step for i = 0 … maxSteps, while the sample is not
// beyond high. Below 2^15 the samples are exactly those of adding the step again and again.
struct NearestSample
{
    float distance = std::numeric_limits<float>::max();
    float parameter = 0.0f;

    void Search(const HermiteCurves& curves, const Vector2& point, float low, float high, float step, int maxSteps)
    {
        for (int index = 0; index <= maxSteps; ++index) {
            const float sample = low + static_cast<float>(index) * step;
            if (!(sample <= high)) {
                break;
            }
            const float candidate = GetSquaredDistance(GetPositionAtNaturalParameter(curves, sample), point);
            if (candidate < distance) {
                distance = candidate;
                parameter = sample;
            }
        }
    }
};

float ClampToRange(float value, float low, float high)
{
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

} // namespace

Vector2 HermiteCurve::GetPositionAtFraction(float fraction) const
{
    const float controlDistance = parametricLength * ONE_THIRD;
    const Vector2 p1 = startPos + startVelocity * controlDistance;
    const Vector2 p2 = endPos - endVelocity * controlDistance;
    const float t = fraction;
    const float u = 1.0f - t;
    const Vector2 startTerm = startPos * (u * u * u);
    const Vector2 firstControlTerm = p1 * (3.0f * t * u * u);
    const Vector2 secondControlTerm = p2 * (3.0f * t * t * u);
    const Vector2 endTerm = endPos * (t * t * t);
    return firstControlTerm + startTerm + secondControlTerm + endTerm;
}

Vector2 HermiteCurve::GetVelocityAtFraction(float fraction) const
{
    const float controlDistance = parametricLength * ONE_THIRD;
    const Vector2 p1 = startPos + startVelocity * controlDistance;
    const Vector2 p2 = endPos - endVelocity * controlDistance;
    const float t = fraction;
    const Vector2 derivative = startPos * (6.0f * t - 3.0f - 3.0f * t * t) + p1 * (3.0f - 12.0f * t + 9.0f * t * t) +
                               p2 * (6.0f * t - 9.0f * t * t) + endPos * (3.0f * t * t);
    return derivative / parametricLength;
}

Vector2 HermiteCurve::GetPositionAtParameter(float parameter) const
{
    return parametricLength > 0.0f ? GetPositionAtFraction(parameter / parametricLength) : Vector2::ZERO;
}

Vector2 HermiteCurve::GetVelocityAtParameter(float parameter) const
{
    return parametricLength > 0.0f ? GetVelocityAtFraction(parameter / parametricLength) : Vector2::ZERO;
}

// The last section takes whatever remains after the sections before it, so a parameter past the total
// continues the last section past its end.
bool FindCurveAtNaturalParameter(const HermiteCurves& curves, float naturalParameter, CurveLocation& location)
{
    if (curves.empty()) {
        return false;
    }
    const int lastIndex = static_cast<int>(curves.size()) - 1;
    float remaining = naturalParameter;
    int index = 0;
    while (index < lastIndex && !(curves[index].parametricLength >= remaining)) {
        remaining -= curves[index].parametricLength;
        ++index;
    }
    location.curveIndex = index;
    location.localParameter = remaining;
    return true;
}

Vector2 GetPositionAtNaturalParameter(const HermiteCurves& curves, float naturalParameter)
{
    CurveLocation location;
    if (!FindCurveAtNaturalParameter(curves, naturalParameter, location)) {
        return Vector2::ZERO;
    }
    return curves[location.curveIndex].GetPositionAtParameter(location.localParameter);
}

Vector2 GetVelocityAtNaturalParameter(const HermiteCurves& curves, float naturalParameter)
{
    CurveLocation location;
    if (!FindCurveAtNaturalParameter(curves, naturalParameter, location)) {
        return Vector2::ZERO;
    }
    return curves[location.curveIndex].GetVelocityAtParameter(location.localParameter);
}

float GetNaturalLengthOfFirstCurves(int count, const HermiteCurves& curves)
{
    float length = 0.0f;
    for (int index = 0; index < count && index < static_cast<int>(curves.size()); ++index) {
        length += curves[index].parametricLength;
    }
    return length;
}

float GetNaturalTotalLength(const HermiteCurves& curves)
{
    if (curves.empty()) {
        return 0.0f;
    }
    const int lastIndex = static_cast<int>(curves.size()) - 1;
    return GetNaturalLengthOfFirstCurves(lastIndex, curves) + curves[lastIndex].parametricLength;
}

float FindNearestNaturalParameter(const HermiteCurves& curves, const Vector2& point)
{
    const float total = GetNaturalTotalLength(curves);
    const float longestEvenlySampledTotal = COARSE_SAMPLE_STEP * static_cast<float>(MAX_COARSE_STEPS);
    const float coarseStep =
        total > longestEvenlySampledTotal ? total / static_cast<float>(MAX_COARSE_STEPS) : COARSE_SAMPLE_STEP;
    NearestSample nearest;
    if (total >= 0.0f) {
        nearest.Search(curves, point, 0.0f, total, coarseStep, MAX_COARSE_STEPS);
    }
    const float low = ClampToRange(nearest.parameter - coarseStep, 0.0f, total);
    const float high = ClampToRange(nearest.parameter + coarseStep, 0.0f, total);
    const float fineStep = coarseStep / static_cast<float>(FINE_STEPS_PER_COARSE_STEP);
    nearest.Search(curves, point, low, high, fineStep, 2 * FINE_STEPS_PER_COARSE_STEP);
    return nearest.parameter;
}

void SetCurveEndPosition(int index, HermiteCurves& curves, const Vector2& position, bool keepJoined)
{
    curves[index].endPos = position;
    if (keepJoined && index + 1 < static_cast<int>(curves.size())) {
        curves[index + 1].startPos = position;
    }
}

void SetCurveEndVelocity(int index, HermiteCurves& curves, const Vector2& velocity, bool keepJoined)
{
    curves[index].endVelocity = velocity;
    if (keepJoined && index + 1 < static_cast<int>(curves.size())) {
        curves[index + 1].startVelocity = velocity;
    }
}

Vector2 GetFirstCurveStartPos(const HermiteCurves& curves)
{
    return curves.empty() ? Vector2::ZERO : curves.front().startPos;
}

Vector2 GetLastCurveEndPos(const HermiteCurves& curves)
{
    return curves.empty() ? Vector2::ZERO : curves.back().endPos;
}

Vector2 GetFirstCurveStartVelocity(const HermiteCurves& curves)
{
    return curves.empty() ? Vector2::ZERO : curves.front().startVelocity;
}

Vector2 GetLastCurveEndVelocity(const HermiteCurves& curves)
{
    return curves.empty() ? Vector2::ZERO : curves.back().endVelocity;
}

Vector2 GetCurveStartPos(int index, const HermiteCurves& curves)
{
    return curves[index].startPos;
}

Vector2 GetCurveEndPos(int index, const HermiteCurves& curves)
{
    return curves[index].endPos;
}

Vector2 GetCurveStartVelocity(int index, const HermiteCurves& curves)
{
    return curves[index].startVelocity;
}

Vector2 GetCurveEndVelocity(int index, const HermiteCurves& curves)
{
    return curves[index].endVelocity;
}

#pragma once
// One cubic section of a spline in Hermite form (a start and an end point, a velocity at each end and a
// length in parameter units), and the operations on a list of such sections that splines and the spline
// editor share.
//
// The natural parameter runs along the sections in their order, in their parametricLength units: 0 at the
// start of the first, the natural total length (the sum of the lengths) at the end of the last. Past the
// total, the last section continues past its end; before 0, the first one extrapolates before its start.
// A list without sections is an empty spline: every position and velocity on it is the zero vector.
#include "Core/Math/Vector2.h"

#include <vector>

struct HermiteCurve
{
    // The curve at a fraction of its length (0 to 1; outside it the cubic extrapolates), in its Bezier form:
    // P1 = P0 + V0 L/3 and P2 = P3 - V1 L/3.
    Vector2 GetPositionAtFraction(float fraction) const;
    // The derivative at the fraction divided by the length: a velocity per parameter unit, so that it is
    // startVelocity at the start and endVelocity at the end.
    Vector2 GetVelocityAtFraction(float fraction) const;
    // At a local parameter from 0 to the length; a curve whose length is 0 or less (or not a number) gives
    // the zero vector.
    Vector2 GetPositionAtParameter(float parameter) const;
    Vector2 GetVelocityAtParameter(float parameter) const;

    Vector2 startPos;
    Vector2 endPos;
    Vector2 startVelocity;
    Vector2 endVelocity;
    float parametricLength = 1.0f;
};

using HermiteCurves = std::vector<HermiteCurve>;

// Where a natural parameter lands: the section and the parameter within it.
struct CurveLocation
{
    int curveIndex = 0;
    float localParameter = 0.0f;
};

// The first section whose length is at least what remains of the parameter after the sections before it
// (so a joint belongs to the section that ends there); the last section when none is. False for a list
// without sections.
bool FindCurveAtNaturalParameter(const HermiteCurves& curves, float naturalParameter, CurveLocation& location);
Vector2 GetPositionAtNaturalParameter(const HermiteCurves& curves, float naturalParameter);
Vector2 GetVelocityAtNaturalParameter(const HermiteCurves& curves, float naturalParameter);
// The sum of the first count lengths; 0 for a count of 0 or less.
float GetNaturalLengthOfFirstCurves(int count, const HermiteCurves& curves);
// The lengths of all sections but the last, plus the last one's; 0 without sections.
float GetNaturalTotalLength(const HermiteCurves& curves);
// The natural parameter of the point of the spline nearest to the point: samples every 1/32 along the
// whole spline, then every 1/256 within 1/32 of the best sample. Ties keep the earlier sample. A spline
// longer than 2048 is sampled in 65536 equal steps (and eight times finer around the best), so the search
// ends on any data.
float FindNearestNaturalParameter(const HermiteCurves& curves, const Vector2& point);

// Moves the section's end point (or end velocity); with keepJoined, the next section's start moves with it.
void SetCurveEndPosition(int index, HermiteCurves& curves, const Vector2& position, bool keepJoined);
void SetCurveEndVelocity(int index, HermiteCurves& curves, const Vector2& velocity, bool keepJoined);

// Of the whole list; the zero vector without sections.
Vector2 GetFirstCurveStartPos(const HermiteCurves& curves);
Vector2 GetLastCurveEndPos(const HermiteCurves& curves);
Vector2 GetFirstCurveStartVelocity(const HermiteCurves& curves);
Vector2 GetLastCurveEndVelocity(const HermiteCurves& curves);
// Of one section.
Vector2 GetCurveStartPos(int index, const HermiteCurves& curves);
Vector2 GetCurveEndPos(int index, const HermiteCurves& curves);
Vector2 GetCurveStartVelocity(int index, const HermiteCurves& curves);
Vector2 GetCurveEndVelocity(int index, const HermiteCurves& curves);

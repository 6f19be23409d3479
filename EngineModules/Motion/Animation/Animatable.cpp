#include "Motion/Animation/Animatable.h"

#include "Motion/Animation/SplineDefinition.h"

bool GetSplineSourceFloatValue(const AnimatableBase& animatable, double time, float& value)
{
    const SplineDefinition2D* spline = animatable.GetSpline();
    if (!spline) {
        return false;
    }
    const float parameter = static_cast<float>(time);
    switch (animatable.GetSplineChannel()) {
    case SPLINE_CHANNEL_X:
        value = spline->GetPositionAtParameter(parameter).x;
        return true;
    case SPLINE_CHANNEL_Y:
        value = spline->GetPositionAtParameter(parameter).y;
        return true;
    case SPLINE_CHANNEL_YAW:
        value = spline->GetHeadingDegreesAtParameter(parameter);
        return true;
    default:
        return false;
    }
}

// The position goes through its text form and back, so each component keeps six significant digits, as it
// always has for animatables that follow a spline.
bool GetSplineSourceVector2Value(const AnimatableBase& animatable, double time, Vector2& value)
{
    const SplineDefinition2D* spline = animatable.GetSpline();
    if (!spline || animatable.GetSplineChannel() != SPLINE_CHANNEL_XY) {
        return false;
    }
    const Vector2 position = spline->GetPositionAtParameter(static_cast<float>(time));
    value = ReadAnimatableValue<Vector2>(GetAnimatableValueText<Vector2>(position));
    return true;
}

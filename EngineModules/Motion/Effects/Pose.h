#pragma once
// Where an emitter, an effect instance, a component instance or a particle stands: a position and an
// orientation in degrees. Each follows its parent's change of pose by a share of the movement and a share
// of the rotation (ApplyParentMotion).
#include "Core/Math/Vector2.h"

struct Pose
{
    Vector2 position;
    float orientation = 0.0f;
};

// Degrees to radians, as every angle of the effects is turned.
constexpr double EFFECT_RADIANS_PER_DEGREE = 0.017453292519943295;

// The child follows its parent from pose oldParent to pose newParent: first it moves by the parent's
// movement times movementInfluence, then it turns by the parent's turn times rotationInfluence, about the
// parent's new position. An influence of 0 skips its part. Callers pass a scale of 1.
void ApplyParentMotion(Vector2& childPosition, float& childOrientation, const Pose& oldParent, const Pose& newParent,
                       float movementInfluence, float rotationInfluence, float scale);

/*
 * Carries a child along with its parent's change of pose: it moves first, then it turns about the
 * parent's new position, so the turn acts on the already moved position.
 */
#include "Motion/Effects/Pose.h"

#include <cmath>

void ApplyParentMotion(Vector2& childPosition, float& childOrientation, const Pose& oldParent, const Pose& newParent,
                       float movementInfluence, float rotationInfluence, float scale)
{
    if (movementInfluence != 0.0f) {
        const float share = movementInfluence * scale;
        childPosition.x += (newParent.position.x - oldParent.position.x) * share;
        childPosition.y += (newParent.position.y - oldParent.position.y) * share;
    }
    if (rotationInfluence != 0.0f) {
        // Example: the parent turns from 10 to 40 degrees, with rotationInfluence 0.5 and scale 1,
        // so the child's orientation gains 15 degrees and its offset from the parent is rotated by
        // 15 degrees below.
        const float turn = (newParent.orientation - oldParent.orientation) * (scale * rotationInfluence);
        childOrientation += turn;
        const double radians = turn * EFFECT_RADIANS_PER_DEGREE;
        const float cosine = static_cast<float>(std::cos(radians));
        const float sine = static_cast<float>(std::sin(radians));
        const float x = childPosition.x - newParent.position.x;
        const float y = childPosition.y - newParent.position.y;
        childPosition.x = newParent.position.x + (x * cosine - y * sine);
        childPosition.y = newParent.position.y + (x * sine + y * cosine);
    }
}

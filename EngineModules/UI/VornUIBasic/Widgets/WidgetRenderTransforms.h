#pragma once
#include "Core/Math/Matrix4.h"

// A widget's four render matrices, rebuilt by every Render. local maps the widget's own coordinates into
// its parent's, world into the virtual screen; the inverses map back. A transform that flattens an axis
// (a scale of 0, a singular TransformMatrix) has no inverse: the flag is then false, the inverse is left
// at the identity and no point maps back into the widget, nor into its children.
struct WidgetRenderTransforms
{
    LibMatrix::tmat4<float> local;
    LibMatrix::tmat4<float> localInverse;
    LibMatrix::tmat4<float> world;
    LibMatrix::tmat4<float> worldInverse;
    bool hasLocalInverse = true;
    bool hasWorldInverse = true;
};

#pragma once
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/drawable_tween.h"
#include "platform/ui/vector_tween.h"

namespace orvella {

// Moves a value of the object from where it is now to `to`: the object's
// tween of that kind (added when it has none) takes the current value as its
// from value and restarts forwards with this duration and delay. Its repeat
// style, curve and time mode stay as they were (a new tween plays once, on
// game time). Calling again restarts the move, delay included.
VectorTween& AnimatePosition(SceneObject& object, Vec3 localPosition, double duration, double delay = 0);
VectorTween& AnimateRotation(SceneObject& object, Vec3 localEulerDegrees, double duration, double delay = 0);
// The rotation is taken as the Euler angles it stands for.
VectorTween& AnimateRotation(SceneObject& object, Quat localRotation, double duration, double delay = 0);
VectorTween& AnimateScale(SceneObject& object, Vec3 localScale, double duration, double delay = 0);
ColorTween& AnimateColor(SceneObject& object, const Color& color, double duration, double delay = 0);
AlphaTween& AnimateAlpha(SceneObject& object, float alpha, double duration, double delay = 0);

// The object's tween of a kind, or null.
VectorTween* FindVectorTween(const SceneObject& object, TweenKind kind);

}  // namespace orvella

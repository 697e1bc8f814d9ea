/*
 * Starts moves of an object's position, rotation, scale, colour or alpha through tween components
 * on that object. Each Animate function finds or adds the fitting tween and passes it to Begin,
 * which sets it up and restarts it. Since the tween is reused, a new call takes over a running
 * move instead of competing with it.
 */
#include "platform/ui/animate.h"

namespace orvella {
namespace {

template <class T, class V>
T& Begin(T& tween, const V& to, double duration, double delay) {
  // The from value is the one the object has at this moment, so a call halfway through a move goes
  // on from there without a jump.
  tween.SetTo(to);
  tween.TakeCurrentAsFrom();
  tween.SetDuration(duration);
  tween.SetDelay(delay);
  tween.Restart(TweenDirection::Forwards);
  return tween;
}

// An object can hold several vector tweens, one for each kind, so the type alone does not find the
// right one.
VectorTween& VectorTweenOf(SceneObject& object, TweenKind kind) {
  if (VectorTween* t = FindVectorTween(object, kind)) return *t;
  return object.Add<VectorTween>(kind);
}

template <class T>
T& TweenOf(SceneObject& object) {
  if (T* t = object.ComponentOf<T>()) return *t;
  return object.Add<T>();
}

}  // namespace

VectorTween* FindVectorTween(const SceneObject& object, TweenKind kind) {
  for (VectorTween* t : object.ComponentsOf<VectorTween>())
    if (t->kind() == kind) return t;
  return nullptr;
}

VectorTween& AnimatePosition(SceneObject& object, Vec3 localPosition, double duration, double delay) {
  return Begin(VectorTweenOf(object, TweenKind::Position), localPosition, duration, delay);
}

VectorTween& AnimateRotation(SceneObject& object, Vec3 localEulerDegrees, double duration, double delay) {
  return Begin(VectorTweenOf(object, TweenKind::Rotation), localEulerDegrees, duration, delay);
}

VectorTween& AnimateRotation(SceneObject& object, Quat localRotation, double duration, double delay) {
  // Normalizing first lets a quaternion that is not of unit length still give the angles of its
  // rotation.
  return AnimateRotation(object, Normalized(localRotation).EulerDegrees(), duration, delay);
}

VectorTween& AnimateScale(SceneObject& object, Vec3 localScale, double duration, double delay) {
  return Begin(VectorTweenOf(object, TweenKind::Scale), localScale, duration, delay);
}

ColorTween& AnimateColor(SceneObject& object, const Color& color, double duration, double delay) {
  return Begin(TweenOf<ColorTween>(object), color, duration, delay);
}

AlphaTween& AnimateAlpha(SceneObject& object, float alpha, double duration, double delay) {
  return Begin(TweenOf<AlphaTween>(object), alpha, duration, delay);
}

}  // namespace orvella

/*
 * Applies the chosen turns one after another; rotations about different axes do not commute, so
 * their order affects the final pose.
 */
#include "presenters/model_behaviours/own_axis_turn.h"

#include "platform/engine/transform.h"

namespace orvella {

void TurnAboutOwnAxes(Transform& transform, OwnAxes axes, float degrees) {
  if (axes.x) transform.Rotate(Vec3::Right(), degrees);
  if (axes.y) transform.Rotate(Vec3::Up(), degrees);
  if (axes.z) transform.Rotate(Vec3::Forward(), degrees);
}

}  // namespace orvella

#pragma once

namespace orvella {

class Transform;

// Which of an object's own axes a turn goes about.
struct OwnAxes {
  bool x = false;
  bool y = false;
  bool z = false;
};

// Turns `transform` by `degrees` about each chosen own axis, x, then y, then z.
void TurnAboutOwnAxes(Transform& transform, OwnAxes axes, float degrees);

}  // namespace orvella

#pragma once
#include "platform/engine/component.h"

namespace orvella {

// A bounded turn of its object (a bridge span, say) about chosen own axes,
// run while the bridge scene is on (PonteGirevoleManager's class-wide
// startSceneON). The last step turns exactly what is left; a finished turn
// clears startSceneON, which stops every turn and the scene at once, and
// stays finished. Its collider, if any, becomes a trigger.
class TurnDegree : public Component {
 public:
  // Set in the scene. The speed in degrees per second is
  // myRotationSpeed x myRotationDegree.
  float myRotationSpeed = 0.05f;
  float myRotationDegree = 45;
  // Clear: the turn goes the other way, over the same amount.
  bool positiveRotation = true;
  float remainingRotation = 90;  // degrees
  bool isRotateX = false;
  bool isRotateY = false;
  bool isRotateZ = false;

  void Start() override;
  void Update() override;
};

}  // namespace orvella

#pragma once
#include <cstdint>

#include "platform/engine/component.h"

namespace orvella {

// A constant spin of its object about chosen own axes, for scene and model
// objects. Its collider, if any, becomes a trigger so the spinning part does
// not push bodies around.
class RotateAsset : public Component {
 public:
  // Set in the scene.
  float myRotationSpeed = 100;  // degrees per second
  bool isRotateX = false;
  bool isRotateY = false;
  bool isRotateZ = false;
  bool positiveRotation = false;
  // -1 once started without positiveRotation.
  std::int32_t posOrNeg = 1;

  void Start() override;
  void Update() override;
};

}  // namespace orvella

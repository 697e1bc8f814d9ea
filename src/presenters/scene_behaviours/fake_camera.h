#pragma once
#include "platform/engine/component.h"

namespace orvella {

class Camera;
class SceneObject;

// Makes content look cameraScale times larger: every frame, after the
// tracking camera has moved, the scaled camera stands at the anchor stage's
// position plus the tracking camera's offset from it divided by cameraScale,
// turned as the tracking camera and with its projection. Outside
// 0.0001 < cameraScale < 10000, or without the three objects, the scaled
// camera is left where it is.
class FakeCamera : public Component {
 public:
  // Scene: the camera that draws the scaled content, the camera the tracking
  // engine moves, and the stage the content stands on.
  Camera* scaledCamera = nullptr;
  Camera* trackingCamera = nullptr;
  SceneObject* anchorStage = nullptr;
  float cameraScale = 1;

  void LateUpdate() override;
};

}  // namespace orvella

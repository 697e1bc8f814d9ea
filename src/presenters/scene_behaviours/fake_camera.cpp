#include "presenters/scene_behaviours/fake_camera.h"

#include "platform/engine/camera.h"
#include "platform/engine/scene_object.h"

namespace orvella {

void FakeCamera::LateUpdate() {
  if (!scaledCamera || !trackingCamera || !anchorStage) return;
  if (!(cameraScale > 0.0001f && cameraScale < 10000)) return;
  const Vec3 stage = anchorStage->transform().position();
  const Transform& tracking = trackingCamera->transform();
  Transform& scaled = scaledCamera->transform();
  scaled.SetLocalPosition(stage + (tracking.position() - stage) / cameraScale);
  scaled.SetLocalRotation(tracking.localRotation());
  // The field of view is the whole of a camera's projection here.
  scaledCamera->fieldOfView = trackingCamera->fieldOfView;
}

}  // namespace orvella

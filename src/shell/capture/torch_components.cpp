/*
 * Holds two independent torch helpers that drive the tracking engine's camera: one probes at start
 * whether the torch can be lit, the other toggles it from its own flag without reading the torch's
 * state.
 */
#include "shell/capture/torch_components.h"

#include "platform/ar/tracking_engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace orvella {

void CheckFlashlight::Start() {
  CameraDevice& camera = world().Require<TrackingEngine>().camera();
  torchWorks_ = camera.SetTorch(true);
  camera.SetTorch(false);
  if (SceneObject* button = sceneObject().scene().Find("FlashButton", true)) button->SetActiveFlag(torchWorks_);
}

void FlashLightOnOff::OnClick() {
  world().Require<TrackingEngine>().camera().SetTorch(!believesOn_);
  believesOn_ = !believesOn_;
}

}  // namespace orvella

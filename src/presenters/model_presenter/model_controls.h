#pragma once

namespace orvella {

class RotateAssetWithYPlayPause;
class Scene;
class SceneObject;
class Slider;

// The camera view's 3D controls that the one- and two-model presenters
// drive and the pack presenter has not: the effects button, the night
// lighting set, the slider, and the rotation buttons found by name.
struct ModelControls {
  // Scene.
  SceneObject* myFXButton = nullptr;
  SceneObject* myFXNightLight = nullptr;
  SceneObject* mySliderScaler3D = nullptr;
  Slider* sliderScaler3D = nullptr;
  // Found when the presenter starts.
  SceneObject* pause3DRotationButton = nullptr;
  SceneObject* play3DRotationButton = nullptr;
  SceneObject* reset3DButton = nullptr;

  // The active objects "Pause3DRotationButton", "Play3DRotationButton" and
  // "Reset3DButton".
  void FindRotationButtons(const Scene& scene);
  // A detection shows the slider at 0; a loss hides it.
  void ShowSlider(bool detected);
  // The touch-rotation behaviour added, disabled, to `model`, connected with
  // the record's rotation flag and given the camera view's hint, lights,
  // effects and wizard objects and the rotation buttons.
  RotateAssetWithYPlayPause* AddRotation(SceneObject& model, bool enable3DRotation, SceneObject* dayLight) const;
};

// The behaviour turns at 30 degrees a second from now on.
void SpinRotation(RotateAssetWithYPlayPause* rotation);

}  // namespace orvella

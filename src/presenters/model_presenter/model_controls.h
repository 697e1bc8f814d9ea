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

  // The objects "Pause3DRotationButton", "Play3DRotationButton" and
  // "Reset3DButton", hidden ones too (the rotation behaviour shows them).
  void FindRotationButtons(const Scene& scene);
  // A detection shows the slider at 0; a loss hides it.
  void ShowSlider(bool detected);
  // The touch-rotation behaviour added, disabled, to `model`, connected with
  // the record's rotation flag and given the camera view's hint "3DTouchHand",
  // effects object "FX" and "WizardButton" (hidden ones too), the lights and
  // the rotation buttons.
  RotateAssetWithYPlayPause* AddRotation(SceneObject& model, bool enable3DRotation, SceneObject* dayLight) const;
};

// The behaviour, when there is one, runs at 30 degrees a second.
void SpinRotation(RotateAssetWithYPlayPause* rotation);

}  // namespace orvella

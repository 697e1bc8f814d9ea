/*
 * Wires the camera view's 3D controls to a model. FindRotationButtons must run before AddRotation,
 * which hands the buttons on; SpinRotation then switches the behaviour on.
 */
#include "presenters/model_presenter/model_controls.h"

#include "platform/engine/scene.h"
#include "platform/ui/slider.h"
#include "presenters/model_behaviours/rotate_asset_with_y_play_pause.h"
#include "presenters/video/video_panels.h"

namespace orvella {

void ModelControls::FindRotationButtons(const Scene& scene) {
  pause3DRotationButton = scene.Find("Pause3DRotationButton", true);
  play3DRotationButton = scene.Find("Play3DRotationButton", true);
  reset3DButton = scene.Find("Reset3DButton", true);
}

void ModelControls::ShowSlider(bool detected) {
  SetShown(mySliderScaler3D, detected);
  // Back to 0 on each detection; a loss leaves the value as it is.
  if (detected && sliderScaler3D) sliderScaler3D->SetValue(0);
}

RotateAssetWithYPlayPause* ModelControls::AddRotation(SceneObject& model, bool enable3DRotation,
                                                      SceneObject* dayLight) const {
  // Added disabled so that Start, which hides the rotation buttons and subscribes to them, runs
  // after the fields below are filled.
  auto& rotation = model.AddDisabled<RotateAssetWithYPlayPause>();
  rotation.ConnectForData(enable3DRotation);
  // Hidden ones too: the behaviour of the model before may have hidden them.
  const Scene& scene = model.scene();
  rotation.my3DTouchHand = scene.Find("3DTouchHand", true);
  rotation.myDayLight = dayLight;
  rotation.myNightLight = myFXNightLight;
  rotation.myFX = scene.Find("FX", true);
  rotation.myFXWizardButton = scene.Find("WizardButton", true);
  rotation.myPauseRotationButton = pause3DRotationButton;
  rotation.myPlayRotationButton = play3DRotationButton;
  rotation.myResetRotationButton = reset3DButton;
  return &rotation;
}

void SpinRotation(RotateAssetWithYPlayPause* rotation) {
  if (!rotation) return;
  // Replaces the behaviour's default of 25 before enabling lets it run.
  rotation->myRotationSpeed = 30;
  rotation->SetEnabled(true);
}

}  // namespace orvella

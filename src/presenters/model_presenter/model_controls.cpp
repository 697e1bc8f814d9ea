#include "presenters/model_presenter/model_controls.h"

#include "platform/engine/scene.h"
#include "platform/ui/slider.h"
#include "presenters/video/video_panels.h"

namespace orvella {

void ModelControls::FindRotationButtons(const Scene& scene) {
  pause3DRotationButton = scene.Find("Pause3DRotationButton");
  play3DRotationButton = scene.Find("Play3DRotationButton");
  reset3DButton = scene.Find("Reset3DButton");
}

void ModelControls::ShowSlider(bool detected) {
  SetShown(mySliderScaler3D, detected);
  if (detected && sliderScaler3D) sliderScaler3D->SetValue(0);
}

// Until the rotation behaviour lands, models are shown without it.
RotateAssetWithYPlayPause* ModelControls::AddRotation(SceneObject& /*model*/, bool /*enable3DRotation*/,
                                                      SceneObject* /*dayLight*/) const {
  return nullptr;
}

void SpinRotation(RotateAssetWithYPlayPause* /*rotation*/) {}

}  // namespace orvella

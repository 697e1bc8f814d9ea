#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/component.h"
#include "presenters/model3d/model_presenter_values.h"
#include "recognition/marker.h"

namespace orvella {

// The presenter of "3D" targets: one model from an asset bundle. For now it
// holds what the recognition controller gives it.
class CloudRecoTrackable3DEventHandler : public Component, public ModelPresenterValues {
 public:
  std::string URLAssetBundle;
  std::string AssetFileName;
  std::int32_t Version = 0;
  bool enable3DRotation = true;
  bool enable3DFXButton = false;

  std::shared_ptr<const Marker> myButtons;
  SceneObject* assetInstance = nullptr;  // the model on display, or none

  void ConnectForData(std::shared_ptr<const Marker> buttons) { myButtons = std::move(buttons); }
};

}  // namespace orvella

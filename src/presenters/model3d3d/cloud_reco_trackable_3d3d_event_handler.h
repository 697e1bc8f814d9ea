#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/component.h"
#include "presenters/model3d/model_presenter_values.h"
#include "recognition/marker_3d3d.h"

namespace orvella {

// The presenter of "3D3D" targets: a day and a night model. For now it holds
// what the recognition controller gives it.
class CloudRecoTrackable3D3DEventHandler : public Component, public ModelPresenterValues {
 public:
  std::string URLAssetBundle1;
  std::string URLAssetBundle2;
  std::string AssetFileName1;
  std::int32_t Version1 = 0;
  std::string AssetFileName2;
  std::int32_t Version2 = 0;
  bool enable3DRotation = true;

  std::shared_ptr<const Marker3D3D> myButtons;

  void ConnectForData(std::shared_ptr<const Marker3D3D> buttons) { myButtons = std::move(buttons); }
};

}  // namespace orvella

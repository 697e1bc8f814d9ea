#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/component.h"
#include "presenters/model3d/model_presenter_values.h"
#include "recognition/marker.h"

namespace orvella {

// The presenter of "3DPACK" targets: a box with a prize draw. For now it
// holds what the recognition controller gives it.
class CloudRecoTrackable3DPackEventHandler : public Component, public ModelPresenterValues {
 public:
  std::string URLAssetBundle;
  std::string AssetFileName;
  std::int32_t Version = 0;

  std::shared_ptr<const Marker> myButtons;

  void ConnectForData(std::shared_ptr<const Marker> buttons) { myButtons = std::move(buttons); }
};

}  // namespace orvella

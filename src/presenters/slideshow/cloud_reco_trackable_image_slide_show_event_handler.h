#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/component.h"
#include "presenters/video/surface_shape_flags.h"
#include "recognition/marker.h"

namespace orvella {

// The presenter of "SLIDESHOW" targets. For now it holds what the recognition
// controller gives it.
class CloudRecoTrackableImageSlideShowEventHandler : public Component, public SurfaceShapeFlags {
 public:
  std::string TargetName;
  std::string UniqueTargetId;
  std::optional<std::string> URLZipFilename;
  std::optional<std::string> URLImageMarkerFilename;
  bool EnableImageFollow = true;

  void ConnectForData(std::shared_ptr<const Marker> buttons) { connectedRecord_ = std::move(buttons); }
  const std::shared_ptr<const Marker>& connectedRecord() const { return connectedRecord_; }

 private:
  std::shared_ptr<const Marker> connectedRecord_;
};

}  // namespace orvella

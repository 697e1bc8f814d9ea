#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "presenters/video/surface_shape_flags.h"
#include "recognition/marker.h"

namespace orvella {

class GameObject;

// The video presenter on the template of "2D" and "LINK" targets. For now it
// holds what the recognition controller gives it.
class CloudRecoTrackableEventHandler : public Component, public SurfaceShapeFlags {
 public:
  // Scene.
  GameObject* myButtonCancelVideo = nullptr;

  // Set by the recognition controller before ConnectForData.
  std::string TargetName;
  std::string UniqueTargetId;
  std::optional<std::string> URLImageMarkerFilename;
  std::optional<std::string> URLZipFilename;
  bool EnableVideoFollow = true;
  bool EnableFullScreen = false;
  std::int32_t myFBStartTimerInteraction = 0;
  std::int32_t myWWWStartTimerInteraction = 0;

  void ConnectForData(std::optional<std::string> currentVideo, std::string fromPreviousVideo,
                      std::shared_ptr<const Marker> buttons) {
    connectedVideo_ = std::move(currentVideo);
    connectedPreviousVideo_ = std::move(fromPreviousVideo);
    connectedRecord_ = std::move(buttons);
  }

  void OnCancelVideoButtonClicked(GameObject* button) { cancelVideoButtonCalls_.push_back(button); }

  // What the last ConnectForData was given, and the buttons every cancel got.
  const std::optional<std::string>& connectedVideo() const { return connectedVideo_; }
  const std::string& connectedPreviousVideo() const { return connectedPreviousVideo_; }
  const std::shared_ptr<const Marker>& connectedRecord() const { return connectedRecord_; }
  const std::vector<GameObject*>& cancelVideoButtonCalls() const { return cancelVideoButtonCalls_; }

 private:
  std::optional<std::string> connectedVideo_;
  std::string connectedPreviousVideo_;
  std::shared_ptr<const Marker> connectedRecord_;
  std::vector<GameObject*> cancelVideoButtonCalls_;
};

}  // namespace orvella

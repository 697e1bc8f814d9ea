#pragma once
#include "platform/ui/press_handler.h"

namespace orvella {

class CloudRecoTrackableEventHandler;

// What the video-follow presses share: when its object is pressed, each
// writes "ENTRATO IN OnPRESS DEL Videofollow" to the log and acts on the
// follow frames of the scene's video presenter. The presenter is looked up
// at the press, so one that ended since is never touched; a scene without
// one gets the log line only.
class VideoFollowPress : public PressHandler {
 public:
  void OnPressChanged(bool pressed) override;

 protected:
  virtual void OnPressed(CloudRecoTrackableEventHandler& presenter) = 0;
};

}  // namespace orvella

#pragma once
#include "presenters/scene_behaviours/video_follow_press.h"

namespace orvella {

// A press hides the presenter's vertical follow frame when its video is
// shown on a vertical shield.
class VideoFollow2VideoVerticalShield : public VideoFollowPress {
 protected:
  void OnPressed(CloudRecoTrackableEventHandler& presenter) override;
};

}  // namespace orvella

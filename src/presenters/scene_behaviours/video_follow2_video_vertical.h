#pragma once
#include "presenters/scene_behaviours/video_follow_press.h"

namespace orvella {

// A press moves the presenter's video into the vertical follow frame and
// shows that frame.
class VideoFollow2VideoVertical : public VideoFollowPress {
 protected:
  void OnPressed(CloudRecoTrackableEventHandler& presenter) override;
};

}  // namespace orvella

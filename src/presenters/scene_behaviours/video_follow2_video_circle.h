#pragma once
#include "presenters/scene_behaviours/video_follow_press.h"

namespace orvella {

// A press hides the presenter's follow frame when its video is shown on a
// circle marker.
class VideoFollow2VideoCircle : public VideoFollowPress {
 protected:
  void OnPressed(CloudRecoTrackableEventHandler& presenter) override;
};

}  // namespace orvella

#pragma once
#include "platform/engine/component.h"

namespace orvella {

class CaptureCountdowns;
class Scene;

// The scene's capture menu that a countdown tells: the camera-view menu on
// "ARCamera", else the capture flags of "PlaneManager"; none when neither
// is there.
CaptureCountdowns* CaptureMenuOf(const Scene& scene);

// On the photo countdown: tells the capture menu the countdown has run out.
class SetCountDown : public Component {
 public:
  void SetCountDownNow();
};

// On the video countdown: the same for a recording.
class SetCountDownVideo : public Component {
 public:
  void SetCountDownNowVideo();
};

}  // namespace orvella

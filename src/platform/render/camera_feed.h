#pragma once
#include <memory>
#include <string>

#include "platform/ui/picture.h"

namespace orvella {

// The phone's camera as the drawn frame shows it. Asked on the main thread,
// once a frame; never throws.
class CameraFeed {
 public:
  virtual ~CameraFeed() = default;
  // The newest camera picture; none while there is nothing to show (the
  // frame is then plain grey).
  virtual std::shared_ptr<const Picture> Image() = 0;
  // How the recognised image `target` looks when the camera sees it, for a
  // camera that makes its view up; none for a real camera, whose picture
  // already holds the printed image.
  virtual std::shared_ptr<const Picture> TargetPicture(const std::string& target) = 0;
};

}  // namespace orvella

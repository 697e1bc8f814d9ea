#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ar/opencv/camera_open_error.h"
#include "platform/render/camera_feed.h"

namespace orvella {

class FrameGrabber;

// A camera opened by OpenCV as the drawn frame's background: a video device
// ("/dev/videoN" or N), a video file, or a folder of pictures (in name order,
// `pictureRate` a second). A file or folder shows the frame due at the
// seconds since the feed was made, by `now`, decoding on the main thread as
// Image is asked, and keeps its last frame after the end (with `loop`, starts
// again from its first frame); a device shows its
// newest frame. Throws CameraOpenError when the source cannot be opened;
// later read failures end the source. Like a real camera it draws no target
// pictures: its frames already show them.
class OpenCvCameraFeed final : public CameraFeed {
 public:
  using Seconds = std::function<double()>;

  OpenCvCameraFeed(const std::string& source, Seconds now, double pictureRate = 30, bool loop = false);
  ~OpenCvCameraFeed() override;

  std::shared_ptr<const Picture> Image() override;
  std::shared_ptr<const Picture> TargetPicture(const std::string&) override { return nullptr; }

 private:
  Seconds now_;
  double start_ = 0;
  std::unique_ptr<FrameGrabber> grabber_;
  long shown_ = 0;
  std::shared_ptr<const Picture> latest_;
};

}  // namespace orvella

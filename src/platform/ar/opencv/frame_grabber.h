#pragma once
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

#include "platform/ar/opencv/camera_open_error.h"

namespace orvella {

// The frames of one camera source, kept as the newest BGR frame:
// - a folder: its pictures in name order, `pictureRate` a second;
// - a video file: its frames at the file's own rate;
// - a video device ("/dev/videoN" or its number N): whatever it delivers.
// A file or folder is stepped on the caller's clock (the frame shown at time
// t is the one due at t, the last one staying after the end, or with `loop`
// the source starting again from its first frame), so stepped
// frames in tests and scripts are the same on every run; a device is read at
// its own pace on a thread of its own (a read waits for the device's next
// frame, which must not hold up the app's frame). Opening throws CameraOpenError naming the source; a frame
// that fails to decode later ends the source (the last frame stays).
class FrameGrabber {
 public:
  static std::unique_ptr<FrameGrabber> Open(const std::string& source, double pictureRate = 30, bool loop = false);
  ~FrameGrabber();
  FrameGrabber(const FrameGrabber&) = delete;
  FrameGrabber& operator=(const FrameGrabber&) = delete;

  // Moves to the frame due `seconds` after the first one; true when the
  // newest frame changed.
  bool AdvanceTo(double seconds);
  // Empty before the first frame.
  const cv::Mat& frame() const { return frame_; }
  // Counts every frame taken, so a reader can tell a new one.
  long frameNumber() const { return number_; }

 private:
  FrameGrabber() = default;
  bool ReadNext();
  cv::Mat ReadFrame();
  bool Rewind();
  void ReadLive();
  bool TakeLive();

  std::string source_;
  cv::VideoCapture capture_;
  bool loop_ = false;
  bool live_ = false;
  std::vector<std::filesystem::path> pictures_;  // a folder's, in order
  double rate_ = 30;
  long next_ = 0;  // the index of the next frame a file or folder gives, counted over every pass
  long passStart_ = 0;  // the index of the current pass's first frame
  bool ended_ = false;
  cv::Mat frame_;
  long number_ = 0;
  // A device's newest frame, handed over by its reading thread.
  std::mutex liveMutex_;
  cv::Mat liveFrame_;
  bool liveFresh_ = false;
  bool liveEnded_ = false;
  std::atomic<bool> stopping_{false};
  std::thread reader_;
};

}  // namespace orvella

/*
 * Turns the grabber's newest frame, grey or BGR, into an RGBA picture, and makes a new one only
 * when the frame number has moved.
 */
#include "platform/ar/opencv/opencv_camera_feed.h"

#include <opencv2/imgproc.hpp>

#include "platform/ar/opencv/frame_grabber.h"

namespace orvella {

OpenCvCameraFeed::OpenCvCameraFeed(const std::string& source, Seconds now, double pictureRate, bool loop)
    : now_(std::move(now)), grabber_(FrameGrabber::Open(source, pictureRate, loop)) {
  // Read after the source is open, so the time spent opening it skips no frames.
  start_ = now_ ? now_() : 0;
}

OpenCvCameraFeed::~OpenCvCameraFeed() = default;

std::shared_ptr<const Picture> OpenCvCameraFeed::Image() {
  grabber_->AdvanceTo(now_ ? now_() - start_ : 0);
  // Before the first frame both numbers are 0, so this returns a null picture.
  if (grabber_->frameNumber() == shown_) return latest_;
  shown_ = grabber_->frameNumber();
  const cv::Mat& frame = grabber_->frame();
  auto picture = std::make_shared<Picture>();
  picture->width = frame.cols;
  picture->height = frame.rows;
  picture->rgba.resize(static_cast<size_t>(frame.cols) * frame.rows * 4);
  // Wraps the picture's own buffer; size and type already fit, so cvtColor writes straight into
  // it.
  cv::Mat rgba(frame.rows, frame.cols, CV_8UC4, picture->rgba.data());
  cv::cvtColor(frame, rgba, frame.channels() == 1 ? cv::COLOR_GRAY2RGBA : cv::COLOR_BGR2RGBA);
  latest_ = std::move(picture);
  return latest_;
}

}  // namespace orvella

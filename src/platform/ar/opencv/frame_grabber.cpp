/*
 * Opens a picture folder, a video file or a device and keeps its newest frame. AdvanceTo drives
 * it: for a file or folder it works out the due index and reads up to it through ReadNext, while
 * for a device it takes what the ReadLive thread left under the mutex. Position and count are
 * separate: next_ is the place in a file or folder, number_ the frames taken from whichever
 * source.
 */
#include "platform/ar/opencv/frame_grabber.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgcodecs.hpp>

namespace orvella {

namespace {

bool IsPicture(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // Lower-cased so that ".JPG" counts too; the unsigned char parameter keeps tolower defined for
  // bytes above 127.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".bmp";
}

// "/dev/video2" or "2": the device's number; -1 for anything else.
int DeviceNumber(const std::string& source) {
  std::string digits = source.rfind("/dev/video", 0) == 0 ? source.substr(10) : source;
  // At most three digits, so stoi cannot overflow: "/dev/video2" gives 2, while "1234" gives -1
  // and is tried as a file.
  if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) return -1;
  return std::stoi(digits);
}

}  // namespace

std::unique_ptr<FrameGrabber> FrameGrabber::Open(const std::string& source, double pictureRate, bool loop) {
  std::unique_ptr<FrameGrabber> grabber(new FrameGrabber());
  grabber->source_ = source;
  grabber->loop_ = loop;
  std::error_code error;
  try {
    if (std::filesystem::is_directory(source, error)) {
      for (const auto& entry : std::filesystem::directory_iterator(source, error))
        if (entry.is_regular_file() && IsPicture(entry.path())) grabber->pictures_.push_back(entry.path());
      // Directory iteration has no set order, so sorting is what makes the frame order repeatable.
      std::sort(grabber->pictures_.begin(), grabber->pictures_.end());
      if (grabber->pictures_.empty()) throw CameraOpenError("camera folder " + source + " holds no pictures");
      grabber->rate_ = pictureRate > 0 ? pictureRate : 30;
    } else if (const int device = DeviceNumber(source); device >= 0) {
      if (!grabber->capture_.open(device)) throw CameraOpenError("cannot open camera device " + source);
      grabber->live_ = true;
      // Started once the device is open, because from here on capture_ is used by the reading
      // thread alone.
      grabber->reader_ = std::thread([raw = grabber.get()] { raw->ReadLive(); });
    } else {
      if (!std::filesystem::is_regular_file(source, error) || !grabber->capture_.open(source))
        throw CameraOpenError("cannot open camera video " + source);
      const double rate = grabber->capture_.get(cv::CAP_PROP_FPS);
      grabber->rate_ = rate > 0 && rate < 1000 ? rate : 30;
    }
  } catch (const cv::Exception& e) {
    throw CameraOpenError("cannot open camera " + source + ": " + e.what());
  }
  return grabber;
}

FrameGrabber::~FrameGrabber() {
  stopping_ = true;
  // The thread uses this object's members, so it must end before they are destroyed; a read in
  // progress has to return first.
  if (reader_.joinable()) reader_.join();
}

void FrameGrabber::ReadLive() {
  while (!stopping_) {
    // A new Mat for each read, because assigning a cv::Mat shares its pixels and a reused one
    // could overwrite the frame handed over.
    cv::Mat next;
    try {
      capture_.read(next);
    } catch (const cv::Exception&) {
      next.release();
    }
    // Locked only after the read, so TakeLive does not wait for the device.
    std::lock_guard lock(liveMutex_);
    if (next.empty()) {
      liveEnded_ = true;
      return;
    }
    liveFrame_ = next;
    liveFresh_ = true;
  }
}

bool FrameGrabber::TakeLive() {
  std::lock_guard lock(liveMutex_);
  if (liveEnded_) ended_ = true;
  if (!liveFresh_) return false;
  frame_ = liveFrame_;
  liveFresh_ = false;
  ++number_;
  return true;
}

cv::Mat FrameGrabber::ReadFrame() {
  cv::Mat next;
  try {
    if (!pictures_.empty()) {
      // With passStart_ 3 and next_ 4 this is index 1, the second picture of the second pass.
      const long index = next_ - passStart_;
      if (index < static_cast<long>(pictures_.size())) next = cv::imread(pictures_[index].string(), cv::IMREAD_COLOR);
    } else {
      capture_.read(next);
    }
  } catch (const cv::Exception&) {
    next.release();
  }
  return next;
}

// Starts a looping source's next pass; a pass that gave no frame ends it.
bool FrameGrabber::Rewind() {
  if (!loop_ || next_ == passStart_) return false;
  passStart_ = next_;
  if (!pictures_.empty()) return true;
  // Opening the file again starts it cleanly whatever its container can seek.
  try {
    return capture_.open(source_);
  } catch (const cv::Exception&) {
    return false;
  }
}

bool FrameGrabber::ReadNext() {
  if (ended_) return false;
  cv::Mat next = ReadFrame();
  if (next.empty() && Rewind()) next = ReadFrame();
  if (next.empty()) {
    ended_ = true;
    return false;
  }
  ++next_;
  frame_ = next;
  ++number_;
  return true;
}

// The small addition keeps a product that rounds just under a whole number from losing a frame: at
// 30 a second, 0.1 seconds makes frame 3 due.
bool FrameGrabber::AdvanceTo(double seconds) {
  if (live_) return TakeLive();
  // The frame due at `seconds` is the one whose start has passed.
  const long due = static_cast<long>(std::floor(std::max(0.0, seconds) * rate_ + 1e-6));
  // A folder's pictures need no decoding in between: go straight to the due one.
  if (!pictures_.empty() && next_ < due) {
    const long count = static_cast<long>(pictures_.size());
    if (loop_) {
      // Finds the start of the pass that holds the due frame: with 4 pictures, passStart_ 0 and
      // due 10 it becomes 10 - 10 % 4 = 8, so picture index 2 is read.
      passStart_ = due - (due - passStart_) % count;
      next_ = due;
    } else {
      // Without looping, a due index past the end falls on the last picture: 4 pictures and due 10
      // give 3.
      next_ = std::min<long>(due, count - 1);
    }
  }
  // A video is decoded frame by frame up to the due one; the caller sees only the last.
  bool changed = false;
  while (next_ <= due && ReadNext()) changed = true;
  return changed;
}

}  // namespace orvella

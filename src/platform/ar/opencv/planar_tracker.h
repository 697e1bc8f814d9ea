#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <opencv2/core.hpp>

#include "platform/ar/opencv/one_euro_filter.h"
#include "platform/ar/tracking_state.h"
#include "platform/ar/vision/target_matcher.h"

namespace orvella {

// A picture's four corners in a frame, in pixels: top-left, top-right,
// bottom-right, bottom-left.
using Quad = std::array<cv::Point2f, 4>;

// Follows one flat printed picture through grey frames. It starts from the
// corners a recogniser found, follows corner features with pyramidal optical
// flow and fits a homography to them (RANSAC) each frame; when flow loses the
// picture it looks for the reference picture's features in the frame. States:
// detected on the first pose (and again after a loss), tracked while
// followed, no pose once the picture has been lost for 0.3 s (until then the
// last pose stands). The corners it gives are smoothed against jitter.
// Plain computation on the caller's thread; times in seconds, never going back.
class PlanarTracker {
 public:
  // Starts following the picture seen at `corners` in `gray`: detected.
  void Start(const cv::Mat& gray, const Quad& corners, double seconds);
  // The reference picture (grey, any size) to find the picture again with.
  void SetReference(const cv::Mat& gray);
  void Stop();

  // Follows the picture into the next frame; the state after it.
  TrackingState Track(const cv::Mat& gray, double seconds);
  // What Track does when flow has lost the picture: looks for the
  // reference's features in `gray` alone; true when found there (the raw
  // pose is then that one, and flow starts afresh from it).
  bool FindAgain(const cv::Mat& gray);

  bool started() const { return started_; }
  TrackingState state() const { return state_; }
  // The smoothed corners of the last pose.
  const Quad& corners() const { return corners_; }
  // Height over width of the printed picture: the reference's once it is
  // known, else as the starting corners suggest.
  double aspect() const { return aspect_; }

 private:
  bool FollowFlow(const cv::Mat& gray);
  // Adds corner features inside the picture, away from those followed.
  void AddFeatures(const cv::Mat& gray);
  void Take(const cv::Mat& homography);
  void Smooth(double seconds);

  bool started_ = false;
  TrackingState state_ = TrackingState::NoPose;
  std::optional<double> lostSince_;
  double aspect_ = 1;
  cv::Mat previous_;
  // The followed features: where they are on the picture (unit square) and
  // where they were in the previous frame.
  std::vector<cv::Point2f> onPicture_;
  std::vector<cv::Point2f> inFrame_;
  cv::Mat homography_;  // unit square -> frame
  Quad raw_{};
  Quad corners_{};
  std::array<OneEuroFilter, 8> filters_ = MakeFilters();
  // The reference picture's features, to find it again with.
  std::unique_ptr<vision::TargetMatcher> reference_;

  static std::array<OneEuroFilter, 8> MakeFilters();
};

}  // namespace orvella

/*
 * Keeps a homography from the unit square, standing for the printed picture, to the newest frame
 * where the picture was found. Start computes it from four corners; Track refits it from optical
 * flow or, failing that, from the reference's features. Take stores it with its raw corners,
 * AddFeatures maps new points back through its inverse, and Smooth filters the raw corners into
 * those callers read, so Take comes before both. onPicture_ and inFrame_ run in parallel: an index
 * names the same feature in each, and they must change together.
 */
#include "platform/ar/opencv/planar_tracker.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

namespace orvella {

namespace {

constexpr double kLostAfterSeconds = 0.3;
// Features followed: enough for a steady fit, few enough for a fast frame.
constexpr int kMostFeatures = 160;
constexpr int kTopUpBelow = 80;
// Flow points live on the unit square; the fit is judged in frame pixels.
const vision::HomographyRules kFlowFit{12, 3.0, 0.25, 400};
const cv::Size kUnit(1, 1);
// A frame searched for one known picture needs fewer features than the
// server's search among many.
const vision::FeatureOptions kFrameFeatures{500};

double Distance(cv::Point2f a, cv::Point2f b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

std::array<OneEuroFilter, 8> PlanarTracker::MakeFilters() {
  // Pixels: a still picture settles within a second; a moving one is
  // followed with about a frame's lag.
  OneEuroFilter corner(1.0, 0.2);
  std::array<OneEuroFilter, 8> filters{corner, corner, corner, corner, corner, corner, corner, corner};
  return filters;
}

void PlanarTracker::Start(const cv::Mat& gray, const Quad& corners, double seconds) {
  started_ = true;
  if (!reference_) {
    // Opposite sides are averaged to even out perspective. Sides of 200 and 200 across, 110 and 90
    // down, give 100 / 200 = 0.5. Corners without any width give 1, avoiding a division by zero.
    const double across = (Distance(corners[0], corners[1]) + Distance(corners[3], corners[2])) / 2;
    const double down = (Distance(corners[0], corners[3]) + Distance(corners[1], corners[2])) / 2;
    aspect_ = across > 0 ? down / across : 1;
  }
  const auto square = vision::PictureCorners(kUnit);
  Take(cv::getPerspectiveTransform(std::vector<cv::Point2f>(square.begin(), square.end()),
                                   std::vector<cv::Point2f>(corners.begin(), corners.end())));
  // The old features belong to the earlier homography and would spoil the next fit.
  onPicture_.clear();
  inFrame_.clear();
  previous_ = gray.clone();
  AddFeatures(previous_);
  state_ = TrackingState::Detected;
  lostSince_.reset();
  // Without the reset, the new corners would be smoothed together with those of an earlier
  // sighting.
  for (OneEuroFilter& filter : filters_) filter.Reset();
  Smooth(seconds);
}

void PlanarTracker::SetReference(const cv::Mat& gray) {
  std::vector<vision::FeatureSet> references;
  references.push_back(vision::DetectReferenceFeatures(gray));
  reference_ = std::make_unique<vision::TargetMatcher>(std::move(references));
  // Replaces the estimate made from the starting corners: a picture of 600 x 400 pixels gives
  // 0.667.
  if (gray.cols > 0) aspect_ = static_cast<double>(gray.rows) / gray.cols;
}

void PlanarTracker::Stop() {
  started_ = false;
  state_ = TrackingState::NoPose;
  onPicture_.clear();
  inFrame_.clear();
  previous_.release();
}

TrackingState PlanarTracker::Track(const cv::Mat& gray, double seconds) {
  if (!started_) return state_;
  // Read before the state changes. Only a loss that reached NoPose comes back as Detected with
  // fresh filters; a shorter gap goes on as Tracked with the old ones.
  const bool wasLost = state_ == TrackingState::NoPose;
  // Flow goes first; the feature search over the whole frame runs only when flow fails.
  const bool found = FollowFlow(gray) || FindAgain(gray);
  // Set after following, which still needs the older frame, and cloned because the caller may
  // reuse its buffer.
  previous_ = gray.clone();
  if (found) {
    if (wasLost) {
      for (OneEuroFilter& filter : filters_) filter.Reset();
      state_ = TrackingState::Detected;
    } else {
      state_ = TrackingState::Tracked;
    }
    lostSince_.reset();
    Smooth(seconds);
    if (static_cast<int>(inFrame_.size()) < kTopUpBelow) AddFeatures(gray);
    return state_;
  }
  // With no features left, FollowFlow fails its count check in the next frames, so only FindAgain
  // or a new Start can bring the picture back.
  onPicture_.clear();
  inFrame_.clear();
  if (!lostSince_) lostSince_ = seconds;
  // A picture first missed at 10.0 s turns NoPose at 10.3 s; the 1e-9 keeps rounding from putting
  // that off by a frame. Until then the last state stands.
  if (seconds - *lostSince_ >= kLostAfterSeconds - 1e-9) state_ = TrackingState::NoPose;
  return state_;
}

bool PlanarTracker::FollowFlow(const cv::Mat& gray) {
  if (static_cast<int>(inFrame_.size()) < kFlowFit.minInliers || previous_.empty()) return false;
  std::vector<cv::Point2f> next;
  std::vector<unsigned char> status;
  std::vector<float> error;
  cv::calcOpticalFlowPyrLK(previous_, gray, inFrame_, next, status, error, cv::Size(21, 21), 3,
                           cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03));
  std::vector<cv::Point2f> from, to;
  const cv::Rect inside(0, 0, gray.cols, gray.rows);
  for (size_t i = 0; i < next.size(); ++i) {
    // Points that flow lost or that left the frame are dropped from both lists, so the pairs stay
    // matched.
    if (!status[i] || !inside.contains(next[i])) continue;
    from.push_back(onPicture_[i]);
    to.push_back(next[i]);
  }
  const std::optional<vision::HomographyFit> fit = vision::FitHomography(from, to, kUnit, kFlowFit);
  if (!fit) return false;
  Take(fit->homography);
  onPicture_.clear();
  inFrame_.clear();
  for (size_t i = 0; i < to.size(); ++i) {
    // Points that disagree with the fit have slid off their feature and are not followed on. The
    // list shrinks this way until Track tops it up.
    if (!fit->inlierMask[i]) continue;
    onPicture_.push_back(from[i]);
    inFrame_.push_back(to[i]);
  }
  return true;
}

bool PlanarTracker::FindAgain(const cv::Mat& gray) {
  if (!reference_) return false;
  const std::optional<vision::Sighting> seen = reference_->Find(vision::DetectFeatures(gray, kFrameFeatures));
  if (!seen) return false;
  // From the unit square to the reference's pixels, then into the frame.
  const cv::Size size = reference_->reference(0).imageSize;
  // For a reference of 600 x 400 pixels this takes the unit corner (1, 1) to (600, 400). It stands
  // on the right of the product, so it applies first.
  const cv::Matx33d scale(size.width, 0, 0, 0, size.height, 0, 0, 0, 1);
  Take(seen->homography * cv::Mat(scale));
  onPicture_.clear();
  inFrame_.clear();
  AddFeatures(gray);
  return true;
}

void PlanarTracker::Take(const cv::Mat& homography) {
  homography_ = homography;
  raw_ = vision::ProjectCorners(homography, kUnit);
}

void PlanarTracker::AddFeatures(const cv::Mat& gray) {
  const int wanted = kMostFeatures - static_cast<int>(inFrame_.size());
  if (wanted <= 0) return;
  cv::Mat mask = cv::Mat::zeros(gray.size(), CV_8U);
  std::vector<cv::Point> outline;
  for (const cv::Point2f& p : raw_) outline.emplace_back(cvRound(p.x), cvRound(p.y));
  cv::fillConvexPoly(mask, outline, cv::Scalar(255));
  // goodFeaturesToTrack spaces only the points it finds itself; these blanked discs keep new ones
  // away from those already followed.
  for (const cv::Point2f& p : inFrame_) cv::circle(mask, p, 8, cv::Scalar(0), cv::FILLED);
  std::vector<cv::Point2f> found;
  cv::goodFeaturesToTrack(gray, found, wanted, 0.01, 8, mask, 5);
  if (found.empty()) return;
  std::vector<cv::Point2f> onPicture;
  cv::perspectiveTransform(found, onPicture, homography_.inv());
  onPicture_.insert(onPicture_.end(), onPicture.begin(), onPicture.end());
  inFrame_.insert(inFrame_.end(), found.begin(), found.end());
}

void PlanarTracker::Smooth(double seconds) {
  for (int i = 0; i < 4; ++i) {
    // Each coordinate has its own filter: corner i uses 2i for x and 2i + 1 for y, so corner 3
    // uses 6 and 7.
    corners_[i].x = static_cast<float>(filters_[2 * i].Filter(raw_[i].x, seconds));
    corners_[i].y = static_cast<float>(filters_[2 * i + 1].Filter(raw_[i].y, seconds));
  }
}

}  // namespace orvella

#pragma once
#include <optional>
#include <string>

#include "platform/ar/camera_device.h"
#include "platform/ar/recognition_errors.h"
#include "platform/ar/search_result.h"
#include "platform/ar/target_finder.h"
#include "platform/ar/tracking_state.h"

namespace orvella {

class World;

// The tracking engine of one app, set into its world as a service. Components
// reach the target finder and the camera through it; a backend (the simulated
// one in tests and scripts) feeds it recognition results, errors and tracking
// states, which it passes to the components of the current scene.
class TrackingEngine {
 public:
  explicit TrackingEngine(World& world);
  TrackingEngine(const TrackingEngine&) = delete;
  TrackingEngine& operator=(const TrackingEngine&) = delete;

  TargetFinder& targetFinder() { return finder_; }
  CameraDevice& camera() { return camera_; }

  // Backend settings, read when a cloud recognition starts: the error that
  // start fails with, and which form of the ready event the engine uses.
  std::optional<InitError> initError;
  bool readyWithTargetFinder = true;

  // Results arrive only while the finder is searching; false when it is not
  // or no ready cloud recognition was there to hear it.
  bool ReportSearchResult(const SearchResult& result);
  void ReportUpdateError(UpdateError error);
  // False when the named image is not tracked under any template.
  bool ReportTrackingState(const std::string& targetName, TrackingState state);

 private:
  World& world_;
  TargetFinder finder_;
  CameraDevice camera_;
};

}  // namespace orvella

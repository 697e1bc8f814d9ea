#pragma once
#include <string>

#include "platform/ar/camera_device.h"
#include "platform/ar/recognition_errors.h"
#include "platform/ar/search_result.h"
#include "platform/ar/target_finder.h"
#include "platform/ar/tracking_backend.h"
#include "platform/ar/tracking_state.h"

namespace orvella {

class World;

// The tracking engine of one app, set into its world as a service. Components
// reach the target finder and the camera through it. Its backend (handed in,
// outliving it) answers recognition starts and sends search results, update
// errors and tracking states on the main thread; the engine passes them to
// the components of the current scene. Results arrive only while the finder
// is searching.
class TrackingEngine final : private TrackingEvents {
 public:
  TrackingEngine(World& world, TrackingBackend& backend);
  ~TrackingEngine() override;
  TrackingEngine(const TrackingEngine&) = delete;
  TrackingEngine& operator=(const TrackingEngine&) = delete;

  TargetFinder& targetFinder() { return finder_; }
  CameraDevice& camera() { return camera_; }

  // Asks the backend to start cloud recognition; the answer goes to the
  // recognitions of the scene that wait for one.
  void StartRecognition();
  // The form of the last ready answer: whether it handed over the finder.
  bool readyWithTargetFinder() const { return readyWithTargetFinder_; }

 private:
  void OnRecognitionReady(bool withTargetFinder) override;
  void OnRecognitionFailed(InitError error) override;
  bool OnSearchResult(const SearchResult& result) override;
  void OnUpdateError(UpdateError error) override;
  bool OnTrackingState(const std::string& targetName, TrackingState state) override;
  bool OnTargetPose(const std::string& targetName, const TargetPose& pose) override;

  World& world_;
  TrackingBackend& backend_;
  TargetFinder finder_;
  CameraDevice camera_;
  bool started_ = false;
  bool readyWithTargetFinder_ = true;
};

}  // namespace orvella

#pragma once
#include <optional>
#include <string>

#include "platform/ar/simulated_ground_plane.h"
#include "platform/ar/tracking_backend.h"

namespace orvella {

// The tracking backend of tests and the scenario runner: a phone whose camera
// sees what it is told to. Its settings are read when recognition starts; the
// See*/Happen* calls play the camera's part and hand the event to the engine
// at once, on the calling (main) thread. Journals nothing itself.
class SimulatedTracking final : public TrackingBackend {
 public:
  // The error that starting recognition fails with, if any.
  std::optional<InitError> initError;
  // Which form of the ready event the engine is given.
  bool readyWithTargetFinder = true;
  bool torchAvailable = true;
  // The floor the camera sees and the device trackers of the ground-plane kit.
  SimulatedGroundPlane floor;

  // False when no engine, or no ready recognition that searches, heard it.
  bool SeeSearchResult(const SearchResult& result);
  void HappenUpdateError(UpdateError error);
  // False when no engine heard it or the image is tracked under no template.
  bool SeeTrackingState(const std::string& targetName, TrackingState state);
  bool SeeTargetPose(const std::string& targetName, const TargetPose& pose);

  // What the engine asked for last.
  bool recognitionRunning() const { return running_; }
  bool searching() const { return searching_; }
  bool torchOn() const { return torchOn_; }
  FocusMode focusMode() const { return focusMode_; }

  void Connect(TrackingEvents* events) override { events_ = events; }
  void StartRecognition() override;
  void StopRecognition() override { running_ = false; }
  void SetSearching(bool searching) override { searching_ = searching; }
  bool hasTorch() const override { return torchAvailable; }
  void SetTorch(bool on) override { torchOn_ = on; }
  void SetFocusMode(FocusMode mode) override { focusMode_ = mode; }
  GroundPlaneBackend* groundPlane() override { return &floor; }

 private:
  TrackingEvents* events_ = nullptr;
  bool running_ = false;
  bool searching_ = false;
  bool torchOn_ = false;
  FocusMode focusMode_ = FocusMode::Normal;
};

}  // namespace orvella

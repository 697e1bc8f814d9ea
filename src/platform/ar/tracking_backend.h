#pragma once
#include <string>

#include "platform/ar/focus_mode.h"
#include "platform/ar/ground_plane_backend.h"
#include "platform/ar/recognition_errors.h"
#include "platform/ar/search_result.h"
#include "platform/ar/tracking_state.h"
#include "platform/engine/math.h"

namespace orvella {

// Where the camera sees a tracked image: in the camera's frame (x right, y up,
// z forward), metres; the image's own x runs right and y up across its face,
// which looks back along -z. `width` is the printed image's width.
struct TargetPose {
  Vec3 position;
  Quat rotation;
  float width = 0;
};

// What a tracking backend tells its engine. Every call comes on the main
// thread, in the order the backend saw things happen; a backend that works
// on its own threads queues its events and hands them over in a frame.
class TrackingEvents {
 public:
  virtual ~TrackingEvents() = default;
  // The answer to StartRecognition: ready, in one of the two forms an engine
  // comes in (with the target finder handed over, or without), or failed.
  virtual void OnRecognitionReady(bool withTargetFinder) = 0;
  virtual void OnRecognitionFailed(InitError error) = 0;
  // The camera recognised an image; false when no ready recognition that
  // searches was there to hear it.
  virtual bool OnSearchResult(const SearchResult& result) = 0;
  virtual void OnUpdateError(UpdateError error) = 0;
  // How well the camera sees a recognised image now; false when the image is
  // not tracked under any template.
  virtual bool OnTrackingState(const std::string& targetName, TrackingState state) = 0;
  // A camera that sees real images tells where it sees a tracked one; false
  // when the image is not tracked under any template.
  virtual bool OnTargetPose(const std::string& targetName, const TargetPose& pose) = 0;
};

// What the tracking engine needs of the phone's camera and its image
// recognition SDK. Called on the main thread only; no call blocks. Failures
// come back as events (init and update errors) or as false, never as
// exceptions.
class TrackingBackend {
 public:
  virtual ~TrackingBackend() = default;

  // The engine that hears the events, for as long as it lives (nullptr when
  // it goes): after that the backend calls nothing.
  virtual void Connect(TrackingEvents* events) = 0;

  // Opens the camera and starts cloud recognition. The answer may come before
  // this returns or in a later frame.
  virtual void StartRecognition() = 0;
  // Closes the camera: the last recognition has gone. No answer is pending
  // after this.
  virtual void StopRecognition() = 0;
  // Whether the camera's frames are sent to the cloud database.
  virtual void SetSearching(bool searching) = 0;

  virtual bool hasTorch() const = 0;
  // Called only when the phone has a torch.
  virtual void SetTorch(bool on) = 0;
  virtual void SetFocusMode(FocusMode mode) = 0;

  // The phone's motion tracking for the ground-plane kit, or none when the
  // phone cannot find surfaces at all.
  virtual GroundPlaneBackend* groundPlane() { return nullptr; }
};

}  // namespace orvella

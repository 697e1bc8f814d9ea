/*
 * Passes staged camera events straight to the connected engine; with none connected they are
 * dropped, and the calls that answer give false.
 */
#include "platform/ar/simulated_tracking.h"

namespace orvella {

void SimulatedTracking::StartRecognition() {
  // Settled before the event goes out, so a listener that asks recognitionRunning() already sees
  // the outcome.
  running_ = !initError;
  if (!events_) return;
  if (initError)
    events_->OnRecognitionFailed(*initError);
  else
    events_->OnRecognitionReady(readyWithTargetFinder);
}

bool SimulatedTracking::SeeSearchResult(const SearchResult& result) {
  return events_ && events_->OnSearchResult(result);
}

void SimulatedTracking::HappenUpdateError(UpdateError error) {
  if (events_) events_->OnUpdateError(error);
}

bool SimulatedTracking::SeeTrackingState(const std::string& targetName, TrackingState state) {
  return events_ && events_->OnTrackingState(targetName, state);
}

bool SimulatedTracking::SeeTargetPose(const std::string& targetName, const TargetPose& pose) {
  return events_ && events_->OnTargetPose(targetName, pose);
}

}  // namespace orvella

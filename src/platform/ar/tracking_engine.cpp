#include "platform/ar/tracking_engine.h"

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/engine/world.h"

namespace orvella {

TrackingEngine::TrackingEngine(World& world, TrackingBackend& backend)
    : world_(world), backend_(backend), finder_(world, backend), camera_(world.journal(), backend) {
  backend_.Connect(this);
}

TrackingEngine::~TrackingEngine() {
  if (started_) backend_.StopRecognition();
  backend_.Connect(nullptr);
}

void TrackingEngine::StartRecognition() {
  started_ = true;
  backend_.StartRecognition();
}

void TrackingEngine::OnRecognitionReady(bool withTargetFinder) {
  readyWithTargetFinder_ = withTargetFinder;
  for (CloudRecognition* recognition : CloudRecognition::StartingIn(world_)) recognition->Started(std::nullopt);
}

void TrackingEngine::OnRecognitionFailed(InitError error) {
  for (CloudRecognition* recognition : CloudRecognition::StartingIn(world_)) recognition->Started(error);
}

bool TrackingEngine::OnSearchResult(const SearchResult& result) {
  if (!finder_.searching()) return false;
  const std::vector<CloudRecognition*> recognitions = CloudRecognition::ReadyIn(world_);
  for (CloudRecognition* recognition : recognitions) recognition->DeliverSearchResult(result);
  return !recognitions.empty();
}

void TrackingEngine::OnUpdateError(UpdateError error) {
  for (CloudRecognition* recognition : CloudRecognition::ReadyIn(world_)) recognition->DeliverUpdateError(error);
}

bool TrackingEngine::OnTrackingState(const std::string& targetName, TrackingState state) {
  ImageTarget* target = finder_.TrackerOf(targetName);
  if (!target) return false;
  target->SetState(state);
  return true;
}

}  // namespace orvella

#include "platform/ar/tracking_engine.h"

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/engine/world.h"

namespace orvella {

TrackingEngine::TrackingEngine(World& world) : world_(world), finder_(world), camera_(world.journal()) {}

bool TrackingEngine::ReportSearchResult(const SearchResult& result) {
  if (!finder_.searching()) return false;
  const std::vector<CloudRecognition*> recognitions = CloudRecognition::ReadyIn(world_);
  for (CloudRecognition* recognition : recognitions) recognition->DeliverSearchResult(result);
  return !recognitions.empty();
}

void TrackingEngine::ReportUpdateError(UpdateError error) {
  for (CloudRecognition* recognition : CloudRecognition::ReadyIn(world_)) recognition->DeliverUpdateError(error);
}

bool TrackingEngine::ReportTrackingState(const std::string& targetName, TrackingState state) {
  ImageTarget* target = finder_.TrackerOf(targetName);
  if (!target) return false;
  target->SetState(state);
  return true;
}

}  // namespace orvella

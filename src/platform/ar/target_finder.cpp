/*
 * Keeps the searching flag and decides which template tracks which image. The link is stored in
 * each image target's trackedTarget_, not in a table here, so lookups and clearing walk the image
 * targets of the current scene.
 */
#include "platform/ar/target_finder.h"

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/engine/world.h"

namespace orvella {
namespace {

std::vector<ImageTarget*> AllImageTargets(const World& world) {
  if (!world.scene()) return {};
  return world.scene()->FindComponents<ImageTarget>(true);
}

}  // namespace

void TargetFinder::StartSearching() {
  world_.journal().Record(channel::kAr, "start");
  SetSearching(true);
}

void TargetFinder::StopSearching() {
  world_.journal().Record(channel::kAr, "stop");
  SetSearching(false);
}

// Acts on changes only: a second StartSearching is journaled again, but neither the backend nor
// the recognitions hear of it. The flag changes first, so a recognition that asks searching()
// while being told gets the new value.
void TargetFinder::SetSearching(bool searching) {
  if (searching_ == searching) return;
  searching_ = searching;
  backend_.SetSearching(searching);
  for (CloudRecognition* recognition : CloudRecognition::ReadyIn(world_)) recognition->DeliverScanning(searching);
}

void TargetFinder::ClearTrackedTargets() {
  world_.journal().Record(channel::kAr, "clear");
  for (ImageTarget* target : AllImageTargets(world_)) target->Untrack();
}

ImageTarget* TargetFinder::TrackUnder(const SearchResult& result, SceneObject& templateObject) {
  world_.journal().Record(channel::kAr, "enable " + templateObject.name() + " " + result.targetName);
  ImageTarget* target = templateObject.ComponentOf<ImageTarget>();
  if (!target) return nullptr;
  // One image is tracked under one template at a time.
  for (ImageTarget* other : AllImageTargets(world_))
    if (other->trackedTarget_ == result.targetName) other->Untrack();
  // Assigned after the loop, which also visits this target if it already tracks the image; the
  // other order would untrack it at once.
  target->trackedTarget_ = result.targetName;
  return target;
}

ImageTarget* TargetFinder::TrackerOf(const std::string& targetName) const {
  for (ImageTarget* target : AllImageTargets(world_))
    if (target->trackedTarget_ == targetName) return target;
  return nullptr;
}

}  // namespace orvella

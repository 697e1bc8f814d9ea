/*
 * Links the backend to the current scene. Start answers go to the recognitions still starting,
 * results and update errors to the ready ones, and states and poses to the image target the finder
 * names. The booleans returned tell the backend whether anyone took the event.
 */
#include "platform/ar/tracking_engine.h"

#include "platform/ar/cloud_recognition.h"
#include "platform/ar/image_target.h"
#include "platform/engine/camera.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace orvella {

TrackingEngine::TrackingEngine(World& world, TrackingBackend& backend)
    : world_(world), backend_(backend), finder_(world, backend), camera_(world.journal(), backend) {
  // Connected in the body, when finder and camera are already built, since events may come from
  // here on.
  backend_.Connect(this);
}

TrackingEngine::~TrackingEngine() {
  if (started_) backend_.StopRecognition();
  // Comes last, so the backend keeps no pointer to an engine that is gone.
  backend_.Connect(nullptr);
}

void TrackingEngine::StartRecognition() {
  started_ = true;
  backend_.StartRecognition();
}

void TrackingEngine::OnRecognitionReady(bool withTargetFinder) {
  // Stored before the recognitions are told, so one that asks readyWithTargetFinder() in Started
  // gets this answer.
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

// The template object goes where the camera sees the image, the image one
// scene unit wide: that is how content is laid out on a template.
bool TrackingEngine::OnTargetPose(const std::string& targetName, const TargetPose& pose) {
  ImageTarget* target = finder_.TrackerOf(targetName);
  if (!target) return false;
  const Camera* camera = world_.scene() ? Camera::Main(*world_.scene()) : nullptr;
  // Still true, as the image is tracked and only its pose cannot be applied. The width check also
  // guards the division below.
  if (!camera || pose.width <= 0) return true;
  const Transform& eye = camera->transform();
  // Dividing by the width turns metres into image widths: an image 0.2 m wide seen 0.5 m ahead
  // lands 2.5 units from the camera.
  target->transform().SetPosition(eye.LocalToWorldPoint(pose.position * (1 / pose.width)));
  target->transform().SetRotation(eye.rotation() * pose.rotation);
  return true;
}

}  // namespace orvella

/*
 * Ties the object's audio source to the tracking state of its image target. Start and OnDestroyed
 * each look the target up with inactive ancestors included, so a hidden parent does not keep the
 * listener from being removed.
 */
#include "presenters/scene_behaviours/audio_tracking_manager.h"

#include "platform/ar/image_target.h"
#include "platform/engine/scene_object.h"
#include "platform/media/audio_source.h"

namespace orvella {

void AudioTrackingManager::Start() {
  if (auto* target = sceneObject().ComponentInParents<ImageTarget>(true)) target->AddStateListener(*this);
}

void AudioTrackingManager::OnDestroyed() {
  if (auto* target = sceneObject().ComponentInParents<ImageTarget>(true)) target->RemoveStateListener(*this);
}

void AudioTrackingManager::OnTrackingStateChanged(TrackingState /*previous*/, TrackingState current) {
  auto* source = sceneObject().ComponentOf<AudioSource>();
  if (!source) return;
  if (IsFound(current))
    source->Play();
  else if (source->playing())
    source->Pause();
}

}  // namespace orvella

/*
 * Treats the sources on the audio listener's object as a small pool that grows on demand.
 */
#include "shell/camera_menu/one_shot_sound.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/media/audio_listener.h"
#include "platform/media/audio_source.h"

namespace orvella {

void PlaySoundOneShot(Scene& scene, const std::shared_ptr<const AudioClip>& clip) {
  auto* listener = scene.FindComponent<AudioListener>();
  if (!listener || !clip) return;
  SceneObject& object = listener->sceneObject();
  const std::vector<AudioSource*> sources = object.ComponentsOf<AudioSource>();
  AudioSource* free = nullptr;
  for (AudioSource* source : sources)
    if (!source->playing()) {
      free = source;
      break;
    }
  if (!free) {
    // The size is checked only after the search for an idle source, so one busy source gains a
    // second, while a third overlapping clip is dropped.
    if (sources.size() > 1) return;
    free = &object.Add<AudioSource>();
  }
  free->clip = clip;
  free->Play();
}

}  // namespace orvella

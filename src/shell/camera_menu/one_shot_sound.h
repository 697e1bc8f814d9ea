#pragma once
#include <memory>

namespace orvella {

class Scene;
struct AudioClip;

// Plays `clip` once on the audio sources of the scene's audio listener's
// object: on the first one that is not playing, or, when all are busy and
// the object has at most one, on a new source added to it. With two or more
// busy sources, or no listener in the scene, or no clip, nothing plays.
void PlaySoundOneShot(Scene& scene, const std::shared_ptr<const AudioClip>& clip);

}  // namespace orvella

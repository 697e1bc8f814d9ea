#pragma once
#include "platform/engine/component.h"
#include "platform/media/sound_tap.h"

namespace orvella {

// Where the scene's sound is heard: one per scene, usually on the camera.
// Sounds played "on the listener" use the audio sources of its object, and
// a recording's sound track is what it hears.
class AudioListener : public Component {
 public:
  // The engine's sound output: what a recording of it takes.
  static constexpr int kOutputSampleRate = SoundTap::kRate;
  static constexpr int kOutputChannels = SoundTap::kChannels;  // stereo
};

}  // namespace orvella

#pragma once
#include <memory>

#include "platform/engine/component.h"
#include "platform/media/audio_backend.h"

namespace orvella {

// Plays its clip through the world's AudioBackend. The play position runs on
// the scaled frame time; at the clip's end, and when disabled, the source
// stops by itself (silently). Play restarts a stopped clip from its start and
// resumes a paused one; Pause keeps the position, Stop rewinds it. A source
// without a clip does nothing. Journal "audio": "PATH play CLIP", "PATH pause CLIP",
// "PATH stop CLIP" for each call that changes the state.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;

  void Play();
  void Pause();
  void Stop();
  bool playing() const { return voice_ != nullptr; }
  double position() const { return position_; }

  void Update() override;
  void OnDisabled() override;

 private:
  void Record(const char* what) const;

  std::unique_ptr<AudioVoice> voice_;
  double position_ = 0;
};

}  // namespace orvella

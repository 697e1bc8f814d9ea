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
//
// Volume (0 to 1) and mute are the source's settings, kept whether it plays
// or not. Mute is journaled as it changes ("PATH mute CLIP", "PATH unmute
// CLIP"); the volume once a frame at most, at the frame's end, when it
// differs from the last one journaled ("PATH volume V CLIP"), so a fade that
// sets it many times in one frame leaves one line.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool playOnStart = false;  // plays on its first frame, as a scene's music does

  void Play();
  void Pause();
  void Stop();
  bool playing() const { return voice_ != nullptr; }
  double position() const { return position_; }

  float volume() const { return volume_; }
  void SetVolume(float volume);  // held within 0 to 1
  bool muted() const { return muted_; }
  void SetMute(bool muted);

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisabled() override;

 private:
  void Record(const std::string& what) const;

  std::unique_ptr<AudioVoice> voice_;
  double position_ = 0;
  float volume_ = 1;
  float journaledVolume_ = 1;
  bool muted_ = false;
};

}  // namespace orvella

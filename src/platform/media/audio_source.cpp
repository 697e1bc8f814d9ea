/*
 * Plays a clip by holding a voice from the backend: a source counts as playing while voice_ is
 * set, and dropping it silences the clip. The backend never calls back, so Update advances
 * position_ itself to find the clip's end.
 */
#include "platform/media/audio_source.h"

#include <algorithm>

#include "platform/engine/journal.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/ui/compact_text.h"

namespace orvella {

void AudioSource::Play() {
  if (!clip || playing()) return;
  voice_ = world().Require<AudioBackend>().Start(*clip, position_);
  Record("play");
}

void AudioSource::Pause() {
  if (!playing()) return;
  voice_.reset();
  Record("pause");
}

void AudioSource::Stop() {
  // A paused source has no voice but a position above 0, so Stop still rewinds and journals it.
  if (!playing() && position_ == 0) return;
  voice_.reset();
  position_ = 0;
  Record("stop");
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetMute(bool muted) {
  if (muted_ == muted) return;
  muted_ = muted;
  Record(muted ? "mute" : "unmute");
}

void AudioSource::Start() {
  if (playOnStart) Play();
}

void AudioSource::LateUpdate() {
  if (volume_ == journaledVolume_) return;
  journaledVolume_ = volume_;
  Record("volume " + CompactNumber(volume_));
}

void AudioSource::Update() {
  if (!playing()) return;
  position_ += world().time().frameDelta;
  // At 1.99 of a 2 second clip, a 0.02 frame gives 2.01 and ends it. A clip removed while playing
  // ends here too.
  if (clip && position_ < clip->length) return;
  voice_.reset();
  position_ = 0;
}

// A disabled source falls silent, as a hidden object's sound would.
void AudioSource::OnDisabled() {
  voice_.reset();
  position_ = 0;
}

void AudioSource::Record(const std::string& what) const {
  world().journal().Record(channel::kAudio, sceneObject().Path() + ' ' + what + ' ' + (clip ? clip->name : ""));
}

}  // namespace orvella

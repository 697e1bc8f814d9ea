#include "platform/media/audio_source.h"

#include "platform/engine/journal.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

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
  if (!playing() && position_ == 0) return;
  voice_.reset();
  position_ = 0;
  Record("stop");
}

void AudioSource::Update() {
  if (!playing()) return;
  position_ += world().time().frameDelta;
  if (clip && position_ < clip->length) return;
  voice_.reset();
  position_ = 0;
}

// A disabled source falls silent, as a hidden object's sound would.
void AudioSource::OnDisabled() {
  voice_.reset();
  position_ = 0;
}

void AudioSource::Record(const char* what) const {
  world().journal().Record(channel::kAudio, sceneObject().Path() + ' ' + what + ' ' + (clip ? clip->name : ""));
}

}  // namespace orvella

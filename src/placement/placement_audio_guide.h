#pragma once
#include <string>

#include "platform/engine/task.h"

namespace orvella {

class AudioSource;
class Component;

// The audio guide of the placed model: a press while the model's sound
// plays pauses it and fetches the guide from "http://" + the address the
// page gave (every "http" then made "https"), a WAV file that plays on a
// source of its own; a press while the guide plays stops it and the model's
// sound plays again. A guide that cannot be fetched or read is logged and
// the model's sound plays on. Main thread; the download is a task of the
// owner.
class PlacementAudioGuide {
 public:
  explicit PlacementAudioGuide(Component& owner) : owner_(owner) {}
  PlacementAudioGuide(const PlacementAudioGuide&) = delete;
  PlacementAudioGuide& operator=(const PlacementAudioGuide&) = delete;

  std::string audioGuidaURL;  // without its scheme, from the page message "AudioguidaURL"
  AudioSource* audioGuida = nullptr;  // the guide's own source, made on first use
  bool audioGuidaPlay = false;

  // `modelSound` is the placed model's sound, if any.
  void OnAudioguidaButtonClicked(AudioSource* modelSound);

 private:
  Task PlayGuide(AudioSource* modelSound);

  Component& owner_;
};

}  // namespace orvella

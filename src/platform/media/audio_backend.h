#pragma once
#include <memory>
#include <string>

namespace orvella {

struct WavSound;
class SoundFeed;
class SoundTap;

// A sound an audio source can play: its name (what the journal shows), its
// length in seconds and, for a bundle's sound, its samples (a clip without
// them is sounded by name where the backend can).
struct AudioClip {
  std::string name;
  double length = 0;
  std::shared_ptr<const WavSound> wav;
};

// One clip sounding on the device's output, or a tap listening to it.
// Dropping it silences the clip, or ends the listening, at once.
class AudioVoice {
 public:
  virtual ~AudioVoice() = default;
};

// What audio sources, and video clips for their sound, need of the phone's
// sound output. Called on the main thread only; never blocks, throws or
// calls back. Journals nothing (the sources do). The world's service.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `clip` at `position` seconds into it.
  virtual std::unique_ptr<AudioVoice> Start(const AudioClip& clip, double position) = 0;
  // Sounds what `feed` is given (a playing video's sound) until the voice
  // is dropped. An output that plays no streamed sound, like the simulated
  // one, returns none and the feed is never heard.
  virtual std::unique_ptr<AudioVoice> Stream(std::shared_ptr<SoundFeed> /*feed*/) { return nullptr; }
  // Appends to `tap` all the output plays from now on, its voices and
  // streams mixed, until the returned listener is dropped (what a recording
  // takes). An output that offers no tap, like the simulated one, returns
  // none: a recording of it is silent.
  virtual std::unique_ptr<AudioVoice> Listen(std::shared_ptr<SoundTap> /*tap*/) { return nullptr; }
};

}  // namespace orvella

#pragma once
#include <memory>
#include <string>

namespace orvella {

struct WavSound;
class SoundFeed;

// A sound an audio source can play: its name (what the journal shows), its
// length in seconds and, for a bundle's sound, its samples (a clip without
// them is sounded by name where the backend can).
struct AudioClip {
  std::string name;
  double length = 0;
  std::shared_ptr<const WavSound> wav;
};

// One clip sounding on the device's output. Dropping it silences it at once.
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
};

}  // namespace orvella

#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/media/audio_backend.h"

namespace orvella {

// The desktop's sound output through SDL2's audio: one output device (SDL's
// dummy driver where the machine has no sound device), voices mixed on
// SDL's audio thread. A clip carrying a bundle's samples sounds them; any
// other clip sounds from the WAV file of its name (NAME or NAME.wav) in the
// sound folder, read once and kept, or plays silence without one. A
// streamed feed (a video's sound) is mixed in as it comes. A tap hears the
// mix as it goes to the device. Start, Stream and Listen are called on the
// main thread and never block on the audio thread for longer than a mix.
class SdlAudio final : public AudioBackend {
 public:
  // Throws std::runtime_error when SDL's audio cannot start even on its
  // dummy driver.
  explicit SdlAudio(std::filesystem::path soundFolder);
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override;

  std::unique_ptr<AudioVoice> Start(const AudioClip& clip, double position) override;
  std::unique_ptr<AudioVoice> Stream(std::shared_ptr<SoundFeed> feed) override;
  std::unique_ptr<AudioVoice> Listen(std::shared_ptr<SoundTap> tap) override;

  // The driver SDL opened ("pulseaudio", "alsa", "dummy"...).
  std::string driver() const;
  // Voices sounding now (silent ones and streamed feeds included, taps not).
  int voiceCount() const;

 private:
  struct State;
  class Voice;
  std::shared_ptr<State> state_;
};

}  // namespace orvella

#pragma once
#include <string>
#include <vector>

#include "platform/media/audio_backend.h"

namespace orvella {

// The sound output of tests and orvella-sim: nothing is heard; it keeps
// which clips sound now, for tests to ask.
class SimulatedAudio final : public AudioBackend {
 public:
  std::unique_ptr<AudioVoice> Start(const AudioClip& clip, double position) override;

  // Names of the clips sounding now, in the order they started.
  std::vector<std::string> sounding() const;

 private:
  class Voice;
  std::vector<const Voice*> voices_;
};

}  // namespace orvella

/*
 * Tracks live voices: each adds its own address to its owner's list when built and removes it when
 * destroyed, so a clip started twice is listed twice until one voice goes.
 */
#include "platform/media/simulated_audio.h"

#include <algorithm>

namespace orvella {

class SimulatedAudio::Voice final : public AudioVoice {
 public:
  Voice(SimulatedAudio& owner, std::string name) : owner_(owner), name_(std::move(name)) {
    owner_.voices_.push_back(this);
  }
  ~Voice() override { std::erase(owner_.voices_, this); }
  const std::string& name() const { return name_; }

 private:
  // The owner must outlive its voices, whose destructor edits its list.
  SimulatedAudio& owner_;
  std::string name_;
};

std::unique_ptr<AudioVoice> SimulatedAudio::Start(const AudioClip& clip, double /*position*/) {
  return std::make_unique<Voice>(*this, clip.name);
}

std::vector<std::string> SimulatedAudio::sounding() const {
  std::vector<std::string> names;
  for (const Voice* v : voices_) names.push_back(v->name());
  return names;
}

}  // namespace orvella

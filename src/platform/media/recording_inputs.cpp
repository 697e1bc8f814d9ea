#include "platform/media/recording_inputs.h"

#include <cmath>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/frame_source.h"

namespace orvella {

namespace {

// Frame sums drift by rounding: a slot reached within this counts as reached.
constexpr double kSlack = 1e-6;

}  // namespace

void RecordingCameraInput::Start() { StartTask(TakeFrames()); }

Task RecordingCameraInput::TakeFrames() {
  const double rate = recorder_->format().frameRate;
  for (;;) {
    co_await EndOfFrame{};
    Recording* recording = recorder_->recording();
    if (!recording) co_return;
    const double now = clock_->Now();
    if (now * rate + kSlack < static_cast<double>(nextSlot_)) continue;
    world().Require<FrameSource>().ReadFrame(frame_);
    recording->AddFrame(frame_, now);
    recorder_->CountFrame();
    nextSlot_ = static_cast<std::int64_t>(std::floor(now * rate + kSlack)) + 1;
  }
}

void RecordingAudioInput::Update() {
  Recording* recording = recorder_->recording();
  const RecordingFormat& format = recorder_->format();
  if (!recording || format.audioSampleRate <= 0 || format.audioChannels <= 0) return;
  const auto due = static_cast<std::int64_t>(std::llround(clock_->Now() * format.audioSampleRate));
  if (due <= written_) return;
  const std::vector<float> silence(static_cast<std::size_t>(due - written_) * format.audioChannels, 0.0f);
  recording->AddSound(silence, static_cast<double>(written_) / format.audioSampleRate);
  written_ = due;
}

}  // namespace orvella

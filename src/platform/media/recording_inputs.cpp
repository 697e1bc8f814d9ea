#include "platform/media/recording_inputs.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "platform/media/frame_source.h"
#include "platform/media/sound_tap.h"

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

RecordingAudioInput& RecordingAudioInput::Attach(Mp4Recorder& recorder, const RecordingClock& clock) {
  auto& input = AttachTo<RecordingAudioInput>(recorder, clock);
  const RecordingFormat& format = recorder.format();
  if (format.audioSampleRate == SoundTap::kRate && format.audioChannels == SoundTap::kChannels) {
    input.tap_ = std::make_shared<SoundTap>();
    input.listening_ = input.world().Require<AudioBackend>().Listen(input.tap_);
    if (!input.listening_) input.tap_.reset();
  }
  return input;
}

void RecordingAudioInput::Update() {
  Recording* recording = recorder_->recording();
  const RecordingFormat& format = recorder_->format();
  if (!recording || format.audioSampleRate <= 0 || format.audioChannels <= 0) return;
  const auto due = static_cast<std::int64_t>(std::llround(clock_->Now() * format.audioSampleRate));
  if (due <= written_) return;
  // The output mixes in buffers of its own rhythm: its sound may fall up to
  // a picture frame behind the clock before silence stands in for it, and
  // at most a frame of it waits in the tap.
  const std::int64_t slack = tap_ ? format.audioSampleRate / std::max(format.frameRate, 1) : 0;
  taken_.assign(static_cast<std::size_t>(due - written_) * format.audioChannels, 0.0f);
  const auto heard =
      tap_ ? static_cast<std::int64_t>(tap_->Take(taken_, static_cast<std::size_t>(slack))) : std::int64_t{0};
  const std::int64_t frames = std::max(heard, due - slack - written_);
  if (frames <= 0) return;
  recording->AddSound(std::span(taken_).first(static_cast<std::size_t>(frames) * format.audioChannels),
                      static_cast<double>(written_) / format.audioSampleRate);
  written_ += frames;
}

}  // namespace orvella
